// DGN_WINDOW_EDITOR: the designer service (3200) through which a person makes, opens, stores,
// tests, imports and deletes the windows of the open resource file. It owns its control window
// ("DGN_WINDOW_EDITOR" of "p_window": the menus, the object palette it adds, five status
// fields), the tool (the class the next click in an edited window places), the clipboard, the
// test run, the import of windows from another file or a text file, the export, the recent
// files of its File menu, and the check of the whole file on save.
//
// It carries out no file command itself: 6100 to 6104 go to the storage service, which holds
// the one save path and the one file-switch path; the editor takes part through 6008 (store
// every edit window) and 6009 (close them). Windows are listed and named through the storage
// service's chooser; file names come from the directory service.
//
// Not here: editing inside a window (the edit window and the edit-mode objects), the object
// editors, the palette buttons (object_button.hpp), the test run's decisions (test_run.hpp),
// the help contexts of an import (help_copy.hpp), derived classes, the preferences window,
// difference files and window texts (derive_table.hpp, preferences_window.hpp, delta_file.hpp,
// window_text_port.hpp), the check's rules (file_check.hpp).
#pragma once

#include "designer/window_editor/delta_file.hpp"
#include "designer/window_editor/recent_files.hpp"
#include "framework/window.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class DGN_OBJECT_BUTTON;
struct DGN_FINDING;
class DGN_TITLE_WATCH;
class DGN_WINDOW_IMPORT;
class UIW_TOOL_BAR;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

