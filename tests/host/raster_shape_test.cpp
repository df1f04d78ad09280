// Lines and shapes as drawn by the painter: end points, widths, and filled shapes against their
// outlines and against the exact geometry they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "host/raster/painter.hpp"

namespace host {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// With the origin at 20, shape coordinates from -20 to 219 are visible. The largest shape ends at
// 200, and a pen of width 7 around x = -6 reaches back to -9, so both fit. A larger shape needs a
// larger SIZE, or its pixels are missing from the set.
constexpr int SIZE = 240;
constexpr Color INK = 0xFFFFFF;

// Runs `draw` on a new framebuffer and returns the pixels it painted, in the shape's own
// coordinates. Each call has its own painter, so a line width set in one drawing cannot affect the
// next.
template <typename Draw> PixelSet Drawn(Draw draw) {
    Framebuffer fb(SIZE, SIZE);
    Painter painter(fb);
    painter.SetColor(INK);
    painter.SetOrigin({20, 20}); // room for shapes at small negative coordinates
    draw(painter);
    PixelSet s;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Only pixels in INK count as drawn, so the callback must leave the colour alone.
            if (fb.Pixel(x, y) == INK) {
                s.insert({x - 20, y - 20});
            }
        }
    }
    return s;
}

bool IsSubset(const PixelSet& a, const PixelSet& b) {
    // An empty `a` is a subset of everything, so callers that need an actual drawing have to check
    // for that separately.
    for (const auto& p : a) {
        if (b.count(p) == 0) {
            return false;
        }
    }
    return true;
}

// No pixel of `inner` has a 4-neighbour outside `all`: `all` minus `inner` closes it in.
bool IsEnclosed(const PixelSet& inner, const PixelSet& all) {
    for (const auto& [x, y] : inner) {
        // Only the four direct neighbours are tested, so an outline whose pixels touch just at
        // their corners still counts as closed. An empty `inner` passes too, as happens when the
        // outline fills the whole shape.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (all.count({x + dx, y + dy}) == 0) {
                return false;
            }
        }
    }
    return true;
}

PixelSet Minus(const PixelSet& a, const PixelSet& b) {
    PixelSet r;
    for (const auto& p : a) {
        if (b.count(p) == 0) {
            r.insert(p);
        }
    }
    return r;
}

// ---- lines

struct LineCase {
    Point a, b;
};
// A single point, horizontal, vertical and exact diagonal lines, then shallow and steep ones in
// various directions, some with negative coordinates.
const LineCase LINES[] = {
    {{0, 0}, {0, 0}},    {{0, 0}, {17, 0}},   {{5, 3}, {5, 40}},   {{0, 0}, {30, 30}},
    {{0, 0}, {3, 1}},    {{40, 2}, {1, 15}},  {{10, 60}, {13, 1}}, {{0, 50}, {97, 0}},
    {{33, 7}, {-6, 29}}, {{80, 80}, {2, 79}}, {{-5, 100}, {7, 0}},
};

TEST(LineTest, OnePixelLineFollowsTheExactLine) {
    for (const LineCase& c : LINES) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
        const PixelSet line = Drawn([&](Painter& p) { p.Line(c.a, c.b); });
        const PixelSet reversed = Drawn([&](Painter& p) { p.Line(c.b, c.a); });
        // The direction must not matter, even where the exact line passes midway between two
        // pixels. On the line from (80, 80) to (2, 79) this happens at x = 41, where the exact y
        // is 79.5.
        EXPECT_EQ(line, reversed);
        EXPECT_EQ(line.count({c.a.x, c.a.y}), 1u);
        EXPECT_EQ(line.count({c.b.x, c.b.y}), 1u);
        const int dx = std::abs(c.b.x - c.a.x), dy = std::abs(c.b.y - c.a.y);
        // The major axis is the one with the longer extent, and it advances by one per pixel.
        // Equal extents count as x-major, and so does the single point.
        const bool xMajor = dx >= dy;
        // The end points are included, hence the 1: (0, 0) to (3, 1) has max(3, 1) + 1 = 4 pixels.
        ASSERT_EQ(line.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        std::set<int> majors;
        for (const auto& [x, y] : line) {
            // Inside the segment's box, one pixel per major step, nearest the exact line.
            EXPECT_GE(x, std::min(c.a.x, c.b.x));
            EXPECT_LE(x, std::max(c.a.x, c.b.x));
            majors.insert(xMajor ? x : y);
            // The test for dx > 0 keeps the single point from dividing by zero. The other branch
            // needs no such test, since there dy is greater than dx and so at least 1.
            if (xMajor && dx > 0) {
                const double exact = c.a.y + double(x - c.a.x) * (c.b.y - c.a.y) / (c.b.x - c.a.x);
                // Exactly half a pixel is allowed, so a tie may round either way here; the
                // comparison with the reversed line makes sure it always rounds the same way.
                EXPECT_LE(std::abs(y - exact), 0.5) << x << "," << y;
            } else if (!xMajor) {
                const double exact = c.a.x + double(y - c.a.y) * (c.b.x - c.a.x) / (c.b.y - c.a.y);
                EXPECT_LE(std::abs(x - exact), 0.5) << x << "," << y;
            }
        }
        // No two pixels share a position on the major axis. Together with the pixel count and the
        // box, this means that each step has exactly one pixel and that there are no gaps.
        EXPECT_EQ(majors.size(), line.size());
    }
}

