// The decorations on screen. A decoration has no host window and takes no room among the
// window's objects: it stands for a part of its window's host frame, which draws that part and
// sends its commands (close, minimize, maximize, sizing) as the frame does for any window. So
// each one, when its window is initialized (before the frame is made), adds its frame flag to
// the window, and the title's text becomes the frame's title.
#include "controls/decoration_buttons.hpp"

#include "framework/host_display.hpp"

#include "framework/event_manager.hpp"
#include "framework/window_manager.hpp"

#include "host/controls/frame.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <algorithm>
#include <map>
#include <utility>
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

int UIW_BORDER::Width() {
    host::WindowSystem* system = ScreenHost();
    return system ? system->QuerySystemValue(host::SystemValue::SizeBorderWidth) : 0;
}

void UIW_BORDER::SetWidth(int width) {
    host::WindowSystem* system = ScreenHost();
    if (!system)
        return;
    width = std::clamp(width, 1, MAX_WIDTH);
    system->SetSystemValue(host::SystemValue::SizeBorderWidth, width);
    // A frame keeps the width it was made with: each frame shown takes the new one.
    if (!rootManager)
        return;
    for (UI_ELEMENT* element = rootManager->First(); element; element = element->Next()) {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
        if (!object->IsA(ID_WINDOW))
            continue;
        const host::Handle frame = static_cast<UIW_WINDOW*>(object)->frameHandle;
        if (frame && system->IsWindow(frame))
            system->SendMessage(frame, host::MSG_FRAME_SET_BORDER_WIDTH,
                                static_cast<host::Param>(width));
    }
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
    host::WindowSystem* system = ScreenHost();
    if (!system || !parentObject || !parentObject->IsA(ID_WINDOW))
        return;
    const host::Handle frame = static_cast<UIW_WINDOW*>(parentObject)->frameHandle;
    if (frame && system->IsWindow(frame))
        system->SetText(frame, ToHostText(text));
}

