/*
 * Supplies the display's defaults: text measured at one cell per byte ("abc" is 24 pixels at cell
 * width 8), outlines moved by two exclusive-or frames, and a destructor that unhooks the shared
 * screen display.
 */
#include "framework/display.hpp"

#include "framework/window_object.hpp"

#include <cstring>

int UI_DISPLAY::TextWidth(const char* text, UI_SCREEN_ID, int) {
    return text ? static_cast<int>(std::strlen(text)) * cellWidth : 0;
}

UI_DISPLAY::~UI_DISPLAY() {
    if (UI_WINDOW_OBJECT::screenDisplay == this)
        UI_WINDOW_OBJECT::screenDisplay = UI_WINDOW_OBJECT::DefaultDisplay();
}

void UI_DISPLAY::DrawXorOutline(UI_SCREEN_ID screenID, const UI_REGION* oldRegion,
                                const UI_REGION* newRegion) {
    const UI_OUTLINE_STYLE style;
    for (const UI_REGION* region : {oldRegion, newRegion})
        if (region)
            DrawXorFrame(screenID, *region, style);
}
