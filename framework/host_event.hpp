// Host messages as library events: every message taken from the host's queue becomes an
// EV_SYSTEM event that keeps the window, message number and parameters, with key and mouse
// messages also converted to the library's raw codes, characters and coordinates. The event
// manager's Get and the window procedure of the display binding both convert here.
//
// Points travel between the screen and window objects here too, in one place.
//
// Not here: mapping the converted event to a logical one (event_map.hpp) or delivering it.
#pragma once

#include "framework/event.hpp"
#include "host/message.hpp"

class UI_WINDOW_OBJECT;

namespace host {
class WindowSystem;
}

// Mouse button codes (the raw code of mouse events). A press and a double click give the
// "down" code; a move carries the HELD bits of the buttons held (a button counts as held only
// over the window, or a child of the window, it went down in: the host decides that).
constexpr std::int32_t MOUSE_LEFT_DOWN = 0x1100;
constexpr std::int32_t MOUSE_LEFT_UP = 0x1000;
constexpr std::int32_t MOUSE_RIGHT_DOWN = 0x2200;
constexpr std::int32_t MOUSE_RIGHT_UP = 0x2000;
constexpr std::int32_t MOUSE_MIDDLE_DOWN = 0x4400;
constexpr std::int32_t MOUSE_MIDDLE_UP = 0x4000;
constexpr std::int32_t MOUSE_LEFT_HELD = 0x0100;
constexpr std::int32_t MOUSE_RIGHT_HELD = 0x0200;
constexpr std::int32_t MOUSE_MIDDLE_HELD = 0x0400;

// The packing of the converted event:
//   every message: type EV_SYSTEM; `window`, `message`, `param1`, `param2` as the host gave
//   them (parameters cut to 32 bits: key and mouse parameters fit, pointers do not matter);
//   MSG_KEY: `rawCode` = scan code << 24 | shift state (low four bits: 0x3 shift, 0x4 ctrl,
//   0x8 alt), without the host's repeat bit, so a repeat maps as a press; `keyUp` = 0x40 on
//   release, else 0; `key.shiftState` = the shift state; `key.value` = the character converted
//   from code page 850 to ISO 8859-1 by the system character map (0 for keys without one);
//   mouse messages: `rawCode` = the button code above | shift state (the same four bits as a
//   key's, so Ctrl with the left button down is 0x1104); `point` = the pointer position in
//   library orientation: screen pixels, origin at the top left, y growing downward.
UI_EVENT EventFromHostMessage(const host::Message& message, const host::WindowSystem& system);

// ---- points of the screen and of window objects
// Screen points are in library orientation (pixels, origin at the top left, y down), as mouse
// events carry them. An object's own coordinates are those of its `actualRegion`: pixels of
// the area its parent places it in (the host window its own window sits in, or the one it is
// drawn in), origin at the top left; for an object without a parent, the screen's. The same
// rules hold for objects with a host window of their own and for objects drawn in their
// parent's. Without a host the points are left as they are.

// The point of `object`'s own coordinates that the screen point falls on.
UI_EVENT::POINT ScreenToObject(const UI_WINDOW_OBJECT* object, UI_EVENT::POINT screen);
// The screen point of a point in `object`'s own coordinates.
UI_EVENT::POINT ObjectToScreen(const UI_WINDOW_OBJECT* object, UI_EVENT::POINT point);
// The point of the area `object`'s children are placed in (its client area) that the screen
// point falls on: where a drop or a click inside a container lands for a new child.
UI_EVENT::POINT ScreenToClient(const UI_WINDOW_OBJECT* object, UI_EVENT::POINT screen);
// The screen point of a point of a host window in the window's own coordinates (bottom-left
// origin, y up), as drag and drop messages give it.
UI_EVENT::POINT HostPointToScreen(host::Handle window, host::Point point);
