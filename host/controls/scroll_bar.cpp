/*
 * Lays out, paints and runs a scroll bar. LayOutScrollBar turns the range, position and thumb size
 * into pixel offsets along one axis and ScrollPositionAt goes back from a thumb offset to a
 * position; painting and hit testing use the same layout, so what is drawn and what is hit agree.
 * Procedure hands messages to helpers that share one ScrollBarState per window. ButtonDown records
 * a press, Track (thumb) or the timer's Repeat (arrow or page) carries it on, and ButtonUp ends
 * it. The layout is worked out afresh at each use, so values may change during a press.
 */
#include "host/controls/scroll_bar.hpp"

#include "host/controls/arrow_repeat.hpp"

#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <algorithm>
#include <cstdint>

namespace host {

// ---- layout

ScrollBarLayout::Part ScrollBarLayout::PartAt(int offset) const {
    // The order of the tests matters, since each relies on the earlier ones having failed. Offsets
    // outside the bar are not refused: a negative one counts as UpArrow and one past the end as
    // DownArrow, so callers that care check the bounds first.
    if (offset < TrackStart()) {
        return Part::UpArrow;
    }
    if (offset >= TrackEnd()) {
        return Part::DownArrow;
    }
    if (offset < thumbStart) {
        return Part::PageUp;
    }
    return offset < thumbStart + thumbLength ? Part::Thumb : Part::PageDown;
}

// Example: length 100, breadth 16, range 0 to 30, position 10, 10 visible of 40. The arrows take
// 16 each, the track is 68, the thumb 68 * 10 / 40 = 17 and the room left 51; the offset is (510 +
// 15) / 30 = 17, so the thumb starts at 33.
ScrollBarLayout LayOutScrollBar(int length, int breadth, const ScrollBarValues& values) {
    ScrollBarLayout layout;
    layout.length = std::max(length, 0);
    // Capping at half the length keeps the arrows from overlapping and the track from going
    // negative: length 20 with breadth 16 gives two arrows of 10 and a track of 0.
    layout.arrow = std::min(std::max(breadth, 0), layout.length / 2);
    int track = layout.TrackEnd() - layout.TrackStart();
    int thumb = track;
    if (values.total <= 0) {
        thumb = MIN_THUMB;
    } else if (values.visible < values.total) {
        // Multiplied in 64 bits so that a long track times a large visible count cannot overflow.
        // When visible reaches total this branch is skipped and the thumb keeps the whole track.
        thumb = static_cast<int>(static_cast<long long>(track) * std::max(values.visible, 0) /
                                 values.total);
    }
    // The lower bound shrinks with a track shorter than MIN_THUMB, because std::clamp needs its
    // low bound not above its high one.
    thumb = std::clamp(thumb, std::min(MIN_THUMB, track), track);
    int span = values.last - values.first;
    int room = track - thumb;
    int offset = 0;
    // An empty range would divide by zero below, and without room the thumb cannot move; either
    // way it stays at the start of the track.
    if (span > 0 && room > 0) {
        long long along = static_cast<long long>(values.position - values.first) * room;
        // Adding half the span before dividing rounds to the nearest pixel instead of down.
        offset = static_cast<int>((along + span / 2) / span);
    }
    layout.thumbStart = layout.TrackStart() + std::clamp(offset, 0, room);
    layout.thumbLength = thumb;
    return layout;
}

// The inverse of the offset sum in LayOutScrollBar. In the example there, a thumb start of 33
// gives offset 17, then (17 * 30 + 25) / 51 = 10, the position it came from.
int ScrollPositionAt(const ScrollBarLayout& layout, const ScrollBarValues& values, int thumbStart) {
    int room = layout.TrackEnd() - layout.TrackStart() - layout.thumbLength;
    int span = values.last - values.first;
    if (room <= 0 || span <= 0) {
        return values.first;
    }
    // Dragging beyond either end of the track is held here, so the answer stays between first and
    // last.
    int offset = std::clamp(thumbStart - layout.TrackStart(), 0, room);
    long long along = static_cast<long long>(offset) * span;
    return values.first + static_cast<int>((along + room / 2) / room);
}

// ---- drawing

void DrawArrow(Painter& painter, const Rect& box, ArrowDirection direction, bool enabled) {
    DrawArrow(painter, box, direction,
              Theme::Get(enabled ? SystemColor::ButtonText : SystemColor::DisabledText));
}

void DrawArrow(Painter& painter, const Rect& box, ArrowDirection direction, Color color) {
    // A third of the shorter side, but at least 2 so that a tiny box still gets a shape. A 16 by
    // 16 box at 0, 0 gives size 5 and centre 8, 8, so the Up arrow has its tip at 8, 6 and its
    // base from 3, 10 to 13, 10.
    int size = std::max(2, std::min(box.Width(), box.Height()) / 3);
    int cx = box.left + box.Width() / 2;
    int cy = box.top + box.Height() / 2;
    std::vector<Point> points;
    switch (direction) {
    case ArrowDirection::Up:
        points = {{cx, cy - size / 2}, {cx - size, cy + size / 2}, {cx + size, cy + size / 2}};
        break;
    case ArrowDirection::Down:
        points = {{cx - size, cy - size / 2}, {cx + size, cy - size / 2}, {cx, cy + size / 2}};
        break;
    case ArrowDirection::Left:
        points = {{cx - size / 2, cy}, {cx + size / 2, cy - size}, {cx + size / 2, cy + size}};
        break;
    case ArrowDirection::Right:
        points = {{cx - size / 2, cy - size}, {cx + size / 2, cy}, {cx - size / 2, cy + size}};
        break;
    }
    painter.SetColor(color);
    painter.Polygon(points, Fill::Filled);
}

namespace {

// ---- the window

enum class Press { None, Arrow, Page, Thumb };

// Lives from MSG_CREATE to MSG_DESTROY. pressedPart and grab keep their old values after a press
// ends, so press must be looked at first.
struct ScrollBarState {
    ScrollBarValues values;
    Press press = Press::None;
    ScrollBarLayout::Part pressedPart = ScrollBarLayout::Part::Thumb;
    int grab = 0; // offset of the pointer into the thumb while dragging
};

bool IsVertical(const WindowSystem& system, Handle bar) {
    return (system.QueryStyle(bar) & SBS_VERTICAL) != 0;
}

// Swaps width and height for a vertical bar, so the layout arithmetic need not know the direction.
ScrollBarLayout Layout(const WindowSystem& system, Handle bar, const ScrollBarState& state) {
    Size size = system.QuerySize(bar);
    return IsVertical(system, bar) ? LayOutScrollBar(size.height, size.width, state.values)
                                   : LayOutScrollBar(size.width, size.height, state.values);
}

// Offset along the axis of a window point (vertical bars count from their top).
int AxisOffset(const WindowSystem& system, Handle bar, Point p) {
    // Window points have y growing upwards while the layout counts down from the top: in a bar 100
    // high, y = 99 is offset 0 and y = 0 is offset 99.
    return IsVertical(system, bar) ? system.QuerySize(bar).height - 1 - p.y : p.x;
}
int AxisOffset(const WindowSystem& system, Handle bar, Param packed) {
    return AxisOffset(system, bar, UnpackPoint(packed));
}

// A part of the bar along the axis, as a painter rectangle.
Rect PartRect(bool vertical, Size size, int start, int length) {
    return vertical ? Rect{0, start, size.width, start + length}
                    : Rect{start, 0, start + length, size.height};
}

void Paint(WindowSystem& system, Handle bar, const ScrollBarState& state) {
    DrawingContext context = system.BeginPaint(bar);
    Painter& painter = context.painter();
    bool vertical = IsVertical(system, bar);
    bool enabled = system.IsEnabled(bar);
    Size size = system.QuerySize(bar);
    ScrollBarLayout layout = Layout(system, bar, state);
    using Part = ScrollBarLayout::Part;

    Rect track =
        PartRect(vertical, size, layout.TrackStart(), layout.TrackEnd() - layout.TrackStart());
    painter.SetColor(Theme::Get(SystemColor::ScrollBar));
    painter.FillRectangle(track);
    // Darkens the stretch of track between the pressed side's arrow and the thumb. It follows the
    // current thumb, so it shrinks as paging brings the thumb nearer.
    if (state.press == Press::Page) {
        int start = state.pressedPart == Part::PageUp ? layout.TrackStart()
                                                      : layout.thumbStart + layout.thumbLength;
        int end = state.pressedPart == Part::PageUp ? layout.thumbStart : layout.TrackEnd();
        painter.SetColor(Theme::Get(SystemColor::ButtonShadow));
        painter.FillRectangle(PartRect(vertical, size, start, end - start));
    }
    Rect arrows[2] = {PartRect(vertical, size, 0, layout.arrow),
                      PartRect(vertical, size, layout.TrackEnd(), layout.arrow)};
    ArrowDirection directions[2] = {vertical ? ArrowDirection::Up : ArrowDirection::Left,
                                    vertical ? ArrowDirection::Down : ArrowDirection::Right};
    for (int i = 0; i < 2; ++i) {
        bool sunk = state.press == Press::Arrow &&
                    state.pressedPart == (i == 0 ? Part::UpArrow : Part::DownArrow);
        painter.SetColor(Theme::Get(SystemColor::ButtonFace));
        painter.FillRectangle(arrows[i]);
        DrawBevel(painter, arrows[i], sunk ? Bevel::Sunken : Bevel::Raised);
        DrawArrow(painter, arrows[i], directions[i], enabled);
    }
    // With an empty range the bar shows no thumb, which matches ButtonDown refusing to take one.
    if (enabled && state.values.last > state.values.first) {
        Rect thumb = PartRect(vertical, size, layout.thumbStart, layout.thumbLength);
        painter.SetColor(Theme::Get(SystemColor::ButtonFace));
        painter.FillRectangle(thumb);
        DrawBevel(painter, thumb, Bevel::Raised);
    }
    if (system.QueryFocus() == bar) {
        DrawFocusRect(painter, {2, 2, size.width - 2, size.height - 2});
    }
}

// Answers the position really set and does not notify the owner; callers that need a notification
// send it themselves. Needs first <= last, which MSG_SCROLL_BAR_SET_RANGE keeps.
int SetPosition(WindowSystem& system, Handle bar, ScrollBarState& state, int position) {
    int clamped = std::clamp(position, state.values.first, state.values.last);
    if (clamped != state.values.position) {
        state.values.position = clamped;
        system.Invalidate(bar);
    }
    return clamped;
}

// Goes through the signed type of pointer size, so a sender must widen a negative number the same
// way. A -5 sent as its low 16 bits alone would read as 65531, which Clamp16 turns into 32767.
int Signed(Param value) {
    return static_cast<int>(static_cast<std::intptr_t>(value));
}
int Clamp16(int value) {
    return std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX));
}

