// The keyboard, mouse and cursor devices.
#include "framework/device.hpp"

#include "framework/display.hpp"
#include "host/window_system.hpp"

#include <iterator>

EVENT_TYPE UI_INPUT_DEVICE::Event(const UI_EVENT& event) {
    if (event.type == DEVICE_ON || event.type == DEVICE_OFF) {
        deviceState = event.type;
        return deviceState;
    }
    return event.type;
}

// ---- mouse

namespace {

// The host pointer of every image from DM_VIEW on: the pointer table's, then the band, the
// refused drop and the welcome drops of one or several objects, moved or copied.
constexpr host::SystemPointer IMAGES[] = {
    host::SystemPointer::Arrow,    host::SystemPointer::Text,     host::SystemPointer::Wait,
    host::SystemPointer::Move,     host::SystemPointer::SizeWE,   host::SystemPointer::SizeNS,
    host::SystemPointer::SizeNWSE, host::SystemPointer::SizeNESW, host::SystemPointer::Band,
    host::SystemPointer::Illegal,  host::SystemPointer::DropMove, host::SystemPointer::DropCopy,
    host::SystemPointer::DropMove, host::SystemPointer::DropCopy,
};
// Codes run downwards from DM_VIEW, so an image's index is DM_VIEW minus its code; widening the
// range without adding a row stops the build here.
static_assert(std::size(IMAGES) == DM_VIEW - DM_LAST + 1);

bool IsImage(EVENT_TYPE code) {
    return code <= DM_VIEW && code >= DM_LAST;
}

host::WindowSystem* HostOf(const UI_DISPLAY* display) {
    return display ? display->hostSystem : nullptr;
}

} // namespace

void UID_MOUSE::ShowImage() const {
    host::WindowSystem* system = HostOf(display);
    // The image is a public field, so its range is checked again before it becomes an index.
    if (system && IsImage(image))
        system->SetPointer(IMAGES[DM_VIEW - image]);
}

EVENT_TYPE UID_MOUSE::Event(const UI_EVENT& event) {
    const EVENT_TYPE code = event.type;
    // Switching the mouse off leaves the image alone, so it can be answered again after DEVICE_ON.
    if (code == DEVICE_QUERY)
        return deviceState == DEVICE_OFF ? DEVICE_OFF : image;
    if (code <= DM_VIEW && code >= DM_LAST) {
        image = code;
        ShowImage();
        return image;
    }
    // An image set while there was no display was only remembered; this puts it on the host once
    // one is attached.
    if (code == EV_INITIALIZE) {
        ShowImage();
        return code;
    }
    if (code == EV_POSITION) {
        // The row is mirrored: with a screen height of 400, y 0 is passed as 399 and y 399 as 0.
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
    // The range stops above DM_VIEW, so mouse images are not remembered here and go on to the base
    // class.
    if (code <= DC_INSERT && code > DM_VIEW) {
        image = code;
        return image;
    }
    if (code == EV_POSITION) {
        position = event.point;
        return code;
    }
    if (code == EV_SIZE) {
        // Both edges belong to the region: left 10 and right 11 give a width of 2.
        size = {event.region.right - event.region.left + 1,
                event.region.bottom - event.region.top + 1};
        return code;
    }
    return UI_INPUT_DEVICE::Event(event);
}
