// The table's arithmetic and operations without a screen: moving the current record through a
// grid (the 10-records-in-3-columns cases), scrolling a record into view, the record buffer
// (set, grow, insert, delete) with its hostile and edge cases, the headers' shape, the record
// protocol with the user function, and editing a cell.
#include "controls/controls.hpp"
#include "tests/controls/text_field_fixture.hpp"
#include "tests/framework/framework_test_support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(TableMoves, TenRecordsInThreeColumns) {
    const struct {
        int from;
        EVENT_TYPE move;
        int expected;
    } cases[] = {
        {8, EV_DOWN, 8},      {7, EV_DOWN, 7},
        {6, EV_DOWN, 9},      {2, EV_RIGHT, 2},
        {1, EV_RIGHT, 2},     {2, EV_NEXT, 3},
        {0, EV_NEXT, 1},      {0, EV_PREVIOUS, EV_NOT_HANDLED},
        {3, EV_LEFT, 3},      {4, EV_LEFT, 3},
        {1, EV_UP, 1},        {4, EV_UP, 1},
        {9, EV_RIGHT, 9},     {9, EV_NEXT, EV_NOT_HANDLED},
        {9, EV_PREVIOUS, 8},  {1, EV_PAGE_DOWN, 7},
        {2, EV_PAGE_DOWN, 8}, {0, EV_PAGE_DOWN, 6},
        {9, EV_PAGE_UP, 3},   {4, EV_PAGE_UP, 1},
        {0, EV_PAGE_UP, 0},   {5, EV_SELECT, EV_NOT_HANDLED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.move);
        EXPECT_EQ(TableMoveTarget(c.from, 10, 3, c.move, 2), c.expected);
    }
    // One column: Tab and Shift-Tab are not the table's.
    EXPECT_EQ(TableMoveTarget(0, 4, 1, EV_NEXT, 2), EV_NOT_HANDLED);
    EXPECT_EQ(TableMoveTarget(0, 4, 1, EV_PREVIOUS, 2), EV_NOT_HANDLED);
    EXPECT_EQ(TableMoveTarget(0, 4, 1, EV_DOWN, 2), 1);
    // No records: nothing moves, and hostile shapes do not divide by zero.
    EXPECT_EQ(TableMoveTarget(0, 0, 3, EV_DOWN, 2), 0);
    EXPECT_EQ(TableMoveTarget(2, 5, 0, EV_DOWN, 0), 3);
    EXPECT_EQ(TableMoveTarget(2, 5, 0x7FFFFFFF, EV_DOWN, 0), 2);
    EXPECT_EQ(TableMoveTarget(2, 5, 0x7FFFFFFF, EV_NEXT, 0), 3);
}

TEST(TableMoves, ScrollToShowKeepsTheLineOnThePage) {
    const struct {
        int first, line, showing, maximum, expected;
    } cases[] = {{0, 2, 3, 5, 0}, {0, 3, 3, 5, 1}, {4, 1, 3, 5, 1},
                 {0, 9, 3, 5, 5}, {2, 2, 0, 5, 2}, {0, 4, 2, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ScrollToShow(c.first, c.line, c.showing, c.maximum), c.expected)
            << c.first << " " << c.line;
}

class TableRecords : public ::testing::Test {
protected:
    MetricsScope scope;
    // Four-byte records holding their number.
    static std::vector<std::uint8_t> Numbered(int count) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 4, 0);
        for (int i = 0; i < count; ++i)
            bytes[static_cast<std::size_t>(i) * 4] = static_cast<std::uint8_t>(i);
        return bytes;
    }
    static std::vector<int> Contents(const UIW_TABLE& table) {
        std::vector<int> numbers;
        for (int i = 0; i < table.recordCount; ++i)
            numbers.push_back(table.RecordAt(i)[0]);
        return numbers;
    }
};

