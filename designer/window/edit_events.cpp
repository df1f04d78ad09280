// The edit-mode share of every edit-mode class's HandleEvent: a container takes only the
// children of its allowed-children list and gives up only its own; see edit_objects.hpp.
#include "designer/window/edit_objects.hpp"

#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_mouse.hpp"
#include "designer/window/edit_window.hpp"
#include "designer/window/object_numbering.hpp"
#include "designer/window/window_editor_requests.hpp"

#include "designer/objects/object_editor.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/controls.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

namespace {

// What a container does to a child before the library adds it.
void PrepareChild(UI_WINDOW_OBJECT& container, std::int32_t classNumber, UI_WINDOW_OBJECT& child) {
    // The width must be worked out before left is cleared: a child from 5 to 25 gets right 20 and
    // then left 0. The other order would subtract zero and stretch it to 25.
    if (classNumber == ID_COMBO_BOX || classNumber == ID_VT_LIST) {
        child.storedRegion.right -= child.storedRegion.left;
        child.storedRegion.left = 0;
    } else if (classNumber == ID_GROUP && child.storedRegion.top == 0) {
        // Below the group's caption line.
        child.storedRegion.top += 1;
        // Bottom moves with top so the height is kept: rows 0 to 1 become 1 to 2. A child whose
        // top is already past 0 is left where it is.
        child.storedRegion.bottom += 1;
    }
    (void)container;
}

// What a container does once the library added a child: redisplay, or build its host window
// again.
void AfterAdd(UI_WINDOW_OBJECT& container, std::int32_t classNumber) {
    // Classes without a case, such as a window or a notebook, get nothing beyond the library's own
    // add.
    switch (classNumber) {
    case ID_GROUP:
    case ID_HZ_LIST:
    case ID_VT_LIST:
    case ID_SPIN_CONTROL:
    case ID_TABLE_RECORD:
        container.HandleEvent(UI_EVENT(EV_REDISPLAY));
        break;
    case ID_COMBO_BOX:
    case ID_POP_UP_ITEM:
    case ID_POP_UP_MENU:
    case ID_PULL_DOWN_ITEM:
    case ID_SYSTEM_BUTTON:
    case ID_STATUS_BAR:
    case ID_TABLE:
    case ID_TABLE_HEADER:
    case ID_TOOL_BAR:
        container.Query(Q_FLAGS_CHANGED, nullptr, 0);
        break;
    // The menu passes the request to its root window rather than answering it itself, unlike the
    // classes above.
    case ID_PULL_DOWN_MENU:
        container.Root()->Query(Q_FLAGS_CHANGED, nullptr, 0);
        break;
    default:
        break;
    }
}

// Each refusal returns -1 before the library sees the event, so a refused child is neither moved
// nor linked in. DGN_AddChild relies on that -1 to delete the object, so a new check belongs above
// PrepareChild.
EVENT_TYPE AddChild(UI_WINDOW_OBJECT& container, std::int32_t classNumber, const UI_EVENT& event,
                    const std::function<EVENT_TYPE(const UI_EVENT&)>& library) {
    auto* child = static_cast<UI_WINDOW_OBJECT*>(event.data);
    if (!child)
        return -1;
    // A child already held goes straight to the library: it is not checked against the list again,
    // and PrepareChild does not shift its region a second time.
    if (DGN_Holds(container, child))
        return library(event);
    // DGN_CheckedClass is used instead of the plain class number because the lists may tell
    // horizontal and vertical scroll bars apart.
    if (!DGN_ListHolds(DGN_AllowedChildren(classNumber), DGN_CheckedClass(*child)))
        return -1;
    PrepareChild(container, classNumber, *child);
    const EVENT_TYPE result = library(event);
    AfterAdd(container, classNumber);
    return result;
}

// Returns -1 when the container keeps the child, otherwise what the library answers. A null child
// is refused too, because DGN_Holds is false for null.
EVENT_TYPE SubtractChild(UI_WINDOW_OBJECT& container, std::int32_t classNumber,
                         const UI_EVENT& event,
                         const std::function<EVENT_TYPE(const UI_EVENT&)>& library) {
    auto* child = static_cast<UI_WINDOW_OBJECT*>(event.data);
    // A spin control never gives up its field.
    if (classNumber == ID_SPIN_CONTROL || !DGN_Holds(container, child))
        return -1;
    // A notebook keeps its last page: with pageCount 1 the request is refused, with 2 it goes on.
    // An object that is held but is not a page gives a negative index and is refused as well.
    if (classNumber == ID_NOTEBOOK) {
        auto& notebook = static_cast<UIW_NOTEBOOK&>(container);
        if (notebook.pageCount <= 1 || notebook.PageIndex(child) < 0)
            return -1;
        // The object editors forget the page before it goes.
        DGN_OBJECT_EDITOR::TellOpenEditors(I_OBJECT_GONE, child);
    }
    // Refusal needs both lists to be down to one entry or none; with two objects in either list
    // the removal goes through.
    if (classNumber == ID_PULL_DOWN_MENU) {
        auto& menu = static_cast<UIW_WINDOW&>(container);
        if (menu.Count() <= 1 && menu.supportList.Count() <= 1)
            return -1;
    }
    return library(event);
}

// The class of the palette button being dragged (the window manager's drag object), ignoring
// case; null for anything else.
const DGN_CLASS_ENTRY* DraggedClass(const UI_EVENT& event) {
    // The window manager's drag object comes first; the event's data is used only when there is no
    // manager or it has no drag object. DGN_PaletteDrop picks its button by the same rule, so both
    // look at one object.
    UI_WINDOW_OBJECT* dragged =
        UI_WINDOW_OBJECT::rootManager ? UI_WINDOW_OBJECT::rootManager->dragObject : nullptr;
    if (!dragged)
        dragged = static_cast<UI_WINDOW_OBJECT*>(event.data);
    return dragged ? DGN_FindClass(dragged->objectName) : nullptr;
}

void ShowPointer(EVENT_TYPE image) {
    if (UI_WINDOW_OBJECT::eventQueue)
        UI_WINDOW_OBJECT::eventQueue->DeviceState(EV_MOUSE, image);
}

} // namespace

