// The shape rasterizer: turns lines, rectangle frames, ellipses, arcs and polygons into sets of
// horizontal pixel spans in device coordinates. Pure geometry: no framebuffer, no clipping to a
// region, no colour. The painter paints the spans it gets from here.
//
// Every function only produces rows inside `window` (the painter passes its clip bounds), so the
// work is bounded by what can be seen, whatever the coordinates. Coordinates are expected within
// +-COORDINATE_LIMIT (the painter clamps them); all arithmetic is done in 64 bits.
#pragma once

#include <vector>

#include "host/raster/geometry.hpp"

namespace host {

inline constexpr int COORDINATE_LIMIT = 1 << 28;

struct Span {
    int y = 0, left = 0, right = 0; // pixels left <= x < right of row y

    friend bool operator==(const Span&, const Span&) = default;
};

// A set of pixels as spans. After Normalize() the spans are sorted by row and column, and no two
// spans of a row touch or overlap: every pixel is held once, which exclusive-or drawing needs.
class SpanSet {
public:
    void Add(int y, int left, int right) {
        if (right > left) {
            spans_.push_back(Span{y, left, right});
        }
    }
    void Normalize();
    void Clear() { spans_.clear(); }
    bool IsEmpty() const { return spans_.empty(); }
    const std::vector<Span>& Spans() const { return spans_; }

private:
    std::vector<Span> spans_;
};

// A line from a to b, both end points included, drawn with a square pen of width x width pixels
// centred on each pixel of the one-pixel line: the pen covers x - (width - 1) / 2 to x + width / 2
// (the same vertically). The one-pixel line has exactly one pixel per column when it is wider
// than high (else one per row); its pixel in each column is the nearest to the exact line, ties
// rounded away from the first end point's row. Line(a, b) and Line(b, a) are the same pixels.
// A width below 1 counts as 1. One span per row, so the set needs no normalizing.
void LineSpans(Point a, Point b, int width, const Rect& window, SpanSet* out);

// The frame of `rect` of `width` pixels, drawn inside the rectangle; a frame wider than half the
// rectangle fills it.
void FrameSpans(const Rect& rect, int width, const Rect& window, SpanSet* out);

// The ellipse inscribed in `bounds`: the pixels whose centre lies inside or on it. Symmetric about
// both axes of the bounds; touches all four edges of the bounds. Empty for empty bounds.
void EllipseSpans(const Rect& bounds, const Rect& window, SpanSet* out);

// The ring of the ellipse of width `width`: pixels of EllipseSpans(bounds) that are not in
// EllipseSpans of the bounds inset by `width` on every side.
void EllipseRingSpans(const Rect& bounds, int width, const Rect& window, SpanSet* out);

// Part of the ellipse between two angles in degrees, counter-clockwise as seen on the screen from
// the 3 o'clock direction, measured on the ellipse's parameter (the ellipse seen as a stretched
// circle). The sweep goes from `startAngle` counter-clockwise to `endAngle`; a sweep that is a
// multiple of 360 is the whole ellipse. The pixels of the ring of `width` (filled == false) or of
// the filled ellipse (filled == true, a pie slice) that any part of the sector meets, so that even
// a sweep narrower than a pixel shows; a pie slice always holds the centre pixel.
void ArcSpans(const Rect& bounds, int startAngle, int endAngle, int width, bool filled,
              const Rect& window, SpanSet* out);

// The inside of the polygon (closed from the last point back to the first) under the even-odd
// rule, with vertices at pixel centres: the pixels whose centre lies inside. The boundary itself
// is the painter's (it adds the outline).
void PolygonSpans(const std::vector<Point>& points, const Rect& window, SpanSet* out);

} // namespace host
