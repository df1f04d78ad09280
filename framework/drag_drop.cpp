// Drag and drop between window objects of the application, on the host's drag machinery. A
// drag carries items of type DRAG_TYPE, one per dragged object (a list carries its selected
// items), with the image of what is dragged; the window manager's dragObject is the object
// being dragged from the start of the drag to its end or its drop, and only then.
#include "framework/window_manager.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"

#include "host/raster/color.hpp"
#include "host/window_system.hpp"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint16_t AF_DRAG_ANY = AF_DRAG_MOVE | AF_DRAG_COPY;
// The images of several dragged items: at most this many, each this many pixels further right
// and down than the one before.
constexpr int MAX_DRAG_IMAGES = 10;
constexpr int DRAG_IMAGE_OFFSET = 10;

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

std::vector<UI_WINDOW_OBJECT*> SelectedItems(UI_WINDOW_OBJECT& list) {
    std::vector<UI_WINDOW_OBJECT*> items;
    for (auto* item = static_cast<UI_WINDOW_OBJECT*>(list.Query(Q_FIRST, nullptr, 0)); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        if (item->state & ST_SELECTED)
            items.push_back(item);
    return items;
}

UI_WINDOW_OBJECT* DraggedObject(UI_WINDOW_OBJECT* object) {
    if (!object)
        return nullptr;
    if (!object->IsA(ID_LIST))
        return (object->advancedFlags & AF_DRAG_ANY) ? object : nullptr;
    if (object->advancedFlags & AF_DRAG_ANY)
        return SelectedItems(*object).empty() ? nullptr : object;
    auto* current = static_cast<UI_WINDOW_OBJECT*>(object->Query(Q_CURRENT, nullptr, 0));
    return current && (current->advancedFlags & AF_DRAG_ANY) ? current : nullptr;
}

host::PointerId MultipleItemsImage(host::WindowSystem& system, int count) {
    if (count < 2)
        return host::NO_POINTER;
    const host::PointerShape* file = system.FindPointer(SystemPointerId(host::SystemPointer::File));
    const host::PointerShape* multiple =
        system.FindPointer(SystemPointerId(host::SystemPointer::MultipleFiles));
    if (!file || !multiple)
        return host::NO_POINTER;
    const int shown = std::min(count, MAX_DRAG_IMAGES);
    const int offset = DRAG_IMAGE_OFFSET * (shown - 1);
    const int width = offset + std::max(file->width, multiple->width);
    const int height = offset + std::max(file->height, multiple->height);
    std::vector<std::uint8_t> indexes(static_cast<std::size_t>(width) * height,
                                      host::PointerTable::TRANSPARENT);
    // Each later pointer is drawn over the ones before, as a stack of sheets.
    for (int i = 0; i < shown; ++i) {
        const host::PointerShape& shape =
            (i == MAX_DRAG_IMAGES - 1 && count > MAX_DRAG_IMAGES) ? *multiple : *file;
        const int left = DRAG_IMAGE_OFFSET * i;
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                const std::uint32_t argb =
                    shape.argb[static_cast<std::size_t>(y) * shape.width + x];
                if ((argb >> 24) == 0)
                    continue;
                indexes[static_cast<std::size_t>(left + y) * width + left + x] =
                    (argb & 0xFFFFFF) == 0 ? host::BLACK : host::WHITE;
            }
    }
    return system.CreatePointer(indexes, width, height, file->hotSpot, nullptr);
}

bool MakeDragInformation(UI_WINDOW_OBJECT* object, host::DragInfo* information) {
    UI_WINDOW_OBJECT* dragged = DraggedObject(object);
    if (!dragged || !information)
        return false;
    const std::uint16_t allowed = dragged->advancedFlags & AF_DRAG_ANY;
    host::DragInfo drag;
    drag.source = DrawingWindow(object);
    drag.operation = allowed == AF_DRAG_COPY   ? host::DragOperation::Copy
                     : allowed == AF_DRAG_MOVE ? host::DragOperation::Move
                                               : host::DragOperation::Default;
    // A dragged list carries its selected items; they share its window.
    std::vector<UI_WINDOW_OBJECT*> carried{dragged};
    if (dragged->IsA(ID_LIST))
        carried = SelectedItems(*dragged);
    for (const UI_WINDOW_OBJECT* each : carried) {
        host::DragItem item;
        item.window = drag.source;
        item.id = each->objectNumber;
        item.type = DRAG_TYPE;
        item.rendering = DRAG_RENDERING;
        drag.items.push_back(item);
    }
    if (const host::PointerId image = DragImage(dragged))
        drag.images.push_back(image);
    else if (host::WindowSystem* system = ScreenHost())
        if (const host::PointerId stack =
                MultipleItemsImage(*system, static_cast<int>(carried.size())))
            drag.images.push_back(stack);
    *information = std::move(drag);
    return true;
}

bool BeginObjectDrag(UI_WINDOW_OBJECT* object) {
    UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager;
    host::WindowSystem* system = ScreenHost();
    host::DragInfo drag;
    if (!manager || !system || !MakeDragInformation(object, &drag))
        return false;
    manager->dragObject = DraggedObject(object);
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
