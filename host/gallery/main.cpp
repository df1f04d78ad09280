// host-gallery [--headless|--sdl] [--scale N] [--screen WxH] [--script FILE] [--screenshot FILE]
//
// Shows the host's standard controls until the window is closed or (headless) the input runs
// out. --screenshot writes the screen at the end, at the --scale given. The exit status is 0,
// or 1 when a script check failed, 2 for bad use.
#include "host/controls/controls.hpp"
#include "host/gallery/gallery.hpp"
#include "host/startup.hpp"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    host::HostOptions options;
    options.screen = {640, 480};
    options.title = "host-gallery";
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::vector<std::string> rest;
    std::string error;
    if (!host::ParseHostOptions(arguments, options, rest, &error)) {
        std::fprintf(stderr, "host-gallery: %s\n", error.c_str());
        return 2;
    }
    if (!rest.empty()) {
        std::fprintf(stderr,
                     "host-gallery: unknown argument \"%s\"\nusage: host-gallery "
                     "[--headless|--sdl] [--scale N] [--screen WxH] [--script FILE] "
                     "[--screenshot FILE]\n",
                     rest.front().c_str());
        return 2;
    }
    std::string note;
    std::unique_ptr<host::WindowSystem> system = host::OpenHost(options, &note, &error);
    if (system == nullptr) {
        std::fprintf(stderr, "host-gallery: %s\n", error.c_str());
        return 1;
    }
    if (!note.empty()) {
        std::fprintf(stderr, "host-gallery: %s\n", note.c_str());
    }
    if (!host::RegisterStandardControls(*system) || !gallery::RegisterGalleryClass(*system) ||
        !gallery::MakeGallery(*system)) {
        std::fprintf(stderr, "host-gallery: cannot make the windows\n");
        return 1;
    }
    system->PaintAll();
    system->Present();
    gallery::Report("ready " + std::string(system->HostBackend().Name()));

    host::Message message;
    while (system->GetMessage(message)) {
        system->DispatchMessage(message);
    }
    int status = static_cast<int>(message.param1);
    if (!options.screenshot.empty()) {
        system->PaintAll();
        if (!system->Screenshot(options.screenshot, options.scale, &error)) {
            std::fprintf(stderr, "host-gallery: %s\n", error.c_str());
            return 1;
        }
        gallery::Report("screenshot " + options.screenshot);
    }
    // The controls free their state when their windows are destroyed.
    for (host::Handle top : system->QueryChildren(host::DESKTOP)) {
        system->DestroyWindow(top);
    }
    gallery::Report("exit " + std::to_string(status));
    return status;
}
