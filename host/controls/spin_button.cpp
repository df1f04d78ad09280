/*
 * Paints a value field with two arrows and turns presses, repeat ticks and keys into notifications
 * to the owner. Procedure fetches the SpinState attached at MSG_CREATE and hands drawing to Paint
 * and key presses to Key. That state holds just the pressed arrow; the value is the window text,
 * which Key edits through QueryText and SetText. An arrow changes no text here, it only tells the
 * owner. A press on an arrow takes the capture and starts the repeat, and button-up or a lost
 * capture ends the press.
 */
#include "host/controls/spin_button.hpp"

#include "host/controls/arrow_repeat.hpp"
#include "host/controls/scroll_bar.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

namespace host {
namespace {

enum class Arrow { None, Up, Down };

struct SpinState {
    // Stays set when the pointer slides off the arrow during a press, so the repeat can resume
    // when it comes back. None means no press is in progress.
    Arrow pressed = Arrow::None;
};

// Shared by ArrowAt and Paint, so the area that reacts is the area that is drawn.
constexpr int ARROW_WIDTH = 16;

// The arrow under a point in the spin button's window coordinates, or none.
Arrow ArrowAt(const WindowSystem& system, Handle spin, Point point) {
    const Size size = system.QuerySize(spin);
    // After the flip y counts down from the top as in Paint, so the smaller y values are the up
    // arrow.
    const Point p = FlipPoint(point, size.height);
    // The right and bottom edges are exclusive: a width of 100 gives arrow columns 84 to 99. All
    // four sides are tested because a captured pointer can be outside the window.
    if (p.x < size.width - ARROW_WIDTH || p.x >= size.width || p.y < 0 || p.y >= size.height) {
        return Arrow::None;
    }
    // Splits where Paint splits: a height of 21 gives rows 0 to 9 to the up arrow and 10 to 20 to
    // the down arrow.
    return p.y < size.height / 2 ? Arrow::Up : Arrow::Down;
}

// Whatever is not Up is sent as SPBN_DOWN, so callers must rule out Arrow::None first.
void NotifyArrow(WindowSystem& system, Handle spin, Arrow arrow) {
    NotifyOwner(system, spin, arrow == Arrow::Up ? SPBN_UP : SPBN_DOWN);
}

bool IsReadOnly(const WindowSystem& system, Handle spin) {
    return (system.QueryStyle(spin) & SPBS_READ_ONLY) != 0;
}

void Paint(WindowSystem& system, Handle spin, const SpinState& state) {
    DrawingContext context = system.BeginPaint(spin);
    Painter& painter = context.painter();
    int w = context.WindowWidth();
    int h = context.WindowHeight();
    bool enabled = system.IsEnabled(spin);
    Rect field{0, 0, w - ARROW_WIDTH, h};
    painter.SetColor(
        Theme::Get(IsReadOnly(system, spin) ? SystemColor::DialogBackground : SystemColor::Field));
    painter.FillRectangle(field);
    DrawBevel(painter, field, Bevel::Sunken);
    if (const Font* font = ControlFont(system, spin)) {
        // The value is shown literally: without the escape, DrawMarkedText would treat a hot-key
        // mark in the text as markup.
        DrawMarkedText(painter, *font, EscapeHotKeyMarks(system.QueryText(spin)),
                       {field.left + 4, field.top, field.right - 2, field.bottom},
                       HorizontalAlign::Left, VerticalAlign::Center,
                       Theme::Get(SystemColor::FieldText),
                       enabled ? TextState::Normal : TextState::Disabled);
    }
    if (system.QueryFocus() == spin) {
        DrawFocusRect(painter, {field.left + 2, field.top + 2, field.right - 2, field.bottom - 2});
    }
    Rect up{w - ARROW_WIDTH, 0, w, h / 2};
    Rect down{w - ARROW_WIDTH, h / 2, w, h};
    for (auto [box, arrow] : {std::pair{up, Arrow::Up}, std::pair{down, Arrow::Down}}) {
        painter.SetColor(Theme::Get(SystemColor::ButtonFace));
        painter.FillRectangle(box);
        // Follows the held arrow, not the pointer, so the box stays sunken while the pointer is
        // off it.
        DrawBevel(painter, box, state.pressed == arrow ? Bevel::Sunken : Bevel::Raised);
        DrawArrow(painter, box, arrow == Arrow::Up ? ArrowDirection::Up : ArrowDirection::Down,
                  enabled);
    }
}

// Answers 1 for a key used here; the rest, key-ups included, go to the owner through
// PassKeyToOwner.
Param Key(WindowSystem& system, const Message& message) {
    Handle spin = message.window;
    KeyInfo key = UnpackKey(message.param1, message.param2);
    if (key.up) {
        return PassKeyToOwner(system, message);
    }
    // Tested before the read-only and shift checks, so Up and Down step the value in a read-only
    // spin button and with Ctrl or Alt held too.
    if (key.scanCode == SC_UP || key.scanCode == SC_DOWN) {
        NotifyOwner(system, spin, key.scanCode == SC_UP ? SPBN_UP : SPBN_DOWN);
        return 1;
    }
    // Shift alone still types; with Ctrl or Alt the key goes to the owner.
    bool typing = (key.shift & (SHIFT_CONTROL | SHIFT_ALT)) == 0;
    if (typing && !IsReadOnly(system, spin)) {
        std::string text = system.QueryText(spin);
        if (key.scanCode == SC_BACKSPACE) {
            // On an empty text Backspace is still used up, but nothing changes and the owner is
            // not told.
            if (!text.empty()) {
                text.pop_back();
                // The text is set before the notification, so an owner that reads it while
                // handling SPBN_CHANGE gets the new value.
                system.SetText(spin, text);
                NotifyOwner(system, spin, SPBN_CHANGE);
            }
            return 1;
        }
        if (key.character >= 0x20 && key.character != 0x7F) {
            // With 64 characters present the next one only beeps: the key counts as used and no
            // SPBN_CHANGE is sent.
            if (text.size() >= SPIN_TEXT_LIMIT) {
                system.Beep();
                return 1;
            }
            text.push_back(static_cast<char>(key.character));
            system.SetText(spin, text);
            NotifyOwner(system, spin, SPBN_CHANGE);
            return 1;
        }
    }
    return PassKeyToOwner(system, message);
}

Param Procedure(WindowSystem& system, const Message& message) {
    Handle spin = message.window;
    SpinState* state = StateOf<SpinState>(system, spin);
    // There is no state before MSG_CREATE has attached it or after MSG_DESTROY has detached it,
    // and the cases below dereference it.
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE:
        AttachState<SpinState>(system, spin);
        return 0;
    case MSG_DESTROY:
        DetachState<SpinState>(system, spin);
        return 0;
    case MSG_PAINT:
        Paint(system, spin, *state);
        return 0;
    case MSG_BUTTON1_DOWN:
    // The second press of a quick pair arrives as a double click; handling it alike makes each
    // press step the value.
    case MSG_BUTTON1_DOUBLE_CLICK: {
        system.SetFocus(spin);
        // Moving the focus can run other code that destroys this window, and `state` would then
        // dangle.
        if (!system.IsWindow(spin)) {
            return 0;
        }
        const Arrow arrow = ArrowAt(system, spin, UnpackPoint(message.param1));
        if (arrow != Arrow::None) {
            state->pressed = arrow;
            system.SetCapture(spin);
            system.Invalidate(spin);
            StartArrowRepeat(system, spin);
            // Sent last, since the owner's code runs inside it; `state` is not touched afterwards.
            NotifyArrow(system, spin, arrow);
        }
        return 1;
    }
    case MSG_TIMER:
        // A held arrow steps again while the pointer stays on it.
        if (message.param1 == ARROW_REPEAT_TIMER) {
            // A tick that comes when no arrow is held only stops the timer.
            if (state->pressed == Arrow::None) {
                StopArrowRepeat(system, spin);
            } else {
                ContinueArrowRepeat(system, spin);
                // Off the held arrow the timer keeps running but the owner hears nothing until the
                // pointer returns.
                if (ArrowAt(system, spin, PointerIn(system, spin)) == state->pressed) {
                    NotifyArrow(system, spin, state->pressed);
                }
            }
        }
        return 0;
    case MSG_BUTTON1_UP:
    case MSG_CAPTURE_LOST:
        StopArrowRepeat(system, spin);
        if (state->pressed != Arrow::None) {
            // Cleared before the capture is released: if the release brings MSG_CAPTURE_LOST back
            // here, that call finds no held arrow and does no second release.
            state->pressed = Arrow::None;
            if (system.QueryCapture() == spin) {
                system.ReleaseCapture();
            }
            system.Invalidate(spin);
        }
        return message.message == MSG_BUTTON1_UP ? 1 : 0;
    case MSG_KEY:
        return Key(system, message);
    case MSG_SET_FOCUS:
    case MSG_ENABLE:
    case MSG_TEXT_CHANGED:
    case MSG_PRESENTATION_CHANGED:
        system.Invalidate(spin);
        return 0;
    default:
        return system.DefaultProcedure(message);
    }
}

} // namespace

bool RegisterSpinButtonClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = SPIN_BUTTON_CLASS;
    windowClass.procedure = Procedure;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
