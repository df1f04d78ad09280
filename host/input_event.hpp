// Raw input as the back ends and event scripts deliver it, before the window system routes it
// to a window: key strokes, pointer moves and button presses in screen device coordinates.
//
// Routing (focus, capture, the window under the pointer, double clicks) happens when the
// window system turns these into messages; nothing here knows windows.
#pragma once

#include "host/keyboard.hpp"
#include "host/message.hpp"
#include "host/raster/geometry.hpp"

#include <cstdint>

namespace host {

enum class InputKind {
    Key,         // key (with up, repeat, character): `key`
    PointerMove, // the pointer is now at `position`
    ButtonDown,  // `button` went down at `position`
    ButtonUp,    // `button` went up at `position`
    Wheel,       // the wheel turned `wheel` notches (positive: away from the user) at `position`
    Quit,        // the user closed the program's window
    ScreenSize,  // the device now shows a screen of `screen` pixels (the user resized it)
};

// Mouse buttons: 1 left, 2 right, 3 middle.
constexpr int BUTTON_COUNT = 3;

struct InputEvent {
    InputKind kind = InputKind::PointerMove;
    std::uint32_t time = 0; // host clock, milliseconds
    Point position;         // screen device coordinates (top-left origin, y down)
    int button = 1;
    int wheel = 0;
    std::uint32_t shift = SHIFT_NONE; // for pointer events; keys carry theirs in `key`
    KeyInfo key;
    Size screen; // for ScreenSize
};

} // namespace host
