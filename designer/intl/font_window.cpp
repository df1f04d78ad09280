// UIW_FONT_WINDOW: see font_window.hpp. The grid is measured from the host window's size at
// each paint and each click, so that a table of any size (any display scale) answers the
// cell that is drawn under the pointer.
#include "designer/intl/font_window.hpp"

#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "framework/event_map.hpp"
#include "framework/palette.hpp"
#include "framework/system_window.hpp"
#include "host/keyboard.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"

#include <algorithm>

const char UIW_FONT_WINDOW::_className[] = "UIW_FONT_WINDOW";

namespace {

// The request that tells the window around of a new code.
constexpr int Q_SET_CODE = 770;

// Standard colours (palette.hpp): 0 black, 1 blue, 7 light grey, 8 dark grey, 15 white.
constexpr UI_PALETTE CELL_PALETTE = UI_StandardPalette(0, 15);
constexpr UI_PALETTE GRID_PALETTE = UI_StandardPalette(8, 15);
constexpr UI_PALETTE CHOSEN_PALETTE = UI_StandardPalette(15, 1);
constexpr UI_PALETTE FOCUS_PALETTE = UI_StandardPalette(15, 1);

// The pixel where grid line `index` (0 to 16) stands across `extent` pixels.
int GridLine(int index, int extent) {
    return index * (extent - 1) / UIW_FONT_WINDOW::CELLS;
}

} // namespace

UIW_FONT_WINDOW::UIW_FONT_WINDOW(int left, int top, int width, int height)
    : UIW_WINDOW(left, top, width, height) {}

int UIW_FONT_WINDOW::CodeAt(int x, int y, int width, int height) {
    if (x < 0 || y < 0 || x >= width || y >= height || width < CELLS || height < CELLS)
        return -1;
    const int column = std::min(x * CELLS / width, CELLS - 1);
    const int row = std::min(y * CELLS / height, CELLS - 1);
    return column * CELLS + row;
}

void UIW_FONT_WINDOW::SetCode(int newCode) {
    newCode = std::clamp(newCode, 0, 255);
    if (newCode == code)
        return;
    code = newCode;
    RedisplayObject(this);
    // The window around follows the move (the string editor's code field shows it).
    if (parentObject)
        parentObject->Query(Q_SET_CODE, &code, 0);
}

int UIW_FONT_WINDOW::MovedCode(EVENT_TYPE logical) const {
    const int column = code / CELLS;
    const int row = code % CELLS;
    switch (logical) {
    case EV_UP:
        return row > 0 ? code - 1 : code;
    case EV_DOWN:
        return row < CELLS - 1 ? code + 1 : code;
    case EV_LEFT:
        return column > 0 ? code - CELLS : code;
    case EV_RIGHT:
        return column < CELLS - 1 ? code + CELLS : code;
    default:
        return code;
    }
}

void UIW_FONT_WINDOW::Choose(int chosen) {
    SetCode(chosen);
    // Posted, not sent: the editor inserts the code once the click is over.
    if (eventQueue)
        eventQueue->Put(UI_EVENT(T_CHOOSE_CODE, code), Q_END);
}

