// UIW_VT_LIST and UIW_HZ_LIST: construction (also from item tables), the stored records, the
// item mark and the requests passed to the current item.
#include "controls/lists.hpp"

#include "controls/string.hpp"
#include "framework/system_window.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>

// Builds the two list classes on the window class and answers the data requests made to them. The
// constructors run Q_INITIALIZE through Query, which adds the list's class numbers after the
// window's own setup, and the table constructors add their strings after that. Both AddObject
// overrides go through AddItem, which marks the item, has the window add it and may select it.
// Query tries the shared ListRequest first, then the current item or the window. The column list
// also keeps its item size behind the window record.
const char UIW_VT_LIST::_className[] = "UIW_VT_LIST";
const char UIW_HZ_LIST::_className[] = "UIW_HZ_LIST";

namespace {

// Object flags of a list built from an item table, and of each of its items.
constexpr std::uint16_t TABLE_LIST_FLAGS = OF_FRAMED;
constexpr std::uint16_t TABLE_ITEM_FLAGS = OF_SELECT_ALL_ON_ENTRY | OF_FRAMED;

// Stops at the first row without text, and a null table adds nothing. It runs inside a list
// constructor, so AddObject reaches the list class's own override and not that of a class derived
// from it.
void AddTableItems(UIW_WINDOW* list, int width, std::uint32_t selectionMask, const UI_ITEM* items) {
    for (const UI_ITEM* row = items; row && row->text; ++row) {
        // The row's data is taken as the item's user function, so a table must hold a function of
        // that type there or null. Only the low 16 bits of the row's flags reach the string.
        auto* item = new UIW_STRING(
            0, 0, width, row->text, -1, static_cast<std::uint16_t>(row->flags & 0xFFFF),
            TABLE_ITEM_FLAGS, reinterpret_cast<UI_USER_FUNCTION>(row->data));
        // One shared bit is enough: with a mask of 2, rows of value 2 and 3 start selected and a
        // row of value 1 does not.
        if (static_cast<std::uint32_t>(row->value) & selectionMask)
            item->state |= ST_SELECTED;
        list->AddObject(item);
    }
}

// Support objects stay unmarked. The IsA test keeps the class number from being added twice when
// an item already in the list is passed to AddObject again to make it current.
UI_WINDOW_OBJECT* MarkItem(UI_WINDOW_OBJECT* object) {
    if (object && !(object->flags & OF_SUPPORT) && !object->IsA(ID_LIST_ITEM))
        object->AddClassNumber(ID_LIST_ITEM);
    return object;
}

// Adds an item, or makes one current. In a shown single-selection list with WF_AUTO_SELECT the
// item that becomes current is selected as well (its user function hears it last: it may close
// the window).
UI_WINDOW_OBJECT* AddItem(UIW_WINDOW& list, UI_WINDOW_OBJECT* object) {
    // The current item and the membership are noted before the window's AddObject runs, because
    // that call can change both.
    UI_WINDOW_OBJECT* before = list.Current();
    const bool present = object && list.IndexOf(object) >= 0;
    // The qualified call is needed: a virtual one would come back through the list's AddObject
    // into this function without end.
    UI_WINDOW_OBJECT* added = list.UIW_WINDOW::AddObject(MarkItem(object));
    ShareListWindow(list, object);
    // Both bits are kept, so that comparing with WF_AUTO_SELECT alone also rules out multiple
    // selection.
    const std::uint16_t selection = list.windowFlags & (WF_AUTO_SELECT | WF_MULTIPLE_SELECT);
    // Only an item that was already in the list and has just become current is selected. Adding a
    // new item, or passing the current one again, calls no user function.
    if (present && object != before && list.Current() == object && list.systemHandle &&
        selection == WF_AUTO_SELECT) {
        RedisplayObject(&list);
        object->CallUser(UI_EVENT(EV_SELECT), EV_SELECT);
    }
    return added;
}

// The specific class is added last and its number becomes classNumber. The reading constructors
// run this after LoadRecord, so the font index set here holds for stored lists too.
void InitializeList(UIW_WINDOW* list, std::int16_t listClass) {
    list->fontIndex = 1;
    list->AddClassNumber(ID_LIST);
    list->classNumber = static_cast<std::int16_t>(list->AddClassNumber(listClass));
}

} // namespace