// The parent link is tested first and is enough for a container of any class. Only a window has
// the two lists searched afterwards, and the IsA test must stay ahead of the cast that reaches
// them.
bool DGN_Holds(UI_WINDOW_OBJECT& container, const UI_WINDOW_OBJECT* child) {
    if (!child)
        return false;
    if (child->parentObject == &container)
        return true;
    if (!container.IsA(ID_WINDOW))
        return false;
    auto& window = static_cast<UIW_WINDOW&>(container);
    return window.Contains(child) || window.supportList.Contains(child);
}

// Takes over the object. If the container answers -1 the object is deleted and null is returned,
// so the caller must go on with the returned pointer and drop the one it passed in.
UI_WINDOW_OBJECT* DGN_AddChild(UI_WINDOW_OBJECT& container, UI_WINDOW_OBJECT* object) {
    if (!object)
        return nullptr;
    // A notebook put into a notebook becomes a new page instead: the object passed in is deleted
    // and a child window takes its place, so the result can differ from the argument even on
    // success.
    if (container.IsA(ID_NOTEBOOK) && object->classNumber == ID_NOTEBOOK) {
        delete object;
        DGN_WINDOW* page = DGN_WINDOW::NewChildWindow();
        UI_WINDOW_OBJECT* root = container.Root();
        // The root's objectNumber serves as the next number to give out. If it is 7, the page gets
        // 7 and the root goes to 8; if it is 0, the page gets 1 and the root goes to 2.
        page->objectNumber = root->objectNumber ? root->objectNumber : 1;
        root->objectNumber = static_cast<std::uint16_t>(page->objectNumber + 1);
        object = page;
    }
    if (container.HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, object)) == -1) {
        delete object;
        return nullptr;
    }
    return object;
}

// Answers 0 when the dragged class is in the allowed list and -1 otherwise, and sets the mouse
// pointer to match. A null list or an unknown class counts as refused.
EVENT_TYPE DGN_PaletteDrag(UI_WINDOW_OBJECT& object, const std::int16_t* allowed,
                           const UI_EVENT& event) {
    (void)object;
    const DGN_CLASS_ENTRY* row = DraggedClass(event);
    const bool welcome = row && DGN_ListHolds(allowed, row->classID);
    ShowPointer(welcome ? DM_DROP_MOVE : DM_DROP_REFUSED);
    return welcome ? 0 : -1;
}

