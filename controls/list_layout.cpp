// Laying out and scrolling the lists: where each item goes, how tall the items of a vertical
// list are, the scroll records of both lists and the scroll events that move their items.
//
// Invariants:
//   1. Stored regions of items are relative to the list's inner area and not scrolled; actual
//      regions are in the list's host window and scrolled (actual = stored + inner origin +
//      scroll offset on the list's axis).
//   2. firstVisible is recomputed by every layout from the scroll offset: it is only a cursor.
#include "controls/lists.hpp"

#include "framework/system_window.hpp"

#include "host/window_system.hpp"

#include <algorithm>
#include <cstdint>

namespace {

// Turns item counts, sizes and a scroll offset into item regions and scroll records for a vertical
// list and a list in columns. The plain arithmetic comes first, and the list methods feed it
// measured sizes. A compute event refreshes the scroll record (and, in the vertical list, the item
// height), LayOut writes the regions and the cursor, and an apply event changes the offset, lays
// out again and redisplays. Scroll requests are cut to whole items or columns before ScrollWindow
// gets them. An offset goes negative as the list moves forward, while records and deltas count
// forward as positive, hence the sign changes.
std::int16_t Clamp16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

// ---- arithmetic

UI_VT_LIST_SCROLL VtListScroll(int count, int itemHeight, int innerHeight, std::int32_t scrollY) {
    // A height of at least 1 keeps the divisions below defined before any item has been measured.
    const std::int64_t height = std::max(itemHeight, 1);
    const std::int64_t lines = innerHeight / height;
    UI_VT_LIST_SCROLL result;
    std::int64_t offset = scrollY;
    // The empty space below the last item. With 10 items of 20 in an inner height of 100 and an
    // offset of -160, the items end at 40 and room is 60, so the offset rises by three items to
    // -100 and the last page is full again.
    const std::int64_t room = innerHeight - (count * height + offset);
    if (offset < 0 && room > height)
        offset = std::min<std::int64_t>(offset + height * (room / height), 0);
    result.scrollY = static_cast<std::int32_t>(offset);
    // Whole items count as showing, and at least one: an inner height of 110 with items of 20
    // gives 100.
    const std::int64_t showing = std::max<std::int64_t>(lines, 1) * height;
    result.record.showing = Clamp16(showing);
    result.record.minimum = 0;
    // Beyond 32767 pixels the record saturates instead of wrapping, while the returned offset
    // keeps its 32 bits.
    result.record.maximum = Clamp16(std::max<std::int64_t>(0, count * height - showing));
    result.record.current = Clamp16(-offset);
    result.record.delta = Clamp16(height);
    return result;
}

UI_SCROLL_INFORMATION HzListScroll(int count, int columnWidth, int rows, int clientWidth,
                                   int firstIndex) {
    const std::int64_t width = std::max(columnWidth, 1);
    UI_SCROLL_INFORMATION record;
    const std::int64_t showing = width * (clientWidth / width);
    record.showing = Clamp16(showing);
    record.minimum = 0;
    if (rows > 0) {
        // Rounded up, so that a part-filled last column counts: 10 items at 4 to a column make 3.
        // With columns of 80 in a client of 200, showing is 160 and the maximum 240 - 160 = 80.
        const std::int64_t columns = (std::int64_t{count} + rows - 1) / rows;
        record.maximum = Clamp16(std::max<std::int64_t>(0, width * columns - showing));
        // The position is the start of the column that holds the first shown item: index 5 at 4
        // rows is in column 1, so 80.
        record.current = Clamp16(firstIndex >= 0 ? width * (firstIndex / rows) : 0);
    }
    record.delta = Clamp16(width);
    return record;
}

int HzListRows(int clientHeight, int itemHeight) {
    return itemHeight > 0 ? std::max(clientHeight / itemHeight, 1) : 1;
}

// A negative result scrolls back, a positive one forward. The start is tested first, so an item
// longer than the client that begins before it is aligned at its start.
std::int32_t ScrollIntoView(std::int32_t start, std::int32_t end, int clientLength, int step) {
    const std::int32_t unit = std::max(step, 1);
    const std::int32_t last = clientLength - 1;
    if (start < 0)
        return start;
    // Rounds up to whole steps after forgiving one pixel. With a client of 100 and a step of 20,
    // an end of 119 is 20 past and gives 20, 121 is 22 past and gives 40, and 100 is 1 past and
    // gives 0.
    if (end > last)
        return unit * ((end - last + unit - 2) / unit);
    return 0;
}

// A page of 100 with items of 20 holds five and moves four, so one item of the old page stays in
// view.
int VtPageItems(int innerHeight, int itemHeight) {
    return itemHeight > 0 ? std::max(innerHeight / itemHeight - 1, 1) : 1;
}

UI_WINDOW_OBJECT* ItemAfter(UI_WINDOW_OBJECT* from, int steps) {
    UI_WINDOW_OBJECT* item = from;
    // Next is tested before the step, so a count past the end leaves the last item rather than
    // null.
    for (; item && steps > 0 && item->Next(); --steps)
        item = static_cast<UI_WINDOW_OBJECT*>(item->Next());
    for (; item && steps < 0 && item->Previous(); ++steps)
        item = static_cast<UI_WINDOW_OBJECT*>(item->Previous());
    return item;
}

// Edges are inclusive and count from the host window's own corner: a framed window of 102 by 62
// gives {1, 1, 100, 60} before the bars are taken off.
UI_REGION ListInnerRegion(const UIW_WINDOW& list) {
    int width = list.actualRegion.right - list.actualRegion.left + 1;
    int height = list.actualRegion.bottom - list.actualRegion.top + 1;
    host::WindowSystem* system = ScreenHost();
    // The host's size replaces the one from the actual region as soon as the list has a host
    // window.
    if (system && list.systemHandle) {
        const host::Size size = system->QuerySize(list.systemHandle);
        width = size.width;
        height = size.height;
    }
    const int frame = (list.flags & OF_FRAMED) ? 1 : 0;
    UI_REGION inner{frame, frame, width - 1 - frame, height - 1 - frame};
    // The list's own bars sit inside its frame, at the right and at the bottom.
    if (const UI_WINDOW_OBJECT* bar = list.verticalScroll; bar && bar->systemHandle)
        inner.right = std::min(inner.right, bar->actualRegion.left - 1);
    if (const UI_WINDOW_OBJECT* bar = list.horizontalScroll; bar && bar->systemHandle)
        inner.bottom = std::min(inner.bottom, bar->actualRegion.top - 1);
    return inner;
}

// ---- UIW_VT_LIST

int UIW_VT_LIST::InnerHeight() const {
    const UI_REGION inner = ListInnerRegion(*this);
    return inner.bottom - inner.top + 1;
}

// Every item gets the same height and a right edge at the inner width; only its stored left edge
// is kept. Run EV_SCROLL_COMPUTE first: until then itemHeight is 0 and the items are laid one
// pixel high.
void UIW_VT_LIST::LayOut() {
    const UI_REGION inner = ListInnerRegion(*this);
    const std::int32_t width = inner.right - inner.left;
    const std::int32_t height = std::max(itemHeight, 1);
    std::int32_t y = 0;
    firstVisible = nullptr;
    for (UI_WINDOW_OBJECT* item = First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        UI_REGION& s = item->storedRegion;
        s.top = y;
        s.bottom = y + height - 1;
        s.right = width;
        item->actualRegion = {s.left + inner.left, s.top + inner.top + scrollY,
                              s.right + inner.left, s.bottom + inner.top + scrollY};
        item->clipRegion = inner;
        // An item cut at the top is passed over: with scrollY -40 and items of 20 the cursor is
        // the third item.
        if (!firstVisible && s.top >= -scrollY)
            firstVisible = item;
        y += height;
    }
    if (!firstVisible)
        firstVisible = Last();
    // An existing current item is kept even when it is scrolled out of view.
    if (!Current() && firstVisible)
        SetCurrent(firstVisible);
}

EVENT_TYPE UIW_VT_LIST::ScrollEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_SCROLL_COMPUTE: {
        // The height is measured anew each time. Without a host window no text can be measured in
        // it, so the cell height is taken.
        itemHeight = 1;
        host::WindowSystem* system = ScreenHost();
        if (!(windowFlags & WF_OWNER_DRAW) && !(system && systemHandle))
            itemHeight = screenDisplay ? screenDisplay->cellHeight : 1;
        for (UI_WINDOW_OBJECT* item = First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
            if (windowFlags & WF_OWNER_DRAW) {
                // An owner-drawn list takes its tallest item. LayOut writes that height back to
                // every stored region, so the next compute starts from the common height.
                itemHeight =
                    std::max(itemHeight, item->storedRegion.bottom - item->storedRegion.top + 1);
            } else if (system && systemHandle) {
                // As high as the line the display draws a text in, so that no descender is cut
                // by the item below.
                const auto* text = static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0));
                const int line = screenDisplay->cellHeight - screenDisplay->spaceAbove -
                                 screenDisplay->spaceBelow;
                itemHeight = std::max(
                    {itemHeight, line,
                     screenDisplay->TextHeight(text ? text : "", systemHandle, fontIndex)});
            }
        }
        // Uses the height just measured and may pull the offset back after items were removed. The
        // items' regions follow at the next LayOut.
        const UI_VT_LIST_SCROLL computed =
            VtListScroll(Count(), itemHeight, InnerHeight(), scrollY);
        scrollY = computed.scrollY;
        vScroll = computed.record;
        if (verticalScroll)
            verticalScroll->HandleEvent(UI_EVENT(EV_VSCROLL_SET, 0, ScrollRecord(vScroll)));
        return event.type;
    }
    case EV_VSCROLL: {
        // Only whole items scroll.
        const std::int32_t height = std::max(itemHeight, 1);
        // The division cuts toward zero both ways: with items of 20 a delta of 50 becomes 40, and
        // 19 or -19 does nothing.
        const std::int32_t items = event.scroll.delta / height;
        if (items == 0)
            return event.type;
        UI_EVENT whole = event;
        whole.scroll.delta = static_cast<std::int16_t>(items * height);
        return ScrollWindow(whole);
    }
    case EV_VSCROLL_APPLY:
        // A positive delta moves the items up, so the offset falls. LayOut comes before the
        // redisplay because it sets the actual regions for the new offset.
        scrollY -= event.scroll.delta;
        contentHeight -= event.scroll.delta;
        LayOut();
        RedisplayObject(this);
        return event.type;
    case EV_VSCROLL_CHECK: {
        const UI_WINDOW_OBJECT* item = Current();
        if (!item)
            return event.type;
        // Stored regions are unscrolled, so the offset is added to test the item where it now
        // stands.
        const std::int32_t d =
            ScrollIntoView(item->storedRegion.top + scrollY, item->storedRegion.bottom + scrollY,
                           InnerHeight(), itemHeight);
        if (d != 0) {
            // A copy carries the distance, so that the one-item step in vScroll.delta is not
            // overwritten.
            UI_SCROLL_INFORMATION record = vScroll;
            record.delta = static_cast<std::int16_t>(d);
            DispatchScroll(UI_EVENT(EV_VSCROLL, 0, ScrollRecord(record)));
        }
        return event.type;
    }
    default:
        return ScrollWindow(event);
    }
}

