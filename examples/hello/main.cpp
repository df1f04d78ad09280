// hello [--headless|--sdl] [--scale N] [--screen WxH] [--script FILE] [--screenshot FILE]
//
// The smallest application of the library, built as any application's build would build it:
// hello.json (a window written by hand: a title, a string field and a button) becomes
// hello.dat with `vesk build`, `vesk gen` writes hello.cpp (the object and user tables) and
// hello.hpp (the numbers of the window's objects), and this program shows the window HELLO of
// hello.dat (beside the program) until its OK button or its frame closes it, or (headless) the
// input runs out. --screenshot writes the screen at the end. The exit status
// is 0, 1 when the file or window cannot be read or the screenshot cannot be written, 2 for
// bad use.
#include <ui_win.hpp>

#define USE_HELLO
#include "hello.hpp"

#include "host/startup.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The user function the stored OK button names: choosing it leaves the program.
EVENT_TYPE Exit(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode == EV_SELECT && object && UI_WINDOW_OBJECT::eventQueue)
        UI_WINDOW_OBJECT::eventQueue->Put(UI_EVENT(EV_EXIT), Q_END);
    return ccode;
}

namespace {

constexpr const char* PROGRAM = "hello";
static_assert(NAME == 1 && OK_BUTTON == 2, "the header holds the numbers of the stored window");

std::string BesideProgram(const char* program) {
    const std::string path = program ? program : "";
    const std::string::size_type slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "hello.dat";
}

} // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    options.screen = {640, 400};
    options.title = PROGRAM;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::vector<std::string> rest;
    std::string error;
    if (!host::ParseHostOptions(arguments, options, rest, &error) || !rest.empty()) {
        std::fprintf(stderr, "%s: %s\nusage: hello [--headless|--sdl] [--screenshot FILE]\n",
                     PROGRAM,
                     error.empty() ? ("unknown argument " + rest.front()).c_str() : error.c_str());
        return 2;
    }
    const std::string file = BesideProgram(argv[0]);
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error) {
        std::fprintf(stderr, "%s: %s: cannot be opened (error %d)\n", PROGRAM, file.c_str(),
                     storage.error);
        return 1;
    }
    std::string note;
    std::unique_ptr<host::WindowSystem> system = host::OpenHost(options, &note, &error);
    if (!system) {
        std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
        return 1;
    }
    UI_HOST_DISPLAY display(system.get());
    UI_EVENT_MANAGER events(&display);
    UI_WINDOW_MANAGER manager(&display, &events);
    // The generated tables: the classes the window uses and the user function it names.
    auto* window = new UIW_WINDOW("HELLO", &storage, nullptr, UI_WINDOW_OBJECT::objectTable,
                                  UI_WINDOW_OBJECT::userTable);
    if (window->state & ST_READ_ERROR) {
        std::fprintf(stderr, "%s: %s: HELLO: %s\n", PROGRAM, file.c_str(),
                     window->ReadErrorText().c_str());
        delete window;
        return 1;
    }
    manager.AddObject(window);
    EVENT_TYPE answer = 0;
    do {
        UI_EVENT event;
        if (events.Get(event, 0) != 0)
            break;
        answer = manager.HandleEvent(event);
    } while (answer != EV_EXIT && answer != EV_NO_WINDOW);

    if (!options.screenshot.empty()) {
        system->PaintAll();
        if (!system->Screenshot(options.screenshot, options.scale, &error)) {
            std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
            return 1;
        }
    }
    return 0;
}
