// Drag and drop between window objects of the application, on the host's drag machinery. A
// drag carries items of type DRAG_TYPE; the window manager's dragObject is the object being
// dragged from the start of the drag to its end or its drop, and only then.
#include "framework/window_manager.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"

#include "host/window_system.hpp"

namespace {

constexpr std::uint16_t AF_DRAG_ANY = AF_DRAG_MOVE | AF_DRAG_COPY;

// The user function first; the event handling when it answers -2 or there is none.
EVENT_TYPE Tell(UI_WINDOW_OBJECT* object, const UI_EVENT& event) {
    EVENT_TYPE answer = EV_NOT_HANDLED;
    if (object->callback) {
        UI_EVENT copy = event;
        answer = object->callback(object, copy, event.type);
    }
    if (answer == EV_NOT_HANDLED)
        answer = object->HandleEvent(event);
    return answer;
}

// The image that follows the pointer: an icon, or a push button, that has an image.
host::PointerId DragImage(UI_WINDOW_OBJECT* object) {
    const bool image =
        object->IsA(ID_ICON) ||
        (object->IsA(ID_BUTTON) && !object->IsA(ID_CHECK_BOX) && !object->IsA(ID_RADIO_BUTTON));
    if (!image)
        return host::NO_POINTER;
    const auto* width =
        static_cast<const std::int32_t*>(object->Query(Q_GET_BITMAP_WIDTH, nullptr, 0));
    const auto* height =
        static_cast<const std::int32_t*>(object->Query(Q_GET_BITMAP_HEIGHT, nullptr, 0));
    const auto* data =
        static_cast<const std::uint8_t*>(object->Query(Q_GET_BITMAP_ARRAY, nullptr, 0));
    if (!width || !height || !data)
        return host::NO_POINTER;
    UI_ICON_HANDLE icon = 0;
    UI_WINDOW_OBJECT::screenDisplay->ArrayToIcon(object->systemHandle, *width, *height, data,
                                                 nullptr, &icon);
    return icon;
}

EVENT_TYPE DropEvent(host::DragOperation operation) {
    switch (operation) {
    case host::DragOperation::Copy:
        return EV_DROP_COPY;
    case host::DragOperation::Move:
        return EV_DROP_MOVE;
    default:
        return EV_DROP_DEFAULT;
    }
}

} // namespace

bool MakeDragInformation(UI_WINDOW_OBJECT* object, host::DragInfo* information) {
    if (!object || !information || !(object->advancedFlags & AF_DRAG_ANY))
        return false;
    const std::uint16_t allowed = object->advancedFlags & AF_DRAG_ANY;
    host::DragInfo drag;
    drag.source = DrawingWindow(object);
    drag.operation = allowed == AF_DRAG_COPY   ? host::DragOperation::Copy
                     : allowed == AF_DRAG_MOVE ? host::DragOperation::Move
                                               : host::DragOperation::Default;
    host::DragItem item;
    item.window = drag.source;
    item.id = object->objectNumber;
    item.type = DRAG_TYPE;
    item.rendering = DRAG_RENDERING;
    drag.items.push_back(item);
    if (const host::PointerId image = DragImage(object))
        drag.images.push_back(image);
    *information = std::move(drag);
    return true;
}

bool BeginObjectDrag(UI_WINDOW_OBJECT* object) {
    UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager;
    host::WindowSystem* system = ScreenHost();
    host::DragInfo drag;
    if (!manager || !system || !MakeDragInformation(object, &drag))
        return false;
    manager->dragObject = object;
    system->Drag(drag);
    // The drop (if any) cleared it already; a cancelled drag ends here.
    if (UI_WINDOW_OBJECT::rootManager)
        UI_WINDOW_OBJECT::rootManager->dragObject = nullptr;
    for (host::PointerId image : drag.images)
        system->DestroyPointer(image);
    return true;
}

host::Param DragOverObject(UI_WINDOW_OBJECT* object, const host::DragInfo& information) {
    UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager;
    if (!object || !manager || !(object->advancedFlags & AF_DROP_TARGET))
        return host::DRAG_NEVER;
    UI_WINDOW_OBJECT* dragged = manager->dragObject;
    if (!dragged || information.items.empty() || information.source == DrawingWindow(object))
        return host::DRAG_NEVER;
    for (const host::DragItem& item : information.items)
        if (item.type != DRAG_TYPE)
            return host::DRAG_NEVER;
    EVENT_TYPE asked = EV_DRAG_DEFAULT;
    if (information.operation == host::DragOperation::Move) {
        if (!(dragged->advancedFlags & AF_DRAG_MOVE))
            return host::DRAG_NEVER;
        asked = EV_DRAG_MOVE;
    } else if (information.operation == host::DragOperation::Copy) {
        if (!(dragged->advancedFlags & AF_DRAG_COPY))
            return host::DRAG_NEVER;
        asked = EV_DRAG_COPY;
    }
    if (Tell(object, UI_EVENT(asked, 0, dragged)) == -1)
        return host::DRAG_NOT_NOW;
    // The designer's copy pointers ask for a copy.
    if (UI_EVENT_MANAGER* events = UI_WINDOW_OBJECT::eventQueue) {
        const EVENT_TYPE image = events->DeviceState(EV_MOUSE, DEVICE_QUERY);
        if (image == DM_DROP_COPY || image == DM_DROP_COPY_MULTIPLE)
            return host::DRAG_ACCEPT_COPY;
    }
    return host::DRAG_ACCEPT;
}

void DropOnObject(UI_WINDOW_OBJECT* object, const host::DragInfo& information, host::Point point) {
    UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager;
    host::WindowSystem* system = ScreenHost();
    if (!object || !manager || !system)
        return;
    // The drop point in the object's own coordinates (for an object with its window: its
    // left plus x, its top plus the flipped y of its window).
    const UI_EVENT::POINT at =
        ScreenToObject(object, HostPointToScreen(DrawingWindow(object), point));
    UI_EVENT event(DropEvent(information.chosen != host::DragOperation::Default
                                 ? information.chosen
                                 : information.operation));
    event.region = {at.x, at.y, 0, 0};
    Tell(object, event);
    if (UI_WINDOW_OBJECT::rootManager)
        UI_WINDOW_OBJECT::rootManager->dragObject = nullptr;
}
