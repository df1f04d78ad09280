// The status bar: its height from barHeight in each unit as a table (a bar of one cell on a
// display with cells 20 high and spaces 2 and 0 is 18 + 5 = 23 pixels high), the height a
// person's sizing gives back, and the bar on the headless screen along the bottom of its
// window with its items drawn by it.
#include "controls/controls.hpp"
#include "tests/controls/text_field_fixture.hpp"
#include "tests/framework/framework_test_support.hpp"

#include <gtest/gtest.h>

namespace {

UI_DISPLAY_METRICS Metrics(int cellHeight, int above, int below) {
    UI_DISPLAY_METRICS metrics;
    metrics.cellHeight = cellHeight;
    metrics.spaceAbove = above;
    metrics.spaceBelow = below;
    return metrics;
}

TEST(StatusBarHeight, FromBarHeightAndBack) {
    const struct {
        const char* label;
        std::int32_t barHeight;
        std::uint16_t flags;
        UI_DISPLAY_METRICS metrics;
        std::int32_t content;
    } cases[] = {
        {"one cell, spaces 2 and 0", 1, OF_NO_FLAGS, Metrics(20, 2, 0), 18},
        {"two cells, spaces 2 and 2", 2, OF_NO_FLAGS, Metrics(20, 2, 2), 36},
        {"pixels are taken as they are", 24, OF_PIXEL, Metrics(20, 2, 2), 24},
        {"ten mini-cells of a tenth", 10, OF_MINICELL, Metrics(20, 2, 2), 20},
        {"a hostile height stays a coordinate", 32767, OF_NO_FLAGS, Metrics(0x7FFFFFFF, 0, 0),
         ClampCoordinate(std::int64_t{32767} * 0x7FFFFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(StatusBarContentHeight(c.barHeight, c.flags, c.metrics), c.content);
    }
    // The bar is 5 pixels higher than its content: 23 for one cell.
    EXPECT_EQ(StatusBarContentHeight(1, 0, Metrics(20, 2, 0)) + 5, 23);
    // A person's size gives the height back in the bar's unit.
    EXPECT_EQ(StatusBarHeightFromPixels(23, 0, Metrics(20, 2, 0)), 1);
    EXPECT_EQ(StatusBarHeightFromPixels(43, 0, Metrics(20, 2, 0)), 2);
    EXPECT_EQ(StatusBarHeightFromPixels(30, OF_PIXEL, Metrics(20, 2, 0)), 30);
    EXPECT_EQ(StatusBarHeightFromPixels(20, OF_MINICELL, Metrics(20, 2, 0)), 200);
    EXPECT_EQ(StatusBarHeightFromPixels(23, 0, Metrics(0, 2, 0)), 21) << "no division by zero";
}

TEST(StatusBarHeight, MinimumSizeKeepsTheBottomAndSizingSetsTheHeight) {
    MetricsScope scope;
    scope.metrics.cellHeight = 20;
    scope.metrics.spaceAbove = 2;
    scope.metrics.spaceBelow = 0;
    UIW_STATUS_BAR bar(1);
    bar.actualRegion = {0, 0, 199, 99};
    bar.HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
    EXPECT_EQ(bar.actualRegion.bottom, 99);
    EXPECT_EQ(bar.actualRegion.bottom - bar.actualRegion.top + 1, 23);
    UI_EVENT sized(EV_SIZE);
    sized.region = {0, 0, 199, 42};
    bar.HandleEvent(sized);
    EXPECT_EQ(bar.barHeight, 2);
}

class StatusBarScreen : public TextFieldTest {};

TEST_F(StatusBarScreen, TheBarRunsAlongTheBottomWithReadOnlyItems) {
    auto* bar = new UIW_STATUS_BAR(1);
    auto* item = new UIW_STRING(0, 0, 12, "Ready", 20);
    bar->AddObject(item);
    auto* field = new UIW_STRING(1, 1, 10, "", 20);
    Show({field, bar});
    ASSERT_NE(window_->systemHandle, 0u);
    const host::Size client = system_.QuerySize(window_->systemHandle);
    EXPECT_EQ(bar->actualRegion.bottom, client.height - 1);
    const int expected = StatusBarContentHeight(1, 0, display_) + 5;
    EXPECT_EQ(bar->actualRegion.bottom - bar->actualRegion.top + 1, expected);
    EXPECT_NE(item->flags & OF_READ_ONLY, 0);
    EXPECT_NE(item->advancedFlags & AF_NON_CURRENT, 0);
    // A click on the item does not take it from the field being edited.
    Play(ClickOn(field));
    EXPECT_EQ(window_->Current(), field);
    if (item->systemHandle) {
        Play(ClickOn(item));
        EXPECT_EQ(window_->Current(), field);
    }
}

TEST_F(StatusBarScreen, PromptItemsShowTheirTextFramedOrNot) {
    for (const std::uint16_t promptFlags : {OF_NO_FLAGS, OF_FRAMED}) {
        SCOPED_TRACE(promptFlags);
        auto* bar = new UIW_STATUS_BAR(1);
        auto* item = new UIW_PROMPT(1, 0, 12, "Ready", promptFlags);
        bar->AddObject(item);
        Show({bar});
        // The text is darker than anything else in the item's region.
        const UI_SCREEN_ID screen = DrawingWindow(item);
        const host::Size size = system_.QuerySize(screen);
        const host::Point corner = system_.MapPoint(screen, host::DESKTOP, {0, size.height - 1});
        const UI_REGION r =
            item->systemHandle ? UI_REGION{0, 0, item->actualRegion.right - item->actualRegion.left,
                                           item->actualRegion.bottom - item->actualRegion.top}
                               : item->actualRegion;
        int dark = 0;
        for (int y = r.top + 2; y < r.bottom - 1; ++y)
            for (int x = r.left + 2; x < r.right - 1; ++x)
                dark += system_.Screen().Pixel(corner.x + x, SCREEN_HEIGHT - 1 - corner.y + y) ==
                        host::Color{0x000000};
        EXPECT_GT(dark, 10) << "the text is drawn";
        manager_.SubtractObject(window_);
        delete window_;
    }
}

} // namespace
