// UIW_TABLE: a grid of fixed-size binary records shown through one record window
// (UIW_TABLE_RECORD) placed over the current cell. This module keeps the table's members, class
// chain, constructors and stored record, the record buffer and its operations (set, get,
// insert, delete), the data requests of Query, and the moves of the current record by the
// arrows, Tab, the page keys and the mouse, with scrolling by whole cells.
//
// The bytes of a record are the application's: the table never interprets them; the record
// window's fields and user function do (table_record.hpp). Headers are in table_header.hpp.
//
// Invariants, kept by every operation and checked by CheckInvariants():
//   1. 0 <= recordCount <= maxRecords, and tableData holds maxRecords * recordSize bytes
//      (or is the caller's buffer with OF_STATIC_TEXT).
//   2. currentRecord is -1 or 0 with no records, else 0 <= currentRecord < recordCount.
//   3. columns and recordSize are never negative; arithmetic uses ColumnCount() (at least 1).
#pragma once

#include "framework/window.hpp"

#include <cstddef>
#include <memory>

// ---- table flags (tableFlags)
constexpr std::uint16_t TF_NO_FLAGS = 0x0000;
constexpr std::uint16_t TF_FRAMED = 0x0001;

// ---- requests (Query)
constexpr int Q_SET_RECORD_OBJECT = 1700;
constexpr int Q_SET_DRAWING_RECORD = 1701;
constexpr int Q_SET_COLUMN_HEADER = 1702;
constexpr int Q_SET_ROW_HEADER = 1703;
constexpr int Q_GET_COLUMNS = 1704;
constexpr int Q_GET_RECORD_COUNT = 1705;
constexpr int Q_GET_CELL_WIDTH = 1706;
constexpr int Q_GET_CELL_HEIGHT = 1707;
constexpr int Q_GET_RECORD_WIDTH = 1708;
constexpr int Q_GET_RECORD_HEIGHT = 1709;
constexpr int Q_GET_ROW_HEADER_WIDTH = 1710;
constexpr int Q_GET_COLUMN_HEADER_HEIGHT = 1711;

// The record a move from `current` leads to in a table of `count` records in `columns` per
// row (`pageRows` rows to a page): EV_LEFT / EV_RIGHT within the row, EV_UP / EV_DOWN by a
// row, EV_NEXT / EV_PREVIOUS (Tab, Shift-Tab) to the next (previous) record across the rows,
// EV_PAGE_UP / EV_PAGE_DOWN by a page in the same column. Answers `current` when the move goes
// nowhere, and EV_NOT_HANDLED for Tab after the last record and Shift-Tab before the first (the
// key leaves the table), for both with fewer than 2 columns, and for any other event.
int TableMoveTarget(int current, int count, int columns, EVENT_TYPE move, int pageRows);

// The first visible line (row or column) after bringing `line` into a page of `showing` lines
// that starts at `first`, within 0 .. `maximum`.
int ScrollToShow(int first, int line, int showing, int maximum);

class UIW_TABLE : public UIW_WINDOW {
public:
    static const char _className[];
    // A table's buffer is bounded so that a count times a record size always fits in memory.
    static constexpr std::size_t MAX_TABLE_BYTES = std::size_t{1} << 28;

    // ---- construction
    UIW_TABLE(int left, int top, int width, int height, int columnsGiven, int recordSizeGiven,
              int maxRecordsGiven = 0, void* data = nullptr, int recordCountGiven = 0,
              std::uint16_t tableFlagsGiven = TF_NO_FLAGS, std::uint16_t objectFlags = OF_NO_FLAGS);
    UIW_TABLE(const char* name, VSK_STORAGE_READ_ONLY* storage,
              VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);
    ~UIW_TABLE() override;

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_TABLE(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // The window's background, then every visible cell but the current one (where the record
    // window is) through the drawing copy: shown the cell's record, its fields' texts are
    // drawn in the cell (table_paint.cpp). While the table has the keyboard the current cell
    // has a dotted outline inside its frame, around the record window.
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
    // Scrolling is by whole cells: the vertical record counts rows, the horizontal one columns.
    // Applying a scroll moves firstRecord, the header that scrolls along and the record window
    // (parked outside the view when its cell is not visible).
    EVENT_TYPE ScrollEvent(const UI_EVENT& event) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    // The window record, then tableFlags, columns and recordSize; a negative columns or
    // recordSize is a read error. No records are stored.
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object) override;

