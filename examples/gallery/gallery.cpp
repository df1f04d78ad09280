// vesk-gallery [--headless|--sdl] [--scale N] [--screen WxH] [--script FILE] [--screenshot FILE]
//              [FILE]
//
// Shows the window "gallery" of FILE (gallery.dat beside the program unless given), loaded
// through the library's object table as an application loads its windows, until the window
// is closed or (headless) the input runs out. --screenshot writes the screen at the end, at the
// --scale given. The exit status is 0, 1 when the file or window cannot be read or the
// screenshot cannot be written, 2 for bad use.
#include <ui_win.hpp>

#include "host/startup.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* PROGRAM = "vesk-gallery";
constexpr const char* USAGE = "usage: vesk-gallery [--headless|--sdl] [--scale N] [--screen WxH] "
                              "[--script FILE] [--screenshot FILE] [FILE]\n";

// gallery.dat in the program's own directory, where the build puts it.
std::string BesideProgram(const char* program) {
    const std::string path = program ? program : "";
    const std::string::size_type slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "gallery.dat";
}

// The application's main loop: events to the window manager until it says to leave or no
// window is left (a headless host with no more input answers its quit).
void Run(UI_EVENT_MANAGER& events, UI_WINDOW_MANAGER& manager) {
    EVENT_TYPE answer = 0;
    do {
        UI_EVENT event;
        if (events.Get(event, 0) != 0)
            break;
        answer = manager.HandleEvent(event);
    } while (answer != EV_EXIT && answer != EV_NO_WINDOW);
}

} // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    options.screen = {800, 600};
    options.title = PROGRAM;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::vector<std::string> rest;
    std::string error;
    if (!host::ParseHostOptions(arguments, options, rest, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", PROGRAM, error.c_str(), USAGE);
        return 2;
    }
    if (rest.size() > 1 || (!rest.empty() && rest.front().rfind("--", 0) == 0)) {
        std::fprintf(stderr, "%s: unknown argument \"%s\"\n%s", PROGRAM, rest.back().c_str(),
                     USAGE);
        return 2;
    }
    const std::string file = rest.empty() ? BesideProgram(argv[0]) : rest.front();

    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error) {
        std::fprintf(stderr, "%s: %s: cannot be opened as a resource file (error %d)\n", PROGRAM,
                     file.c_str(), storage.error);
        return 1;
    }
    std::string note;
    std::unique_ptr<host::WindowSystem> system = host::OpenHost(options, &note, &error);
    if (!system) {
        std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
        return 1;
    }
    if (!note.empty())
        std::fprintf(stderr, "%s: %s\n", PROGRAM, note.c_str());

    UI_HOST_DISPLAY display(system.get());
    UI_EVENT_MANAGER events(&display);
    UI_WINDOW_MANAGER manager(&display, &events);
    // Bitmap buttons and icons find their images in the file the window came from.
    UI_WINDOW_OBJECT::defaultStorage = &storage;
    auto* window = new UIW_WINDOW("gallery", &storage, nullptr, VSK_LibraryObjectTable(), nullptr);
    if (window->state & ST_READ_ERROR) {
        const std::string reason = window->ReadErrorText();
        delete window;
        std::fprintf(stderr, "%s: %s: gallery: %s\n", PROGRAM, file.c_str(),
                     reason.empty() ? "the window cannot be read" : reason.c_str());
        return 1;
    }
    manager.AddObject(window);
    Run(events, manager);

    int status = 0;
    if (!options.screenshot.empty()) {
        system->PaintAll();
        if (!system->Screenshot(options.screenshot, options.scale, &error)) {
            std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
            status = 1;
        } else {
            host::ReportLine("screenshot " + options.screenshot);
        }
    }
    UI_WINDOW_OBJECT::defaultStorage = nullptr;
    return status;
}
