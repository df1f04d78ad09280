// UIW_TABLE's events: moving the current record with the keyboard and the mouse, bringing it
// into view by whole cells, and sorting added objects between the table and its record window.
#include "controls/table.hpp"

#include "framework/region_list.hpp"
#include "framework/system_window.hpp"

#include "host/message.hpp"
#include "host/window_system.hpp"

#include <algorithm>

int TableMoveTarget(int current, int count, int columns, EVENT_TYPE move, int pageRows) {
    if (columns < 1)
        columns = 1;
    const bool tab = move == EV_NEXT || move == EV_PREVIOUS;
    if (count <= 0 || current < 0 || current >= count)
        return tab ? EV_NOT_HANDLED : current;
    const int rowStart = current - current % columns;
    // 64-bit sums: a row may hold any number of columns.
    const int rowEnd =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{rowStart} + columns, count) - 1);
    const int page = std::max(1, pageRows);
    switch (move) {
    case EV_LEFT:
        return current > rowStart ? current - 1 : current;
    case EV_RIGHT:
        return current < rowEnd ? current + 1 : current;
    case EV_UP:
        return current >= columns ? current - columns : current;
    case EV_DOWN:
        return std::int64_t{current} + columns < count ? current + columns : current;
    case EV_NEXT:
        // Tab reads the cells as text is read, row after row, and leaves the table after the
        // last one: a table must never keep the keyboard to itself.
        if (columns < 2 || current == count - 1)
            return EV_NOT_HANDLED;
        return current + 1;
    case EV_PREVIOUS:
        if (columns < 2 || current == 0)
            return EV_NOT_HANDLED;
        return current - 1;
    case EV_PAGE_UP: {
        // Whole rows up, staying in the column; the first row at most.
        const int rows = std::min(current / columns, page);
        return current - rows * columns;
    }
    case EV_PAGE_DOWN: {
        // Whole rows down, staying in the column; the last row that has a record there.
        const int lastInColumn = current + (count - 1 - current) / columns * columns;
        const int rows = std::min((lastInColumn - current) / columns, page);
        return current + rows * columns;
    }
    default:
        return EV_NOT_HANDLED;
    }
}

int ScrollToShow(int first, int line, int showing, int maximum) {
    const int page = std::max(1, showing);
    if (line < first)
        first = line;
    else if (line >= first + page)
        first = line - page + 1;
    return std::clamp(first, 0, std::max(0, maximum));
}

// Rebuilds both scroll records and may change firstRecord as well. That index holds both
// positions: in 5 columns, top row 2 and first column 1 make 11, and dividing by the column count
// gives them back.
void UIW_TABLE::ComputeScroll() {
    const int cellWidth = CellWidth();
    const int cellHeight = CellHeight();
    UI_REGION client = actualRegion;
    Query(Q_CLIENT_REGION, &client, 0);
    const int clientWidth = std::max(1, client.right - client.left + 1);
    const int clientHeight = std::max(1, client.bottom - client.top + 1);
    const int rows = RowCount();
    vScroll.delta = hScroll.delta = 1;
    vScroll.minimum = hScroll.minimum = 0;
    // Only whole cells count: a client 110 high with cells of 25 shows 4 rows, and 10 rows then
    // give a maximum of 6. The clamps keep the values within the 16-bit scroll fields.
    vScroll.showing = static_cast<std::int16_t>(std::clamp(clientHeight / cellHeight, 1, 32767));
    vScroll.maximum = static_cast<std::int16_t>(std::clamp(rows - vScroll.showing, 0, 32767));
    hScroll.showing = static_cast<std::int16_t>(std::clamp(clientWidth / cellWidth, 1, 32767));
    hScroll.maximum =
        static_cast<std::int16_t>(std::clamp(ColumnCount() - hScroll.showing, 0, 32767));
    // After a change of the ranges a position beyond them scrolls back.
    const int firstRow = std::min<int>(firstRecord / ColumnCount(), vScroll.maximum);
    const int firstColumn = std::min<int>(firstRecord % ColumnCount(), hScroll.maximum);
    firstRecord = firstRow * ColumnCount() + firstColumn;
    vScroll.current = static_cast<std::int16_t>(firstRow);
    hScroll.current = static_cast<std::int16_t>(firstColumn);
}

