// UIW_MESSAGE_ITEM: see message_item.hpp.
#include "designer/messages/message_item.hpp"

#include "designer/messages/message_window.hpp"
#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "framework/system_window.hpp"

#include <string>

const char UIW_MESSAGE_ITEM::_className[] = "UIW_MESSAGE_ITEM";

UIW_MESSAGE_ITEM::UIW_MESSAGE_ITEM(UIW_MESSAGE_WINDOW* window, std::size_t index, int row,
                                   int width)
    : UIW_BUTTON(0, row, width, "", BF_FLAT | BF_DOUBLE_CLICK, OF_NO_FLAGS, Choose),
      window_(window), index_(index) {}

void* UIW_MESSAGE_ITEM::Query(int request, void* data, int classNumberWanted) {
    if (request == Q_GET_ENTRY_INDEX && data) {
        *static_cast<std::size_t*>(data) = index_;
        return data;
    }
    if (request == Q_SET_ENTRY_INDEX && data) {
        index_ = *static_cast<std::size_t*>(data);
        return data;
    }
    return UIW_BUTTON::Query(request, data, classNumberWanted);
}

EVENT_TYPE UIW_MESSAGE_ITEM::Choose(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    auto* item = static_cast<UIW_MESSAGE_ITEM*>(object);
    // A click only makes the row current; a double click or Enter edits it. Queued, since
    // the dialog's answer may rebuild the rows, this one among them.
    const bool edit = ccode == EV_DOUBLE_CLICK || (ccode == EV_SELECT && event.type == EV_SELECT);
    if (item && item->window_ && edit && eventQueue)
        eventQueue->Put(UI_EVENT(UIW_MESSAGE_WINDOW::OPT_EDIT_ENTRY, 0, item->window_), Q_END);
    return ccode;
}

EVENT_TYPE UIW_MESSAGE_ITEM::Paint(const UI_EVENT& event, EVENT_TYPE ccode) {
    UI_DISPLAY* display = screenDisplay;
    if (!display || !window_ || index_ >= window_->Table().Count())
        return UIW_BUTTON::Paint(event, ccode);
    const UI_SCREEN_ID screen = DrawingWindow(this);
    const int left = systemHandle ? 0 : actualRegion.left;
    const int top = systemHandle ? 0 : actualRegion.top;
    const int right = left + (actualRegion.right - actualRegion.left);
    const int bottom = top + (actualRegion.bottom - actualRegion.top);
    const UI_PALETTE* face = PaletteFor(ccode, 0);
    display->DrawRectangle(screen, left, top, right, bottom, face, 0, true, false, nullptr);
    const DGN_MESSAGE_TABLE::Entry& entry = window_->Table().At(index_);
    const std::string number = std::to_string(entry.number);
    const int lineHeight = display->cellHeight - display->spaceAbove - display->spaceBelow;
    const int textTop = top + std::max((bottom - top + 1 - lineHeight) / 2, 0);
    // Each column is cut at the next one's start.
    const UI_REGION numberClip{left, top, left + NAME_COLUMN_CELLS * display->cellWidth - 2,
                               bottom};
    const UI_REGION nameClip{left + NAME_COLUMN_CELLS * display->cellWidth, top,
                             left + TEXT_COLUMN_CELLS * display->cellWidth - 2, bottom};
    const UI_REGION textClip{left + TEXT_COLUMN_CELLS * display->cellWidth, top, right, bottom};
    display->DrawText(screen, left + NUMBER_OFFSET_PIXELS, textTop, number.c_str(), face, -1, false,
                      false, &numberClip, fontIndex);
    display->DrawText(screen, nameClip.left, textTop, entry.constantName.c_str(), face, -1, false,
                      false, &nameClip, fontIndex);
    // A text of several lines shows its first.
    const std::string firstLine = entry.text.substr(0, entry.text.find_first_of("\r\n"));
    display->DrawText(screen, textClip.left, textTop, firstLine.c_str(), face, -1, false, false,
                      &textClip, fontIndex);
    return ccode;
}
