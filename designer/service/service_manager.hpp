// DGN_SERVICE_MANAGER: the window that holds the designer's services together. It keeps the
// list of services (and owns them), finds any service by number or by class name (requests 6000
// and 6001), builds the tools menus through which the user switches services, shows the status
// window of long operations, owns the process-wide error and help systems and its own message
// table, the source of the designer's configuration values.
//
// Not here: the services (designer/files and the editors) or the main routine (designer/app).
#pragma once

#include "framework/window.hpp"
#include "intl/format.hpp"

#include <initializer_list>
#include <string>

class DGN_SERVICE_MANAGER : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_SERVICE_MANAGER"

    DGN_SERVICE_MANAGER();
    ~DGN_SERVICE_MANAGER() override;

    // ---- the service protocol -----------------------------------------------------------------
    const char* TypeName() const override { return _className; }
    // Answers 6000 and 6001 (the service, or null); everything else goes to the window base.
    void* Query(int request, void* data, int classNumberWanted) override;
    // Handles 6021 (switch to the tools-menu item's service); the rest goes to the window base.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // A service joins the list (never destroyed by the window manager); shown at start when
    // marked so. SubtractObject takes it out of the list without destroying it.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* service) override;
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* service) override;
    // Once every service was added: each service window with a "TOOLS" item gets one item per
    // other such service.
    void BuildToolsMenus();

    // ---- the status window of long operations -------------------------------------------------
    // With a title or a format: shows (making it when needed) the status window with that title
    // and the format expanded with the arguments (at most 512 characters), repainted at once.
    // With neither: closes it.
    void StatusMessage(const char* title, const char* format,
                       std::initializer_list<VSK_FORMAT_ARGUMENT> arguments = {});

    // ---- configuration values ------------------------------------------------------------------
    static const char* ObjectPattern() { return "*"; }
    static const char* PreferencesFileName() { return "vesk.cfg"; }
    static const char* PreferencesDirectory() { return "~CONFIG"; }
    static const char* ResourceFileMask() { return "*.dat"; }
    static const char* FileMenuName() { return "FILE"; }
    static const char* MessageTableName() { return "MSG_TABLE"; }
    static const char* LineEnd() { return "\r\n"; }
    // Messages of the manager's own table: 202 to 207 and 209 (see the constants).
    const char* Message(int number) const;
    // Message 208 as a format for month, day, hour, minute and second of the local time now.
    std::string TimeStamp() const;

    static constexpr int MSG_TITLE = 202;         // first part of every editor's title
    static constexpr int MSG_OBJECT_EDITORS = 203;
    static constexpr int MSG_NO_FILE_NAME = 204;  // in place of a missing file name
    static constexpr int MSG_WINDOW_EDITOR = 205;
    static constexpr int MSG_MESSAGE_EDITOR = 206;
    static constexpr int MSG_UNTITLED = 207;      // a new, untitled resource file's name
    static constexpr int MSG_TIME_STAMP = 208;
    static constexpr int MSG_APPLICATION = 209;   // the window manager's title
};