// ---- UIW_HZ_LIST

int UIW_HZ_LIST::ColumnWidth() const {
    // The result is never below 1, since the scroll code divides by it.
    const int cell = screenDisplay ? screenDisplay->cellWidth : 1;
    return std::max(itemWidth * cell, 1);
}

int UIW_HZ_LIST::ItemPixelHeight() const {
    // A cell of 20 with 2 above and 2 below gives a line of 17, and an item of two lines is 34
    // high. Here itemHeight counts lines, whereas the vertical list keeps pixels in its own.
    const int line = screenDisplay ? screenDisplay->cellHeight - screenDisplay->spaceAbove -
                                         screenDisplay->spaceBelow + 1
                                   : 1;
    return std::max(itemHeight * line, 1);
}

int UIW_HZ_LIST::Rows() const {
    const UI_REGION inner = ListInnerRegion(*this);
    return HzListRows(inner.bottom - inner.top + 1, ItemPixelHeight());
}

void UIW_HZ_LIST::LayOut() {
    const UI_REGION inner = ListInnerRegion(*this);
    const std::int32_t clientHeight = inner.bottom - inner.top + 1;
    const std::int32_t column = ColumnWidth();
    const std::int32_t height = ItemPixelHeight();
    std::int32_t x = 0;
    std::int32_t y = 0;
    firstVisible = nullptr;
    for (UI_WINDOW_OBJECT* item = First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        // A column always takes one item, even when the list is lower than the item.
        if (y > 0 && y + height > clientHeight) {
            // The break agrees with Rows: in a height of 60, three items of 17 fill 51, and a
            // fourth would end at 68, so it starts the next column.
            x += column;
            y = 0;
        }
        item->storedRegion = {x, y, x + column - 1, y + height - 1};
        const UI_REGION& s = item->storedRegion;
        item->actualRegion = {s.left + inner.left + scrollX, s.top + inner.top,
                              s.right + inner.left + scrollX, s.bottom + inner.top};
        item->clipRegion = inner;
        // Only the left edge decides, so the cursor is the top item of the first column not cut
        // off at the left.
        if (!firstVisible && s.left >= -scrollX)
            firstVisible = item;
        y += height;
    }
    // With every column scrolled out to the left the cursor returns to the first item, where the
    // vertical list takes its last.
    if (!firstVisible)
        firstVisible = First();
    if (!Current() && firstVisible)
        SetCurrent(firstVisible);
}

