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

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct DGN_PENDING_STORE;
class UI_ERROR_SYSTEM;
class UI_HELP_STUB;
class UI_HELP_SYSTEM;
class VSK_LANGUAGE;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

class DGN_SERVICE_MANAGER : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_SERVICE_MANAGER"

    DGN_SERVICE_MANAGER();
    ~DGN_SERVICE_MANAGER() override;

    // ---- the service protocol
    const char* TypeName() const override { return _className; }
    // Answers 6000 and 6001 (the service, or null), and hands 6008 and 6009 to every service
    // (StorePendingWork, CloseEditorWindows); everything else goes to the window base.
    void* Query(int request, void* data, int classNumberWanted) override;
    // Handles 6021 (switch to the tools-menu item's service), passes the file commands 6100 to
    // 6104 to the storage service (which carries them out for every window), and help
    // (EV_HELP: the window's help context); the rest goes to the window base.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // A service joins the list (never destroyed by the window manager); a service window is
    // shown at once unless it carries AF_HIDDEN_AT_START; once the tools menus exist it is
    // added to them (BuildToolsMenus). SubtractObject takes it out of the list without
    // destroying it.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* service) override;
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* service) override;
    // The one place where services register their tools-menu entries: once the services of
    // the start have joined, each service window with a "TOOLS" item gets one item per other
    // such service (its display name, request 6007), and the manager's own "TOOLS" item one
    // per such service, in the order they joined. From then on every service that joins
    // (AddObject) is added to every menu and gets its own; no service is listed twice.
    void BuildToolsMenus();

    // The first service whose class name is `className` (case ignored), or whose service ID
    // is `serviceID`; the manager itself counts as service 3000. Null when none.
    UI_WINDOW_OBJECT* FindService(const char* className) const;
    UI_WINDOW_OBJECT* FindService(std::uint16_t serviceID) const;
    // The ID `service` joined with (its objectNumber then); for a window that is no service,
    // its objectNumber.
    std::uint16_t ServiceID(const UI_WINDOW_OBJECT* service) const;
    // Every service, in the order they joined (the manager itself not among them).
    std::vector<UI_WINDOW_OBJECT*> Services() const;
    // The text the tools menus show for `service`: its answer to request 6007, else the
    // message of the manager's table numbered by its service ID, else its class name.
    const char* DisplayName(UI_WINDOW_OBJECT* service) const;
    // The text of `service`'s tools-menu item: its display name, with the hotkey mark of the
    // manager's message of the same name (so "Image Editor" is shown as "&Image Editor" and is
    // chosen with I), so that a person and a script reach each editor by its letter whatever
    // the order of the services.
    std::string ToolsItemText(UI_WINDOW_OBJECT* service) const;
    // Shows `service`: the window manager takes it to the front; a minimized one is restored.
    void ActivateService(UI_WINDOW_OBJECT* service);
    // Request 6008 to every service in the order they joined, stopping at the first that sets
    // store.error: true when every service stored its pending work.
    bool StorePendingWork(DGN_PENDING_STORE& store);
    // Request 6009 to every service: each closes its windows on the open file without storing.
    void CloseEditorWindows(VSK_STORAGE* nextFile);

    // ---- the status window of long operations
    // With a title or a format: shows (making it when needed) the status window with that title
    // and the format expanded with the arguments (at most 512 characters), repainted at once.
    // With neither: closes it.
    void StatusMessage(const char* title, const char* format,
                       std::initializer_list<VSK_FORMAT_ARGUMENT> arguments = {});

    // ---- configuration values
    static const char* ObjectPattern() { return "*"; }
    static const char* PreferencesFileName() { return "vesk.cfg"; }
    static const char* PreferencesDirectory() { return "~CONFIG"; }
    static const char* ResourceFileMask() { return "*.dat"; }
    static const char* FileMenuName() { return "FILE"; }
    static const char* MessageTableName() { return "MSG_TABLE"; }
    static const char* LineEnd() { return "\r\n"; }
    // Messages of the manager's own table: 202 to 207 and 209 (see the constants).
    const char* Message(int number) const;
    // Whether a file's bare name (no folder) is the untitled name, message 207, compared
    // without regard to case: such a file still needs a name before it can be saved.
    bool IsUntitled(const std::string& bareName) const;
    // Message 208 as a format for month, day, hour, minute and second of the local time now.
    std::string TimeStamp() const;

    static constexpr int MSG_TITLE = 202; // first part of every editor's title
    static constexpr int MSG_OBJECT_EDITORS = 203;
    static constexpr int MSG_NO_FILE_NAME = 204; // in place of a missing file name
    static constexpr int MSG_WINDOW_EDITOR = 205;
    static constexpr int MSG_MESSAGE_EDITOR = 206;
    static constexpr int MSG_UNTITLED = 207; // a new, untitled resource file's name
    static constexpr int MSG_TIME_STAMP = 208;
    static constexpr int MSG_APPLICATION = 209;    // the window manager's title
    static constexpr int MSG_USAGE = 210;          // what `vesk-designer --help` prints
    static constexpr int MSG_UNKNOWN_OPTION = 211; // "%s": an option the designer does not know

    // Children of the stored windows, by object number.
    static constexpr std::uint16_t STATUS_TEXT = 3;           // "STATUS_WINDOW": its text
    static constexpr std::uint16_t SAVE_APPLICATION_TEXT = 7; // "SAVE_APPLICATION": the question
    // Name of the item in each service window under which the tools menu is built.
    static constexpr const char* TOOLS_ITEM_NAME = "TOOLS";
    // A service window whose advanced flags hold this bit is not shown when it joins.
    static constexpr std::uint16_t AF_HIDDEN_AT_START = 0x0080;

    // "p_servic", opened on first use (the critical error when it is missing).
    static VSK_STORAGE_READ_ONLY* ServiceFile();
    // Loads the manager's message table "MSG_TABLE" of "p_servic" into `table`; the command
    // line reads it before the manager exists.
    static void LoadMessageTable(VSK_LANGUAGE& table);
    // The status window while it exists, else null.
    UIW_WINDOW* StatusWindow() const { return statusWindow_; }
    // The process-wide error system the manager made.
    UI_ERROR_SYSTEM* ErrorSystem() const { return errorSystem_.get(); }
    // The process-wide help system the manager made, reading "p_servic".
    UI_HELP_SYSTEM* HelpSystem() const { return helpSystem_.get(); }

private:
    // The tools menu of `window` (a service, or the manager's own window) gets one item for
    // each service in `listed` other than itself.
    void BuildToolsMenu(UI_WINDOW_OBJECT* window, const std::vector<UI_WINDOW_OBJECT*>& listed);
    // Takes every window of the window manager out; those that are nobody's are destroyed.
    void ReleaseWindows();

    // A service window's objectNumber is the counter its unnumbered children take their
    // numbers from, so it grows as they are shown: the ID it joined with is kept here, and
    // every lookup by ID uses that.
    struct SERVICE {
        std::unique_ptr<UI_WINDOW_OBJECT> window;
        std::uint16_t id;
    };
    std::vector<SERVICE> services_;
    std::unique_ptr<VSK_LANGUAGE> messageTable_;
    std::unique_ptr<UI_ERROR_SYSTEM> errorSystem_;
    std::unique_ptr<UI_HELP_SYSTEM> helpSystem_;
    UIW_WINDOW* statusWindow_ = nullptr;
    bool toolsBuilt_ = false;
    UI_ERROR_SYSTEM* previousErrorReporter_ = nullptr;
    UI_HELP_STUB* previousHelpProvider_ = nullptr;
};
