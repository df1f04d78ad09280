// The live window's arithmetic: the scale a display's density asks for, the window size that
// fits the usable display area, where the screen sits in a window of any size, and how window
// pixels and screen pixels map onto each other.
#include "host/backend/window_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace host {

// Readable failures: a point as X,Y and a rectangle as its four edges.
void PrintTo(const Point& point, std::ostream* out) {
    *out << point.x << "," << point.y;
}
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}

namespace testing {
namespace {

TEST(WindowFitTest, TheDisplayDensityGivesTheScale) {
    struct Case {
        float dpi;
        int scale;
    };
    const Case cases[] = {
        {96.0f, 1},  {72.0f, 1}, {120.0f, 1}, {144.0f, 2}, {192.0f, 2},
        {288.0f, 3}, {0.0f, 1},  {-5.0f, 1},  {NAN, 1},    {100000.0f, MAX_LIVE_SCALE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi;
    }
}

TEST(WindowFitTest, TheScreenFillsTheWindowKeepingItsShapeAndCentred) {
    struct Case {
        Size window;
        Rect placement;
    };
    const Size screen{1024, 768};
    const Case cases[] = {
        {{1024, 768}, {0, 0, 1024, 768}},
        {{2048, 1536}, {0, 0, 2048, 1536}},
        {{2100, 1536}, {26, 0, 2074, 1536}}, // wider: dark columns on both sides
        {{1280, 800}, {107, 0, 1173, 800}},  // height-limited: 1066 wide
        {{800, 600}, {0, 0, 800, 600}},      // smaller than the screen: shrunk
        {{512, 700}, {0, 158, 512, 542}},    // width-limited: 384 high
        {{1, 1}, {0, 0, 1, 1}},              // never empty
        {{0, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenPlacement(screen, c.window), c.placement)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(WindowFitTest, TheStartingWindowFitsTheRoomLeftByTheDesktop) {
    struct Case {
        Size screen;
        int scale;
        Rect usable;
        FrameBorders borders;
        Rect client; // where the window's drawing area goes on the display
    };
    const Case cases[] = {
        // Room enough: the screen at its scale, centred in the usable area.
        {{1024, 768}, 1, {0, 0, 1920, 1080}, {}, {448, 156, 1472, 924}},
        {{1024, 768}, 2, {0, 0, 2560, 1600}, {}, {256, 32, 2304, 1568}},
        // --scale 2 on 1280 x 800 with a 30-pixel panel and a 24-pixel title bar: as large as
        // fits, never past the area.
        {{1024, 768}, 2, {0, 30, 1280, 800}, {0, 24, 0, 0}, {143, 54, 1137, 800}},
        {{640, 480}, 2, {0, 0, 1280, 800}, {}, {107, 0, 1173, 800}},
        // A usable area that does not start at the origin (a second display, a left panel).
        {{640, 480}, 1, {1920, 0, 3200, 1024}, {2, 20, 2, 2}, {2240, 281, 2880, 761}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindow(c.screen, c.scale, c.usable, c.borders), c.client)
            << c.screen.width << "x" << c.screen.height << " at " << c.scale;
    }
}

TEST(WindowFitTest, WindowPointsMapToTheScreenPixelUnderThem) {
    struct Case {
        Rect placement;
        Point window;
        Point screen;
    };
    const Size screen{640, 480};
    const Case cases[] = {
        {{0, 0, 1280, 960}, {0, 0}, {0, 0}},
        {{0, 0, 1280, 960}, {1, 1}, {0, 0}},
        {{0, 0, 1280, 960}, {2, 3}, {1, 1}},
        {{0, 0, 1280, 960}, {1279, 959}, {639, 479}},
        {{107, 0, 1173, 800}, {107, 0}, {0, 0}},
        {{107, 0, 1173, 800}, {640, 400}, {320, 240}},
        {{107, 0, 1173, 800}, {1172, 799}, {639, 479}},
        // In the dark margins or past the window: the nearest edge pixel.
        {{107, 0, 1173, 800}, {10, 10}, {0, 6}},
        {{107, 0, 1173, 800}, {1270, 900}, {639, 479}},
        {{107, 0, 1173, 800}, {-50, -50}, {0, 0}},
        // Shrunk to half: every second pixel.
        {{0, 0, 320, 240}, {100, 50}, {200, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowToScreen(c.window, screen, c.placement), c.screen)
            << c.window.x << "," << c.window.y;
    }
}

TEST(WindowFitTest, AChangedScreenAreaCoversEveryWindowPixelThatShowsIt) {
    const Size screen{640, 480};
    const Rect placements[] = {
        {0, 0, 640, 480}, {0, 0, 1280, 960}, {107, 0, 1173, 800},
        {5, 7, 325, 247}, {0, 0, 1000, 750},
    };
    const Rect areas[] = {
        {0, 0, 640, 480}, {10, 20, 11, 21}, {639, 479, 640, 480}, {300, 0, 341, 480}};
    for (const Rect& placement : placements) {
        for (const Rect& area : areas) {
            const Rect device = ScreenToWindow(area, screen, placement);
            // Every window pixel whose screen pixel changed is inside the device area, and
            // everything in the device area lies in the placement.
            for (int y = placement.top; y < placement.bottom; ++y) {
                for (int x = placement.left; x < placement.right; ++x) {
                    const Point shown = WindowToScreen({x, y}, screen, placement);
                    if (area.Contains(shown)) {
                        ASSERT_TRUE(device.Contains({x, y}))
                            << x << "," << y << " in placement " << placement.left << ","
                            << placement.top << " " << placement.Width() << "x"
                            << placement.Height();
                    }
                }
            }
            EXPECT_EQ(device.Intersect(placement), device);
        }
    }
}

TEST(WindowFitTest, ScaledColumnsAndRowsNameTheScreenPixelShown) {
    const Size screen{4, 2};
    const Rect placement{1, 0, 7, 3}; // 1.5 times on each axis
    EXPECT_EQ(SourceIndexes(1, 7, placement.left, placement.Width(), screen.width),
              (std::vector<int>{0, 0, 1, 2, 2, 3}));
    EXPECT_EQ(SourceIndexes(0, 3, placement.top, placement.Height(), screen.height),
              (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(SourceIndexes(3, 5, placement.left, placement.Width(), screen.width),
              (std::vector<int>{1, 2}));
}

} // namespace
} // namespace testing

// A resized window makes the screen window size / scale, whole pixels, never smaller or
// larger than a screen the host accepts; out-of-range scales count as the nearest in range.
TEST(WindowFitTest, AResizedWindowGivesTheScreenItHoldsAtItsScale) {
    struct Case {
        Size window;
        int scale;
        Size screen;
    };
    const Case cases[] = {
        {{1280, 960}, 2, {640, 480}},     {{1280, 480}, 2, {640, 240}},
        {{1281, 961}, 2, {640, 480}}, // the odd pixel is left as a margin
        {{1066, 800}, 2, {533, 400}},     {{800, 600}, 1, {800, 600}},
        {{999, 100}, 3, {333, 64}}, // at least the smallest screen
        {{10, 10}, 1, {64, 64}},          {{0, -5}, 2, {64, 64}},
        {{20000, 9000}, 1, {8192, 8192}}, // at most the largest
        {{20000, 9000}, 4, {5000, 2250}}, {{640, 480}, 0, {640, 480}},
        {{640, 480}, 99, {80, 64}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenForWindow(c.window, c.scale), c.screen)
            << c.window.width << "x" << c.window.height << " at " << c.scale;
    }
}

} // namespace host
