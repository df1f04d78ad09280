// UIW_TABLE_RECORD: construction, the record protocol with the user function, editing a cell,
// Tab among the fields and the drawing copy.
#include "controls/table_record.hpp"

#include "controls/object_table.hpp"
#include "controls/requests.hpp"
#include "controls/table.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <memory>
#include <vector>

// Keeps a record window in step with the record it stands for and presents that record to the
// application's user function. EV_SHOW_RECORD, and current events that carry a record, store the
// index and data pointer that EV_SELECT and Q_GET_VALUE use later. EV_SELECT switches editing on
// and off, while arrows, and Tab at an edge field, are offered to the parent table first. On
// EV_INITIALIZE the window registers with that table, along with a second instance used for
// drawing the other cells.
const char UIW_TABLE_RECORD::_className[] = "UIW_TABLE_RECORD";

namespace {

bool CanBeCurrent(const UI_WINDOW_OBJECT* field) {
    return !(field->flags & OF_NON_SELECTABLE) && !(field->advancedFlags & AF_NON_CURRENT);
}

} // namespace

UIW_TABLE_RECORD::UIW_TABLE_RECORD(int width, int height, UI_USER_FUNCTION userFunction,
                                   std::uint16_t objectFlags)
    : UIW_WINDOW(0, 0, width, height, objectFlags) {
    callback = userFunction;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_TABLE_RECORD::UIW_TABLE_RECORD(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                   UI_ITEM* users)
    : UIW_WINDOW(0, 0, 0, 0) {
    storedRegion = actualRegion = {0, 0, 0, 0};
    LoadRecord(name, storage, stream, objects, users);
    // Must follow the load and run in this body, where the call reaches this class's Query and
    // adds ID_TABLE_RECORD.
    Query(Q_INITIALIZE, nullptr, 0);
}

UI_WINDOW_OBJECT* UIW_TABLE_RECORD::Table() const {
    // A header also counts as a table here, so the records of headers find their parent the same
    // way.
    return parentObject && parentObject->IsA(ID_TABLE) ? parentObject : nullptr;
}

// Clones the window by storing it into a memory storage and constructing a new one from the
// result. The caller owns the returned object; null means that storing failed or neither object
// table could read the record back.
UIW_TABLE_RECORD* UIW_TABLE_RECORD::MakeDrawingCopy() {
    VSK_STORAGE scratch(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    VSK_STORAGE_OBJECT stream(&scratch, "copy", UI_WINDOW_OBJECT_ID,
                              STORAGE_WRITE | STORAGE_CREATE);
    if (stream.error || StoreRecord(nullptr, &scratch, &stream, objectTable, userTable) != 0)
        return nullptr;
    // The application's table first (it may hold derived classes of the fields), else the
    // library's, which knows every field the library has.
    for (UI_ITEM* table : {objectTable, VSK_LibraryObjectTable()}) {
        // Storing leaves the position at the end, and a failed first attempt leaves it anywhere,
        // so each attempt rewinds.
        stream.position = 0;
        auto copy =
            std::make_unique<UIW_TABLE_RECORD>(nullptr, &scratch, &stream, table, userTable);
        // Bytes left unread mean the fields were not all rebuilt, even without a read error, so
        // such a copy is dropped and the next table is tried.
        if ((copy->state & ST_READ_ERROR) || stream.position != stream.Size())
            continue;
        copy->callback = callback;
        // Set only after construction, because Q_INITIALIZE in the constructor resets it to false.
        copy->drawingCopy = true;
        return copy.release();
    }
    return nullptr;
}

void UIW_TABLE_RECORD::KeepRecord(const UI_EVENT& event) {
    // Only the pointer to the data is kept, so the data has to outlive its use here.
    recordIndex = event.rawCode;
    recordData = event.data;
}

UI_WINDOW_OBJECT* UIW_TABLE_RECORD::EdgeField(bool fromEnd) const {
    for (UI_WINDOW_OBJECT* field = fromEnd ? Last() : First(); field;
         field = static_cast<UI_WINDOW_OBJECT*>(fromEnd ? field->Previous() : field->Next()))
        if (CanBeCurrent(field))
            return field;
    // Reached when the window has no field that can be current; callers have to accept null.
    return nullptr;
}

void UIW_TABLE_RECORD::MakeFieldCurrent(UI_WINDOW_OBJECT* field) {
    if (!field)
        return;
    UI_WINDOW_OBJECT* old = Current();
    // The old field is told before the new one takes over. Choosing the field that is already
    // current skips this but still sends it EV_CURRENT.
    if (old && old != field)
        old->HandleEvent(UI_EVENT(EV_NON_CURRENT));
    AddObject(field);
    field->state |= ST_CURRENT;
    field->HandleEvent(UI_EVENT(EV_CURRENT));
}

EVENT_TYPE UIW_TABLE_RECORD::Confirm(const UI_EVENT& event) {
    if (editing) {
        if (Current())
            Current()->HandleEvent(UI_EVENT(EV_NON_CURRENT));
        if (host::WindowSystem* system = ScreenHost(); system && systemHandle)
            system->SetFocus(systemHandle);
        editing = false;
    } else {
        MakeFieldCurrent(EdgeField(false));
        editing = true;
    }
    UI_EVENT confirm(EV_SELECT, recordIndex, recordData);
    confirm.keyUp = event.keyUp;
    CallUser(confirm, EV_SELECT);
    return event.type;
}

void UIW_TABLE_RECORD::StoreEdits(const UI_EVENT& event) {
    if (drawingCopy || !recordData)
        return;
    bool edited = false;
    for (UI_WINDOW_OBJECT* field = First(); field;
         field = static_cast<UI_WINDOW_OBJECT*>(field->Next())) {
        edited = edited || (field->state & ST_CHANGED);
        field->state &= static_cast<std::uint16_t>(~ST_CHANGED);
    }
    if (!edited)
        return;
    // The record protocol's confirmation: the user function copies the fields into the bytes.
    UI_EVENT confirm(EV_SELECT, recordIndex, recordData);
    confirm.keyUp = event.keyUp;
    CallUser(confirm, EV_SELECT);
}

EVENT_TYPE UIW_TABLE_RECORD::TabAmongFields(const UI_EVENT& event) {
    const bool forward = event.type == EV_NEXT;
    editing = true;
    UI_WINDOW_OBJECT* edge = EdgeField(forward);
    if (!Current() || Current() == edge || !edge) {
        // At the last (first) field the table moves to the next (previous) record. What the
        // table refuses (after its last cell, before its first) leaves the record too, so that
        // the window around the table moves on; a record outside a table wraps among its
        // fields.
        UI_WINDOW_OBJECT* table = Table();
        if (!table)
            return UIW_WINDOW::HandleEvent(event);
        const EVENT_TYPE answer = table->HandleEvent(event);
        if (answer == EV_NOT_HANDLED)
            return answer;
        MakeFieldCurrent(EdgeField(!forward));
        return answer;
    }
    for (UI_WINDOW_OBJECT* field = Current(); field;) {
        field = static_cast<UI_WINDOW_OBJECT*>(forward ? field->Next() : field->Previous());
        if (field && CanBeCurrent(field)) {
            MakeFieldCurrent(field);
            break;
        }
    }
    return event.type;
}

EVENT_TYPE UIW_TABLE_RECORD::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_SHOW_RECORD: {
        KeepRecord(event);
        UI_EVENT shown(EV_SHOW_RECORD, recordIndex, recordData);
        if (callback)
            callback(this, shown, EV_SHOW_RECORD);
        return event.type;
    }
    case EV_CURRENT:
        if (event.data || event.rawCode)
            KeepRecord(event);
        return UIW_WINDOW::HandleEvent(event);
    case EV_NON_CURRENT: {
        // The fields read their host controls back first; an edit in them is then the
        // record's, stored before the table shows the record window another record.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        StoreEdits(event);
        return answer;
    }
    case EV_SELECT:
        return Confirm(event);
    case EV_UP:
    case EV_DOWN:
    case EV_LEFT:
    case EV_RIGHT: {
        UI_WINDOW_OBJECT* table = Table();
        const EVENT_TYPE answer = table ? table->HandleEvent(event) : EV_NOT_HANDLED;
        if (Current())
            Current()->HandleEvent(UI_EVENT(EV_CURRENT));
        return answer;
    }
    case EV_NEXT:
    case EV_PREVIOUS:
        return TabAmongFields(event);
    case EV_CREATE: {
        // In a table the grid frames the cell: a field's own frame (an entry's sunken border)
        // would stand over the grid line. The fields are made on screen without it and keep
        // their flags, so that what is stored does not change.
        std::vector<UI_WINDOW_OBJECT*> framed;
        if (Table())
            for (UI_WINDOW_OBJECT* field = First(); field;
                 field = static_cast<UI_WINDOW_OBJECT*>(field->Next()))
                if (field->flags & OF_FRAMED) {
                    framed.push_back(field);
                    field->flags &= static_cast<std::uint16_t>(~OF_FRAMED);
                }
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        for (UI_WINDOW_OBJECT* field : framed)
            field->flags |= OF_FRAMED;
        return answer;
    }
    case EV_INITIALIZE:
        if (UI_WINDOW_OBJECT* table = Table(); table && !drawingCopy) {
            table->Query(Q_SET_RECORD_OBJECT, this, 0);
            table->Query(Q_SET_DRAWING_RECORD, MakeDrawingCopy(), 0);
            std::uint16_t tableFlags = 0;
            table->Query(Q_GET_FLAGS, &tableFlags, ID_TABLE);
            if (tableFlags & TF_FRAMED)
                flags |= OF_FRAMED;
        }
        return UIW_WINDOW::HandleEvent(event);
    case EV_SYSTEM:
        if (event.message == host::MSG_BUTTON1_DOWN && !(state & ST_EDIT_MODE) && ScreenHost() &&
            ScreenHost()->QueryFocus() != systemHandle)
            editing = true;
        return UIW_WINDOW::HandleEvent(event);
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

void UIW_TABLE_RECORD::PlaceChild(UI_WINDOW_OBJECT* child) {
    UIW_WINDOW::PlaceChild(child);
    host::WindowSystem* system = ScreenHost();
    if (!child || !system || !systemHandle)
        return;
    // A field of one cell's height is placed a display space lower than its row; in a record
    // window no higher than the field it would hang out of the cell. It moves up (never above
    // the record's top) until it ends inside.
    UI_REGION& r = child->actualRegion;
    const int overhang = r.bottom - (system->QuerySize(systemHandle).height - 1);
    const int up = std::clamp(overhang, 0, std::max(0, r.top));
    r.top -= up;
    r.bottom -= up;
}

void* UIW_TABLE_RECORD::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_FLAGS_CHANGED:
        // When the parent is a header, it passes this on to the table it heads.
        if (UI_WINDOW_OBJECT* table = Table())
            return table->Query(request, data, classNumberWanted);
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    case Q_GET_VALUE:
        return recordData;
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_TABLE_RECORD));
        editing = false;
        drawingCopy = false;
        state |= ST_SHARED_WINDOW;
        return nullptr;
    case Q_GET_CELL_WIDTH:
    case Q_GET_CELL_HEIGHT: {
        // In pixels, also before the record window is placed (a header sizes itself first):
        // a copy of the stored region is converted, the record keeps its own unit and state.
        UI_REGION r = storedRegion;
        if (!(state & ST_PIXELS) && screenDisplay) {
            const std::uint16_t kept = state;
            ConvertRegion(r, (flags & OF_FRAME_AREA) != 0);
            state = kept;
        }
        // Sizes are worked out in 64 bits so that extreme coordinates cannot overflow before the
        // clamp. A region from 0 to 99 is 100 wide, giving a cell of 104 when framed and 102 when
        // not.
        const std::int64_t size = request == Q_GET_CELL_WIDTH ? std::int64_t{r.right} - r.left + 1
                                                              : std::int64_t{r.bottom} - r.top + 1;
        const std::int64_t cell = size + ((flags & OF_FRAMED) ? 4 : 2);
        if (data)
            *static_cast<std::int32_t*>(data) =
                static_cast<std::int32_t>(std::clamp<std::int64_t>(cell, 1, 32767));
        return data;
    }
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
