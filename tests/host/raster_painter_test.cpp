// The painter's pixel writing: clipping of every primitive at every edge, exclusive-or, copying
// areas, bitmaps with masks and read-back, origin and extreme coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "host/raster/painter.hpp"

namespace host {
namespace {

// A background that differs at nearly every pixel, as a function of the position, so that two
// framebuffers offset against each other can hold the same picture.
Color Noise(int x, int y) {
    // The casts to unsigned make negative positions wrap in a defined way, where a signed product
    // could overflow. Callers do pass negative positions, whenever a framebuffer holds pixels left
    // of or above the picture's zero point.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // Only the low 24 bits are kept, so the value can be compared directly with a colour read back
    // from a framebuffer.
    return h & 0xFFFFFF;
}

// (ox, oy) is the framebuffer position that receives Noise(0, 0). With an offset of 140 in both
// directions, pixel (140, 140) gets the colour that pixel (0, 0) has in a framebuffer filled
// without an offset.
void FillNoise(Framebuffer& fb, int ox = 0, int oy = 0) {
    for (int y = 0; y < fb.Height(); ++y) {
        for (int x = 0; x < fb.Width(); ++x) {
            fb.SetPixel(x, y, Noise(x - ox, y - oy));
        }
    }
}

const Font& TestFont() {
    // The font is opened at the first call and kept in the static, so renderings that are compared
    // with each other use the same Font object.
    static std::unique_ptr<Font> font = [] {
        std::string error;
        auto f = Font::Open("DejaVu Sans", 16, &error);
        EXPECT_NE(f, nullptr) << error;
        return f;
    }();
    return *font;
}

IndexedBitmap PatternBitmap(int w, int h) {
    IndexedBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Neighbours differ by 3 across and by 5 down, modulo 17, so a cell shifted by one
            // shows up as a wrong colour. Cell (4, 1) gives 17 % 17 = 0, and cell (2, 2) gives 16.
            b.pixels[y * w + x] =
                static_cast<std::uint8_t>((x * 3 + y * 5) % 17); // 16 = off-palette
        }
    }
    b.pixels[0] = TRANSPARENT_INDEX;
    return b;
}

// One named drawing, shared by the clip and exclusive-or tests. `draw` must paint the same picture
// each time it is called: XorTest runs it twice on one painter, whose line width carries over from
// the first run.
struct Drawer {
    const char* name;
    std::function<void(Painter&)> draw;
    bool readsFramebuffer = false; // CopyArea: its source differs beyond the framebuffer
};