// The notification of a line or page part.
std::uint16_t StepOfPart(ScrollBarLayout::Part part) {
    using Part = ScrollBarLayout::Part;
    switch (part) {
    case Part::UpArrow:
        return SB_LINE_UP;
    case Part::DownArrow:
        return SB_LINE_DOWN;
    case Part::PageUp:
        return SB_PAGE_UP;
    case Part::PageDown:
        return SB_PAGE_DOWN;
    // The thumb has no step. Both callers rule it out beforehand, so 0 is not sent as a
    // notification.
    case Part::Thumb:
        break;
    }
    return 0;
}

Param ButtonDown(WindowSystem& system, const Message& message, ScrollBarState& state) {
    Handle bar = message.window;
    ScrollBarLayout layout = Layout(system, bar, state);
    int offset = AxisOffset(system, bar, message.param1);
    using Part = ScrollBarLayout::Part;
    Part part = layout.PartAt(offset);
    // Leaving before press is set and the capture taken also means that letting the button go
    // sends no end notification.
    if (part == Part::Thumb && state.values.last <= state.values.first) {
        return 1; // nothing to scroll: no thumb to take
    }
    state.pressedPart = part;
    state.press = part == Part::Thumb                                ? Press::Thumb
                  : part == Part::UpArrow || part == Part::DownArrow ? Press::Arrow
                                                                     : Press::Page;
    // Keeps the thumb from jumping to the pointer when dragged. With the thumb at 33 and a press
    // at 40, grab is 7; moving to 57 then puts the thumb's start at 50, not 57.
    state.grab = offset - layout.thumbStart;
    // With the capture, moves and the release still arrive when the pointer has left the bar.
    system.SetCapture(bar);
    system.Invalidate(bar);
    if (part != Part::Thumb) {
        StartArrowRepeat(system, bar);
        // Comes last because the owner may destroy the bar while handling it, after which the
        // state must not be touched.
        NotifyOwner(system, bar, StepOfPart(part));
    }
    return 1;
}

