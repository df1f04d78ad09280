// DGN_STORAGE_SERVICE: the designer's owner of the open resource file. It opens the file named
// on the command line (or later by event -6101), makes a new untitled file, completes a file
// handed to it with the standard icons, keeps the file settings (backups, code generation,
// default extension), generates the source and header files through DGN_CODE_GENERATOR, and
// shows the object chooser through which the editors pick objects of the open file by name.
//
// It also holds the two paths every editor goes through when the open file is saved or
// replaced (storage_service_save.cpp): the editors hand it their file commands (6100 to 6104)
// and take part through requests 6008 (store your pending work) and 6009 (close your windows).
//
// Not here: what each editor stores (it answers 6008), asking for host file names
// (directory_service.hpp), or the chooser's list entries (storage_item.hpp).
#pragma once

#include "framework/window.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;
class DGN_STORAGE_ITEM;

class DGN_STORAGE_SERVICE : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_STORAGE_SERVICE"

    // ---- children of the stored window, by object number
    static constexpr std::uint16_t FIELD_NAME = 2;
    static constexpr std::uint16_t FIELD_PATH = 4;
    static constexpr std::uint16_t LIST_OBJECTS = 5;
    static constexpr std::uint16_t LIST_DIRECTORIES = 7;

    // ---- events of the chooser
    static constexpr EVENT_TYPE S_ACCEPT = 6000;
    static constexpr EVENT_TYPE S_CANCEL = 6001;
    static constexpr EVENT_TYPE S_HELP = 6002;
    static constexpr EVENT_TYPE S_GO_UP = 7000;
    static constexpr EVENT_TYPE S_GO_DOWN = 7001;
    static constexpr EVENT_TYPE S_TAKE_NAME = 7002;
    static constexpr EVENT_TYPE S_NOT_FOUND = -1;

    // ---- messages of the service's table ("MSG_TABLE" of "p_store")
    static constexpr int MSG_TITLE_NONE = 11;        // chooser title without a mode
    static constexpr int MSG_NOT_FOUND_NONE = 111;   // "%s" not found, without a mode
    static constexpr int MSG_DELETE_QUESTION = 304;  // "%s": delete it?
    static constexpr int MSG_REPLACE_QUESTION = 305; // "%s": replace it?
    static constexpr int MSG_OPEN_FAILED = 308;      // "%s" cannot be opened
    static constexpr int MSG_EMPTY_NAME = 309;
    static constexpr int MSG_BAD_NAME = 310;      // "%s" cannot name an object
    static constexpr int MSG_SAVE_FAILED = 311;   // "%s" could not be saved (error %d)
    static constexpr int MSG_UNTITLED = 312;      // untitled name when there is no manager
    static constexpr int MSG_REMOVE_FAILED = 313; // "%s" could not be removed (error %d)
    static constexpr int MSG_CODE_FAILED = 314;   // "%s": the code could not be written
    // A mode's chooser title is message (mode - MODE_TITLE_OFFSET), its not-found report
    // message (mode - MODE_NOT_FOUND_OFFSET); a close command's question is message
    // (command - CLOSE_QUESTION_OFFSET).
    static constexpr int MODE_TITLE_OFFSET = 6300;
    static constexpr int MODE_NOT_FOUND_OFFSET = 6200;
    static constexpr int CLOSE_QUESTION_OFFSET = 6100;
    static constexpr int MSG_REFUSALS = 315;        // the file "%s", then the list "%s"
    static constexpr int MSG_REFUSALS_TITLE = 316;  // title of the window listing them
    static constexpr int MSG_REFUSALS_MORE = 317;   // "%d" more not listed
    static constexpr int MSG_NO_FILE = 318;         // nothing to save: no file is open
    static constexpr int MSG_NOT_STORED = 319;      // "%s" not stored into "%s" (error %d)
    static constexpr int MSG_SWITCH_QUESTION = 320; // "%s" changed: save it before it goes?
    static constexpr int MSG_SWITCH_TITLE = 7;      // the title of that question
    static constexpr int MSG_SOURCE_IS_OPEN = 321;  // "%s" is the open file: no import from it

    // Longest default extension, and longest object name the chooser accepts.
    static constexpr std::size_t EXTENSION_LENGTH = 64;
    static constexpr std::size_t NAME_LENGTH = 64;

    // ---- construction
    // Loads the window "DGN_STORAGE_SERVICE" of "p_store" and opens argv[1] when given, else (or
    // when that fails) makes a new untitled file.
    DGN_STORAGE_SERVICE(int argc, char** argv);
    ~DGN_STORAGE_SERVICE() override;

    // ---- the service protocol
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- helpers the editors share
    // Who tells the user that a save failed: the service (message 311), or the caller, which
    // says it its own way (a save-as name refused back to the directory service, which reports
    // it and asks again).
    enum class SAVE_FAILURE { REPORT, LEFT_TO_CALLER };
    // Saves the open file with `backups` (under `newName` when not null): 0 and the changed flag
    // cleared on success, then what the code written since the last save left out (names and
    // header lines the generator refused) is listed once in a message window. On failure the flag
    // stays set, the storage's error is answered (and cleared, so that the file stays usable) and,
    // as `failure` says, message 311 is reported. With no file open, message 318 says so (whatever
    // `failure`).
    int Save(const char* newName = nullptr, SAVE_FAILURE failure = SAVE_FAILURE::REPORT);
    // The designer's save: the source and header built for the name the file is saved under
    // (which writes "DERIVE_TABLE" and "~UI_HPP~DERIVED_OBJECTS" into the file first), then
    // Save, then, once the file is safe, the code written beside it as the settings ask. One
    // failure gives one report: a failed save only its own, code that cannot be written
    // message 314. Answers what Save answered.
    int SaveWithCode(const char* newName = nullptr, SAVE_FAILURE failure = SAVE_FAILURE::REPORT);
    // The one save path, which Save, Save as and leaving all take: every service stores its
    // pending work into the open file (6008 through the manager), then SaveWithCode. When a
    // service cannot store, message 319 names what (the one report), nothing is saved and the
    // changed flag stays set. On success _deferredEvent, when set, is put into the event queue.
    // Answers 0, or the error.
    int SaveEverything(const char* newName = nullptr, SAVE_FAILURE failure = SAVE_FAILURE::REPORT);
    // Whether `a` and `b` are the same resource file (the same object, or one host file).
    static bool IsSameFile(const VSK_STORAGE_READ_ONLY& a, const VSK_STORAGE_READ_ONLY& b);
    // Removes directory `path` of the open file with everything in it. 0, or -1 when any entry
    // could not be removed (reported with message 313; the rest is removed all the same).
    int RemoveTree(const char* path);
    // Whether a name typed into the chooser may name an object (not empty, ".", "..", no "~",
    // at most NAME_LENGTH characters).
    static bool IsUsableName(const std::string& name);

    // ---- members
    int backups = 0;
    int generateSource = 1;
    int generateHeader = 1;
    int objectsOnly = 0;
    std::string defaultExtension = ".dat";
    UI_WINDOW_OBJECT* requester = nullptr;
    int mode = 0;
    VSK_STORAGE* storage = nullptr;
    // What the chooser lists during an import (request 6313), else null: the open file.
    VSK_STORAGE_READ_ONLY* chooserSource = nullptr;
    std::string currentPath = "~";
    VSK_LANGUAGE messageTable;
    // The object table the code generator marks the classes of (the library's by default).
    UI_ITEM* codeObjectTable = nullptr;
    // Counts the refills of the chooser's lists: an item's event carries the count of its
    // listing, so that an event queued before a refill is not taken for an item of the new one.
    std::int32_t listing = 0;

    // The message of the service's table (an empty text when it has none).
    const char* Message(int number) const;
    // The chooser's lists (null when the stored window lacks them).
    UIW_WINDOW* ObjectList() const;
    UIW_WINDOW* DirectoryList() const;

