// Conversion of host messages to library events (the packing is in host_event.hpp).
#include "framework/host_event.hpp"

#include "framework/display.hpp"
#include "framework/system_window.hpp"
#include "framework/window_object.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"
#include "intl/map_chars.hpp"

namespace {

// Null while no display exists. The point functions below check for that and hand their input back
// unconverted.
host::WindowSystem* Host() {
    return UI_WINDOW_OBJECT::screenDisplay ? UI_WINDOW_OBJECT::screenDisplay->hostSystem : nullptr;
}

// The host window whose area an object's own coordinates measure (DESKTOP: the screen).
host::Handle AreaOf(const host::WindowSystem& system, const UI_WINDOW_OBJECT* object) {
    // A null object is treated like one without a parent: both are measured on the whole screen.
    if (!object || !object->parentObject)
        return host::DESKTOP;
    // A window of its own sits at the object's region in its host parent; an object without
    // one is drawn at its region in its ancestor's window.
    const host::Handle window = object->systemHandle && system.IsWindow(object->systemHandle)
                                    ? system.QueryParent(object->systemHandle)
                                    : DrawingWindow(object);
    // Where neither lookup yields a window, the screen stands in, so callers get a handle they can
    // map with.
    return window != host::NO_WINDOW ? window : host::DESKTOP;
}

// A screen point in the library coordinates of a host window (top-left origin), and back.
UI_EVENT::POINT IntoWindow(const host::WindowSystem& system, host::Handle window,
                           UI_EVENT::POINT screen) {
    // Host y grows upward from the bottom row, so each flip is height - 1 - y. On a screen 600
    // high, library y 10 becomes host y 589. The mapped result is flipped back with the target
    // window's height instead: in a window 200 high, local y 150 becomes 49.
    const host::Point desktop{screen.x, system.ScreenSize().height - 1 - screen.y};
    const host::Point local = system.MapPoint(host::DESKTOP, window, desktop);
    return {local.x, system.QuerySize(window).height - 1 - local.y};
}
UI_EVENT::POINT OutOfWindow(const host::WindowSystem& system, host::Handle window,
                            UI_EVENT::POINT point) {
    // The steps of IntoWindow in reverse: the first flip needs the window's height and the last
    // one the screen's. Swapping the two heights would shift the point by their difference.
    const host::Point local{point.x, system.QuerySize(window).height - 1 - point.y};
    const host::Point desktop = system.MapPoint(window, host::DESKTOP, local);
    return {desktop.x, system.ScreenSize().height - 1 - desktop.y};
}

// The message number alone decides for presses, releases and double clicks; `flags` is consulted
// only when no case matches, as for a move.
std::int32_t ButtonCode(std::uint32_t message, host::Param flags) {
    switch (message) {
    case host::MSG_BUTTON1_DOWN:
    case host::MSG_BUTTON1_DOUBLE_CLICK:
        return MOUSE_LEFT_DOWN;
    case host::MSG_BUTTON1_UP:
        return MOUSE_LEFT_UP;
    case host::MSG_BUTTON2_DOWN:
    case host::MSG_BUTTON2_DOUBLE_CLICK:
        return MOUSE_RIGHT_DOWN;
    case host::MSG_BUTTON2_UP:
        return MOUSE_RIGHT_UP;
    case host::MSG_BUTTON3_DOWN:
    case host::MSG_BUTTON3_DOUBLE_CLICK:
        return MOUSE_MIDDLE_DOWN;
    case host::MSG_BUTTON3_UP:
        return MOUSE_MIDDLE_UP;
    default:
        break;
    }
    // Held bits combine, so left and right together give 0x0300. With no button held the result is
    // 0, and the raw code then carries only the shift state.
    std::int32_t held = 0;
    if (flags & host::MOUSE_BUTTON1_HELD)
        held |= MOUSE_LEFT_HELD;
    if (flags & host::MOUSE_BUTTON2_HELD)
        held |= MOUSE_RIGHT_HELD;
    if (flags & host::MOUSE_BUTTON3_HELD)
        held |= MOUSE_MIDDLE_HELD;
    return held;
}

} // namespace

UI_EVENT EventFromHostMessage(const host::Message& message, const host::WindowSystem& system) {
    UI_EVENT event(EV_SYSTEM, 0, message.message, static_cast<std::uint32_t>(message.param1),
                   static_cast<std::uint32_t>(message.param2));
    event.window = message.window;
    if (message.message == host::MSG_KEY) {
        const host::KeyInfo key = host::UnpackKey(message.param1, message.param2);
        // The shift is done unsigned because a scan code of 0x80 or more reaches the top bit. Scan
        // code 0x1E with Ctrl (0x4) gives 0x1E000004.
        event.rawCode = static_cast<std::int32_t>(static_cast<std::uint32_t>(key.scanCode) << 24) |
                        static_cast<std::int32_t>(key.shift & host::SHIFT_MASK);
        event.keyUp = key.up ? static_cast<std::int32_t>(host::KEY_UP) : 0;
        event.key.shiftState = static_cast<std::uint16_t>(key.shift & host::SHIFT_MASK);
        const VSK_MAP_CHARS* map = VSK_INTERNATIONAL::charMap;
        // Character 0 bypasses the map, so a key without a character stays 0. Without a map the
        // host's character is kept as it is.
        const int character = key.character && map ? map->MapToISO(key.character) : key.character;
        event.key.value = static_cast<std::uint16_t>(character & 0xFF);
    } else if (host::IsMouseMessage(message.message)) {
        event.rawCode = ButtonCode(message.message, message.param2) |
                        static_cast<std::int32_t>(message.param2 & host::SHIFT_MASK);
        // The recorded pointer position serves only when the message's window is not valid.
        // Otherwise the position packed in `param1`, which is relative to that window, is mapped
        // to the desktop and replaces it.
        host::Point desktop = message.pointer;
        if (system.IsWindow(message.window))
            desktop =
                system.MapPoint(message.window, host::DESKTOP, host::UnpackPoint(message.param1));
        event.point = {desktop.x, system.ScreenSize().height - 1 - desktop.y};
    }
    return event;
}

// ---- points of the screen and of window objects

UI_EVENT::POINT ScreenToObject(const UI_WINDOW_OBJECT* object, UI_EVENT::POINT screen) {
    const host::WindowSystem* system = Host();
    return system ? IntoWindow(*system, AreaOf(*system, object), screen) : screen;
}

UI_EVENT::POINT ObjectToScreen(const UI_WINDOW_OBJECT* object, UI_EVENT::POINT point) {
    const host::WindowSystem* system = Host();
    return system ? OutOfWindow(*system, AreaOf(*system, object), point) : point;
}

UI_EVENT::POINT ScreenToClient(const UI_WINDOW_OBJECT* object, UI_EVENT::POINT screen) {
    const host::WindowSystem* system = Host();
    if (!system)
        return screen;
    // This starts from the window the object draws in, whereas AreaOf goes up to the parent of the
    // object's own host window.
    const host::Handle window = DrawingWindow(object);
    return IntoWindow(*system, window != host::NO_WINDOW ? window : host::DESKTOP, screen);
}

UI_EVENT::POINT HostPointToScreen(host::Handle window, host::Point point) {
    const host::WindowSystem* system = Host();
    // There is no screen height to flip with here, so y keeps its upward direction.
    if (!system)
        return {point.x, point.y};
    // The point is already in host orientation, so unlike in OutOfWindow only the result is
    // flipped.
    const host::Point desktop = system->MapPoint(window, host::DESKTOP, point);
    return {desktop.x, system->ScreenSize().height - 1 - desktop.y};
}
