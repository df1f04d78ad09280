// UIW_TABLE: construction, the stored record, the record buffer and its operations, and the
// data requests of Query. The moves of the current record are in table_event.cpp.
#include "controls/table.hpp"

#include "framework/flag_request.hpp"
#include "framework/system_window.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>

// Keeps the records as one contiguous block, finds a record at index times recordSize, and answers
// requests for counts, sizes and linked objects. SetRecords sets up the block, either allocated
// and held by ownedData or supplied by the caller; both kinds are reached through tableData.
// InsertRecord and DeleteRecord shift bytes in place, then correct currentRecord, refresh the
// record window and recompute the scrolling. The order of these steps matters, because events sent
// to the record window carry pointers into the block.
const char UIW_TABLE::_className[] = "UIW_TABLE";

namespace {

int NotNegative(int value) {
    return value < 0 ? 0 : value;
}

// Answers an integer request: into `data` when given (answering it), else null.
void* AnswerInteger(std::int32_t value, void* data) {
    if (data)
        *static_cast<std::int32_t*>(data) = value;
    return data;
}

// The value starts at 0, so a null object, or one that leaves the request unanswered, counts as
// size 0.
std::int32_t AskInteger(UI_WINDOW_OBJECT* object, int request) {
    std::int32_t value = 0;
    if (object)
        object->Query(request, &value, 0);
    return value;
}

} // namespace

// ---- construction

UIW_TABLE::UIW_TABLE(int left, int top, int width, int height, int columnsGiven,
                     int recordSizeGiven, int maxRecordsGiven, void* data, int recordCountGiven,
                     std::uint16_t tableFlagsGiven, std::uint16_t objectFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags), tableFlags(tableFlagsGiven),
      columns(NotNegative(columnsGiven)), recordSize(NotNegative(recordSizeGiven)) {
    // A virtual call in a constructor stops at this class, so a derived object also runs this
    // Query here and not its own override.
    Query(Q_INITIALIZE, nullptr, 0);
    SetRecords(data, recordCountGiven, maxRecordsGiven);
}

UIW_TABLE::UIW_TABLE(LOAD_BASE) : UIW_WINDOW(0, 0, 0, 0) {
    storedRegion = actualRegion = {0, 0, 0, 0};
}

UIW_TABLE::UIW_TABLE(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_TABLE(LOAD_BASE{}) {
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_TABLE::~UIW_TABLE() {
    // The drawing copy is the table's own, never one of its children.
    delete drawingRecord;
    drawingRecord = nullptr;
}

void UIW_TABLE::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                           VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users) {
    UIW_WINDOW::LoadRecord(name, storage, stream, objects, users);
    // Read into locals, so a failed or negative field leaves columns and recordSize as they were.
    // The read order must match the write order in StoreRecord.
    std::int16_t columnsRead = 0;
    std::int16_t sizeRead = 0;
    if ((state & ST_READ_ERROR) || !stream || !ReadField(this, stream, &tableFlags) ||
        !ReadField(this, stream, &columnsRead) || !ReadField(this, stream, &sizeRead))
        return;
    if (columnsRead < 0 || sizeRead < 0) {
        MarkReadError();
        return;
    }
    columns = columnsRead;
    recordSize = sizeRead;
    // A loaded table holds no records until the application gives it some.
    FreeBuffer();
    maxRecords = recordCount = 0;
    currentRecord = 0;
}

int UIW_TABLE::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                           UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    if (const int code = UIW_WINDOW::StoreRecord(name, storage, stream, objects, users))
        return code;
    stream->WriteUInt16(tableFlags);
    // Clamped because a plain cast would wrap: 40000 columns would be stored as -25536, which
    // LoadRecord rejects, whereas the clamp stores 32767.
    stream->WriteInt16(static_cast<std::int16_t>(std::clamp(columns, 0, 32767)));
    stream->WriteInt16(static_cast<std::int16_t>(std::clamp(recordSize, 0, 32767)));
    return stream->error;
}

// ---- records

void UIW_TABLE::FreeBuffer() {
    // Only an owned block is released here. An adopted one still belongs to the caller, and the
    // table just drops its pointer.
    ownedData.reset();
    tableData = nullptr;
}

