// Device geometry of the raster: points, half-open rectangles and regions (sets of pixels made of
// rectangles), in device coordinates: origin at the top-left pixel, x right, y down, integers.
//
// Not here: the window system's bottom-left window coordinates (the window system flips them
// before it calls the painter) and anything that draws.
#pragma once

#include <climits>
#include <vector>

namespace host {

struct Point {
    int x = 0, y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A half-open rectangle: it holds the pixels left <= x < right and top <= y < bottom. A rectangle
// whose right <= left or bottom <= top is empty; every empty rectangle means the same set.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    // Saturated at INT_MAX, so that rectangles spanning the whole int range do not overflow.
    int Width() const { return Extent(left, right); }
    int Height() const { return Extent(top, bottom); }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // The overlap of the two; Rect{} when they do not overlap, so that empty results compare equal.
    Rect Intersect(const Rect& other) const;
    // The smallest rectangle holding both; an empty operand is ignored.
    Rect Union(const Rect& other) const;
    Rect& Offset(int dx, int dy);

    friend bool operator==(const Rect&, const Rect&) = default;

private:
    static int Extent(int from, int to) {
        const long long extent = static_cast<long long>(to) - from;
        return extent <= 0 ? 0 : extent >= INT_MAX ? INT_MAX : static_cast<int>(extent);
    }
};

// A set of pixels kept as non-overlapping rectangles in a canonical banded form:
//   1. the rectangles are sorted by top, then left;
//   2. rectangles that share a top share their bottom (they form a band), and bands do not overlap
//      vertically;
//   3. within a band no two rectangles touch or overlap;
//   4. two bands that touch vertically never hold the same horizontal spans (they are merged).
// So two regions holding the same pixels hold the same rectangles, and operator== compares sets.
// Every operation restores the invariants; CheckInvariants() verifies them in asserts and tests.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& rect);

    void Add(const Rect& rect);
    void Add(const Region& other);
    void Subtract(const Rect& rect);
    void Subtract(const Region& other);
    void Intersect(const Rect& rect);
    void Intersect(const Region& other);
    void Offset(int dx, int dy);
    void Clear() { rects_.clear(); }

    bool IsEmpty() const { return rects_.empty(); }
    bool Contains(Point p) const;
    // The smallest rectangle holding every pixel of the region; Rect{} when empty.
    Rect Bounds() const;
    const std::vector<Rect>& Rects() const { return rects_; }
    bool CheckInvariants() const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    enum class Op { Union, Subtract, Intersect };
    static std::vector<Rect> Combine(const std::vector<Rect>& a, const std::vector<Rect>& b, Op op);

    std::vector<Rect> rects_;
};

} // namespace host
