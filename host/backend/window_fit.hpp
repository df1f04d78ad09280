// The live window's arithmetic, apart from any window: the scale a display's density asks
// for, the size and place of a starting window that fits the room the desktop leaves, where
// the screen sits inside a window of any size, and how window pixels and screen pixels map
// onto each other.
//
// When the user resizes the window the screen (the framebuffer the window system draws) takes
// the size the window holds at the scale the window opened at, within the sizes the host
// accepts; the picture is drawn at the largest size of the screen's shape the window holds, and
// centred, which leaves a margin where the division leaves pixels over or a bound was reached.
#pragma once

#include "host/message.hpp"
#include "host/raster/geometry.hpp"

#include <vector>

namespace host {

constexpr int MAX_LIVE_SCALE = 8;
// The density an ordinary display has, the one scale 1 is drawn for.
constexpr float ORDINARY_DPI = 96.0f;

// The whole scale nearest to `dpi` over the ordinary density, from 1 to MAX_LIVE_SCALE; 1 when
// the display does not know its density (0, negative, not a number).
int ScaleForDpi(float dpi);

// The frame a window manager puts around a window's drawing area, in display pixels.
struct FrameBorders {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The screen a window of `window` pixels shows at `scale` (taken within 1..MAX_LIVE_SCALE):
// whole screen pixels, each axis within MIN_SCREEN_SIZE..MAX_SCREEN_SIZE.
Size ScreenForWindow(Size window, int scale);

// Where the screen is drawn in a window of `window` pixels: the largest rectangle of the
// screen's shape that the window holds, centred; at least one pixel.
Rect ScreenPlacement(Size screen, Size window);

// The drawing area of the starting window, in display coordinates: the screen at `scale`, or
// smaller keeping its shape when that does not fit `usable` (the display less its panels) with
// the frame around it, centred there.
Rect FitWindow(Size screen, int scale, Rect usable, FrameBorders borders);

// The screen pixel shown at a window pixel; points in the margins or outside the window give
// the nearest pixel on the screen's edge.
Point WindowToScreen(Point window, Size screen, Rect placement);

// The window pixels that show some pixel of `area` (screen coordinates): exactly those, so
// that a changed area is drawn again and nothing more.
Rect ScreenToWindow(Rect area, Size screen, Rect placement);

// For each window position from `from` to `to` on one axis, the screen position it shows,
// where the placement spans `length` window pixels from `start` over `screenLength` pixels.
std::vector<int> SourceIndexes(int from, int to, int start, int length, int screenLength);

} // namespace host
