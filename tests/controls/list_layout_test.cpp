// The arithmetic of the lists, without windows: scroll records of vertical and horizontal
// lists, scrolling an item into view, paging, the columns of a horizontal list, and whole-item
// scrolling of a list that is not on screen.
#include "controls/lists.hpp"
#include "controls/string.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the scrolling sums of the lists against hand-worked numbers, then the same rules on list
// objects that have no host window. The table-driven tests call free functions that take plain
// sizes and offsets, so a wrong rule shows up there before any list is involved. The layout tests
// give a list its region by hand, lay it out, send it events and read back its offsets, current
// item and first visible item. Offsets are zero or negative, since they shift the items up or
// left, while a scroll record holds the same distance as a positive number.
TEST(ListArithmetic, VerticalRecordsShowWholeItems) {
    struct Case {
        const char* label;
        int count, itemHeight, innerHeight;
        std::int32_t scrollY;
        UI_SCROLL_INFORMATION record;
        std::int32_t scrollYAfter;
    } cases[] = {
        {"10 items of 20 in 100", 10, 20, 100, 0, {0, 0, 100, 100, 20}, 0},
        {"scrolled to the end", 10, 20, 100, -100, {100, 0, 100, 100, 20}, -100},
        {"a part line is not a line", 10, 20, 110, 0, {0, 0, 100, 100, 20}, 0},
        {"three items empty below: back down", 10, 20, 100, -160, {100, 0, 100, 100, 20}, -100},
        {"one item empty below stays", 10, 20, 100, -120, {120, 0, 100, 100, 20}, -120},
        {"few items: back to the top", 3, 20, 100, -40, {0, 0, 0, 100, 20}, 0},
        {"an item taller than the list", 5, 30, 20, 0, {0, 0, 120, 30, 30}, 0},
        {"no items", 0, 20, 100, 0, {0, 0, 0, 100, 20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // With 10 items of 20 the content is 200 high. A height of 110 holds five whole items, so
        // 100 shows and the maximum is 200 - 100 = 100. An offset of -160 leaves 40 of items and
        // three empty places, so it returns to -100. At -120 just one place is empty, and the
        // offset stays although current then exceeds the maximum. An item taller than the list
        // still counts as one showing: 5 x 30 - 30 = 120.
        const UI_VT_LIST_SCROLL s = VtListScroll(c.count, c.itemHeight, c.innerHeight, c.scrollY);
        EXPECT_EQ(s.record.current, c.record.current);
        EXPECT_EQ(s.record.minimum, c.record.minimum);
        EXPECT_EQ(s.record.maximum, c.record.maximum);
        EXPECT_EQ(s.record.showing, c.record.showing);
        EXPECT_EQ(s.record.delta, c.record.delta);
        EXPECT_EQ(s.scrollY, c.scrollYAfter);
    }
}

TEST(ListArithmetic, HorizontalRecordsCountColumns) {
    struct Case {
        const char* label;
        // A firstIndex of -1 gives a current position of 0. Otherwise the index is divided by the
        // rows to find its column: item 3 in 3 rows is in column 1, so current is 40. With no rows
        // that division is impossible, and the record keeps just the client width and the step.
        int count, columnWidth, rows, clientWidth, firstIndex;
        UI_SCROLL_INFORMATION record;
    } cases[] = {
        {"7 items in 3 rows are 3 columns", 7, 40, 3, 80, -1, {0, 0, 40, 80, 40}},
        {"first shown in the second column", 7, 40, 3, 80, 3, {40, 0, 40, 80, 40}},
        {"all columns show", 7, 40, 3, 200, 0, {0, 0, 0, 200, 40}},
        {"a part column is not shown", 6, 40, 2, 110, -1, {0, 0, 40, 80, 40}},
        {"no rows: no range", 7, 40, 0, 80, 2, {0, 0, 0, 80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Items are rounded up to columns and the width is rounded down to whole ones: 7 items in
        // 3 rows take 3 columns, 120 wide, and a client of 110 shows 80 of them.
        const UI_SCROLL_INFORMATION r =
            HzListScroll(c.count, c.columnWidth, c.rows, c.clientWidth, c.firstIndex);
        EXPECT_EQ(r.current, c.record.current);
        EXPECT_EQ(r.maximum, c.record.maximum);
        EXPECT_EQ(r.showing, c.record.showing);
        EXPECT_EQ(r.delta, c.record.delta);
    }
    EXPECT_EQ(HzListRows(60, 20), 3);
    EXPECT_EQ(HzListRows(59, 20), 2);
    EXPECT_EQ(HzListRows(10, 20), 1) << "a list lower than an item still shows one a column";
}

TEST(ListArithmetic, ScrollIntoViewAndPaging) {
    struct Case {
        const char* label;
        // Both ends are inclusive pixels, so a client of 100 ends at 99. The overshoot is end -
        // clientLength, rounded up to whole steps: 101 - 100 = 1 becomes 20, and 159 - 100 = 59
        // becomes 60. An end of exactly 100 gives 0, which is why one pixel is let pass.
        std::int32_t start, end;
        int clientLength, step;
        std::int32_t expected;
    } cases[] = {
        {"inside", 20, 39, 100, 20, 0},
        {"one pixel below the bottom", 81, 100, 100, 20, 0},
        {"two pixels below the bottom", 82, 101, 100, 20, 20},
        {"a whole item below", 100, 119, 100, 20, 20},
        {"three items below", 140, 159, 100, 20, 60},
        {"above the top", -20, -1, 100, 20, -20},
        {"a step of 0 counts as 1", 0, 105, 100, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollIntoView(c.start, c.end, c.clientLength, c.step), c.expected) << c.label;

    EXPECT_EQ(VtPageItems(100, 20), 4) << "a list showing 5 items pages by 4";
    EXPECT_EQ(VtPageItems(20, 20), 1) << "a list showing one item still pages";
    EXPECT_EQ(VtPageItems(10, 20), 1) << "a list lower than its item still pages";
}

std::vector<std::string> Texts(UIW_WINDOW& list) {
    std::vector<std::string> texts;
    for (UI_WINDOW_OBJECT* item = list.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        texts.emplace_back(static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0)));
    return texts;
}

// The row with a null text ends the table. Loops over it, and the list built from it, get no
// count, so that row has to stay last.
const UI_ITEM SEVEN[] = {{0, nullptr, "one", 0},   {0, nullptr, "two", 0},
                         {0, nullptr, "three", 0}, {0, nullptr, "four", 0},
                         {0, nullptr, "five", 0},  {0, nullptr, "six", 0},
                         {0, nullptr, "seven", 0}, {0, nullptr, nullptr, 0}};

TEST(ListLayout, AHorizontalListOfSevenItemsInThreeRowsHasThreeColumns) {
    UIW_HZ_LIST list(0, 0, 30, 3, 8, 1);
    for (const UI_ITEM* row = SEVEN; row->text; ++row)
        list.AddObject(new UIW_STRING(0, 0, 8, row->text, -1));
    // An unframed client exactly three items high and two columns wide.
    list.flags &= static_cast<std::uint16_t>(~OF_FRAMED);
    const int column = list.ColumnWidth();
    const int height = list.ItemPixelHeight();
    // Right and bottom edges belong to the region, hence the - 1. One pixel less in height would
    // leave room for two whole items and break the three rows assumed below.
    list.actualRegion = {0, 0, 2 * column - 1, 3 * height - 1};
    ASSERT_EQ(list.Rows(), 3);
    list.LayOut();
    std::vector<int> lefts;
    for (UI_WINDOW_OBJECT* item = list.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        lefts.push_back(item->storedRegion.left / column);
    // Items fill a column from top to bottom before the next one starts, so dividing the left edge
    // by the column width gives the column number: items 0 to 2, 3 to 5, then item 6 alone.
    EXPECT_EQ(lefts, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(list.Last()->storedRegion.top, 0);

    list.ScrollEvent(UI_EVENT(EV_SCROLL_COMPUTE));
    EXPECT_EQ(list.hScroll.maximum, 3 * column - 2 * column) << "3 x CW - showing";
    EXPECT_EQ(list.hScroll.delta, column);

    // Right moves by a column's worth of items, and brings the item into view.
    list.SetCurrent(list.ItemAt(4));
    list.HandleEvent(UI_EVENT(EV_RIGHT));
    // Item 4 plus 3 rows would be 7, past the last index 6. Item 6 lies in the third column, so
    // one column of scrolling shows it and makes item 3 the first visible.
    EXPECT_EQ(list.Current(), list.Last()) << "forward by rows items, stopping at the end";
    EXPECT_EQ(list.scrollX, -column);
    EXPECT_EQ(list.firstVisible, list.ItemAt(3));
    EXPECT_EQ(list.Last()->actualRegion.left, column) << "the third column now shows second";
}

TEST(ListLayout, AVerticalListScrollsByWholeItemsAndKeysStopAtTheEnds) {
    UIW_VT_LIST list(0, 0, 20, 5, nullptr, 0, SEVEN);
    list.flags &= static_cast<std::uint16_t>(~OF_FRAMED);
    list.ScrollEvent(UI_EVENT(EV_SCROLL_COMPUTE));
    // Without a host window the items are a cell high; make them 20 in a list 60 high.
    list.itemHeight = 20;
    list.actualRegion = {0, 0, 99, 59};
    // The record has to match the new height before the list is laid out: 7 x 20 - 60 = 80.
    list.vScroll = VtListScroll(list.Count(), 20, 60, 0).record;
    list.LayOut();
    ASSERT_EQ(list.vScroll.maximum, 80);

    // A copy carries the request, so the list's own record is not altered by setting delta. In
    // this event delta is the distance to scroll, not the size of a step, and it is cut to whole
    // items: 30 / 20 is one, 19 / 20 is none.
    UI_SCROLL_INFORMATION record = list.vScroll;
    record.delta = 30;
    list.HandleEvent(UI_EVENT(EV_VSCROLL, 0, ScrollRecord(record)));
    EXPECT_EQ(list.scrollY, -20) << "scrolling by 30 scrolls by one item";
    EXPECT_EQ(list.firstVisible, list.ItemAt(1));
    record.delta = 19;
    list.HandleEvent(UI_EVENT(EV_VSCROLL, 0, ScrollRecord(record)));
    EXPECT_EQ(list.scrollY, -20) << "less than an item scrolls nothing";

    // Keys: the current item moves and is scrolled into view.
    list.SetCurrent(list.First());
    list.HandleEvent(UI_EVENT(EV_PAGE_DOWN));
    EXPECT_EQ(list.Current(), list.ItemAt(2)) << "a page of 3 items moves 2";
    list.HandleEvent(UI_EVENT(EV_BOTTOM));
    EXPECT_EQ(list.Current(), list.Last());
    // The last item covers 120 to 139 of the content, so a view of 60 has to start at 80.
    EXPECT_EQ(list.scrollY, -80);
    list.HandleEvent(UI_EVENT(EV_DOWN));
    EXPECT_EQ(list.Current(), list.Last()) << "down stops at the end";
    list.HandleEvent(UI_EVENT(EV_TOP));
    EXPECT_EQ(list.Current(), list.First());
    EXPECT_EQ(list.scrollY, 0);
    EXPECT_EQ(Texts(list).size(), 7u) << "moving never loses an item";
}

} // namespace
