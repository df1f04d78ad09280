// The window editor in a designer started in this process: the tool and what it places, the
// windows of the file (one copy of an open window, stores that fail are said and keep the
// changed flag), the test run and how it ends, and the import from another file.
#include "designer_session.hpp"
#include "screen_points.hpp"

#include "controls/button.hpp"
#include "controls/help_system.hpp"
#include "controls/object_table.hpp"
#include "controls/tool_bar.hpp"
#include "designer/files/directory_service.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/intl/i18n_commands.hpp"
#include "designer/window/edit_window.hpp"
#include "designer/window_editor/delta_file.hpp"
#include "designer/window_editor/object_button.hpp"
#include "designer/window_editor/window_editor.hpp"
#include "storage/object.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class WindowEditorSession : public ::testing::Test {
protected:
    void SetUp() override {
        session.Start();
        editor = dynamic_cast<DGN_WINDOW_EDITOR*>(session.Service(ID_WINDOW_EDITOR));
        ASSERT_NE(editor, nullptr);
        editor->Query(I_ACTIVATE_SERVICE, nullptr, 0);
        session.Settle();
    }
    // The palette button of `className`.
    DGN_OBJECT_BUTTON* PaletteButton(const char* className) {
        return static_cast<DGN_OBJECT_BUTTON*>(
            editor->Palette()->Query(Q_FIND_NAME, const_cast<char*>(className), 0));
    }
    std::string Field(std::uint16_t number) {
        auto* field = static_cast<UI_WINDOW_OBJECT*>(editor->Query(Q_FIND_NUMBER, &number, 0));
        const char* text =
            field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
        return text ? text : "";
    }
    UIW_WINDOW* NewWindow() {
        editor->HandleEvent(UI_EVENT(OPT_OBJECT_NEW));
        session.Settle();
        return DGN_WINDOW_EDITOR::CurrentEditWindow();
    }
    int EditWindowCount() { return static_cast<int>(DGN_WINDOW_EDITOR::EditWindows().size()); }
    VSK_STORAGE* File() { return editor->CurrentFile(); }

    DesignerSession session;
    DGN_WINDOW_EDITOR* editor = nullptr;
};

TEST_F(WindowEditorSession, ShownWithItsPaletteItIsStillFoundByItsNumber) {
    // The palette's buttons must not be numbered from the window's own number, the ID.
    EXPECT_EQ(editor->objectNumber, ID_WINDOW_EDITOR);
    EXPECT_EQ(session.Service(ID_WINDOW_EDITOR), editor);
    ASSERT_NE(PaletteButton("UIW_STRING"), nullptr);
    EXPECT_NE(PaletteButton("UIW_STRING")->objectNumber, 0);
}

TEST_F(WindowEditorSession, APlacementReleasesTheToolAndNumbersTheObject) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(_fileModified, 1);
    DGN_OBJECT_BUTTON* button = PaletteButton("UIW_BUTTON");
    ASSERT_NE(button, nullptr);
    editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_CHOOSE_TOOL, 0, button));
    EXPECT_EQ(editor->Tool(), button);
    EXPECT_EQ(Field(DGN_WINDOW_EDITOR::FIELD_TOOL), "Button");

    std::unique_ptr<UI_WINDOW_OBJECT> placed(static_cast<UI_WINDOW_OBJECT*>(
        editor->Query(DGN_WINDOW_EDITOR::Q_NEW_TOOL_OBJECT, nullptr, 0)));
    ASSERT_NE(placed, nullptr);
    EXPECT_STREQ(placed->objectName, "FIELD_1");
    EXPECT_EQ(placed->objectNumber, 1);
    EXPECT_EQ(window->objectNumber, 2) << "the window's own number is the next free one";
    EXPECT_EQ(placed->storedRegion.left, 0);
    EXPECT_EQ(placed->storedRegion.top, 0);
    // Released: the next click places nothing, until the tool is swapped back.
    EXPECT_EQ(editor->Tool(), nullptr);
    EXPECT_EQ(editor->Query(DGN_WINDOW_EDITOR::Q_NEW_TOOL_OBJECT, nullptr, 0), nullptr);
    editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_SWAP_TOOL));
    EXPECT_EQ(editor->Tool(), button);
    editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_CLEAR_TOOL));
    EXPECT_EQ(editor->Tool(), nullptr);
    EXPECT_EQ(Field(DGN_WINDOW_EDITOR::FIELD_TOOL), "");
}