EVENT_TYPE UIW_TABLE::ScrollCheck(EVENT_TYPE type) {
    if (currentRecord < 0)
        return type;
    ComputeScroll();
    const int cols = ColumnCount();
    const int oldRow = firstRecord / cols;
    const int oldColumn = firstRecord % cols;
    int firstRow = oldRow;
    int firstColumn = oldColumn;
    if (type == EV_VSCROLL_CHECK)
        firstRow = ScrollToShow(firstRow, currentRecord / cols, vScroll.showing, vScroll.maximum);
    else
        firstColumn =
            ScrollToShow(firstColumn, currentRecord % cols, hScroll.showing, hScroll.maximum);
    const int moved = firstRow * cols + firstColumn;
    if (moved != firstRecord) {
        firstRecord = moved;
        vScroll.current = static_cast<std::int16_t>(firstRow);
        hScroll.current = static_cast<std::int16_t>(firstColumn);
        UI_WINDOW_OBJECT* header = type == EV_VSCROLL_CHECK ? rowHeader : columnHeader;
        UI_WINDOW_OBJECT* bar = type == EV_VSCROLL_CHECK ? verticalScroll : horizontalScroll;
        const UI_EVENT scroll(type == EV_VSCROLL_CHECK ? EV_VSCROLL_SET : EV_HSCROLL_SET, 0,
                              ScrollRecord(type == EV_VSCROLL_CHECK ? vScroll : hScroll));
        if (bar)
            bar->HandleEvent(scroll);
        // The header that scrolls along moves by the same rows (columns).
        if (header && header->IsA(ID_TABLE)) {
            // The header gets the distance moved since ComputeScroll rather than a position, and
            // shifts its own firstRecord by it.
            UI_EVENT apply(type == EV_VSCROLL_CHECK ? EV_VSCROLL_APPLY : EV_HSCROLL_APPLY);
            apply.scroll.delta = static_cast<std::int16_t>(
                type == EV_VSCROLL_CHECK ? firstRow - oldRow : firstColumn - oldColumn);
            static_cast<UIW_TABLE*>(header)->ScrollEvent(apply);
        }
        // The record window is not moved here; SetCurrentRecord places it after both axes have
        // been checked.
        RedisplayObject(this);
    }
    return type;
}

UI_REGION UIW_TABLE::CellRegion(int index) {
    const int cols = ColumnCount();
    const std::int64_t row = index / cols - firstRecord / cols;
    const std::int64_t column = index % cols - firstRecord % cols;
    const std::int64_t width = CellWidth();
    const std::int64_t height = CellHeight();
    // Fields sit one display space lower in their cells, as everywhere in cell units; the
    // cells start where the headers leave the client. A header's labels fill its strip, which
    // is one cell high (wide).
    const std::int64_t below =
        !(flags & (OF_PIXEL | OF_MINICELL)) && screenDisplay && EditsInPlace()
            ? screenDisplay->spaceAbove
            : 0;
    const UI_REGION_ELEMENT* client = freeRegions.First();
    const std::int64_t x = client ? client->region.left : 0;
    const std::int64_t y = (client ? client->region.top : 0) + below;
    return {ClampCoordinate(x + column * width), ClampCoordinate(y + row * height),
            ClampCoordinate(x + (column + 1) * width - 1),
            ClampCoordinate(y + (row + 1) * height - 1)};
}

bool UIW_TABLE::EditsInPlace() const {
    return !IsA(ID_TABLE_HEADER);
}

bool UIW_TABLE::HasKeyboard() const {
    host::WindowSystem* system = ScreenHost();
    return system && systemHandle && system->IsDescendant(system->QueryFocus(), systemHandle);
}

void UIW_TABLE::ShowRecordWindow() {
    host::WindowSystem* system = ScreenHost();
    if (!recordObject || !system || !recordObject->systemHandle)
        return;
    // A header's labels are all drawn alike: its record window is never shown.
    if (recordCount == 0 || !EditsInPlace())
        system->Hide(recordObject->systemHandle);
    else
        system->Show(recordObject->systemHandle);
}

