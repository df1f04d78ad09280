// UIW_WINDOW on screen: creating places the window, makes its host window (a frame with a
// client when it is top-level), then places the frame-area support objects, each cutting its
// area out of the free regions, and the client objects in what is left. The window paints its
// client in its palette's background, and the children without a host window of their own on
// top of it.
#include "framework/window.hpp"

#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/window_system.hpp"

namespace {

// The client object without a host window of its own under a point of the window (library
// coordinates of its client), the last in the list first since it is painted last.
UI_WINDOW_OBJECT* SharedObjectAt(const UIW_WINDOW& window, int x, int y) {
    for (UI_WINDOW_OBJECT* object = window.Last(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Previous())) {
        const UI_REGION& r = object->actualRegion;
        if (!object->systemHandle && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return object;
    }
    return nullptr;
}

} // namespace

EVENT_TYPE UIW_WINDOW::ScreenEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_SYSTEM: {
        if (event.message == host::MSG_MOUSE_WHEEL)
            return WheelEvent(event, screenDisplay ? screenDisplay->cellHeight : 1);
        host::WindowSystem* system = ScreenHost();
        // The window's host window was sized: its objects follow.
        if (event.message == host::MSG_SIZE && systemHandle && event.window == systemHandle) {
            PlaceAgain();
            return EV_NOT_HANDLED;
        }
        // Mouse input on the window's own host window goes to the object drawn there.
        if (system && systemHandle && event.window == systemHandle &&
            host::IsMouseMessage(event.message)) {
            const host::Point point = host::UnpackPoint(event.param1);
            const int height = system->QuerySize(systemHandle).height;
            if (UI_WINDOW_OBJECT* object = SharedObjectAt(*this, point.x, height - 1 - point.y))
                return object->HandleEvent(event);
            return UI_WINDOW_OBJECT::HandleEvent(event);
        }
        if (!host::IsMouseMessage(event.message)) {
            const EVENT_TYPE answer =
                Current() ? Current()->HandleEvent(event) : UI_WINDOW_OBJECT::HandleEvent(event);
            // Keys nobody used go to the support objects that take any key (a menu bar).
            if (answer == EV_NOT_HANDLED && event.message == host::MSG_KEY)
                for (UI_ELEMENT* element = supportList.First(); element; element = element->Next())
                    if (auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
                        object->accelerator == 255 && object->HandleEvent(event) != EV_NOT_HANDLED)
                        return event.type;
            return answer;
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
    case EV_INITIALIZE:
        // The window first, then its children: numbers come from the root down, and every
        // region is in pixels before the geometry manager works on them at EV_CREATE.
        PrepareForDisplay();
        for (UI_LIST* list : {&supportList, static_cast<UI_LIST*>(this)})
            for (UI_ELEMENT* element = list->First(); element; element = element->Next()) {
                auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
                object->HandleEvent(event);
                // Also for a child whose class keeps the event to itself.
                object->PrepareForDisplay();
            }
        return event.type;
    case EV_CREATE: {
        UI_WINDOW_OBJECT::HandleEvent(event);
        freeRegions.DestroyAll();
        // The children are placed in the client's own coordinates.
        host::WindowSystem* system = ScreenHost();
        if (system && systemHandle) {
            const host::Size size = system->QuerySize(systemHandle);
            freeRegions.Add(new UI_REGION_ELEMENT(0, {0, 0, size.width - 1, size.height - 1}));
        }
        creatingChildren_ = true;
        // The frame-area objects take their parts first, so that the geometry manager lays the
        // clients out in the client area that is left, before they are placed.
        for (const bool managers : {false, true})
            for (UI_ELEMENT* element = supportList.First(); element; element = element->Next()) {
                auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
                if (object->IsA(ID_GEOMETRY_MANAGER) != managers)
                    continue;
                object->HandleEvent(event);
                if (object->flags & OF_FRAME_AREA)
                    freeRegions.Subtract(object->actualRegion, true);
            }
        for (UI_WINDOW_OBJECT* object = First(); object;
             object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
            object->HandleEvent(event);
        creatingChildren_ = false;
        // With its children placed the window knows what it holds: its scroll bars get their
        // ranges.
        if (!(windowFlags & WF_NO_SCROLL_UPDATE))
            DispatchScroll(UI_EVENT(EV_SCROLL_COMPUTE));
        return event.type;
    }
    case EV_CREATE_SYSTEM_WINDOW:
        CreateSystemWindow(this, _className, nullptr, nullptr,
                           static_cast<const char*>(Query(Q_GET_TEXT, nullptr, 0)));
        return event.type;
    case EV_CURRENT:
    case EV_NON_CURRENT:
        UI_WINDOW_OBJECT::HandleEvent(event);
        if (Current() && Current() != this)
            Current()->HandleEvent(event);
        return event.type;
    default:
        // Destroying the host window takes the children's with it; redisplaying covers them.
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
}

void UIW_WINDOW::PlaceAgain() {
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle || (state & ST_BUSY))
        return;
    const host::Size size = system->QuerySize(systemHandle);
    freeRegions.DestroyAll();
    freeRegions.Add(new UI_REGION_ELEMENT(0, {0, 0, size.width - 1, size.height - 1}));
    // Only objects on this window's host window move: support objects on the frame are the
    // frame's, child windows with frames of their own stay where the person put them, and
    // objects the window draws itself follow its next redisplay.
    const auto place = [&](UI_WINDOW_OBJECT* object) {
        const bool ownFrame =
            object->IsA(ID_WINDOW) && static_cast<UIW_WINDOW*>(object)->frameHandle;
        if (!object->systemHandle || ownFrame ||
            system->QueryParent(object->systemHandle) != systemHandle)
            return false;
        PlaceChild(object);
        if (object->flags & OF_FRAME_AREA)
            object->HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
        const UI_REGION& r = object->actualRegion;
        system->SetPosition(object->systemHandle, r.left, size.height - r.bottom - 1,
                            r.right - r.left + 1, r.bottom - r.top + 1);
        return true;
    };
    for (UI_ELEMENT* element = supportList.First(); element; element = element->Next())
        if (auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
            (object->flags & OF_FRAME_AREA) && place(object))
            freeRegions.Subtract(object->actualRegion, true);
    for (UI_WINDOW_OBJECT* object = First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        place(object);
    if (!(windowFlags & WF_NO_SCROLL_UPDATE))
        DispatchScroll(UI_EVENT(EV_SCROLL_COMPUTE));
    RedisplayObject(this);
}

void UIW_WINDOW::ShowAdded(UI_WINDOW_OBJECT* child) {
    if (ShowsChildren() && !child->systemHandle)
        ShowChild(child);
}

void UIW_WINDOW::ShowChild(UI_WINDOW_OBJECT* child) {
    child->HandleEvent(UI_EVENT(EV_INITIALIZE));
    child->HandleEvent(UI_EVENT(EV_CREATE));
    if (child->flags & OF_SUPPORT) {
        if (child->flags & OF_FRAME_AREA)
            freeRegions.Subtract(child->actualRegion, true);
    } else {
        if ((child->state & ST_SELECTED) && !(windowFlags & WF_MULTIPLE_SELECT))
            Query(Q_SELECTED, child, 0);
        const bool mayBeCurrent =
            !(child->flags & OF_NON_SELECTABLE) && !(child->advancedFlags & AF_NON_CURRENT);
        if (IndexOf(child) >= 0 && (Current() == child || (!Current() && mayBeCurrent))) {
            SetCurrent(child);
            if (state & ST_CURRENT) {
                child->state |= ST_CURRENT;
                child->HandleEvent(UI_EVENT(EV_CURRENT));
            }
        }
    }
    RedisplayObject(child);
}

void UIW_WINDOW::RebuildOnScreen(UI_WINDOW_OBJECT* object) {
    UIW_WINDOW* holder = nullptr;
    if (!object->parentObject) {
        if (rootManager && rootManager->IndexOf(object) >= 0)
            holder = rootManager;
    } else if (object->parentObject->IsA(ID_WINDOW)) {
        // Only a child in one of its window's lists: an object a class keeps as a member of
        // its own (a combo box's list) is that class's to build.
        auto* window = static_cast<UIW_WINDOW*>(object->parentObject);
        if (window->ShowsChildren() &&
            (window->IndexOf(object) >= 0 || window->supportList.IndexOf(object) >= 0))
            holder = window;
    }
    if (!holder)
        return;
    // A frame-area child is given its part of the client back, so that placing it again gives
    // it the same part (the others keep theirs, and the clients where they stand).
    if (holder != rootManager && (object->flags & OF_FRAME_AREA))
        holder->freeRegions.Add(new UI_REGION_ELEMENT(0, object->actualRegion));
    holder->ShowChild(object);
    object->state &= static_cast<std::uint16_t>(~ST_REBUILD);
}

EVENT_TYPE UIW_WINDOW::Paint(const UI_EVENT& event, EVENT_TYPE ccode) {
    if (!screenDisplay || !systemHandle)
        return 0;
    host::WindowSystem* system = screenDisplay->hostSystem;
    const host::Size size = system ? system->QuerySize(systemHandle) : host::Size{};
    const UI_PALETTE* palette = PaletteFor(ccode, 0);
    screenDisplay->BeginDrawing(systemHandle, 0, 0, size.width - 1, size.height - 1);
    screenDisplay->DrawRectangle(systemHandle, 0, 0, size.width - 1, size.height - 1, palette, 0,
                                 true, false, nullptr);
    for (UI_LIST* list : {&supportList, static_cast<UI_LIST*>(this)})
        for (UI_ELEMENT* element = list->First(); element; element = element->Next()) {
            auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
            if (!object->systemHandle)
                object->Paint(event, ccode);
        }
    screenDisplay->EndDrawing(systemHandle);
    return 1;
}
