// vesk-designer [--headless|--sdl] [--scale N] [--screen WxH] [--script FILE]
//               [--screenshot FILE] [--] [FILE]
// vesk-designer --help | --version
//
// The designer on FILE, or on a new untitled file; --help prints the usage, --version the
// program's name and version. Exit status 0; 255
// when one of the designer's own resource files is missing; 2 when the command line (an
// unknown option among them) or the host cannot be used.
#include "designer/app/application.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    UI_APPLICATION application(argc, argv);
    if (application.UsageAsked()) {
        std::fputs(application.Usage().c_str(), stdout);
        return 0;
    }
    if (!application.Started()) {
        std::fprintf(stderr, "vesk-designer: %s\n", application.StartError().c_str());
        return UI_APPLICATION::USAGE_STATUS;
    }
    return application.Main();
}
