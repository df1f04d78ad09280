// What a person's actions on a scroll bar or slider do to its value: lines, pages, the ends and
// the thumb, clamped to the range, and slider ranges that would divide by zero, without a
// screen; on the headless screen, a window whose contents are larger than it scrolls them with
// its bar, and a slider dragged by its arm.
#include "controls/scroll_bar.hpp"
#include "controls/string.hpp"

#include "host/controls/scroll_bar.hpp"
#include "host/controls/slider.hpp"
#include "text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ScrollBarValue works on plain values, so each case is one calculation: move from the current
// value, then clamp. Line down from 0 with a delta of 20 gives 20, and a page down from 950 would
// reach 1050 but stops at 1000.
TEST(ScrollBarArithmetic, ActionsMoveTheValueWithinTheRange) {
    struct Case {
        const char* label;
        // The initializers give current, minimum, maximum, showing and delta, in that order.
        UI_SCROLL_INFORMATION scroll;
        SCROLL_ACTION action;
        // Counts only for SCROLL_ACTION::THUMB, as an offset from the minimum: 30 in 10 .. 100
        // gives 40, while 500 would give 510 and is clamped to 100. The other actions pass 0.
        int thumb;
        std::int16_t expected;
    } cases[] = {
        {"line down moves by delta", {0, 0, 1000, 100, 20}, SCROLL_ACTION::LINE_DOWN, 0, 20},
        {"line up at the top stays", {0, 0, 1000, 100, 20}, SCROLL_ACTION::LINE_UP, 0, 0},
        // A page is what shows: 100, not showing x delta (2000, which would jump to the end).
        {"page down moves by what shows", {0, 0, 1000, 100, 20}, SCROLL_ACTION::PAGE_DOWN, 0, 100},
        {"page up moves by what shows", {500, 0, 1000, 100, 20}, SCROLL_ACTION::PAGE_UP, 0, 400},
        {"page down near the end stops there",
         {950, 0, 1000, 100, 20},
         SCROLL_ACTION::PAGE_DOWN,
         0,
         1000},
        {"the end", {10, -50, 70, 10, 1}, SCROLL_ACTION::BOTTOM, 0, 70},
        {"the top", {10, -50, 70, 10, 1}, SCROLL_ACTION::TOP, 0, -50},
        {"the thumb counts from the minimum", {0, 10, 100, 10, 1}, SCROLL_ACTION::THUMB, 30, 40},
        {"a thumb past the end is clamped", {0, 10, 100, 10, 1}, SCROLL_ACTION::THUMB, 500, 100},
        {"a reversed range holds its minimum", {0, 5, 3, 1, 1}, SCROLL_ACTION::LINE_DOWN, 0, 5},
        {"set to 5 in 0 .. 3 goes to 3", {0, 0, 3, 1, 1}, SCROLL_ACTION::THUMB, 5, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollBarValue(c.scroll, c.action, c.thumb), c.expected) << c.label;
}

// With n steps there are n - 1 gaps between them. In the ordinary case 11 steps over 0 .. 100 make
// gaps of 10, so value 50 is step 5 and step 5 is value 50 again. An empty range or a single step
// would make one of the divisors zero.
TEST(ScrollBarArithmetic, SliderRangesThatWouldDivideByZeroGiveTheMinimum) {
    struct Case {
        const char* label;
        UI_SCROLL_INFORMATION scroll;
        // `steps` is how many positions the slider has and `step` the position turned back into a
        // value. Mind the order: SliderValue takes `step` before `steps`.
        int steps, step;
        int expectedStep;
        std::int16_t expectedValue;
    } cases[] = {
        {"an ordinary range", {50, 0, 100, 1, 1}, 11, 5, 5, 50},
        {"an empty range", {7, 7, 7, 1, 1}, 11, 5, 0, 7},
        {"a reversed range", {7, 9, 2, 1, 1}, 11, 5, 0, 9},
        {"one step", {50, 0, 100, 1, 1}, 1, 0, 0, 0},
        {"no steps", {50, 0, 100, 1, 1}, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The two directions are checked apart: value to step here, step to value on the next
        // line. For the degenerate ranges the step is 0 and the value is the minimum, even when
        // the step passed in is 3 or 5.
        EXPECT_EQ(SliderStep(c.scroll, c.steps), c.expectedStep);
        EXPECT_EQ(SliderValue(c.scroll, c.step, c.steps), c.expectedValue);
    }
}

TEST(ScrollBarArithmetic, SettingThePositionOffScreenClampsIt) {
    // The bar has no window around it and is never shown, so the clamping has to come from the
    // library object and not from a host control.
    UIW_SCROLL_BAR bar(0, 0, 2, 6, UI_SCROLL_INFORMATION{0, 0, 3, 1, 1}, SBF_VERTICAL, OF_NO_FLAGS,
                       AF_NO_FLAGS, nullptr);
    // The request takes a pointer to a 32-bit value, although the position itself is a smaller
    // type. In the range 0 .. 3, 5 becomes 3 and -2 becomes 0.
    std::int32_t value = 5;
    bar.Query(Q_SET_VALUE, &value, 0);
    EXPECT_EQ(bar.scroll.current, 3);
    value = -2;
    bar.Query(Q_SET_VALUE, &value, 0);
    EXPECT_EQ(bar.scroll.current, 0);
}

// Shared by the tests of this file because the user function is a plain function with nowhere to
// keep data of its own. It has to be emptied before each slider that is checked.
std::vector<std::int16_t> deltas;

EVENT_TYPE RememberDelta(UI_WINDOW_OBJECT*, UI_EVENT& event, EVENT_TYPE ccode) {
    // Only EV_SELECT is recorded. The function is also given other codes, and counting those would
    // spoil the totals.
    if (ccode == EV_SELECT)
        deltas.push_back(event.scroll.delta);
    // The code is handed back unchanged, so watching the slider does not alter what it does.
    return ccode;
}

class ScrollBarScreenTest : public TextFieldTest {
protected:
    // Empties the list left by an earlier test, since a global outlives the fixture.
    ScrollBarScreenTest() { deltas.clear(); }
    // A script click (or the start of a drag) at (x, y) of a host window, y down.
    std::string At(host::Handle window, int x, int y) const {
        // Host coordinates count y upward from the bottom, scripts downward from the top, so y is
        // turned over twice: within the window before mapping, and within the screen after it. In
        // a window 100 high, y = 97 becomes 2 before it is mapped.
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        return std::to_string(desktop.x) + " " + std::to_string(SCREEN_HEIGHT - 1 - desktop.y);
    }
    // Where a host window is in its parent, library coordinates.
    int TopOf(host::Handle window) const {
        // The host gives the top edge as a height above the parent's bottom. With a parent 200
        // high and a top edge at 150, the window lies 50 below the parent's top.
        const host::WindowRect rect = system_.QueryRect(window);
        return system_.QuerySize(system_.QueryParent(window)).height - rect.top;
    }
};

TEST_F(ScrollBarScreenTest, AWindowWhoseContentsAreLargerThanItScrollsThemWithItsBar) {
    // OF_SUPPORT and OF_FRAME_AREA make this the window's own bar, which is what the check of
    // `verticalScroll` below confirms.
    auto* bar = new UIW_SCROLL_BAR(0, 0, 2, 6, SBF_VERTICAL, OF_SUPPORT | OF_FRAME_AREA);
    auto* top = new UIW_STRING(1, 1, 10, "top", -1);
    // Row 30 is far below a window 8 rows high, which gives the window something to scroll.
    auto* far = new UIW_STRING(1, 30, 10, "far below", -1);
    Show({bar, top, far}, 30, 8);
    ASSERT_EQ(window_->verticalScroll, bar);
    ASSERT_NE(bar->controlHandle, 0u);
    // What the window does once its host window is made or sized.
    window_->DispatchScroll(UI_EVENT(EV_SCROLL_COMPUTE));
    ASSERT_GT(window_->vScroll.maximum, 0) << "the contents reach below the window";
    EXPECT_EQ(bar->scroll.maximum, window_->vScroll.maximum);
    const int step = window_->vScroll.delta;
    // A step of 0 would let the comparisons after the click pass although nothing had moved.
    ASSERT_GT(step, 0);

    const int before = TopOf(far->systemHandle);
    const host::Size size = system_.QuerySize(bar->controlHandle);
    // Three pixels above the bottom edge is the lower arrow, so one click is one line down.
    Play("click " + At(bar->controlHandle, size.width / 2, size.height - 3) + "\n");
    // `scrollY` is the offset added to the contents, hence negative when the view has moved down.
    EXPECT_EQ(window_->scrollY, -step);
    EXPECT_EQ(TopOf(far->systemHandle), before - step) << "the field's host window moved up";
    EXPECT_EQ(far->actualRegion.top, before - step);

    // Dragging the thumb to the bottom shows the end; the bar and the window agree.
    host::ScrollBarValues values;
    // The host's values are counted from 0, so the library's minimum is taken off the range. The
    // total is the range plus what shows: a range of 300 with 100 visible makes 400.
    values.first = 0;
    values.last = window_->vScroll.maximum - window_->vScroll.minimum;
    values.position = window_->vScroll.current;
    values.visible = window_->vScroll.showing;
    values.total = values.last + values.visible;
    // The layout is computed from the same values as the bar's, so that the drag can begin on the
    // thumb wherever it now stands after the click.
    const host::ScrollBarLayout layout = host::LayOutScrollBar(size.height, size.width, values);
    // The drag ends 50 pixels below the bar, past any place the thumb can take, so the result must
    // be exactly the maximum.
    Play("drag " +
         At(bar->controlHandle, size.width / 2, layout.thumbStart + layout.thumbLength / 2) + " " +
         At(bar->controlHandle, size.width / 2, size.height + 50) + "\n");
    EXPECT_EQ(window_->vScroll.current, window_->vScroll.maximum);
    EXPECT_EQ(bar->scroll.current, window_->vScroll.maximum);
    EXPECT_EQ(window_->scrollY, -window_->vScroll.maximum);

    // The wheel over a field that does not scroll turns the window around it, a cell a line.
    const int scrolled = window_->vScroll.current;
    const host::Size farSize = system_.QuerySize(far->systemHandle);
    Play("wheel " + At(far->systemHandle, farSize.width / 2, farSize.height / 2) + " 1\n");
    // One notch up takes WHEEL_LINES cell heights off the position but stops at the minimum. The
    // cast gives std::max two arguments of the same type.
    EXPECT_EQ(window_->vScroll.current,
              std::max(scrolled - UIW_WINDOW::WHEEL_LINES * display_.cellHeight,
                       static_cast<int>(window_->vScroll.minimum)));
    EXPECT_EQ(bar->scroll.current, window_->vScroll.current);
}

TEST_F(ScrollBarScreenTest, ASliderDraggedByItsArmTellsItsUserFunctionTheChange) {
    auto* slider =
        new UIW_SCROLL_BAR(2, 2, 20, 1, UI_SCROLL_INFORMATION{0, 0, 10, 1, 1},
                           SBF_HORIZONTAL | SBF_SLIDER, OF_NO_FLAGS, AF_NO_FLAGS, RememberDelta);
    Show({slider});
    ASSERT_NE(slider->controlHandle, 0u);
    const host::Size size = system_.QuerySize(slider->controlHandle);
    // The library and the host control each hold a step count. If they differed, a step reported
    // by one would be turned into the wrong value by the other.
    const int steps = slider->SliderSteps();
    EXPECT_EQ(
        static_cast<int>(system_.SendMessage(slider->controlHandle, host::MSG_SLIDER_QUERY_STEPS)),
        steps);
    // The arm starts at the left margin, where the value 0 puts it, and is pulled 20 pixels past
    // the right end.
    Play("drag " + At(slider->controlHandle, host::SliderGeometry::MARGIN, size.height / 2) + " " +
         At(slider->controlHandle, size.width + 20, size.height / 2) + "\n");
    EXPECT_EQ(slider->scroll.current, 10) << "the arm at the far end is the maximum";
    ASSERT_FALSE(deltas.empty());
    // The number of reports depends on how the drag is divided, but their sum must be the whole
    // way from 0 to 10.
    int total = 0;
    for (std::int16_t d : deltas)
        total += d;
    EXPECT_EQ(total, 10) << "each change reports its delta";
}

// A window that counts the mouse messages its bars hand it.
class COUNTING_WINDOW : public UIW_WINDOW {
public:
    using UIW_WINDOW::UIW_WINDOW;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        // A mouse message for another host window than this one's own must have been handed on,
        // here by the bar. Messages for the window itself are not counted, and all events still go
        // to the base class.
        if (event.type == EV_SYSTEM && host::IsMouseMessage(event.message) &&
            event.window != systemHandle)
            ++handed;
        return UIW_WINDOW::HandleEvent(event);
    }
    int handed = 0;
};

TEST_F(ScrollBarScreenTest, InEditModeAWindowsOwnBarHandsTheMouseToTheWindow) {
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit mode" : "in use");
        auto* window = new COUNTING_WINDOW(0, 0, 30, 8);
        auto* bar =
            new UIW_SCROLL_BAR(0, 0, 2, 6, UI_SCROLL_INFORMATION{0, 0, 50, 10, 1}, SBF_VERTICAL,
                               OF_SUPPORT | OF_FRAME_AREA, AF_NO_FLAGS, nullptr);
        // Edit mode is set before the bar joins the window and its host control is made.
        if (editing)
            bar->state |= ST_EDIT_MODE;
        window->AddObject(bar);
        manager_.AddObject(window);
        Pump();
        ASSERT_NE(bar->controlHandle, 0u);
        const host::Size size = system_.QuerySize(bar->controlHandle);
        Play("click " + At(bar->controlHandle, size.width / 2, size.height - 3) + "\n");
        // In use, the bar keeps the click and the count stays 0; in edit mode at least one message
        // must arrive. The exact number is left open.
        EXPECT_EQ(window->handed > 0, editing);
        // The window leaves the manager before it is deleted, so the manager holds no pointer to a
        // dead window when the next round adds its own.
        manager_.SubtractObject(window);
        delete window;
    }
}

