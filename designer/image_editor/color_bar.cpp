// UIW_COLOR_BAR: see color_bar.hpp. The bar is measured from its host window at each paint and
// each click, so that the colour under the pointer is the one drawn there at any scale.
#include "designer/image_editor/color_bar.hpp"

#include "designer/image/image_geometry.hpp"
#include "designer/image_editor/image.hpp"
#include "designer/image_editor/image_editor.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_map.hpp"
#include "framework/host_event.hpp"
#include "framework/palette.hpp"
#include "framework/system_window.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"

// Draws the palette as a row of equal cells and turns a button press on one of them into a pick. A
// press is mapped from its x position to a colour and given to Pick, which stores and redraws the
// choice, then passes it to the image editor service if one is found. Painting and hit testing
// derive the cell width and left edge in the same way, and the two must stay in step or a press
// would pick a neighbouring colour.
const char UIW_COLOR_BAR::_className[] = "UIW_COLOR_BAR";

UIW_COLOR_BAR::UIW_COLOR_BAR(int left, int top, int width, int height, std::uint16_t barFlagsGiven,
                             std::uint16_t objectFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags), selectedColor(InitialColor(barFlagsGiven)),
      barFlags(barFlagsGiven) {}

int UIW_COLOR_BAR::InitialColor(std::uint16_t flags) {
    // The screen bar must be tested for equality first: its value 3 contains the bit of BAR_RIGHT
    // (3 & 2 is 2), so the mask below would give it white.
    if (flags == BAR_SCREEN)
        return 7;
    return (flags & BAR_RIGHT) ? DGN_WHITE : 0;
}

void* UIW_COLOR_BAR::Query(int request, void* data, int classNumberWanted) {
    if (request == Q_GET_COLOR) {
        // With null data nothing is written and the null pointer itself is the answer.
        if (data)
            *static_cast<std::int32_t*>(data) = selectedColor;
        return data;
    }
    return UIW_WINDOW::Query(request, data, classNumberWanted);
}

void UIW_COLOR_BAR::Pick(int color, bool leftButton) {
    if (color < 0 || color >= DGN_COLOR_COUNT)
        return;
    // The choice is stored and redrawn before the service is looked up, so the bar still works on
    // its own when there is no editor.
    selectedColor = color;
    RedisplayObject(this);
    UI_WINDOW_OBJECT* editor =
        _serviceManager ? _serviceManager->FindService(ID_IMAGE_EDITOR) : nullptr;
    if (!editor)
        return;
    std::int32_t picked = color;
    // This is a comparison and not a mask, because 3 holds the bits of both other bars. The screen
    // bar sends two queries: one makes the pressed button paint transparent, the other sets the
    // colour shown for it.
    if (barFlags == BAR_SCREEN) {
        // The button that picked on the screen bar paints transparent cells, shown in the
        // picked colour.
        std::int32_t transparent = IMAGE_TRANSPARENT;
        editor->Query(leftButton ? DGN_IMAGE_EDITOR::I_SET_LEFT_COLOR
                                 : DGN_IMAGE_EDITOR::I_SET_RIGHT_COLOR,
                      &transparent, 0);
        editor->Query(DGN_IMAGE_EDITOR::I_SET_SCREEN_COLOR, &picked, 0);
        return;
    }
    editor->Query(barFlags == BAR_LEFT ? DGN_IMAGE_EDITOR::I_SET_LEFT_COLOR
                                       : DGN_IMAGE_EDITOR::I_SET_RIGHT_COLOR,
                  &picked, 0);
}

EVENT_TYPE UIW_COLOR_BAR::HandleEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    if (event.type == EV_SYSTEM && system && systemHandle && event.window == systemHandle &&
        (event.message == host::MSG_BUTTON1_DOWN || event.message == host::MSG_BUTTON2_DOWN)) {
        const host::Point point = host::UnpackPoint(event.param1);
        const host::Size size = system->QuerySize(systemHandle);
        colorCellWidth = DGN_ColorCellWidth(size.width, flags & OF_FRAMED);
        const int left = (flags & OF_FRAMED) ? 1 : 0;
        const int color = DGN_ColorAt(point.x, left, colorCellWidth);
        // A negative colour means no cell was hit. The press still counts as handled and does not
        // reach the base class.
        if (color >= 0)
            Pick(color, event.message == host::MSG_BUTTON1_DOWN);
        return event.type;
    }
    return UIW_WINDOW::HandleEvent(event);
}

EVENT_TYPE UIW_COLOR_BAR::Paint(const UI_EVENT&, EVENT_TYPE) {
    host::WindowSystem* system = ScreenHost();
    if (!screenDisplay || !system || !systemHandle)
        return 0;
    const host::Size size = system->QuerySize(systemHandle);
    const bool framed = flags & OF_FRAMED;
    colorCellWidth = DGN_ColorCellWidth(size.width, framed);
    const int left = framed ? 1 : 0;
    const int top = framed ? 1 : 0;
    // The last row inside the frame: a height of 20 gives rows 1 to 18 when framed and 0 to 19
    // when not.
    const int bottom = size.height - 1 - top;
    screenDisplay->BeginDrawing(systemHandle, 0, 0, size.width - 1, size.height - 1);
    const UI_PALETTE background = UI_StandardPalette(7);
    screenDisplay->DrawRectangle(systemHandle, 0, 0, size.width - 1, size.height - 1, &background,
                                 0, true, false, nullptr);
    for (int color = 0; color < DGN_COLOR_COUNT; ++color) {
        const UI_PALETTE cell = UI_StandardPalette(color);
        // With a frame and cells 10 pixels wide, colour 3 covers columns 31 to 40.
        const int x = left + color * colorCellWidth;
        screenDisplay->DrawRectangle(systemHandle, x, top, x + colorCellWidth - 1, bottom, &cell, 0,
                                     true, false, nullptr);
    }
    const UI_PALETTE outline = UI_StandardPalette(0);
    if (framed)
        screenDisplay->DrawRectangle(systemHandle, 0, 0, size.width - 1, size.height - 1, &outline,
                                     1, false, false, nullptr);
    // The chosen colour: a black outline with a white one inside, seen on every colour.
    const int x = left + selectedColor * colorCellWidth;
    screenDisplay->DrawRectangle(systemHandle, x, top, x + colorCellWidth - 1, bottom, &outline, 1,
                                 false, false, nullptr);
    const UI_PALETTE inner = UI_StandardPalette(DGN_WHITE);
    // The inner outline needs room: a cell 5 wide leaves it columns x + 1 to x + 3, and in smaller
    // cells the two outlines would hide nearly all of the colour.
    if (colorCellWidth > 4 && bottom - top > 4)
        screenDisplay->DrawRectangle(systemHandle, x + 1, top + 1, x + colorCellWidth - 2,
                                     bottom - 1, &inner, 1, false, false, nullptr);
    screenDisplay->EndDrawing(systemHandle);
    return 1;
}
