// The help editor in the designer: help numbers come from one allocator (1, delete, 2; the
// window editor's request 832 goes on from there; a new file starts afresh), a store keeps or
// gives numbers as the name says, the help constants reach the generated header at every
// save, an import shows in the open window, the export is the tool's byte for byte, and F1 on
// an object whose help context was made here shows that context.
#include "designer_session.hpp"

#include "controls/button.hpp"
#include "controls/help_system.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/help/help_editor.hpp"
#include "designer/help/help_numbers.hpp"
#include "designer/help/help_store.hpp"
#include "designer/help/help_window.hpp"
#include "designer/text/text_encoding.hpp"

#include "framework/help_stub.hpp"
#include "host/script_player.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HelpEditorSession : public ::testing::Test {
protected:
    HelpEditorSession() : session_({"demo.dat"}) {
        {
            VSK_STORAGE file((session_.scratch / "demo.dat").c_str(),
                             STORAGE_WRITE | STORAGE_CREATE);
            EXPECT_EQ(file.Save(0), 0);
        }
        session_.Start();
        editor_ = static_cast<DGN_HELP_EDITOR*>(session_.Service(ID_HELP_EDITOR));
    }
    DGN_STORAGE_SERVICE* Storage() {
        return static_cast<DGN_STORAGE_SERVICE*>(
            session_.manager->FindService(DGN_STORAGE_SERVICE::_className));
    }
    VSK_STORAGE& File() { return *Storage()->storage; }
    void Save() { Storage()->HandleEvent(UI_EVENT(OPT_FILE_SAVE)); }
    // A new context with `title` and `text`, stored: its window.
    UIW_HELP_WINDOW* NewContext(const std::string& title, const std::string& text) {
        auto* window = static_cast<UIW_HELP_WINDOW*>(editor_->NewObject());
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        DGN_HELP_CONTEXT context = window->Context();
        context.title = title;
        context.text = text;
        window->SetContext(context);
        EXPECT_EQ(editor_->StoreObject(window, "", false), 0);
        return window;
    }
    // What request 832 answers, as the window editor asks it.
    std::uint16_t AskNumber() {
        std::uint16_t number = 0;
        auto* help = static_cast<UI_WINDOW_OBJECT*>(session_.Service(ID_HELP_EDITOR));
        return help->Query(I_NEW_HELP_NUMBER, &number, 0) ? number : 0;
    }
    void Run(const std::string& script) {
        host::Script parsed;
        std::string error;
        ASSERT_TRUE(host::ParseScript(script, "person.script", parsed, &error)) << error;
        session_.application->hostSystem->SetInputSource(
            std::make_unique<host::ScriptPlayer>(std::move(parsed)));
        session_.application->RunEventLoop();
        session_.Settle();
    }

    DesignerSession session_;
    DGN_HELP_EDITOR* editor_ = nullptr;
};

} // namespace

// ---- numbers

TEST_F(HelpEditorSession, NumbersGoOneDeleteTwoAndNeverTwice) {
    UIW_HELP_WINDOW* first = NewContext("First", "one");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Number(), 1);
    const std::string name = first->Name();
    ASSERT_EQ(editor_->DeleteObject(name), 0);
    EXPECT_EQ(editor_->HelpWindow(name), nullptr);
    UIW_HELP_WINDOW* second = NewContext("Second", "two");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Number(), 2);
    // The window editor's objects take theirs from the same count.
    EXPECT_EQ(AskNumber(), 3);
    UIW_HELP_WINDOW* third = NewContext("Third", "three");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Number(), 4);
}

