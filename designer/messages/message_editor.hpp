// DGN_MESSAGE_EDITOR: the designer service (3230) that edits the message tables of the open
// resource file, each in a UIW_MESSAGE_WINDOW of its own. Its window "DGN_MESSAGE_EDITOR" of
// "p_messag" carries the File and Table menus; the commands arrive as events.
//
// It stands on the shared paths as every editor does (text_editor.hpp has the shell): file commands
// go to the storage service; request 6008 stores every open table window (a table that cannot be
// stored fills in the failure and keeps the file changed); request 6009 closes them; a table
// already open is brought to the front instead of being loaded twice; new tables take
// DGN_DefaultName. An import or delete that touches an open table updates or closes its window
// first, so that the window's next store does not undo it.
//
// Tables go to and from text files in the layout of designer/text/ (ISO 8859-1, or UTF-8 with
// 6109), and between resource files through the chooser.
//
// Not here: a table's entries (message_table.hpp), its window (message_window.hpp), the file
// objects (message_store.hpp).
#pragma once

#include "designer/messages/text_editor.hpp"
#include "designer/text/text_encoding.hpp"
#include "storage/storage.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIW_MESSAGE_WINDOW;
class DGN_MESSAGE_EDITOR : public DGN_TEXT_EDITOR {
public:
    static const char _className[]; // "DGN_MESSAGE_EDITOR"

    // ---- messages of its table ("MSG_TABLE" of "p_messag") beyond the shared ones
    static constexpr int MSG_NEW_ENTRY = 2;     // the text of a new entry
    static constexpr int MSG_NOT_STORED = 3;    // "%s" could not be stored: %s
    static constexpr int MSG_IMPORT_FAILED = 4; // "%s": %s (nothing imported)
    static constexpr int MSG_EXPORT_FAILED = 5; // "%s" could not be written: %s
    static constexpr int MSG_OPEN_FAILED = 8;   // the table "%s" cannot be read

    // The name of its designer file and table window.
    static constexpr const char* DESIGNER_FILE = "p_messag";
    static constexpr const char* TABLE_WINDOW = "UIW_MESSAGE_WINDOW";
    // The device type of its Ctrl+F driver.
    static constexpr int FIND_KEY_DEVICE = 96;

    DGN_MESSAGE_EDITOR();
    ~DGN_MESSAGE_EDITOR() override;

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- what tests and the other services may use
    // Every open table window, front first.
    std::vector<UIW_MESSAGE_WINDOW*> TableWindows() const;
    // The open window of table `name`, or null.
    UIW_MESSAGE_WINDOW* TableWindow(const std::string& name) const;
    // Opens table `name` of the open file (or brings its window to the front); null when it
    // cannot be read.
    UIW_MESSAGE_WINDOW* OpenTable(const std::string& name);
    // Opens a new empty table under the default name.
    UIW_MESSAGE_WINDOW* NewTable();
    // Stores `window` under `name` (its own when empty) into the open file: 0, or the error,
    // which is reported unless `report` is false.
    int StoreTable(UIW_MESSAGE_WINDOW* window, const std::string& name = "", bool report = true);
    // Deletes table `name` (closing its window first).
    int DeleteTable(const std::string& name);
    // Merges the text `bytes` (either encoding) into the open file and into the open windows
    // of the tables it names: an empty text when done, else why nothing was changed.
    std::string ImportText(std::string_view bytes);
    // The export of tables `names` (open windows as shown) in `encoding`.
    std::string ExportText(const std::vector<std::string>& names,
                           vesk::textfile::Encoding encoding);

protected:
    bool Owns(const UI_WINDOW_OBJECT& window) const override;

private:
    // Closes `window` (asking first when `ask`); false when the person cancelled.
    bool CloseTable(UIW_MESSAGE_WINDOW* window, bool ask);
    bool CloseAll();
    // The table names of windows open but not stored yet, so that a default name avoids them.
    std::vector<std::string> OpenNames() const;

    // ---- import and export (message_editor_files.cpp)
    EVENT_TYPE ImportFileChosen(const char* name);
    EVENT_TYPE ImportTableChosen(const char* name);
    EVENT_TYPE ExportFileChosen(const char* name);
    EVENT_TYPE ExportTableChosen(const char* name);
    void EndExport();

    // The window a store-as waits to name.
    UIW_MESSAGE_WINDOW* storeAsWindow_ = nullptr;
    // During an import from another resource file: that file.
    std::unique_ptr<VSK_STORAGE_READ_ONLY> importFile_;
    // During an export to another resource file: that file.
    std::unique_ptr<VSK_STORAGE> exportFile_;
    // During an export to a text file: its name, the tables chosen so far and the encoding.
    std::optional<std::string> exportName_;
    std::vector<std::string> exportNames_;
    vesk::textfile::Encoding exportEncoding_ = vesk::textfile::Encoding::LATIN1;
};