// Null is a valid answer to these requests, so the caller has to look at `answered` and not at the
// result to know whether to go on.
void* ListRequest(UIW_WINDOW& list, UI_WINDOW_OBJECT*& firstVisible, int request, void* data,
                  int classNumberWanted, bool vertical, bool* answered) {
    *answered = true;
    switch (request) {
    case Q_DESTROY_ITEMS: {
        host::WindowSystem* system = ScreenHost();
        list.DestroyClients();
        // The cursor pointed at one of the destroyed items, so it is cleared before anything can
        // draw or search from it.
        firstVisible = nullptr;
        UI_SCROLL_INFORMATION& record = vertical ? list.vScroll : list.hScroll;
        (vertical ? list.scrollY : list.scrollX) = 0;
        // Offset and record go back together, or the bar would show a position the list has left.
        // The record's maximum and showing keep their values until the next EV_SCROLL_COMPUTE.
        record.current = record.minimum = 0;
        if (system && list.systemHandle)
            list.HandleEvent(UI_EVENT(EV_REDISPLAY));
        return nullptr;
    }
    case Q_FLAGS_CHANGED:
        // The window handles the change first, and ST_REBUILD is tested afterwards, so a mark set
        // during that call is seen here.
        list.UIW_WINDOW::Query(request, data, classNumberWanted);
        if (list.state & ST_REBUILD) {
            list.HandleEvent(UI_EVENT(EV_INITIALIZE));
            list.HandleEvent(UI_EVENT(EV_CREATE));
        }
        return nullptr;
    default:
        *answered = false;
        return nullptr;
    }
}

void* CurrentItemRequest(UIW_WINDOW* list, int request, void* data) {
    UI_WINDOW_OBJECT* item = list->Current();
    return item ? item->Query(request, data, 0) : nullptr;
}

// ---- UIW_VT_LIST

UIW_VT_LIST::UIW_VT_LIST(int left, int top, int width, int height, UI_COMPARE compareFunction,
                         std::uint16_t windowFlagsGiven, std::uint16_t objectFlags,
                         std::uint16_t objectAdvancedFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags, objectAdvancedFlags) {
    windowFlags = windowFlagsGiven;
    Query(Q_INITIALIZE, nullptr, 0);
    // Set after the initialization; without a function given, the list keeps the one it has by
    // then.
    if (compareFunction)
        compare = compareFunction;
}

UIW_VT_LIST::UIW_VT_LIST(int left, int top, int width, int height, UI_COMPARE compareFunction,
                         std::uint32_t selectionMask, const UI_ITEM* items)
    : UIW_VT_LIST(left, top, width, height, compareFunction, WF_NO_WRAP, TABLE_LIST_FLAGS) {
    // The delegated constructor has finished by now, so the class numbers and the compare function
    // are in place when the first item is added.
    AddTableItems(this, width, selectionMask, items);
}