void UIW_TABLE::PlaceRecordWindow() {
    if (!recordObject || currentRecord < 0)
        return;
    UI_REGION cell = CellRegion(currentRecord);
    const int cols = ColumnCount();
    const int row = currentRecord / cols - firstRecord / cols;
    const int column = currentRecord % cols - firstRecord % cols;
    if (row < 0 || column < 0) {
        // Scrolled out of the view: parked above and left of it, where it shows nothing.
        const int width = cell.right - cell.left;
        const int height = cell.bottom - cell.top;
        cell = {-width - 1 - 16, -height - 1 - 16, -16 - 1, -16 - 1};
    }
    host::WindowSystem* system = ScreenHost();
    if (!system || !recordObject->systemHandle || !systemHandle) {
        recordObject->actualRegion = recordObject->clipRegion = cell;
        return;
    }
    // The record window is smaller than its cell by the cell's frame and margin: centred in
    // the cell it leaves the grid line whole and a ring inside it for the focus outline.
    const host::Size size = system->QuerySize(recordObject->systemHandle);
    const int left = cell.left + std::max(0, (cell.right - cell.left + 1 - size.width) / 2);
    const int top = cell.top + std::max(0, (cell.bottom - cell.top + 1 - size.height) / 2);
    recordObject->actualRegion =
        recordObject->clipRegion = {left, top, left + size.width - 1, top + size.height - 1};
    const int parentHeight = system->QuerySize(systemHandle).height;
    system->Move(recordObject->systemHandle, left, parentHeight - top - size.height);
}

EVENT_TYPE UIW_TABLE::ScrollEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_SCROLL_COMPUTE:
        ComputeScroll();
        ScrollWindow(UI_EVENT(EV_VSCROLL_SET, 0, ScrollRecord(vScroll)));
        ScrollWindow(UI_EVENT(EV_HSCROLL_SET, 0, ScrollRecord(hScroll)));
        return event.type;
    case EV_VSCROLL_APPLY:
    case EV_HSCROLL_APPLY: {
        const bool vertical = event.type == EV_VSCROLL_APPLY;
        const int cols = ColumnCount();
        const int row = firstRecord / cols;
        const int column = firstRecord % cols;
        const int rowMax = std::max(0, RowCount() - 1);
        const int newRow = vertical ? std::clamp(row + event.scroll.delta, 0, rowMax) : row;
        const int newColumn =
            vertical ? column : std::clamp(column + event.scroll.delta, 0, cols - 1);
        firstRecord = newRow * cols + newColumn;
        // The same event goes on to the header of this axis, so its cells stay lined up with the
        // table's.
        if (UI_WINDOW_OBJECT* header = vertical ? rowHeader : columnHeader;
            header && header->IsA(ID_TABLE))
            static_cast<UIW_TABLE*>(header)->ScrollEvent(event);
        PlaceRecordWindow();
        RedisplayObject(this);
        return event.type;
    }
    default:
        return EV_NOT_HANDLED;
    }
}

void UIW_TABLE::SetCurrentRecord(int index) {
    if (index < 0 || index >= recordCount)
        return;
    if (recordObject)
        recordObject->HandleEvent(RecordEvent(EV_NON_CURRENT, currentRecord));
    currentRecord = index;
    HandleEvent(UI_EVENT(EV_VSCROLL_CHECK));
    HandleEvent(UI_EVENT(EV_HSCROLL_CHECK));
    if (!recordObject)
        return;
    // The record window sits over the cell of the current record, counted from firstRecord.
    PlaceRecordWindow();
    recordObject->HandleEvent(RecordEvent(EV_SHOW_RECORD, index));
    recordObject->HandleEvent(RecordEvent(EV_CURRENT, index));
    // The old cell shows its record again and the focus outline moves to the new one.
    if (systemHandle)
        RedisplayObject(this);
}

