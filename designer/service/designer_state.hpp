// The designer's process-wide state, one of each: the service manager through which every
// service reaches every other, the exit state, the changed flag of the open resource file, and
// the designer's own resource files ("p_servic.vsk" and the others), each opened on first use
// and kept open for the life of the program.
//
// Not here: the services themselves, or what the resource files must hold (resources/).
#pragma once

class DGN_SERVICE_MANAGER;
class VSK_STORAGE_READ_ONLY;

// Set by the service manager's constructor, cleared by its destructor.
extern DGN_SERVICE_MANAGER* _serviceManager;
// 0 while running; EV_EXIT (1000) once leaving has been confirmed.
extern int _exitState;
// Set by the editors whenever they change the open resource file; cleared when it is saved.
extern int _resourceChanged;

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
