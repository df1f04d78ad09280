// Scroll bars: the layout arithmetic on a table of cases, then a bar driven by the mouse and
// keyboard (thumb drag, arrows, page areas) checking notifications and the position read back.
#include "host/controls/arrow_repeat.hpp"
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

struct LayoutCase {
    int length, breadth, first, last, position, visible, total;
    int thumbStart, thumbLength;
};

TEST(ScrollBarLayoutTest, ThumbSizeAndPlace) {
    const LayoutCase cases[] = {
        // a 100-pixel track (120 - 2 * 10), a quarter visible: a 25-pixel thumb
        {120, 10, 0, 100, 0, 25, 100, 10, 25},
        {120, 10, 0, 100, 100, 25, 100, 85, 25},
        {120, 10, 0, 100, 50, 25, 100, 48, 25}, // 75 * 50 / 100 = 37.5, rounded up
        {120, 10, -50, 50, 0, 25, 100, 48, 25}, // a range below zero
        {120, 10, 0, 100, 0, 1, 1000, 10, MIN_THUMB},
        {120, 10, 0, 100, 0, 0, 0, 10, MIN_THUMB}, // no size given: the smallest thumb
        {120, 10, 0, 0, 0, 25, 100, 10, 25},       // an empty range keeps the thumb at the start
        {15, 10, 0, 100, 50, 25, 100, 7, 1},       // arrows share a short bar, no track to speak of
        {0, 10, 0, 100, 50, 25, 100, 0, 0},
    };
    for (const LayoutCase& c : cases) {
        ScrollBarValues values{c.first, c.last, c.position, c.visible, c.total};
        ScrollBarLayout layout = LayOutScrollBar(c.length, c.breadth, values);
        EXPECT_EQ(layout.thumbStart, c.thumbStart) << c.length << " " << c.position;
        EXPECT_EQ(layout.thumbLength, c.thumbLength) << c.length << " " << c.position;
        // Every position's thumb maps back to that position when the track has room for it.
        if (layout.TrackEnd() - layout.TrackStart() - layout.thumbLength >= c.last - c.first) {
            EXPECT_EQ(ScrollPositionAt(layout, values, layout.thumbStart), c.position);
        }
    }
}

class ScrollBarTest : public ControlTest {
protected:
    // The window system does not destroy its windows when it ends; the controls free their
    // state on MSG_DESTROY, so the test destroys what it made.
    ~ScrollBarTest() override {
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
    }
    ScrollBarTest() {
        RegisterStandardControls(system_);
        bar = MakeControl(SCROLL_BAR_CLASS, 200, 20, 16, 136, SBS_VERTICAL);
        system_.SendMessage(bar, MSG_SCROLL_BAR_SET_RANGE, 0, 100);
        system_.SendMessage(bar, MSG_SCROLL_BAR_SET_THUMB_SIZE, 26, 104);
        // The track is 136 - 2 * 16 = 104 pixels, the thumb a quarter of it: 78 pixels of room.
        area = ScreenRect(bar);
    }
    int Position() {
        return static_cast<int>(
            static_cast<std::intptr_t>(system_.SendMessage(bar, MSG_SCROLL_BAR_QUERY_POSITION)));
    }
    std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

    Handle bar = NO_WINDOW;
    Rect area;
};

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsAtTheEnd) {
    int x = area.left + 8;
    int thumbTop = area.top + 16;
    Play("drag " + At(x, thumbTop + 5) + " " + At(x, thumbTop + 5 + 39) + "\n");
    EXPECT_EQ(Position(), 50); // half of the room
    std::vector<std::uint16_t> codes = Notifications(bar);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes.front(), SB_SLIDER_TRACK);
    EXPECT_EQ(codes.back(), SB_SLIDER_POSITION);
    EXPECT_EQ(system_.QueryCapture(), NO_WINDOW);

    // Far past the end: clamped to the last value.
    messages_.clear();
    int thumbNow = area.top + 16 + 39;
    Play("drag " + At(x, thumbNow + 5) + " " + At(x, area.bottom + 10) + "\n");
    EXPECT_EQ(Position(), 100);
}

TEST_F(ScrollBarTest, ArrowsAndPageAreasReportWithoutMovingTheThumb) {
    system_.SendMessage(bar, MSG_SCROLL_BAR_SET_POSITION, 50);
    int x = area.left + 8;
    // Thumb at 16 + 39 = 55 .. 81 from the top.
    Play("click " + At(x, area.top + 4) + "\nclick " + At(x, area.bottom - 4) + "\nclick " +
         At(x, area.top + 30) + "\nclick " + At(x, area.top + 100) + "\n");
    EXPECT_EQ(Notifications(bar),
              (std::vector<std::uint16_t>{SB_LINE_UP, SB_END_SCROLL, SB_LINE_DOWN, SB_END_SCROLL,
                                          SB_PAGE_UP, SB_END_SCROLL, SB_PAGE_DOWN, SB_END_SCROLL}));
    EXPECT_EQ(Position(), 50);
}

