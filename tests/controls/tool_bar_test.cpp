// The tool bar: its row layout as a table of widths (a bar 100 pixels wide wraps three tools of
// 40 into two rows), the bar growing to hold its rows, and a person clicking a tool on the
// headless screen.
#include "controls/controls.hpp"
#include "tests/controls/text_field_fixture.hpp"
#include "tests/framework/framework_test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Regions include both edges, so a tool 40 wide placed at 0 ends at 39 and the next starts at 40.
// In the first case 40 + 40 fits in 100, but a third 40 would reach 120 and drops to the next row.
// The tallest tool sets the height of every row, not just its own: with heights 10 and 24, both
// rows are 24 high, the lower tool is stretched to match, and the total is 48.
TEST(ToolBarLayout, ToolsWrapIntoRowsOfTheBarsWidth) {
    const struct {
        const char* label;
        int barWidth;
        std::vector<TOOL_SIZE> tools;
        std::vector<UI_REGION> expected;
        int height;
    } cases[] = {
        {"three of 40 in 100: two, then one",
         100,
         {{40, 20}, {40, 20}, {40, 20}},
         {{0, 0, 39, 19}, {40, 0, 79, 19}, {0, 20, 39, 39}},
         40},
        {"exactly the width stays in the row",
         80,
         {{40, 10}, {40, 10}},
         {{0, 0, 39, 9}, {40, 0, 79, 9}},
         10},
        {"rows are as high as the tallest tool",
         50,
         {{30, 10}, {30, 24}},
         {{0, 0, 29, 23}, {0, 24, 29, 47}},
         48},
        {"a tool wider than the bar is alone in its row",
         20,
         {{30, 5}, {10, 5}},
         {{0, 0, 29, 4}, {0, 5, 9, 9}},
         10},
        {"a row is at least one pixel high", 50, {{10, 0}}, {{0, 0, 9, 0}}, 1},
        {"no tools", 50, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<UI_REGION> placed;
        EXPECT_EQ(LayToolsOut(c.barWidth, c.tools, &placed), c.height);
        // The loop below indexes the expected regions by the placed count, so a mismatch has to
        // end the test before it reads past the end.
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].left, c.expected[i].left) << i;
            EXPECT_EQ(placed[i].top, c.expected[i].top) << i;
            EXPECT_EQ(placed[i].right, c.expected[i].right) << i;
            EXPECT_EQ(placed[i].bottom, c.expected[i].bottom) << i;
        }
    }
}

TEST(ToolBarLayout, TheBarGrowsToHoldItsRows) {
    MetricsScope scope;
    for (const std::uint16_t wrap : {WF_NO_FLAGS, WF_NO_WRAP}) {
        SCOPED_TRACE(wrap);
        UIW_TOOL_BAR bar(0, 0, 100, 1, wrap);
        std::vector<UI_WINDOW_OBJECT*> tools;
        for (int i = 0; i < 3; ++i) {
            tools.push_back(new UI_WINDOW_OBJECT(0, 0, 40, 20, OF_NO_FLAGS, AF_NO_FLAGS));
            // The expected positions 40 and 20 are pixels, so the tools are marked as measured in
            // pixels, and the layout must leave that mark in place.
            tools.back()->state |= ST_PIXELS;
            bar.AddObject(tools.back());
        }
        // The bar starts one pixel high at top 10, with a stored height of 5 (10 to 14). Wrapping
        // three tools of 40 by 20 into a width of 100 gives two rows, 40 pixels in all, so the
        // bottom moves to 51; without wrapping the stored 5 gives 16.
        bar.actualRegion = {0, 10, 99, 10};
        bar.storedRegion = {0, 10, 99, 14};
        bar.HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
        if (wrap == WF_NO_WRAP) {
            EXPECT_EQ(bar.actualRegion.bottom, 10 + 5 + 1) << "the stored height";
            EXPECT_EQ(tools[2]->storedRegion.left, 0) << "tools stay where they were";
            continue;
        }
        EXPECT_EQ(bar.actualRegion.bottom, 10 + 40 + 1);
        EXPECT_EQ(tools[1]->storedRegion.left, 40);
        EXPECT_EQ(tools[2]->storedRegion.top, 20);
        EXPECT_NE(tools[2]->state & ST_PIXELS, 0);
    }
}

int clicks = 0;
// Codes other than EV_SELECT pass through uncounted, and the code is handed back unchanged. The
// counter is shared by the whole file, so a test resets it first.
EVENT_TYPE CountClick(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode == EV_SELECT)
        ++clicks;
    return ccode;
}

class ToolBarScreen : public TextFieldTest {};

TEST_F(ToolBarScreen, ClickingAToolSelectsIt) {
    clicks = 0;
    auto* bar = new UIW_TOOL_BAR(0, 0, 30, 2);
    auto* open = new UIW_BUTTON(0, 0, 8, "Open", BF_NO_TOGGLE, OF_NO_FLAGS, CountClick);
    auto* save = new UIW_BUTTON(8, 0, 8, "Save", BF_NO_TOGGLE, OF_NO_FLAGS, CountClick);
    bar->AddObject(open);
    bar->AddObject(save);
    Show({bar});
    ASSERT_NE(save->systemHandle, 0u);
    // Play pumps messages until the script has played out, so the click has been handled before
    // the count is read.
    Play(ClickOn(save));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bar->Current(), save) << "the clicked tool is the bar's current one";
    EXPECT_EQ(bar->accelerator, UIW_TOOL_BAR::NO_HOT_KEY);
}

TEST_F(ToolBarScreen, ANarrowBarShowsItsToolsInTwoRows) {
    // Two buttons of 8 need 16 cells and the bar has 12, so the second must wrap.
    auto* bar = new UIW_TOOL_BAR(0, 0, 12, 1);
    auto* open = new UIW_BUTTON(0, 0, 8, "Open", BF_NO_TOGGLE);
    auto* save = new UIW_BUTTON(8, 0, 8, "Save", BF_NO_TOGGLE);
    bar->AddObject(open);
    bar->AddObject(save);
    Show({bar});
    ASSERT_NE(save->systemHandle, 0u);
    const host::Point first = system_.MapPoint(open->systemHandle, host::DESKTOP, {0, 0});
    const host::Point second = system_.MapPoint(save->systemHandle, host::DESKTOP, {0, 0});
    EXPECT_EQ(second.x, first.x) << "the second tool starts the second row";
    EXPECT_LT(second.y, first.y) << "below the first (the host's y grows upwards)";
    const int rowHeight = system_.QuerySize(open->systemHandle).height;
    // Both region edges count, hence the + 1. The bar may be higher than its two rows, so this is
    // a lower bound.
    EXPECT_GE(bar->actualRegion.bottom - bar->actualRegion.top + 1, 2 * rowHeight);
}

} // namespace
