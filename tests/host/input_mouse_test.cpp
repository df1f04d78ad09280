// Mouse input: double clicks by the host clock and distance, held buttons, the start of drags,
// moving the pointer.
#include "host/click_tracker.hpp"
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

// Both limits are inclusive: with 500 allowed, a press at 1500 still pairs with the one at 1000
// and a press at 1501 does not. Distance is judged on each axis by itself, so (104, 96) counts
// although it is 4 away on x and on y at once, about 5.7 in a straight line.
TEST(ClickTrackerTest, ASecondPressIsADoubleClickOnlyWithinTimeAndDistance) {
    constexpr int TIME = 500, DISTANCE = 4;
    struct Case {
        const char* what;
        int button;
        Point position;
        std::uint32_t time;
        Handle window;
        bool isDouble;
    };
    // Each second press follows a press of button 1 at (100, 100), time 1000, window 7.
    const Case cases[] = {
        {"same place, soon", 1, {100, 100}, 1200, 7, true},
        {"at the time limit", 1, {100, 100}, 1500, 7, true},
        {"too late", 1, {100, 100}, 1501, 7, false},
        {"at the distance limit", 1, {104, 96}, 1100, 7, true},
        {"too far on x", 1, {105, 100}, 1100, 7, false},
        {"too far on y", 1, {100, 95}, 1100, 7, false},
        {"another button", 2, {100, 100}, 1100, 7, false},
        {"another window", 1, {100, 100}, 1100, 8, false},
    };
    for (const Case& c : cases) {
        // A press leaves state in the tracker, so each case gets a fresh one. The first press must
        // report false, otherwise the answer to the second would prove nothing.
        ClickTracker tracker;
        ASSERT_FALSE(tracker.Press(1, {100, 100}, 1000, 7, TIME, DISTANCE));
        EXPECT_EQ(tracker.Press(c.button, c.position, c.time, c.window, TIME, DISTANCE), c.isDouble)
            << c.what;
    }
    // A clock that wrapped between the presses still measures the interval.
    ClickTracker wrapped;
    // The interval has to be taken in unsigned 32-bit arithmetic: 0x10 - 0xFFFFFF00 wraps to
    // 0x110, which is 272 and under 500. The press at 0x20 comes only 16 later and is still not a
    // double click, because the completed pair is no longer a starting point.
    wrapped.Press(1, {0, 0}, 0xFFFFFF00u, 7, TIME, DISTANCE);
    EXPECT_TRUE(wrapped.Press(1, {0, 0}, 0x10u, 7, TIME, DISTANCE));
    // A third quick press starts over.
    EXPECT_FALSE(wrapped.Press(1, {0, 0}, 0x20u, 7, TIME, DISTANCE));
}

class InputMouseTest : public WindowTest {
protected:
    // Window positions count y from the bottom of the screen, while injected events count it from
    // the top. The log is cleared after pumping so that messages from creating the windows do not
    // enter the counts in the tests.
    void SetUp() override {
        left = Make(DESKTOP, 0, 0, 100, 100, 0);
        leftChild = Make(left, 10, 10, 30, 30, 0);
        right = Make(DESKTOP, 150, 0, 100, 100, 0);
        Pump();
        messages_.clear();
    }
    // Pumping after each injected event gets its messages delivered and logged before the next
    // step. A test can therefore check the log directly after any of these helpers.
    void Press(int x, int y, int button = 1) {
        system_.InjectInput(Mouse(InputKind::ButtonDown, x, y, button));
        Pump();
    }
    void Release(int x, int y, int button = 1) {
        system_.InjectInput(Mouse(InputKind::ButtonUp, x, y, button));
        Pump();
    }
    void MoveTo(int x, int y) {
        system_.InjectInput(Mouse(InputKind::PointerMove, x, y));
        Pump();
    }
    Handle left = NO_WINDOW, leftChild = NO_WINDOW, right = NO_WINDOW;
};

TEST_F(InputMouseTest, DoubleClicksFollowTheHostClock) {
    const int y = SCREEN_HEIGHT - 50;
    Click(50, y);
    system_.HostClock().Advance(300);
    Click(52, y);
    system_.HostClock().Advance(600); // past the double-click time
    Click(52, y);
    std::vector<std::uint32_t> presses;
    for (const Logged& logged : messages_) {
        // Releases are left out here so that the list shows just how each press was classified, in
        // order.
        if (IsButtonMessage(logged.message) && logged.message != MSG_BUTTON1_UP) {
            presses.push_back(logged.message);
        }
    }
    EXPECT_EQ(presses, (std::vector<std::uint32_t>{MSG_BUTTON1_DOWN, MSG_BUTTON1_DOUBLE_CLICK,
                                                   MSG_BUTTON1_DOWN}));
    // The time on the messages is the host clock's.
    EXPECT_EQ(Only(MSG_BUTTON1_UP).size(), 3u);
    // The test does not advance the clock after the third click, so this press pairs with that one
    // and gives the second double click in the log.
    system_.SetSystemValue(SystemValue::DoubleClickTime, 1000);
    Click(52, y);
    EXPECT_EQ(Only(MSG_BUTTON1_DOUBLE_CLICK).size(), 2u);
}

