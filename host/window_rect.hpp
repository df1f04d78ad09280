// Rectangles in window coordinates, and their conversion to and from device coordinates.
//
// Window coordinates have their origin at the bottom-left pixel of a window and y grows
// upwards; the raster's device coordinates have their origin at the top-left pixel and y grows
// downwards. These helpers are the one place where the flip is written. No window state here.
#pragma once

#include "host/raster/geometry.hpp"

namespace host {

// A half-open rectangle in window coordinates: it holds the pixels left <= x < right and
// bottom <= y < top. A rectangle whose right <= left or top <= bottom is empty.
struct WindowRect {
    int left = 0, bottom = 0, right = 0, top = 0;

    int Width() const { return right > left ? right - left : 0; }
    int Height() const { return top > bottom ? top - bottom : 0; }
    bool IsEmpty() const { return right <= left || top <= bottom; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= bottom && p.y < top;
    }
    WindowRect Intersect(const WindowRect& other) const {
        WindowRect r{left > other.left ? left : other.left,
                     bottom > other.bottom ? bottom : other.bottom,
                     right < other.right ? right : other.right, top < other.top ? top : other.top};
        return r.IsEmpty() ? WindowRect{} : r;
    }
    WindowRect& Offset(int dx, int dy) {
        left += dx;
        right += dx;
        bottom += dy;
        top += dy;
        return *this;
    }

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// A point of a window `height` pixels high, between the window's own coordinates and device
// coordinates relative to the window's top-left pixel. The flip is its own inverse.
constexpr Point FlipPoint(Point p, int height) {
    return {p.x, height - 1 - p.y};
}

// The same area in device coordinates relative to the window's top-left pixel, and back.
constexpr Rect ToDeviceRect(const WindowRect& r, int height) {
    return {r.left, height - r.top, r.right, height - r.bottom};
}
constexpr WindowRect ToWindowRect(const Rect& r, int height) {
    return {r.left, height - r.bottom, r.right, height - r.top};
}

} // namespace host
