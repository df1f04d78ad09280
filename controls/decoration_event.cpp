// The decorations on screen. A decoration has no host window and takes no room among the
// window's objects: it stands for a part of its window's host frame, which draws that part and
// sends its commands (close, minimize, maximize, sizing) as the frame does for any window. So
// each one, when its window is initialized (before the frame is made), adds its frame flag to
// the window, and the title's text becomes the frame's title.
#include "controls/decoration_buttons.hpp"

#include "framework/host_display.hpp"

#include "host/controls/frame.hpp"
#include "host/window_system.hpp"

#include <vector>

namespace {

// What every decoration does with the events of its window's life; the others go to the base
// object (not to UIW_BUTTON: the frame, not the decoration, reacts to the mouse).
EVENT_TYPE FrameDecorationEvent(UI_WINDOW_OBJECT* decoration, const UI_EVENT& event,
                                std::uint32_t frameFlag) {
    switch (event.type) {
    case EV_INITIALIZE:
        if (decoration->parentObject && !decoration->parentObject->parentObject)
            decoration->parentObject->Query(Q_SET_FRAME_FLAGS, &frameFlag, 0);
        return event.type;
    case EV_CREATE:
        // The frame holds it: no part of the client is taken.
        decoration->actualRegion = decoration->clipRegion = {0, 0, -1, -1};
        return event.type;
    case EV_CREATE_SYSTEM_WINDOW:
    case EV_REDISPLAY:
    case EV_CURRENT:
    case EV_NON_CURRENT:
        return event.type;
    default:
        return decoration->UI_WINDOW_OBJECT::HandleEvent(event);
    }
}

} // namespace

EVENT_TYPE UIW_BORDER::HandleEvent(const UI_EVENT& event) {
    return FrameDecorationEvent(this, event, host::FF_SIZE_BORDER);
}

EVENT_TYPE UIW_TITLE::HandleEvent(const UI_EVENT& event) {
    if (event.type == EV_INITIALIZE && parentObject)
        parentObject->Query(Q_SET_TITLE, this, 0);
    const EVENT_TYPE answer = FrameDecorationEvent(this, event, host::FF_TITLE_BAR);
    if (event.type == EV_CREATE)
        ShowTitle();
    return answer;
}

void UIW_TITLE::ShowTitle() {
    host::WindowSystem* system = screenDisplay ? screenDisplay->hostSystem : nullptr;
    if (!system || !parentObject || !parentObject->IsA(ID_WINDOW))
        return;
    const host::Handle frame = static_cast<UIW_WINDOW*>(parentObject)->frameHandle;
    if (frame && system->IsWindow(frame))
        system->SetText(frame, ToHostText(text));
}

EVENT_TYPE UIW_FRAME_BUTTON::HandleEvent(const UI_EVENT& event) {
    return FrameDecorationEvent(
        this, event, IsA(ID_MAXIMIZE_BUTTON) ? host::FF_MAXIMIZE_BUTTON : host::FF_MINIMIZE_BUTTON);
}

namespace {

// The frame's command for a window command of the library, 0 for any other value.
std::uint16_t FrameCommand(std::int32_t value) {
    switch (value) {
    case EV_RESTORE:
        return host::SC_RESTORE_WINDOW;
    case EV_MOVE_WINDOW:
        return host::SC_MOVE_WINDOW;
    case EV_SIZE_WINDOW:
        return host::SC_SIZE_WINDOW;
    case EV_MINIMIZE:
        return host::SC_MINIMIZE_WINDOW;
    case EV_MAXIMIZE:
        return host::SC_MAXIMIZE_WINDOW;
    case EV_CLOSE:
        return host::SC_CLOSE_WINDOW;
    default:
        return 0;
    }
}

} // namespace

EVENT_TYPE UIW_SYSTEM_BUTTON::HandleEvent(const UI_EVENT& event) {
    // The frame's system menu offers Close; the close box is its short cut.
    const EVENT_TYPE answer =
        FrameDecorationEvent(this, event, host::FF_SYSTEM_MENU | host::FF_CLOSE_BUTTON);
    if (event.type == EV_CREATE && !(systemFlags & SYF_GENERIC))
        ReplaceFrameItems();
    return answer;
}

void UIW_SYSTEM_BUTTON::ReplaceFrameItems() {
    host::WindowSystem* system = screenDisplay ? screenDisplay->hostSystem : nullptr;
    if (!system || !parentObject || !parentObject->IsA(ID_WINDOW))
        return;
    const host::Handle frame = static_cast<UIW_WINDOW*>(parentObject)->frameHandle;
    if (!frame || !system->IsWindow(frame))
        return;
    std::vector<host::SystemMenuItem> standing;
    system->SendMessage(frame, host::MSG_FRAME_QUERY_SYSTEM_ITEMS,
                        reinterpret_cast<host::Param>(&standing));
    for (const host::SystemMenuItem& item : standing)
        system->SendMessage(frame, host::MSG_FRAME_REMOVE_SYSTEM_ITEM, item.command);
    // The frame carries out its own commands only: an item whose value is no window command
    // cannot be shown there and is left out.
    for (UI_ELEMENT* element = menu.First(); element; element = element->Next()) {
        auto* item = static_cast<UI_WINDOW_OBJECT*>(element);
        std::int32_t itemValue = 0;
        item->Query(Q_GET_VALUE, &itemValue, 0);
        const auto* label = static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0));
        host::SystemMenuItem entry;
        entry.command = FrameCommand(itemValue);
        entry.text = ToHostText(label ? label : "");
        if (entry.command == 0 && !entry.text.empty())
            continue;
        system->SendMessage(frame, host::MSG_FRAME_INSERT_SYSTEM_ITEM, static_cast<host::Param>(-1),
                            reinterpret_cast<host::Param>(&entry));
    }
}
