// The events of the lists: creation on screen with items that share the list's host window,
// the keyboard moving the current item, the mouse choosing and selecting items, and dragging
// over and dropping on a list.
//
// Invariants:
//   1. An item in a displayed list has ST_SHARED_WINDOW and no host window of its own.
//   2. `clickSelected` is set once a click has selected (or double-clicked) an item and is
//      cleared by the next press, so that the release of the same click selects nothing more.
//      It is one mark for every list: only one click happens at a time.
//   3. A drop never moves items of a list onto that same list.
#include "controls/button.hpp"
#include "controls/lists.hpp"

#include "framework/event_manager.hpp"
#include "framework/event_map.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/message.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <vector>

namespace {

bool clickSelected = false;

std::uint16_t ButtonFlagsOf(const UI_WINDOW_OBJECT* item) {
    return item->IsA(ID_BUTTON) ? static_cast<const UIW_BUTTON*>(item)->buttonFlags : 0;
}

bool Selectable(const UI_WINDOW_OBJECT* item) {
    return !(item->flags & OF_NON_SELECTABLE);
}

bool InComboBox(const UIW_WINDOW& list) {
    return list.IsA(ID_COMBO_BOX) && list.parentObject;
}

// `chosen`: the item the person chose with a click, which closes an open drop-down list.
void TellComboBox(UIW_WINDOW& list, UI_WINDOW_OBJECT* chosen = nullptr) {
    if (InComboBox(list))
        list.parentObject->Query(Q_LIST_ITEM_CHANGED, chosen, 0);
}

void MakeItemCurrent(UIW_WINDOW& list, UI_WINDOW_OBJECT* item) {
    if (item == list.Current())
        return;
    list.AddObject(item);
    TellComboBox(list);
}

// ---- the mouse

EVENT_TYPE MouseEvent(UIW_WINDOW& list, UI_WINDOW_OBJECT* firstVisible, const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !list.systemHandle || event.window != list.systemHandle ||
        (list.state & ST_EDIT_MODE))
        return EV_NOT_HANDLED;
    const EVENT_TYPE logical =
        MapEvent(_eventMapTable, event, list.classChain, UI_WINDOW_OBJECT::CHAIN_LENGTH);
    const bool press = logical == EV_BEGIN_SELECT || logical == EV_BEGIN_OTHER;
    if (!press && logical != EV_CONTINUE_SELECT && logical != EV_END_SELECT &&
        logical != EV_DOUBLE_CLICK)
        return EV_NOT_HANDLED;
    // The base handling makes the list current in its window (and starts drags).
    if (!InComboBox(list))
        list.UI_WINDOW_OBJECT::HandleEvent(event);
    if (!list.First())
        return event.type;
    const host::Point point = host::UnpackPoint(event.param1);
    const int height = system->QuerySize(list.systemHandle).height;
    UI_WINDOW_OBJECT* item = ListItemAt(list, firstVisible, point.x, height - 1 - point.y);
    if (!item)
        return event.type;
    const std::uint16_t buttonFlags = ButtonFlagsOf(item);
    // The list is redisplayed first: the user function that a selection runs may close the
    // window and delete the list, after which nothing here touches it.
    RedisplayObject(&list);
    switch (logical) {
    case EV_DOUBLE_CLICK:
        if ((buttonFlags & BF_DOUBLE_CLICK) && Selectable(item)) {
            MakeItemCurrent(list, item);
            clickSelected = true;
            item->CallUser(event, EV_DOUBLE_CLICK);
            return event.type;
        }
        [[fallthrough]]; // otherwise a press of its own
    case EV_BEGIN_SELECT:
    case EV_BEGIN_OTHER:
        MakeItemCurrent(list, item);
        clickSelected = false;
        if ((buttonFlags & BF_DOWN_CLICK) && Selectable(item)) {
            clickSelected = true;
            SelectListItem(list, item, event, EV_SELECT);
        }
        return event.type;
    case EV_CONTINUE_SELECT:
        MakeItemCurrent(list, item);
        return event.type;
    case EV_END_SELECT: {
        const bool select = !clickSelected && !(buttonFlags & BF_DOWN_CLICK) && Selectable(item);
        clickSelected = true;
        if (select) {
            MakeItemCurrent(list, item);
            TellComboBox(list, item);
            SelectListItem(list, item, event, EV_SELECT);
        }
        return event.type;
    }
    default:
        return event.type;
    }
}

// ---- dropping

// The pointer of a welcome drop (DM_DROP_MOVE or DM_DROP_COPY), in its form for several objects
// when `several`.
EVENT_TYPE DropImage(EVENT_TYPE single, bool several) {
    if (!several)
        return single;
    return single == DM_DROP_COPY ? DM_DROP_COPY_MULTIPLE : DM_DROP_MOVE_MULTIPLE;
}