TEST_F(TableRecords, TheBufferIsOwnedGrownAndCopied) {
    std::vector<std::uint8_t> data = Numbered(3);
    UIW_TABLE table(0, 0, 20, 5, 3, 4, 5, data.data(), 3);
    EXPECT_NE(table.tableData, data.data()) << "an owned copy";
    data[0] = 99;
    EXPECT_EQ(Contents(table), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(table.currentRecord, 0);
    // Growing keeps the records and zeroes the new ones.
    table.SetRecords(nullptr, 6, 8);
    EXPECT_EQ(table.maxRecords, 8);
    EXPECT_EQ(Contents(table), (std::vector<int>{0, 1, 2, 0, 0, 0}));
    int count = 0;
    EXPECT_EQ(table.GetRecords(&count), table.tableData);
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(table.CheckInvariants());
}

TEST_F(TableRecords, ACallersBufferIsAdoptedWithStaticText) {
    std::vector<std::uint8_t> data = Numbered(4);
    UIW_TABLE table(0, 0, 20, 5, 2, 4, 4, data.data(), 4, TF_NO_FLAGS, OF_STATIC_TEXT);
    EXPECT_EQ(table.tableData, data.data());
    data[4] = 42;
    EXPECT_EQ(Contents(table), (std::vector<int>{0, 42, 2, 3}));
}

TEST_F(TableRecords, HostileCountsAndIndexesAreRefusedOrClamped) {
    std::vector<std::uint8_t> data = Numbered(10);
    // A count beyond the capacity is clamped to it: no read past the caller's buffer.
    UIW_TABLE table(0, 0, 20, 5, 3, 4, 4, data.data(), 10);
    EXPECT_EQ(table.recordCount, 4);
    EXPECT_EQ(Contents(table), (std::vector<int>{0, 1, 2, 3}));
    const std::uint8_t extra[4] = {77, 0, 0, 0};
    EXPECT_EQ(table.InsertRecord(0, extra), -1) << "full";
    table.SetRecords(nullptr, -1, 6);
    EXPECT_EQ(table.InsertRecord(-1, extra), -1);
    EXPECT_EQ(table.InsertRecord(5, extra), -1) << "past the end";
    EXPECT_EQ(table.DeleteRecord(4), -1);
    EXPECT_EQ(table.DeleteRecord(-1), -1);
    EXPECT_EQ(Contents(table), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table.RecordAt(4), nullptr);
    EXPECT_EQ(table.RecordAt(-1), nullptr);
    // A buffer beyond the bound is refused, and the table keeps what it had.
    UIW_TABLE wide(0, 0, 20, 5, 1, 32767, 1);
    wide.SetRecords(nullptr, -1, 0x7FFFFFFF);
    EXPECT_EQ(wide.maxRecords, 1);
    EXPECT_TRUE(table.CheckInvariants());
    EXPECT_TRUE(wide.CheckInvariants());
}

TEST_F(TableRecords, InsertAndDeleteMoveTheCurrentRecord) {
    std::vector<std::uint8_t> data = Numbered(4);
    UIW_TABLE table(0, 0, 20, 5, 2, 4, 6, data.data(), 4);
    const std::uint8_t extra[4] = {9, 0, 0, 0};
    EXPECT_EQ(table.InsertRecord(4, extra), 0) << "at the end";
    EXPECT_EQ(table.InsertRecord(1, extra), 0);
    EXPECT_EQ(Contents(table), (std::vector<int>{0, 9, 1, 2, 3, 9}));
    EXPECT_EQ(table.currentRecord, 1) << "the inserted record becomes current";

    table.SetCurrentRecord(3);
    EXPECT_EQ(table.DeleteRecord(0), 0);
    EXPECT_EQ(table.currentRecord, 2) << "a record before the current one";
    EXPECT_EQ(table.DeleteRecord(4), 0);
    EXPECT_EQ(table.currentRecord, 2) << "a record after it";
    table.SetCurrentRecord(3);
    EXPECT_EQ(table.DeleteRecord(3), 0);
    EXPECT_EQ(table.currentRecord, 2) << "the last record, current: the previous one";
    EXPECT_EQ(Contents(table), (std::vector<int>{9, 1, 2}));
    while (table.recordCount)
        EXPECT_EQ(table.DeleteRecord(0), 0);
    EXPECT_EQ(table.DeleteRecord(0), -1) << "deleting from an empty table does nothing";
    EXPECT_EQ(table.recordCount, 0);
    EXPECT_TRUE(table.CheckInvariants());
}

TEST_F(TableRecords, ALoadedTableHasNoRecordsUntilGivenSome) {
    UIW_TABLE table(0, 0, 20, 5, 3, 4);
    EXPECT_EQ(table.tableData, nullptr);
    EXPECT_EQ(table.InsertRecord(0, nullptr), -1) << "no buffer";
    std::vector<std::uint8_t> data = Numbered(2);
    table.SetRecords(data.data(), 2, 2);
    EXPECT_EQ(Contents(table), (std::vector<int>{0, 1}));
}

TEST_F(TableRecords, TableRequests) {
    UIW_TABLE table(0, 0, 20, 5, 3, 4, 10, nullptr, 7, TF_FRAMED);
    std::uint16_t tableFlags = 0;
    table.Query(Q_GET_FLAGS, &tableFlags, ID_TABLE);
    EXPECT_EQ(tableFlags, TF_FRAMED);
    table.Query(Q_CLEAR_FLAGS, &tableFlags, 0);
    EXPECT_EQ(table.tableFlags, 0);
    std::int32_t value = 0;
    table.Query(Q_GET_COLUMNS, &value, 0);
    EXPECT_EQ(value, 3);
    table.Query(Q_GET_RECORD_COUNT, &value, 0);
    EXPECT_EQ(value, 7);
    table.Query(Q_GET_ROW_HEADER_WIDTH, &value, 0);
    EXPECT_EQ(value, 0) << "no row header";

    auto* record = new UIW_TABLE_RECORD(10, 2, nullptr, OF_FRAMED);
    record->storedRegion = {0, 0, 9, 1};
    record->state |= ST_PIXELS;
    table.AddObject(record);
    EXPECT_EQ(table.recordObject, record);
    table.Query(Q_GET_RECORD_WIDTH, &value, 0);
    EXPECT_EQ(value, 14) << "framed: width + 4";
    record->flags &= static_cast<std::uint16_t>(~OF_FRAMED);
    table.Query(Q_GET_RECORD_HEIGHT, &value, 0);
    EXPECT_EQ(value, 4) << "plain: height + 2";
}

TEST_F(TableRecords, HeadersTakeTheirShapeFromTheTable) {
    UIW_TABLE table(0, 0, 20, 5, 3, 4, 10, nullptr, 7);
    auto* record = new UIW_TABLE_RECORD(6, 1);
    table.AddObject(record);
    auto* columns = new UIW_TABLE_HEADER(TH_COLUMN | TH_FRAMED, 8, 5);
    auto* rows = new UIW_TABLE_HEADER(TH_ROW, 8, 5);
    auto* corner = new UIW_TABLE_HEADER(TH_CORNER, 8, 1);
    for (UIW_TABLE_HEADER* header : {columns, rows, corner}) {
        table.AddObject(header);
        header->HandleEvent(UI_EVENT(EV_INITIALIZE));
    }
    EXPECT_EQ(columns->columns, 3);
    EXPECT_EQ(columns->recordCount, 3) << "one record per column";
    EXPECT_NE(columns->tableFlags & TF_FRAMED, 0);
    EXPECT_EQ(columns->objectNumber, NUMID_COL_HEADER);
    EXPECT_STREQ(columns->objectName, "NUMID_COL_HEADER");
    EXPECT_EQ(rows->recordCount, 3) << "7 records in 3 columns are 3 rows";
    EXPECT_EQ(rows->columns, 1);
    EXPECT_EQ(rows->objectNumber, NUMID_ROW_HEADER);
    EXPECT_EQ(corner->recordCount, 1);
    EXPECT_EQ(corner->objectNumber, NUMID_CNR_HEADER);
    EXPECT_EQ(table.columnHeader, columns);
    EXPECT_EQ(table.rowHeader, rows);
    EXPECT_EQ(table.recordObject, record) << "headers never become the record window";
    // A header never moves a record of its own by the keyboard.
    EXPECT_EQ(rows->HandleEvent(UI_EVENT(EV_DOWN)), EV_NOT_HANDLED);

    std::uint16_t headerFlags = 0;
    corner->Query(Q_GET_FLAGS, &headerFlags, ID_TABLE_HEADER);
    EXPECT_EQ(headerFlags, TH_CORNER);

    // A header as loaded from a file has no buffer: its labels are records all the same.
    auto* loaded = new UIW_TABLE_HEADER(TH_COLUMN, 8, 0);
    table.SubtractObject(columns);
    delete columns;
    table.AddObject(loaded);
    loaded->HandleEvent(UI_EVENT(EV_INITIALIZE));
    EXPECT_EQ(loaded->recordCount, 3) << "one label per column without a buffer";
    EXPECT_EQ(loaded->RecordAt(0), nullptr) << "and no bytes behind them";
}

// What the user function of a record window was called with.
struct USER_CALL {
    EVENT_TYPE ccode;
    int index;
    void* data;
};
std::vector<USER_CALL> userCalls;

EVENT_TYPE RecordUser(UI_WINDOW_OBJECT*, UI_EVENT& event, EVENT_TYPE ccode) {
    userCalls.push_back({ccode, event.rawCode, event.data});
    return ccode;
}

TEST_F(TableRecords, TheRecordWindowIsShownEachRecordAndConfirmsEdits) {
    userCalls.clear();
    std::vector<std::uint8_t> data = Numbered(10);
    UIW_TABLE table(0, 0, 40, 10, 3, 4, 10, data.data(), 10);
    auto* record = new UIW_TABLE_RECORD(8, 1, RecordUser);
    auto* first = new UIW_STRING(0, 0, 4, "a", 4);
    auto* second = new UIW_STRING(4, 0, 4, "b", 4);
    record->AddObject(first);
    record->AddObject(second);
    table.AddObject(record);

    table.SetCurrentRecord(4);
    ASSERT_FALSE(userCalls.empty());
    EXPECT_EQ(userCalls.back().ccode, EV_SHOW_RECORD);
    EXPECT_EQ(userCalls.back().index, 4);
    EXPECT_EQ(userCalls.back().data, table.RecordAt(4));
    EXPECT_EQ(record->recordIndex, 4);
    EXPECT_EQ(record->Query(Q_GET_VALUE, nullptr, 0), table.RecordAt(4));

    // The arrows go through the record window to the table.
    EXPECT_EQ(record->HandleEvent(UI_EVENT(EV_DOWN)), EV_DOWN);
    EXPECT_EQ(table.currentRecord, 7);
    EXPECT_EQ(record->recordIndex, 7);

    // Enter starts editing at the first field; Enter again ends it; both confirm the record.
    userCalls.clear();
    record->HandleEvent(UI_EVENT(EV_SELECT));
    EXPECT_TRUE(record->editing);
    EXPECT_EQ(record->Current(), first);
    record->HandleEvent(UI_EVENT(EV_SELECT));
    EXPECT_FALSE(record->editing);
    ASSERT_EQ(userCalls.size(), 2u);
    for (const USER_CALL& call : userCalls) {
        EXPECT_EQ(call.ccode, EV_SELECT);
        EXPECT_EQ(call.index, 7);
        EXPECT_EQ(call.data, table.RecordAt(7));
    }

    // Tab moves among the fields, then from the last field to the next record's first.
    record->HandleEvent(UI_EVENT(EV_NEXT));
    EXPECT_EQ(record->Current(), second);
    EXPECT_EQ(table.currentRecord, 7);
    record->HandleEvent(UI_EVENT(EV_NEXT));
    EXPECT_EQ(table.currentRecord, 8);
    EXPECT_EQ(record->Current(), first);
    // Shift-Tab at the first field goes back a record, to its last field.
    record->HandleEvent(UI_EVENT(EV_PREVIOUS));
    EXPECT_EQ(table.currentRecord, 7);
    EXPECT_EQ(record->Current(), second);
    EXPECT_TRUE(record->editing);
}

TEST_F(TableRecords, ScrollingIsByWholeCellsAndFollowsTheCurrentRecord) {
    UIW_TABLE table(0, 0, 30, 9, 3, 4, 30, nullptr, 30);
    auto* record = new UIW_TABLE_RECORD(8, 1);
    record->storedRegion = {0, 0, 7, 0};
    record->state |= ST_PIXELS;
    table.AddObject(record);
    // Cells of 10 x 3 pixels in a client of 30 x 9: three rows of ten show.
    table.actualRegion = {0, 0, 29, 8};
    table.ScrollEvent(UI_EVENT(EV_SCROLL_COMPUTE));
    EXPECT_EQ(table.vScroll.showing, 3);
    EXPECT_EQ(table.vScroll.maximum, 7);
    EXPECT_EQ(table.hScroll.maximum, 0);

    auto* rows = new UIW_TABLE_HEADER(TH_ROW, 4, 10);
    table.AddObject(rows);
    rows->HandleEvent(UI_EVENT(EV_INITIALIZE));
    ASSERT_EQ(rows->recordCount, 10);

    table.SetCurrentRecord(20);
    EXPECT_EQ(table.firstRecord, 12) << "row 6 brought to the bottom of the page";
    EXPECT_EQ(rows->firstRecord, 4) << "the row header scrolls with the table";
    EXPECT_EQ(table.vScroll.current, 4);
    const UI_REGION cell = table.CellRegion(20);
    EXPECT_EQ(record->actualRegion.left, cell.left);
    EXPECT_EQ(record->actualRegion.top, cell.top);
    EXPECT_EQ(cell.left, 20);
    EXPECT_EQ(cell.right - cell.left + 1, 10);

    UI_EVENT up(EV_VSCROLL_APPLY);
    up.scroll.delta = -10;
    table.ScrollEvent(up);
    EXPECT_EQ(table.firstRecord, 0) << "clamped to the first row";
    EXPECT_EQ(rows->firstRecord, 0);
    UI_EVENT down(EV_VSCROLL_APPLY);
    down.scroll.delta = 7;
    table.ScrollEvent(down);
    EXPECT_EQ(table.firstRecord, 21);
    EXPECT_LT(record->actualRegion.right, 0) << "the current cell scrolled out: parked";
    // Moving the current record brings it back into view.
    table.HandleEvent(UI_EVENT(EV_UP));
    EXPECT_EQ(table.currentRecord, 17);
    EXPECT_EQ(table.firstRecord, 15);
    EXPECT_GE(record->actualRegion.left, 0);
}

TEST_F(TableRecords, FieldsAddedToTheTableGoToItsRecordWindow) {
    UIW_TABLE table(0, 0, 40, 10, 3, 4);
    auto* record = new UIW_TABLE_RECORD(8, 1);
    table.AddObject(record);
    auto* field = new UIW_STRING(0, 0, 4, "a", 4);
    table.HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, field));
    EXPECT_EQ(field->parentObject, record);
    EXPECT_EQ(record->First(), field);
}