TEST_F(WindowEditorSession, TheWindowCommandsAreSelectableWhileAWindowIsEdited) {
    const auto selectable = [this](std::uint16_t number) {
        auto* item = static_cast<UI_WINDOW_OBJECT*>(editor->Query(Q_FIND_NUMBER, &number, 0));
        return item && !(item->flags & OF_NON_SELECTABLE);
    };
    EXPECT_FALSE(selectable(DGN_WINDOW_EDITOR::ITEM_STORE));
    EXPECT_FALSE(selectable(DGN_WINDOW_EDITOR::ITEM_TEST));
    ASSERT_NE(NewWindow(), nullptr);
    for (std::uint16_t number : {DGN_WINDOW_EDITOR::ITEM_STORE, DGN_WINDOW_EDITOR::ITEM_STORE_AS,
                                 DGN_WINDOW_EDITOR::ITEM_TEST, DGN_WINDOW_EDITOR::ITEM_CLOSE,
                                 DGN_WINDOW_EDITOR::ITEM_CLOSE_ALL})
        EXPECT_TRUE(selectable(number)) << number;
    EXPECT_FALSE(selectable(DGN_WINDOW_EDITOR::ITEM_PASTE)) << "nothing on the clipboard";
}

TEST_F(WindowEditorSession, TheTitleNamesTheFileAndMarksItsChanges) {
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session.Service(ID_STORAGE_SERVICE));
    ASSERT_EQ(storage->Save((session.scratch / "orders.dat").c_str()), 0);
    editor->RefreshTitle();
    const std::string saved = editor->Title();
    EXPECT_NE(saved.find(" - orders.dat"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(" *"), std::string::npos) << saved;
    ASSERT_NE(NewWindow(), nullptr);
    editor->RefreshTitle();
    EXPECT_EQ(editor->Title(), saved + " *");
    // What the frame shows is the title.
    EXPECT_STREQ(static_cast<const char*>(editor->Query(Q_GET_TEXT, nullptr, 0)),
                 editor->Title().c_str());
}

TEST_F(WindowEditorSession, TheStatusFieldsShowAnObjectInItsOwnUnits) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    editor->Query(I_UPDATE_OBJECT_COMMANDS, window, 0);
    EXPECT_EQ(Field(DGN_WINDOW_EDITOR::FIELD_CLASS), "Window");
    EXPECT_EQ(Field(DGN_WINDOW_EDITOR::FIELD_NAME), window->objectName);
    EXPECT_EQ(Field(DGN_WINDOW_EDITOR::FIELD_SIZE), "Cells 50, 7");
    editor->Query(I_UPDATE_OBJECT_STATE, nullptr, 0);
    EXPECT_EQ(Field(DGN_WINDOW_EDITOR::FIELD_CLASS), "");
    EXPECT_EQ(Field(DGN_WINDOW_EDITOR::FIELD_SIZE), "");
}

TEST_F(WindowEditorSession, OpeningAnOpenWindowBringsItToTheFront) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    std::string name = window->objectName;
    ASSERT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_STORE_AS, 0, name.data())),
              -OPT_OBJECT_STORE_AS);
    UIW_WINDOW* other = NewWindow();
    ASSERT_NE(other, window);
    editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_OPEN_WINDOW, 0, name.data()));
    session.Settle();
    EXPECT_EQ(EditWindowCount(), 2) << "no second copy";
    EXPECT_EQ(DGN_WINDOW_EDITOR::CurrentEditWindow(), window);
}

TEST_F(WindowEditorSession, ANameThatCannotReachTheHeaderIsRefusedWhenGiven) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    _fileModified = 0;
    char name[] = "2 windows";
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_STORE_AS, 0, name)), -1);
    EXPECT_STRNE(window->objectName, name);
    File()->ChangeDirectory("~UIW_WINDOW");
    EXPECT_EQ(File()->FirstObjectMatching(name), nullptr);
    File()->error = 0;
    File()->ChangeDirectory("~");
    EXPECT_EQ(_fileModified, 0);
}

