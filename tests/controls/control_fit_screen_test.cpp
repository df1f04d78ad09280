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
    // The window's rectangle on the screen (top-left origin, y down, right and bottom out).
    host::Rect ScreenRect(host::Handle window) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point bottomLeft = system_.MapPoint(window, host::DESKTOP, {0, 0});
        return {bottomLeft.x, SCREEN_HEIGHT - bottomLeft.y - size.height, bottomLeft.x + size.width,
                SCREEN_HEIGHT - bottomLeft.y};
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

namespace {

EVENT_TYPE ShowLabel(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    auto* record = static_cast<UIW_TABLE_RECORD*>(object);
    if (ccode == EV_SHOW_RECORD && event.data && record->First()) {
        const std::string text(static_cast<const char*>(event.data), 7);
        record->First()->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
    }
    return ccode;
}

// A framed table of three columns with a column header, as the gallery has it: the labels and
// the current cell's field are framed fields, as an application may well make them.
class TableFit : public ControlFit {
protected:
    TableFit() {
        table_ = new UIW_TABLE(1, 1, 44, 7, 3, 8, 9, cells_[0], 9, TF_FRAMED);
        record_ = new UIW_TABLE_RECORD(12, 1, ShowLabel);
        record_->AddObject(new UIW_STRING(0, 0, 12, "", 7, STRING_NO_FLAGS, OF_FRAMED));
        table_->AddObject(record_);
        header_ = new UIW_TABLE_HEADER(TH_COLUMN, 8, 3, labels_[0]);
        header_->AddObject(new UIW_TABLE_RECORD(12, 1, ShowLabel));
        static_cast<UIW_WINDOW*>(header_->First())
            ->AddObject(new UIW_STRING(0, 0, 12, "", 7, STRING_NO_FLAGS, OF_FRAMED));
        table_->AddObject(header_);
        Show({table_}, 50, 12);
    }
    // A cell's rectangle on the screen (right and bottom out).
    host::Rect CellOnScreen(UIW_TABLE* table, int index) const {
        const UI_REGION c = table->CellRegion(index);
        const host::Rect t = ScreenRect(table->systemHandle);
        return {t.left + c.left, t.top + c.top, t.left + c.right + 1, t.top + c.bottom + 1};
    }
    host::Color ScreenPixel(int x, int y) const { return system_.Screen().Pixel(x, y); }
    // The pixels of a screen rectangle (right and bottom out) that are not `color`.
    int Differing(const host::Rect& r, host::Color color) const {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                count += ScreenPixel(x, y) != color;
        return count;
    }

    char cells_[9][8] = {"Apple", "12", "0.40", "Banana", "30", "0.25", "Cherry", "150", "0.05"};
    char labels_[3][8] = {"Fruit", "Stock", "Price"};
    UIW_TABLE* table_ = nullptr;
    UIW_TABLE_RECORD* record_ = nullptr;
    UIW_TABLE_HEADER* header_ = nullptr;
};

TEST_F(TableFit, TheHeaderLabelsEveryColumnAlikeAndEndsWithTheGrid) {
    ASSERT_NE(header_->systemHandle, 0u);
    EXPECT_EQ(header_->CellWidth(), table_->CellWidth()) << "each label stands over its column";
    const host::Rect first = CellOnScreen(header_, 0);
    const host::Rect second = CellOnScreen(header_, 1);
    const host::Rect grid = CellOnScreen(table_, 2);
    EXPECT_EQ(CellOnScreen(header_, 2).right, grid.right);
    // The first label is drawn as the others are: no entry frame along its left and top.
    const host::Color face = ScreenPixel(second.left + 1, second.top + 1);
    EXPECT_EQ(Differing({first.left + 1, first.top + 1, first.left + 2, first.bottom - 1}, face),
              0);
    EXPECT_EQ(Differing({first.left + 1, first.top + 1, first.right - 1, first.top + 2}, face), 0);
    // Past the last column the strip shows the table around it, not more header.
    const host::Rect table = ScreenRect(table_->systemHandle);
    const host::Color around = ScreenPixel(table.right - 2, table.bottom - 2);
    ASSERT_NE(around, face);
    EXPECT_EQ(ScreenPixel(grid.right + 4, (first.top + first.bottom) / 2), around);
}

TEST_F(TableFit, TheCurrentCellsFieldStaysInsideItsGridLines) {
    ASSERT_EQ(table_->currentRecord, 0);
    const host::Rect cell = CellOnScreen(table_, 0);
    const host::Rect record = ScreenRect(record_->systemHandle);
    const host::Rect field = ScreenRect(record_->First()->systemHandle);
    for (const host::Rect& r : {record, field}) {
        EXPECT_GT(r.left, cell.left);
        EXPECT_GT(r.top, cell.top);
        EXPECT_LT(r.right, cell.right);
        EXPECT_LT(r.bottom, cell.bottom);
    }
    // The grid line around the current cell is whole, as around the others.
    const host::Color line = ScreenPixel(cell.left, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(Differing({cell.left, cell.top, cell.right, cell.top + 1}, line), 0);
    EXPECT_EQ(Differing({cell.left, cell.bottom - 1, cell.right, cell.bottom}, line), 0);
    EXPECT_EQ(Differing({cell.left, cell.top, cell.left + 1, cell.bottom}, line), 0);
    // The field draws no frame of its own over the cell: its left column is the cell's colour.
    const host::Color inside = ScreenPixel(field.right - 2, field.top + 1);
    EXPECT_EQ(Differing({field.left, field.top, field.left + 1, field.bottom}, inside), 0);
}

} // namespace