class DGN_WINDOW_EDITOR : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_WINDOW_EDITOR"

    // ---- the service's own resource file
    static constexpr const char* SERVICE_FILE = "p_window";
    static constexpr const char* CONTROL_WINDOW = "DGN_WINDOW_EDITOR";
    static constexpr const char* TEST_WINDOW = "TEST_WINDOW";

    // ---- messages of "MSG_TABLE"
    static constexpr int MSG_SERVICE_NAME = 0;
    static constexpr int MSG_PIXELS = 2;
    static constexpr int MSG_MINICELLS = 3;
    static constexpr int MSG_CELLS = 4;
    static constexpr int MSG_NO_TEST_FILE = 100;
    static constexpr int MSG_SAVE_TITLE = 101;
    static constexpr int MSG_SAVE_QUESTION = 102;
    static constexpr int MSG_LOAD_FAILED = 110;     // "%s": the window cannot be loaded
    static constexpr int MSG_BAD_NAME = 111;        // "%s" cannot name a window
    static constexpr int MSG_IMPORT_OPEN = 112;     // "%s" is the open file
    static constexpr int MSG_IMPORT_FAILED = 113;   // "%s" cannot be opened for an import
    static constexpr int MSG_STORE_FAILED = 114;    // "%s" not stored (error %d)
    static constexpr int MSG_TEXT_FAILED = 115;     // "%s": the reason, "%s"
    static constexpr int MSG_DELETE_QUESTION = 116; // delete "%s" from the disk?
    static constexpr int MSG_DELETE_OPEN = 117;     // "%s" is the open file
    // The check of the file on save: each finding names its window first.
    static constexpr int MSG_CHECK_NAME_TWICE = 121;     // window, name
    static constexpr int MSG_CHECK_NUMBER_TWICE = 122;   // window, number
    static constexpr int MSG_CHECK_NOT_IDENTIFIER = 123; // window, name
    static constexpr int MSG_CHECK_MISSING_TARGET = 124; // window, number
    static constexpr int MSG_CHECK_SHARED = 125;         // window, name
    static constexpr int MSG_CHECK_FOUND = 127;          // the list's first line

    // ---- children of the control window, by object number
    static constexpr std::uint16_t FIELD_CLASS = 500;
    static constexpr std::uint16_t FIELD_NAME = 501;
    static constexpr std::uint16_t FIELD_POSITION = 502;
    static constexpr std::uint16_t FIELD_SIZE = 503;
    static constexpr std::uint16_t FIELD_TOOL = 504;
    // The palette and its buttons take the numbers from here on: numbered, they are not
    // numbered automatically from the window's own number, which is the service's ID.
    static constexpr std::uint16_t PALETTE_NUMBER = 400;
    // The menu items that need an object or an edit window, and paste, which needs the
    // clipboard.
    static constexpr std::uint16_t ITEM_EDIT_OBJECT = 2;
    static constexpr std::uint16_t ITEM_CUT = 48;
    static constexpr std::uint16_t ITEM_PASTE = 50;
    static constexpr std::uint16_t ITEM_COPY = 51;
    static constexpr std::uint16_t ITEM_STORE = 111;
    static constexpr std::uint16_t ITEM_STORE_AS = 112;
    static constexpr std::uint16_t ITEM_TEST = 154;
    static constexpr std::uint16_t ITEM_CLOSE = 155;
    static constexpr std::uint16_t ITEM_CLOSE_ALL = 173;
    static constexpr std::uint16_t MENU_BAR = 199;
    // The recent files are the cascade of this item of the File menu, numbered from
    // ITEM_RECENT_FIRST; each sends E_OPEN_RECENT plus its place.
    static constexpr std::uint16_t ITEM_RECENT_FILES = 209;
    static constexpr std::uint16_t ITEM_RECENT_FIRST = 230;
    static constexpr std::uint16_t ITEM_DELETE_FILE = 211;

    // ---- events
    static constexpr EVENT_TYPE E_CHOOSE_TOOL = 5003;        // data: the palette button
    static constexpr EVENT_TYPE E_CHOOSE_TOOL_OTHER = 14000; // the same, from elsewhere
    static constexpr EVENT_TYPE E_CLEAR_TOOL = 7013;
    static constexpr EVENT_TYPE E_SWAP_TOOL = 7014;
    static constexpr EVENT_TYPE E_HELP = 6002;
    static constexpr EVENT_TYPE E_DELETE_FILE = 6105; // -6105: data, the file's name
    static constexpr EVENT_TYPE E_PREFERENCES = 6106;
    static constexpr EVENT_TYPE E_IMPORT = 6107;
    static constexpr EVENT_TYPE E_TEST_RUN = 6306;
    static constexpr EVENT_TYPE E_OPEN_WINDOW = 6301;  // -6301: data, the window's name
    static constexpr EVENT_TYPE E_STORE_WINDOW = 6302; // under its own name
    static constexpr EVENT_TYPE E_OPEN_RECENT = 6120;  // to 6120 + DGN_RECENT_FILES::MOST - 1

    // ---- requests
    static constexpr int Q_NEW_TOOL_OBJECT = 784; // a new object of the tool's class
    static constexpr int Q_SWAP_TOOL = 785;
    static constexpr int Q_NEW_CLASS_OBJECT = 786; // data: a class name
    static constexpr int Q_SET_CLIPBOARD = 788;    // data: the object, now owned
    static constexpr int Q_COPY_CLIPBOARD = 789;   // a fresh copy, or null

    // Where the recent-files list is kept (the application's preferences storage); null, as in
    // tests, keeps it for the session only.
    using READ_RECENT = DGN_RECENT_FILES (*)();
    using WRITE_RECENT = void (*)(const DGN_RECENT_FILES& list);
    static READ_RECENT readRecentFiles;
    static WRITE_RECENT writeRecentFiles;

    // ---- construction
    DGN_WINDOW_EDITOR();
    ~DGN_WINDOW_EDITOR() override;

    // ---- the service protocol
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- what callers and tests may look at
    DGN_OBJECT_BUTTON* Tool() const { return tool; }
    DGN_OBJECT_BUTTON* PreviousTool() const { return previousTool; }
    UI_WINDOW_OBJECT* Clipboard() const { return clipboard.get(); }
    UIW_TOOL_BAR* Palette() const { return palette; }
    const std::string& Title() const { return title; }
    const DGN_RECENT_FILES& RecentFiles() const { return recent; }
    const char* Message(int number) const;
    // The display name of a class: "OBJ_TABLE"'s text, else `fallback`.
    const char* ObjectName(int classID, const char* fallback) const;
    // The front-most window of the window manager in edit mode, or null.
    static UIW_WINDOW* CurrentEditWindow();
    // The windows of the window manager that are edit windows, front to back.
    static std::vector<UIW_WINDOW*> EditWindows();
    // Whether a window of the window manager is an edit window.
    static bool IsEditWindow(const UI_WINDOW_OBJECT& window);
    // Centres `window` across the screen against its bottom edge: where the control windows
    // stand, leaving the middle to the windows being edited.
    static void PlaceAtBottom(UI_WINDOW_OBJECT& window);
    // Rebuilds the title when the file, its changes or the difference file changed.
    void RefreshTitle();

    // The storage service's open file, or null.
    VSK_STORAGE* CurrentFile() const;
    // The storage and directory services (null when the designer has none).
    UI_WINDOW_OBJECT* StorageService() const { return storageService; }
    UI_WINDOW_OBJECT* DirectoryService() const { return directoryService; }

