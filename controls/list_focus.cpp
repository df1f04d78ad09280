// The dotted focus outline, drawn dot by dot as one-pixel lines so that every display draws it
// alike whatever its line styles.
#include "controls/list_focus.hpp"

void DrawFocusOutline(UI_DISPLAY* display, UI_SCREEN_ID screen, const UI_REGION& region,
                      const UI_PALETTE* palette, const UI_REGION* clip) {
    if (!display || region.right < region.left || region.bottom < region.top)
        return;
    const auto dot = [&](int x, int y) {
        display->DrawLine(screen, x, y, x, y, palette, 1, false, clip);
    };
    // The dots keep one phase around the corners: a pixel is drawn where x + y is even.
    for (int x = region.left; x <= region.right; ++x) {
        if (((x + region.top) & 1) == 0)
            dot(x, region.top);
        if (region.bottom != region.top && ((x + region.bottom) & 1) == 0)
            dot(x, region.bottom);
    }
    for (int y = region.top + 1; y < region.bottom; ++y) {
        if (((region.left + y) & 1) == 0)
            dot(region.left, y);
        if (region.right != region.left && ((region.right + y) & 1) == 0)
            dot(region.right, y);
    }
}