// The held arrow or track steps again while the pointer is on the part pressed (a page stops
// once the thumb has come under the pointer); the owner may have destroyed the bar meanwhile.
void Repeat(WindowSystem& system, Handle bar, ScrollBarState& state) {
    // A tick that finds no arrow or page held just ends the repeat.
    if (state.press != Press::Arrow && state.press != Press::Page) {
        StopArrowRepeat(system, bar);
        return;
    }
    ContinueArrowRepeat(system, bar);
    const Point pointer = PointerIn(system, bar);
    const Size size = system.QuerySize(bar);
    // PartAt looks along the axis only, so a pointer beside the bar has to be ruled out
    // separately.
    const bool across = IsVertical(system, bar) ? pointer.x >= 0 && pointer.x < size.width
                                                : pointer.y >= 0 && pointer.y < size.height;
    const ScrollBarLayout layout = Layout(system, bar, state);
    const int offset = AxisOffset(system, bar, pointer);
    // The bounds are tested because PartAt would take an offset outside the bar for an arrow.
    // Straying off the part skips the step but leaves the press as it is, so stepping can resume
    // when the pointer returns.
    if (across && offset >= 0 && offset < layout.length &&
        layout.PartAt(offset) == state.pressedPart) {
        NotifyOwner(system, bar, StepOfPart(state.pressedPart));
    }
}

