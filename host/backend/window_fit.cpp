/*
 * Converts between window pixels and screen pixels and places the picture in the window, in
 * integer arithmetic. ScreenPlacement finds the centred rectangle; the mapping functions take that
 * rectangle back as `placement`, so both directions agree as long as callers pass the same one.
 * ScreenPosition rounds down and WindowPosition rounds up, which makes the second give the first
 * window pixel that the first maps to a given screen pixel.
 */
#include "host/backend/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// Division rounding towards minus infinity and towards plus infinity; products of pixel
// positions are taken in 64 bits, so no display size overflows them.
long long FloorDivide(long long a, long long b) {
    // C++ division cuts towards zero, so one is taken off when there is a remainder and the signs
    // differ: -7 / 2 gives -3, corrected to -4.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
long long CeilDivide(long long a, long long b) {
    return -FloorDivide(-a, b);
}

// The screen position shown at window position `d` on one axis.
int ScreenPosition(int d, int start, int length, int screenLength) {
    // With 2 screen pixels over 3 window pixels, offsets 0, 1 and 2 show 0, 0 and 1. The length is
    // at least 1 so that an empty placement cannot divide by zero.
    const long long position =
        FloorDivide(static_cast<long long>(d - start) * screenLength, std::max(length, 1));
    return static_cast<int>(std::clamp<long long>(position, 0, screenLength - 1));
}

// The first window position on one axis that shows screen position `s` or one after it.
int WindowPosition(int s, int start, int length, int screenLength) {
    // The same 2 over 3 case: screen pixel 1 starts at the ceiling of 3 / 2, offset 2.
    return start + static_cast<int>(CeilDivide(static_cast<long long>(s) * length, screenLength));
}

} // namespace

int ScaleForDpi(float dpi) {
    // Written as a negation so that a NaN, which fails every comparison, ends here too.
    if (!(dpi > 0.0f)) {
        return 1;
    }
    // 120 dpi gives 1.25 and scale 1; 144 dpi gives 1.5 and scale 2. The clamp comes before the
    // cast, so a huge density still fits an int.
    const float scale = std::round(dpi / ORDINARY_DPI);
    return static_cast<int>(std::clamp(scale, 1.0f, static_cast<float>(MAX_LIVE_SCALE)));
}

Size ScreenForWindow(Size window, int scale) {
    const int each = std::clamp(scale, 1, MAX_LIVE_SCALE);
    auto axis = [each](int pixels) {
        return std::clamp(pixels / each, MIN_SCREEN_SIZE, MAX_SCREEN_SIZE);
    };
    return Size{axis(window.width), axis(window.height)};
}

Rect ScreenPlacement(Size screen, Size window) {
    const long long width = std::max(window.width, 1);
    const long long height = std::max(window.height, 1);
    long long shownWidth = width;
    long long shownHeight = height;
    // Compares the two shapes by cross products, without fractions. A 640x480 screen in a 1000x500
    // window is bounded by the height: 500 * 640 / 480 gives a width of 666 and a left margin of
    // 167.
    if (width * screen.height <= height * screen.width) {
        shownHeight = std::max(1LL, width * screen.height / screen.width);
    } else {
        shownWidth = std::max(1LL, height * screen.width / screen.height);
    }
    const int left = static_cast<int>((width - shownWidth) / 2);
    const int top = static_cast<int>((height - shownHeight) / 2);
    return Rect{left, top, left + static_cast<int>(shownWidth),
                top + static_cast<int>(shownHeight)};
}

Rect FitWindow(Size screen, int scale, Rect usable, FrameBorders borders) {
    const Size room{std::max(1, usable.Width() - borders.left - borders.right),
                    std::max(1, usable.Height() - borders.top - borders.bottom)};
    const long long wanted = std::clamp(scale, 1, MAX_LIVE_SCALE);
    const Size bounded{static_cast<int>(std::min<long long>(screen.width * wanted, room.width)),
                       static_cast<int>(std::min<long long>(screen.height * wanted, room.height))};
    const Rect placement = ScreenPlacement(screen, bounded);
    // Only the placement's size is used; it is centred afresh in the whole room, inside the
    // borders.
    const int left = usable.left + borders.left + (room.width - placement.Width()) / 2;
    const int top = usable.top + borders.top + (room.height - placement.Height()) / 2;
    return Rect{left, top, left + placement.Width(), top + placement.Height()};
}

Point WindowToScreen(Point window, Size screen, Rect placement) {
    return Point{ScreenPosition(window.x, placement.left, placement.Width(), screen.width),
                 ScreenPosition(window.y, placement.top, placement.Height(), screen.height)};
}

Rect ScreenToWindow(Rect area, Size screen, Rect placement) {
    const Rect shown = area.Intersect(Rect{0, 0, screen.width, screen.height});
    if (shown.IsEmpty()) {
        return Rect{};
    }
    // Right and bottom are exclusive, so mapping them upwards gives the first window pixel past
    // the area.
    const Rect device{
        WindowPosition(shown.left, placement.left, placement.Width(), screen.width),
        WindowPosition(shown.top, placement.top, placement.Height(), screen.height),
        WindowPosition(shown.right, placement.left, placement.Width(), screen.width),
        WindowPosition(shown.bottom, placement.top, placement.Height(), screen.height)};
    return device.Intersect(placement);
}

std::vector<int> SourceIndexes(int from, int to, int start, int length, int screenLength) {
    std::vector<int> indexes;
    indexes.reserve(static_cast<std::size_t>(std::max(0, to - from)));
    for (int d = from; d < to; ++d) {
        indexes.push_back(ScreenPosition(d, start, length, screenLength));
    }
    return indexes;
}

} // namespace host
