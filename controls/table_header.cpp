// UIW_TABLE_HEADER: construction, the stored record, attaching to the table and sizing.
#include "controls/table_header.hpp"

#include "framework/flag_request.hpp"
#include "storage/object.hpp"

#include <algorithm>

// Makes a small table act as the strip of labels along another table. Both constructors, from
// arguments or from a stored record, end by sending Q_INITIALIZE, which adds the header's class
// number. On EV_INITIALIZE a column or row header registers with its parent table and derives its
// records from it; EV_MINIMUM_SIZE fixes the strip's thickness from cell sizes. In both steps
// headerFlags picks the kind of header, tested in the order column, row, corner, so the first one
// set wins.
const char UIW_TABLE_HEADER::_className[] = "UIW_TABLE_HEADER";

namespace {

// The value starts at 0, so a null object, or one that leaves the value alone, reads as 0. Callers
// clamp the answer where zero or less would upset their arithmetic.
std::int32_t Ask(UI_WINDOW_OBJECT* object, int request) {
    std::int32_t value = 0;
    if (object)
        object->Query(request, &value, 0);
    return value;
}

} // namespace

UIW_TABLE_HEADER::UIW_TABLE_HEADER(std::uint16_t headerFlagsGiven, int recordSizeGiven,
                                   int maxRecordsGiven, void* data, std::uint16_t objectFlags)
    : UIW_TABLE(0, 0, 0, 0, 0, recordSizeGiven, maxRecordsGiven, data, maxRecordsGiven, TF_NO_FLAGS,
                static_cast<std::uint16_t>(objectFlags | OF_SUPPORT | OF_FRAME_AREA)),
      headerFlags(headerFlagsGiven) {
    advancedFlags |= AF_NON_CURRENT;
    // Virtual calls made while the base is under construction do not reach this class, so the
    // request is sent from this body to get ID_TABLE_HEADER added.
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_TABLE_HEADER::UIW_TABLE_HEADER(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                   UI_ITEM* users)
    : UIW_TABLE(LOAD_BASE{}) {
    // Loading waits for the body, when headerFlags already has its default; done in the base
    // constructor, that default would overwrite the loaded flags.
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_TABLE_HEADER::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                  VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                  UI_ITEM* users) {
    UIW_TABLE::LoadRecord(name, storage, stream, objects, users);
    // The flags follow the table's fields, in the order StoreRecord writes them. After a failed
    // read or without a stream they keep their value.
    if (!(state & ST_READ_ERROR) && stream)
        ReadField(this, stream, &headerFlags);
}

int UIW_TABLE_HEADER::StoreRecord(const char* name, VSK_STORAGE* storage,
                                  VSK_STORAGE_OBJECT* stream, UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return UIW_TABLE::StoreRecord(name, storage, stream, objects, users);
    if (const int code = UIW_TABLE::StoreRecord(name, storage, stream, objects, users))
        return code;
    stream->WriteUInt16(headerFlags);
    return stream->error;
}

UI_WINDOW_OBJECT* UIW_TABLE_HEADER::HeadedTable() const {
    // A header is itself a table and passes the ID_TABLE test, so the second test keeps a header
    // from taking another header as its table.
    return parentObject && parentObject->IsA(ID_TABLE) && !parentObject->IsA(ID_TABLE_HEADER)
               ? parentObject
               : nullptr;
}

void UIW_TABLE_HEADER::Attach() {
    UI_WINDOW_OBJECT* table = HeadedTable();
    if (headerFlags & TH_FRAMED)
        tableFlags |= TF_FRAMED;
    if (headerFlags & TH_COLUMN) {
        NumberID(NUMID_COL_HEADER);
        StringID("NUMID_COL_HEADER");
        if (table) {
            table->Query(Q_SET_COLUMN_HEADER, this, 0);
            // A table of 3 columns gives 3 columns and 3 records here, which is a single row of
            // labels.
            columns = std::max(0, Ask(table, Q_GET_COLUMNS));
            SetRecords(nullptr, columns, -1);
        }
    } else if (headerFlags & TH_ROW) {
        NumberID(NUMID_ROW_HEADER);
        StringID("NUMID_ROW_HEADER");
        columns = 1;
        if (table) {
            table->Query(Q_SET_ROW_HEADER, this, 0);
            // The lower bound of 1 keeps the division below valid when the table reports no
            // columns. That division rounds up to whole rows: 10 records in 3 columns give (10 +
            // 2) / 3 = 4 labels, and 0 records give 0.
            const std::int32_t tableColumns = std::max(1, Ask(table, Q_GET_COLUMNS));
            const std::int32_t records = std::max(0, Ask(table, Q_GET_RECORD_COUNT));
            SetRecords(nullptr, (records + tableColumns - 1) / tableColumns, -1);
        }
    } else if (headerFlags & TH_CORNER) {
        NumberID(NUMID_CNR_HEADER);
        StringID("NUMID_CNR_HEADER");
        columns = 1;
        SetRecords(nullptr, 1, -1);
    }
}

void* UIW_TABLE_HEADER::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        if (classNumberWanted == ID_TABLE_HEADER || classNumberWanted == 0)
            return FlagWordRequest(request - Q_GET_FLAGS, headerFlags, data);
        return UIW_TABLE::Query(request, data, classNumberWanted);
    case Q_FLAGS_CHANGED:
        if (UI_WINDOW_OBJECT* table = HeadedTable())
            return table->Query(request, data, classNumberWanted);
        return UIW_TABLE::Query(request, data, classNumberWanted);
    case Q_INITIALIZE:
        UIW_TABLE::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_TABLE_HEADER));
        return nullptr;
    case Q_GET_CELL_WIDTH:
    case Q_GET_CELL_HEIGHT: {
        // The labels of a column header are as wide as the table's columns, those of a row
        // header as high as its rows, so that each label stands over (beside) its cells.
        UI_WINDOW_OBJECT* table = HeadedTable();
        const bool along = request == Q_GET_CELL_WIDTH ? (headerFlags & TH_COLUMN) != 0
                                                       : (headerFlags & TH_ROW) != 0;
        if (table && along) {
            const std::int32_t cell =
                Ask(table, request == Q_GET_CELL_WIDTH ? Q_GET_RECORD_WIDTH : Q_GET_RECORD_HEIGHT);
            if (data)
                *static_cast<std::int32_t*>(data) = cell;
            return data;
        }
        // Otherwise header cells line up with the grid lines of a graphical display.
        const std::int32_t extra = screenDisplay && !screenDisplay->isText ? 1 : 0;
        const std::int32_t cell = Ask(recordObject, request);
        if (data)
            *static_cast<std::int32_t*>(data) = cell + extra;
        return data;
    }
    default:
        return UIW_TABLE::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE UIW_TABLE_HEADER::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_INITIALIZE: {
        const EVENT_TYPE answer = UIW_TABLE::HandleEvent(event);
        Attach();
        return answer;
    }
    case EV_CREATE_SYSTEM_WINDOW:
        // Placed over the table's free area, not yet shown: the header keeps its strip.
        HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
        return UIW_TABLE::HandleEvent(event);
    case EV_MINIMUM_SIZE: {
        UI_WINDOW_OBJECT* table = HeadedTable();
        if (headerFlags & TH_COLUMN) {
            // Regions include their last pixel, hence the - 1: top 10 and height 25 give bottom
            // 34. Only the thickness is set; the length of the strip is left as it was.
            actualRegion.bottom = actualRegion.top + std::max(1, CellHeight()) - 1;
        } else if (headerFlags & TH_ROW) {
            actualRegion.right = actualRegion.left + std::max(1, CellWidth()) - 1;
        } else if (headerFlags & TH_CORNER) {
            const std::int32_t width = std::max(1, Ask(table, Q_GET_ROW_HEADER_WIDTH));
            const std::int32_t height = std::max(1, Ask(table, Q_GET_COLUMN_HEADER_HEIGHT));
            actualRegion.right = actualRegion.left + width - 1;
            actualRegion.bottom = actualRegion.top + height - 1;
            if (recordObject) {
                // Takes off the margin that the record adds when asked for its cell size, so a
                // framed record in a corner 60 wide becomes 56 wide.
                const std::int32_t inset = (recordObject->flags & OF_FRAMED) ? 4 : 2;
                UI_REGION& r = recordObject->storedRegion;
                r.right = r.left + std::max(1, width - inset) - 1;
                r.bottom = r.top + std::max(1, height - inset) - 1;
                recordObject->Query(Q_REDISPLAY, nullptr, 0);
            }
        }
        return event.type;
    }
    // A header shows labels: the keys that move a table's current record are not its own.
    case EV_LEFT:
    case EV_RIGHT:
    case EV_UP:
    case EV_DOWN:
    case EV_NEXT:
    case EV_PREVIOUS:
    case EV_PAGE_UP:
    case EV_PAGE_DOWN:
        // A record window passes its arrow keys to its table, and Tab at its edge field, so this
        // answer also lets Tab carry on among the label's own fields.
        return EV_NOT_HANDLED;
    default:
        return UIW_TABLE::HandleEvent(event);
    }
}