// Each one reaches across all four sides of the clip rectangle of ClipTest.
std::vector<Drawer> Drawers() {
    return {
        {"lines",
         [](Painter& p) {
             p.SetLineWidth(3);
             p.Line({-20, -10}, {150, 100});
             p.Line({150, -5}, {-30, 95});
         }},
        {"rectangle frames",
         [](Painter& p) {
             p.SetLineWidth(4);
             p.Rectangle({40, 0, 80, 90});
             p.Rectangle({0, 30, 120, 60});
         }},
        {"filled rectangle",
         [](Painter& p) {
             p.FillRectangle({10, 5, 110, 85});
         }},
        {"ellipse outlines",
         [](Painter& p) {
             p.SetLineWidth(2);
             p.Ellipse({35, 15, 85, 75}, Fill::Outline);
             p.Ellipse({-5, 5, 125, 95}, Fill::Outline);
         }},
        {"filled ellipse",
         [](Painter& p) {
             p.Ellipse({-10, -10, 130, 100}, Fill::Filled);
         }},
        {"arcs",
         [](Painter& p) {
             // The first arc spans 270 degrees. The second runs from 200 through 0 to 170, so it
             // is open only for the 30 degrees at the left side.
             p.Arc({35, 15, 85, 75}, 20, 290, Fill::Outline);
             p.Arc({-5, 5, 125, 95}, 200, 170, Fill::Outline);
         }},
        {"pie",
         [](Painter& p) {
             p.Arc({-15, -25, 135, 115}, 100, 10, Fill::Filled);
         }},
        {"polygon outlines",
         [](Painter& p) {
             p.Polygon({{60, -10}, {130, 45}, {60, 100}, {-10, 45}}, Fill::Outline);
             p.Polygon({{60, 10}, {100, 45}, {60, 80}, {20, 45}}, Fill::Outline);
         }},
        {"filled polygon",
         [](Painter& p) {
             // The fifth point pulls the outline inwards to (60, 40), which makes the polygon
             // concave: the upper left part of the diamond stays open.
             p.Polygon({{60, -10}, {130, 45}, {60, 100}, {-10, 45}, {60, 40}}, Fill::Filled);
         }},
        {"bitmap",
         [](Painter& p) {
             p.DrawBitmap(PatternBitmap(100, 70), Point{10, 10}, Palette());
         }},
        {"stretched bitmap",
         [](Painter& p) {
             // The target is 110 x 85 pixels for 7 x 5 cells. Rows are exactly 17 pixels high, but
             // 110 / 7 is not whole, so columns cannot all have the same width, and a clip edge
             // may cut through a cell.
             p.DrawBitmap(PatternBitmap(7, 5), Rect{5, 3, 115, 88}, Palette());
         }},
        {"text",
         [](Painter& p) {
             for (int y = 8; y < 100; y += 14) {
                 p.Text({-7, y}, "Vesk draws text, clipped at every edge", TestFont(), 3);
             }
         }},
        // Sources and destinations apart, so that Xor twice restores them.
        {"copy areas",
         [](Painter& p) {
             // The areas touch without overlapping: the first source ends at x = 40, where the
             // third destination begins, and the third source ends at y = 50, where the second
             // destination begins. Enlarging one of them could make a copy change a later source,
             // and a second Xor run would then not restore the picture.
             p.CopyArea({0, 0, 40, 30}, {75, 55});
             p.CopyArea({80, 0, 120, 30}, {10, 50});
             p.CopyArea({0, 35, 35, 50}, {40, 12});
         },
         true},
    };
}

// `clip` is in framebuffer coordinates and is not moved by `origin`, which shifts only the
// drawing.
struct ClipCase {
    const char* name;
    Region clip;
    Point origin;
};

std::vector<ClipCase> ClipCases() {
    // An L: a 60 x 25 bar with a 30 x 25 block under its left half. Its inner corner at (60, 45)
    // cannot be described by one rectangle, so clipping to the bounds alone would fail here.
    Region ell(Rect{30, 20, 90, 45});
    ell.Add(Rect{30, 45, 60, 70});
    Region hole(Rect{10, 10, 110, 80});
    hole.Subtract(Rect{40, 30, 80, 60});
    // Of this region only x 0 to 59 and y 50 to 89 lie in the 120 x 90 framebuffer; the rest must
    // not lead to writes outside it.
    Region partlyOutside(Rect{-40, 50, 60, 200});
    return {
        {"rectangle", Region(Rect{30, 20, 90, 70}), {0, 0}},
        {"L shape", ell, {0, 0}},
        {"ring", hole, {0, 0}},
        {"beyond the framebuffer", partlyOutside, {0, 0}},
        {"framebuffer edges, top left", Region(Rect{0, 0, 120, 90}), {-45, -40}},
        {"framebuffer edges, bottom right", Region(Rect{0, 0, 120, 90}), {50, 45}},
        {"empty", Region(), {0, 0}},
    };
}