EVENT_TYPE UIW_HZ_LIST::ScrollEvent(const UI_EVENT& event) {
    const UI_REGION inner = ListInnerRegion(*this);
    const int column = ColumnWidth();
    switch (event.type) {
    case EV_SCROLL_COMPUTE:
        // Unlike the vertical list's compute, this leaves the offset alone and reads the position
        // from the cursor, so it depends on the latest LayOut.
        hScroll = HzListScroll(Count(), column, Rows(), inner.right - inner.left + 1,
                               firstVisible ? IndexOf(firstVisible) : -1);
        if (horizontalScroll)
            horizontalScroll->HandleEvent(UI_EVENT(EV_HSCROLL_SET, 0, ScrollRecord(hScroll)));
        return event.type;
    case EV_HSCROLL: {
        const std::int32_t columns = event.scroll.delta / column;
        if (columns == 0)
            return event.type;
        UI_EVENT whole = event;
        whole.scroll.delta = static_cast<std::int16_t>(columns * column);
        return ScrollWindow(whole);
    }
    case EV_HSCROLL_APPLY:
        scrollX -= event.scroll.delta;
        contentWidth -= event.scroll.delta;
        LayOut();
        RedisplayObject(this);
        return event.type;
    case EV_HSCROLL_CHECK: {
        const UI_WINDOW_OBJECT* item = Current();
        if (!item)
            return event.type;
        // The step is a column, so an item partly past the right edge moves the list by whole
        // columns.
        const std::int32_t d =
            ScrollIntoView(item->storedRegion.left + scrollX, item->storedRegion.right + scrollX,
                           inner.right - inner.left + 1, column);
        if (d != 0) {
            UI_SCROLL_INFORMATION record = hScroll;
            record.delta = static_cast<std::int16_t>(d);
            DispatchScroll(UI_EVENT(EV_HSCROLL, 0, ScrollRecord(record)));
        }
        return event.type;
    }
    default:
        return ScrollWindow(event);
    }
}
