// UIW_COMBO_BOX: construction, the stored record, the entry text and the requests.
//
// Stored record: the combo box's common record (no window record of its own), then the
// embedded list's complete window record: its common record, item count, items, window flags
// and compare-function name. Loading ORs the list's window flags into the combo box's.
#include "controls/combo_box.hpp"

#include "controls/field_text.hpp"
#include "controls/scroll_bar.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"
#include "host/controls/combo_box.hpp"
#include "host/window_system.hpp"
#include "intl/map_chars.hpp"
#include "storage/object.hpp"

#include <cstring>
#include <string>

// Joins an embedded list, which holds the items and knows the current one, to a host combo control
// that displays them. Constructors finish with Q_INITIALIZE, and EV_CREATE later makes the control
// and fills it from the list. From then on, notifications from the control update the list and the
// entry buffer, while requests and key events change the list first and then the control. Item
// positions are the link between the two, so both must hold the same items in the same order. An
// owner-drawn combo box never gets a control here; it is redrawn instead.
const char UIW_COMBO_BOX::_className[] = "UIW_COMBO_BOX";

namespace {

constexpr std::uint16_t TABLE_LIST_WINDOW_FLAGS = WF_NO_WRAP | WF_AUTO_SELECT;

} // namespace

// The given window flags go to both the combo box and its list, but only the list gets
// WF_AUTO_SELECT and OF_FRAMED. The height goes to the list alone, since the combo box itself
// stays one cell high.
UIW_COMBO_BOX::UIW_COMBO_BOX(int left, int top, int width, int height, UI_COMPARE compareFunction,
                             std::uint16_t windowFlagsGiven, std::uint16_t objectFlags,
                             std::uint16_t objectAdvancedFlags)
    : UIW_WINDOW(left, top, width, 1, objectFlags, objectAdvancedFlags),
      comboList(0, 0, width, height, compareFunction,
                static_cast<std::uint16_t>(windowFlagsGiven | WF_AUTO_SELECT),
                static_cast<std::uint16_t>(objectFlags | OF_FRAMED), COMBO_LIST_ADVANCED_FLAGS) {
    windowFlags = windowFlagsGiven;
    compare = compareFunction;
    // During construction this reaches UIW_COMBO_BOX::Query even when a derived class overrides
    // Query, so an override there takes no part in this initialization.
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_COMBO_BOX::UIW_COMBO_BOX(int left, int top, int width, int height, UI_COMPARE compareFunction,
                             std::uint32_t selectionMask, const UI_ITEM* items)
    : UIW_WINDOW(left, top, width, 1),
      comboList(0, 0, width, height, compareFunction, selectionMask, items) {
    // Assignment, not OR: whatever flags the list's constructor set are replaced by the table
    // defaults. This has to come before Q_INITIALIZE, which derives the combo box's owner-draw
    // flag from the list's flags.
    comboList.windowFlags = TABLE_LIST_WINDOW_FLAGS;
    comboList.advancedFlags = COMBO_LIST_ADVANCED_FLAGS;
    compare = compareFunction;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_COMBO_BOX::UIW_COMBO_BOX(const char* name, VSK_STORAGE_READ_ONLY* storage,
                             VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 1), comboList(0, 0, 20, 5, nullptr, TABLE_LIST_WINDOW_FLAGS, OF_FRAMED,
                                         COMBO_LIST_ADVANCED_FLAGS) {
    storedRegion = actualRegion = {0, 0, 20, 1};
    comboList.storedRegion = comboList.actualRegion = {0, 0, 20, 5};
    // The record is loaded before Q_INITIALIZE because Initialize works from the loaded list
    // flags. Initialization also runs after a failed load, so the class numbers and the parent
    // link are set in either case.
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_COMBO_BOX::Initialize() {
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_LIST));
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_COMBO_BOX));
    fontIndex = 1;
    comboList.AddClassNumber(ID_COMBO_BOX);
    comboList.parentObject = this;
    // Set again here because the list's flags may have come from a stored record that lacks it.
    comboList.windowFlags |= WF_AUTO_SELECT;
    // The owner-draw rule: the combo box draws the way its list does.
    windowFlags = static_cast<std::uint16_t>((windowFlags & ~WF_OWNER_DRAW) |
                                             (comboList.windowFlags & WF_OWNER_DRAW));
    // Without a compare function on the combo box, the list keeps the one it already has, for
    // instance one restored with its record.
    if (compare)
        comboList.SetCompareFunction(compare);
    // The shared-window bit is set or cleared on the combo box and the list together, so that it
    // follows WF_OWNER_DRAW on both, whatever a loaded state held.
    const auto shared = static_cast<std::uint16_t>(ST_SHARED_WINDOW);
    if (windowFlags & WF_OWNER_DRAW) {
        state |= shared;
        comboList.state |= shared;
    } else {
        state &= static_cast<std::uint16_t>(~shared);
        comboList.state &= static_cast<std::uint16_t>(~shared);
    }
}