bool IsListOrItem(const UI_WINDOW_OBJECT* object) {
    return object->IsA(ID_LIST) || object->IsA(ID_LIST_ITEM);
}

// Items arrive through the combo box when the list is a combo box's, so that it sees them.
void AddArrived(UIW_WINDOW& list, UI_WINDOW_OBJECT* item) {
    UI_WINDOW_OBJECT* receiver = InComboBox(list) ? list.parentObject : &list;
    receiver->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, item));
}

void Finish(UIW_WINDOW& list) {
    if (InComboBox(list))
        list.HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
    else
        list.HandleEvent(UI_EVENT(EV_REDISPLAY));
}

void DropMove(UIW_WINDOW& list, UI_WINDOW_OBJECT* dragged) {
    // A list (or one of its items, or the combo box it belongs to) dropped on itself stays as it
    // is: taking its items off and
    // putting them back would only reorder them, or lose the current item.
    if (dragged == &list || dragged->parentObject == &list ||
        (InComboBox(list) && dragged == list.parentObject))
        return;
    if (dragged->IsA(ID_LIST)) {
        UI_WINDOW_OBJECT* source = dragged;
        for (UI_WINDOW_OBJECT* item : SelectedItems(*source)) {
            source->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, item));
            item->state &= static_cast<std::uint16_t>(~ST_CURRENT);
            AddArrived(list, item);
        }
        source->HandleEvent(UI_EVENT(EV_REDISPLAY));
    } else {
        UI_WINDOW_OBJECT* parent = dragged->parentObject;
        if (parent && parent->IsA(ID_LIST)) {
            parent->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, dragged));
            parent->HandleEvent(UI_EVENT(EV_REDISPLAY));
        }
        UI_REGION& s = dragged->storedRegion;
        s.right -= s.left;
        s.left = 0;
        dragged->state &= static_cast<std::uint16_t>(~ST_CURRENT);
        AddArrived(list, dragged);
    }
    if (!InComboBox(list))
        list.HandleEvent(UI_EVENT(EV_REDISPLAY));
}

