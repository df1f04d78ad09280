// Saving in the designer, as a person does it from the main window's File menu: what the saved
// file holds (the derived-class objects that code generation writes into it), what the person
// is told when the generated code leaves names out, when no file is open, when the folder of a
// save-as name does not exist and when a save fails.
#include "designer_session.hpp"
#include "service_screen.hpp"

#include "controls/object_table.hpp"
#include "designer/files/code_generator.hpp"
#include "designer/files/directory_service.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/service/message_window.hpp"

#include "intl/format.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <filesystem>
#include <functional>

namespace {

void NewButton() {}

// A derived class MY_BUTTON (3500) built on UIW_BUTTON: the base is the first row with the
// same creation function.
UI_ITEM derivedTable[] = {
    {ID_BUTTON, VSK_VOIDF(NewButton), "UIW_BUTTON", 0},
    {3500, VSK_VOIDF(NewButton), "MY_BUTTON", 0},
    {ID_END, nullptr, nullptr, 0},
};

// A stored string (16-bit little-endian length, then the characters) appended to `bytes`.
void AppendString(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    for (char c : text)
        bytes.push_back(static_cast<std::uint8_t>(c));
}

// "DERIVE_TABLE" for MY_BUTTON: 3500, the button's class number 2, the name, then 0xFFFF.
std::vector<std::uint8_t> DeriveTableBytes() {
    std::vector<std::uint8_t> bytes = {0xAC, 0x0D, 0x02, 0x00};
    AppendString(bytes, "MY_BUTTON");
    bytes.push_back(0xFF);
    bytes.push_back(0xFF);
    return bytes;
}

const char MY_BUTTON_LINE[] = "const VSK_USER_OBJECTID ID_MY_BUTTON                = 3500;";

// "~UI_HPP~DERIVED_OBJECTS" for MY_BUTTON: its constant, then the empty string.
std::vector<std::uint8_t> DerivedObjectsBytes() {
    std::vector<std::uint8_t> bytes;
    AppendString(bytes, MY_BUTTON_LINE);
    AppendString(bytes, "");
    return bytes;
}

// Plays a script, and before each step looks at the front window: the text of every designer
// message window that comes to the front is kept, once per window shown.
class WATCHING_PLAYER : public host::InputSource {
public:
    WATCHING_PLAYER(host::Script script, UI_WINDOW_MANAGER& windows)
        : player_(std::move(script)), windows_(windows) {}
    bool Step(host::WindowSystem& system) override {
        UI_WINDOW_OBJECT* front = windows_.First();
        const bool message = front && std::string(front->TypeName()) == "DGN_MESSAGE_WINDOW";
        if (message && front != shown_)
            texts.push_back(static_cast<DGN_MESSAGE_WINDOW*>(front)->MessageText());
        shown_ = message ? front : nullptr;
        return player_.Step(system);
    }
    std::vector<std::string> texts;

private:
    host::ScriptPlayer player_;
    UI_WINDOW_MANAGER& windows_;
    UI_WINDOW_OBJECT* shown_ = nullptr;
};

class SavingTest : public ::testing::Test {
protected:
    ~SavingTest() override {
        UI_WINDOW_OBJECT::errorReporter = savedErrors_;
        session_.reset();
    }
    // The designer on `arguments`, its error reports kept instead of shown.
    void Start(const std::vector<std::string>& arguments = {},
               const std::function<void(DesignerSession&)>& before = nullptr) {
        session_ = std::make_unique<DesignerSession>(arguments);
        if (before)
            before(*session_);
        session_->Start();
        savedErrors_ = UI_WINDOW_OBJECT::errorReporter;
        UI_WINDOW_OBJECT::errorReporter = &errors_;
    }
    DGN_STORAGE_SERVICE* Storage() {
        return static_cast<DGN_STORAGE_SERVICE*>(session_->Service(ID_STORAGE_SERVICE));
    }
    DGN_DIRECTORY_SERVICE* Directory() {
        return static_cast<DGN_DIRECTORY_SERVICE*>(session_->Service(ID_DIRECTORY_SERVICE));
    }
    // The main window's File command, with a script playing the person.
    void Command(EVENT_TYPE command, const std::string& script) {
        host::Script parsed;
        std::string error;
        ASSERT_TRUE(host::ParseScript(script, "person.script", parsed, &error)) << error;
        auto watcher = std::make_unique<WATCHING_PLAYER>(std::move(parsed), session_->Windows());
        watcher_ = watcher.get();
        session_->application->hostSystem->SetInputSource(std::move(watcher));
        session_->manager->HandleEvent(UI_EVENT(command));
    }
    // A resource file `name` in the scratch folder whose window W uses MY_BUTTON.
    std::string MakeDerivedFile(const std::string& name) {
        const std::string path = session_->scratch / name;
        VSK_STORAGE file(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        PutWindowCode(file, "W", {}, {}, {3500});
        EXPECT_EQ(file.Save(0), 0);
        return path;
    }

    std::unique_ptr<DesignerSession> session_;
    RECORDED_ERRORS errors_;
    UI_ERROR_SYSTEM* savedErrors_ = nullptr;
    WATCHING_PLAYER* watcher_ = nullptr;
};

// ---- what the saved file holds

struct SAVED_CASE {
    const char* name;
    EVENT_TYPE command;
    bool untitled;      // the designer starts on a new untitled file, else on "mine.dat"
    const char* script; // the person's part
    const char* saved;  // the file that must hold the objects afterwards
};

class SavedBytesTest : public SavingTest, public ::testing::WithParamInterface<SAVED_CASE> {};

TEST_P(SavedBytesTest, TheSavedFileHoldsTheDerivedObjectsTheCodeWasMadeFrom) {
    const SAVED_CASE& c = GetParam();
    Start(c.untitled ? std::vector<std::string>{} : std::vector<std::string>{"mine.dat"},
          [&](DesignerSession&) {
              if (!c.untitled)
                  MakeDerivedFile("mine.dat");
          });
    DGN_STORAGE_SERVICE* storage = Storage();
    ASSERT_NE(storage->storage, nullptr);
    storage->codeObjectTable = derivedTable;
    if (c.untitled)
        PutWindowCode(*storage->storage, "W", {}, {}, {3500});
    _fileModified = 1;
    Command(c.command, c.script);
    EXPECT_TRUE(errors_.reports.empty()) << errors_.reports.front();
    EXPECT_EQ(_fileModified, 0);

    const std::string saved = session_->scratch / c.saved;
    VSK_STORAGE_READ_ONLY file(saved.c_str());
    ASSERT_EQ(file.error, 0) << saved;
    EXPECT_EQ(ObjectBytes(file, "~DERIVE_TABLE"), DeriveTableBytes());
    EXPECT_EQ(ObjectBytes(file, "~UI_HPP~DERIVED_OBJECTS"), DerivedObjectsBytes());
    // The header beside it was made from the same objects.
    std::string header = saved;
    ChangeExtension(header, ".hpp");
    EXPECT_NE(ReadWholeFile(header).find(std::string("#if defined(USE_DERIVED_OBJECTS)\n") +
                                         MY_BUTTON_LINE + "\n#endif\n"),
              std::string::npos);
    // Written after the resource file, the header names the state the file was saved in.
    const std::string stamp = DGN_CODE_GENERATOR::StateStamp(saved);
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(ReadWholeFile(header).rfind(stamp, 0), 0u) << ReadWholeFile(header);
}

INSTANTIATE_TEST_SUITE_P(
    SaveAndSaveAs, SavedBytesTest,
    ::testing::Values(SAVED_CASE{"SaveAsOfAnUntitledFile", OPT_FILE_SAVE_AS, true,
                                 "type \"saved.dat\"\nkey Enter\n", "saved.dat"},
                      SAVED_CASE{"SaveOfAnUntitledFileAsksForAName", OPT_FILE_SAVE, true,
                                 "type \"saved.dat\"\nkey Enter\n", "saved.dat"},
                      SAVED_CASE{"SaveAsOfANamedFile", OPT_FILE_SAVE_AS, false,
                                 "type \"other.dat\"\nkey Enter\n", "other.dat"},
                      SAVED_CASE{"SaveOfANamedFile", OPT_FILE_SAVE, false, "", "mine.dat"}),
    [](const ::testing::TestParamInfo<SAVED_CASE>& param) { return param.param.name; });

TEST(DesignerTour, TheToursFileHoldsTheDerivedObjectsItsHeaderWasMadeFrom) {
    DesignerTempDir folder;
    const RunResult run = RunProgramIn(folder.path,
                                       {VESK_DESIGNER, "--headless", "--script",
                                        std::string(VESK_SOURCE_DIR) + "/resources/tour.script"},
                                       folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    VSK_STORAGE_READ_ONLY saved((folder / "tour.dat").c_str());
    ASSERT_EQ(saved.error, 0);
    // No window uses a derived class: the end marks alone.
    EXPECT_EQ(ObjectBytes(saved, "~DERIVE_TABLE"), (std::vector<std::uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(ObjectBytes(saved, "~UI_HPP~DERIVED_OBJECTS"), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_NE(ReadWholeFile(folder / "tour.hpp").find("#if defined(USE_DERIVED_OBJECTS)\n"),
              std::string::npos);
}

// ---- names the generated code leaves out

TEST_F(SavingTest, WhatTheCodeLeavesOutIsListedOnceWhenSaving) {
    Start({"mine.dat"}, [&](DesignerSession& session) {
        const std::string path = session.scratch / "mine.dat";
        VSK_STORAGE file(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        // One refusal from the source (a user function named main) and one from the header
        // (a line that is no constant definition).
        PutWindowCode(file, "W", {"main", "Exit"}, {}, {ID_BUTTON});
        PutStrings(file, "~UI_HPP~W", {"#define EVIL 1", "const VSK_NUMBERID OK_NAME = 1;", ""});
        EXPECT_EQ(file.Save(0), 0);
    });
    // What the generator reports for this file, asked of it directly.
    std::vector<std::string> expected;
    {
        // A copy: the designer holds the file's writer's lock.
        const std::string copy = session_->scratch / "probe.dat";
        std::filesystem::copy_file(session_->scratch / "mine.dat", copy);
        VSK_STORAGE probe(copy.c_str(), STORAGE_WRITE);
        DGN_CODE_GENERATOR generator(&probe, VSK_LibraryObjectTable(), session_->scratch / "probe");
        std::string text;
        ASSERT_TRUE(generator.BuildSource(&text));
        expected = generator.Refusals();
        ASSERT_TRUE(generator.BuildHeader(&text));
        expected.insert(expected.end(), generator.Refusals().begin(), generator.Refusals().end());
    }
    ASSERT_EQ(expected.size(), 2u) << "one from each step";

    _fileModified = 1;
    Command(OPT_FILE_SAVE, "wait-idle\nkey Enter\n");
    EXPECT_EQ(_fileModified, 0);
    EXPECT_TRUE(errors_.reports.empty());
    ASSERT_EQ(watcher_->texts.size(), 1u) << "one window for the whole save";
    const std::string& shown = watcher_->texts.front();
    EXPECT_NE(shown.find("mine.dat"), std::string::npos) << shown;
    for (const std::string& refusal : expected)
        EXPECT_NE(shown.find(refusal), std::string::npos) << refusal << "\nin\n" << shown;
}

TEST_F(SavingTest, ASaveWhoseCodeLeavesNothingOutShowsNoWindow) {
    Start({"mine.dat"}, [&](DesignerSession& session) {
        VSK_STORAGE file((session.scratch / "mine.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        PutWindowCode(file, "W", {"Exit"}, {}, {ID_BUTTON});
        EXPECT_EQ(file.Save(0), 0);
    });
    _fileModified = 1;
    Command(OPT_FILE_SAVE, "wait-idle\n");
    EXPECT_EQ(_fileModified, 0);
    EXPECT_TRUE(watcher_->texts.empty()) << watcher_->texts.front();
}

// ---- saves that cannot be done

TEST_F(SavingTest, WithNoFileOpenSaveAndSaveAsSayWhy) {
    // The working folder is gone before the designer starts: not even root can make the new
    // untitled file there.
    Start({}, [](DesignerSession& session) {
        const std::string gone = session.scratch / "gone";
        std::filesystem::create_directory(gone);
        ASSERT_EQ(::chdir(gone.c_str()), 0);
        std::filesystem::remove(gone);
    });
    ASSERT_EQ(Storage()->storage, nullptr) << "the untitled file could not be made";
    const std::string why = Storage()->Message(DGN_STORAGE_SERVICE::MSG_NO_FILE);
    ASSERT_FALSE(why.empty());
    for (EVENT_TYPE command : {OPT_FILE_SAVE, OPT_FILE_SAVE_AS}) {
        errors_.reports.clear();
        Command(command, "key Escape\n");
        EXPECT_EQ(errors_.reports, std::vector<std::string>{why}) << command;
    }
}

TEST_F(SavingTest, ASaveAsIntoAFolderThatDoesNotExistSaysSo) {
    Start();
    _fileModified = 1;
    // The name is refused with the reason, the dialog comes back, and the person gives up.
    Command(OPT_FILE_SAVE_AS, "type \"nowhere/saved.dat\"\nkey Enter\nwait-idle\nkey Escape\n");
    const std::string nowhere = session_->scratch / "nowhere";
    const VSK_FORMAT_ARGUMENT folder[] = {nowhere.c_str()};
    const std::string expected =
        VSK_FormatString(Directory()->Message(DGN_DIRECTORY_SERVICE::MSG_NO_FOLDER), folder);
    EXPECT_EQ(errors_.reports, std::vector<std::string>{expected});
    EXPECT_EQ(_fileModified, 1);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

struct FAILED_CASE {
    const char* name;
    EVENT_TYPE command;
    const char* script;
};

class FailedSaveTest : public SavingTest, public ::testing::WithParamInterface<FAILED_CASE> {};

TEST_P(FailedSaveTest, AFailedSaveIsReportedOnce) {
    const FAILED_CASE& c = GetParam();
    Start({"mine.dat"}, [&](DesignerSession&) { MakeDerivedFile("mine.dat"); });
    // The open file becomes one that refuses every write, as a file whose writes fail does.
    DGN_STORAGE_SERVICE* storage = Storage();
    VSK_STORAGE* writable = storage->storage;
    auto* readOnly = new VSK_STORAGE((session_->scratch / "mine.dat").c_str(), STORAGE_READ);
    ASSERT_EQ(readOnly->error, 0);
    storage->Query(I_SET_STORAGE, readOnly, 0);
    delete writable;
    _fileModified = 1;
    Command(c.command, c.script);
    EXPECT_EQ(errors_.reports.size(), 1u);
    for (const std::string& report : errors_.reports)
        EXPECT_NE(report.find(c.command == OPT_FILE_SAVE ? "mine.dat" : "other.dat"),
                  std::string::npos)
            << report;
    EXPECT_EQ(_fileModified, 1) << "nothing claims to be saved";
    EXPECT_FALSE(std::filesystem::exists(session_->scratch / "other.dat"));
    EXPECT_FALSE(std::filesystem::exists(session_->scratch / "other.cpp")) << "no code beside";
}

INSTANTIATE_TEST_SUITE_P(
    SaveAndSaveAs, FailedSaveTest,
    ::testing::Values(FAILED_CASE{"Save", OPT_FILE_SAVE, ""},
                      // Refused: the dialog comes back, and the person gives up.
                      FAILED_CASE{"SaveAs", OPT_FILE_SAVE_AS,
                                  "type \"other.dat\"\nkey Enter\nwait-idle\nkey Escape\n"}),
    [](const ::testing::TestParamInfo<FAILED_CASE>& param) { return param.param.name; });

} // namespace