// ---- entry text

char* UIW_COMBO_BOX::EntryText() {
    // make_unique zero-fills the array, so a new entry reads as an empty string. entryBuffer owns
    // the memory and entryText only points into it, so entryText must not be deleted.
    if (!entryText) {
        entryBuffer = std::make_unique<char[]>(ENTRY_LENGTH);
        entryText = entryBuffer.get();
    }
    return entryText;
}

namespace {

// An item without text yields "" rather than null, so it still takes a row in the host control and
// the positions after it stay aligned with the list.
const char* ItemText(UI_WINDOW_OBJECT* item) {
    const auto* text = static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0));
    return text ? text : "";
}

// Copies at most ENTRY_LENGTH - 1 characters of `text` into `entry`. The text may be the entry
// itself or a piece of it: memmove.
void CopyEntry(char* entry, const char* text) {
    const char* given = text ? text : "";
    // The limit leaves room for the NUL: of a 300-character text, 255 characters are copied and
    // the NUL goes to index 255, the last of the 256-byte buffer.
    const std::size_t length = strnlen(given, UIW_COMBO_BOX::ENTRY_LENGTH - 1);
    std::memmove(entry, given, length);
    entry[length] = '\0';
}

} // namespace

UI_WINDOW_OBJECT* UIW_COMBO_BOX::ItemStartingWith(const char* typed) {
    const int length = typed ? static_cast<int>(std::strlen(typed)) : 0;
    // A zero-length prefix would match the first item, so an empty entry must end the search here.
    if (length == 0)
        return nullptr;
    for (UI_WINDOW_OBJECT* item = comboList.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        const char* text = ItemText(item);
        // The length test keeps an item shorter than the typed text from matching. Typing "re"
        // finds "Red", but typing "redwood" does not.
        if (static_cast<int>(std::strlen(text)) >= length &&
            VSK_MAP_CHARS::CompareNoCaseN(text, typed, length) == 0)
            return item;
    }
    return nullptr;
}

// When no item has this text, the list's current item stays as it was, so the entry and the
// current item may differ. The search compares against the buffer, not the argument, because the
// argument may have been cut or may point into that buffer.
void UIW_COMBO_BOX::SetEntryText(const char* text) {
    char* entry = EntryText();
    CopyEntry(entry, text);
    if (host::WindowSystem* system = ScreenHost(); system && controlHandle)
        system->SetText(controlHandle, ToHostText(entry));
    for (UI_WINDOW_OBJECT* item = comboList.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        const auto* itemText = static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0));
        if (itemText && VSK_MAP_CHARS::CompareNoCase(itemText, entry) == 0) {
            comboList.SetCurrent(item);
            break;
        }
    }
    // The entry of an owner-drawn combo box shows the current item.
    if (OwnerDrawn())
        RedisplayObject(this);
}

// ---- persistence