TEST(LineTest, ShallowLineSteps) {
    EXPECT_EQ(Drawn([](Painter& p) {
                  // The exact heights at x = 1 and x = 2 are 0.33 and 0.67, which round to 0 and
                  // 1, so the step falls in the middle.
                  p.Line({0, 0}, {3, 1});
              }),
              (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
}

// The wide line is the one-pixel line with a square pen of the width stamped on every pixel:
// the pen covers x - (w - 1) / 2 .. x + w / 2, and the same vertically.
TEST(LineTest, WideLineIsSquarePenAlongThePath) {
    for (const LineCase& c : LINES) {
        const PixelSet path = Drawn([&](Painter& p) { p.Line(c.a, c.b); });
        for (int width : {2, 3, 4, 7}) {
            SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << ","
                                            << c.b.y << " width " << width);
            PixelSet stamped;
            for (const auto& [x, y] : path) {
                // The minus applies before the division, and integer division cuts towards zero.
                // Width 2 gives -1 / 2 = 0 up to 1, width 3 gives -1 to 1, and width 4 gives -3 /
                // 2 = -1 up to 2. Even pens therefore reach one pixel further right and down.
                for (int oy = -(width - 1) / 2; oy <= width / 2; ++oy) {
                    for (int ox = -(width - 1) / 2; ox <= width / 2; ++ox) {
                        stamped.insert({x + ox, y + oy});
                    }
                }
            }
            EXPECT_EQ(Drawn([&](Painter& p) {
                          p.SetLineWidth(width);
                          p.Line(c.a, c.b);
                      }),
                      stamped);
        }
    }
}

TEST(LineTest, WidthsOfAHorizontalLine) {
    struct Case {
        int width;
        Rect covered;
    };
    // Width 0 draws the same as width 1. The pen also lengthens the line at its ends: columns 10
    // to 20 become 9 to 21 with width 3, and 9 to 22 with width 4.
    const Case cases[] = {{0, {10, 10, 21, 11}},
                          {1, {10, 10, 21, 11}},
                          {2, {10, 10, 22, 12}},
                          {3, {9, 9, 22, 12}},
                          {4, {9, 9, 23, 13}}};
    for (const Case& c : cases) {
        PixelSet expected;
        for (int y = c.covered.top; y < c.covered.bottom; ++y) {
            for (int x = c.covered.left; x < c.covered.right; ++x) {
                expected.insert({x, y});
            }
        }
        EXPECT_EQ(Drawn([&](Painter& p) {
                      p.SetLineWidth(c.width);
                      p.Line({10, 10}, {20, 10});
                  }),
                  expected)
            << "width " << c.width;
    }
}

TEST(LineTest, PolylineDrawsSharedPointsOnce) {
    // Under Xor a corner drawn twice would vanish; a polyline must keep it.
    Framebuffer fb(20, 20);
    Painter p(fb);
    p.SetMix(Mix::Xor);
    p.SetColor(INK);
    // The last segment returns to the start, so (2, 2) is shared by the first and last segments,
    // which do not follow one another in the list. Skipping only the first pixel of each following
    // segment would not be enough.
    p.Polyline({{2, 2}, {10, 2}, {10, 10}, {2, 2}});
    EXPECT_EQ(fb.Pixel(10, 2), INK);
    EXPECT_EQ(fb.Pixel(2, 2), INK);
    EXPECT_EQ(fb.Pixel(10, 10), INK);
}

// ---- rectangles

TEST(RectangleTest, FillAndFrameStayInside) {
    const Rect r{3, 4, 40, 25};
    PixelSet area;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            area.insert({x, y});
        }
    }
    EXPECT_EQ(Drawn([&](Painter& p) { p.FillRectangle(r); }), area);
    // The rectangle is 37 x 21. With a width of 10 only row 14 stays open between the bands, with
    // 11 they overlap and fill everything, and with 50 they are wider than the rectangle itself.
    for (int width : {1, 2, 5, 10, 11, 50}) {
        PixelSet frame;
        for (const auto& [x, y] : area) {
            // Unlike the pen of a line, which is centred on its path, the frame grows only inwards
            // from the bounds.
            if (x < r.left + width || x >= r.right - width || y < r.top + width ||
                y >= r.bottom - width) {
                frame.insert({x, y});
            }
        }
        EXPECT_EQ(Drawn([&](Painter& p) {
                      p.SetLineWidth(width);
                      p.Rectangle(r);
                  }),
                  frame)
            << "width " << width;
    }
    // Left equals right, so the rectangle is empty and must not leave even a single column.
    EXPECT_TRUE(Drawn([](Painter& p) { p.FillRectangle({5, 5, 5, 20}); }).empty());
}

