// Input devices: UI_INPUT_DEVICE, the element the event manager keeps in its device list, and
// the three devices of the library: the keyboard, the mouse (which shows the host's pointer
// shapes) and the text cursor. Devices answer device commands (state, image, position) and
// may be polled for input; the host delivers keys and the mouse as messages, so the three
// here never put events of their own.
//
// Not here: the device list and the commands' routing (event_manager.hpp).
#pragma once

#include "base/list.hpp"
#include "framework/event.hpp"

class UI_DISPLAY;

class UI_INPUT_DEVICE : public UI_ELEMENT {
public:
    UI_INPUT_DEVICE(int type, EVENT_TYPE state) : deviceType(type), deviceState(state) {}

    // Answers a command; the base class takes DEVICE_ON and DEVICE_OFF (answering the new
    // state) and answers anything else with its type.
    virtual EVENT_TYPE Event(const UI_EVENT& event);
    // Looks for input of its own; the host's devices have none.
    virtual void Poll() {}
    // Sees every host key event (EV_SYSTEM with the key message) before the event manager's
    // Get hands it out, while the device is enabled and on; answering true takes the key, and
    // Get goes on to the next event. A keyboard driver with a hot key of its own (the string
    // editor's) stands here. The device decides itself whether to act inside a modal loop.
    virtual bool FilterKey(const UI_EVENT& /*key*/) { return false; }

    int enabled = 1;
    int deviceType;
    EVENT_TYPE deviceState;
    // The display the device works on (set by the event manager; may be null: then a device
    // only remembers what it is told).
    UI_DISPLAY* display = nullptr;
};

class UID_KEYBOARD : public UI_INPUT_DEVICE {
public:
    UID_KEYBOARD() : UI_INPUT_DEVICE(EV_KEY, DEVICE_ON) {}
};

// The mouse remembers its pointer image (DM_WAIT at creation). DEVICE_QUERY answers DEVICE_OFF
// when off, else the image; every image DM_VIEW .. DM_LAST shows its host pointer and is
// remembered: the pointer table's (DM_VIEW .. DM_DIAGONAL_LLUR), then the designer's own, which
// the host draws too: DM_BAND, DM_DROP_REFUSED, DM_DROP_MOVE, DM_DROP_COPY and the same two for
// several objects; EV_INITIALIZE shows the remembered image; EV_POSITION moves the host pointer
// to the point in the data (library coordinates).
class UID_MOUSE : public UI_INPUT_DEVICE {
public:
    UID_MOUSE() : UI_INPUT_DEVICE(EV_MOUSE, DEVICE_ON) {}
    EVENT_TYPE Event(const UI_EVENT& event) override;

    EVENT_TYPE image = DM_WAIT;

private:
    void ShowImage() const;
};

// The text cursor: off at creation, image DC_INSERT. DEVICE_QUERY answers the image; images
// from DC_INSERT down to DM_VIEW + 1 are remembered; EV_POSITION keeps the point in the data as
// its position and EV_SIZE the size of the region in the data.
class UID_CURSOR : public UI_INPUT_DEVICE {
public:
    UID_CURSOR() : UI_INPUT_DEVICE(EV_CURSOR, DEVICE_OFF) {}
    EVENT_TYPE Event(const UI_EVENT& event) override;

    EVENT_TYPE image = DC_INSERT;
    UI_EVENT::POINT position = {0, 0};
    UI_EVENT::POINT size = {0, 0}; // width, height
};