EVENT_TYPE UIW_TABLE::MouseSelect(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle)
        return EV_NOT_HANDLED;
    host::Point point = host::UnpackPoint(event.param1);
    if (event.window != systemHandle)
        point = system->MapPoint(event.window, systemHandle, point);
    const int height = system->QuerySize(systemHandle).height;
    const UI_REGION_ELEMENT* client = freeRegions.First();
    const int x = point.x - (client ? client->region.left : 0);
    const int y = height - 1 - point.y - (client ? client->region.top : 0);
    const int cols = ColumnCount();
    const int column = firstRecord % cols + x / CellWidth();
    const int row = firstRecord / cols + y / CellHeight();
    const long index = static_cast<long>(row) * cols + column;
    if (x >= 0 && y >= 0 && column < cols && index < recordCount && index != currentRecord) {
        SetCurrentRecord(static_cast<int>(index));
        // The press was the table's, where the record window was not yet: the field now under
        // the pointer gets it, so that what the person types next goes into that cell.
        if (event.window == systemHandle) {
            const host::Handle child = system->WindowFromPoint(systemHandle, point);
            if (child != host::NO_WINDOW && child != systemHandle)
                system->SendMessage(child, event.message,
                                    host::PackPoint(system->MapPoint(systemHandle, child, point)),
                                    event.param2);
        }
    }
    return EV_NOT_HANDLED;
}

UI_WINDOW_OBJECT* UIW_TABLE::AddObject(UI_WINDOW_OBJECT* object) {
    if (object && object->IsA(ID_TABLE_RECORD) && !recordObject)
        recordObject = object;
    return UIW_WINDOW::AddObject(object);
}

// The table's own pointers are cleared before the window lets the object go, so that none of these
// three still names it afterwards.
UI_WINDOW_OBJECT* UIW_TABLE::SubtractObject(UI_WINDOW_OBJECT* object) {
    if (object && object == recordObject)
        recordObject = nullptr;
    if (object && object == columnHeader)
        columnHeader = nullptr;
    if (object && object == rowHeader)
        rowHeader = nullptr;
    return UIW_WINDOW::SubtractObject(object);
}

EVENT_TYPE UIW_TABLE::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_LEFT:
    case EV_RIGHT:
    case EV_UP:
    case EV_DOWN:
    case EV_NEXT:
    case EV_PREVIOUS:
    case EV_PAGE_UP:
    case EV_PAGE_DOWN: {
        if (event.type == EV_PAGE_UP || event.type == EV_PAGE_DOWN)
            ComputeScroll();
        const int target =
            TableMoveTarget(currentRecord, recordCount, columns, event.type, vScroll.showing);
        if (target == EV_NOT_HANDLED)
            return EV_NOT_HANDLED;
        if (target != currentRecord)
            SetCurrentRecord(target);
        return event.type;
    }
    case EV_VSCROLL_CHECK:
    case EV_HSCROLL_CHECK:
        return ScrollCheck(event.type);
    case EV_SELECT:
        // Enter confirms (or starts editing) the current record in the record window.
        return recordObject ? recordObject->HandleEvent(event) : EV_NOT_HANDLED;
    case EV_ADD_OBJECT:
    case EV_SUBTRACT_OBJECT: {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
        // Fields belong in the record window; only headers and record windows are the table's.
        if (object && !object->IsA(ID_TABLE_HEADER) && !object->IsA(ID_TABLE_RECORD) &&
            recordObject)
            return recordObject->HandleEvent(event);
        return UIW_WINDOW::HandleEvent(event);
    }
    case EV_INITIALIZE:
        firstRecord = 0;
        currentRecord = 0;
        if (drawingRecord)
            drawingRecord->parentObject = this;
        // As a notebook does: the window's selection key reaches the table, for its record.
        if (parentObject && !(state & ST_EDIT_MODE) && !IsA(ID_TABLE_HEADER) &&
            !parentObject->Query(Q_GET_DEFAULT_BUTTON, nullptr, 0))
            parentObject->Query(Q_SET_DEFAULT_BUTTON, this, 0);
        return UIW_WINDOW::HandleEvent(event);
    case EV_CREATE: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        ComputeScroll();
        ShowRecordWindow();
        if (recordCount > 0) {
            currentRecord = std::clamp<int>(currentRecord, 0, recordCount - 1);
            SetCurrentRecord(currentRecord);
        }
        return answer;
    }
    case EV_SYSTEM: {
        // The table takes the press (and the focus) first; then the press goes on to the cell.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (event.message == host::MSG_BUTTON1_DOWN)
            MouseSelect(event);
        return answer;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