TEST_F(HelpEditorSession, ANewFileCountsFromItsOwnLargestNumber) {
    EXPECT_EQ(AskNumber(), 1);
    EXPECT_EQ(AskNumber(), 2);
    const std::string other = session_.scratch / "other.dat";
    {
        VSK_STORAGE file(other.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(DGN_StoreHelpContext(file, {"OLD", 41, "Old", "old"}), 0);
        ASSERT_EQ(file.Save(0), 0);
    }
    Storage()->HandleEvent(UI_EVENT(OPT_FILE_OPEN, 0, const_cast<char*>(other.c_str())));
    ASSERT_NE(Storage()->storage->HostFileName().find("other.dat"), std::string::npos);
    EXPECT_EQ(AskNumber(), 42);
}

TEST_F(HelpEditorSession, AStoreKeepsTheNumberOfItsNameAndANewNameTakesANewOne) {
    UIW_HELP_WINDOW* window = NewContext("Title", "text");
    ASSERT_NE(window, nullptr);
    const std::uint16_t number = window->Number();
    ASSERT_EQ(editor_->StoreObject(window, "", false), 0);
    EXPECT_EQ(window->Number(), number);
    ASSERT_EQ(editor_->StoreObject(window, "ANOTHER_NAME", false), 0);
    EXPECT_EQ(window->Name(), "ANOTHER_NAME");
    EXPECT_EQ(window->Number(), number + 1);
    const auto stored = DGN_LoadHelpContext(File(), "ANOTHER_NAME");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->number, number + 1);
    EXPECT_EQ(stored->title, "Title");
}

// ---- the constants at save

TEST_F(HelpEditorSession, EverySaveWritesTheHelpConstantsIntoTheHeader) {
    UIW_HELP_WINDOW* titled = NewContext("Opening \\ a file?\?/", "text");
    UIW_HELP_WINDOW* untitled = NewContext("", "text");
    ASSERT_TRUE(titled && untitled);
    Save();
    EXPECT_EQ(_fileModified, 0);
    const std::string header = ReadWholeFile(session_.scratch / "demo.hpp");
    // A line per context, in directory order; the title is a comment that cannot end early.
    auto line = [](const std::string& name, const std::string& rest) {
        return "const VSK_NUMBERID " + name + std::string(32 - name.size(), ' ') + " = " + rest +
               "\n";
    };
    EXPECT_NE(header.find("#if defined(USE_HELP_CONTEXTS)\n"), std::string::npos) << header;
    EXPECT_NE(header.find(line(titled->Name(), "0x0001; // Opening   a file? /")),
              std::string::npos)
        << header;
    EXPECT_NE(header.find(line(untitled->Name(), "0x0002; // (no title)")), std::string::npos)
        << header;
}

// ---- import and export

TEST_F(HelpEditorSession, AnImportShowsInTheOpenWindowAndNewContextsTakeNewNumbers) {
    UIW_HELP_WINDOW* window = NewContext("Old title", "old text");
    ASSERT_NE(window, nullptr);
    const std::string text = "--- " + window->Name() + "\r\nNew title\r\nNew text\r\n" +
                             "--- FRESH\r\nFresh\r\nLine one\\\r\nline two\r\n";
    EXPECT_EQ(editor_->ImportText(text), "");
    EXPECT_EQ(window->Context().title, "New title");
    EXPECT_EQ(window->Context().text, "New text");
    EXPECT_EQ(window->Number(), 1);
    const auto fresh = DGN_LoadHelpContext(File(), "FRESH");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->number, 2);
    EXPECT_EQ(fresh->text, "Line one\r\nline two");
    EXPECT_EQ(AskNumber(), 3);
}

TEST_F(HelpEditorSession, TheExportIsWhatTheToolWrites) {
    UIW_HELP_WINDOW* window = NewContext("Title with \"quotes\"", "First line\r\nsecond \xE9");
    ASSERT_NE(window, nullptr);
    Save();
    for (const auto encoding : {vesk::textfile::Encoding::LATIN1, vesk::textfile::Encoding::UTF8}) {
        const bool utf8 = encoding == vesk::textfile::Encoding::UTF8;
        const std::string mine = editor_->ExportText({window->Name()}, encoding);
        const std::string out = session_.scratch / "tool.txt";
        std::vector<std::string> words{VESK_TOOL, "export", session_.scratch / "demo.dat", out,
                                       "--help-contexts"};
        if (utf8)
            words.push_back("--utf8");
        const RunResult tool = RunProgram(words, session_.scratch.path);
        ASSERT_EQ(tool.status, 0) << tool.err;
        EXPECT_EQ(ReadWholeFile(out), mine) << utf8;
    }
}