    // ---- records
    // A maximum >= 0 grows an owned buffer to that many records (new bytes zero) and becomes
    // maxRecords; a count >= 0 becomes recordCount, clamped to maxRecords; data, when given,
    // is copied in (count records), or adopted as the buffer with OF_STATIC_TEXT.
    void SetRecords(void* data, int count, int maximum = -1);
    void* GetRecords(int* count = nullptr) const;
    // Inserts `bytes` (recordSize of them) before record `index` (0 .. recordCount); 0, or -1
    // when the index is outside that range, the table has no buffer or it is full.
    int InsertRecord(int index, const void* bytes);
    // Deletes record `index`; 0, or -1 when there is no such record.
    int DeleteRecord(int index);
    // Makes record `index` current (nothing when there is no such record).
    void SetCurrentRecord(int index);
    // The bytes of record `index`, or null when there is no such record.
    std::uint8_t* RecordAt(int index) const;
    int ColumnCount() const { return columns < 1 ? 1 : columns; }
    int RowCount() const {
        return static_cast<int>((std::int64_t{recordCount} + ColumnCount() - 1) / ColumnCount());
    }
    // The size of one cell in pixels (the record object's, at least 1 each way).
    int CellWidth();
    int CellHeight();
    // The region of record `index`'s cell in the table's client (library coordinates), counted
    // from firstRecord.
    UI_REGION CellRegion(int index);
    bool CheckInvariants() const;

    // ---- members, in declared order
    std::uint16_t tableFlags = TF_NO_FLAGS;
    UI_WINDOW_OBJECT* columnHeader = nullptr;
    UI_WINDOW_OBJECT* rowHeader = nullptr;
    UI_WINDOW_OBJECT* recordObject = nullptr;
    UI_WINDOW_OBJECT* drawingRecord = nullptr;
    void* tableData = nullptr;
    std::int32_t columns = 1;
    std::int32_t currentRecord = 0;
    std::int32_t maxRecords = 0;
    std::int32_t recordCount = 0;
    std::int32_t recordSize = 0;
    std::int32_t firstRecord = 0;

protected:
    // For a header's loading constructor: the loading region, nothing read yet (the header
    // reads its own record, table fields included).
    struct LOAD_BASE {};
    explicit UIW_TABLE(LOAD_BASE);
    // Shows the record object record `currentRecord` (EV_SHOW_RECORD) when there is one.
    void ShowCurrentRecord();
    // The recordIndex and recordData an event for record `index` carries.
    UI_EVENT RecordEvent(EVENT_TYPE type, int index) const;

    // Whether the current cell is edited in place through the record window (a table), or
    // drawn like every other cell (a header's labels).
    bool EditsInPlace() const;
    // Whether the keyboard focus is on the table or in its record window.
    bool HasKeyboard() const;
    // The record window is hidden while there are no records (and always in a header), and
    // shown otherwise.
    void ShowRecordWindow();
    // Moves the record window over the current record's cell, or out of the view.
    void PlaceRecordWindow();

private:
    void FreeBuffer();
    // After an insertion or deletion on screen: ranges, the record window and the cells.
    void RedisplayRecords();
    void PaintCell(int index, const UI_REGION& cell, const UI_PALETTE* palette);
    // Recomputes the scroll records from the cell size and the client size.
    void ComputeScroll();
    EVENT_TYPE ScrollCheck(EVENT_TYPE type);
    EVENT_TYPE MouseSelect(const UI_EVENT& event);
    std::unique_ptr<std::uint8_t[]> ownedData;
};
