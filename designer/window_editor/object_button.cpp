// DGN_OBJECT_BUTTON and the palette's button size: see object_button.hpp.
#include "designer/window_editor/object_button.hpp"

#include "controls/tool_bar.hpp"
#include "designer/window/designer_tables.hpp"
#include "framework/event_manager.hpp"
#include "framework/window_manager.hpp"

#include <algorithm>
#include <vector>

const char DGN_OBJECT_BUTTON::_className[] = "DGN_OBJECT_BUTTON";

DGN_OBJECT_BUTTON::DGN_OBJECT_BUTTON(std::int32_t classID, const char* className)
    : UIW_BUTTON(0, 0, 1, "", DGN_OBJECT_BUTTON_FLAGS, OF_NO_FLAGS, nullptr, classID, className) {
    StringID(className);
    LoadBitmap(defaultStorage);
    // Dragged onto an edit window it places its class there; the button itself stays, so the
    // drag is a copy.
    advancedFlags |= AF_DRAG_COPY;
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

UIW_TOOL_BAR* DGN_MakePalette(VSK_STORAGE_READ_ONLY* ownFile, std::int16_t helpTopic,
                              std::uint16_t firstNumber) {
    // The buttons take their pictures from the editor's own file.
    VSK_STORAGE_READ_ONLY* savedStorage = UI_WINDOW_OBJECT::defaultStorage;
    UI_WINDOW_OBJECT::defaultStorage = ownFile;
    // As wide as the client, in as many rows as the buttons need.
    auto* palette = new UIW_TOOL_BAR(0, 0, 1, 1, WF_NO_FLAGS, OF_FRAME_AREA);
    palette->StringID("OBJECT_PALETTE");
    std::uint16_t number = firstNumber;
    palette->objectNumber = number++;
    DGN_PALETTE_SIZE largest;
    std::vector<DGN_OBJECT_BUTTON*> buttons;
    for (const DGN_CLASS_ENTRY* row = DGN_ClassTable(); row->classID != ID_END; ++row) {
        if (!row->onPalette)
            continue;
        auto* button = new DGN_OBJECT_BUTTON(row->classID, row->className);
        // Each is as large as the largest picture so far, then all as the largest of all.
        largest.Include(button->bitmapWidth, button->bitmapHeight);
        button->flags |= OF_PIXEL;
        button->storedRegion = {0, 0, largest.width - 1, largest.height - 1};
        button->helpTopic = helpTopic;
        button->objectNumber = number++;
        buttons.push_back(button);
        palette->AddObject(button);
    }
    for (DGN_OBJECT_BUTTON* button : buttons)
        button->storedRegion = {0, 0, largest.ButtonWidth() - 1, largest.ButtonHeight() - 1};
    UI_WINDOW_OBJECT::defaultStorage = savedStorage;
    return palette;
}