private:
    // ---- files (storage_service_file.cpp)
    // Opens `name` and makes it the open file (SwitchTo); -1 when it cannot be opened, which
    // message 308 reports unless the directory service is asking for the name (it reports).
    EVENT_TYPE OpenFile(const char* name);
    void* SetStorage(VSK_STORAGE* given);
    bool NewUntitledFile();
    // A new untitled file, or null when none can be made.
    std::unique_ptr<VSK_STORAGE> MakeUntitledFile();
    void CompleteFile();
    void* Generate(bool header);
    // The refusals kept, in one message window (nothing when there are none); then forgotten.
    void ShowRefusals();

    // ---- the save and file-switch paths (storage_service_save.cpp)
    // Step 2 of a save: every service stores its pending work. 0, or the error of the first
    // that could not (reported with message 319).
    int StorePendingWork(const char* newName);
    void PostDeferredEvent();
    EVENT_TYPE SaveCommand(EVENT_TYPE command);
    EVENT_TYPE SaveUnder(const char* name);
    // 6100, 6101, 6104: asks once whether to save the changes, then asks for a name (6100,
    // 6101; `name`, when given, is used without asking) or closes the file (6104).
    EVENT_TYPE SwitchCommand(EVENT_TYPE command, const char* name);
    // -6100: creates the named file and switches to it.
    EVENT_TYPE CreateFile(const char* name);
    // Every editor closes its windows (6009), then `nextFile` replaces the open file (destroyed),
    // completed with the standard icons when `complete`; the new file has no changes.
    void SwitchTo(std::unique_ptr<VSK_STORAGE> nextFile, bool complete);
    // Yes, No or Cancel: whether to save the changed open file before it goes (after the
    // alarm, message 320); DIALOG_NO without asking when it has no changes.
    EVENT_TYPE AskBeforeSwitch();
    // Asks the directory service for a file name in `command`'s mode; its answer comes back as
    // the negated command. False when there is no directory service.
    bool AskForName(EVENT_TYPE command);

    // ---- the chooser (storage_chooser.cpp)
    // The storage the chooser lists: the import source, else the open file.
    VSK_STORAGE_READ_ONLY* Browsed() const;
    void* SetChooserSource(VSK_STORAGE_READ_ONLY* source);
    // Lists the browsed storage's current directory anew.
    void ShowBrowsedDirectory();
    void PrepareChooser(int newMode);
    void ShowChooser();
    void Refresh();
    void GoUp(const UI_EVENT& event);
    void GoDown(const UI_EVENT& event);
    // The item an event of the current listing names, or null.
    DGN_STORAGE_ITEM* ItemOf(const UI_EVENT& event) const;
    void Accept();
    void AcceptSeveral(const std::string& typed, bool exists);
    void Cancel();
    void CloseChooser();
    void ReportNotFound();
    EVENT_TYPE SendToRequester(const char* name);
    bool NameExists(const std::string& name);
    bool RequesterKeepsCase() const;
    // Yes/No question with the alarm first; true when the answer was Yes.
    bool AskYesNo(int titleMessage, int textMessage, const char* name);
    EVENT_TYPE AskSave(const UI_EVENT& event);
    void ShowPointer(EVENT_TYPE image);

    // ---- shared
    // Reports through the error system (only the alarm without one).
    void Report(int messageNumber, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments);
    const char* NameFieldText();
    void SetNameFieldText(const char* text);
    void SetPathText();

    VSK_STORAGE_READ_ONLY* serviceFile = nullptr; // "p_store", kept by designer_state
    // What the code written since the last save left out, in the order met.
    std::vector<std::string> refusals;
    // Set while the directory service asks for a name on this service's behalf: it reports a
    // name that cannot be used itself.
    bool askingForName = false;
};

// The service's user table: "ObjectNameCallback" and "DirectoryCompare".
UI_ITEM* DGN_StorageUserTable();
