// Points of the headless screen as an event script names them (x from the left, y from the
// top), found from the host windows of the objects a test clicks on.
#pragma once

#include "host/window_system.hpp"

#include <string>

// The point (x, y) of host window `window`, counted from its top left corner.
inline host::Point ScreenPoint(host::WindowSystem& system, host::Handle window, int x, int y) {
    const host::Size size = system.QuerySize(window);
    const host::Point point = system.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
    return {point.x, system.ScreenSize().height - 1 - point.y};
}

// The middle of host window `window`.
inline host::Point MiddleOf(host::WindowSystem& system, host::Handle window) {
    const host::Size size = system.QuerySize(window);
    return ScreenPoint(system, window, size.width / 2, size.height / 2);
}

// "X Y", as a script's click takes it.
inline std::string ScriptPoint(host::Point point) {
    return std::to_string(point.x) + " " + std::to_string(point.y);
}
