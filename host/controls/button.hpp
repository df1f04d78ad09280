// Push buttons and owner-draw buttons. A push button shows its text (with a hot-key mark) on a
// raised face that sinks while pressed, a dark ring when it is the default button and a focus
// rectangle when it has the focus; it is chosen by a click released over it or by Space. An
// owner-draw button leaves its face to the owner (MSG_BUTTON_DRAW) and reports press, release
// and double click; both keep the mouse capture while pressed.
//
// Not here: which button is the default one and Enter and Escape (the owner's), check boxes and
// radio buttons (the library draws those itself).
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/drawing_context.hpp"

namespace host {

class WindowSystem;

inline constexpr const char* BUTTON_CLASS = "Button";

inline constexpr std::uint32_t BS_PUSH_BUTTON = 0;
inline constexpr std::uint32_t BS_DEFAULT = 0x00010000;    // drawn with the default emphasis
inline constexpr std::uint32_t BS_OWNER_DRAW = 0x00020000; // the owner paints the face

enum ButtonMessage : std::uint32_t {
    // param1 = 1 gives the default emphasis, 0 removes it.
    MSG_BUTTON_SET_DEFAULT = MSG_BUTTON_FIRST,
    // Answers 1 while the button is held down over itself.
    MSG_BUTTON_QUERY_PRESSED,
    // Sent to the owner of an owner-draw button from its paint: param1 = ButtonDrawInfo*.
    MSG_BUTTON_DRAW,
    // param1 = 1 shows the button pressed until param1 = 0 (the owner's highlight, as while
    // the button's action runs); a press by mouse or key is shown either way.
    MSG_BUTTON_SET_HIGHLIGHT,
};

// Notification codes (MSG_CONTROL).
enum ButtonNotification : std::uint16_t {
    BN_CLICKED = 1,        // the button was chosen (push buttons; owner-draw buttons too)
    BN_PRESSED = 2,        // owner-draw: button 1 went down on it
    BN_RELEASED = 3,       // owner-draw: button 1 came up (over it or not)
    BN_DOUBLE_CLICKED = 4, // owner-draw: a double click on it
};

struct ButtonDrawInfo {
    Handle button = NO_WINDOW;
    DrawingContext* context = nullptr; // the button's paint, clipped to what needs drawing
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
};

bool RegisterButtonClasses(WindowSystem& system);

} // namespace host