void UIW_COMBO_BOX::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                               UI_ITEM* users) {
    // Calls the common-record loader directly and passes over UIW_WINDOW's, because the only
    // window record in the stream is the list's. The two reads share one stream, so their order
    // must match StoreRecord.
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    // A failure inside the list marks the combo box through the parent link.
    comboList.parentObject = this;
    comboList.LoadRecord(nullptr, storage, stream, objects, users);
    if (comboList.state & ST_READ_ERROR) {
        MarkReadError();
        return;
    }
    windowFlags |= comboList.windowFlags;
}

int UIW_COMBO_BOX::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                               UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    // The list gets a null name because its record continues in the same stream instead of being
    // an object of its own. Its error code is returned first; otherwise the stream's own error
    // state decides the result.
    if (const int code = comboList.StoreRecord(nullptr, storage, stream, objects, users))
        return code;
    return stream->error;
}

UI_WINDOW_OBJECT* UIW_COMBO_BOX::AddObject(UI_WINDOW_OBJECT* object) {
    // A null object also goes to the list. The host control is not refilled here; the
    // EV_ADD_OBJECT case does that after calling this method.
    if (object && (object->flags & OF_SUPPORT))
        return UIW_WINDOW::AddObject(object);
    return comboList.AddObject(object);
}

void UIW_COMBO_BOX::SortClients() {
    comboList.SortClients();
}

// ---- requests

void* UIW_COMBO_BOX::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_FIND_NUMBER:
    case Q_FIND_NAME:
        // The combo box's own objects, such as support objects, are searched first, so they win
        // over a list item with the same name or number.
        if (void* found = UIW_WINDOW::Query(request, data, classNumberWanted))
            return found;
        return comboList.Query(request, data, classNumberWanted);
    case Q_GET_TEXT:
        // A host entry holds what the person typed; without one the entry shows the current
        // item.
        if (host::WindowSystem* system = ScreenHost();
            system && controlHandle && !(windowFlags & WF_OWNER_DRAW)) {
            // The temporary string lives until the end of this statement, so the text must be
            // copied into the entry buffer. The returned pointer stays valid, but a later request
            // or edit overwrites what it shows.
            CopyEntry(EntryText(), FromHostText(system->QueryText(controlHandle)).c_str());
            return entryText;
        }
        // The pointer test skips an item that hands back the entry buffer itself, which would gain
        // nothing from being copied. With no current item the buffer is returned as it stands.
        if (const UI_WINDOW_OBJECT* item = comboList.Current())
            if (const auto* itemText = static_cast<const char*>(
                    const_cast<UI_WINDOW_OBJECT*>(item)->Query(Q_GET_TEXT, nullptr, 0)))
                if (itemText != entryText)
                    SetEntryText(itemText);
        return EntryText();
    case Q_SET_TEXT:
        SetEntryText(static_cast<const char*>(data));
        return entryText;
    case Q_COPY_TEXT:
        // The caller's buffer must have room for ENTRY_LENGTH bytes, as no size is passed. A null
        // buffer copies nothing and null is returned.
        if (data)
            std::strcpy(static_cast<char*>(data), EntryText());
        return data;
    case Q_GET_SUBMENU:
        // The list is a member of the combo box, so the caller gets a borrowed pointer and must
        // not delete it.
        return &comboList;
    case Q_LIST_ITEM_CHANGED:
        ShowCurrent();
        if (OwnerDrawn()) {
            if (data)
                ItemChosen(static_cast<UI_WINDOW_OBJECT*>(data));
            RedisplayObject(this);
        }
        return nullptr;
    case Q_DESTROY_ITEMS:
        // The list is emptied before the control is refilled, so that FillControl does not insert
        // the items being destroyed.
        comboList.Query(request, data, 0);
        FillControl();
        return nullptr;
    case Q_INITIALIZE:
        // The base class initializes first, since Initialize then adds this class's numbers and
        // overwrites the font index.
        UIW_WINDOW::Query(request, data, 0);
        Initialize();
        return nullptr;
    case Q_WRITE_CONSTANTS:
    case Q_WRITE_CALLBACK_NAMES:
    case Q_WRITE_COMPARE_NAMES:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        return comboList.Query(request, data, 0);
    default:
        // The rest of the library's requests are the list's; the window's own (and anything
        // asked of the window class by number) stay here.
        if (request <= 1501 && classNumberWanted != ID_WINDOW)
            return comboList.Query(request, data, classNumberWanted);
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- screen

