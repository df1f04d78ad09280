// Drawing the lists on their host windows: the frame, the background, every item that shows in
// the inner area (its text on the palette of its state, or the item's own drawing for owner-
// drawn lists and buttons; an item with no drawing of its own shows its text there too) and the
// outline of the current item while the list is current. The owner-drawn combo box draws its
// entry's item with the same PaintListItem.
#include "controls/list_focus.hpp"
#include "controls/lists.hpp"

#include "framework/system_window.hpp"

#include "host/window_system.hpp"

#include <algorithm>

namespace {

// An item is drawn only when the inner area holds all of it: a row cut in half at the bottom
// (or a column at the right) is not on the page the list scrolls by, and would show as half a
// row. One pixel past the far edge still counts as inside, as it does for scrolling; the item
// at the start of the inner area always shows, in a list too small to hold it whole.
bool Shows(const UI_REGION& item, const UI_REGION& inner) {
    if (item.left < inner.left || item.top < inner.top || item.left > inner.right ||
        item.top > inner.bottom)
        return false;
    const bool first = item.left == inner.left && item.top == inner.top;
    return first || (item.right <= inner.right + 1 && item.bottom <= inner.bottom + 1);
}

void PaintItem(UIW_WINDOW& list, UI_WINDOW_OBJECT* item, const UI_REGION& inner, EVENT_TYPE ccode) {
    const bool current = item == list.Current() && (list.state & ST_CURRENT);
    PaintListItem(list.systemHandle, item, current ? EV_CURRENT : ccode,
                  (list.windowFlags & WF_OWNER_DRAW) || item->IsA(ID_BUTTON), current,
                  list.fontIndex, inner);
}

} // namespace

void PaintListItem(UI_SCREEN_ID screen, UI_WINDOW_OBJECT* item, EVENT_TYPE itemCode, bool itemDraws,
                   bool focused, int fontIndex, const UI_REGION& clip) {
    UI_DISPLAY* display = UI_WINDOW_OBJECT::screenDisplay;
    // An item with no drawing of its own (a plain field answers 0) shows its text.
    if (!itemDraws || item->Paint(UI_EVENT(EV_REDISPLAY), itemCode) == 0) {
        const UI_REGION& r = item->actualRegion;
        const UI_PALETTE* palette = item->PaletteFor(itemCode, 0);
        display->DrawRectangle(screen, r.left, r.top, r.right, r.bottom, palette, 0, true, false,
                               &clip);
        const auto* text = static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0));
        if (text && *text) {
            const int height = r.bottom - r.top + 1;
            const int lineHeight =
                std::max(display->cellHeight - display->spaceAbove - display->spaceBelow,
                         display->TextHeight(text, screen, fontIndex));
            display->DrawText(screen, r.left + 2, r.top + std::max((height - lineHeight) / 2, 0),
                              text, palette, -1, false, false, &clip,
                              fontIndex | FNT_IGNORE_UNDERSCORE);
        }
    }
    // The item that has the keyboard is outlined in its text's colour.
    if (focused)
        DrawFocusOutline(display, screen, item->actualRegion, item->PaletteFor(EV_CURRENT, 0),
                         &clip);
}

void PaintList(UIW_WINDOW& list, EVENT_TYPE ccode) {
    UI_DISPLAY* display = UI_WINDOW_OBJECT::screenDisplay;
    host::WindowSystem* system = ScreenHost();
    if (!system || !list.systemHandle)
        return;
    const host::Size size = system->QuerySize(list.systemHandle);
    const UI_SCREEN_ID screen = list.systemHandle;
    display->BeginDrawing(screen, 0, 0, size.width - 1, size.height - 1);
    const UI_PALETTE* palette = list.PaletteFor(ccode, 0);
    display->DrawRectangle(screen, 0, 0, size.width - 1, size.height - 1, palette, 0, true, false,
                           nullptr);
    if (list.flags & OF_FRAMED)
        display->DrawRectangle(screen, 0, 0, size.width - 1, size.height - 1, palette, 1, false,
                               false, nullptr);
    const UI_REGION inner = ListInnerRegion(list);
    for (UI_WINDOW_OBJECT* item = list.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        if (Shows(item->actualRegion, inner))
            PaintItem(list, item, inner, ccode);
    display->EndDrawing(screen);
}

EVENT_TYPE UIW_VT_LIST::Paint(const UI_EVENT&, EVENT_TYPE ccode) {
    PaintList(*this, ccode);
    return ccode;
}

EVENT_TYPE UIW_HZ_LIST::Paint(const UI_EVENT&, EVENT_TYPE ccode) {
    PaintList(*this, ccode);
    return ccode;
}
