// UIW_MESSAGE_WINDOW: the window that edits one message table: a list with one
// UIW_MESSAGE_ITEM per entry, and the commands that add, edit, delete, move, sort and find
// entries. Its layout is the designer window "UIW_MESSAGE_WINDOW" of the designer file it is
// given (the list is its child LIST_ENTRIES); its title is the table's name. Every open table
// window has classNumber ID_MESSAGE_WINDOW, by which its editor finds them among the window
// manager's windows.
//
// The window edits a copy of the table (DGN_MESSAGE_TABLE) and stores nothing itself: storing
// (6003, 6004) and closing (6005) are asked of its editor, the window given at construction,
// as events whose data is this window; so is the window manager's question before it closes
// the window (EV_ASK_CLOSE: its close box, Alt+F4), whose answer is the editor's. Any editor of
// numbered texts (message tables, the languages of the international editor) may own such windows.
//
// Not here: loading and storing tables in a resource file (message_store.hpp), the dialog of
// one entry (message_information.hpp).
#pragma once

#include "designer/messages/message_table.hpp"
#include "framework/window.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class UIW_MESSAGE_ITEM;
class UIW_VT_LIST;
class VSK_LANGUAGE;
class VSK_STORAGE_READ_ONLY;

// The class number of every open table window.
constexpr std::int16_t ID_MESSAGE_WINDOW = 3231;

class UIW_MESSAGE_WINDOW : public UIW_WINDOW {
public:
    static const char _className[]; // "UIW_MESSAGE_WINDOW"

    // ---- commands (events the window answers)
    static constexpr EVENT_TYPE OPT_STORE = 6003;      // the editor stores it under its name
    static constexpr EVENT_TYPE OPT_STORE_AS = 6004;   // the editor asks for a name to store it
    static constexpr EVENT_TYPE OPT_CLOSE = 6005;      // the editor closes it
    static constexpr EVENT_TYPE OPT_EDIT_ENTRY = 6010; // edit the current row
    static constexpr EVENT_TYPE OPT_ADD_ENTRY = 6011;
    static constexpr EVENT_TYPE OPT_DELETE_ENTRY = 6012;
    static constexpr EVENT_TYPE OPT_MOVE_UP = 6013;
    static constexpr EVENT_TYPE OPT_MOVE_DOWN = 6014;
    static constexpr EVENT_TYPE OPT_SORT_BY_NUMBER = 6015;
    static constexpr EVENT_TYPE OPT_SORT_BY_NAME = 6016;
    static constexpr EVENT_TYPE OPT_FIND = 6017;      // Ctrl+F: ask for a text and find it
    static constexpr EVENT_TYPE OPT_FIND_NEXT = 6018; // the next entry holding the same text

    // ---- children of the stored window, by object number
    static constexpr std::uint16_t LIST_ENTRIES = 20;

    // Loads `windowName` of `designerFile` (a plain window when it cannot be found) and shows
    // `table` under the title `tableName`. `editor` receives the store and close requests;
    // `newEntryText` is the text an added entry starts with.
    UIW_MESSAGE_WINDOW(const char* windowName, VSK_STORAGE_READ_ONLY* designerFile,
                       UI_WINDOW_OBJECT* editor, std::string tableName, DGN_MESSAGE_TABLE table,
                       std::string newEntryText);
    ~UIW_MESSAGE_WINDOW() override;

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- the table
    const std::string& TableName() const { return tableName_; }
    // The window takes `name` as its table's name and title.
    void SetTableName(const std::string& name);
    const DGN_MESSAGE_TABLE& Table() const { return table_; }
    // Replaces the whole table (an import into an open window) and shows it anew.
    void SetTable(DGN_MESSAGE_TABLE table);
    // Whether the entries changed since the window was opened or last stored.
    bool Changed() const { return changed_; }
    void MarkStored() { changed_ = false; }
    // The table as a VSK_LANGUAGE whose name is the table's (owned entries).
    void ToLanguage(VSK_LANGUAGE& language) const;

    // ---- rows
    UIW_VT_LIST* List() const { return list_; }
    // The row of entry `index`, or null.
    UIW_MESSAGE_ITEM* Row(std::size_t index) const;
    // The index of the current row, or nothing when there is none.
    std::optional<std::size_t> CurrentIndex() const;
    // Makes the row of entry `index` current (and shows it).
    void SetCurrentIndex(std::size_t index);

    // ---- editing, as the commands do it (also for the editor and the tests)
    // Adds an entry (NextMessageNumber, VMSG_<number>) and makes its row current; false when
    // the table holds its largest number already.
    bool AddEntry();
    // Replaces entry `index` (DGN_MESSAGE_TABLE::SetEntry): why it was refused, or nothing.
    std::optional<std::string> ChangeEntry(std::size_t index,
                                           const DGN_MESSAGE_TABLE::Entry& entry);
    void DeleteEntry(std::size_t index);
    bool MoveEntry(std::size_t index, int step);
    void SortEntries(DGN_MESSAGE_TABLE::SortKey key);
    // Finds `wanted` after the current row (wrapping) and makes that row current.
    bool Find(const std::string& wanted);
    // Opens the dialog of entry `index`.
    void EditEntry(std::size_t index);

    // The text a Find asked for last.
    const std::string& LastFind() const { return lastFind_; }
    // The window that stores and closes it.
    UI_WINDOW_OBJECT* Editor() const { return editor_; }
    // The designer file the window and its dialogs come from.
    VSK_STORAGE_READ_ONLY* DesignerFile() const { return designerFile_; }

private:
    // Makes the rows anew from the table, the row of `currentRow` (when given) current.
    void Rebuild(std::optional<std::size_t> currentRow);
    void AskEditor(EVENT_TYPE request);
    void AskFind();

    VSK_STORAGE_READ_ONLY* designerFile_;
    UI_WINDOW_OBJECT* editor_;
    std::string tableName_;
    DGN_MESSAGE_TABLE table_;
    std::string newEntryText_;
    UIW_VT_LIST* list_ = nullptr;
    bool changed_ = false;
    std::string lastFind_;
};