TEST_F(TableRecords, TheDrawingCopyIsARecordWindowOfTheSameFields) {
    UIW_TABLE table(0, 0, 40, 10, 3, 4);
    auto* record = new UIW_TABLE_RECORD(8, 1, RecordUser, OF_NO_FLAGS);
    record->AddObject(new UIW_STRING(0, 0, 4, "a", 4));
    table.AddObject(record);
    table.tableFlags = TF_FRAMED;
    record->HandleEvent(UI_EVENT(EV_INITIALIZE));
    ASSERT_NE(table.drawingRecord, nullptr);
    auto* copy = static_cast<UIW_TABLE_RECORD*>(table.drawingRecord);
    EXPECT_TRUE(copy->drawingCopy);
    EXPECT_EQ(copy->callback, RecordUser);
    ASSERT_NE(copy->First(), nullptr);
    EXPECT_EQ(copy->First()->classNumber, ID_STRING);
    EXPECT_NE(record->flags & OF_FRAMED, 0) << "from TF_FRAMED";
    // A second initialization replaces the copy (the table deletes the old one).
    record->HandleEvent(UI_EVENT(EV_INITIALIZE));
    EXPECT_NE(table.drawingRecord, nullptr);
}

} // namespace

namespace {

// Records of two bytes: a number, shown in the first field, and a letter the person edits in
// the second; the user function copies them in and out as the record protocol has it.
EVENT_TYPE ShowAndKeep(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    auto* record = static_cast<UIW_TABLE_RECORD*>(object);
    auto* bytes = static_cast<std::uint8_t*>(event.data);
    UI_WINDOW_OBJECT* number = record->First();
    UI_WINDOW_OBJECT* letter = number ? static_cast<UI_WINDOW_OBJECT*>(number->Next()) : nullptr;
    if (!bytes || !letter)
        return ccode;
    if (ccode == EV_SHOW_RECORD) {
        const std::string shown = std::to_string(bytes[0]);
        number->Query(Q_SET_TEXT, const_cast<char*>(shown.c_str()), 0);
        const char text[2] = {static_cast<char>(bytes[1]), 0};
        letter->Query(Q_SET_TEXT, const_cast<char*>(text), 0);
    } else if (ccode == EV_SELECT) {
        letter->Validate(true);
        const auto* text = static_cast<const char*>(letter->Query(Q_GET_TEXT, nullptr, 0));
        bytes[1] = static_cast<std::uint8_t>(text && *text ? *text : ' ');
    }
    return ccode;
}

class TableScreen : public TextFieldTest {
protected:
    // A script line clicking a point of an object's host window (top-left coordinates).
    std::string ClickAt(const UI_WINDOW_OBJECT* object, int x, int y) const {
        const host::Size size = system_.QuerySize(object->systemHandle);
        const host::Point desktop =
            system_.MapPoint(object->systemHandle, host::DESKTOP, {x, size.height - 1 - y});
        return "click " + std::to_string(desktop.x) + " " +
               std::to_string(SCREEN_HEIGHT - 1 - desktop.y) + "\n";
    }
};

TEST_F(TableScreen, APersonMovesThroughTheTableAndEditsACell) {
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 10; ++i)
        data.insert(data.end(), {static_cast<std::uint8_t>(i), 'a'});
    auto* table = new UIW_TABLE(0, 0, 60, 8, 3, 2, 10, data.data(), 10);
    auto* record = new UIW_TABLE_RECORD(12, 1, ShowAndKeep);
    auto* number =
        new UIW_STRING(0, 0, 6, "", 4, STRING_NO_FLAGS, OF_READ_ONLY | OF_NON_SELECTABLE);
    auto* letter = new UIW_STRING(6, 0, 6, "", 1);
    record->AddObject(number);
    record->AddObject(letter);
    table->AddObject(record);
    Show({table}, 70, 12);
    ASSERT_NE(table->systemHandle, 0u);
    ASSERT_NE(record->systemHandle, 0u);
    EXPECT_EQ(table->recordObject, record);
    EXPECT_NE(table->drawingRecord, nullptr);
    EXPECT_EQ(TextOf(number), "0") << "the first record is shown when the table is";
    // The other cells show their records through the drawing copy: record 1's cell has the
    // text of its number on the table's background; a cell with no record is plain.
    const auto inkIn = [&](const UI_REGION& cell) {
        const host::Size size = system_.QuerySize(table->systemHandle);
        const host::Point corner =
            system_.MapPoint(table->systemHandle, host::DESKTOP, {0, size.height - 1});
        const int left = corner.x;
        const int top = SCREEN_HEIGHT - 1 - corner.y;
        const host::Color background = system_.Screen().Pixel(left + 1, top + size.height - 2);
        int ink = 0;
        for (int y = cell.top; y <= cell.bottom; ++y)
            for (int x = cell.left; x <= cell.right; ++x)
                ink += system_.Screen().Pixel(left + x, top + y) != background;
        return ink;
    };
    EXPECT_GT(inkIn(table->CellRegion(1)), 0);
    EXPECT_EQ(inkIn(table->CellRegion(11)), 0);

