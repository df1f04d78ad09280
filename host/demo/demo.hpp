// host-demo: a few overlapping frame windows drawn with every primitive of the raster, which
// answer clicks, drags of their title bars and typing, and report what they get on standard
// output (one line per event, and one per frame when the screen changes size) so that tests can
// check what the program saw.
//
// The frames here are the demo's own; the standard controls of the host are not used.
#pragma once

#include "host/raster/font.hpp"
#include "host/window_system.hpp"

#include <string>

namespace demo {

struct Fonts {
    const host::Font* system = nullptr;
    const host::Font* fixed = nullptr;
};

// Registers the demo's window classes; false when one cannot be registered.
bool RegisterClasses(host::WindowSystem& system, const Fonts& fonts);
// Makes the three frames and their children, and activates the top one.
bool MakeWindows(host::WindowSystem& system);

// Writes one report line to standard output at once (tests read it while the demo runs).
void Report(const std::string& line);

} // namespace demo
