// Scroll bars, vertical and horizontal: a range, a position clamped to it, a thumb sized by
// how much of the whole is visible, two arrows and the track between them. The bar reports
// what the person did (line, page, thumb tracking, end of tracking) and moves its thumb itself
// only while it is dragged; for lines and pages the owner decides the new position and sets it
// (MSG_SCROLL_BAR_SET_POSITION), which the bar clamps. An arrow or the track held down repeats
// its line or page while the pointer stays on the part pressed (arrow_repeat.hpp).
//
// The arithmetic of the layout is ScrollBarLayout, free of windows so it can be tested alone.
// Not here: what is scrolled (the owner's), frame scroll bars' placement (the frame's).
#pragma once

#include "host/controls/control_paint.hpp"

namespace host {

class WindowSystem;

inline constexpr const char* SCROLL_BAR_CLASS = "ScrollBar";

inline constexpr std::uint32_t SBS_HORIZONTAL = 0;
inline constexpr std::uint32_t SBS_VERTICAL = 0x00010000;

// Positions and ranges are signed 16-bit values carried in param1/param2 as signed numbers.
enum ScrollBarMessage : std::uint32_t {
    MSG_SCROLL_BAR_SET_RANGE = MSG_SCROLL_BAR_FIRST, // param1 = first, param2 = last
    MSG_SCROLL_BAR_SET_POSITION,                     // param1 = position (clamped); answers it
    MSG_SCROLL_BAR_QUERY_POSITION,                   // answers the position
    MSG_SCROLL_BAR_QUERY_RANGE,                      // answers PackParam(first, last)
    MSG_SCROLL_BAR_SET_THUMB_SIZE,                   // param1 = visible, param2 = total
};

// Notification codes (MSG_CONTROL). During tracking the position is the thumb's.
enum ScrollBarNotification : std::uint16_t {
    SB_LINE_UP = 1, // towards the first value (up, or left)
    SB_LINE_DOWN = 2,
    SB_PAGE_UP = 3,
    SB_PAGE_DOWN = 4,
    SB_SLIDER_TRACK = 5,    // the thumb was dragged to a new position
    SB_SLIDER_POSITION = 6, // the thumb was let go (end of tracking)
    SB_END_SCROLL = 7,      // the button came up after a line or page
    SB_TOP = 8,             // Home key
    SB_BOTTOM = 9,          // End key
};

// The parts of a bar along its axis, in pixels from its top (vertical) or left (horizontal).
struct ScrollBarLayout {
    int length = 0; // of the whole bar along the axis
    int arrow = 0;  // length of each arrow
    int thumbStart = 0;
    int thumbLength = 0;

    int TrackStart() const { return arrow; }
    int TrackEnd() const { return length - arrow; }

    enum class Part { UpArrow, PageUp, Thumb, PageDown, DownArrow };
    Part PartAt(int offset) const;
};

struct ScrollBarValues {
    int first = 0;
    int last = 100;
    int position = 0;
    int visible = 0; // thumb size: visible of total (0 total: the smallest thumb)
    int total = 0;
};

// The layout of a bar `length` long and `breadth` across (arrows are square, but share a bar
// too short for two squares). The thumb is at least MIN_THUMB long unless the track is shorter.
inline constexpr int MIN_THUMB = 8;
ScrollBarLayout LayOutScrollBar(int length, int breadth, const ScrollBarValues& values);
// The position whose thumb starts at `thumbStart`, rounded to the nearest and clamped.
int ScrollPositionAt(const ScrollBarLayout& layout, const ScrollBarValues& values, int thumbStart);

bool RegisterScrollBarClass(WindowSystem& system);

// Draws an arrow head pointing `direction` centred in `box`, for the controls that show arrows.
enum class ArrowDirection { Up, Down, Left, Right };
void DrawArrow(Painter& painter, const Rect& box, ArrowDirection direction, bool enabled);
// The same in a colour of the caller's, for arrows on a highlight.
void DrawArrow(Painter& painter, const Rect& box, ArrowDirection direction, Color color);

} // namespace host
