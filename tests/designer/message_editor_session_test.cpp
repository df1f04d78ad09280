// The message editor in the designer: a table made and edited there is saved with its header
// constants, and the generated header compiles into an application that reads the table
// through VSK_LANGUAGE; the save path stores the open tables or reports the one it cannot and
// keeps the file changed; imports and deletes reach the open windows; the entry dialog is not
// taken for a table window; rows keep to their entries as the table grows; and the export is
// byte for byte what `vesk export` writes.
#include "designer_session.hpp"
#include "generated_program.hpp"

#include "controls/lists.hpp"
#include "controls/object_table.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/messages/message_editor.hpp"
#include "designer/messages/message_information.hpp"
#include "designer/messages/message_item.hpp"
#include "designer/messages/message_store.hpp"
#include "designer/messages/message_window.hpp"
#include "designer/text/text_encoding.hpp"
#include "designer/text/text_storage.hpp"

#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class MessageEditorSession : public ::testing::Test {
protected:
    MessageEditorSession() : session_({"demo.dat"}) {
        // The file exists before the designer opens it, so that it is not the untitled one.
        {
            VSK_STORAGE file((session_.scratch / "demo.dat").c_str(),
                             STORAGE_WRITE | STORAGE_CREATE);
            EXPECT_EQ(file.Save(0), 0);
        }
        session_.Start();
        editor_ = static_cast<DGN_MESSAGE_EDITOR*>(session_.Service(ID_MESSAGE_EDITOR));
    }
    // Found by class name: the chooser renumbers the storage service (see editor_link.cpp).
    DGN_STORAGE_SERVICE* Storage() {
        return static_cast<DGN_STORAGE_SERVICE*>(
            session_.manager->FindService(DGN_STORAGE_SERVICE::_className));
    }
    VSK_STORAGE& File() { return *Storage()->storage; }
    // A new table window holding `count` new entries, stored nowhere yet.
    UIW_MESSAGE_WINDOW* NewTable(int count) {
        editor_->HandleEvent(UI_EVENT(OPT_OBJECT_NEW));
        auto windows = editor_->TableWindows();
        EXPECT_FALSE(windows.empty());
        UIW_MESSAGE_WINDOW* window = windows.empty() ? nullptr : windows.front();
        for (int i = 0; window && i < count; ++i)
            EXPECT_TRUE(window->AddEntry());
        return window;
    }
    void Save() { Storage()->HandleEvent(UI_EVENT(OPT_FILE_SAVE)); }

    DesignerSession session_;
    DGN_MESSAGE_EDITOR* editor_ = nullptr;
};

// The application: prints entry 2 of MSGS through VSK_LANGUAGE, by the constant the header
// declares for it.
const char APPLICATION[] = R"(#define USE_MSGS
#include <ui_win.hpp>
#include "demo.hpp"

#include <cstdio>
#include <string>

static_assert(VMSG_1 == 1 && MSG_SECOND == 2 && VMSG_3 == 3);

int main(int, char **argv) {
    VSK_LANGUAGE table((std::string(argv[1]) + "~MSGS").c_str(), nullptr, nullptr);
    const char *text = table.MessageText(MSG_SECOND);
    if (!text)
        return 10;
    std::printf("%s\n", text);
    return 0;
}
)";

} // namespace

// ---- acceptance: a table edited in the designer reaches an application

TEST_F(MessageEditorSession, ATableOfThreeEntriesCompilesAndPrintsEntryTwo) {
    UIW_MESSAGE_WINDOW* window = NewTable(3);
    ASSERT_NE(window, nullptr);
    auto second = window->Table().At(1);
    second.constantName = "MSG_SECOND";
    second.text = "Entry \"two\" with \xE9";
    ASSERT_EQ(window->ChangeEntry(1, second), std::nullopt);
    editor_->HandleEvent(UI_EVENT(OPT_OBJECT_STORE_AS, 0, window));
    editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_STORE_AS, 0, const_cast<char*>("MSGS")));
    editor_->HandleEvent(UI_EVENT(-OPT_OBJECT_STORE_AS, 0, nullptr));
    EXPECT_EQ(window->TableName(), "MSGS");
    Save();
    EXPECT_EQ(_fileModified, 0);

    const std::string header = ReadWholeFile(session_.scratch / "demo.hpp");
    EXPECT_NE(header.find("#if defined(USE_MSGS)\n"
                          "const VSK_NUMBERID VMSG_1                           = 0x0001;\n"
                          "const VSK_NUMBERID MSG_SECOND                       = 0x0002;\n"
                          "const VSK_NUMBERID VMSG_3                           = 0x0003;\n"
                          "#endif\n"),
              std::string::npos)
        << header;
    EXPECT_EQ(CompileAndRunGenerated(session_.scratch, APPLICATION), "Entry \"two\" with \xE9\n");
}

// ---- the save path