TEST_F(WindowEditorSession, APendingStoreThatFailsIsFilledInForTheSavePath) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    // A read-only file: every store into it fails.
    const std::string path = session.scratch / "locked.dat";
    {
        VSK_STORAGE made(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        made.MakeDirectory("~UIW_WINDOW");
        ASSERT_EQ(made.Save(0), 0);
    }
    VSK_STORAGE locked(path.c_str(), STORAGE_READ);
    DGN_PENDING_STORE pending;
    pending.storage = &locked;
    EXPECT_EQ(editor->Query(I_STORE_PENDING, &pending, 0), nullptr);
    EXPECT_NE(pending.error, 0);
    EXPECT_EQ(pending.object, window->objectName);
    // Into the open file it succeeds.
    DGN_PENDING_STORE ok;
    ok.storage = File();
    EXPECT_NE(editor->Query(I_STORE_PENDING, &ok, 0), nullptr);
    EXPECT_EQ(ok.error, 0);
}

// What a person would go on with once the run ended: a run that went on would play it.
const char AFTERWARDS[] = "wait-idle\nkey F alt\nwait-idle\nkey Escape\nwait-idle\n";

// Each case ends the run another way; the edit window comes back each time.
TEST_F(WindowEditorSession, TheTestRunEndsOnItsButtonOnCloseAndOnQuit) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* how;
        std::string script;
        bool quits;
    } cases[] = {
        {"the end button", std::string("wait-idle\nkey Enter\n") + AFTERWARDS, false},
        {"closing the test window", std::string("wait-idle\nkey F4 alt\n") + AFTERWARDS, false},
        {"the host's quit", "wait-idle\n", true},
    };
    for (const auto& c : cases) {
        host::Script script;
        std::string error;
        ASSERT_TRUE(host::ParseScript(c.script, "run.script", script, &error)) << error;
        const std::size_t commands = script.commands.size();
        auto player = std::make_unique<host::ScriptPlayer>(std::move(script));
        host::ScriptPlayer* playing = player.get();
        session.application->hostSystem->SetInputSource(std::move(player));
        EXPECT_EQ(editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_TEST_RUN)),
                  DGN_WINDOW_EDITOR::E_TEST_RUN)
            << c.how;
        if (!c.quits) {
            EXPECT_LT(playing->Played(), commands) << c.how << ": the run went on";
        }
        EXPECT_EQ(_testMode, 0) << c.how;
        EXPECT_EQ(DGN_WINDOW_EDITOR::CurrentEditWindow(), window) << c.how << ": back in front";
        EXPECT_EQ(EditWindowCount(), 1) << c.how;
        EXPECT_GE(session.Windows().IndexOf(editor), 0) << c.how;
        // A quit is handed on to the main loop, which then asks to leave: it is the next
        // message. Otherwise the next is what the person does afterwards.
        host::Message message;
        const bool quitQueued =
            session.application->hostSystem->PeekMessage(message, host::Removal::Keep) &&
            message.message == host::MSG_QUIT;
        EXPECT_EQ(quitQueued, c.quits) << c.how;
    }
}

// F1 in a test run shows the help context of the window under test, read from the open file
// (the designer's own help is for its own windows).
TEST_F(WindowEditorSession, F1InATestRunShowsTheContextOfTheWindowUnderTest) {
    VSK_STORAGE* file = File();
    ASSERT_NE(file, nullptr);
    file->MakeDirectory("~UI_HELP");
    {
        VSK_STORAGE_OBJECT help(file, "~UI_HELP~ORDER_HELP", 7, STORAGE_WRITE | STORAGE_CREATE);
        help.WriteString("Taking orders");
        help.WriteString("How an order is taken.");
    }
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    window->helpTopic = 7;
    // A click into the window under test (the run's control window is in front), then F1.
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::ParseScript("wait-idle\nclick 400 300\nwait-idle\nkey F1\nwait-idle\n",
                                  "run.script", script, &error))
        << error;
    session.application->hostSystem->SetInputSource(
        std::make_unique<host::ScriptPlayer>(std::move(script)));
    editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_TEST_RUN));
    ASSERT_NE(session.manager->HelpSystem(), nullptr);
    EXPECT_EQ(session.manager->HelpSystem()->TopicTitle(), "Taking orders");
}

