// DGN_MESSAGE_EDITOR: the designer service (3230) that edits the message tables of the open
// resource file ("~UI_MESSAGE"), each in a UIW_MESSAGE_WINDOW of its own. Its window
// "DGN_MESSAGE_EDITOR" of "p_messag" carries the File and Table menus; the commands arrive as
// events and most are the text editors' shell's (text_editor.hpp).
//
// On the save path (request 6008) it stores every open table window with its header constants;
// a table that cannot be stored fills in the failure, so the save reports it and the file stays
// changed. An import or delete that touches an open table updates or closes its window first,
// so that the window's next store does not undo it.
//
// Not here: a table's entries (message_table.hpp), its window (message_window.hpp), the file
// objects (message_store.hpp).
#pragma once

#include "designer/messages/text_editor.hpp"

#include <string>
#include <string_view>
#include <vector>

class DGN_MESSAGE_TABLE;
class UIW_MESSAGE_WINDOW;

class DGN_MESSAGE_EDITOR : public DGN_TEXT_EDITOR {
public:
    static const char _className[]; // "DGN_MESSAGE_EDITOR"

    static constexpr int MSG_NEW_ENTRY = 2; // the text of a new entry

    // The name of its designer file and table window.
    static constexpr const char* DESIGNER_FILE = "p_messag";
    static constexpr const char* TABLE_WINDOW = "UIW_MESSAGE_WINDOW";
    // The device type of its Ctrl+F driver.
    static constexpr int FIND_KEY_DEVICE = 96;

    DGN_MESSAGE_EDITOR();
    ~DGN_MESSAGE_EDITOR() override;

    const char* TypeName() const override { return _className; }
    // Answers 6008 (store every open table); the rest goes to the shell.
    void* Query(int request, void* data, int classNumberWanted) override;

    // ---- what tests and the other services may use
    // Every open table window, front first.
    std::vector<UIW_MESSAGE_WINDOW*> TableWindows() const;
    UIW_MESSAGE_WINDOW* TableWindow(const std::string& name) const;

    // ---- the shell's objects: tables
    const char* ObjectDirectory() const override;
    std::string ImportText(std::string_view bytes) override;
    std::string ExportText(const std::vector<std::string>& names,
                           vesk::textfile::Encoding encoding) override;

protected:
    bool Owns(const UI_WINDOW_OBJECT& window) const override;
    bool ObjectChanged(UI_WINDOW_OBJECT* window) override;
    UI_WINDOW_OBJECT* MakeWindow(const std::string& name, VSK_STORAGE_READ_ONLY* file) override;
    int WriteWindow(VSK_STORAGE& file, UI_WINDOW_OBJECT* window, const std::string& name,
                    std::string* reason) override;
    int RemoveFromFile(VSK_STORAGE& file, const std::string& name) override;
    EVENT_TYPE ImportObject(VSK_STORAGE_READ_ONLY& from, const std::string& name) override;
    EVENT_TYPE ExportObject(VSK_STORAGE& to, const std::string& name) override;

private:
    // Stores `table` as `name` into `file`, reporting a failure; 0 or the error.
    int StoreReported(VSK_STORAGE& file, const std::string& name, const DGN_MESSAGE_TABLE& table,
                      bool report);
};