void UIW_COMBO_BOX::FillControl() {
    host::WindowSystem* system = ScreenHost();
    if (!system || !controlHandle)
        return;
    // The control is rebuilt from nothing in list order. ShowCurrent and ControlChanged use a list
    // position as a control position, so skipping or reordering an item here would make them
    // select the wrong one.
    system->SendMessage(controlHandle, host::CBM_DELETE_ALL);
    for (UI_WINDOW_OBJECT* item = comboList.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        // Kept in a named string so that the pointer sent in the message stays valid until the
        // call returns.
        const std::string text = ToHostText(ItemText(item));
        system->SendMessage(controlHandle, host::CBM_INSERT_ITEM, host::COMBO_NONE,
                            reinterpret_cast<host::Param>(text.c_str()));
    }
    ShowCurrent();
}

void UIW_COMBO_BOX::ShowCurrent() {
    host::WindowSystem* system = ScreenHost();
    if (!system || !controlHandle || !comboList.Current())
        return;
    system->SendMessage(controlHandle, host::CBM_SELECT_ITEM,
                        static_cast<host::Param>(comboList.IndexOf(comboList.Current())));
}

void UIW_COMBO_BOX::CreateOnScreen(const UI_EVENT& event) {
    UI_WINDOW_OBJECT::HandleEvent(event);
    if (OwnerDrawn())
        return;
    // A read-only combo box gets the style without a typing field, so its value can only be picked
    // from the list.
    const std::uint32_t style =
        (flags & OF_READ_ONLY) ? host::CBS_DROP_DOWN_LIST : host::CBS_DROP_DOWN;
    controlHandle = CreateInnerControl(this, _className, host::COMBO_BOX_CLASS.data(), style,
                                       ToHostText(EntryText()).c_str());
    host::WindowSystem* system = ScreenHost();
    if (!system || !controlHandle)
        return;
    // The open list shows as many items as the list is high in cells.
    const int rows = comboList.storedRegion.bottom - comboList.storedRegion.top + 1;
    // Clamped to 1 to 100 rows. A stored region from 0 to 4 gives 4 - 0 + 1 = 5 rows, and one from
    // 0 to 149 gives 150, which is cut to 100.
    system->SendMessage(controlHandle, host::CBM_SET_LIST_ROWS,
                        static_cast<host::Param>(rows < 1 ? 1 : (rows > 100 ? 100 : rows)));
    if ((flags & OF_NON_SELECTABLE) && !(state & ST_EDIT_MODE))
        system->Disable(controlHandle);
    PassDropsToParent(
        static_cast<host::Handle>(system->SendMessage(controlHandle, host::CBM_QUERY_ENTRY)));
    FillControl();
}

void UIW_COMBO_BOX::Choose(const UI_EVENT& event) {
    // Held in a local because SetEntryText searches the list by text and may change which item is
    // current. The user function is called last, when the entry and the control already show the
    // choice.
    UI_WINDOW_OBJECT* item = comboList.Current();
    if (!item)
        return;
    SetEntryText(ItemText(item));
    ShowCurrent();
    if (OwnerDrawn())
        ItemChosen(item);
    item->CallUser(event, EV_SELECT);
}