// ---- ellipses and arcs

const Rect ELLIPSES[] = {{0, 0, 1, 1},   {0, 0, 2, 2},     {0, 0, 3, 3},     {0, 0, 10, 10},
                         {5, 7, 16, 14}, {0, 0, 1, 20},    {0, 0, 20, 1},    {0, 0, 2, 100},
                         {0, 0, 100, 2}, {-3, -4, 60, 33}, {0, 0, 200, 120}, {0, 0, 5, 5}};

TEST(EllipseTest, FilledEllipseMatchesTheExactEllipse) {
    for (const Rect& b : ELLIPSES) {
        SCOPED_TRACE(testing::Message()
                     << b.left << "," << b.top << "," << b.right << "," << b.bottom);
        const PixelSet filled = Drawn([&](Painter& p) { p.Ellipse(b, Fill::Filled); });
        // The geometry is continuous here: pixel x covers x to x + 1 and its centre is x + 0.5.
        // Bounds of 0 to 3 give a centre of 1.5, the middle of pixel 1.
        const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
        const double rx = b.Width() / 2.0, ry = b.Height() / 2.0;
        auto inside = [&](double x, double y) {
            // The small tolerance keeps rounding errors from excluding a point that lies exactly
            // on the ellipse.
            return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1.0 + 1e-9;
        };
        int touched = 0;
        for (int y = b.top; y < b.bottom; ++y) {
            for (int x = b.left; x < b.right; ++x) {
                // Every pixel whose centre is inside is drawn, and every drawn pixel reaches the
                // ellipse (its nearest point to the centre is inside).
                if (inside(x + 0.5, y + 0.5)) {
                    EXPECT_EQ(filled.count({x, y}), 1u) << x << "," << y;
                }
                if (filled.count({x, y}) != 0) {
                    ++touched;
                    // Clamping the centre to the pixel's square gives the point nearest to it. In
                    // the 10 x 10 circle, (1, 1) must be drawn, as its centre gives 0.98. (0, 0)
                    // must not be, as its nearest point (1, 1) gives 1.28. (0, 2) may be either:
                    // its centre gives 1.06, but its nearest point 0.8.
                    const double nx = std::clamp(cx, double(x), double(x + 1));
                    const double ny = std::clamp(cy, double(y), double(y + 1));
                    EXPECT_TRUE(inside(nx, ny)) << x << "," << y;
                }
            }
        }
        // Only pixels within the bounds were counted, so a larger set means that something was
        // painted outside them.
        EXPECT_EQ(static_cast<std::size_t>(touched), filled.size()) << "pixels outside the bounds";
        // Inscribed: it reaches all four sides of its bounds.
        int minX = 1 << 20, maxX = -(1 << 20), minY = 1 << 20, maxY = -(1 << 20);
        for (const auto& [x, y] : filled) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            // Symmetric about both axes of the bounds.
            EXPECT_EQ(filled.count({b.left + b.right - 1 - x, y}), 1u);
            // The last row is bottom - 1, hence the 1: for bounds from 7 to 14, row 7 mirrors to 7
            // + 14 - 1 - 7 = 13.
            EXPECT_EQ(filled.count({x, b.top + b.bottom - 1 - y}), 1u);
        }
        // The maxima are the last pixels drawn, while a Rect ends one past them. An empty drawing
        // would keep the starting values and fail here.
        EXPECT_EQ((Rect{minX, minY, maxX + 1, maxY + 1}), b);
    }
}

