// The one save path and the one file-switch path, with two stand-in editors beside the real
// services: what a save writes when every editor stores its work and when one cannot, what
// leaving saves, what waits for a save, and what opening another file does to the editors'
// windows and to the question asked. What counts is what is on disk, what was reported, the
// changed flag, and what each stand-in was asked.
#include "designer_session.hpp"
#include "service_screen.hpp"
#include "stand_in_editor.hpp"

#include "designer/files/storage_service.hpp"
#include "designer/service/confirm_exit.hpp"

#include "host/backend/headless.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::uint16_t FIRST_EDITOR = 3901;
constexpr std::uint16_t SECOND_EDITOR = 3902;

class SavePathTest : public ::testing::Test {
protected:
    ~SavePathTest() override {
        End();
        _deferredEvent = 0;
    }
    // The designer ends, its error system put back first.
    void End() {
        if (!session_)
            return;
        UI_WINDOW_OBJECT::errorReporter = savedErrors_;
        errors_.reports.clear();
        session_.reset();
    }
    // The designer on "mine.dat" (its note "old") or on an untitled file, with two stand-in
    // editors that each hold pending work; the open file is changed.
    void Start(bool named = true) {
        session_ = std::make_unique<DesignerSession>(named ? std::vector<std::string>{"mine.dat"}
                                                           : std::vector<std::string>{});
        if (named)
            MakeFile(Mine(), "old");
        MakeFile(session_->scratch / "other.dat", "other");
        session_->Start();
        savedErrors_ = UI_WINDOW_OBJECT::errorReporter;
        UI_WINDOW_OBJECT::errorReporter = &errors_;
        first_ = new STAND_IN_EDITOR(FIRST_EDITOR, "~FIRST");
        second_ = new STAND_IN_EDITOR(SECOND_EDITOR, "~SECOND");
        session_->manager->AddObject(first_);
        session_->manager->AddObject(second_);
        first_->pending = "first's window";
        second_->pending = "second's window";
        _fileModified = 1;
    }
    static void MakeFile(const std::string& path, const char* note) {
        VSK_STORAGE file(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        PutStrings(file, "~NOTE", {note});
        ASSERT_EQ(file.Save(0), 0);
    }
    std::string Mine() const { return session_->scratch / "mine.dat"; }
    static bool Holds(VSK_STORAGE& file, const char* path) {
        bool found = false;
        {
            VSK_STORAGE_OBJECT_READ_ONLY stream(&file, path);
            found = !stream.error;
        }
        file.error = 0;
        return found;
    }
    DGN_STORAGE_SERVICE* Storage() {
        return static_cast<DGN_STORAGE_SERVICE*>(session_->Service(ID_STORAGE_SERVICE));
    }
    // The command given to the manager's window (as every editor's File menu gives it), with
    // `script` playing the person.
    EVENT_TYPE Command(EVENT_TYPE command, const std::string& script) {
        session_->Play(script);
        return session_->manager->HandleEvent(UI_EVENT(command));
    }
    EVENT_TYPE Leave(const std::string& script) {
        session_->Play(script);
        return ConfirmExit(session_->application->display.get(),
                           session_->application->eventManager.get(), &session_->Windows());
    }
    int Beeps() {
        return static_cast<host::HeadlessBackend&>(session_->application->hostSystem->HostBackend())
            .Beeps();
    }
    // The event types waiting in the queue (taken out).
    std::vector<EVENT_TYPE> Queued() {
        std::vector<EVENT_TYPE> types;
        UI_EVENT event;
        while (session_->application->eventManager->Get(event, Q_NO_BLOCK | Q_NO_POLL) == 0)
            types.push_back(event.type);
        return types;
    }

    std::unique_ptr<DesignerSession> session_;
    STAND_IN_EDITOR* first_ = nullptr;
    STAND_IN_EDITOR* second_ = nullptr;
    RECORDED_ERRORS errors_;
    UI_ERROR_SYSTEM* savedErrors_ = nullptr;
};

// ---- saving

struct SAVE_CASE {
    const char* name;
    EVENT_TYPE command;
    const char* script; // the person's part (a save-as name)
    const char* saved;  // the file the save writes
    bool firstFails;
    bool secondFails;
};

class SaveCaseTest : public SavePathTest, public ::testing::WithParamInterface<SAVE_CASE> {};

TEST_P(SaveCaseTest, EveryEditorStoresFirstAndOneFailureSavesNothing) {
    const SAVE_CASE& c = GetParam();
    Start();
    first_->failStore = c.firstFails;
    second_->failStore = c.secondFails;
    const std::string saved = session_->scratch / c.saved;
    const bool fails = c.firstFails || c.secondFails;
    Command(c.command, c.script);
    if (!fails) {
        EXPECT_TRUE(errors_.reports.empty()) << errors_.reports.front();
        EXPECT_EQ(_fileModified, 0);
        EXPECT_EQ(StoredText(saved, "~FIRST"), "first's window");
        EXPECT_EQ(StoredText(saved, "~SECOND"), "second's window");
        return;
    }
    ASSERT_EQ(errors_.reports.size(), 1u) << "reported once";
    const char* failed = c.firstFails ? "~FIRST" : "~SECOND";
    EXPECT_NE(errors_.reports[0].find(failed), std::string::npos) << errors_.reports[0];
    EXPECT_EQ(_fileModified, 1) << "nothing claims to be saved";
    EXPECT_EQ(first_->stores, 1);
    EXPECT_EQ(second_->stores, c.firstFails ? 0 : 1) << "the save stops at the first failure";
    // Nothing was written: the named file is as it was, a save-as name holds no file.
    EXPECT_EQ(StoredText(Mine(), "~NOTE"), "old");
    EXPECT_EQ(StoredText(Mine(), "~SECOND"), "(none)");
    if (std::string(c.saved) != "mine.dat") {
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

INSTANTIATE_TEST_SUITE_P(
    SaveAndSaveAs, SaveCaseTest,
    ::testing::Values(SAVE_CASE{"BothStore", OPT_FILE_SAVE, "", "mine.dat", false, false},
                      SAVE_CASE{"FirstFails", OPT_FILE_SAVE, "", "mine.dat", true, false},
                      SAVE_CASE{"SecondFails", OPT_FILE_SAVE, "", "mine.dat", false, true},
                      SAVE_CASE{"SaveAsBothStore", OPT_FILE_SAVE_AS,
                                "type \"other2.dat\"\nkey Enter\n", "other2.dat", false, false},
                      SAVE_CASE{"SaveAsSecondFails", OPT_FILE_SAVE_AS,
                                "type \"other2.dat\"\nkey Enter\n", "other2.dat", false, true}),
    [](const ::testing::TestParamInfo<SAVE_CASE>& param) { return param.param.name; });

TEST_F(SavePathTest, TheDeferredEventWaitsForASuccessfulSave) {
    constexpr EVENT_TYPE WAITING = 7777;
    Start();
    second_->failStore = true;
    _deferredEvent = WAITING;
    Command(OPT_FILE_SAVE, "");
    EXPECT_EQ(Queued(), std::vector<EVENT_TYPE>{}) << "not after a failed save";
    EXPECT_EQ(_deferredEvent, 0) << "the save it waited for has had its chance";

    second_->failStore = false;
    _deferredEvent = WAITING;
    Command(OPT_FILE_SAVE, "");
    EXPECT_EQ(_fileModified, 0);
    const std::vector<EVENT_TYPE> queued = Queued();
    EXPECT_NE(std::find(queued.begin(), queued.end(), WAITING), queued.end());
    EXPECT_EQ(_deferredEvent, 0);
}

// ---- leaving

TEST_F(SavePathTest, LeavingAsksThenTakesTheSameSavePath) {
    Start();
    const int beeps = Beeps();
    EXPECT_EQ(Leave("key Enter\n"), EV_EXIT);
    EXPECT_EQ(Beeps(), beeps + 1) << "asked once";
    EXPECT_EQ(StoredText(Mine(), "~FIRST"), "first's window");
    EXPECT_EQ(StoredText(Mine(), "~SECOND"), "second's window");
    EXPECT_EQ(_fileModified, 0);
}

TEST_F(SavePathTest, LeavingWhenAnEditorCannotStoreKeepsTheProgram) {
    for (bool named : {true, false}) {
        Start(named);
        first_->failStore = true;
        // Save; for the untitled file a name is given too.
        EXPECT_EQ(Leave(named ? "key Enter\n"
                              : "key Enter\nwait-idle\ntype \"named.dat\"\n"
                                "key Enter\n"),
                  EV_STAY)
            << named;
        EXPECT_EQ(errors_.reports.size(), 1u) << named << ": reported once";
        EXPECT_EQ(_exitState, 0) << named << ": leaving was called off";
        EXPECT_EQ(_fileModified, 1) << named;
        const std::vector<EVENT_TYPE> queued = Queued();
        EXPECT_EQ(std::find(queued.begin(), queued.end(), EV_EXIT), queued.end()) << named;
        EXPECT_FALSE(std::filesystem::exists(session_->scratch / "named.dat")) << named;
        End();
    }
}

// ---- replacing the open file

struct SWITCH_CASE {
    const char* name;
    EVENT_TYPE command;
    bool changed;       // the open file has changes
    const char* script; // the person's part: the question, then the name
    int questions;      // beeps: the question comes with one
    bool switched;      // the new file is open afterwards
    bool savedFirst;    // mine.dat holds the editors' work afterwards
};

class SwitchCaseTest : public SavePathTest, public ::testing::WithParamInterface<SWITCH_CASE> {};

TEST_P(SwitchCaseTest, OneQuestionThenEveryEditorClosesItsWindows) {
    const SWITCH_CASE& c = GetParam();
    Start();
    _fileModified = c.changed ? 1 : 0;
    VSK_STORAGE* old = Storage()->storage;
    const int beeps = Beeps();
    Command(c.command, c.script);
    EXPECT_EQ(Beeps() - beeps, c.questions);
    EXPECT_TRUE(errors_.reports.empty()) << errors_.reports.front();
    const int closes = c.switched ? 1 : 0;
    EXPECT_EQ(first_->closes, closes);
    EXPECT_EQ(second_->closes, closes);
    EXPECT_EQ(StoredText(Mine(), "~FIRST"), c.savedFirst ? "first's window" : "(none)");
    if (!c.switched) {
        EXPECT_EQ(Storage()->storage, old) << "the open file stays";
        EXPECT_EQ(_fileModified, c.changed ? 1 : 0);
        EXPECT_EQ(first_->pending, "first's window") << "the windows stay open";
        return;
    }
    VSK_STORAGE* now = Storage()->storage;
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(first_->nextFile, now) << "told which file comes next";
    EXPECT_EQ(_fileModified, 0);
    // Saving the new file stores nothing of the old file's windows into it.
    EXPECT_EQ(Storage()->SaveEverything(), 0);
    EXPECT_FALSE(Holds(*now, "~FIRST"));
    EXPECT_FALSE(Holds(*now, "~SECOND"));
}

INSTANTIATE_TEST_SUITE_P(
    NewOpenClose, SwitchCaseTest,
    ::testing::Values(
        SWITCH_CASE{"UnchangedAsksNothing", OPT_FILE_OPEN, false, "type \"other.dat\"\nkey Enter\n",
                    0, true, false},
        SWITCH_CASE{"DontSave", OPT_FILE_OPEN, true,
                    "key N alt\nwait-idle\ntype \"other.dat\"\nkey Enter\n", 1, true, false},
        SWITCH_CASE{"SaveFirst", OPT_FILE_OPEN, true,
                    "key Enter\nwait-idle\ntype \"other.dat\"\nkey Enter\n", 1, true, true},
        SWITCH_CASE{"Cancel", OPT_FILE_OPEN, true, "key C alt\n", 1, false, false},
        SWITCH_CASE{"NameCancelled", OPT_FILE_OPEN, true, "key N alt\nwait-idle\nkey Escape\n", 1,
                    false, false},
        SWITCH_CASE{"NewFile", OPT_FILE_NEW, true,
                    "key N alt\nwait-idle\ntype \"fresh.dat\"\nkey Enter\n", 1, true, false},
        SWITCH_CASE{"CloseFile", OPT_FILE_CLOSE, true, "key N alt\n", 1, true, false}),
    [](const ::testing::TestParamInfo<SWITCH_CASE>& param) { return param.param.name; });

TEST_F(SavePathTest, AFileNamedAlreadyIsOpenedAfterTheQuestionWithoutADialog) {
    Start();
    const std::string other = session_->scratch / "other.dat";
    session_->Play("key N alt\n");
    const int beeps = Beeps();
    session_->manager->HandleEvent(UI_EVENT(OPT_FILE_OPEN, 0, const_cast<char*>(other.c_str())));
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Storage()->storage->HostPath(), other);
    EXPECT_EQ(first_->closes, 1);
    EXPECT_EQ(second_->closes, 1);
    // A name that cannot be opened is said once, and nothing goes.
    VSK_STORAGE* now = Storage()->storage;
    const std::string missing = session_->scratch / "missing.dat";
    session_->manager->HandleEvent(UI_EVENT(OPT_FILE_OPEN, 0, const_cast<char*>(missing.c_str())));
    EXPECT_EQ(errors_.reports.size(), 1u);
    EXPECT_EQ(Storage()->storage, now);
    EXPECT_EQ(first_->closes, 1);
}

TEST_F(SavePathTest, AFileThatCannotBeOpenedLeavesEverythingAsItWas) {
    Start();
    _fileModified = 0;
    std::ofstream(session_->scratch / "broken.dat") << "not a resource file";
    VSK_STORAGE* old = Storage()->storage;
    // The broken file is refused (the directory service says so once), then the name is
    // cancelled.
    Command(OPT_FILE_OPEN, "type \"broken.dat\"\nkey Enter\nwait-idle\nkey Escape\n");
    EXPECT_EQ(errors_.reports.size(), 1u);
    EXPECT_EQ(Storage()->storage, old);
    EXPECT_EQ(first_->closes, 0);
    EXPECT_EQ(first_->pending, "first's window");
}

} // namespace