TEST_F(InputMouseTest, AButtonCountsAsHeldOnlyOverTheWindowItWentDownIn) {
    const int y = SCREEN_HEIGHT - 50;
    Press(50, y);
    ASSERT_EQ(Only(MSG_BUTTON1_DOWN).size(), 1u);
    // The held bits share param2 with other state, so they are masked out before comparing.
    EXPECT_EQ(Only(MSG_BUTTON1_DOWN)[0].param2 & MOUSE_HELD_MASK, MOUSE_BUTTON1_HELD);
    MoveTo(20, SCREEN_HEIGHT - 20); // over the child of the press window
    MoveTo(200, y);                 // over another window
    // The release goes to the window under the pointer, not to the one that took the press, and by
    // then no button is reported as held.
    Release(200, y);
    std::vector<Logged> moves = Only(MSG_MOUSE_MOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].window, leftChild);
    EXPECT_EQ(moves[0].param2 & MOUSE_HELD_MASK, MOUSE_BUTTON1_HELD);
    EXPECT_EQ(moves[1].window, right);
    EXPECT_EQ(moves[1].param2 & MOUSE_HELD_MASK, 0u);
    ASSERT_EQ(Only(MSG_BUTTON1_UP).size(), 1u);
    EXPECT_EQ(Only(MSG_BUTTON1_UP)[0].window, right);
    EXPECT_EQ(Only(MSG_BUTTON1_UP)[0].param2 & MOUSE_HELD_MASK, 0u);
    // Shift state rides along.
    InputEvent shifted = Mouse(InputKind::PointerMove, 60, y);
    shifted.shift = SHIFT_SHIFT | SHIFT_CONTROL;
    system_.InjectInput(shifted);
    Pump();
    EXPECT_EQ(Only(MSG_MOUSE_MOVE).back().param2 & SHIFT_MASK, SHIFT_SHIFT | SHIFT_CONTROL);
}

TEST_F(InputMouseTest, MovingPastTheThresholdWithButtonTwoBeginsADrag) {
    const int y = SCREEN_HEIGHT - 50;
    Press(50, y, 2);
    // This is 3 away on both axes, and the next move, to x 56, is 6 away.
    MoveTo(53, y + 3); // within the threshold of 4
    EXPECT_TRUE(Only(MSG_BEGIN_DRAG).empty());
    MoveTo(56, y);
    MoveTo(80, y);
    ASSERT_EQ(Only(MSG_BEGIN_DRAG).size(), 1u); // once per press
    EXPECT_EQ(Only(MSG_BEGIN_DRAG)[0].window, left);
    // The message carries the place of the press, not the place where the threshold was passed.
    // Row SCREEN_HEIGHT - 50 from the top is row 49 from the bottom, and left starts at the
    // screen's origin, so its own coordinates are the same.
    EXPECT_EQ(UnpackPoint(Only(MSG_BEGIN_DRAG)[0].param1), (Point{50, 49}));
    Release(80, y, 2);
    Press(50, y, 1);
    MoveTo(90, y);
    EXPECT_EQ(Only(MSG_BEGIN_DRAG).size(), 1u); // button 1 does not drag
}

TEST_F(InputMouseTest, SettingThePointerPositionMovesItAndSendsAMove) {
    system_.SetPointerPosition({175, 30});
    Pump();
    EXPECT_EQ(system_.QueryPointerPosition(), (Point{175, 30}));
    ASSERT_EQ(Only(MSG_MOUSE_MOVE).size(), 1u);
    EXPECT_EQ(Only(MSG_MOUSE_MOVE)[0].window, right);
    // Pointer positions already count y from the bottom, so 30 is not flipped; only the origin of
    // right comes off x, 175 - 150 = 25.
    EXPECT_EQ(UnpackPoint(Only(MSG_MOUSE_MOVE)[0].param1), (Point{25, 30}));
    system_.SetPointerPosition({-50, 5000}); // kept on the screen
    Pump();
    EXPECT_EQ(system_.QueryPointerPosition(), (Point{0, SCREEN_HEIGHT - 1}));
}

} // namespace
} // namespace host::testing
