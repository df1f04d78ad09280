/*
 * Draws a slider and turns mouse and keyboard input into moves of its arm. Procedure receives the
 * window's messages, fetches the SliderState for that handle and passes it by reference to the
 * helpers. SliderGeometry converts between steps and pixel offsets, so painting, hit testing and
 * dragging agree on where a step lies. MoveArm clamps a new step and answers whether it differs,
 * and the input paths use that answer to decide whether the owner is told. A drag runs from
 * ButtonDown through mouse moves to EndDrag, with the mouse captured in between.
 */
#include "host/controls/slider.hpp"

#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <algorithm>

namespace host {

// Scales the step to the shaft, adding half the divisor first so that the division rounds to the
// nearest pixel. With length 115 the shaft is 100, and step 1 of 5 lands at 7 + (100 + 2) / 4 =
// 32. The extra 1 taken off the shaft puts the last step at 107, which leaves 7 pixels free beyond
// it.
int SliderGeometry::OffsetOfStep(int step) const {
    int shaft = std::max(0, length - 2 * MARGIN - 1);
    if (steps <= 1) {
        return MARGIN;
    }
    step = std::clamp(step, 0, steps - 1);
    return MARGIN +
           static_cast<int>((static_cast<long long>(step) * shaft + (steps - 1) / 2) / (steps - 1));
}

// Inverse of OffsetOfStep, also rounded: with a shaft of 100 and 5 steps, offset 19 gives (12 * 4
// + 50) / 100 = 0 and offset 20 gives 1. When there are more steps than pixels, some steps share
// an offset and a drag passes over them.
int SliderGeometry::StepAt(int offset) const {
    int shaft = std::max(0, length - 2 * MARGIN - 1);
    // A length of 15 or less leaves no shaft, and the division below would be by zero.
    if (steps <= 1 || shaft == 0) {
        return 0;
    }
    int along = std::clamp(offset - MARGIN, 0, shaft);
    int step = static_cast<int>((static_cast<long long>(along) * (steps - 1) + shaft / 2) / shaft);
    return std::clamp(step, 0, steps - 1);
}

namespace {

// Keeps steps at 1 or more and arm within 0..steps-1. The value in armAtPress has a meaning only
// while dragging is set.
struct SliderState {
    int steps = 1;
    int arm = 0;
    bool dragging = false;
    int armAtPress = 0;
};

bool IsVertical(const WindowSystem& system, Handle slider) {
    return (system.QueryStyle(slider) & SLS_VERTICAL) != 0;
}

SliderGeometry Geometry(const WindowSystem& system, Handle slider, const SliderState& state) {
    Size size = system.QuerySize(slider);
    return {IsVertical(system, slider) ? size.height : size.width, state.steps};
}

// Offset along the axis of a window point: from the left, or from the bottom (window y).
int AxisOffset(const WindowSystem& system, Handle slider, Param packed) {
    // Mouse points count y upwards, so the vertical offset needs no flip here, whereas Paint has
    // to subtract it from the height.
    Point p = UnpackPoint(packed);
    return IsVertical(system, slider) ? p.y : p.x;
}

void Paint(WindowSystem& system, Handle slider, const SliderState& state) {
    DrawingContext context = system.BeginPaint(slider);
    Painter& painter = context.painter();
    Size size = system.QuerySize(slider);
    bool vertical = IsVertical(system, slider);
    bool enabled = system.IsEnabled(slider);
    SliderGeometry geometry = Geometry(system, slider, state);
    painter.SetColor(ControlBackground(system, slider, SystemColor::DialogBackground));
    painter.FillRectangle({0, 0, size.width, size.height});

    // The shaft: a sunken groove across the middle, then a tick per step when they fit.
    int across = vertical ? size.width : size.height;
    int middle = across / 2;
    int from = SliderGeometry::MARGIN;
    int to = geometry.length - SliderGeometry::MARGIN;
    Rect shaft = vertical ? Rect{middle - 2, size.height - to, middle + 2, size.height - from}
                          : Rect{from, middle - 2, to, middle + 2};
    DrawThinBevel(painter, shaft, Bevel::Sunken);
    // Ticks need at least 4 pixels each: at length 115 the span is 101, so 26 steps get ticks (101
    // / 25 = 4) and 27 steps get none (101 / 26 = 3).
    int spacing = state.steps > 1 ? (to - from) / (state.steps - 1) : 0;
    if (spacing >= 4) {
        painter.SetColor(Theme::Get(SystemColor::ButtonShadow));
        for (int step = 0; step < state.steps; ++step) {
            int at = geometry.OffsetOfStep(step);
            Rect tick = vertical
                            ? Rect{across - 4, size.height - 1 - at, across - 1, size.height - at}
                            : Rect{at, across - 4, at + 1, across - 1};
            painter.FillRectangle(tick);
        }
    }
    // The arm, centred on its step.
    int at = geometry.OffsetOfStep(state.arm);
    int half = SliderGeometry::ARM_LENGTH / 2;
    // Right and bottom edges are exclusive, so the added 1 makes the arm 5 + 1 + 5 = 11 pixels
    // long, the same range ButtonDown tests for a hit.
    Rect arm = vertical ? Rect{2, size.height - 1 - at - half, across - 5, size.height - at + half}
                        : Rect{at - half, 2, at + half + 1, across - 5};
    painter.SetColor(Theme::Get(enabled ? SystemColor::ButtonFace : SystemColor::ScrollBar));
    painter.FillRectangle(arm);
    DrawBevel(painter, arm, state.dragging ? Bevel::Sunken : Bevel::Raised);
    if (system.QueryFocus() == slider) {
        DrawFocusRect(painter, {0, 0, size.width, size.height});
    }
}

// Moves the arm; answers whether it moved.
bool MoveArm(WindowSystem& system, Handle slider, SliderState& state, int step) {
    step = std::clamp(step, 0, state.steps - 1);
    if (step == state.arm) {
        return false;
    }
    state.arm = step;
    system.Invalidate(slider);
    return true;
}

Param ButtonDown(WindowSystem& system, const Message& message, SliderState& state) {
    Handle slider = message.window;
    system.SetFocus(slider);
    // Taking the focus can run code that destroys this slider, and its state with it, so the
    // handle is checked before state is used.
    if (!system.IsWindow(slider)) {
        return 0;
    }
    SliderGeometry geometry = Geometry(system, slider, state);
    int offset = AxisOffset(system, slider, message.param1);
    int armAt = geometry.OffsetOfStep(state.arm);
    // With the arm centred at 32, a press from 27 to 37 grabs it. The arm does not move yet, so
    // nothing is reported.
    if (offset >= armAt - SliderGeometry::ARM_LENGTH / 2 &&
        offset <= armAt + SliderGeometry::ARM_LENGTH / 2) {
        state.dragging = true;
        state.armAtPress = state.arm;
        system.SetCapture(slider);
        system.Invalidate(slider);
        return 1;
    }
    // On the shaft: one step towards the pointer.
    if (MoveArm(system, slider, state, state.arm + (offset < armAt ? -1 : 1))) {
        NotifyOwner(system, slider, SLN_CHANGE);
    }
    return 1;
}

void EndDrag(WindowSystem& system, Handle slider, SliderState& state) {
    // Cleared before the capture is released: if the release brings MSG_CAPTURE_LOST back here,
    // Procedure sees no drag and does not end it twice.
    state.dragging = false;
    system.Invalidate(slider);
    // After MSG_CAPTURE_LOST another window may hold the capture, which must not be taken from it.
    if (system.QueryCapture() == slider) {
        system.ReleaseCapture();
    }
    // Compares with the step at the press, so dragging from 2 to 5 and back to 2 sends tracking
    // notifications but no SLN_CHANGE.
    if (state.arm != state.armAtPress) {
        NotifyOwner(system, slider, SLN_CHANGE);
    }
}

Param Key(WindowSystem& system, const Message& message, SliderState& state) {
    KeyInfo key = UnpackKey(message.param1, message.param2);
    bool vertical = IsVertical(system, message.window);
    int target = state.arm;
    bool used = !key.up;
    switch (key.scanCode) {
    case SC_LEFT:
    case SC_DOWN:
        // Accepts the key that matches the axis: Left when horizontal, Down when vertical. The
        // other one goes to the owner, and the changed target is then discarded.
        used = used && (key.scanCode == SC_DOWN) == vertical;
        --target;
        break;
    case SC_RIGHT:
    case SC_UP:
        used = used && (key.scanCode == SC_UP) == vertical;
        ++target;
        break;
    case SC_HOME:
        target = 0;
        break;
    case SC_END:
        target = state.steps - 1;
        break;
    default:
        used = false;
        break;
    }
    if (!used) {
        return PassKeyToOwner(system, message);
    }
    // A key that runs into the end of the shaft still counts as used, so it is not passed to the
    // owner.
    if (MoveArm(system, message.window, state, target)) {
        NotifyOwner(system, message.window, SLN_CHANGE);
    }
    return 1;
}

Param Procedure(WindowSystem& system, const Message& message) {
    Handle slider = message.window;
    SliderState* state = StateOf<SliderState>(system, slider);
    // Messages can arrive before MSG_CREATE attaches the state or after MSG_DESTROY detaches it;
    // the cases below dereference state without testing it.
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE:
        AttachState<SliderState>(system, slider);
        return 0;
    case MSG_DESTROY:
        DetachState<SliderState>(system, slider);
        return 0;
    case MSG_PAINT:
        Paint(system, slider, *state);
        return 0;
    case MSG_BUTTON1_DOWN:
    case MSG_BUTTON1_DOUBLE_CLICK:
        return ButtonDown(system, message, *state);
    case MSG_MOUSE_MOVE:
        if (state->dragging) {
            // The captured pointer may be far outside the window; StepAt clamps it to the nearest
            // end.
            int step =
                Geometry(system, slider, *state).StepAt(AxisOffset(system, slider, message.param1));
            if (MoveArm(system, slider, *state, step)) {
                NotifyOwner(system, slider, SLN_SLIDER_TRACK);
            }
        }
        return 1;
    case MSG_BUTTON1_UP:
    case MSG_CAPTURE_LOST:
        if (state->dragging) {
            EndDrag(system, slider, *state);
        }
        return message.message == MSG_BUTTON1_UP ? 1 : 0;
    case MSG_KEY:
        return Key(system, message, *state);
    case MSG_SET_FOCUS:
    case MSG_ENABLE:
    case MSG_SIZE:
    case MSG_PRESENTATION_CHANGED:
        system.Invalidate(slider);
        return 0;
    case MSG_SLIDER_SET_STEPS:
        // Limited while still a Param, before narrowing to int. The lower bound of 1 is what keeps
        // steps - 1 a valid upper limit for the arm.
        state->steps = static_cast<int>(std::clamp<Param>(message.param1, 1, 32767));
        // Going from 10 steps to 5 with the arm at 8 moves it to 4, without a notification.
        state->arm = std::min(state->arm, state->steps - 1);
        system.Invalidate(slider);
        return 1;
    case MSG_SLIDER_QUERY_STEPS:
        return static_cast<Param>(state->steps);
    case MSG_SLIDER_SET_ARM:
        MoveArm(system, slider, *state, static_cast<int>(std::min<Param>(message.param1, 32767)));
        return 1;
    case MSG_SLIDER_QUERY_ARM:
        return static_cast<Param>(state->arm);
    default:
        return system.DefaultProcedure(message);
    }
}

} // namespace

bool RegisterSliderClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = SLIDER_CLASS;
    windowClass.procedure = Procedure;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