    // A click on another cell makes its record current.
    const int width = table->CellWidth();
    const int height = table->CellHeight();
    Play(ClickAt(table, width + width / 2, height + height / 2));
    EXPECT_EQ(table->currentRecord, 4);
    EXPECT_EQ(TextOf(number), "4");

    // The arrows move by cell, not past the row's ends nor below the last row.
    Play("key Down\nkey Right\n");
    EXPECT_EQ(table->currentRecord, 8);
    Play("key Right\nkey Down\n");
    EXPECT_EQ(table->currentRecord, 8) << "no record 9 to the right in the row, 11 below";
    Play("key Left\nkey Up\n");
    EXPECT_EQ(table->currentRecord, 4);
    EXPECT_EQ(record->recordIndex, 4);
    EXPECT_EQ(TextOf(number), "4");

    // Enter edits the record: the first field that may be current takes the keyboard.
    Play("key Enter\n");
    EXPECT_TRUE(record->editing);
    EXPECT_EQ(record->Current(), letter) << "the number field is not selectable";
    Play(ClickOn(letter) + "key End\nkey Backspace\ntype \"Z\"\nkey Enter\n");
    EXPECT_FALSE(record->editing);
    EXPECT_EQ(data[4 * 2 + 1], 'a') << "the table's copy, not the caller's, is edited";
    EXPECT_EQ(table->RecordAt(4)[1], 'Z');