EVENT_TYPE UIW_FRAME_BUTTON::HandleEvent(const UI_EVENT& event) {
    const bool maximize = IsA(ID_MAXIMIZE_BUTTON);
    // The button's hot key (Alt+F9 minimize, Alt+F10 maximize) selects it: the frame carries
    // out the command, as a click on its box would (a maximized frame's maximize box restores).
    host::WindowSystem* system = screenDisplay ? screenDisplay->hostSystem : nullptr;
    if (event.type == EV_KEY && event.rawCode == -1 && system && parentObject &&
        parentObject->IsA(ID_WINDOW)) {
        const host::Handle frame = static_cast<UIW_WINDOW*>(parentObject)->frameHandle;
        if (!frame || !system->IsWindow(frame))
            return EV_NOT_HANDLED;
        std::uint16_t command = host::SC_MINIMIZE_WINDOW;
        if (maximize)
            command = static_cast<host::FrameShowState>(system->SendMessage(
                          frame, host::MSG_FRAME_QUERY_STATE)) == host::FrameShowState::Maximized
                          ? host::SC_RESTORE_WINDOW
                          : host::SC_MAXIMIZE_WINDOW;
        system->PostMessage(frame, host::MSG_SYSTEM_COMMAND, command);
        return event.type;
    }
    return FrameDecorationEvent(this, event,
                                maximize ? host::FF_MAXIMIZE_BUTTON : host::FF_MINIMIZE_BUTTON);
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

// ---- the system menu on screen
//
// A system button with a menu of its own shows that menu itself: it stands between its
// window's frame and the frame's procedure (a subclass), takes the press on the frame's
// system-menu box, and gives the menu to the window manager as a temporary pop-up, which the
// manager's menu owner owns like any top-level pop-up. Alt+Space reaches the button as its hot
// key (accelerator 254). The menu keeps the button as its parent while shown, so that a chosen
// window command finds the window it is for; it is top-level only while the manager makes its
// host window.
//
// Invariants:
//   1. A hook names a frame that is alive; it is dropped when the frame is destroyed, and its
//      button is cleared when the button goes first. A frame is hooked once: a frame whose
//      procedure is not ours gets a fresh hook.
//   2. A shown system menu is in the window manager's list with AF_TEMPORARY | AF_NO_DESTROY:
//      the manager takes it out but never deletes it; the button's destructor takes it out.

namespace {

struct FRAME_HOOK {
    UIW_SYSTEM_BUTTON* button = nullptr;
    host::WindowProcedure base = nullptr;
};

std::map<std::pair<const host::WindowSystem*, host::Handle>, FRAME_HOOK>& Hooks() {
    static std::map<std::pair<const host::WindowSystem*, host::Handle>, FRAME_HOOK> hooks;
    return hooks;
}

host::Handle FrameOf(const UI_WINDOW_OBJECT* button) {
    if (!button->parentObject || !button->parentObject->IsA(ID_WINDOW))
        return host::NO_WINDOW;
    return static_cast<const UIW_WINDOW*>(button->parentObject)->frameHandle;
}

// The frame's system-menu box, in the frame's painter coordinates (top left, y down).
host::Rect SystemMenuBox(host::WindowSystem& system, host::Handle frame) {
    return host::LayOutShownFrame(system, frame).systemMenu;
}

bool Minimized(host::WindowSystem& system, host::Handle frame) {
    return static_cast<host::FrameShowState>(system.SendMessage(
               frame, host::MSG_FRAME_QUERY_STATE)) == host::FrameShowState::Minimized;
}

host::Param FrameHookProcedure(host::WindowSystem& system, const host::Message& message) {
    const auto found = Hooks().find({&system, message.window});
    if (found == Hooks().end())
        return system.DefaultProcedure(message);
    const FRAME_HOOK hook = found->second;
    if (message.message == host::MSG_DESTROY) {
        Hooks().erase(found);
        // The menu of a window that leaves the screen goes with it (through the queue: the
        // window manager may be in the middle of its list).
        if (hook.button && hook.button->MenuShown() && UI_WINDOW_OBJECT::eventQueue)
            UI_WINDOW_OBJECT::eventQueue->Put(UI_EVENT(EV_SUBTRACT_OBJECT, 0, &hook.button->menu),
                                              Q_END);
    } else if (hook.button && message.message == host::MSG_BUTTON1_DOWN &&
               !Minimized(system, message.window)) {
        const host::Point point = host::FlipPoint(host::UnpackPoint(message.param1),
                                                  system.QuerySize(message.window).height);
        if (SystemMenuBox(system, message.window).Contains(point)) {
            hook.button->OpenMenu();
            return 1;
        }
    }
    return hook.base ? hook.base(system, message) : system.DefaultProcedure(message);
}

} // namespace

void UIW_SYSTEM_BUTTON::HookFrame() {
    host::WindowSystem* system = ScreenHost();
    const host::Handle frame = FrameOf(this);
    if (!system || !frame || !system->IsWindow(frame))
        return;
    FRAME_HOOK& hook = Hooks()[{system, frame}];
    // A hook left by a window system that went without destroying its windows may name this
    // handle: only a frame whose procedure is ours now is hooked already.
    if (system->QueryWindowProcedure(frame) != FrameHookProcedure)
        hook.base = system->SubclassWindow(frame, FrameHookProcedure);
    hook.button = this;
}

void UnhookSystemButton(const UIW_SYSTEM_BUTTON* button) {
    for (auto& [key, hook] : Hooks())
        if (hook.button == button)
            hook.button = nullptr;
}

bool UIW_SYSTEM_BUTTON::MenuShown() const {
    return rootManager && rootManager->IndexOf(&menu) >= 0;
}

void UIW_SYSTEM_BUTTON::OpenMenu() {
    host::WindowSystem* system = ScreenHost();
    const host::Handle frame = FrameOf(this);
    if (!system || !frame || !system->IsWindow(frame) || !rootManager || (state & ST_EDIT_MODE))
        return;
    if (systemFlags & SYF_GENERIC) {
        // The frame's own menu, opened as the frame opens it from the keyboard.
        host::KeyInfo key;
        key.scanCode = host::SC_SPACE;
        key.shift = host::SHIFT_ALT;
        key.character = ' ';
        system->SendMessage(frame, host::MSG_KEY, host::PackKeyParam1(key),
                            host::PackKeyParam2(key));
        return;
    }
    if (MenuShown() || !menu.First())
        return;
    // The window comes to the front first, as a press on its frame brings it.
    system->Activate(frame);
    const host::Rect box = SystemMenuBox(*system, frame);
    const host::Size size = system->QuerySize(frame);
    const host::Rect anchor = box.IsEmpty() ? host::Rect{0, 0, 1, 1} : box;
    const host::Point corner = system->MapPoint(
        frame, host::DESKTOP, host::FlipPoint({anchor.left, anchor.bottom}, size.height));
    // The pop-up drops at the top left of its region, in pixels of the screen.
    const int top = system->ScreenSize().height - corner.y;
    const UI_REGION keptRegion = menu.storedRegion;
    const std::uint16_t keptPixels = menu.state & ST_PIXELS;
    menu.storedRegion = {corner.x, top, corner.x, top};
    menu.state |= ST_PIXELS;
    menu.advancedFlags |= AF_TEMPORARY | AF_NO_DESTROY;
    rootManager->AddObject(&menu);
    // Made: the menu is the button's again, so that its window commands find their window.
    menu.parentObject = this;
    menu.storedRegion = keptRegion;
    menu.state = static_cast<std::uint16_t>((menu.state & ~ST_PIXELS) | keptPixels);
}

EVENT_TYPE UIW_SYSTEM_BUTTON::HandleEvent(const UI_EVENT& event) {
    // Alt+Space, the button's hot key, opens the menu.
    if (event.type == EV_KEY && event.rawCode == -1) {
        OpenMenu();
        return event.type;
    }
    // The frame's system menu offers Close; the close box is its short cut.
    const EVENT_TYPE answer =
        FrameDecorationEvent(this, event, host::FF_SYSTEM_MENU | host::FF_CLOSE_BUTTON);
    if (event.type == EV_CREATE && !(systemFlags & SYF_GENERIC)) {
        ReplaceFrameItems();
        HookFrame();
    }
    return answer;
}

void UIW_SYSTEM_BUTTON::ReplaceFrameItems() {
    host::WindowSystem* system = ScreenHost();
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
