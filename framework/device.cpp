// The keyboard, mouse and cursor devices.
#include "framework/device.hpp"

#include "framework/display.hpp"
#include "host/window_system.hpp"

EVENT_TYPE UI_INPUT_DEVICE::Event(const UI_EVENT& event) {
    if (event.type == DEVICE_ON || event.type == DEVICE_OFF) {
        deviceState = event.type;
        return deviceState;
    }
    return event.type;
}

// ---- mouse

namespace {

// The host pointer of a pointer-table image, in the table's order from DM_VIEW.
constexpr host::SystemPointer POINTER_TABLE[] = {
    host::SystemPointer::Arrow,    host::SystemPointer::Text,     host::SystemPointer::Wait,
    host::SystemPointer::Move,     host::SystemPointer::SizeWE,   host::SystemPointer::SizeNS,
    host::SystemPointer::SizeNWSE, host::SystemPointer::SizeNESW,
};

bool IsTableImage(EVENT_TYPE code) {
    return code <= DM_VIEW && code >= DM_DIAGONAL_LLUR;
}

host::WindowSystem* HostOf(const UI_DISPLAY* display) {
    return display ? display->hostSystem : nullptr;
}

} // namespace

void UID_MOUSE::ShowImage() const {
    host::WindowSystem* system = HostOf(display);
    if (system && IsTableImage(image))
        system->SetPointer(POINTER_TABLE[DM_VIEW - image]);
}

EVENT_TYPE UID_MOUSE::Event(const UI_EVENT& event) {
    const EVENT_TYPE code = event.type;
    if (code == DEVICE_QUERY)
        return deviceState == DEVICE_OFF ? DEVICE_OFF : image;
    if (code <= DM_VIEW && code >= DM_LAST) {
        image = code;
        ShowImage();
        return image;
    }
    if (code == EV_INITIALIZE) {
        ShowImage();
        return code;
    }
    if (code == EV_POSITION) {
        if (host::WindowSystem* system = HostOf(display))
            system->SetPointerPosition(
                {event.point.x, system->ScreenSize().height - 1 - event.point.y});
        return code;
    }
    return UI_INPUT_DEVICE::Event(event);
}

// ---- cursor

EVENT_TYPE UID_CURSOR::Event(const UI_EVENT& event) {
    const EVENT_TYPE code = event.type;
    if (code == DEVICE_QUERY)
        return image;
    if (code <= DC_INSERT && code > DM_VIEW) {
        image = code;
        return image;
    }
    if (code == EV_POSITION) {
        position = event.point;
        return code;
    }
    if (code == EV_SIZE) {
        size = {event.region.right - event.region.left + 1,
                event.region.bottom - event.region.top + 1};
        return code;
    }
    return UI_INPUT_DEVICE::Event(event);
}