private:
    // ---- objects for the edit windows (window_editor_objects.cpp)
    // The tables edited windows are loaded, copied and pasted with.
    static UI_ITEM* DesignerObjectTable();
    static UI_ITEM* DesignerUserTable();
    // A new edit-mode object of the class, named and numbered for the front edit window;
    // null for a class with no designer row or creation function.
    UI_WINDOW_OBJECT* NewObjectOfClass(const char* className);
    UI_WINDOW_OBJECT* CopyOfClipboard();
    std::string ClassDisplayName(int classID) const;
    std::string ToolDisplayName(const char* className) const;

    // ---- the test run (test_run.cpp)
    EVENT_TYPE TestRun();

    // ---- import from another file (window_import.cpp)
    EVENT_TYPE StartImport();
    EVENT_TYPE OpenImportFile(const char* name);
    EVENT_TYPE ListImportWindows();
    EVENT_TYPE ImportWindow(const char* name);

    // ---- preferences, text import and export (window_editor_text.cpp)
    EVENT_TYPE OpenPreferences();
    EVENT_TYPE ImportText(const char* name);
    EVENT_TYPE StartExport();
    EVENT_TYPE BeginExport(const char* name);
    EVENT_TYPE ExportWindow(const char* name);
    struct EXPORT_STATE;
    static void DeleteExportState(EXPORT_STATE* state);

    // ---- the recent files (window_editor_status.cpp)
    // The open file joins the list when it is a file on disk other than the last one seen.
    void NoteOpenFile(const std::string& path);
    void ShowRecentFiles();
    EVENT_TYPE OpenRecent(int place);
    // The host's menus are filled when the bar is made and follow no later change: the bar is
    // made again.
    void RemakeMenuBar();

    // ---- the tool and the status fields (window_editor_status.cpp)
    void ChooseTool(DGN_OBJECT_BUTTON* button);
    void SwapTool();
    void ShowObject(const UI_WINDOW_OBJECT* object, bool reset);
    void SetFieldText(std::uint16_t number, const std::string& text);
    void UpdateMenuItems(bool objectShown);
    // True when the item's state changed.
    bool SetSelectable(std::uint16_t number, bool selectable);

    // ---- windows of the file (window_commands.cpp)
    // Stores an edit window under `name` (which it takes) into `file`, or as its differences
    // into the difference file while one is chosen: 0 or the error. A refused difference is
    // described in `refusal` (when given), for the caller to report.
    static int StoreEditWindow(UIW_WINDOW& window, const char* name, VSK_STORAGE* file,
                               DGN_DELTA_RESULT* refusal = nullptr);
    // Tells the person why a difference was refused; a store failure without one is
    // MSG_STORE_FAILED.
    void ReportStoreFailure(const char* name, int error, const DGN_DELTA_RESULT& refusal);
    // Asks the directory service for a file name for `command` (its answer is the negated
    // command), the dialog starting on `mask`; needs an open file.
    EVENT_TYPE AskForFileName(EVENT_TYPE command, const char* mask);
    // Shows the storage service's list of the chooser's objects for `command`.
    EVENT_TYPE AskForObjectName(EVENT_TYPE command);
    // Deletes the file `name` from the disk once the person says Yes; never the open file.
    // -1 only when the file could not be deleted.
    EVENT_TYPE DeleteFile(const char* name);
    EVENT_TYPE NewWindow();
    EVENT_TYPE ListWindows(EVENT_TYPE command);
    EVENT_TYPE OpenWindow(const char* name);
    EVENT_TYPE StoreWindow(const char* name);
    EVENT_TYPE DeleteWindow(const char* name);
    EVENT_TYPE CloseWindows(EVENT_TYPE command);
    EVENT_TYPE EditCommand(const UI_EVENT& event);
    // Stores every edit window into `file` under its own name: 0, or the first error (its
    // window's name in `failed`).
    int StoreEditWindows(VSK_STORAGE* file, std::string* failed);
    void* StorePending(void* data);
    // Lists the check's findings in a message window; nothing when there are none.
    void ShowFindings(const std::vector<DGN_FINDING>& findings);
    // Closes every edit window without storing it; the derived rows become `nextFile`'s.
    void* CloseForSwitch(VSK_STORAGE* nextFile);

    // ---- reports
    // Event -1 to the storage (window commands) or directory service (file commands).
    void ReportToStorage();
    void ReportToDirectory();
    // The open file; without one, event -1 to the directory service and null.
    VSK_STORAGE* RequireFile();
    // The alarm, then the message of "MSG_TABLE" through the error system.
    void Report(int messageNumber, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments);
    void ShowPointer(EVENT_TYPE image);

    // ---- derived classes (window_editor_derived.cpp)
    struct DERIVED_STATE;
    static void DeleteDerivedState(DERIVED_STATE* state);
    // Fills the derived rows of the designer object table from the open file.
    void PrepareDerivedRows();
    // Fills them from `file` (null: every row free), as each new open file needs.
    void FillDerivedRows(VSK_STORAGE_READ_ONLY* file);
    // The object table an import file's windows load with, its derived classes mapped onto the
    // open file's; MapDerivedClasses gives a loaded window the open file's numbers.
    UI_ITEM* BeginDerivedImport(VSK_STORAGE_READ_ONLY* source);
    void MapDerivedClasses(UI_WINDOW_OBJECT* window);
    void EndDerivedImport();

    // ---- help
    void ShowHelp(const UI_WINDOW_OBJECT* object);

    VSK_LANGUAGE messages;
    VSK_LANGUAGE objectNames;
    UI_WINDOW_OBJECT* directoryService = nullptr;
    UI_WINDOW_OBJECT* storageService = nullptr;
    DGN_OBJECT_BUTTON* tool = nullptr;
    DGN_OBJECT_BUTTON* previousTool = nullptr;
    std::unique_ptr<UI_WINDOW_OBJECT> clipboard;
    std::string serviceName;
    std::string title;
    DGN_RECENT_FILES recent;
    std::string lastFile; // the open file's path when the title was last made
    UIW_TOOL_BAR* palette = nullptr;
    VSK_STORAGE_READ_ONLY* serviceFile = nullptr;
    // Watches the open file and its changes for the title; owned by the event manager once
    // added.
    DGN_TITLE_WATCH* titleWatch = nullptr;
    std::unique_ptr<DGN_WINDOW_IMPORT> import;
    // The object table the import's windows load with (BeginDerivedImport).
    UI_ITEM* importObjects = nullptr;
    std::unique_ptr<DERIVED_STATE, void (*)(DERIVED_STATE*)> derived{nullptr, DeleteDerivedState};
    // An export from its target's choice to the end of the window list.
    std::unique_ptr<EXPORT_STATE, void (*)(EXPORT_STATE*)> exporting{nullptr, DeleteExportState};
};

// "p_window", opened on first use and kept for the life of the program.
VSK_STORAGE_READ_ONLY* DGN_WindowEditorFile();