TEST_F(MessageEditorSession, ASaveStoresEveryOpenTable) {
    UIW_MESSAGE_WINDOW* first = NewTable(2);
    UIW_MESSAGE_WINDOW* second = NewTable(1);
    ASSERT_TRUE(first && second && first != second);
    const std::string firstName = first->TableName(), secondName = second->TableName();
    EXPECT_NE(firstName, secondName); // default names avoid the windows not stored yet
    Save();
    EXPECT_EQ(_fileModified, 0);
    VSK_STORAGE_READ_ONLY saved((session_.scratch / "demo.dat").c_str());
    const auto firstSaved = DGN_LoadMessageTable(saved, firstName);
    const auto secondSaved = DGN_LoadMessageTable(saved, secondName);
    ASSERT_TRUE(firstSaved && secondSaved);
    EXPECT_EQ(firstSaved->Count(), 2u);
    EXPECT_EQ(secondSaved->Count(), 1u);
}

TEST_F(MessageEditorSession, AFailedStoreIsReportedAndKeepsTheFileChanged) {
    // A window's constants own the name MAIN in the header: a table may not take it.
    PutStrings(File(), "~UIW_WINDOW~MAIN", {"window"});
    UIW_MESSAGE_WINDOW* window = NewTable(1);
    ASSERT_NE(window, nullptr);
    window->SetTableName("MAIN");
    EXPECT_NE(editor_->StoreObject(window, "", false), 0);
    DGN_PENDING_STORE store;
    store.storage = &File();
    EXPECT_EQ(editor_->Query(I_STORE_PENDING, &store, 0), nullptr);
    EXPECT_EQ(store.error, VSK_ERROR_NOT_PERMITTED);
    EXPECT_EQ(store.object, "~UI_MESSAGE~MAIN");
    Save();
    EXPECT_EQ(_fileModified, 1);
    VSK_STORAGE_READ_ONLY saved((session_.scratch / "demo.dat").c_str());
    EXPECT_FALSE(DGN_LoadMessageTable(saved, "MAIN"));
}

// ---- imports and deletes reach the open windows

TEST_F(MessageEditorSession, AnImportShowsInTheOpenWindowAndItsNextStoreKeepsIt) {
    UIW_MESSAGE_WINDOW* window = NewTable(2);
    ASSERT_NE(window, nullptr);
    const std::string name = window->TableName();
    const std::string text =
        name + "\r\n{\r\n    VMSG_2 = \"Imported\"\r\n    NEW_ONE = \"Added\"\r\n}\r\n";
    EXPECT_EQ(editor_->ImportText(text), "");
    ASSERT_EQ(window->Table().Count(), 3u);
    EXPECT_EQ(window->Table().At(1).text, "Imported");
    EXPECT_EQ(window->Table().At(2).constantName, "NEW_ONE");
    EXPECT_EQ(window->Table().At(2).number, 3);
    // The window's store writes what it shows: the import is not undone.
    ASSERT_EQ(editor_->StoreObject(window, "", true), 0);
    const auto stored = DGN_LoadMessageTable(File(), name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->At(1).text, "Imported");
    EXPECT_EQ(stored->Count(), 3u);
}

TEST_F(MessageEditorSession, DeletingATableClosesItsWindowAndTakesItsConstants) {
    UIW_MESSAGE_WINDOW* window = NewTable(1);
    ASSERT_NE(window, nullptr);
    const std::string name = window->TableName();
    ASSERT_EQ(editor_->StoreObject(window, "", true), 0);
    EXPECT_EQ(editor_->DeleteObject(name), 0);
    EXPECT_EQ(editor_->TableWindow(name), nullptr);
    EXPECT_FALSE(DGN_LoadMessageTable(File(), name));
    // Nothing stores it back on the save.
    Save();
    VSK_STORAGE_READ_ONLY saved((session_.scratch / "demo.dat").c_str());
    EXPECT_FALSE(DGN_LoadMessageTable(saved, name));
    EXPECT_TRUE(ObjectBytes(saved, "~UI_HPP~" + name).empty());
}

// ---- windows and rows

TEST_F(MessageEditorSession, TheEntryDialogIsNotTakenForATableWindow) {
    UIW_MESSAGE_WINDOW* window = NewTable(1);
    ASSERT_NE(window, nullptr);
    auto* dialog = new DGN_MESSAGE_INFORMATION(window, 0);
    EXPECT_NE(dialog->classNumber, ID_MESSAGE_WINDOW);
    session_.Windows().AddObject(dialog);
    EXPECT_EQ(editor_->TableWindows(), std::vector<UIW_MESSAGE_WINDOW*>{window});
    DGN_PENDING_STORE store;
    store.storage = &File();
    EXPECT_NE(editor_->Query(I_STORE_PENDING, &store, 0), nullptr);
    EXPECT_EQ(store.error, 0);
    session_.Windows().SubtractObject(dialog);
    delete dialog;
}