    // Tab goes on to the next record, from a row's end to the next row's start.
    Play("key Tab\n");
    EXPECT_EQ(table->currentRecord, 5);
    Play("key Tab\n");
    EXPECT_EQ(table->currentRecord, 6) << "from the row's end on to the next row";
    EXPECT_EQ(TextOf(number), "6");
    Play("key Tab shift\n");
    EXPECT_EQ(table->currentRecord, 5) << "Shift-Tab goes back";

    // Without records the record window is hidden; the first record brings it back.
    while (table->recordCount > 0)
        ASSERT_EQ(table->DeleteRecord(table->recordCount - 1), 0);
    Pump();
    EXPECT_FALSE(system_.IsVisible(record->systemHandle));
    const std::uint8_t again[2] = {42, 'q'};
    ASSERT_EQ(table->InsertRecord(0, again), 0);
    Pump();
    EXPECT_TRUE(system_.IsVisible(record->systemHandle));
    EXPECT_EQ(TextOf(number), "42");
}

} // namespace

namespace {

TEST_F(TableScreen, AColumnHeaderRunsAlongTheTopAndTheCellsBelowIt) {
    std::vector<std::uint8_t> data(6 * 2, 'a');
    auto* table = new UIW_TABLE(0, 0, 60, 8, 3, 2, 6, data.data(), 6, TF_FRAMED);
    auto* record = new UIW_TABLE_RECORD(12, 1, ShowAndKeep);
    record->AddObject(new UIW_STRING(0, 0, 6, "", 4));
    record->AddObject(new UIW_STRING(6, 0, 6, "", 1));
    table->AddObject(record);
    const char labels[3][8] = {"First", "Second", "Third"};
    auto* header = new UIW_TABLE_HEADER(TH_COLUMN, 8, 3, const_cast<char*>(labels[0]));
    header->AddObject(new UIW_TABLE_RECORD(12, 1));
    table->AddObject(header);
    Show({table}, 70, 12);
    ASSERT_NE(header->systemHandle, 0u);
    EXPECT_EQ(table->columnHeader, header);
    EXPECT_EQ(header->recordCount, 3) << "one label per column";
    EXPECT_EQ(header->actualRegion.top, 0);
    EXPECT_EQ(header->actualRegion.bottom - header->actualRegion.top + 1, header->CellHeight());
    EXPECT_NE(record->actualRegion.left, -1);
    // The table's record window is in the table's client, below the header.
    const host::Point headerCorner = system_.MapPoint(header->systemHandle, host::DESKTOP, {0, 0});
    const host::Point recordCorner = system_.MapPoint(
        record->systemHandle, host::DESKTOP, {0, system_.QuerySize(record->systemHandle).height});
    EXPECT_LE(recordCorner.y, headerCorner.y) << "the record window starts below the header";
}

} // namespace
