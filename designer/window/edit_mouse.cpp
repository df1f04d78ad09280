// The edit-mode mouse; see edit_mouse.hpp.
#include "designer/window/edit_mouse.hpp"

#include "designer/window/designer_tables.hpp"
#include "designer/window/move_size_loop.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/window.hpp"

#include "host/message.hpp"
#include "host/window_system.hpp"

namespace {} // namespace

bool DGN_ToolChosen() {
    UI_WINDOW_OBJECT* editor =
        _serviceManager ? _serviceManager->FindService(ID_WINDOW_EDITOR) : nullptr;
    if (!editor)
        return false;
    auto* field = static_cast<UI_WINDOW_OBJECT*>(
        editor->Query(Q_FIND_NAME, const_cast<char*>("PLACE_OBJECT_FIELD"), 0));
    const auto* text =
        field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
    return text && text[0];
}

namespace {

// The edit window's commands go to the object's own edit window at once: posted, they would
// reach whatever window is in front before the press's activation brought this one there.
void ToEditWindow(UI_WINDOW_OBJECT& object, const UI_EVENT& event) {
    object.Root()->HandleEvent(event);
}

EVENT_TYPE MouseMove(UI_WINDOW_OBJECT& object, const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    if (!system)
        return event.type;
    if (DGN_ToolChosen()) {
        system->SetPointer(host::SystemPointer::Place);
        return event.type;
    }
    if (!object.parentObject || object.parentObject->IsA(ID_NOTEBOOK))
        return EV_NOT_HANDLED;
    const UI_EVENT::POINT point = ScreenToObject(&object, event.point);
    system->SetPointer(
        DGN_PointerOver(object.actualRegion, point.x, point.y, DGN_SubjectOf(object)));
    return event.type;
}

} // namespace

EVENT_TYPE DGN_EditModeMouse(UI_WINDOW_OBJECT& object, const UI_EVENT& event) {
    // Shift and a press: the object joins or leaves the edit group, and nothing moves.
    if (event.message == host::MSG_BUTTON1_DOWN && (event.rawCode & host::SHIFT_SHIFT) &&
        object.parentObject) {
        ToEditWindow(object, UI_EVENT(DGN_TOGGLE_IN_GROUP, 0, &object));
        return event.type;
    }
    // A member of the edit group is selected, moved and sized with the group.
    if (object.parentObject && object.parentObject->IsA(ID_EDIT_GROUP) &&
        host::IsMouseMessage(event.message))
        return DGN_EditModeMouse(*object.parentObject, event);
    switch (event.message) {
    case host::MSG_MOUSE_MOVE:
        return MouseMove(object, event);
    case host::MSG_BUTTON1_DOWN:
    case host::MSG_BUTTON1_DOUBLE_CLICK:
    case host::MSG_BUTTON2_DOWN:
    case host::MSG_BUTTON3_DOWN: {
        host::WindowSystem* system = ScreenHost();
        if (system)
            if (UI_WINDOW_OBJECT* root = object.Root(); root->systemHandle)
                system->Activate(static_cast<UIW_WINDOW*>(root)->frameHandle
                                     ? static_cast<UIW_WINDOW*>(root)->frameHandle
                                     : root->systemHandle);
        if (system && object.systemHandle && object.classNumber != ID_STATUS_ITEM)
            system->SetFocus(object.systemHandle);
        if (event.message == host::MSG_BUTTON1_DOWN) {
            // The press may move or size the object; then it is selected, and a tool chosen
            // places its object at the press.
            const DGN_MOVE_SIZE_END end =
                DGN_RunMoveSize(object, ScreenToObject(&object, event.point));
            if (end == DGN_MOVE_SIZE_END::GONE)
                return event.type;
            // A move or a size is a step to undo.
            if (end == DGN_MOVE_SIZE_END::CHANGED)
                object.Root()->Query(I_RECORD_EDIT, nullptr, 0);
            ToEditWindow(object, UI_EVENT(DGN_SELECT_OBJECT, object.classNumber, &object));
            UI_EVENT place(DGN_PLACE_OBJECT, DGN_PLACE_BUTTON1);
            place.point = event.point;
            ToEditWindow(object, place);
        } else if (event.message == host::MSG_BUTTON2_DOWN) {
            UI_EVENT place(DGN_PLACE_OBJECT, DGN_PLACE_BUTTON2);
            place.point = event.point;
            ToEditWindow(object, place);
        } else if (event.message == host::MSG_BUTTON1_DOUBLE_CLICK) {
            ToEditWindow(object, UI_EVENT(DGN_EDIT_OBJECT_EVENT, object.classNumber, &object));
        }
        return event.type;
    }
    case host::MSG_BUTTON1_UP:
    case host::MSG_BUTTON2_UP:
    case host::MSG_BUTTON3_UP:
        return event.type;
    default:
        return EV_NOT_HANDLED;
    }
}
