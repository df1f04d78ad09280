// DGN_FIND_KEY: the keyboard driver that gives the text editors' windows Ctrl+F. The key goes
// to whatever child has the focus (a list, a field), so the window would never see it: the
// driver sees every key first (UI_INPUT_DEVICE::FilterKey) and, when the front window is one
// of the class number it serves, sends that window its find command instead.
//
// The event manager owns the driver once it is added; the editor that made it takes it out
// again before it goes.
#pragma once

#include "framework/device.hpp"
#include "host/keyboard.hpp"

#include <cstdint>

// Whether `event` is the press (or repeat) of `key` with Ctrl and no other modifier.
bool DGN_IsControlKey(const UI_EVENT& event, host::ScanCode key);

class DGN_FIND_KEY : public UI_INPUT_DEVICE {
public:
    // `type` tells the editors' drivers apart; `windowClass` is the class number of
    // the windows served; `findEvent` the command they are sent.
    DGN_FIND_KEY(int type, std::int16_t windowClass, EVENT_TYPE findEvent);

    bool FilterKey(const UI_EVENT& key) override;

private:
    std::int16_t windowClass_;
    EVENT_TYPE findEvent_;
};
