// A change of the screen's size (a resized live window): the desktop and the system values
// take it, top-level windows keep their distance from the top edge or are moved onto a smaller
// screen, the screen is painted again, windows are told, and input lands on the new screen.
#include "tests/host/window_test_fixture.hpp"

#include "host/raster/color.hpp"

namespace host::testing {
namespace {

class ScreenSizeTest : public WindowTest {
protected:
    // A top-level window at a screen rectangle (device coordinates, top-left origin).
    Handle MakeAt(const Rect& device, Color color) {
        return Make(DESKTOP, device.left, SCREEN_HEIGHT - device.bottom, device.Width(),
                    device.Height(), color);
    }
    InputEvent ScreenInput(Size size) {
        InputEvent event;
        event.kind = InputKind::ScreenSize;
        event.screen = size;
        return event;
    }
};

TEST_F(ScreenSizeTest, TopLevelWindowsKeepTheirPlaceOrMoveOntoTheNewScreen) {
    struct Case {
        const char* what;
        Rect before; // on the 320 x 200 screen
        Size screen;
        Rect after;
    };
    const Case cases[] = {
        {"larger: the same distance from the top",
         {10, 20, 110, 70},
         {400, 300},
         {10, 20, 110, 70}},
        {"narrower: moved left as far as it fits",
         {200, 20, 300, 70},
         {160, 200},
         {60, 20, 160, 70}},
        {"lower: moved up as far as it fits", {10, 150, 110, 190}, {320, 100}, {10, 60, 110, 100}},
        {"wider than the new screen: at its left edge",
         {50, 10, 250, 60},
         {100, 200},
         {0, 10, 200, 60}},
        {"already past the old edge, still on: kept",
         {280, 10, 380, 60},
         {300, 200},
         {280, 10, 380, 60}},
        {"starting past the new edge: brought on",
         {250, 10, 350, 60},
         {200, 200},
         {100, 10, 200, 60}},
        {"both ways at once", {250, 150, 310, 190}, {200, 100}, {140, 60, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
        system_.ResizeScreen({SCREEN_WIDTH, SCREEN_HEIGHT});
        const Handle window = MakeAt(c.before, 0x00FF00);
        Pump();
        messages_.clear();
        system_.InjectInput(ScreenInput(c.screen));
        Pump();
        EXPECT_EQ(system_.ScreenSize(), c.screen);
        EXPECT_EQ(system_.QuerySize(DESKTOP), c.screen);
        EXPECT_EQ(system_.QuerySystemValue(SystemValue::ScreenWidth), c.screen.width);
        EXPECT_EQ(system_.QuerySystemValue(SystemValue::ScreenHeight), c.screen.height);
        const Point origin = system_.MapPoint(window, DESKTOP, {0, 0});
        const Size size = system_.QuerySize(window);
        EXPECT_EQ((Rect{origin.x, c.screen.height - origin.y - size.height, origin.x + size.width,
                        c.screen.height - origin.y}),
                  c.after);
        const std::vector<Logged> told = Only(MSG_SCREEN_SIZE);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].window, window);
        EXPECT_EQ(UnpackSize(told[0].param1), (Size{SCREEN_WIDTH, SCREEN_HEIGHT}));
        EXPECT_EQ(UnpackSize(told[0].param2), c.screen);
        // Painted again whole: the window where it now is, the desktop everywhere else.
        const Framebuffer& screen = system_.Screen();
        ASSERT_EQ(screen.Width(), c.screen.width);
        ASSERT_EQ(screen.Height(), c.screen.height);
        EXPECT_EQ(screen.Pixel(c.after.left, c.after.top), 0x00FF00u);
        const Point corner{c.screen.width - 1, c.screen.height - 1};
        if (!c.after.Contains(corner)) {
            EXPECT_EQ(screen.Pixel(corner.x, corner.y), Theme::Get(SystemColor::Desktop));
        }
    }
}

// Sizes out of range are taken as the nearest the host accepts; the same size changes nothing.
TEST_F(ScreenSizeTest, TheScreenStaysWithinTheSizesTheHostAccepts) {
    struct Case {
        Size asked;
        Size taken;
    };
    const Case cases[] = {
        {{10, 5000}, {MIN_SCREEN_SIZE, 5000}},
        {{-3, 0}, {MIN_SCREEN_SIZE, MIN_SCREEN_SIZE}},
        {{9000, 100}, {MAX_SCREEN_SIZE, 100}},
    };
    for (const Case& c : cases) {
        system_.ResizeScreen(c.asked);
        EXPECT_EQ(system_.ScreenSize(), c.taken) << c.asked.width << "x" << c.asked.height;
    }
    const Handle window = MakeAt({0, 0, 50, 50}, 0x0000FF);
    Pump();
    messages_.clear();
    system_.ResizeScreen(system_.ScreenSize());
    Pump();
    EXPECT_TRUE(Only(MSG_SCREEN_SIZE).empty());
    EXPECT_TRUE(Only(MSG_PAINT).empty());
    EXPECT_TRUE(system_.IsWindow(window));
}

// Input after the change speaks of the new screen: a click lands on the window under it, and
// the pointer stays where it was on the device.
TEST_F(ScreenSizeTest, InputAfterTheChangeLandsOnTheNewScreen) {
    const Handle window = MakeAt({10, 20, 110, 70}, 0x00FF00);
    system_.InjectInput(Mouse(InputKind::PointerMove, 30, 40));
    Pump();
    system_.InjectInput(ScreenInput({400, 300}));
    Pump();
    EXPECT_EQ(system_.QueryPointerPosition(), (Point{30, 300 - 1 - 40}));
    messages_.clear();
    // Device 60, 45 is the window's point 50, 24 (its top row is device 20, 49 rows above).
    Click(60, 45);
    const std::vector<Logged> downs = Only(MSG_BUTTON1_DOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, window);
    EXPECT_EQ(UnpackPoint(downs[0].param1), (Point{50, 24}));
}

} // namespace
} // namespace host::testing
