/*
 * Implements the push button as a window class with a single procedure. A ButtonState is attached
 * to each button at MSG_CREATE and detached at MSG_DESTROY; the messages between them change that
 * state and invalidate the window, and MSG_PAINT draws from it. A mouse press captures the pointer
 * until EndTracking ends it, while Space follows its own path through KeyMessage; both report a
 * choice as BN_CLICKED. Messages sent to other windows may destroy the button, so the order of
 * notifications and state changes matters throughout.
 */
#include "host/controls/button.hpp"

#include "host/keyboard.hpp"
#include "host/window_system.hpp"

namespace host {
namespace {

// What one button remembers between messages. `highlighted` and `isDefault` change only how it is
// drawn; `pressed` also decides whether letting go of the mouse button chooses it.
struct ButtonState {
    bool tracking = false; // button 1 went down on it and has not come up
    bool pressed = false;  // drawn sunk: tracking with the pointer over it, or Space held
    // Space went down here and has not come up. A release without it, for example after Space was
    // pressed in another window, chooses nothing.
    bool spaceHeld = false;
    bool isDefault = false;   // starts as BS_DEFAULT says; MSG_BUTTON_SET_DEFAULT changes it
    bool highlighted = false; // MSG_BUTTON_SET_HIGHLIGHT
};

bool IsOwnerDraw(const WindowSystem& system, Handle button) {
    return (system.QueryStyle(button) & BS_OWNER_DRAW) != 0;
}

// Invalidates only on a real change, so mouse moves within the button and repeated Space presses
// cause no repainting.
void SetPressed(WindowSystem& system, Handle button, ButtonState& state, bool pressed) {
    if (state.pressed != pressed) {
        state.pressed = pressed;
        system.Invalidate(button);
    }
}

// Draws from the outside in: background, default frame, bevel, label, focus rectangle. An
// owner-drawn button skips all of this and leaves the drawing to the window that gets its
// notifications.
void Paint(WindowSystem& system, Handle button, const ButtonState& state) {
    DrawingContext context = system.BeginPaint(button);
    bool focused = system.QueryFocus() == button;
    bool enabled = system.IsEnabled(button);
    if (IsOwnerDraw(system, button)) {
        // The info and the context it points to live on this stack frame, so the receiver may use
        // them only while it handles the message.
        ButtonDrawInfo info{button, &context, state.pressed || state.highlighted, focused, enabled};
        Handle target = NotificationTarget(system, button);
        if (target != NO_WINDOW) {
            system.SendMessage(target, MSG_BUTTON_DRAW, reinterpret_cast<Param>(&info), button);
        }
        return;
    }
    Painter& painter = context.painter();
    Rect all{0, 0, context.WindowWidth(), context.WindowHeight()};
    painter.SetColor(ControlBackground(system, button, SystemColor::ButtonFace));
    painter.FillRectangle(all);
    Rect face = all;
    if (state.isDefault) {
        painter.SetColor(Theme::Get(SystemColor::WindowFrame));
        painter.Rectangle(all);
        // The default frame takes one pixel on each side and the face shrinks to fit. A default
        // button of 80 by 24 has its face at 1, 1, 79, 23 and its label area at 4, 4, 76, 20, or
        // 5, 5, 77, 21 when sunk.
        face = {1, 1, all.right - 1, all.bottom - 1};
    }
    bool sunk = state.pressed || state.highlighted;
    DrawBevel(painter, face, sunk ? Bevel::Sunken : Bevel::Raised);
    Rect label{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
    if (sunk) {
        label.Offset(1, 1); // the label sinks with the face
    }
    if (const Font* font = ControlFont(system, button)) {
        DrawMarkedText(painter, *font, system.QueryText(button), label, HorizontalAlign::Center,
                       VerticalAlign::Center,
                       ControlForeground(system, button, SystemColor::ButtonText),
                       enabled ? TextState::Normal : TextState::Disabled);
    }
    if (focused) {
        DrawFocusRect(painter, {label.left - 1, label.top, label.right + 1, label.bottom});
    }
}

// The point is relative to the button and can lie outside it, even at negative positions, while
// the mouse is captured. The right and bottom edges are exclusive: in a button 80 wide, x = 79 is
// inside and 80 is not.
bool Inside(WindowSystem& system, Handle button, Param point) {
    Size size = system.QuerySize(button);
    Point p = UnpackPoint(point);
    return p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
}

// Button 1 came up (or the capture went): ends the press, and chooses the button when the
// pointer was still over it. The notification goes last: its receiver may destroy the button.
enum class Release { Choose, Cancel };

void EndTracking(WindowSystem& system, Handle button, ButtonState& state, Release release) {
    // Saved first, because SetPressed is about to clear it and the choice at the end depends on
    // it.
    bool wasPressed = state.pressed;
    // Cleared before the capture is released, so that a MSG_CAPTURE_LOST arriving because of the
    // release finds no press to end a second time.
    state.tracking = false;
    SetPressed(system, button, state, false);
    // When the press ends because another window took the capture, that window's capture must be
    // left alone.
    if (system.QueryCapture() == button) {
        system.ReleaseCapture();
    }
    if (IsOwnerDraw(system, button)) {
        NotifyOwner(system, button, BN_RELEASED);
    }
    // The receiver of BN_RELEASED may have destroyed the button, hence the check before notifying
    // again.
    if (release == Release::Choose && wasPressed && system.IsWindow(button)) {
        NotifyOwner(system, button, BN_CLICKED);
    }
}

// Space, alone or with Shift, works the button: down sinks it, up chooses it. Other keys, and
// Space with Control or Alt, go to the owner.
Param KeyMessage(WindowSystem& system, const Message& message, ButtonState& state) {
    KeyInfo key = UnpackKey(message.param1, message.param2);
    if (key.scanCode == SC_SPACE && (key.shift & (SHIFT_CONTROL | SHIFT_ALT)) == 0) {
        if (!key.up) {
            state.spaceHeld = true;
            SetPressed(system, message.window, state, true);
        } else if (state.spaceHeld) {
            // The state is settled before the notification, and not touched after it, since the
            // receiver may destroy the button.
            state.spaceHeld = false;
            SetPressed(system, message.window, state, false);
            NotifyOwner(system, message.window, BN_CLICKED);
        }
        return 1;
    }
    return PassKeyToOwner(system, message);
}

Param Procedure(WindowSystem& system, const Message& message) {
    Handle button = message.window;
    ButtonState* state = StateOf<ButtonState>(system, button);
    // There is no state before MSG_CREATE has attached it, nor after MSG_DESTROY; past this check
    // the cases below may use it freely.
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE:
        AttachState<ButtonState>(system, button)->isDefault =
            (system.QueryStyle(button) & BS_DEFAULT) != 0;
        return 0;
    case MSG_DESTROY:
        DetachState<ButtonState>(system, button);
        return 0;
    case MSG_PAINT:
        Paint(system, button, *state);
        return 0;
    case MSG_BUTTON1_DOWN:
    // The second click of a double click is handled as a full press, so two quick clicks choose
    // the button twice. Only an owner-drawn button's owner is told the difference.
    case MSG_BUTTON1_DOUBLE_CLICK:
        system.SetFocus(button);
        // Changing the focus sends messages whose receivers may destroy the button; `state` would
        // then point to freed memory.
        if (!system.IsWindow(button)) {
            return 0;
        }
        state->tracking = true;
        system.SetCapture(button);
        SetPressed(system, button, *state, true);
        if (IsOwnerDraw(system, button)) {
            NotifyOwner(system, button,
                        message.message == MSG_BUTTON1_DOWN ? BN_PRESSED : BN_DOUBLE_CLICKED);
        }
        return 1;
    case MSG_MOUSE_MOVE:
        if (state->tracking) {
            // Dragging off the button raises it and dragging back sinks it again, while the press
            // itself goes on.
            SetPressed(system, button, *state, Inside(system, button, message.param1));
        }
        return 1;
    case MSG_BUTTON1_UP:
        if (state->tracking) {
            EndTracking(system, button, *state,
                        Inside(system, button, message.param1) ? Release::Choose : Release::Cancel);
        }
        return 1;
    case MSG_CAPTURE_LOST:
        if (state->tracking) {
            // Losing the capture ends the press without choosing, even with the pointer still over
            // the button.
            EndTracking(system, button, *state, Release::Cancel);
        }
        return 0;
    case MSG_SET_FOCUS:
        // When the focus leaves, the release of Space will go to another window, so the press is
        // dropped here without a choice.
        if (message.param2 == 0 && state->spaceHeld) {
            state->spaceHeld = false;
            SetPressed(system, button, *state, false);
        }
        system.Invalidate(button);
        return 0;
    case MSG_ENABLE:
    case MSG_TEXT_CHANGED:
    case MSG_PRESENTATION_CHANGED:
        system.Invalidate(button);
        return 0;
    case MSG_KEY:
        return KeyMessage(system, message, *state);
    case MSG_BUTTON_SET_DEFAULT:
        state->isDefault = message.param1 != 0;
        system.Invalidate(button);
        return 1;
    case MSG_BUTTON_SET_HIGHLIGHT:
        state->highlighted = message.param1 != 0;
        system.Invalidate(button);
        return 1;
    case MSG_BUTTON_QUERY_PRESSED:
        // Reports a real press only; a button sunk by MSG_BUTTON_SET_HIGHLIGHT alone answers 0.
        return state->pressed ? 1 : 0;
    default:
        return system.DefaultProcedure(message);
    }
}

} // namespace

// Must run before the first button is created, as windows are made by class name; the answer is
// that of RegisterClass.
bool RegisterButtonClasses(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = BUTTON_CLASS;
    windowClass.procedure = Procedure;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
