// UIW_TOOL_BAR: construction and initialization; the stored record is the window's.
#include "controls/tool_bar.hpp"

const char UIW_TOOL_BAR::_className[] = "UIW_TOOL_BAR";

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
    Query(Q_INITIALIZE, nullptr, 0);
}

void* UIW_TOOL_BAR::Query(int request, void* data, int classNumberWanted) {
    if (request != Q_INITIALIZE)
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    UIW_WINDOW::Query(request, data, 0);
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_TOOL_BAR));
    if (!accelerator)
        accelerator = NO_HOT_KEY;
    return nullptr;
}
