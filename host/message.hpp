// Window handles, message numbers and the message record that travels through the host's queue
// and into window procedures, with the packing of message parameters.
//
// This header only defines the vocabulary; queueing is message_queue.hpp and delivery is
// window_system.hpp. Message numbers are our own enumeration, except the raw key message, whose
// number (122) the event layer's tables cite.
#pragma once

#include "host/raster/geometry.hpp"

#include <cstdint>

namespace host {

// A 32-bit window handle: slot index in the low 20 bits, a reuse generation above, so that a
// handle kept past its window's destruction never names a newer window. 0 names no window.
using Handle = std::uint32_t;
constexpr Handle NO_WINDOW = 0;
constexpr Handle DESKTOP = 1; // the window the size of the screen at the root of the tree

// Message parameters are pointer-sized so that a message can carry a pointer (creation data,
// drag information). Small values are packed as two 16-bit halves.
using Param = std::uintptr_t;

// ---- message numbers

enum Msg : std::uint32_t {
    MSG_NULL = 0,
    MSG_CREATE = 1,        // sent while CreateWindow runs; param1 = creation data. Answering
                           // non-zero refuses the creation (the window is destroyed again).
    MSG_DESTROY = 2,       // sent before a window and then its children go away
    MSG_SHOW = 3,          // param1 = 1 shown, 0 hidden (the window's own flag changed)
    MSG_ENABLE = 4,        // param1 = 1 enabled, 0 disabled
    MSG_MOVE = 5,          // the window's position in its parent changed
    MSG_SIZE = 6,          // param1 = old size, param2 = new size (PackSize)
    MSG_PAINT = 7,         // part of the window needs drawing: call BeginPaint
    MSG_ACTIVATE = 8,      // param1 = 1 becoming active, 0 losing it; param2 = the other window
    MSG_SET_FOCUS = 9,     // param1 = the other window; param2 = 1 gaining, 0 losing the focus
    MSG_CLOSE = 10,        // a request to close (the SDL window's close box goes to quit instead)
    MSG_QUIT = 11,         // ends GetMessage's loop; param1 = the exit code of PostQuit
    MSG_CAPTURE_LOST = 12, // param1 = the window that takes the capture (or NO_WINDOW)
    MSG_TEXT_CHANGED = 13, // the window text was set
    MSG_BEGIN_DRAG = 14,   // the mouse moved past the drag threshold with button 2 held;
                           // param1 = point where the button went down (window coordinates)
    MSG_DRAG_OVER = 15,    // param1 = const DragInfo*, param2 = point; answer a DragAnswer
    MSG_DRAG_LEAVE = 16,   // param1 = const DragInfo*: the pointer left after a DRAG_OVER
    MSG_DROP = 17,         // param1 = const DragInfo*, param2 = point; the answer is ignored
    MSG_PRESENTATION_CHANGED = 18, // param1 = the Presentation item that changed, for this
                                   // window or for an ancestor it inherits it from
    MSG_MOUSE_WHEEL = 19,          // to the window under the pointer; param1 = point (PackPoint,
                                   // window coordinates), param2 = notches as a signed 32-bit
                                   // value (positive: away from the user). A window that does
                                   // not scroll leaves it to DefaultProcedure, which gives it to
                                   // its parent.
    MSG_SCREEN_SIZE = 20,          // sent to every top-level window after the screen changed size;
                                   // param1 = old size, param2 = new size (PackSize)

    MSG_MOUSE_MOVE = 0x70, // mouse messages: param1 = point (PackPoint, window coordinates),
    MSG_BUTTON1_DOWN,      // param2 = held buttons | shift state (MouseFlag, ShiftState)
    MSG_BUTTON1_UP,
    MSG_BUTTON1_DOUBLE_CLICK,
    MSG_BUTTON2_DOWN,
    MSG_BUTTON2_UP,
    MSG_BUTTON2_DOUBLE_CLICK,
    MSG_BUTTON3_DOWN,
    MSG_BUTTON3_UP,
    MSG_BUTTON3_DOUBLE_CLICK,

    MSG_KEY = 122, // a key went down or up, or a character was typed: see keyboard.hpp

    MSG_TIMER = 0x100, // posted when the host clock passes a timer's due time (StartTimer);
                       // param1 = the timer's id

    MSG_USER = 0x1000, // numbers from here on are free for the programs built on the host
};

constexpr bool IsMouseMessage(std::uint32_t message) {
    return message >= MSG_MOUSE_MOVE && message <= MSG_BUTTON3_DOUBLE_CLICK;
}
constexpr bool IsButtonMessage(std::uint32_t message) {
    return message > MSG_MOUSE_MOVE && message <= MSG_BUTTON3_DOUBLE_CLICK;
}
// The lines a control that scrolls by lines moves for one notch of MSG_MOUSE_WHEEL.
inline constexpr int WHEEL_LINES = 3;

// ---- the message record

struct Message {
    Handle window = NO_WINDOW;
    std::uint32_t message = MSG_NULL;
    Param param1 = 0;
    Param param2 = 0;
    std::uint32_t time = 0; // host clock (milliseconds) when the message was made
    Point pointer;          // pointer position in desktop coordinates at that time
};

// ---- parameter packing

constexpr Param PackParam(std::uint16_t low, std::uint16_t high) {
    return static_cast<Param>(low) | (static_cast<Param>(high) << 16);
}
constexpr std::uint16_t ParamLow(Param value) {
    return static_cast<std::uint16_t>(value);
}
constexpr std::uint16_t ParamHigh(Param value) {
    return static_cast<std::uint16_t>(value >> 16);
}

// Points (host::Point) mean window coordinates here: bottom-left based, y up.
// Points travel as two signed 16-bit halves (x low, y high): enough for any screen and for
// captured pointers far outside their window.
constexpr Param PackPoint(Point point) {
    return PackParam(static_cast<std::uint16_t>(point.x), static_cast<std::uint16_t>(point.y));
}
constexpr Point UnpackPoint(Param value) {
    return {static_cast<std::int16_t>(ParamLow(value)),
            static_cast<std::int16_t>(ParamHigh(value))};
}

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
// The screen sizes the host accepts on each axis, from the command line or a resized window.
constexpr int MIN_SCREEN_SIZE = 64;
constexpr int MAX_SCREEN_SIZE = 8192;
constexpr Param PackSize(Size size) {
    return PackParam(static_cast<std::uint16_t>(size.width),
                     static_cast<std::uint16_t>(size.height));
}
constexpr Size UnpackSize(Param value) {
    return {ParamLow(value), ParamHigh(value)};
}

// ---- mouse and shift flags

// Shift state: the low four bits of key and mouse parameters. Both shift bits are set together.
enum ShiftState : std::uint32_t {
    SHIFT_NONE = 0,
    SHIFT_SHIFT = 0x0003,
    SHIFT_CONTROL = 0x0004,
    SHIFT_ALT = 0x0008,
    SHIFT_MASK = 0x000F,
};

// Buttons held during a mouse message (param2). A button counts as held only while the window
// receiving the message is the one it went down in, or a child of that window.
enum MouseFlag : std::uint32_t {
    MOUSE_BUTTON1_HELD = 0x0100, // left
    MOUSE_BUTTON2_HELD = 0x0200, // right
    MOUSE_BUTTON3_HELD = 0x0400, // middle
    MOUSE_HELD_MASK = 0x0700,
};

} // namespace host
