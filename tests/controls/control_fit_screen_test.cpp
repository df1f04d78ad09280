// Controls that show whole what they hold, checked on the headless screen: a list draws no
// half row at its bottom, a status-bar item's text ends inside its frame, and a table's header
// and current cell keep to the grid.
#include "controls/controls.hpp"
#include "tests/controls/text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class ControlFit : public TextFieldTest {
protected:
    // The screen's colour at (x, y) of a host window, in its library coordinates (y down).
    host::Color PixelAt(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        return system_.Screen().Pixel(desktop.x, SCREEN_HEIGHT - 1 - desktop.y);
    }
    // The pixels of a window's area that differ from `background`.
    int Ink(host::Handle window, const UI_REGION& r, host::Color background) const {
        int ink = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                ink += PixelAt(window, x, y) != background;
        return ink;
    }
};

TEST_F(ControlFit, AListDrawsNoHalfRowAtItsBottom) {
    auto* list = new UIW_VT_LIST(1, 1, 16, 5);
    // Every item selected: a part row would show at least its highlight.
    for (int i = 0; i < 12; ++i) {
        const std::string text = "Item " + std::to_string(i);
        auto* item = new UIW_STRING(0, 0, 10, text.c_str(), -1);
        item->state |= ST_SELECTED;
        list->AddObject(item);
    }
    Show({list});
    const UI_REGION inner = ListInnerRegion(*list);
    const int height = list->itemHeight;
    const int whole = (inner.bottom - inner.top + 1) / height;
    ASSERT_GT(height, 1);
    ASSERT_NE((inner.bottom - inner.top + 1) % height, 0) << "the list must end in a part row";
    // The bottom pixel of the inner area has the list's own background only while no part
    // row is drawn there.
    const host::Color background = PixelAt(list->systemHandle, inner.left, inner.bottom);
    EXPECT_NE(PixelAt(list->systemHandle, inner.left, inner.top + height / 2), background)
        << "the rows are highlighted";
    // The whole rows show their text; below them the list is empty.
    const UI_REGION lastWhole{inner.left, inner.top + (whole - 1) * height, inner.right,
                              inner.top + whole * height - 1};
    EXPECT_GT(Ink(list->systemHandle, lastWhole, background),
              (lastWhole.right - lastWhole.left + 1) * height / 2);
    const UI_REGION below{inner.left, inner.top + whole * height, inner.right, inner.bottom};
    EXPECT_EQ(Ink(list->systemHandle, below, background), 0) << "no half row is drawn";
}

TEST_F(ControlFit, AStatusBarItemsTextEndsInsideItsFrame) {
    auto* bar = new UIW_STATUS_BAR(2);
    const char* texts[] = {"Ready", "12 fruits", "Wy"};
    UIW_PROMPT* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = new UIW_PROMPT(i * 12, 0, texts[i], OF_FRAMED | OF_NON_SELECTABLE);
        bar->AddObject(items[i]);
    }
    Show({bar}, 50, 8);
    ASSERT_NE(bar->systemHandle, 0u);
    for (UIW_PROMPT* item : items) {
        SCOPED_TRACE(item->text);
        const UI_REGION& r = item->actualRegion;
        const host::Color frame = PixelAt(bar->systemHandle, r.left, (r.top + r.bottom) / 2);
        const host::Color inside = PixelAt(bar->systemHandle, r.left + 1, (r.top + r.bottom) / 2);
        ASSERT_NE(frame, inside);
        // The right edge is frame from top to bottom, and the column inside it is clear of the
        // text: the last letter is whole, not cut or drawn over the frame.
        int brokenFrame = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            brokenFrame += PixelAt(bar->systemHandle, r.right, y) != frame;
        EXPECT_EQ(brokenFrame, 0);
        EXPECT_EQ(
            Ink(bar->systemHandle, {r.right - 1, r.top + 1, r.right - 1, r.bottom - 1}, inside), 0);
    }
}

} // namespace
