// STRING_DRIVER: see string_driver.hpp.
#include "designer/intl/string_driver.hpp"

#include "designer/service/service_protocol.hpp"
#include "framework/item.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"
#include "framework/window_object.hpp"
#include "host/keyboard.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"

namespace {

bool Inside(const UI_WINDOW_OBJECT* object, const UI_WINDOW_OBJECT* window) {
    for (; object; object = object->parentObject)
        if (object == window)
            return true;
    return false;
}

} // namespace

STRING_DRIVER::STRING_DRIVER(UI_WINDOW_OBJECT* editorGiven)
    : UI_INPUT_DEVICE(DEVICE_TYPE, DEVICE_ON), editor(editorGiven) {}

EVENT_TYPE STRING_DRIVER::Event(const UI_EVENT& event) {
    if (event.type == DEVICE_ON || event.type == DEVICE_OFF)
        deviceState = event.type;
    return deviceState;
}

bool STRING_DRIVER::IsHotKey(const UI_EVENT& key) {
    // The raw code is the scan code in the top byte and nothing else: no shift state, a press.
    return key.message == host::MSG_KEY && static_cast<std::uint32_t>(key.param1) ==
                                               (static_cast<std::uint32_t>(host::SC_F12) << 24);
}

UI_WINDOW_OBJECT* STRING_DRIVER::FocusedObject(const UI_WINDOW_OBJECT* skipped) {
    UI_WINDOW_MANAGER* windows = UI_WINDOW_OBJECT::rootManager;
    auto* object = windows ? static_cast<UI_WINDOW_OBJECT*>(windows->First()) : nullptr;
    if (object && object == skipped)
        object = static_cast<UI_WINDOW_OBJECT*>(object->Next());
    while (object && object->IsA(ID_WINDOW)) {
        auto* current = static_cast<UI_WINDOW_OBJECT*>(object->Query(Q_CURRENT, nullptr, 0));
        if (!current)
            break;
        object = current;
    }
    // A window none of whose children was made current yet may still have given the host
    // focus to one: the host's focus then names the field.
    host::WindowSystem* system = ScreenHost();
    if (object && object->IsA(ID_WINDOW) && system) {
        UI_WINDOW_OBJECT* focused = ObjectFromWindow(*system, system->QueryFocus());
        if (focused && focused != object && Inside(focused, object))
            return focused;
    }
    return object;
}

bool STRING_DRIVER::IsEditable(const UI_WINDOW_OBJECT* object) {
    if (!object)
        return false;
    if (object->state & ST_EDIT_MODE)
        return true;
    return !(object->flags & OF_NON_SELECTABLE) && (object->IsA(ID_STRING) || object->IsA(ID_TEXT));
}

bool STRING_DRIVER::FilterKey(const UI_EVENT& key) {
    if (!editor || !IsHotKey(key))
        return false;
    UI_WINDOW_MANAGER* windows = UI_WINDOW_OBJECT::rootManager;
    auto* front = windows ? static_cast<UI_WINDOW_OBJECT*>(windows->First()) : nullptr;
    // A busy designer keeps its keys: F12 goes on as any other key.
    if (front && (front->state & ST_BUSY))
        return false;
    UI_WINDOW_OBJECT* focused = FocusedObject();
    if (!IsEditable(focused) || Inside(focused, editor)) {
        ScreenBeep();
        return true;
    }
    editor->Query(I_SET_REQUESTER, focused, 0);
    editor->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return true;
}