UIW_VT_LIST::UIW_VT_LIST(const char* name, VSK_STORAGE_READ_ONLY* storage,
                         VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 6) {
    storedRegion = actualRegion = {0, 0, 20, 6};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

UI_WINDOW_OBJECT* UIW_VT_LIST::AddObject(UI_WINDOW_OBJECT* object) {
    return AddItem(*this, object);
}

// Only the order changes here; the regions are matched to it by LayOut.
void UIW_VT_LIST::SortClients() {
    Sort();
}

void* UIW_VT_LIST::Query(int request, void* data, int classNumberWanted) {
    bool answered = false;
    void* answer =
        ListRequest(*this, firstVisible, request, data, classNumberWanted, true, &answered);
    if (answered)
        return answer;
    switch (request) {
    // All text requests, setting included, go to the current item, so a text set on the list
    // changes that item.
    case Q_GET_TEXT:
    case Q_SET_TEXT:
    case Q_COPY_TEXT:
    case Q_GET_BITMAP_ARRAY:
    case Q_SET_BITMAP_ARRAY:
        return CurrentItemRequest(this, request, data);
    case Q_INITIALIZE:
        // The window initializes first, so that the list's font index, class number and cleared
        // cursor are the values that remain.
        UIW_WINDOW::Query(request, data, 0);
        InitializeList(this, ID_VT_LIST);
        firstVisible = nullptr;
        return nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- UIW_HZ_LIST

namespace {

std::int32_t AtLeastOne(int size) {
    return size < 1 ? 1 : size;
}

int LongestText(const UI_ITEM* items) {
    std::size_t longest = 0;
    for (const UI_ITEM* row = items; row && row->text; ++row)
        longest = std::max(longest, std::strlen(row->text));
    // The cap leaves room for the 1 the constructor adds: 32766 + 1 is the largest width
    // StoreRecord can write in 16 bits.
    return static_cast<int>(std::min<std::size_t>(longest, 32766));
}

} // namespace

UIW_HZ_LIST::UIW_HZ_LIST(int left, int top, int width, int height, int itemWidthGiven,
                         int itemHeightGiven, UI_COMPARE compareFunction,
                         std::uint16_t windowFlagsGiven, std::uint16_t objectFlags,
                         std::uint16_t objectAdvancedFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags, objectAdvancedFlags),
      itemWidth(AtLeastOne(itemWidthGiven)), itemHeight(AtLeastOne(itemHeightGiven)) {
    windowFlags = windowFlagsGiven;
    Query(Q_INITIALIZE, nullptr, 0);
    if (compareFunction)
        compare = compareFunction;
}

UIW_HZ_LIST::UIW_HZ_LIST(int left, int top, int width, int height, UI_COMPARE compareFunction,
                         std::uint32_t selectionMask, const UI_ITEM* items)
    : UIW_HZ_LIST(left, top, width, height, LongestText(items) + 1, 1, compareFunction, WF_NO_WRAP,
                  TABLE_LIST_FLAGS) {
    AddTableItems(this, width, selectionMask, items);
}

UIW_HZ_LIST::UIW_HZ_LIST(const char* name, VSK_STORAGE_READ_ONLY* storage,
                         VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 6) {
    storedRegion = actualRegion = {0, 0, 20, 6};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_HZ_LIST::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                             VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                             UI_ITEM* users) {
    UIW_WINDOW::LoadRecord(name, storage, stream, objects, users);
    // The sizes are read into locals, so a failed or rejected record leaves both members at their
    // initial 1.
    std::int16_t width = 0;
    std::int16_t height = 0;
    // The error state is tested first, so nothing more is read once the window record has failed.
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &width) ||
        !ReadField(this, stream, &height))
        return;
    if (width < 1 || height < 1) {
        MarkReadError();
        return;
    }
    itemWidth = width;
    itemHeight = height;
}

int UIW_HZ_LIST::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                             UI_ITEM* objects, UI_ITEM* users) {
    // Without a stream the window's StoreRecord does all the work, and this call writes no sizes
    // itself.
    if (!stream)
        return UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    if (const int code = UIW_WINDOW::StoreRecord(name, storage, stream, objects, users))
        return code;
    // Width comes before height, in the order LoadRecord reads them; both follow a window record
    // stored without error.
    stream->WriteInt16(static_cast<std::int16_t>(itemWidth));
    stream->WriteInt16(static_cast<std::int16_t>(itemHeight));
    return stream->error;
}

UI_WINDOW_OBJECT* UIW_HZ_LIST::AddObject(UI_WINDOW_OBJECT* object) {
    return AddItem(*this, object);
}

void UIW_HZ_LIST::SortClients() {
    Sort();
}

void* UIW_HZ_LIST::Query(int request, void* data, int classNumberWanted) {
    bool answered = false;
    void* answer =
        ListRequest(*this, firstVisible, request, data, classNumberWanted, false, &answered);
    if (answered)
        return answer;
    switch (request) {
    // Q_SET_TEXT and Q_COPY_TEXT are not listed here, so unlike in the vertical list they go to
    // the window and not to the current item.
    case Q_GET_TEXT:
    case Q_GET_BITMAP_ARRAY:
    case Q_SET_BITMAP_ARRAY:
        return CurrentItemRequest(this, request, data);
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        InitializeList(this, ID_HZ_LIST);
        firstVisible = nullptr;
        return nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