TEST(EllipseTest, OutlineLiesInTheFilledEllipseAndEnclosesIt) {
    for (const Rect& b : ELLIPSES) {
        const PixelSet filled = Drawn([&](Painter& p) { p.Ellipse(b, Fill::Filled); });
        for (int width : {1, 2, 4}) {
            SCOPED_TRACE(testing::Message() << b.left << "," << b.top << "," << b.right << ","
                                            << b.bottom << " width " << width);
            const PixelSet outline = Drawn([&](Painter& p) {
                p.SetLineWidth(width);
                p.Ellipse(b, Fill::Outline);
            });
            EXPECT_TRUE(IsSubset(outline, filled));
            // The pixels left open by the outline must not touch anything beyond the ellipse. A
            // gap in the outline would let one of them do so.
            EXPECT_TRUE(IsEnclosed(Minus(filled, outline), filled));
            // An opening is only required where both sides are longer than two line widths. The 3
            // x 3 ellipse must stay open with width 1, but with width 2 the outline may fill it.
            if (b.Width() > 2 * width && b.Height() > 2 * width) {
                EXPECT_LT(outline.size(), filled.size());
            }
        }
    }
}

TEST(ArcTest, ArcsArePartsOfTheirEllipse) {
    const Rect b{0, 0, 81, 61};
    const PixelSet ring = Drawn([&](Painter& p) { p.Ellipse(b, Fill::Outline); });
    const PixelSet disc = Drawn([&](Painter& p) { p.Ellipse(b, Fill::Filled); });
    struct Case {
        int start, end;
    };
    for (const Case& c : {Case{0, 90}, Case{45, 300}, Case{300, 45}, Case{-90, 90}, Case{10, 11}}) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        const PixelSet arc = Drawn([&](Painter& p) { p.Arc(b, c.start, c.end, Fill::Outline); });
        // Swapping the angles gives the remaining part of the ellipse, because an arc runs from
        // its start onwards to its end, through 0 if necessary: 45 to 300 is completed by 300 to
        // 45.
        const PixelSet rest = Drawn([&](Painter& p) { p.Arc(b, c.end, c.start, Fill::Outline); });
        const PixelSet pie = Drawn([&](Painter& p) { p.Arc(b, c.start, c.end, Fill::Filled); });
        EXPECT_FALSE(arc.empty());
        EXPECT_TRUE(IsSubset(arc, ring));
        EXPECT_TRUE(IsSubset(arc, pie));
        EXPECT_TRUE(IsSubset(pie, disc));
        EXPECT_EQ(pie.count({40, 30}), 1u); // a pie slice holds the centre
        // An arc and the rest of the ellipse together are the whole outline.
        PixelSet both = arc;
        // The two arcs may share pixels where they meet, so the check is on their union and not on
        // the sum of their sizes.
        both.insert(rest.begin(), rest.end());
        EXPECT_EQ(both, ring);
    }
    // Mirroring the picture mirrors the angles: upside down a sector s..e becomes -e..-s, and
    // left to right 180-e..180-s. Both edges of a sector are treated alike.
    auto mirrored = [&](const PixelSet& s, bool vertical) {
        PixelSet m;
        for (const auto& [x, y] : s) {
            m.insert(vertical ? std::pair{x, b.top + b.bottom - 1 - y}
                              : std::pair{b.left + b.right - 1 - x, y});
        }
        return m;
    };
    for (const Case& c : {Case{0, 90}, Case{17, 250}, Case{300, 45}, Case{10, 11}}) {
        for (const Fill fill : {Fill::Outline, Fill::Filled}) {
            SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " mirrored");
            const PixelSet arc = Drawn([&](Painter& p) { p.Arc(b, c.start, c.end, fill); });
            // Mirroring also reverses the direction of rotation, so start and end change places:
            // 17 to 250 becomes -250 to -17, and left to right it becomes -70 to 163.
            EXPECT_EQ(mirrored(arc, true),
                      Drawn([&](Painter& p) { p.Arc(b, -c.end, -c.start, fill); }));
            EXPECT_EQ(mirrored(arc, false),
                      Drawn([&](Painter& p) { p.Arc(b, 180 - c.end, 180 - c.start, fill); }));
        }
    }
    // 0 to 90 degrees is the upper right quarter, as the screen shows it.
    for (const auto& [x, y] : Drawn([&](Painter& p) { p.Arc(b, 0, 90, Fill::Filled); })) {
        // The bounds are 81 x 61, so the middle column is 40 and the middle row 30. Both belong to
        // the quarter, hence the inclusive limits, and since y grows downwards the upper half has
        // the small values.
        EXPECT_GE(x, 40);
        EXPECT_LE(y, 30);
    }
    // A span of 360 degrees is the whole outline, even though both angles point in the same
    // direction.
    EXPECT_EQ(Drawn([&](Painter& p) { p.Arc(b, 30, 390, Fill::Outline); }), ring);
    // Equal angles also mean the whole ellipse, not an empty slice.
    EXPECT_EQ(Drawn([&](Painter& p) { p.Arc(b, 0, 0, Fill::Filled); }), disc);
}

