// The text editors' find key (find_key.hpp).
#include "designer/messages/find_key.hpp"

#include "framework/event_manager.hpp"
#include "framework/window_manager.hpp"
#include "host/message.hpp"

bool DGN_IsControlKey(const UI_EVENT& event, host::ScanCode key) {
    if (event.message != host::MSG_KEY)
        return false;
    const host::KeyInfo info = host::UnpackKey(event.param1, event.param2);
    return !info.up && info.scanCode == key &&
           (info.shift & host::SHIFT_MASK) == host::SHIFT_CONTROL;
}

DGN_FIND_KEY::DGN_FIND_KEY(int type, std::int16_t windowClass, EVENT_TYPE findEvent)
    : UI_INPUT_DEVICE(type, DEVICE_ON), windowClass_(windowClass), findEvent_(findEvent) {}

bool DGN_FIND_KEY::FilterKey(const UI_EVENT& key) {
    if (!DGN_IsControlKey(key, host::SC_F))
        return false;
    UI_WINDOW_MANAGER* windows = UI_WINDOW_OBJECT::rootManager;
    auto* front = windows ? static_cast<UI_WINDOW_OBJECT*>(windows->First()) : nullptr;
    // A busy window, or one of another kind, keeps the key.
    if (!front || front->classNumber != windowClass_ || (front->state & ST_BUSY))
        return false;
    // Queued for the front window: the key is still in the queue while devices look at it,
    // and the find dialog runs a loop of its own.
    if (UI_EVENT_MANAGER* queue = UI_WINDOW_OBJECT::eventQueue)
        queue->Put(UI_EVENT(findEvent_, 0, front), Q_END);
    return true;
}