// Negative count or maximum means "leave as it is". The capacity is settled first, since the count
// is then clamped to it and the copy relies on both.
void UIW_TABLE::SetRecords(void* data, int count, int maximum) {
    const bool adopted = (flags & OF_STATIC_TEXT) != 0;
    if (maximum >= 0) {
        // The bound is divided rather than the product compared, so nothing can overflow: with
        // 100-byte records at most 2684354 fit. Size 0 is tested first to avoid dividing by zero.
        const std::size_t size = static_cast<std::size_t>(recordSize);
        // A buffer beyond the bound is refused: the table keeps what it had.
        const bool fits = size == 0 || static_cast<std::size_t>(maximum) <= MAX_TABLE_BYTES / size;
        // For an adopted buffer only the number is recorded; the caller vouches that the memory
        // holds that many records.
        if (adopted) {
            maxRecords = maximum;
        } else if (fits && maximum > maxRecords) {
            // make_unique zeroes the new block, so records past the copied ones start as zeros.
            // The old block must live until the copy is done.
            auto grown = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(maximum) * size);
            if (ownedData && recordCount > 0)
                std::memcpy(grown.get(), ownedData.get(),
                            static_cast<std::size_t>(recordCount) * size);
            ownedData = std::move(grown);
            tableData = ownedData.get();
            maxRecords = maximum;
        } else if (fits) {
            // Shrinking keeps the allocation and drops the records past the end: going from 10 to
            // 4 with 7 records leaves recordCount at 4.
            maxRecords = maximum;
            recordCount = std::min(recordCount, maxRecords);
            if (maximum == 0)
                FreeBuffer();
        }
    }
    if (adopted && data)
        tableData = data;
    // A header's records are its labels, one per column or row of its table: they need no
    // bytes, so neither the buffer nor its capacity bounds them.
    const bool labels = IsA(ID_TABLE_HEADER);
    if (count >= 0)
        recordCount = labels ? count : std::min(count, maxRecords);
    if (!tableData && !labels)
        recordCount = 0;
    if (!adopted && data && tableData && recordCount > 0 && data != tableData)
        std::memmove(tableData, data,
                     static_cast<std::size_t>(recordCount) * static_cast<std::size_t>(recordSize));
    // With 3 records left, a current record of 5 becomes 2. With none left it becomes -1, and the
    // next test turns -1 back into 0 once records exist.
    if (currentRecord >= recordCount)
        currentRecord = recordCount - 1;
    if (currentRecord < 0)
        currentRecord = recordCount > 0 ? 0 : -1;
    if (systemHandle) {
        // ShowCurrentRecord precedes SetCurrentRecord because the latter first sends
        // EV_NON_CURRENT with the current record's bytes; by then the record window has been given
        // the new data.
        ShowRecordWindow();
        ShowCurrentRecord();
        SetCurrentRecord(currentRecord);
        ComputeScroll();
        HandleEvent(UI_EVENT(EV_REDISPLAY));
    }
}

// Hands out the live buffer, not a copy. For an owned buffer the pointer goes stale when
// SetRecords grows it or sets the maximum to 0.
void* UIW_TABLE::GetRecords(int* count) const {
    if (count)
        *count = recordCount;
    return tableData;
}

// Bounded by recordCount, not maxRecords, so unused capacity is unreachable. The index is widened
// before multiplying; record 3 of 20 bytes starts at byte 60.
std::uint8_t* UIW_TABLE::RecordAt(int index) const {
    if (!tableData || index < 0 || index >= recordCount)
        return nullptr;
    return static_cast<std::uint8_t*>(tableData) +
           static_cast<std::size_t>(index) * static_cast<std::size_t>(recordSize);
}

UI_EVENT UIW_TABLE::RecordEvent(EVENT_TYPE type, int index) const {
    return UI_EVENT(type, index, RecordAt(index));
}

void UIW_TABLE::ShowCurrentRecord() {
    if (recordObject && RecordAt(currentRecord))
        recordObject->HandleEvent(RecordEvent(EV_SHOW_RECORD, currentRecord));
}

int UIW_TABLE::InsertRecord(int index, const void* bytes) {
    // Sent before any bytes move, while the event's pointer still addresses the record being left.
    // It goes out even if the insertion is then refused.
    if (recordObject)
        recordObject->HandleEvent(RecordEvent(EV_NON_CURRENT, currentRecord));
    if (!tableData || recordCount >= maxRecords || index < 0 || index > recordCount)
        return -1;
    const std::size_t size = static_cast<std::size_t>(recordSize);
    auto* base = static_cast<std::uint8_t*>(tableData);
    // Inserting at 2 among 5 records moves records 2 to 4 up to 3 to 5. The ranges overlap, hence
    // memmove; at index recordCount nothing moves.
    std::memmove(base + (static_cast<std::size_t>(index) + 1) * size,
                 base + static_cast<std::size_t>(index) * size,
                 static_cast<std::size_t>(recordCount - index) * size);
    // The shift has already happened, so `bytes` must point outside the table's buffer. Null gives
    // a zeroed record.
    if (bytes)
        std::memcpy(base + static_cast<std::size_t>(index) * size, bytes, size);
    else
        std::memset(base + static_cast<std::size_t>(index) * size, 0, size);
    ++recordCount;
    if (!IsA(ID_TABLE_HEADER))
        currentRecord = index;
    ShowCurrentRecord();
    RedisplayRecords();
    return 0;
}