// A file holding the window "ORDER" (help context 5, and a button with context 5 too) and the
// help object of context 5.
std::string MakeImportSource(const std::string& path) {
    VSK_STORAGE source(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    source.MakeDirectory("~UIW_WINDOW");
    source.MakeDirectory("~UI_HELP");
    {
        VSK_STORAGE_OBJECT help(&source, "~UI_HELP~ORDER_HELP", 5, STORAGE_WRITE | STORAGE_CREATE);
        help.WriteString("Orders");
        help.WriteString("How an order is taken.");
    }
    UIW_WINDOW window(0, 0, 30, 6);
    window.helpTopic = 5;
    auto* button = new UIW_BUTTON(1, 1, 10, "Take");
    button->helpTopic = 5;
    button->StringID("TAKE");
    window.AddObject(button);
    EXPECT_EQ(window.StoreRecord("ORDER", &source, nullptr, VSK_LibraryObjectTable(), nullptr), 0);
    EXPECT_EQ(source.Save(0), 0);
    return path;
}

TEST_F(WindowEditorSession, AnImportedWindowTakesFreshHelpAndLeavesItsFileAlone) {
    const std::string sourcePath = MakeImportSource(session.scratch / "orders.dat");
    const std::string sourceBytes = ReadWholeFile(sourcePath);
    // The open file has contexts of its own, up to 7.
    File()->MakeDirectory("~UI_HELP");
    File()->error = 0;
    {
        VSK_STORAGE_OBJECT mine(File(), "~UI_HELP~MINE", 7, STORAGE_WRITE | STORAGE_CREATE);
        mine.WriteString("Mine");
        mine.WriteString("");
    }
    std::string name = sourcePath;
    editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_IMPORT, 0, name.data()));
    session.Settle();
    char window[] = "ORDER";
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, window)), -OPT_OBJECT_IMPORT);
    editor->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, nullptr));
    session.Settle();
    EXPECT_EQ(_fileModified, 1);
    EXPECT_EQ(ReadWholeFile(sourcePath), sourceBytes) << "the source file is only read";

    UIW_WINDOW imported("ORDER", File(), nullptr, VSK_LibraryObjectTable(), nullptr);
    ASSERT_FALSE(imported.state & ST_READ_ERROR) << imported.ReadErrorText();
    EXPECT_GT(imported.helpTopic, 7) << "above every context of the open file";
    auto* take =
        static_cast<UI_WINDOW_OBJECT*>(imported.Query(Q_FIND_NAME, const_cast<char*>("TAKE"), 0));
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->helpTopic, imported.helpTopic) << "one context, copied once";
    File()->ChangeDirectory("~UI_HELP");
    const char* copied = File()->FirstObjectWithID(static_cast<std::uint16_t>(imported.helpTopic));
    EXPECT_STREQ(copied ? copied : "", "ORDER_HELP");
    File()->error = 0;
    File()->ChangeDirectory("~");
}

TEST_F(WindowEditorSession, TheOpenFileIsNoSourceOfAnImport) {
    // Saved under a name, so that it is a host file the chooser could be pointed at.
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session.Service(ID_STORAGE_SERVICE));
    ASSERT_EQ(storage->Save((session.scratch / "open.dat").c_str()), 0);
    std::string name = File()->HostPath();
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_IMPORT, 0, name.data())), -1);
    char window[] = "ANY";
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, window)), -1)
        << "no import going on";
}

TEST_F(WindowEditorSession, ThePreferencesOpenFromTheEditor) {
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_PREFERENCES)),
              DGN_WINDOW_EDITOR::E_PREFERENCES);
    auto* front = static_cast<UI_WINDOW_OBJECT*>(session.Windows().First());
    ASSERT_NE(front, nullptr);
    EXPECT_STREQ(front->TypeName(), "DGN_WINDOW_PREFERENCES");
}

TEST_F(WindowEditorSession, WindowTextsGoOutToATextFileAndComeBack) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    char stored[] = "ORDERS";
    ASSERT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_STORE_AS, 0, stored)), -OPT_OBJECT_STORE_AS);
    std::string text = session.scratch / "orders.txt";
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-OPT_FILE_EXPORT, 0, text.data())), -OPT_FILE_EXPORT);
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_EXPORT, 0, stored)), -OPT_OBJECT_EXPORT);
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_EXPORT, 0, nullptr)), -OPT_OBJECT_EXPORT);
    session.Settle();
    const std::string written = ReadWholeFile(text);
    EXPECT_NE(written.find("ORDERS"), std::string::npos) << written;
    // Read back: the window is stored again and shown anew, once.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_IMPORT, 0, text.data())),
              -DGN_WINDOW_EDITOR::E_IMPORT);
    EXPECT_EQ(EditWindowCount(), 1);
    std::string missing = session.scratch / "none.txt";
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_IMPORT, 0, missing.data())), -1);
    EXPECT_EQ(EditWindowCount(), 1);
}

