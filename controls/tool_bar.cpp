// UIW_TOOL_BAR: construction and initialization (the stored record is the window's), and the
// row layout of the tools.
#include "controls/tool_bar.hpp"

#include "framework/region_list.hpp"
#include "host/window_system.hpp"

#include <algorithm>

const char UIW_TOOL_BAR::_className[] = "UIW_TOOL_BAR";

// Works in two passes: the tallest tool fixes the row height, then tools are placed. With a bar
// 100 wide and tools 40x20, 40x24 and 30x20, rows are 24 high; the third would reach 110, so it
// goes to (0, 24)-(29, 47) and the answer is 48.
std::int32_t LayToolsOut(std::int32_t barWidth, const std::vector<TOOL_SIZE>& tools,
                         std::vector<UI_REGION>* placed) {
    placed->clear();
    std::int32_t rowHeight = 1;
    for (const TOOL_SIZE& tool : tools)
        rowHeight = std::max(rowHeight, tool.height);
    // Sums are kept in 64 bits so that many or huge tools cannot overflow before `ClampCoordinate`
    // narrows them.
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool rowEmpty = true;
    for (const TOOL_SIZE& tool : tools) {
        // A tool that ends exactly at the edge stays, as 60 + 40 in 100 does. The `rowEmpty` test
        // keeps a tool wider than the bar from leaving an empty row above it.
        if (!rowEmpty && x + tool.width > barWidth) {
            x = 0;
            y += rowHeight;
        }
        // Regions include their right and bottom edges, hence the -1. The bottom uses the row
        // height, so shorter tools are stretched to fill their row.
        placed->push_back({ClampCoordinate(x), ClampCoordinate(y),
                           ClampCoordinate(x + tool.width - 1),
                           ClampCoordinate(y + rowHeight - 1)});
        x += tool.width;
        rowEmpty = false;
    }
    // `y` is the top of the last row, so its height is added; an empty bar answers 0 rather than
    // the minimum row height.
    return tools.empty() ? 0 : ClampCoordinate(y + rowHeight);
}

UIW_TOOL_BAR::UIW_TOOL_BAR(int left, int top, int width, int height, std::uint16_t windowFlagsGiven,
                           std::uint16_t objectFlags, std::uint16_t objectAdvancedFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags, objectAdvancedFlags) {
    windowFlags = windowFlagsGiven;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_TOOL_BAR::UIW_TOOL_BAR(const char* name, VSK_STORAGE_READ_ONLY* storage,
                           VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 6) {
    storedRegion = actualRegion = {0, 0, 20, 6};
    LoadRecord(name, storage, stream, objects, users);
    // Runs after the load so that the accelerator default is decided on what the load left.
    Query(Q_INITIALIZE, nullptr, 0);
}

void* UIW_TOOL_BAR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_TOOL_BAR));
        // Only a zero accelerator is replaced; one already set is kept.
        if (!accelerator)
            accelerator = NO_HOT_KEY;
        return nullptr;
    case Q_FLAGS_CHANGED:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        if (state & ST_REBUILD) {
            HandleEvent(UI_EVENT(EV_INITIALIZE));
            HandleEvent(UI_EVENT(EV_CREATE));
        }
        return nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE UIW_TOOL_BAR::HandleEvent(const UI_EVENT& event) {
    if (event.type == EV_CREATE_SYSTEM_WINDOW) {
        // Placed, not yet shown: the bar takes the height of its rows first.
        HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
        return UIW_WINDOW::HandleEvent(event);
    }
    if (event.type != EV_MINIMUM_SIZE)
        return UIW_WINDOW::HandleEvent(event);
    // The height used when wrapping is off or the bar has no tools. It comes from `storedRegion`,
    // which this handler leaves alone, so repeating the event does not make the bar grow.
    std::int64_t content = std::int64_t{storedRegion.bottom} - storedRegion.top + 1;
    if (!(windowFlags & WF_NO_WRAP) && First()) {
        std::vector<TOOL_SIZE> sizes;
        for (UI_WINDOW_OBJECT* tool = First(); tool;
             tool = static_cast<UI_WINDOW_OBJECT*>(tool->Next())) {
            // The layout is in pixels: a tool not yet placed is converted as placing would.
            if (!(tool->state & ST_PIXELS))
                tool->ConvertRegion(tool->storedRegion, (tool->flags & OF_FRAME_AREA) != 0);
            const UI_REGION& r = tool->storedRegion;
            sizes.push_back({ClampCoordinate(std::int64_t{r.right} - r.left + 1),
                             ClampCoordinate(std::int64_t{r.bottom} - r.top + 1)});
        }
        std::vector<UI_REGION> placed;
        // The width comes from `actualRegion`, so the bar must have been placed before this event
        // arrives.
        content = LayToolsOut(actualRegion.right - actualRegion.left + 1, sizes, &placed);
        std::size_t i = 0;
        // Walks the tools in the same order as the measuring loop, so `placed[i]` belongs to the
        // i-th tool; the list must not change between the two loops.
        for (UI_WINDOW_OBJECT* tool = First(); tool;
             tool = static_cast<UI_WINDOW_OBJECT*>(tool->Next()), ++i) {
            tool->storedRegion = placed[i];
        }
    }
    // An inclusive bottom would be top + content - 1, so this leaves two pixel rows below the
    // tools: top 0 and content 48 give bottom 49, a height of 50.
    actualRegion.bottom = ClampCoordinate(std::int64_t{actualRegion.top} + content + 1);
    return event.type;
}

EVENT_TYPE UIW_TOOL_BAR::Paint(const UI_EVENT& event, EVENT_TYPE ccode) {
    const EVENT_TYPE answer = UIW_WINDOW::Paint(event, ccode);
    host::WindowSystem* system = ScreenHost();
    if (!answer || !system || !systemHandle)
        return answer;
    const host::Size size = system->QuerySize(systemHandle);
    screenDisplay->BeginDrawing(systemHandle, 0, 0, size.width - 1, size.height - 1);
    screenDisplay->DrawLine(systemHandle, 0, size.height - 1, size.width - 1, size.height - 1,
                            PaletteFor(ccode, 0), 1, false, nullptr);
    screenDisplay->EndDrawing(systemHandle);
    return answer;
}