TEST_F(MessageEditorSession, RowsKeepToTheirEntriesAsTheTableGrowsAndMoves) {
    UIW_MESSAGE_WINDOW* window = NewTable(40);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->MoveEntry(0, 1));
    window->DeleteEntry(5);
    ASSERT_EQ(window->Table().Count(), 39u);
    std::size_t rows = 0;
    for (UI_ELEMENT* element = window->List()->First(); element; element = element->Next()) {
        auto* row = static_cast<UIW_MESSAGE_ITEM*>(element);
        std::size_t index = SIZE_MAX;
        row->Query(UIW_MESSAGE_ITEM::Q_GET_ENTRY_INDEX, &index, 0);
        EXPECT_EQ(index, rows);
        ++rows;
    }
    EXPECT_EQ(rows, 39u);
    EXPECT_EQ(window->Table().At(0).number, 2);
    EXPECT_EQ(window->Table().At(1).number, 1);
    EXPECT_EQ(window->Table().At(5).number, 7);
    // Rows paint their entries from the index, also after the table grew.
    session_.application->hostSystem->PaintAll();
}

// ---- export

TEST_F(MessageEditorSession, TheExportIsWhatTheToolWrites) {
    UIW_MESSAGE_WINDOW* window = NewTable(2);
    ASSERT_NE(window, nullptr);
    auto entry = window->Table().At(0);
    entry.text = "Line one\r\nwith \"quotes\" and \xE0";
    ASSERT_EQ(window->ChangeEntry(0, entry), std::nullopt);
    ASSERT_EQ(editor_->StoreObject(window, "", true), 0);
    Save();
    for (const auto encoding : {vesk::textfile::Encoding::LATIN1, vesk::textfile::Encoding::UTF8}) {
        const bool utf8 = encoding == vesk::textfile::Encoding::UTF8;
        const std::string mine = editor_->ExportText({window->TableName()}, encoding);
        const std::string out = session_.scratch / "tool.txt";
        std::vector<std::string> words{VESK_TOOL, "export", session_.scratch / "demo.dat", out};
        if (utf8)
            words.push_back("--utf8");
        const RunResult tool = RunProgram(words, session_.scratch.path);
        ASSERT_EQ(tool.status, 0) << tool.err;
        EXPECT_EQ(ReadWholeFile(out), mine) << utf8;
    }
}

// ---- the window's own commands

TEST_F(MessageEditorSession, TheWindowsCommandsSortFindAndMoveTheRows) {
    UIW_MESSAGE_WINDOW* window = NewTable(3);
    ASSERT_NE(window, nullptr);
    const char* names[] = {"ZETA", "alpha", "Mid"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto entry = window->Table().At(i);
        entry.constantName = names[i];
        entry.text = std::string("Text of ") + names[i];
        ASSERT_EQ(window->ChangeEntry(i, entry), std::nullopt);
    }
    window->HandleEvent(UI_EVENT(UIW_MESSAGE_WINDOW::OPT_SORT_BY_NAME));
    EXPECT_EQ(window->Table().At(0).constantName, "alpha");
    EXPECT_EQ(window->Table().At(2).constantName, "ZETA");
    EXPECT_TRUE(window->Changed());
    window->HandleEvent(UI_EVENT(UIW_MESSAGE_WINDOW::OPT_SORT_BY_NUMBER));
    EXPECT_EQ(window->Table().At(0).constantName, "ZETA");
    ASSERT_TRUE(window->Find("of mid"));
    EXPECT_EQ(window->CurrentIndex(), 2u);
    window->HandleEvent(UI_EVENT(UIW_MESSAGE_WINDOW::OPT_MOVE_UP));
    EXPECT_EQ(window->Table().At(1).constantName, "Mid");
    EXPECT_EQ(window->CurrentIndex(), 1u);
    window->HandleEvent(UI_EVENT(UIW_MESSAGE_WINDOW::OPT_DELETE_ENTRY));
    ASSERT_EQ(window->Table().Count(), 2u);
    EXPECT_EQ(window->Table().At(1).constantName, "alpha");
    EXPECT_EQ(window->CurrentIndex(), 1u); // the row that took its place
    EXPECT_FALSE(window->Find("absent"));
}

TEST_F(MessageEditorSession, PreferencesGiveTheStorageServiceItsBackupCount) {
    Storage()->backups = 1;
    // The dialog stands in the middle of the 800 x 600 screen: its field, box and OK.
    session_.Play("wait-idle\nclick 415 276\nkey End\nkey Backspace\ntype \"4\"\n"
                  "click 248 301\nwait-idle\nclick 335 351\nwait-idle\n");
    editor_->HandleEvent(UI_EVENT(DGN_TEXT_EDITOR::OPT_PREFERENCES));
    EXPECT_EQ(Storage()->backups, 4);
    EXPECT_EQ(Storage()->generateHeader, 0); // the box was on and was turned off
}
