// host-demo [--headless|--sdl] [--scale N] [--screen WxH] [--script FILE] [--screenshot FILE]
//
// Shows the demo's frames on the chosen back end and runs until the window is closed, Ctrl+Q
// is pressed, or (headless) the input runs out. --screenshot writes the screen at the end, at
// the --scale given. The exit status is 0, or 1 when a script check failed, 2 for bad use.
#include "host/demo/demo.hpp"

#include "host/raster/font.hpp"
#include "host/startup.hpp"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    host::HostOptions options;
    options.screen = {640, 480};
    options.title = "host-demo";
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::vector<std::string> rest;
    std::string error;
    if (!host::ParseHostOptions(arguments, options, rest, &error)) {
        std::fprintf(stderr, "host-demo: %s\n", error.c_str());
        return 2;
    }
    if (!rest.empty()) {
        std::fprintf(stderr,
                     "host-demo: unknown argument \"%s\"\nusage: host-demo [--headless|--sdl] "
                     "[--scale N] [--screen WxH] [--script FILE] [--screenshot FILE]\n",
                     rest.front().c_str());
        return 2;
    }
    std::unique_ptr<host::Font> systemFont = host::Font::Open("DejaVu Sans", 13, &error);
    std::unique_ptr<host::Font> fixedFont =
        systemFont != nullptr ? host::Font::Open("DejaVu Sans Mono", 13, &error) : nullptr;
    if (fixedFont == nullptr) {
        std::fprintf(stderr, "host-demo: %s\n", error.c_str());
        return 1;
    }
    std::string note;
    std::unique_ptr<host::WindowSystem> system = host::OpenHost(options, &note, &error);
    if (system == nullptr) {
        std::fprintf(stderr, "host-demo: %s\n", error.c_str());
        return 1;
    }
    if (!note.empty()) {
        std::fprintf(stderr, "host-demo: %s\n", note.c_str());
    }
    if (!demo::RegisterClasses(*system, {systemFont.get(), fixedFont.get()}) ||
        !demo::MakeWindows(*system)) {
        std::fprintf(stderr, "host-demo: cannot make the windows\n");
        return 1;
    }
    system->PaintAll();
    system->Present();
    host::Size screen = system->ScreenSize();
    demo::Report("ready " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                 " " + std::string(system->HostBackend().Name()));

    return host::RunUntilQuit(*system, options, "host-demo");
}
