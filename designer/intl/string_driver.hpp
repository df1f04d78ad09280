// STRING_DRIVER: the keyboard driver of the string editor. It sees every key the host gives
// the application (UI_INPUT_DEVICE::FilterKey) and takes F12 pressed without Shift, Ctrl or
// Alt: the string field that has the focus is given to the string editor, which is shown. Over
// anything else (and over the editor's own fields) F12 beeps and opens nothing.
//
// The event manager owns the driver once it is added; the string editor takes it out again
// before it goes.
#pragma once

#include "framework/device.hpp"

class UI_WINDOW_OBJECT;

class STRING_DRIVER : public UI_INPUT_DEVICE {
public:
    static constexpr int DEVICE_TYPE = 98;
    // The logical event the hot key maps to.
    static constexpr EVENT_TYPE E_EDIT_STRING = 6006;

    explicit STRING_DRIVER(UI_WINDOW_OBJECT* editor);

    // DEVICE_ON and DEVICE_OFF switch the driver; any other command answers the state.
    EVENT_TYPE Event(const UI_EVENT& event) override;
    bool FilterKey(const UI_EVENT& key) override;

    // True for the key event the driver takes: F12 pressed, no shift key held.
    static bool IsHotKey(const UI_EVENT& key);
    // The object with the focus: from the window manager's front window (the first that is
    // not `skipped`) down through each current child; null without a window.
    static UI_WINDOW_OBJECT* FocusedObject(const UI_WINDOW_OBJECT* skipped = nullptr);
    // True when `object` is one the string editor edits: in edit mode, or a selectable string
    // or text field.
    static bool IsEditable(const UI_WINDOW_OBJECT* object);

private:
    UI_WINDOW_OBJECT* editor;
};