TEST_F(WindowEditorSession, AFileDroppedOnTheEditorOpensAndItsNameIsFreed) {
    const std::string path = session.scratch / "dropped.dat";
    {
        VSK_STORAGE made(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(made.Save(0), 0);
    }
    // The drop's text is the event's own, allocated with new[]: the editor frees it (the
    // sanitized build sees a leak or a double free).
    char* text = new char[path.size() + 1];
    std::copy(path.begin(), path.end() + 1, text);
    editor->HandleEvent(UI_EVENT(EV_TEXT_REQUEST_FIRST, 0, text));
    session.Settle();
    ASSERT_NE(File(), nullptr);
    EXPECT_EQ(File()->HostPath(), path);
}

// The close command asks first: Yes stores and closes, No closes, and a question closed
// without an answer keeps the window and its changes.
TEST_F(WindowEditorSession, ClosingAWindowAsksAndOnlyYesOrNoCloses) {
    const struct {
        const char* how;
        const char* keys;
        bool closed;
        bool stored;
    } cases[] = {
        {"Yes", "wait-idle\nkey Enter\n", true, true},
        {"No", "wait-idle\nkey N alt\n", true, false},
        {"Escape", "wait-idle\nkey Escape\n", false, false},
    };
    for (const auto& c : cases) {
        UIW_WINDOW* window = NewWindow();
        ASSERT_NE(window, nullptr) << c.how;
        const std::string name = std::string("CLOSE_") + c.how;
        window->StringID(name.c_str());
        session.Play(c.keys);
        editor->HandleEvent(UI_EVENT(OPT_OBJECT_CLOSE));
        session.Settle();
        EXPECT_EQ(EditWindowCount(), c.closed ? 0 : 1) << c.how;
        File()->ChangeDirectory("~UIW_WINDOW");
        EXPECT_EQ(File()->FirstObjectMatching(name.c_str()) != nullptr, c.stored) << c.how;
        File()->error = 0;
        File()->ChangeDirectory("~");
        if (!c.closed) {
            session.Windows().SubtractObject(window);
            delete window;
        }
    }
}

// A palette button dragged with the right button (press, moves, release) places its class where
// it is dropped: on the edit window, and on a container in it.
TEST_F(WindowEditorSession, APaletteButtonDraggedOntoAWindowOrAContainerPlacesItsClass) {
    UIW_WINDOW* window = NewWindow();
    ASSERT_NE(window, nullptr);
    host::WindowSystem& system = *session.application->hostSystem;
    const auto dragOnto = [&](const char* className, UI_WINDOW_OBJECT* target) {
        const host::Point from = MiddleOf(system, PaletteButton(className)->systemHandle);
        const host::Point to = MiddleOf(system, target->systemHandle);
        const host::Point half{(from.x + to.x) / 2, (from.y + to.y) / 2};
        session.Play("press " + ScriptPoint(from) + " right\nmove " + ScriptPoint(half) +
                     "\nmove " + ScriptPoint(to) + "\nrelease " + ScriptPoint(to) +
                     " right\nwait-idle\n");
        session.application->RunEventLoop();
        session.Settle();
    };
    // The client object of class `classID` in `parent`, or null.
    const auto childOf = [](UI_WINDOW_OBJECT* parent, std::int16_t classID) {
        auto* container = dynamic_cast<UIW_WINDOW*>(parent);
        UI_WINDOW_OBJECT* found = nullptr;
        for (UI_WINDOW_OBJECT* each = container ? container->First() : nullptr; each;
             each = static_cast<UI_WINDOW_OBJECT*>(each->Next()))
            if (each->classNumber == classID)
                found = each;
        return found;
    };
    dragOnto("UIW_WINDOW", window);
    UI_WINDOW_OBJECT* inner = childOf(window, ID_WINDOW);
    ASSERT_NE(inner, nullptr) << "the child window is placed in the window";
    EXPECT_EQ(_fileModified, 1);
    dragOnto("UIW_STRING", inner);
    EXPECT_NE(childOf(inner, ID_STRING), nullptr) << "the string is placed in the child window";
    EXPECT_EQ(childOf(window, ID_STRING), nullptr) << "not beside it";
}

// While the preferences name a difference file, a stored window goes there as its differences
// and reopens through them; the open file's window keeps its bytes, and the save path saves the
// differences with it. A difference made against another base is refused on opening.
TEST_F(WindowEditorSession, WithADifferenceFileAWindowIsStoredAsItsDifferences) {
    {
        UIW_WINDOW base(0, 0, 30, 6);
        auto* button = new UIW_BUTTON(1, 1, 10, "OK");
        button->StringID("OK_BUTTON");
        button->NumberID(1);
        base.AddObject(button);
        ASSERT_EQ(base.StoreRecord("ORDERS", File(), nullptr, VSK_LibraryObjectTable(), nullptr),
                  0);
    }
    const std::vector<std::uint8_t> baseBytes = ObjectBytes(*File(), "~UIW_WINDOW~ORDERS");
    const std::string deltaName = session.scratch / "variant.dat";
    DGN_DELTA_RESULT opened;
    _deltaFile = DGN_OpenDeltaFile(deltaName, File(), &opened).release();
    ASSERT_NE(_deltaFile, nullptr);
    const auto open = [this]() -> UIW_BUTTON* {
        char name[] = "ORDERS";
        if (editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_OPEN_WINDOW, 0, name)) == -1)
            return nullptr;
        session.Settle();
        std::uint16_t number = 1;
        UIW_WINDOW* window = DGN_WINDOW_EDITOR::CurrentEditWindow();
        return window ? dynamic_cast<UIW_BUTTON*>(static_cast<UI_WINDOW_OBJECT*>(
                            window->Query(Q_FIND_NUMBER, &number, 0)))
                      : nullptr;
    };
    const auto closeAll = [this] {
        for (UIW_WINDOW* window : DGN_WINDOW_EDITOR::EditWindows()) {
            session.Windows().SubtractObject(window);
            delete window;
        }
    };
    UIW_BUTTON* button = open();
    ASSERT_NE(button, nullptr);
    button->SetText("Bereit");
    char name[] = "ORDERS";
    ASSERT_EQ(editor->HandleEvent(UI_EVENT(-OPT_OBJECT_STORE_AS, 0, name)), -OPT_OBJECT_STORE_AS);
    EXPECT_EQ(ObjectBytes(*File(), "~UIW_WINDOW~ORDERS"), baseBytes) << "the base is untouched";
    closeAll();
    button = open();
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->Text(), "Bereit") << "reopened through its differences";

    // The save path's store puts the differences on the disk too.
    DGN_PENDING_STORE pending;
    pending.storage = File();
    EXPECT_NE(editor->Query(I_STORE_PENDING, &pending, 0), nullptr);
    EXPECT_EQ(pending.error, 0);
    EXPECT_EQ(ObjectBytes(*File(), "~UIW_WINDOW~ORDERS"), baseBytes);
    {
        VSK_STORAGE onDisk(deltaName.c_str(), STORAGE_READ);
        DGN_DELTA_READ read("ORDERS", *File(), onDisk);
        EXPECT_TRUE(read.Result().fromDelta) << static_cast<int>(read.Result().fault);
    }
    closeAll();

    // A base changed behind the differences' back: the window is not opened, nothing is lost.
    {
        UIW_WINDOW other(0, 0, 20, 4);
        ASSERT_EQ(other.StoreRecord("ORDERS", File(), nullptr, VSK_LibraryObjectTable(), nullptr),
                  0);
    }
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(EditWindowCount(), 0);
    delete _deltaFile;
    _deltaFile = nullptr;
}

