// The edit-mode mouse; see edit_mouse.hpp.
#include "designer/window/edit_mouse.hpp"

#include "host/message.hpp"

EVENT_TYPE DGN_EditModeMouse(UI_WINDOW_OBJECT& object, const UI_EVENT& event) {
    (void)object;
    (void)event;
    return EV_NOT_HANDLED;
}