EVENT_TYPE DGN_PaletteDrop(UI_WINDOW_OBJECT& object, const std::int16_t* allowed,
                           const UI_EVENT& event) {
    const DGN_CLASS_ENTRY* row = DraggedClass(event);
    // The class is checked before the window editor is asked for anything, so a refused drop
    // leaves its chosen tool alone.
    if (!row || !DGN_ListHolds(allowed, row->classID) || !_serviceManager)
        return -1;
    UI_WINDOW_OBJECT* editor = _serviceManager->FindService(ID_WINDOW_EDITOR);
    if (!editor)
        return -1;
    UI_WINDOW_OBJECT* button =
        UI_WINDOW_OBJECT::rootManager && UI_WINDOW_OBJECT::rootManager->dragObject
            ? UI_WINDOW_OBJECT::rootManager->dragObject
            : static_cast<UI_WINDOW_OBJECT*>(event.data);
    editor->HandleEvent(UI_EVENT(DGN_CHOOSE_TOOL, 0, button));
    // The editor makes the object from the tool just chosen, so DGN_CHOOSE_TOOL has to come first.
    // From here until DGN_AddChild nothing returns early, which would leave the new object without
    // an owner.
    auto* placed = static_cast<UI_WINDOW_OBJECT*>(editor->Query(DGN_NEW_TOOL_OBJECT, nullptr, 0));
    if (!placed)
        return -1;
    // Numbered by the window it lands in, whatever window is in front.
    DGN_ReleaseNumbersTakenIn(object.Root(), placed);
    // The drop point in the container's client area, in whole cells.
    const UI_EVENT::POINT at =
        ScreenToClient(&object, ObjectToScreen(&object, {event.region.left, event.region.top}));
    UI_REGION& region = placed->storedRegion;
    // Width and height are saved before left and top are overwritten. With cells 8 pixels wide, an
    // object 20 wide dropped at x 43 gets left 5, as the division drops the remainder, and right
    // 25.
    const std::int32_t width = region.right - region.left, height = region.bottom - region.top;
    region.left = at.x / UI_WINDOW_OBJECT::screenDisplay->cellWidth;
    region.top = at.y / UI_WINDOW_OBJECT::screenDisplay->cellHeight;
    region.right = region.left + width;
    region.bottom = region.top + height;
    DGN_NumberInto(object.Root(), placed);
    // The pointer is replaced because the object may have been deleted or exchanged for a notebook
    // page.
    placed = DGN_AddChild(object, placed);
    if (!placed)
        return -1;
    // The object is selected first and the edit recorded after it, when the object is in its final
    // place.
    placed->Root()->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, placed->classNumber, placed));
    placed->Root()->Query(I_RECORD_EDIT, nullptr, 0);
    return event.type;
}

EVENT_TYPE DGN_EditEvent(UI_WINDOW_OBJECT& object, std::int32_t classNumber, const UI_EVENT& event,
                         const std::function<EVENT_TYPE(const UI_EVENT&)>& library) {
    // Being a container means having a list, even an empty one: a table header's list holds no
    // class, so it refuses new children yet can still give up those it holds. A class without a
    // list refuses both adding and subtracting.
    const bool container = DGN_AllowedChildren(classNumber) != nullptr;
    switch (event.type) {
    case EV_ADD_OBJECT:
        return container ? AddChild(object, classNumber, event, library) : -1;
    case EV_SUBTRACT_OBJECT:
        return container ? SubtractChild(object, classNumber, event, library) : -1;
    case EV_DRAG_MOVE:
    case EV_DRAG_COPY:
    case EV_DRAG_DEFAULT:
        return container ? DGN_PaletteDrag(object, DGN_AllowedChildren(classNumber), event)
                         : library(event);
    case EV_DROP_MOVE:
    case EV_DROP_COPY:
    case EV_DROP_DEFAULT:
        return container ? DGN_PaletteDrop(object, DGN_AllowedChildren(classNumber), event)
                         : library(event);
    case EV_KEY:
        // A designed field is never typed into: the keys are the edit window's commands.
        if (object.state & ST_EDIT_MODE) {
            // The test against the object itself stops a root window from sending the key to
            // itself without end; the root reports the key as handled.
            if (UI_WINDOW_OBJECT* root = object.Root(); root != &object)
                return root->HandleEvent(event);
            return event.type;
        }
        return library(event);
    case EV_SYSTEM:
        if (object.state & ST_EDIT_MODE) {
            // Only EV_NOT_HANDLED lets the message through to the library; any other answer ends
            // it here.
            const EVENT_TYPE handled = DGN_EditModeMouse(object, event);
            if (handled != EV_NOT_HANDLED)
                return handled;
        }
        return library(event);
    default:
        return library(event);
    }
}
