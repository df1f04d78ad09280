// Spin buttons: the arrows and keys ask the owner to step, typing edits the text unless it is
// read-only, and other keys go to the owner.
#include "host/controls/arrow_repeat.hpp"
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

// Each test makes its own spin buttons, because the style and starting text decide which keys the
// control handles itself.
class SpinTest : public ControlTest {
protected:
    // The window system does not destroy its windows when it ends; the controls free their
    // state on MSG_DESTROY, so the test destroys what it made.
    ~SpinTest() override {
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
    }
    SpinTest() { RegisterStandardControls(system_); }
    std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

TEST_F(SpinTest, ArrowsAndKeysAskTheOwnerToStep) {
    Handle spin = MakeControl(SPIN_BUTTON_CLASS, 20, 20, 100, 24, SPBS_READ_ONLY, "5");
    Rect r = ScreenRect(spin);
    // The two clicks land 4 pixels inside the top and bottom edges, so in a control 24 pixels high
    // they hit different arrows. The keys need no SetFocus first, since clicking has already given
    // the control the focus.
    Play("click " + At(r.right - 8, r.top + 4) + "\nclick " + At(r.right - 8, r.bottom - 4) +
         "\nkey Up\nkey Down\nkey Down\n");
    // The whole list is compared, so a click or key that reported twice, or a release that
    // reported anything, would fail here.
    EXPECT_EQ(Notifications(spin),
              (std::vector<std::uint16_t>{SPBN_UP, SPBN_DOWN, SPBN_UP, SPBN_DOWN, SPBN_DOWN}));
    EXPECT_EQ(system_.QueryFocus(), spin);
    EXPECT_EQ(system_.QueryCapture(), NO_WINDOW);
}

TEST_F(SpinTest, AHeldArrowStepsAgainWhileThePointerStaysOnIt) {
    Handle spin = MakeControl(SPIN_BUTTON_CLASS, 20, 20, 100, 24, SPBS_READ_ONLY, "5");
    Pump();
    const Rect r = ScreenRect(spin);
    const int delay = system_.QuerySystemValue(SystemValue::RepeatDelay);
    const int interval = system_.QuerySystemValue(SystemValue::RepeatInterval);
    auto mouse = [&](InputKind kind, int x, int y) {
        system_.InjectInput(Mouse(kind, x, y));
        Pump();
    };
    auto hold = [&](int milliseconds) {
        // The clock moves in 5 ms steps with a pump after each, so a timer tick is handled before
        // the next falls due. A time that is not a multiple of 5 is rounded up: 12 would advance
        // 15.
        for (int passed = 0; passed < milliseconds; passed += 5) {
            system_.HostClock().Advance(5);
            Pump();
        }
    };
    mouse(InputKind::ButtonDown, r.right - 8, r.top + 4);
    EXPECT_EQ(Count(spin, SPBN_UP), 1);
    hold(delay - 5);
    EXPECT_EQ(Count(spin, SPBN_UP), 1) << "not before the delay";
    // The first 5 ms complete the delay and give the second step; the two intervals add the third
    // and fourth.
    hold(5 + 2 * interval);
    EXPECT_EQ(Count(spin, SPBN_UP), 4) << "after the delay, then at every interval";
    mouse(InputKind::PointerMove, r.right - 8, r.bottom - 4); // onto the other arrow
    hold(3 * interval);
    EXPECT_EQ(Count(spin, SPBN_UP), 4);
    EXPECT_EQ(Count(spin, SPBN_DOWN), 0) << "only the arrow pressed repeats";
    mouse(InputKind::PointerMove, r.right - 8, r.top + 4);
    // One interval back on the arrow adds exactly one step, 4 to 5, so the time spent off it is
    // not made up.
    hold(interval);
    EXPECT_EQ(Count(spin, SPBN_UP), 5);
    mouse(InputKind::ButtonUp, r.right - 8, r.top + 4);
    EXPECT_FALSE(system_.IsTimerRunning(spin, ARROW_REPEAT_TIMER));
    hold(delay);
    EXPECT_EQ(Count(spin, SPBN_UP), 5);
}

TEST_F(SpinTest, TypingEditsUnlessReadOnly) {
    Handle editable = MakeControl(SPIN_BUTTON_CLASS, 20, 20, 100, 24, 0, "12");
    Handle fixed = MakeControl(SPIN_BUTTON_CLASS, 20, 60, 100, 24, SPBS_READ_ONLY, "12");
    system_.SetFocus(editable);
    // Backspace turns "12" into "1", then each typed character is appended: three edits, three
    // change notifications. The "x" shows that input is not limited to digits.
    Play("key Backspace\ntype \"7x\"\n");
    EXPECT_EQ(system_.QueryText(editable), "17x");
    EXPECT_EQ(Count(editable, SPBN_CHANGE), 3);
    system_.SetFocus(fixed);
    Play("type \"9\"\nkey Backspace\nkey Tab\n");
    EXPECT_EQ(system_.QueryText(fixed), "12");
    EXPECT_TRUE(Notifications(fixed).empty());
    int ownerKeys = 0;
    for (const Logged& logged : Only(MSG_KEY)) {
        // Key releases are logged as MSG_KEY too, so only presses count. The log also covers the
        // editable control, whose three keys must not reach the owner.
        ownerKeys += logged.window == owner && !UnpackKey(logged.param1, logged.param2).up ? 1 : 0;
    }
    EXPECT_EQ(ownerKeys, 3); // '9', Backspace and Tab were not the read-only spin button's
}

TEST_F(SpinTest, TextLimit) {
    Handle spin =
        MakeControl(SPIN_BUTTON_CLASS, 20, 20, 100, 24, 0, std::string(SPIN_TEXT_LIMIT, '1'));
    system_.SetFocus(spin);
    // The count is taken before typing, so only the beep for the refused character is measured.
    int beeps = headless_->Beeps();
    Play("type \"2\"\n");
    EXPECT_EQ(system_.QueryText(spin).size(), SPIN_TEXT_LIMIT);
    EXPECT_EQ(headless_->Beeps(), beeps + 1);
}

} // namespace
} // namespace host::testing
