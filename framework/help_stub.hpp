// UI_HELP_STUB: the help interface the window objects reach through
// UI_WINDOW_OBJECT::helpProvider. It holds the resource file the help contexts are read from
// and whether it owns that file; showing help is left to a derived help system (the controls'
// UI_HELP_SYSTEM), so that this stub, which shows nothing, lets an application go without one.
//
// Not here: the help window, the index, reading help contexts (controls/help_system.hpp).
#pragma once

class UI_WINDOW_OBJECT;
class VSK_STORAGE_READ_ONLY;

class UI_HELP_STUB {
public:
    UI_HELP_STUB() = default;
    // Deletes `helpStorage` when it is owned.
    virtual ~UI_HELP_STUB();
    UI_HELP_STUB(const UI_HELP_STUB&) = delete;
    UI_HELP_STUB& operator=(const UI_HELP_STUB&) = delete;

    // Shows the help context `helpContext` (0: the index) over `windowManager`; the stub does
    // nothing.
    virtual void DisplayHelp(UI_WINDOW_OBJECT* windowManager, int helpContext);
    // Replaces the help file, deleting the previous one when it was owned. The same storage
    // given again only changes who owns it.
    virtual void SetHelpStorage(VSK_STORAGE_READ_ONLY* storage, bool owned);

    bool ownsStorage = false;
    VSK_STORAGE_READ_ONLY* helpStorage = nullptr;
};
