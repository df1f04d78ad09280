// Rectangles and regions, checked against a plain set of pixels as the model.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "host/raster/geometry.hpp"

namespace host {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Right and bottom are exclusive, as in Rect itself. An empty or inverted rectangle never enters
// the loops and gives an empty set.
PixelSet PixelsOf(const Rect& r) {
    PixelSet s;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            s.insert({x, y});
        }
    }
    return s;
}

// Besides collecting the pixels, this checks that the region's rectangles are disjoint: a pixel
// inserted twice fails the expectation. Each comparison with the model thus tests for overlap as
// well.
PixelSet PixelsOf(const Region& region) {
    PixelSet s;
    for (const Rect& r : region.Rects()) {
        for (const auto& p : PixelsOf(r)) {
            EXPECT_TRUE(s.insert(p).second)
                << "rectangles overlap at " << p.first << "," << p.second;
        }
    }
    return s;
}

TEST(RectTest, IntersectAndUnion) {
    struct Case {
        Rect a, b, intersection, bounding;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},        // touching: no overlap
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}}, // nested
        {{0, 0, 10, 10}, {20, 20, 20, 30}, {}, {0, 0, 10, 10}},       // empty operand ignored
        {{-5, -5, 0, 0}, {-10, -1, -4, 3}, {-5, -1, -4, 0}, {-10, -5, 0, 3}},
    };
    // Intersect is checked in both orders. For the touching pair, taking the larger left and the
    // smaller right gives {10, 0, 10, 10}, which has no width and has to compare equal to a
    // default Rect.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersect(c.b), c.intersection);
        EXPECT_EQ(c.b.Intersect(c.a), c.intersection);
        EXPECT_EQ(c.a.Union(c.b), c.bounding);
    }
}

TEST(RectTest, HalfOpenMembership) {
    const Rect r{2, 3, 5, 7};
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 4);
    EXPECT_TRUE(r.Contains({2, 3}));
    // (4, 6) is the last pixel inside; x 5 and y 7 are already out.
    EXPECT_TRUE(r.Contains({4, 6}));
    EXPECT_FALSE(r.Contains({5, 6}));
    EXPECT_FALSE(r.Contains({4, 7}));
    EXPECT_TRUE((Rect{5, 5, 5, 9}.IsEmpty()));
    // An inverted rectangle reports width 0, not 1 - 9 = -8.
    EXPECT_EQ((Rect{9, 9, 1, 1}.Width()), 0);
    Rect moved = r;
    moved.Offset(-2, 10);
    EXPECT_EQ(moved, (Rect{0, 13, 3, 17}));
}

// Random adds, subtracts and intersections on a small grid: after every step the region holds
// exactly the model's pixels, without overlap, in canonical form.
TEST(RegionTest, RandomOperationsMatchPixelModel) {
    // The fixed seed repeats the same operations on each run, so the round and step in a failure
    // message can be reached again.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coordinate(-4, 24);
    for (int round = 0; round < 40; ++round) {
        Region region;
        PixelSet model;
        for (int step = 0; step < 25; ++step) {
            int x0 = coordinate(random), x1 = coordinate(random);
            int y0 = coordinate(random), y1 = coordinate(random);
            // Sorting the corners keeps the rectangle from being inverted. Equal coordinates still
            // occur and give empty operands, so adding, subtracting and intersecting with nothing
            // gets tested too.
            const Rect r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
            const PixelSet rp = PixelsOf(r);
            switch (random() % 3) {
            case 0:
                region.Add(r);
                model.insert(rp.begin(), rp.end());
                break;
            case 1:
                region.Subtract(r);
                for (const auto& p : rp) {
                    model.erase(p);
                }
                break;
            default: {
                region.Intersect(r);
                // The model keeps just the pixels that are also in the rectangle; an empty
                // rectangle therefore empties it, and must empty the region.
                PixelSet kept;
                for (const auto& p : model) {
                    if (rp.count(p) != 0) {
                        kept.insert(p);
                    }
                }
                model.swap(kept);
            }
            }
            // These checks are fatal because each step builds on the last: after one mismatch,
            // later differences would say nothing about their own step.
            ASSERT_TRUE(region.CheckInvariants());
            ASSERT_EQ(PixelsOf(region), model) << "round " << round << " step " << step;
            ASSERT_EQ(region.IsEmpty(), model.empty());
        }
    }
}

TEST(RegionTest, SamePixelsGiveEqualRegions) {
    Region a;
    a.Add({0, 0, 10, 10});
    a.Add({10, 0, 20, 10}); // touching: merged into one rectangle
    Region b;
    // The same area is cut into stacked halves here and into side by side halves above, and added
    // bottom first. Equality must depend on the pixels covered, not on how they were put together.
    b.Add({0, 5, 20, 10});
    b.Add({0, 0, 20, 5});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Rects().size(), 1u);
}

TEST(RegionTest, SubtractingAHoleLeavesFourSides) {
    Region r(Rect{0, 0, 100, 100});
    r.Subtract({40, 40, 60, 60});
    EXPECT_EQ(r.Rects().size(), 4u); // top band, left and right of the hole, bottom band
    EXPECT_FALSE(r.Contains({50, 50}));
    // (39, 50) is the last pixel left of the hole and (60, 59) the first to its right, since the
    // hole's right edge is exclusive.
    EXPECT_TRUE(r.Contains({39, 50}));
    EXPECT_TRUE(r.Contains({60, 59}));
    EXPECT_EQ(r.Bounds(), (Rect{0, 0, 100, 100}));
    r.Subtract({0, 0, 100, 100});
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.Bounds(), Rect{});
}

TEST(RegionTest, RegionOperandsAndOffset) {
    Region a(Rect{0, 0, 10, 10});
    Region b(Rect{5, 5, 15, 15});
    // The operations change the region in place, so each one works on its own copy of a.
    Region u = a;
    u.Add(b);
    Region i = a;
    i.Intersect(b);
    Region d = a;
    d.Subtract(b);
    EXPECT_EQ(PixelsOf(i), PixelsOf(Rect{5, 5, 10, 10}));
    // The squares share 5 x 5 = 25 pixels, which the union must count once and the difference must
    // lose, leaving 75.
    EXPECT_EQ(PixelsOf(u).size(), 100u + 100u - 25u);
    EXPECT_EQ(PixelsOf(d).size(), 75u);
    d.Offset(3, -2);
    EXPECT_TRUE(d.Contains({3, -2}));
    // Before the shift by (3, -2) this was (7, 7), inside the part that was subtracted; (3, -2)
    // above was the corner (0, 0).
    EXPECT_FALSE(d.Contains({10, 5}));
    EXPECT_TRUE(d.CheckInvariants());
}

} // namespace
} // namespace host