EVENT_TYPE UIW_FONT_WINDOW::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_UP:
    case EV_DOWN:
    case EV_LEFT:
    case EV_RIGHT:
        SetCode(MovedCode(event.type));
        return event.type;
    case EV_SELECT:
        Choose(code);
        return event.type;
    case EV_CURRENT:
    case EV_NON_CURRENT: {
        // The focus outline comes and goes with the focus.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        RedisplayObject(this);
        return answer;
    }
    default:
        break;
    }
    host::WindowSystem* system = ScreenHost();
    if (event.type == EV_SYSTEM && system && systemHandle && event.window == systemHandle &&
        !(state & ST_EDIT_MODE)) {
        // Space chooses the current cell, as a click on it does (Enter stays the dialog's).
        const host::KeyInfo key = host::UnpackKey(event.param1, event.param2);
        if (event.message == host::MSG_KEY && key.scanCode == host::SC_SPACE && !key.up &&
            !(key.shift & (host::SHIFT_CONTROL | host::SHIFT_ALT))) {
            Choose(code);
            return event.type;
        }
        const EVENT_TYPE logical = MapEvent(_eventMapTable, event, classChain, CHAIN_LENGTH);
        if (logical == EV_BEGIN_SELECT) {
            // The click makes the table current first, as any press on a field does.
            UI_WINDOW_OBJECT::HandleEvent(event);
            const host::Point point = host::UnpackPoint(event.param1);
            const host::Size size = system->QuerySize(systemHandle);
            // Host points run up from the bottom edge; the grid is laid out from the top.
            const int chosen = CodeAt(point.x, size.height - 1 - point.y, size.width, size.height);
            if (chosen >= 0)
                Choose(chosen);
            return event.type;
        }
    }
    return UIW_WINDOW::HandleEvent(event);
}

EVENT_TYPE UIW_FONT_WINDOW::Paint(const UI_EVENT&, EVENT_TYPE) {
    host::WindowSystem* system = ScreenHost();
    if (!screenDisplay || !system || !systemHandle)
        return 0;
    const host::Size size = system->QuerySize(systemHandle);
    const int width = size.width;
    const int height = size.height;
    screenDisplay->BeginDrawing(systemHandle, 0, 0, width - 1, height - 1);
    screenDisplay->DrawRectangle(systemHandle, 0, 0, width - 1, height - 1, &CELL_PALETTE, 0, true,
                                 false, nullptr);
    for (int column = 0; column < CELLS; ++column)
        for (int row = 0; row < CELLS; ++row) {
            const int cellCode = column * CELLS + row;
            const UI_REGION cell = {GridLine(column, width), GridLine(row, height),
                                    GridLine(column + 1, width), GridLine(row + 1, height)};
            const bool chosen = cellCode == code;
            if (chosen)
                screenDisplay->DrawRectangle(systemHandle, cell.left, cell.top, cell.right,
                                             cell.bottom, &CHOSEN_PALETTE, 0, true, false, nullptr);
            if (cellCode == 0)
                continue; // code 0 ends a text: nothing to draw
            const char shown[2] = {static_cast<char>(cellCode), '\0'};
            const int textWidth =
                screenDisplay->TextWidth(shown, systemHandle, FNT_IGNORE_UNDERSCORE);
            const int textHeight =
                screenDisplay->TextHeight(shown, systemHandle, FNT_IGNORE_UNDERSCORE);
            const int x = cell.left + std::max(0, (cell.right - cell.left - textWidth) / 2) + 1;
            const int y = cell.top + std::max(0, (cell.bottom - cell.top - textHeight) / 2);
            screenDisplay->DrawText(systemHandle, x, y, shown,
                                    chosen ? &CHOSEN_PALETTE : &CELL_PALETTE, 1, false, false,
                                    &cell, FNT_IGNORE_UNDERSCORE);
        }
    for (int line = 0; line <= CELLS; ++line) {
        const int x = GridLine(line, width);
        const int y = GridLine(line, height);
        screenDisplay->DrawLine(systemHandle, x, 0, x, height - 1, &GRID_PALETTE, 1, false,
                                nullptr);
        screenDisplay->DrawLine(systemHandle, 0, y, width - 1, y, &GRID_PALETTE, 1, false, nullptr);
    }
    if (state & ST_CURRENT) {
        // The focus: a white outline just inside the chosen (blue) cell.
        const int column = code / CELLS;
        const int row = code % CELLS;
        screenDisplay->DrawRectangle(systemHandle, GridLine(column, width) + 1,
                                     GridLine(row, height) + 1, GridLine(column + 1, width) - 1,
                                     GridLine(row + 1, height) - 1, &FOCUS_PALETTE, 1, false, false,
                                     nullptr);
    }
    screenDisplay->EndDrawing(systemHandle);
    return 1;
}
