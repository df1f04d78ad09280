// host-gallery [--headless|--sdl] [--scale N] [--screen WxH] [--script FILE] [--screenshot FILE]
//              [--page N]
//
// Shows one page (1 to 3, gallery.hpp) of the host's standard controls until the window is
// closed or (headless) the input runs out. --screenshot writes the screen at the end, at the
// --scale given. The exit status is 0, or 1 when a script check failed, 2 for bad use.
#include "host/controls/controls.hpp"
#include "host/gallery/gallery.hpp"
#include "host/startup.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// The page named by "--page N" among the arguments the host left, which loses them; nothing
// when the number is missing or not a page.
std::optional<int> TakePage(std::vector<std::string>& rest) {
    int page = 1;
    auto option = rest.begin();
    while ((option = std::find(option, rest.end(), "--page")) != rest.end()) {
        auto value = option + 1;
        if (value == rest.end() || value->size() != 1 || (*value)[0] < '1' ||
            (*value)[0] > static_cast<char>('0' + gallery::PAGE_COUNT)) {
            return std::nullopt;
        }
        page = (*value)[0] - '0';
        option = rest.erase(option, value + 1);
    }
    return page;
}

constexpr const char* USAGE = "usage: host-gallery [--headless|--sdl] [--scale N] [--screen WxH] "
                              "[--script FILE] [--screenshot FILE] [--page 1-3]\n";

} // namespace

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
    std::optional<int> page = TakePage(rest);
    if (!page) {
        std::fprintf(stderr, "host-gallery: --page needs a page from 1 to %d\n%s",
                     gallery::PAGE_COUNT, USAGE);
        return 2;
    }
    if (!rest.empty()) {
        std::fprintf(stderr, "host-gallery: unknown argument \"%s\"\n%s", rest.front().c_str(),
                     USAGE);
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
        !gallery::MakeGallery(*system, *page)) {
        std::fprintf(stderr, "host-gallery: cannot make the windows\n");
        return 1;
    }
    system->PaintAll();
    system->Present();
    gallery::Report("ready " + std::string(system->HostBackend().Name()));

    // Windows still open are destroyed with the window system, so the controls free their state.
    return host::RunUntilQuit(*system, options, "host-gallery");
}
