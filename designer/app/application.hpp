// UI_APPLICATION: the designer's run-time. It takes the host's options out of the command line
// (then answers --help with the usage, --version with the version and refuses options it does not
// know), opens the host (SDL when a display is there, else headless), and owns, in order, the
// search path, the argument copies, the display, the event manager with its keyboard, mouse and
// cursor, and the window manager. Main() is the designer's main routine: the services in their
// start-up order, the event loop, then the services' end.
//
// Not here: what the services do (designer/service, designer/files) or leaving with unsaved
// changes (designer/service/confirm_exit.hpp).
#pragma once

#include "framework/window_manager.hpp"
#include "host/startup.hpp"
#include "intl/international.hpp"

#include <memory>
#include <string>
#include <vector>

class DGN_SERVICE_MANAGER;
class UI_DISPLAY;
class UI_EVENT_MANAGER;
class UI_PATH;

class UI_APPLICATION : public VSK_INTERNATIONAL {
public:
    // Exit status of a command line the host cannot use.
    static constexpr int USAGE_STATUS = 2;

    UI_APPLICATION(int argcGiven, char** argvGiven);
    ~UI_APPLICATION() override;
    UI_APPLICATION(const UI_APPLICATION&) = delete;
    UI_APPLICATION& operator=(const UI_APPLICATION&) = delete;

    // False when the command line or the host could not be used (`startError` says why), or
    // when only the usage was asked for.
    bool Started() const { return windowManager != nullptr; }
    const std::string& StartError() const { return startError; }
    // With --help: the usage to print; with --version: the line "vesk-designer VERSION".
    // Nothing else was started.
    bool UsageAsked() const { return !usage.empty(); }
    const std::string& Usage() const { return usage; }

    // The designer: services, event loop, services' end. Answers the exit status (0).
    int Main();
    // Main's first part: the service manager and the services in their start-up order, and
    // the tools menus. Answers the manager.
    DGN_SERVICE_MANAGER* StartServices();
    // Main's last part: the manager destroys every service.
    void StopServices(DGN_SERVICE_MANAGER* manager);
    // The event loop alone: until EV_EXIT, or no window is left.
    void RunEventLoop();
    // Writes the screenshot the options ask for (a line "screenshot FILE" reports it); false
    // with the reason on standard error when it cannot be written.
    bool WriteScreenshot();

    // Inserts, after the program's directory (the second element of `path`), the directory an
    // install puts the designer's resource files in: VESK_INSTALLED_RESOURCES (the install's
    // data directory as seen from its program directory, "../share/vesk" by default) from the
    // program's directory.
    static void AddInstalledResourceDirectory(UI_PATH& path);

    // ---- members, in the order they are made
    host::HostOptions options;
    std::unique_ptr<UI_PATH> searchPath;
    int argc = 0;
    // argc + 1 entries, the last null: the arguments that are not the host's, as the host gave
    // them; argv[0] is the program's path.
    std::vector<char*> argv;
    std::unique_ptr<host::WindowSystem> hostSystem;
    std::unique_ptr<UI_DISPLAY> display;
    std::unique_ptr<UI_EVENT_MANAGER> eventManager;
    std::unique_ptr<UI_WINDOW_MANAGER> windowManager;

private:
    std::string startError;
    std::string usage;
};
