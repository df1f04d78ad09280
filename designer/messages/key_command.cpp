// Command keys of the text editors' windows (key_command.hpp).
#include "designer/messages/key_command.hpp"

#include "host/message.hpp"

// Unpacks a host key message and accepts it only as a press whose masked shift state equals Ctrl
// exactly, so a further modifier refuses it.
bool DGN_IsControlKey(const UI_EVENT& event, host::ScanCode key) {
    if (event.message != host::MSG_KEY)
        return false;
    const host::KeyInfo info = host::UnpackKey(event.param1, event.param2);
    return !info.up && info.scanCode == key &&
           (info.shift & host::SHIFT_MASK) == host::SHIFT_CONTROL;
}