// A copy made the way a file would make it: stored into a scratch storage in memory and read
// back by the class's creation function.
UI_WINDOW_OBJECT* CopyOf(UI_WINDOW_OBJECT* object) {
    VSK_STORAGE scratch("drag",
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    if (scratch.error)
        return nullptr;
    VSK_STORAGE_OBJECT stream(&scratch, "drag", UI_WINDOW_OBJECT_ID,
                              STORAGE_WRITE | STORAGE_CREATE);
    if (stream.error ||
        object->StoreRecord(nullptr, &scratch, &stream, UI_WINDOW_OBJECT::objectTable,
                            UI_WINDOW_OBJECT::userTable) != 0)
        return nullptr;
    stream.position = 0;
    UI_WINDOW_OBJECT* copy = object->CreatorFunction()(
        nullptr, &scratch, &stream, UI_WINDOW_OBJECT::objectTable, UI_WINDOW_OBJECT::userTable);
    if (copy && (copy->state & ST_READ_ERROR)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void DropCopy(UIW_WINDOW& list, UI_WINDOW_OBJECT* dragged) {
    std::vector<UI_WINDOW_OBJECT*> originals;
    const bool single = !dragged->IsA(ID_LIST);
    if (single)
        originals.push_back(dragged);
    else
        originals = SelectedItems(*dragged);
    for (UI_WINDOW_OBJECT* original : originals) {
        UI_WINDOW_OBJECT* copy = CopyOf(original);
        if (!copy)
            continue;
        copy->state &= static_cast<std::uint16_t>(~(ST_CURRENT | ST_SELECTED));
        if (single) {
            UI_REGION& s = copy->storedRegion;
            s.right -= s.left;
            s.left = 0;
        }
        AddArrived(list, copy);
    }
    Finish(list);
}

} // namespace

// ---- shared by both lists

void ShareListWindow(UIW_WINDOW& list, UI_WINDOW_OBJECT* item) {
    if (!item || (item->flags & OF_SUPPORT) || !list.systemHandle)
        return;
    item->state |= ST_SHARED_WINDOW;
    if (!(item->state & ST_PIXELS))
        item->ConvertRegion(item->storedRegion, false);
}

void CreateListOnScreen(UIW_WINDOW& list, const UI_EVENT& event) {
    list.UI_WINDOW_OBJECT::HandleEvent(event);
    list.freeRegions.DestroyAll();
    if (host::WindowSystem* system = ScreenHost(); system && list.systemHandle) {
        const host::Size size = system->QuerySize(list.systemHandle);
        list.freeRegions.Add(new UI_REGION_ELEMENT(0, {0, 0, size.width - 1, size.height - 1}));
    }
    for (UI_ELEMENT* element = list.supportList.First(); element; element = element->Next()) {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
        object->HandleEvent(event);
        if (object->flags & OF_FRAME_AREA)
            list.freeRegions.Subtract(object->actualRegion, true);
    }
    // The items are drawn by the list: they are placed, but make no host windows.
    for (UI_WINDOW_OBJECT* item = list.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        ShareListWindow(list, item);
}

UI_WINDOW_OBJECT* ListItemAt(const UIW_WINDOW& list, UI_WINDOW_OBJECT* firstVisible, int x, int y) {
    const UI_REGION inner = ListInnerRegion(list);
    if (x < inner.left || x > inner.right || y < inner.top || y > inner.bottom)
        return nullptr;
    for (UI_WINDOW_OBJECT* item = firstVisible ? firstVisible : list.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        const UI_REGION& r = item->actualRegion;
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return item;
        if (r.bottom > inner.bottom)
            break;
    }
    return nullptr;
}

void SelectListItem(UIW_WINDOW& list, UI_WINDOW_OBJECT* item, const UI_EVENT& event,
                    EVENT_TYPE ccode) {
    // CallUser selects the item the way its list's flags say before the user function runs.
    RedisplayObject(&list);
    item->CallUser(event, ccode);
}

bool ListMoveCurrent(UIW_WINDOW& list, EVENT_TYPE key, int page, int across) {
    UI_WINDOW_OBJECT* from = list.Current();
    UI_WINDOW_OBJECT* to = nullptr;
    switch (key) {
    case EV_TOP:
        to = list.First();
        break;
    case EV_BOTTOM:
        to = list.Last();
        break;
    case EV_UP:
        to = ItemAfter(from, -1);
        break;
    case EV_DOWN:
        to = ItemAfter(from, 1);
        break;
    case EV_PAGE_UP:
        to = ItemAfter(from, -page);
        break;
    case EV_PAGE_DOWN:
        to = ItemAfter(from, page);
        break;
    case EV_LEFT:
    case EV_RIGHT:
        if (across <= 0)
            return false;
        to = ItemAfter(from, key == EV_LEFT ? -across : across);
        break;
    default:
        return false;
    }
    if (to && to != from) {
        MakeItemCurrent(list, to);
        RedisplayObject(&list);
    }
    return true;
}

bool IsDragOrDrop(EVENT_TYPE type) {
    switch (type) {
    case EV_DRAG_COPY:
    case EV_DRAG_MOVE:
    case EV_DRAG_DEFAULT:
    case EV_DROP_DEFAULT:
    case EV_DROP_MOVE:
    case EV_DROP_COPY:
        return true;
    default:
        return false;
    }
}

EVENT_TYPE ListDropEvent(UIW_WINDOW& list, const UI_EVENT& event) {
    // A drag over names the dragged object in its data; a drop carries its point there, and
    // the window manager's dragObject names the object.
    const bool over =
        event.type == EV_DRAG_COPY || event.type == EV_DRAG_MOVE || event.type == EV_DRAG_DEFAULT;
    UI_WINDOW_OBJECT* dragged = over ? static_cast<UI_WINDOW_OBJECT*>(event.data) : nullptr;
    if (!dragged && UI_WINDOW_OBJECT::rootManager)
        dragged = UI_WINDOW_OBJECT::rootManager->dragObject;
    if (!dragged)
        return EV_NOT_HANDLED;
    // The pointer says what a drop does, and whether it brings one object or several.
    const bool several = dragged->IsA(ID_LIST) && SelectedItems(*dragged).size() > 1;
    const auto show = [several](EVENT_TYPE image) {
        if (UI_EVENT_MANAGER* events = UI_WINDOW_OBJECT::eventQueue)
            events->DeviceState(EV_MOUSE, DropImage(image, several));
    };
    switch (event.type) {
    case EV_DRAG_COPY:
        show(DM_DROP_COPY);
        return event.type;
    case EV_DRAG_MOVE:
    case EV_DRAG_DEFAULT:
        if (IsListOrItem(dragged)) {
            show(DM_DROP_MOVE);
            return event.type;
        }
        if (event.type == EV_DRAG_MOVE)
            return -1;
        show(DM_DROP_COPY);
        return event.type;
    case EV_DROP_DEFAULT:
        if (IsListOrItem(dragged))
            DropMove(list, dragged);
        else
            DropCopy(list, dragged);
        return event.type;
    case EV_DROP_MOVE:
        DropMove(list, dragged);
        return event.type;
    case EV_DROP_COPY:
        DropCopy(list, dragged);
        return event.type;
    default:
        return EV_NOT_HANDLED;
    }
}

EVENT_TYPE ListInputEvent(UIW_WINDOW& list, UI_WINDOW_OBJECT* firstVisible, const UI_EVENT& event) {
    switch (event.type) {
    case EV_SYSTEM: {
        // A vertical list turns by items; a horizontal one has no vertical range and leaves the
        // wheel to the window around it.
        if (event.message == host::MSG_MOUSE_WHEEL)
            return list.WheelEvent(
                event, list.IsA(ID_VT_LIST) ? static_cast<UIW_VT_LIST&>(list).itemHeight : 1);
        if (host::IsMouseMessage(event.message))
            return MouseEvent(list, firstVisible, event);
        if (event.message != host::MSG_KEY || !list.systemHandle ||
            event.window != list.systemHandle)
            return EV_NOT_HANDLED;
        // A key on the list's own window is mapped with the list's class chain, so that the
        // page and end keys of lists reach it.
        const EVENT_TYPE logical =
            MapEvent(_eventMapTable, event, list.classChain, UI_WINDOW_OBJECT::CHAIN_LENGTH);
        if (logical == EV_SYSTEM || logical == EV_NOT_HANDLED)
            return EV_NOT_HANDLED;
        UI_EVENT mapped = event;
        mapped.type = logical;
        return list.HandleEvent(mapped);
    }
    case EV_SELECT: {
        UI_WINDOW_OBJECT* item = list.Current();
        if (!item)
            return event.type;
        TellComboBox(list);
        if (Selectable(item))
            SelectListItem(list, item, event, EV_SELECT);
        return event.type;
    }
    default:
        if (IsDragOrDrop(event.type) && (list.advancedFlags & AF_DROP_TARGET))
            return ListDropEvent(list, event);
        return EV_NOT_HANDLED;
    }
}

// ---- UIW_VT_LIST and UIW_HZ_LIST

namespace {

bool IsScrollCode(EVENT_TYPE type) {
    return type <= EV_VSCROLL && type >= EV_SCROLL_COMPUTE;
}

template <class LIST>
EVENT_TYPE ListEvent(LIST& list, const UI_EVENT& event, int page, int across,
                     EVENT_TYPE checkEvent) {
    switch (event.type) {
    case EV_CREATE:
        CreateListOnScreen(list, event);
        list.ScrollEvent(UI_EVENT(EV_SCROLL_COMPUTE));
        list.LayOut();
        list.ScrollEvent(UI_EVENT(EV_SCROLL_COMPUTE));
        return event.type;
    case EV_INITIALIZE:
        list.firstVisible = nullptr;
        return list.UIW_WINDOW::HandleEvent(event);
    case EV_REDISPLAY:
        if (list.systemHandle) {
            list.ScrollEvent(UI_EVENT(EV_SCROLL_COMPUTE));
            list.LayOut();
        }
        RedisplayObject(&list);
        return event.type;
    case EV_UP:
    case EV_DOWN:
    case EV_LEFT:
    case EV_RIGHT:
    case EV_PAGE_UP:
    case EV_PAGE_DOWN:
    case EV_TOP:
    case EV_BOTTOM: {
        const bool ends = event.type == EV_TOP || event.type == EV_BOTTOM;
        if (!list.First() || (!ends && !list.Current()))
            return list.First() ? event.type : EV_NOT_HANDLED;
        if (!ListMoveCurrent(list, event.type, page, across))
            return list.UIW_WINDOW::HandleEvent(event);
        list.ScrollEvent(UI_EVENT(checkEvent));
        return event.type;
    }
    case EV_ADD_OBJECT:
        list.AddObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        return event.type;
    default:
        if (IsScrollCode(event.type))
            return list.ScrollEvent(event);
        if (const EVENT_TYPE answer = ListInputEvent(list, list.firstVisible, event);
            answer != EV_NOT_HANDLED)
            return answer;
        return list.UIW_WINDOW::HandleEvent(event);
    }
}

} // namespace

EVENT_TYPE UIW_VT_LIST::HandleEvent(const UI_EVENT& event) {
    return ListEvent(*this, event, VtPageItems(InnerHeight(), itemHeight), 0, EV_VSCROLL_CHECK);
}

EVENT_TYPE UIW_HZ_LIST::HandleEvent(const UI_EVENT& event) {
    const UI_REGION inner = ListInnerRegion(*this);
    const int rows = Rows();
    const int columns = std::max((inner.right - inner.left + 1) / ColumnWidth(), 1);
    return ListEvent(*this, event, rows * columns, rows, EV_HSCROLL_CHECK);
}