// Held down, an arrow or the track repeats its step on the bar's timer while the pointer stays
// on it: after the repeat delay, then at every repeat interval; the release ends it.
TEST_F(ScrollBarTest, AHeldArrowOrTrackRepeatsWhileThePointerStaysOnIt) {
    const int delay = system_.QuerySystemValue(SystemValue::RepeatDelay);
    const int interval = system_.QuerySystemValue(SystemValue::RepeatInterval);
    ASSERT_GT(delay, interval);
    system_.SendMessage(bar, MSG_SCROLL_BAR_SET_POSITION, 50);
    const int x = area.left + 8;
    auto mouse = [&](InputKind kind, int y) {
        InputEvent event = Mouse(kind, x, y);
        system_.InjectInput(event);
        Pump();
    };
    auto hold = [&](int milliseconds) {
        for (int passed = 0; passed < milliseconds; passed += 5) {
            system_.HostClock().Advance(5);
            Pump();
        }
    };
    struct Case {
        const char* label;
        int y; // where the button goes down (the thumb is 55 .. 81 from the top)
        std::uint16_t step;
    } cases[] = {
        {"the up arrow", area.top + 4, SB_LINE_UP},
        {"the down arrow", area.bottom - 4, SB_LINE_DOWN},
        {"the track above the thumb", area.top + 30, SB_PAGE_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        messages_.clear();
        mouse(InputKind::ButtonDown, c.y);
        EXPECT_EQ(Count(bar, c.step), 1) << "once on the press";
        hold(delay - 5);
        EXPECT_EQ(Count(bar, c.step), 1) << "not before the delay";
        hold(5);
        EXPECT_EQ(Count(bar, c.step), 2);
        hold(3 * interval);
        EXPECT_EQ(Count(bar, c.step), 5) << "then at every interval";
        mouse(InputKind::PointerMove, area.top + 68); // onto the thumb: it waits
        hold(4 * interval);
        EXPECT_EQ(Count(bar, c.step), 5);
        mouse(InputKind::PointerMove, c.y);
        hold(interval);
        EXPECT_EQ(Count(bar, c.step), 6) << "back on the part, it goes on";
        mouse(InputKind::ButtonUp, c.y);
        EXPECT_EQ(Count(bar, SB_END_SCROLL), 1);
        EXPECT_FALSE(system_.IsTimerRunning(bar, ARROW_REPEAT_TIMER));
        hold(delay);
        EXPECT_EQ(Count(bar, c.step), 6);
        system_.HostClock().Advance(2000); // the next press is no double click
    }
    // Dragging the thumb never repeats.
    messages_.clear();
    mouse(InputKind::ButtonDown, area.top + 68);
    EXPECT_FALSE(system_.IsTimerRunning(bar, ARROW_REPEAT_TIMER));
    mouse(InputKind::ButtonUp, area.top + 68);
}

TEST_F(ScrollBarTest, PositionIsClampedAndTheRangeOrdered) {
    EXPECT_EQ(static_cast<int>(system_.SendMessage(bar, MSG_SCROLL_BAR_SET_POSITION, 500)), 100);
    system_.SendMessage(bar, MSG_SCROLL_BAR_SET_POSITION, static_cast<Param>(-5));
    EXPECT_EQ(Position(), 0);
    // A range given backwards becomes empty at its first value; the position follows it.
    system_.SendMessage(bar, MSG_SCROLL_BAR_SET_RANGE, 40, 10);
    EXPECT_EQ(system_.SendMessage(bar, MSG_SCROLL_BAR_QUERY_RANGE), PackParam(40, 40));
    EXPECT_EQ(Position(), 40);
}

TEST_F(ScrollBarTest, KeysOfItsAxisReportAndOthersGoToTheOwner) {
    system_.SetFocus(bar);
    Play("key Down\nkey PageUp\nkey End\nkey Left\n");
    EXPECT_EQ(Notifications(bar),
              (std::vector<std::uint16_t>{SB_LINE_DOWN, SB_PAGE_UP, SB_BOTTOM}));
    int ownerKeys = 0;
    for (const Logged& logged : Only(MSG_KEY)) {
        ownerKeys += logged.window == owner && !UnpackKey(logged.param1, logged.param2).up &&
                             UnpackKey(logged.param1, logged.param2).scanCode == SC_LEFT
                         ? 1
                         : 0;
    }
    EXPECT_EQ(ownerKeys, 1);
}

} // namespace
} // namespace host::testing
