// DGN_OBJECT_BUTTON and the palette's button size: see object_button.hpp.
#include "designer/window_editor/object_button.hpp"

#include "framework/event_manager.hpp"

#include <algorithm>

const char DGN_OBJECT_BUTTON::_className[] = "DGN_OBJECT_BUTTON";

DGN_OBJECT_BUTTON::DGN_OBJECT_BUTTON(std::int32_t classID, const char* className)
    : UIW_BUTTON(0, 0, 1, "", DGN_OBJECT_BUTTON_FLAGS, OF_NO_FLAGS, nullptr, classID, className) {
    StringID(className);
    LoadBitmap(defaultStorage);
}

EVENT_TYPE DGN_OBJECT_BUTTON::Select(const UI_EVENT& event) {
    // Posted, not handled at once: the palette's own event is still on the stack, and the tool
    // must be chosen after it.
    if (eventQueue)
        eventQueue->Put(UI_EVENT(E_CHOOSE, 0, this), Q_END);
    return UIW_BUTTON::Select(event);
}

void DGN_PALETTE_SIZE::Include(std::int32_t bitmapWidth, std::int32_t bitmapHeight) {
    width = std::max(width, bitmapWidth);
    height = std::max(height, bitmapHeight);
}