// ---- F1

// The window editor's test run is not in the designer yet: a plain window made here stands
// for the window under test, its button naming the context the help editor made.
TEST_F(HelpEditorSession, F1OnAnObjectShowsTheContextItNames) {
    UIW_HELP_WINDOW* context = NewContext("Saving your work", "Press the button to save.");
    ASSERT_NE(context, nullptr);
    editor_->CloseObject(context, false);
    auto* tested = new UIW_WINDOW(2, 2, 30, 6);
    auto* button = new UIW_BUTTON(1, 1, 12, "Save");
    button->helpTopic = static_cast<std::int16_t>(DGN_LoadHelpContext(File(), "HELP_1")->number);
    tested->AddObject(button);
    tested->SetCurrent(button); // the object F1 is pressed on
    session_.Windows().AddObject(tested);
    UI_WINDOW_OBJECT::helpProvider->SetHelpStorage(&File(), false);
    session_.Settle();
    Run("key F1\nwait-idle\n");
    auto* help =
        dynamic_cast<UI_HELP_SYSTEM*>(static_cast<UI_WINDOW_OBJECT*>(session_.Windows().First()));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->TopicTitle(), "Saving your work");
    EXPECT_EQ(std::string(help->TopicText()), "Press the button to save.");
    session_.Windows().SubtractObject(help);
    session_.Windows().SubtractObject(tested);
    delete tested;
}

// ---- find and copies between files

TEST_F(HelpEditorSession, FindOpensTheNextContextHoldingTheText) {
    UIW_HELP_WINDOW* first = NewContext("Printing", "Choose a printer.");
    UIW_HELP_WINDOW* second = NewContext("Saving", "Choose a folder.");
    ASSERT_TRUE(first && second);
    const std::string firstName = first->Name(), secondName = second->Name();
    editor_->CloseAll();
    ASSERT_TRUE(editor_->FindContext("CHOOSE"));
    ASSERT_NE(editor_->HelpWindow(firstName), nullptr);
    ASSERT_TRUE(editor_->FindContext("choose")); // on from the front one
    EXPECT_EQ(editor_->HelpWindows().front()->Name(), secondName);
    ASSERT_TRUE(editor_->FindContext("printing")); // by title, wrapping round
    EXPECT_EQ(editor_->HelpWindows().front()->Name(), firstName);
}

TEST_F(HelpEditorSession, ACopyFromAnotherFileTakesANumberHereAndAsksBeforeReplacing) {
    UIW_HELP_WINDOW* mine = NewContext("Mine", "my text");
    ASSERT_NE(mine, nullptr);
    const std::string other = session_.scratch / "other.dat";
    {
        VSK_STORAGE file(other.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(DGN_StoreHelpContext(file, {mine->Name(), 70, "Theirs", "their text"}), 0);
        ASSERT_EQ(DGN_StoreHelpContext(file, {"NEW_ONE", 71, "New", "new text"}), 0);
        ASSERT_EQ(file.Save(0), 0);
    }
    // The import's file choice opens the other file and lists its contexts.
    editor_->HandleEvent(
        UI_EVENT(-DGN_TEXT_EDITOR::OPT_IMPORT, 0, const_cast<char*>(other.c_str())));
    // The question about the context of the same name is answered No: it stays as it was.
    session_.Play("wait-idle\nkey N alt\nwait-idle\n");
    editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, const_cast<char*>(mine->Name().c_str())));
    EXPECT_EQ(DGN_LoadHelpContext(File(), mine->Name())->title, "Mine");
    EXPECT_EQ(mine->Context().title, "Mine");
    // A context new here takes the next number of this file, not its number there.
    editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, const_cast<char*>("NEW_ONE")));
    const auto copied = DGN_LoadHelpContext(File(), "NEW_ONE");
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->number, 2);
    EXPECT_EQ(copied->text, "new text");
    editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, nullptr)); // the chooser closes
}