// File, Delete file: the chosen file goes from the disk only once the person says Yes (No is
// the default); the open file is never deleted. Only a file that cannot be deleted is refused
// (-1), for the directory service to report and ask again.
TEST_F(WindowEditorSession, AFileIsDeletedFromTheDiskOnlyAfterYes) {
    std::uint16_t item = DGN_WINDOW_EDITOR::ITEM_DELETE_FILE;
    auto* menuItem = dynamic_cast<UIW_BUTTON*>(
        static_cast<UI_WINDOW_OBJECT*>(editor->Query(Q_FIND_NUMBER, &item, 0)));
    ASSERT_NE(menuItem, nullptr) << "File, Delete file";
    EXPECT_EQ(menuItem->value, DGN_WINDOW_EDITOR::E_DELETE_FILE);
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session.Service(ID_STORAGE_SERVICE));
    const std::string openPath = session.scratch / "open.dat";
    ASSERT_EQ(storage->Save(openPath.c_str()), 0);
    const std::string folder = session.scratch / "folder.dat";
    std::filesystem::create_directory(folder);
    {
        VSK_STORAGE inside((folder + "/inside.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(inside.Save(0), 0);
    }
    constexpr EVENT_TYPE DONE = -DGN_WINDOW_EDITOR::E_DELETE_FILE;
    const struct {
        const char* how;
        std::string path;
        const char* keys;
        bool deleted;
        EVENT_TYPE answer;
    } cases[] = {
        {"Yes", session.scratch / "old.dat", "wait-idle\nkey Y alt\n", true, DONE},
        {"the default, No", session.scratch / "old.dat", "wait-idle\nkey Enter\n", false, DONE},
        {"Escape", session.scratch / "old.dat", "wait-idle\nkey Escape\n", false, DONE},
        {"the open file", openPath, "wait-idle\nkey Enter\n", false, DONE},
        {"a folder that holds a file", folder, "wait-idle\nkey Y alt\n", false, -1},
    };
    for (const auto& c : cases) {
        if (!std::filesystem::exists(c.path)) {
            VSK_STORAGE made(c.path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
            ASSERT_EQ(made.Save(0), 0) << c.how;
        }
        session.Play(c.keys);
        std::string name = c.path;
        const EVENT_TYPE answer =
            editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_DELETE_FILE, 0, name.data()));
        session.Settle();
        EXPECT_EQ(!std::filesystem::exists(c.path), c.deleted) << c.how;
        EXPECT_EQ(answer, c.answer) << c.how;
        EXPECT_EQ(File()->HostPath(), openPath) << c.how;
    }
    // The end of the interaction (no name) is no failure.
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(-DGN_WINDOW_EDITOR::E_DELETE_FILE, 0, nullptr)), DONE);
}