int UIW_TABLE::DeleteRecord(int index) {
    if (!tableData || index < 0 || index >= recordCount)
        return -1;
    const std::size_t size = static_cast<std::size_t>(recordSize);
    auto* base = static_cast<std::uint8_t*>(tableData);
    // Deleting record 1 of 5 slides the 3 records after it down; deleting the last moves nothing.
    // The capacity stays the same.
    std::memmove(base + static_cast<std::size_t>(index) * size,
                 base + (static_cast<std::size_t>(index) + 1) * size,
                 static_cast<std::size_t>(recordCount - index - 1) * size);
    --recordCount;
    // Hides the record window once the table is empty; RedisplayRecords calls ShowRecordWindow
    // only for a count of 1.
    if (recordCount == 0)
        ShowRecordWindow();
    // A deletion before the current record lowers its index, so the same record stays current and
    // needs no new showing. Deleting the current one makes its successor current, or the new last
    // record if it was at the end.
    if (index < currentRecord) {
        --currentRecord;
    } else if (index == currentRecord) {
        if (currentRecord >= recordCount)
            currentRecord = recordCount > 0 ? recordCount - 1 : 0;
        ShowCurrentRecord();
    }
    RedisplayRecords();
    return 0;
}

void UIW_TABLE::RedisplayRecords() {
    if (!systemHandle)
        return;
    // One record may mean the table was empty until now, with its record window hidden.
    if (recordCount == 1)
        ShowRecordWindow();
    // Must run before the placement: it may pull firstRecord back into range, and the cell
    // position is counted from firstRecord.
    ComputeScroll();
    PlaceRecordWindow();
    RedisplayObject(this);
}

bool UIW_TABLE::CheckInvariants() const {
    if (recordCount < 0 || recordCount > maxRecords || columns < 0 || recordSize < 0)
        return false;
    // Both values occur: DeleteRecord leaves 0 in an emptied table, SetRecords leaves -1.
    if (recordCount == 0)
        return currentRecord == 0 || currentRecord == -1;
    return currentRecord >= 0 && currentRecord < recordCount && tableData != nullptr;
}

// A header answers its own cell size (it lines its labels up with the table's cells).
int UIW_TABLE::CellWidth() {
    // The floor of 1 matters because ComputeScroll and MouseSelect divide by this, and a missing
    // record object answers 0.
    return std::max(1, AskInteger(EditsInPlace() ? recordObject : this, Q_GET_CELL_WIDTH));
}

int UIW_TABLE::CellHeight() {
    return std::max(1, AskInteger(EditsInPlace() ? recordObject : this, Q_GET_CELL_HEIGHT));
}

// ---- requests

void* UIW_TABLE::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // Class 0 means the table's own flags; other class numbers go to the base. The operation
        // is passed as the distance from Q_GET_FLAGS.
        if (classNumberWanted == ID_TABLE || classNumberWanted == 0)
            return FlagWordRequest(request - Q_GET_FLAGS, tableFlags, data);
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_TABLE));
        state |= ST_SHARED_WINDOW;
        return nullptr;
    case Q_FLAGS_CHANGED:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        state |= ST_SHARED_WINDOW;
        // EV_INITIALIZE resets firstRecord and currentRecord to 0, so a rebuild returns the table
        // to its first record.
        if (state & ST_REBUILD) {
            HandleEvent(UI_EVENT(EV_INITIALIZE));
            HandleEvent(UI_EVENT(EV_CREATE));
        }
        return nullptr;
    case Q_SET_RECORD_OBJECT:
        recordObject = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_SET_DRAWING_RECORD:
        // The table owns the drawing record and deletes the one it replaces, but being handed the
        // same pointer again must not destroy it.
        if (drawingRecord != data)
            delete drawingRecord;
        drawingRecord = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_SET_COLUMN_HEADER:
        columnHeader = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_SET_ROW_HEADER:
        rowHeader = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_GET_COLUMNS:
        // Without `data` the answer is the address of the member itself, so the caller sees later
        // changes. The sizes below are computed, have no member to point to, and answer null
        // instead.
        return data ? AnswerInteger(columns, data) : &columns;
    case Q_GET_RECORD_COUNT:
        return data ? AnswerInteger(recordCount, data) : &recordCount;
    case Q_GET_RECORD_WIDTH:
        return AnswerInteger(AskInteger(recordObject, Q_GET_CELL_WIDTH), data);
    case Q_GET_RECORD_HEIGHT:
        return AnswerInteger(AskInteger(recordObject, Q_GET_CELL_HEIGHT), data);
    case Q_GET_ROW_HEADER_WIDTH:
        return AnswerInteger(AskInteger(rowHeader, Q_GET_CELL_WIDTH), data);
    case Q_GET_COLUMN_HEADER_HEIGHT:
        return AnswerInteger(AskInteger(columnHeader, Q_GET_CELL_HEIGHT), data);
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
