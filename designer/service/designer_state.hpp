// The designer's process-wide state, one of each: the service manager through which every
// service reaches every other, the exit state, what every editor shares about the open resource
// file (its one changed flag, the test run, the event that waits for a save, the difference
// file), and the designer's own resource files ("p_servic.vsk" and the others), each opened on
// first use and kept open for the life of the program.
//
// Not here: the services themselves, or what the resource files must hold (resources/).
#pragma once

class DGN_SERVICE_MANAGER;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

// Set by the service manager's constructor, cleared by its destructor.
extern DGN_SERVICE_MANAGER* _serviceManager;
// 0 while running; EV_EXIT (1000) once leaving has been confirmed.
extern int _exitState;
// The open resource file's one changed flag, shared by every editor. Set by every change (an
// editor never clears it); cleared only by the storage service: when a save of everything
// succeeded (every service stored its pending work, then the file was written), or when
// another file became the open one.
extern int _fileModified;
// Set while the window editor's test run is active: the designer's creation functions then
// make plain library objects instead of edit-mode ones.
extern int _testMode;
// An event put into the event queue after the next successful save, then cleared; a save
// interaction (6102, 6103) that ends without one drops it. 0 when none.
extern int _deferredEvent;
// The difference file chosen in the window editor's preferences, or null. Owned by the
// window editor; the others only read it.
extern VSK_STORAGE* _deltaFile;

// Base names of the designer's resource files (each with the extension ".vsk").
inline constexpr const char* DGN_SERVICE_FILE = "p_servic";
inline constexpr const char* DGN_STORE_FILE = "p_store";
inline constexpr const char* DGN_DIRECTORY_FILE = "p_direct";

// The storage kept in `slot`, opening baseName + ".vsk" read-only on first use (through the
// search path). When it cannot be found, the critical error naming the file is reported (through
// the error system when there is one, on standard error always) and the program ends with exit
// status -1: it never returns null.
VSK_STORAGE_READ_ONLY* OpenDesignerFile(VSK_STORAGE_READ_ONLY*& slot, const char* baseName);

// The text of that critical error; "%s" is the file name tried last.
inline constexpr const char* DGN_CRITICAL_ERROR_TEXT =
    "Critical Error!  The file \"%s\" cannot be located.";
// Exit status of a missing designer file: -1, which the shell sees as 255.
inline constexpr int DGN_CRITICAL_EXIT_STATUS = -1;
// Called once the critical error was reported, just before the program ends (the application
// writes the screenshot it was asked for). May be null.
using DGN_CRITICAL_HOOK = void (*)();
extern DGN_CRITICAL_HOOK _criticalErrorHook;
