// The spin control on the headless screen as a person uses it: its arrows step an integer
// field by the spin delta across the gaps of the field's ranges and wrap at the ends; the
// Up and Down keys on the spin button do the same; typed text goes to the field, which checks
// it when the control is left. Without a screen: the requests passed to the field and a new
// field taking the old one's place.
#include "controls/controls.hpp"
#include "host/controls/spin_button.hpp"
#include "host/keyboard.hpp"
#include "tests/controls/text_field_fixture.hpp"
#include "tests/intl/value_test_support.hpp"

namespace {

class SpinControlTest : public TextFieldTest {
protected:
    static void SetUpTestSuite() { vesk::test::StartInternational(); }
    SpinControlTest() { UI_WINDOW_OBJECT::errorReporter = nullptr; }

    // A script line clicking a point of an object's host window, `x` and `y` from its top left.
    std::string ClickAt(const UI_WINDOW_OBJECT* object, int x, int y) const {
        const host::Size size = system_.QuerySize(object->systemHandle);
        const host::Point desktop =
            system_.MapPoint(object->systemHandle, host::DESKTOP, {x, size.height - 1 - y});
        return "click " + std::to_string(desktop.x) + " " +
               std::to_string(SCREEN_HEIGHT - 1 - desktop.y) + "\n";
    }
    // The arrows are the spin button's right-hand 16 pixels, up above down.
    std::string UpArrow(const UI_WINDOW_OBJECT* spin) const {
        const host::Size size = system_.QuerySize(spin->systemHandle);
        return ClickAt(spin, size.width - 8, size.height / 4);
    }
    std::string DownArrow(const UI_WINDOW_OBJECT* spin) const {
        const host::Size size = system_.QuerySize(spin->systemHandle);
        return ClickAt(spin, size.width - 8, size.height * 3 / 4);
    }
    std::string Shown(const UI_WINDOW_OBJECT* spin) const {
        return system_.QueryText(spin->systemHandle);
    }
};

TEST_F(SpinControlTest, ArrowsStepTheFieldByTheDeltaAcrossRangeGaps) {
    std::int32_t start = 8;
    auto* field = new UIW_INTEGER(0, 0, 10, &start, "1..10/20..30");
    auto* spin = new UIW_SPIN_CONTROL(1, 1, 12, field, 5);
    auto* other = new UIW_STRING(1, 3, 12, "", 10);
    Show({spin, other});
    ASSERT_NE(spin->systemHandle, 0u);
    EXPECT_EQ(Shown(spin), "8");
    struct STEP {
        bool up;
        const char* shown;
    } steps[] = {
        {true, "20"},                             // 13 lies in the gap: the next piece's low bound
        {true, "25"},  {true, "30"}, {true, "1"}, // beyond the last piece: round to the first
        {false, "30"},                            // and back again below the first
        {false, "25"},
    };
    for (const STEP& step : steps) {
        Play(step.up ? UpArrow(spin) : DownArrow(spin));
        EXPECT_EQ(Shown(spin), step.shown);
        EXPECT_EQ(std::to_string(*field->value), step.shown);
    }
}

TEST_F(SpinControlTest, KeysOnTheSpinButtonStepAndNoWrapStopsAtTheEnds) {
    std::int32_t start = 29;
    auto* field = new UIW_INTEGER(0, 0, 10, &start, "1..10/20..30");
    auto* spin = new UIW_SPIN_CONTROL(1, 1, 12, field, 1, WF_NO_WRAP);
    Show({spin});
    ASSERT_NE(spin->systemHandle, 0u);
    // Typed as a person types them, with the focus on the spin button.
    Play(ClickAt(spin, 4, 4));
    const char* expected[] = {"30", "30", "30"};
    for (const char* shown : expected) {
        Play("key Up\n");
        EXPECT_EQ(Shown(spin), shown);
    }
    Play("key Down\n");
    EXPECT_EQ(Shown(spin), "29");
    EXPECT_EQ(*field->value, 29);
}

TEST_F(SpinControlTest, TypedTextIsCheckedWhenTheControlIsLeft) {
    std::int32_t start = 30;
    auto* field = new UIW_INTEGER(0, 0, 10, &start, "1..10/20..30");
    auto* spin = new UIW_SPIN_CONTROL(1, 1, 12, field, 5);
    auto* other = new UIW_STRING(1, 3, 12, "", 10);
    Show({spin, other});
    ASSERT_NE(spin->systemHandle, 0u);
    const std::string clear = "key Backspace\nkey Backspace\n";
    // 15 is refused: without an error system the old value comes back.
    Play(ClickAt(spin, 4, 4) + clear + "type \"15\"\n" + ClickOn(other));
    EXPECT_EQ(Shown(spin), "30");
    EXPECT_EQ(*field->value, 30);
    Play(ClickAt(spin, 4, 4) + clear + "type \"0021\"\n" + ClickOn(other));
    EXPECT_EQ(Shown(spin), "21");
    EXPECT_EQ(*field->value, 21);
    EXPECT_TRUE(spin->state & ST_CHANGED);
    // The arrows step from what was typed, even before the control is left.
    Play(ClickAt(spin, 4, 4) + clear + "type \"5\"\n" + UpArrow(spin));
    EXPECT_EQ(Shown(spin), "10");
}

TEST_F(SpinControlTest, AReadOnlyControlRefusesTypingButStillSpins) {
    std::int32_t start = 3;
    auto* field = new UIW_INTEGER(0, 0, 10, &start, "1..10");
    auto* spin = new UIW_SPIN_CONTROL(1, 1, 12, field, 2, WF_NO_FLAGS, OF_READ_ONLY);
    Show({spin});
    ASSERT_NE(spin->systemHandle, 0u);
    EXPECT_TRUE(field->flags & OF_READ_ONLY);
    Play(ClickAt(spin, 4, 4) + "type \"9\"\n");
    EXPECT_EQ(Shown(spin), "3");
    Play(UpArrow(spin));
    EXPECT_EQ(Shown(spin), "5");
}

TEST_F(SpinControlTest, RequestsReachTheFieldAndANewFieldReplacesTheOld) {
    std::int32_t start = 10;
    UIW_SPIN_CONTROL spin(0, 0, 10, new UIW_INTEGER(0, 0, 10, &start, "1..10/20..30"), 5);
    std::int32_t count = 1;
    spin.Query(Q_INCREMENT, &count, 0);
    EXPECT_EQ(spin.text, "20");
    std::int32_t value = 3;
    spin.Query(Q_SET_VALUE, &value, 0);
    EXPECT_EQ(spin.text, "3");
    EXPECT_EQ(*static_cast<std::int32_t*>(spin.Query(Q_GET_VALUE, nullptr, 0)), 3);

    auto* replacement = new UIW_INTEGER(0, 0, 10, nullptr, nullptr, 0, OF_CENTERED);
    spin.HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, replacement));
    EXPECT_EQ(spin.spinField, replacement);
    EXPECT_EQ(replacement->parentObject, &spin);
    EXPECT_FALSE(replacement->flags & OF_CENTERED);
    EXPECT_EQ(spin.text, "0");
}

} // namespace