// Drawing with a clip gives, inside the clip, what drawing without one gives (into a larger
// framebuffer that holds the whole picture), and nothing outside it.
TEST(ClipTest, EveryPrimitiveStaysInsideEveryEdge) {
    // OFFSET is the margin around the small picture on each side, so the big framebuffer is 400 x
    // 370. The line ending at x = 150, moved by the largest origin of 50, still ends well before
    // 120 + 140 = 260.
    constexpr int W = 120, H = 90, OFFSET = 140;
    for (const Drawer& drawer : Drawers()) {
        for (const ClipCase& c : ClipCases()) {
            // A case counts as touching the framebuffer's edge when its origin is shifted or its
            // name starts with 'b', which fits only "beyond the framebuffer". Renaming a case or
            // adding one with that initial changes which copies are skipped.
            const bool framebufferEdge = c.origin.x != 0 || c.name[0] == 'b';
            if (drawer.readsFramebuffer && framebufferEdge) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << drawer.name << ", clip " << c.name);
            Framebuffer small(W, H);
            FillNoise(small);
            {
                Painter p(small);
                // The clip is set in framebuffer coordinates, and the check below uses it without
                // adding the origin.
                p.SetClip(c.clip);
                p.SetOrigin(c.origin);
                drawer.draw(p);
            }
            Framebuffer big(W + 2 * OFFSET, H + 2 * OFFSET);
            FillNoise(big, OFFSET, OFFSET);
            {
                Painter p(big);
                // The origin moves by the same OFFSET as the noise, so position (x, y) of the
                // small framebuffer corresponds to (x + 140, y + 140) here, in background and
                // drawing alike.
                p.SetOrigin({c.origin.x + OFFSET, c.origin.y + OFFSET});
                drawer.draw(p);
            }
            // Mismatches are counted and checked once after the loops, because a separate
            // expectation for each of the 148,000 positions could bury the output in failures.
            int changedInside = 0, changedOutside = 0, wrong = 0;
            for (int y = -OFFSET; y < H + OFFSET; ++y) {
                for (int x = -OFFSET; x < W + OFFSET; ++x) {
                    const Color reference = big.Pixel(x + OFFSET, y + OFFSET);
                    const bool inside = c.clip.Contains({x, y}) && small.Bounds().Contains({x, y});
                    // Whether the drawing touched a pixel is judged from the unclipped reference,
                    // not from the small framebuffer. A drawn colour that happens to equal the
                    // noise is not counted, so the counts are only compared with zero.
                    if (reference != Noise(x, y)) {
                        (inside ? changedInside : changedOutside) += 1;
                    }
                    if (small.Bounds().Contains({x, y})) {
                        const Color expected = inside ? reference : Noise(x, y);
                        wrong += small.Pixel(x, y) != expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
            // Guards against a test that proves nothing: a drawing that lay wholly inside the clip
            // would pass the pixel comparison without being clipped.
            EXPECT_GT(changedOutside, 0) << "the drawing does not cross the clip";
            if (!c.clip.IsEmpty()) {
                EXPECT_GT(changedInside, 0) << "the drawing misses the clip";
            }
        }
    }
}

TEST(XorTest, DrawingTwiceRestoresTheFramebuffer) {
    for (const Drawer& drawer : Drawers()) {
        SCOPED_TRACE(drawer.name);
        Framebuffer fb(120, 90);
        FillNoise(fb);
        const Framebuffer original = fb;
        Painter p(fb);
        p.SetMix(Mix::Xor);
        // The colour must not be 0, because Xor with 0 changes nothing. Bitmaps and copied areas
        // bring their own colours.
        p.SetColor(0x5A3CF0);
        drawer.draw(p);
        // Without this check, a primitive that painted nothing under Xor would pass the comparison
        // after the second drawing.
        EXPECT_NE(fb, original);
        drawer.draw(p);
        EXPECT_EQ(fb, original);
    }
}

// Overlaps within one primitive (the corners of a polygon or polyline, the crossing of its own
// edges, the pieces of an arc) must not invert a pixel twice: on black, Xor with white must give
// exactly what overpainting white gives.
TEST(XorTest, EachPixelOfAPrimitiveIsInvertedOnce) {
    // The two diagonals cross at (52.5, 42.5), away from the corners, so their outlines share
    // pixels in the middle as well.
    const std::vector<Point> bowTie = {{5, 5}, {100, 80}, {100, 5}, {5, 80}};
    const Drawer primitives[] = {
        {"wide line",
         [](Painter& p) {
             p.SetLineWidth(5);
             p.Line({3, 80}, {110, 4});
         }},
        {"polyline",
         [](Painter& p) {
             p.SetLineWidth(3);
             // Three segments meet at (60, 70), and the third segment crosses the first. The
             // shared pixels therefore belong to segments that do not all follow one another.
             p.Polyline({{5, 5}, {60, 70}, {100, 10}, {5, 40}, {60, 70}});
         }},
        {"frame",
         [](Painter& p) {
             p.SetLineWidth(6);
             // With a width of 6 the horizontal and vertical bands share a 6 x 6 block at each
             // corner, which painting four independent bands would invert twice.
             p.Rectangle({10, 10, 100, 70});
         }},
        {"polygon outline",
         [&](Painter& p) {
             p.SetLineWidth(2);
             p.Polygon(bowTie, Fill::Outline);
         }},
        {"filled polygon", [&](Painter& p) { p.Polygon(bowTie, Fill::Filled); }},
        {"ellipse outline",
         [](Painter& p) {
             p.SetLineWidth(3);
             p.Ellipse({5, 5, 110, 80}, Fill::Outline);
         }},
        {"arc",
         [](Painter& p) {
             p.SetLineWidth(4);
             // This short arc passes over the top at 90 degrees, where the left and right halves
             // of the ellipse meet.
             p.Arc({5, 5, 110, 80}, 80, 100, Fill::Outline);
         }},
        {"pie",
         [](Painter& p) {
             // The slice runs from 300 through 0 to 240, that is 300 degrees, leaving 60 degrees
             // open at the bottom. Its two straight edges meet at the centre, where pixels are
             // easily covered twice.
             p.Arc({5, 5, 110, 80}, 300, 240, Fill::Filled);
         }},
    };
    for (const Drawer& drawer : primitives) {
        SCOPED_TRACE(drawer.name);
        Framebuffer over(120, 90), inverted(120, 90);
        Painter a(over), b(inverted);
        a.SetColor(0xFFFFFF);
        b.SetColor(0xFFFFFF);
        b.SetMix(Mix::Xor);
        drawer.draw(a);
        drawer.draw(b);
        int differences = 0;
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 120; ++x) {
                // A pixel inverted twice goes from 0 to 0xFFFFFF and back to 0, while the
                // overpainted one stays 0xFFFFFF, so each such overlap adds one to the count.
                differences += over.Pixel(x, y) != inverted.Pixel(x, y);
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST(XorTest, XorInvertsWithTheColour) {
    Framebuffer fb(10, 10, 0x123456);
    Painter p(fb);
    p.SetMix(Mix::Xor);
    p.SetColor(0xFFFFFF);
    p.FillRectangle({2, 2, 4, 4});
    // Each byte is inverted on its own: 0x12 becomes 0xED, 0x34 becomes 0xCB and 0x56 becomes
    // 0xA9.
    EXPECT_EQ(fb.Pixel(2, 2), 0xEDCBA9u);
    // Right and bottom are exclusive, so the rectangle fills columns and rows 2 and 3 and leaves
    // (4, 4) alone.
    EXPECT_EQ(fb.Pixel(4, 4), 0x123456u);
}

// ---- copying areas

TEST(CopyAreaTest, CopiesMatchASnapshot) {
    struct Case {
        Rect source;
        Point destination;
    };
    // The overlapping moves need different copying orders. Moving right by 3 pixel by pixel from
    // the left, the pixel from x = 10 would land on x = 13 before that one had been read. The
    // moves left, up, down and diagonally catch an order that suits only one direction.
    const Case moves[] = {
        {{5, 5, 25, 20}, {60, 40}},     // apart
        {{10, 10, 60, 50}, {13, 10}},   // right by 3, overlapping
        {{10, 10, 60, 50}, {7, 10}},    // left
        {{10, 10, 60, 50}, {10, 4}},    // up
        {{10, 10, 60, 50}, {10, 19}},   // down
        {{10, 10, 60, 50}, {22, 25}},   // diagonal
        {{-20, -10, 30, 30}, {40, 40}}, // source partly outside the framebuffer
        {{70, 50, 110, 80}, {90, 70}},  // destination partly outside
    };
    Region hole(Rect{0, 0, 100, 80});
    // The hole lies inside the overlapping source and splits the clip into several rectangles. If
    // these were copied one after another straight from the framebuffer, an earlier one could
    // overwrite what a later one still has to read.
    hole.Subtract(Rect{30, 25, 50, 45});
    const Region clips[] = {Region(Rect{0, 0, 100, 80}), Region(Rect{15, 12, 70, 60}), hole};
    for (const Mix mix : {Mix::Overpaint, Mix::Xor}) {
        for (const Case& m : moves) {
            for (const Region& clip : clips) {
                SCOPED_TRACE(testing::Message()
                             << "source " << m.source.left << "," << m.source.top << " to "
                             << m.destination.x << "," << m.destination.y << " with "
                             << clip.Rects().size() << " clip rects"
                             << (mix == Mix::Xor ? ", xor" : ""));
                Framebuffer fb(100, 80);
                FillNoise(fb);
                const Framebuffer before = fb;
                Painter p(fb);
                p.SetClip(clip);
                p.SetMix(mix);
                p.CopyArea(m.source, m.destination);
                // The distance of the move, used backwards below to find where a pixel came from.
                // In the first case it is (55, 35), so pixel (60, 40) must show what was at (5,
                // 5).
                const int dx = m.destination.x - m.source.left, dy = m.destination.y - m.source.top;
                int wrong = 0;
                for (int y = 0; y < 80; ++y) {
                    for (int x = 0; x < 100; ++x) {
                        const Point from{x - dx, y - dy};
                        Color expected = before.Pixel(x, y);
                        // A pixel changes only if its origin lies in the source and in the
                        // framebuffer and the pixel itself is in the clip. With the source
                        // starting at x = -20 and moved by 60, columns 40 to 59 have no origin and
                        // must keep their colours.
                        if (m.source.Contains(from) && before.Bounds().Contains(from) &&
                            clip.Contains({x, y})) {
                            const Color s = before.Pixel(from.x, from.y);
                            expected = mix == Mix::Xor ? expected ^ s : s;
                        }
                        wrong += fb.Pixel(x, y) != expected;
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

// ---- bitmaps

TEST(BitmapTest, MaskedAndTransparentCellsLeaveThePixels) {
    IndexedBitmap b(6, 4);
    b.mask.assign(24, 0);
    for (int i = 0; i < 24; ++i) {
        b.pixels[i] = static_cast<std::uint8_t>(i % 16);
    }
    // Cells run row by row, 6 to a row, so these are (1, 0), (2, 1) and the very last one, (5, 3).
    // A nonzero mask entry leaves the pixel alone.
    b.mask[1] = b.mask[8] = b.mask[23] = 1;
    b.pixels[5] = TRANSPARENT_INDEX;
    Palette palette;
    // One entry is changed so that the test notices if a bitmap is drawn with the standard colours
    // instead of the palette passed in.
    palette.Set(3, 0xABCDEF);
    for (const Mix mix : {Mix::Overpaint, Mix::Xor}) {
        Framebuffer fb(20, 20);
        FillNoise(fb);
        const Framebuffer before = fb;
        Painter p(fb);
        p.SetMix(mix);
        p.DrawBitmap(b, Point{7, 9}, palette);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const int bx = x - 7, by = y - 9;
                Color expected = before.Pixel(x, y);
                if (bx >= 0 && bx < 6 && by >= 0 && by < 4) {
                    const int i = by * 6 + bx;
                    if (b.mask[i] == 0 && b.pixels[i] != TRANSPARENT_INDEX) {
                        const Color c = palette[b.pixels[i]];
                        expected = mix == Mix::Xor ? expected ^ c : c;
                    }
                }
                EXPECT_EQ(fb.Pixel(x, y), expected) << x << "," << y;
            }
        }
        // Cell 3 holds index 3 and lands at (10, 9). Its colour is spelled out here, so the check
        // does not depend on the palette lookup used for the expectations above.
        EXPECT_EQ(fb.Pixel(7 + 3, 9), mix == Mix::Xor ? before.Pixel(10, 9) ^ 0xABCDEF : 0xABCDEFu);
    }
}

TEST(BitmapTest, InvalidBitmapDrawsNothing) {
    IndexedBitmap b(4, 4);
    b.pixels.resize(10); // does not match the size
    // A 4 x 4 bitmap has 16 cells, so a mask of 3 entries fits no better than the 10 pixels above.
    // The two bitmaps go through different overloads, one with a point and one with a target
    // rectangle.
    IndexedBitmap badMask(4, 4);
    badMask.mask.assign(3, 0);
    Framebuffer fb(10, 10, 0x010203);
    const Framebuffer before = fb;
    Painter p(fb);
    p.DrawBitmap(b, Point{0, 0}, Palette());
    p.DrawBitmap(badMask, Rect{0, 0, 10, 10}, Palette());
    EXPECT_EQ(fb, before);
}

TEST(BitmapTest, StretchingRepeatsEachCell) {
    IndexedBitmap b(2, 2);
    b.pixels = {RED, GREEN, BLUE, TRANSPARENT_INDEX};
    Framebuffer fb(12, 8, 0x010101);
    Painter p(fb);
    p.DrawBitmap(b, Rect{1, 1, 11, 7}, Palette());
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 11; ++x) {
            // The target is 10 x 6 pixels for 2 x 2 cells, so each cell covers 5 x 3: the second
            // column starts at 1 + 5 = 6 and the second row at 1 + 3 = 4.
            const bool right = x >= 6, low = y >= 4;
            const Color expected = !low ? (right ? StandardColor(GREEN) : StandardColor(RED))
                                        : (right ? 0x010101 : StandardColor(BLUE));
            EXPECT_EQ(fb.Pixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(fb.Pixel(0, 0), 0x010101u);
    EXPECT_EQ(fb.Pixel(11, 7), 0x010101u);
}

TEST(BitmapTest, ReadBackGivesTheCellsAgain) {
    IndexedBitmap b(16, 3);
    for (int i = 0; i < 48; ++i) {
        // Because 7 and 16 have no common factor, each row of 16 cells contains every index from 0
        // to 15 once, and so each palette colour makes the round trip.
        b.pixels[i] = static_cast<std::uint8_t>((i * 7) % 16);
    }
    Framebuffer fb(30, 10);
    Painter p(fb);
    p.DrawBitmap(b, Point{4, 2}, Palette());
    EXPECT_EQ(ReadBitmap(fb, Rect{4, 2, 20, 5}, Palette()), b);

    // Beyond the framebuffer: transparent cells and black colours.
    const IndexedBitmap edge = ReadBitmap(fb, Rect{-2, 0, 2, 1}, Palette());
    EXPECT_EQ(edge.pixels, (std::vector<std::uint8_t>{TRANSPARENT_INDEX, TRANSPARENT_INDEX, 0, 0}));
    fb.SetPixel(0, 0, 0x7F0101); // no standard colour: the nearest one
    EXPECT_EQ(ReadBitmap(fb, Rect{0, 0, 1, 1}, Palette()).pixels[0], RED);
    EXPECT_EQ(ReadColors(fb, Rect{-1, 0, 1, 1}), (std::vector<Color>{0, 0x7F0101}));
    EXPECT_TRUE(ReadColors(fb, Rect{0, 0, INT_MAX, 2}).empty()); // refused, not allocated
    // The height, INT_MAX + 5, does not even fit an int, so the size has to be checked without
    // computing it in that type. Refusal shows as a bitmap of width 0.
    EXPECT_EQ(ReadBitmap(fb, Rect{0, -5, 3, INT_MAX}, Palette()).width, 0);
    // The bitmap starts at x = 4, so columns 5 and 6 of row 2 are its cells 1 and 2.
    EXPECT_EQ(ReadColors(fb, Rect{5, 2, 7, 3}),
              (std::vector<Color>{StandardColor(b.pixels[1]), StandardColor(b.pixels[2])}));
}

// ---- origin and coordinates

TEST(PainterTest, OriginMovesEveryCoordinate) {
    Framebuffer a(40, 40), b(40, 40);
    Painter pa(a), pb(b);
    pa.SetColor(0xFFFFFF);
    pb.SetColor(0xFFFFFF);
    pb.SetOrigin({7, -3});
    for (Painter* p : {&pa, &pb}) {
        // The first painter gets the shift added to each coordinate, the second gets it through
        // its origin. Only if both ways agree for each primitive are the two framebuffers equal.
        const int ox = p == &pa ? 7 : 0, oy = p == &pa ? -3 : 0;
        p->Line({ox + 1, oy + 5}, {ox + 20, oy + 30});
        p->Ellipse({ox + 5, oy + 10, ox + 25, oy + 22}, Fill::Outline);
        p->DrawBitmap(PatternBitmap(5, 5), Point{ox + 25, oy + 25}, Palette());
        p->Pixel({ox + 30, oy + 8});
    }
    EXPECT_EQ(a, b);
}

TEST(PainterTest, ExtremeCoordinatesAreClampedNotOverflowed) {
    Framebuffer fb(50, 40);
    Painter p(fb);
    p.SetColor(0xFFFFFF);
    // Adding this origin to coordinates in plain int arithmetic could overflow. The line below has
    // no pixel check of its own, and the ellipse after it paints over the whole framebuffer.
    p.SetOrigin({INT_MAX, INT_MIN});
    p.Line({INT_MIN, INT_MAX}, {0, 0}); // lands near the clamped corners, off the screen
    p.SetOrigin({0, 0});
    p.Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Fill::Filled);
    EXPECT_EQ(fb.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(fb.Pixel(49, 39), 0xFFFFFFu);
    // The framebuffer is white after the ellipse, so it must be cleared or the line check would
    // pass without a line.
    fb.Fill(0);
    p.Line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX});
    EXPECT_EQ(fb.Pixel(20, 20), 0xFFFFFFu);
    // The neighbour must stay black: clamping the end points may shorten the line, but may not
    // tilt it or move it off the diagonal.
    EXPECT_EQ(fb.Pixel(21, 20), 0u);
    p.Polygon({{INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MAX}}, Fill::Filled);
    // (25, 30) is not on the diagonal drawn before, so only the polygon can have made it white.
    EXPECT_EQ(fb.Pixel(25, 30), 0xFFFFFFu);
    fb.Fill(0);
    p.SetLineWidth(INT_MAX);
    p.Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Fill::Outline); // the ring fills everything
    // The ring has already painted everything white. The frame and the arc are drawn to exercise
    // their arithmetic with the huge width, and must leave the pixel white.
    p.Rectangle({INT_MIN, 0, INT_MAX, INT_MAX});
    p.Arc({-100, -100, 100, 100}, 0, 90, Fill::Outline);
    EXPECT_EQ(fb.Pixel(25, 20), 0xFFFFFFu);
}

TEST(PainterTest, ClipIsCutToTheFramebuffer) {
    Framebuffer fb(30, 20);
    Painter p(fb);
    p.SetClip(Region(Rect{-10, -10, 100, 5}));
    EXPECT_EQ(p.Clip().Bounds(), (Rect{0, 0, 30, 5}));
    p.ResetClip();
    EXPECT_EQ(p.Clip().Bounds(), fb.Bounds());
}

} // namespace
} // namespace host