TEST_F(ScrollBarScreenTest, ASliderWithAnEmptyRangeStaysAtItsMinimumWhenDragged) {
    // One range is empty (5 .. 5), the other reversed (9 .. 2). Each starts at its minimum, so a
    // drag that changes nothing leaves 5 and 9.
    for (UI_SCROLL_INFORMATION range :
         {UI_SCROLL_INFORMATION{5, 5, 5, 1, 1}, UI_SCROLL_INFORMATION{9, 9, 2, 1, 1}}) {
        // The fixture's constructor clears the list once for the test, but this loop makes two
        // sliders.
        deltas.clear();
        auto* slider = new UIW_SCROLL_BAR(2, 2, 20, 1, range, SBF_HORIZONTAL | SBF_SLIDER,
                                          OF_NO_FLAGS, AF_NO_FLAGS, RememberDelta);
        Show({slider});
        ASSERT_NE(slider->controlHandle, 0u);
        const host::Size size = system_.QuerySize(slider->controlHandle);
        Play("drag " + At(slider->controlHandle, host::SliderGeometry::MARGIN, size.height / 2) +
             " " + At(slider->controlHandle, size.width + 20, size.height / 2) + "\n");
        EXPECT_EQ(slider->scroll.current, range.minimum);
        EXPECT_TRUE(deltas.empty()) << "nothing changed, so nobody is told";
        manager_.SubtractObject(window_);
        delete window_;
    }
}

} // namespace
