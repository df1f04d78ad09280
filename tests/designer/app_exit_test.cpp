// Leaving the designer, as a person does it: the designer runs on the headless host with a
// resource file it opened, the open file is changed or not, and the question "SAVE_APPLICATION"
// is answered with the keys a person would press. What counts is what the program answers
// (leave or stay), what it kept (the exit state, the changed flag) and what is on disk.
#include "designer_session.hpp"

#include "designer/files/storage_service.hpp"
#include "designer/service/confirm_exit.hpp"

#include "host/backend/headless.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <filesystem>
#include <fstream>

namespace {

// A resource file with one object, "~NOTE" holding "old".
void MakeFile(const std::string& path) {
    VSK_STORAGE storage(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(storage.error, 0) << path;
    {
        VSK_STORAGE_OBJECT note(&storage, "~NOTE", 1, STORAGE_WRITE | STORAGE_CREATE);
        note.WriteString("old");
    }
    ASSERT_EQ(storage.Save(0), 0);
}

std::string NoteOf(const std::string& path) {
    VSK_STORAGE_READ_ONLY storage(path.c_str());
    if (storage.error)
        return "(no file)";
    VSK_STORAGE_OBJECT_READ_ONLY note(&storage, "~NOTE");
    char text[64] = {};
    if (note.error || note.ReadString(text, 63) < 0)
        return "(no note)";
    return text;
}

class LeavingTest : public ::testing::Test {
protected:
    // The designer on "mine.dat" of its scratch folder (or untitled), its file changed as an
    // editor changes it when `change` is set.
    void StartOn(bool named, bool change) {
        session_ = std::make_unique<DesignerSession>(named ? std::vector<std::string>{"mine.dat"}
                                                           : std::vector<std::string>{});
        if (named)
            MakeFile(session_->scratch / "mine.dat");
        session_->Start();
        if (change) {
            VSK_STORAGE* file = Storage()->storage;
            ASSERT_NE(file, nullptr);
            VSK_STORAGE_OBJECT note(file, "~NOTE", 1, STORAGE_WRITE | STORAGE_CREATE);
            note.WriteString("new");
            _fileModified = 1;
        }
    }
    DGN_STORAGE_SERVICE* Storage() {
        return static_cast<DGN_STORAGE_SERVICE*>(session_->Service(ID_STORAGE_SERVICE));
    }
    EVENT_TYPE Leave() {
        return ConfirmExit(session_->application->display.get(),
                           session_->application->eventManager.get(), &session_->Windows());
    }
    int Beeps() {
        return static_cast<host::HeadlessBackend&>(session_->application->hostSystem->HostBackend())
            .Beeps();
    }
    std::string Mine() { return NoteOf(session_->scratch / "mine.dat"); }

    std::unique_ptr<DesignerSession> session_;
};

TEST_F(LeavingTest, WithNoChangeNothingIsAsked) {
    StartOn(true, false);
    session_->Play("key Escape\n");
    const int beeps = Beeps();
    EXPECT_EQ(Leave(), EV_EXIT);
    EXPECT_EQ(_exitState, EV_EXIT);
    EXPECT_EQ(Beeps(), beeps) << "the question comes with a beep";
    // A second request, once leaving is confirmed, is answered at once.
    _fileModified = 1;
    EXPECT_EQ(Leave(), EV_EXIT);
    EXPECT_EQ(Beeps(), beeps);
}

struct ANSWER_CASE {
    const char* name;
    const char* script; // what the person does with the question
    EVENT_TYPE answer;  // what ConfirmExit answers
    int exitState;      // afterwards
    int changed;        // _fileModified afterwards
    const char* onDisk; // the note in mine.dat afterwards
};

class AnswerTest : public LeavingTest, public ::testing::WithParamInterface<ANSWER_CASE> {};

TEST_P(AnswerTest, TheAnswerDecides) {
    const ANSWER_CASE& c = GetParam();
    StartOn(true, true);
    session_->Play(c.script);
    const int beeps = Beeps();
    EXPECT_EQ(Leave(), c.answer);
    EXPECT_GT(Beeps(), beeps) << "asked with a beep";
    EXPECT_EQ(_exitState, c.exitState);
    EXPECT_EQ(_fileModified, c.changed);
    EXPECT_EQ(Mine(), c.onDisk);
    for (UI_WINDOW_OBJECT* window = session_->Windows().First(); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
        EXPECT_STRNE(window->objectName, "SAVE_APPLICATION") << "the question is gone";
}

INSTANTIATE_TEST_SUITE_P(
    ChangedNamedFile, AnswerTest,
    ::testing::Values(
        ANSWER_CASE{"SaveIsTheDefaultButton", "key Enter\n", EV_EXIT, EV_EXIT, 0, "new"},
        ANSWER_CASE{"DontSave", "key D alt\n", EV_EXIT, EV_EXIT, 1, "old"},
        ANSWER_CASE{"Cancel", "key C alt\n", EV_STAY, 0, 1, "old"},
        ANSWER_CASE{"ClosingTheDialogIsDontSave", "key F4 alt\n", EV_EXIT, EV_EXIT, 1, "old"}),
    [](const ::testing::TestParamInfo<ANSWER_CASE>& param) { return param.param.name; });

TEST_F(LeavingTest, TheQuestionNamesTheFileHoweverLongItsName) {
    StartOn(false, false);
    const std::string name(300, 'n');
    std::unique_ptr<UIW_WINDOW> question = MakeSaveQuestion(name.c_str());
    ASSERT_NE(question, nullptr);
    std::uint16_t number = DGN_SERVICE_MANAGER::SAVE_APPLICATION_TEXT;
    auto* text = static_cast<UI_WINDOW_OBJECT*>(question->Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(text, nullptr);
    const std::string shown = static_cast<const char*>(text->Query(Q_GET_TEXT, nullptr, 0));
    EXPECT_NE(shown.find(name), std::string::npos) << shown;
    EXPECT_EQ(shown.find("%s"), std::string::npos);
}

TEST_F(LeavingTest, ASecondRequestWhileTheQuestionIsUpWaitsForItsAnswer) {
    StartOn(true, true);
    // The person chooses Exit in the main window again while the question is open.
    session_->application->eventManager->Put(UI_EVENT(EV_EXIT_REQUEST), Q_END);
    session_->Play("wait-idle\nkey D alt\n");
    const int beeps = Beeps();
    EXPECT_EQ(Leave(), EV_EXIT);
    EXPECT_EQ(Beeps(), beeps + 1) << "asked once";
    EXPECT_EQ(Mine(), "old");
}

TEST_F(LeavingTest, AFailedSaveKeepsTheChangeAndTheProgram) {
    StartOn(true, true);
    // The file's place is taken by a directory that is not empty: no save can land there,
    // whoever runs the test.
    std::filesystem::remove(session_->scratch / "mine.dat");
    std::filesystem::create_directory(session_->scratch / "mine.dat");
    std::ofstream(session_->scratch / "mine.dat/keep") << "x";
    // Save; then the report of the failure is read and closed.
    session_->Play("key Enter\nwait-idle\nkey Enter\n");
    const int beeps = Beeps();
    EXPECT_EQ(Leave(), EV_STAY);
    EXPECT_EQ(Beeps(), beeps + 2) << "the question, then the report of the failure";
    EXPECT_EQ(_exitState, 0) << "leaving was called off";
    EXPECT_EQ(_fileModified, 1) << "nothing claims to be saved";
    EXPECT_TRUE(std::filesystem::is_directory(session_->scratch / "mine.dat"));
}

TEST_F(LeavingTest, LeavingSavesThroughTheSavePathWhateverWindowIsInFront) {
    StartOn(true, true);
    // A window that knows no save command is in front (a dialog, another editor's window).
    auto* window = new UIW_WINDOW(2, 6, 20, 4);
    session_->Windows().AddObject(window);
    session_->Play("key Enter\n");
    EXPECT_EQ(Leave(), EV_EXIT);
    EXPECT_EQ(_exitState, EV_EXIT);
    EXPECT_EQ(_fileModified, 0);
    EXPECT_EQ(Mine(), "new");
}

TEST_F(LeavingTest, AnUntitledFileAsksForANameAndCancellingItKeepsRunning) {
    StartOn(false, true);
    // Save, then the name dialog is cancelled.
    session_->Play("key Enter\nwait-idle\nkey Escape\n");
    EXPECT_EQ(Leave(), EV_STAY);
    EXPECT_EQ(_exitState, 0);
    EXPECT_EQ(_fileModified, 1);
}

TEST_F(LeavingTest, AnUntitledFileSavedUnderANameEndsTheProgram) {
    StartOn(false, true);
    session_->Play("key Enter\nwait-idle\ntype \"named.dat\"\nkey Enter\n");
    EXPECT_EQ(Leave(), EV_STAY) << "the program ends through the event the save queues";
    EXPECT_EQ(_exitState, EV_EXIT);
    EXPECT_EQ(_fileModified, 0);
    EXPECT_EQ(NoteOf(session_->scratch / "named.dat"), "new");
    UI_EVENT event;
    bool exitQueued = false;
    while (session_->application->eventManager->Get(event, Q_NO_BLOCK | Q_NO_POLL) == 0)
        exitQueued = exitQueued || event.type == EV_EXIT;
    EXPECT_TRUE(exitQueued);
}

} // namespace