// ---- polygons

bool InsideEvenOdd(const std::vector<Point>& poly, double x, double y) {
    bool in = false;
    // `j` trails `i` by one and starts at the last point, so the closing edge is included without
    // repeating the first point.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
        // Counts the edges that a ray to the right of (x, y) crosses. Comparing with > on both
        // ends counts a vertex on the ray for only one side, and it rules out horizontal edges,
        // whose yj - yi would be a zero divisor. For (5, 5) in the square from 0 to 10 only the
        // right edge counts, so the point is inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            in = !in;
        }
    }
    return in;
}

TEST(PolygonTest, FilledPolygonCoversItsOutlineAndItsInside) {
    const std::vector<std::vector<Point>> polygons = {
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{5, 1}, {60, 20}, {12, 45}},
        {{50, 0},
         {61, 35},
         {95, 35},
         {67, 56},
         {78, 90},
         {50, 69},
         {22, 90},
         {33, 56},
         {5, 35},
         {39, 35}},
        {{0, 0}, {80, 70}, {80, 0}, {0, 70}},            // bow tie, self-intersecting
        {{30, 0}, {60, 30}, {30, 60}, {0, 30}, {30, 0}}, // closed twice at the start point
    };
    for (const auto& poly : polygons) {
        SCOPED_TRACE(testing::Message() << poly.size() << " points");
        const PixelSet outline = Drawn([&](Painter& p) { p.Polygon(poly, Fill::Outline); });
        const PixelSet filled = Drawn([&](Painter& p) { p.Polygon(poly, Fill::Filled); });
        EXPECT_TRUE(IsSubset(outline, filled));
        // The polygons lie between 0 and 95, so the loops also cover a strip around them, where a
        // stray pixel would show.
        for (int y = -5; y < 100; ++y) {
            for (int x = -5; x < 100; ++x) {
                // Vertices are pixel centres: a pixel is inside when its centre is.
                const bool inside = InsideEvenOdd(poly, x, y);
                if (inside) {
                    EXPECT_EQ(filled.count({x, y}), 1u) << x << "," << y;
                } else if (filled.count({x, y}) != 0) {
                    // The even-odd test may place a point lying exactly on an edge on either side.
                    // Such pixels are accepted as long as the outline draws them too.
                    EXPECT_EQ(outline.count({x, y}), 1u) << "stray pixel " << x << "," << y;
                }
            }
        }
    }
    // The square's vertices are pixel centres, so it covers 11 x 11 pixels.
    EXPECT_EQ(Drawn([](Painter& p) {
                  p.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Fill::Filled);
              }).size(),
              121u);
}

TEST(PolygonTest, EvenOddLeavesTheStarsCentreOpen) {
    // A pentagram drawn point to point: its centre is covered twice, so it stays empty.
    const std::vector<Point> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    const PixelSet filled = Drawn([&](Painter& p) { p.Polygon(star, Fill::Filled); });
    // To the right of (50, 50) the ray meets two edges, near x = 66 and x = 77, so the count is
    // even and the pixel stays open. From (50, 10), in the upper tip, it meets only one, near x =
    // 53.
    EXPECT_EQ(filled.count({50, 50}), 0u);
    EXPECT_EQ(filled.count({50, 10}), 1u);
}

} // namespace
} // namespace host