void Track(WindowSystem& system, const Message& message, ScrollBarState& state) {
    Handle bar = message.window;
    ScrollBarLayout layout = Layout(system, bar, state);
    int start = AxisOffset(system, bar, message.param1) - state.grab;
    int position = ScrollPositionAt(layout, state.values, start);
    // Small moves that round to the same position send nothing. The new position is stored before
    // the notification, so an owner that queries it gets the dragged one.
    if (position != state.values.position) {
        SetPosition(system, bar, state, position);
        NotifyOwner(system, bar, SB_SLIDER_TRACK);
    }
}

void ButtonUp(WindowSystem& system, Handle bar, ScrollBarState& state) {
    Press press = state.press;
    // Cleared before the capture is released, so that a MSG_CAPTURE_LOST caused by the release
    // finds no press and does not end it a second time. The local copy still tells which
    // notification is due.
    state.press = Press::None;
    StopArrowRepeat(system, bar);
    system.Invalidate(bar);
    // After MSG_CAPTURE_LOST the capture may belong to another window, which must keep it.
    if (system.QueryCapture() == bar) {
        system.ReleaseCapture();
    }
    if (press == Press::Thumb) {
        NotifyOwner(system, bar, SB_SLIDER_POSITION);
    } else if (press != Press::None) {
        NotifyOwner(system, bar, SB_END_SCROLL);
    }
}

Param Key(WindowSystem& system, const Message& message) {
    KeyInfo key = UnpackKey(message.param1, message.param2);
    bool vertical = IsVertical(system, message.window);
    std::uint16_t code = 0;
    if (!key.up) {
        switch (key.scanCode) {
        case SC_UP:
        case SC_LEFT:
            // Keys across the bar's axis give 0 and go to the owner: Left on a vertical bar
            // compares false with true. On a horizontal bar Left compares false with false and
            // becomes SB_LINE_UP.
            code = (key.scanCode == SC_UP) == vertical ? SB_LINE_UP : 0;
            break;
        case SC_DOWN:
        case SC_RIGHT:
            code = (key.scanCode == SC_DOWN) == vertical ? SB_LINE_DOWN : 0;
            break;
        case SC_PAGE_UP:
            code = SB_PAGE_UP;
            break;
        case SC_PAGE_DOWN:
            code = SB_PAGE_DOWN;
            break;
        case SC_HOME:
            code = SB_TOP;
            break;
        case SC_END:
            code = SB_BOTTOM;
            break;
        default:
            break;
        }
    }
    // Key releases land here too, even for keys whose press the bar used.
    if (code == 0) {
        return PassKeyToOwner(system, message);
    }
    // The position is left alone here; the owner answers the code by setting a new one.
    NotifyOwner(system, message.window, code);
    return 1;
}

