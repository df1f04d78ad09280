// Keys that the text editors' windows take as commands before their children see them: Ctrl
// with a letter (Ctrl+F finds). A key is a host key message; the window manager hands it to
// the front window first.
#pragma once

#include "framework/event.hpp"
#include "host/keyboard.hpp"

// Whether `event` is the press (or repeat) of `key` with Ctrl and no other modifier.
bool DGN_IsControlKey(const UI_EVENT& event, host::ScanCode key);