EVENT_TYPE UIW_COMBO_BOX::ControlChanged(const UI_EVENT& event, std::uint16_t code) {
    host::WindowSystem* system = ScreenHost();
    switch (code) {
    case host::CBN_ENTRY_CHANGED: {
        state |= ST_CHANGED;
        // The first letters typed find the item they begin; the entry keeps what was typed.
        const std::string typed = FromHostText(system->QueryText(controlHandle));
        CopyEntry(EntryText(), typed.c_str());
        // With items "Red" and "Green", typing "gr" makes "Green" current while the buffer holds
        // "gr". AddObject is given an item already in the list, which makes it the current one.
        if (UI_WINDOW_OBJECT* item = ItemStartingWith(entryText))
            comboList.AddObject(item);
        return event.type;
    }
    case host::CBN_SELECTION_CHANGED: {
        // Only the list's current item is moved here; the entry text follows in Choose, which
        // works from that current item. COMBO_NONE means that nothing is selected, and the list is
        // then left alone.
        const host::Param index = system->SendMessage(controlHandle, host::CBM_QUERY_SELECTION);
        if (index != host::COMBO_NONE)
            if (UI_ELEMENT* item = comboList.ItemAt(static_cast<int>(index)))
                comboList.AddObject(static_cast<UI_WINDOW_OBJECT*>(item));
        return event.type;
    }
    case host::CBN_ITEM_CHOSEN:
        Choose(event);
        return event.type;
    default:
        return EV_NOT_HANDLED;
    }
}

EVENT_TYPE UIW_COMBO_BOX::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_CREATE:
        CreateOnScreen(event);
        return event.type;
    case EV_CREATE_SYSTEM_WINDOW:
        // The library draws an owner-drawn combo box on a window of its own; otherwise the
        // host window is made with the control inside it, when the combo box is created.
        if (OwnerDrawn())
            CreateSystemWindow(this, _className, nullptr, nullptr, "");
        return event.type;
    case EV_SYSTEM:
        // The message must name this combo box's control in its second parameter; the notification
        // code is in the high half of the first.
        if (event.message == host::MSG_CONTROL && controlHandle && event.param2 == controlHandle)
            return ControlChanged(event, host::ParamHigh(event.param1));
        if (OwnerDrawn() && systemHandle && event.window == systemHandle &&
            host::IsMouseMessage(event.message))
            return OwnerDrawnMouse(event);
        return UI_WINDOW_OBJECT::HandleEvent(event);
    case EV_NON_CURRENT:
        CloseList();
        return UIW_WINDOW::HandleEvent(event);
    case EV_CURRENT:
        UI_WINDOW_OBJECT::HandleEvent(event);
        // The keys go to the host control (its entry), not to the window around it.
        if (host::WindowSystem* system = ScreenHost(); system && controlHandle) {
            // When the control reports no entry window, the focus goes to the control itself.
            const host::Handle entry = system->SendMessage(controlHandle, host::CBM_QUERY_ENTRY);
            system->SetFocus(entry != host::NO_WINDOW ? entry : controlHandle);
        }
        return event.type;
    case EV_SELECT:
        Choose(event);
        return event.type;
    case EV_UP:
    case EV_DOWN:
    case EV_PAGE_UP:
    case EV_PAGE_DOWN:
    case EV_TOP:
    case EV_BOTTOM:
        // The keys that move a list move the combo box's current item, which its entry and its
        // open list show; from no current item any of them starts at the first.
        if (!comboList.First())
            return EV_NOT_HANDLED;
        if (!comboList.Current())
            comboList.AddObject(static_cast<UI_WINDOW_OBJECT*>(comboList.First()));
        else
            comboList.HandleEvent(event);
        ShowCurrent();
        if (OwnerDrawn())
            RedisplayObject(this);
        return event.type;
    case EV_ADD_OBJECT:
        AddObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        FillControl();
        return event.type;
    case EV_SUBTRACT_OBJECT:
        comboList.SubtractObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        FillControl();
        return event.type;
    case EV_MINIMUM_SIZE:
        FillControl();
        return event.type;
    case EV_DESTROY:
        // The open list is a child of the desktop and would not go away with the combo box's
        // window, so it is closed first. Clearing controlHandle then makes FillControl,
        // ShowCurrent and the text requests stop addressing the host control.
        CloseList();
        controlHandle = 0;
        return UI_WINDOW_OBJECT::HandleEvent(event);
    default:
        // What is dropped on the combo box goes into its list.
        if (IsDragOrDrop(event.type))
            return (advancedFlags & AF_DROP_TARGET) ? ListDropEvent(comboList, event)
                                                    : EV_NOT_HANDLED;
        return UIW_WINDOW::HandleEvent(event);
    }
}