Param Procedure(WindowSystem& system, const Message& message) {
    Handle bar = message.window;
    ScrollBarState* state = StateOf<ScrollBarState>(system, bar);
    // Before the state is attached and after it is detached there is nothing to work on, so such
    // messages get the default handling.
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE:
        AttachState<ScrollBarState>(system, bar);
        return 0;
    case MSG_DESTROY:
        DetachState<ScrollBarState>(system, bar);
        return 0;
    case MSG_PAINT:
        Paint(system, bar, *state);
        return 0;
    case MSG_BUTTON1_DOWN:
    // Treated as a plain press, so that quick clicking on an arrow steps once for each click.
    case MSG_BUTTON1_DOUBLE_CLICK:
        return ButtonDown(system, message, *state);
    case MSG_MOUSE_MOVE:
        // A held arrow or page ignores moves; its Repeat reads the pointer itself at each tick.
        if (state->press == Press::Thumb) {
            Track(system, message, *state);
        }
        return 1;
    case MSG_BUTTON1_UP:
        if (state->press != Press::None) {
            ButtonUp(system, bar, *state);
        }
        return 1;
    // Losing the capture ends the press as a release would, so the owner still hears that
    // scrolling is over.
    case MSG_CAPTURE_LOST:
        if (state->press != Press::None) {
            ButtonUp(system, bar, *state);
        }
        return 0;
    case MSG_KEY:
        return Key(system, message);
    case MSG_TIMER:
        if (message.param1 == ARROW_REPEAT_TIMER) {
            Repeat(system, bar, *state);
        }
        return 0;
    case MSG_SET_FOCUS:
    case MSG_ENABLE:
    case MSG_SIZE:
        system.Invalidate(bar);
        return 0;
    case MSG_SCROLL_BAR_SET_RANGE: {
        int first = Clamp16(Signed(message.param1));
        // A last below first is raised to it (10 to 5 becomes 10 to 10), which keeps the bounds in
        // order for the clamps here and in SetPosition.
        int last = std::max(first, Clamp16(Signed(message.param2)));
        state->values.first = first;
        state->values.last = last;
        // A position outside the new range is pulled in without a notification.
        state->values.position = std::clamp(state->values.position, first, last);
        system.Invalidate(bar);
        return 1;
    }
    case MSG_SCROLL_BAR_SET_POSITION:
        return static_cast<Param>(
            static_cast<std::intptr_t>(SetPosition(system, bar, *state, Signed(message.param1))));
    case MSG_SCROLL_BAR_QUERY_POSITION:
        return static_cast<Param>(static_cast<std::intptr_t>(state->values.position));
    case MSG_SCROLL_BAR_QUERY_RANGE:
        // Each end travels as 16 bits, which Clamp16 made sure it fits. A first of -1 is packed as
        // 65535, so the reader must cast each half back to a signed 16-bit value.
        return PackParam(static_cast<std::uint16_t>(state->values.first),
                         static_cast<std::uint16_t>(state->values.last));
    case MSG_SCROLL_BAR_SET_THUMB_SIZE:
        // Negative sizes become 0, and a total of 0 makes LayOutScrollBar use the smallest thumb.
        state->values.visible = std::max(0, Clamp16(Signed(message.param1)));
        state->values.total = std::max(0, Clamp16(Signed(message.param2)));
        system.Invalidate(bar);
        return 1;
    default:
        return system.DefaultProcedure(message);
    }
}

} // namespace

bool RegisterScrollBarClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = SCROLL_BAR_CLASS;
    windowClass.procedure = Procedure;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