// Each command that asks for a host file titles the file dialog with what it will do: the
// imports (the window editor's and the languages editor's) and the deletion of a file.
TEST_F(WindowEditorSession, TheFileDialogIsTitledByTheCommandThatAsks) {
    auto* directory = dynamic_cast<DGN_DIRECTORY_SERVICE*>(session.Service(ID_DIRECTORY_SERVICE));
    ASSERT_NE(directory, nullptr);
    UI_WINDOW_OBJECT* languages = session.Service(ID_I18N_EDITOR);
    ASSERT_NE(languages, nullptr);
    UIW_BUTTON languageItem(0, 0, 5, "");
    languageItem.StringID("LANGUAGE");
    const struct {
        UI_WINDOW_OBJECT* service;
        UI_EVENT command;
        const char* title;
    } cases[] = {
        {editor, UI_EVENT(DGN_WINDOW_EDITOR::E_IMPORT), "Import from Another File"},
        {editor, UI_EVENT(DGN_WINDOW_EDITOR::E_DELETE_FILE), "Delete File"},
        {languages, UI_EVENT(I18N_IMPORT, 0, &languageItem), "Import from Another File"},
    };
    for (const auto& c : cases) {
        session.Play("wait-idle\nkey Escape\n");
        c.service->HandleEvent(c.command);
        session.Settle();
        EXPECT_NE(directory->title.find(c.title), std::string::npos)
            << c.title << ": " << directory->title;
    }
}

// F1 on the service manager's window, once the window editor was in front (and made its own
// file the help's storage), shows the manager's own help, from its own file.
TEST_F(WindowEditorSession, HelpOnTheManagerAfterTheEditorShowsTheManagersHelp) {
    ASSERT_EQ(session.Windows().First(), editor);
    session.Windows().AddObject(session.manager);
    session.Settle();
    ASSERT_EQ(session.Windows().First(), session.manager);
    session.Play("key F1\nwait-idle\n");
    session.application->RunEventLoop();
    ASSERT_NE(session.manager->HelpSystem(), nullptr);
    EXPECT_TRUE(session.manager->HelpSystem()->ShowingTopic());
    EXPECT_EQ(session.manager->HelpSystem()->TopicTitle(), "Vesk");
}

TEST_F(WindowEditorSession, WithoutAnEditWindowThereIsNoTestRun) {
    EXPECT_EQ(editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_TEST_RUN)), -1);
    EXPECT_EQ(_testMode, 0);
}

} // namespace
