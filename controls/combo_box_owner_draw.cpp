// The owner-drawn combo box (its list has WF_OWNER_DRAW): the library draws the entry on the
// combo box's own host window (a frame, the current item drawn by the item itself in the
// entry area, a drop-down button at the right as wide as a vertical scroll bar) and shows the
// list as a window of its own directly below the entry while it is open.
//
// Invariants:
//   1. The list is open exactly while comboList has a host window; it is a child of the
//      desktop, in front of the windows, so that it may reach beyond the combo box's window.
//   2. Choosing an item in the open list (a click, the selection key) or the combo box losing
//      the keyboard closes the list; the entry then shows the list's current item.
#include "controls/combo_box.hpp"

#include "controls/list_focus.hpp"
#include "framework/system_window.hpp"

#include "host/message.hpp"
#include "host/system_values.hpp"
#include "host/window_system.hpp"

#include <algorithm>

namespace {

host::WindowSystem* HostOf(const UI_WINDOW_OBJECT& object) {
    host::WindowSystem* system = ScreenHost();
    return system && object.systemHandle && system->IsWindow(object.systemHandle) ? system
                                                                                  : nullptr;
}

} // namespace

bool UIW_COMBO_BOX::OwnerDrawn() const {
    return (windowFlags & WF_OWNER_DRAW) != 0;
}

bool UIW_COMBO_BOX::ListOpen() const {
    return comboList.systemHandle != 0;
}

UI_REGION UIW_COMBO_BOX::DropButtonRegion() const {
    host::WindowSystem* system = HostOf(*this);
    if (!system)
        return {0, 0, -1, -1};
    const host::Size size = system->QuerySize(systemHandle);
    const int width = std::min(system->QuerySystemValue(host::SystemValue::VerticalScrollBarWidth),
                               std::max(size.width - 2, 0));
    return {size.width - 1 - width, 1, size.width - 2, size.height - 2};
}

UI_REGION UIW_COMBO_BOX::EntryRegion() const {
    const UI_REGION button = DropButtonRegion();
    return {1, 1, button.left - 1, button.bottom};
}

void UIW_COMBO_BOX::OpenList() {
    host::WindowSystem* system = HostOf(*this);
    if (!system || ListOpen() || !screenDisplay)
        return;
    // Directly below the entry, as wide as the combo box, as many rows high as the list's
    // stored height in cells (its stored region is in pixels once it was shown).
    const host::Size size = system->QuerySize(systemHandle);
    const host::Point bottomLeft = system->MapPoint(systemHandle, host::DESKTOP, {0, 0});
    const int stored = comboList.storedRegion.bottom - comboList.storedRegion.top + 1;
    if (listHeight <= 0)
        listHeight = (comboList.state & ST_PIXELS)
                         ? std::max(stored, 1)
                         : std::clamp(stored, 1, 100) * screenDisplay->cellHeight + 2;
    const int height = listHeight;
    const int top = system->ScreenSize().height - bottomLeft.y;
    comboList.actualRegion = {bottomLeft.x, top, bottomLeft.x + size.width - 1, top + height - 1};
    comboList.clipRegion = comboList.actualRegion;
    // A drop-down, not a window of its own: the combo box's window stays the active one.
    comboList.systemStyle |= host::WS_NO_ACTIVATE;
    const host::Handle list = CreateSystemWindow(&comboList, UIW_VT_LIST::_className, nullptr,
                                                 nullptr, "", 0, host::DESKTOP);
    if (!list)
        return;
    system->SetZOrder(list, host::ZOrder::Top);
    // The keys stay with the combo box, which moves the list's current item: the list shows
    // it as the item with the keyboard.
    comboList.state |= ST_CURRENT;
    // The list lays its items out on its own window now (a second creation only reads the
    // window's place back).
    comboList.HandleEvent(UI_EVENT(EV_CREATE));
    comboList.ScrollEvent(UI_EVENT(EV_VSCROLL_CHECK));
    system->Show(list);
    RedisplayObject(&comboList);
    RedisplayObject(this);
}

void UIW_COMBO_BOX::CloseList() {
    if (!ListOpen())
        return;
    DestroySystemWindow(&comboList);
    comboList.systemHandle = 0;
    comboList.state &= static_cast<std::uint16_t>(~ST_CURRENT);
    RedisplayObject(this);
}

void UIW_COMBO_BOX::ItemChosen(UI_WINDOW_OBJECT* item) {
    if (item)
        SetEntryText(static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0)));
    CloseList();
    RedisplayObject(this);
}

EVENT_TYPE UIW_COMBO_BOX::OwnerDrawnMouse(const UI_EVENT& event) {
    if (event.message != host::MSG_BUTTON1_DOWN || (state & ST_EDIT_MODE))
        return UI_WINDOW_OBJECT::HandleEvent(event);
    // The press makes the combo box current; the entry and its button both open and close the
    // list, as the drop-down list of a choice does.
    UI_WINDOW_OBJECT::HandleEvent(event);
    if (ListOpen())
        CloseList();
    else if (!(flags & OF_NON_SELECTABLE) && comboList.First())
        OpenList();
    return event.type;
}

EVENT_TYPE UIW_COMBO_BOX::Paint(const UI_EVENT& event, EVENT_TYPE ccode) {
    host::WindowSystem* system = HostOf(*this);
    if (!OwnerDrawn())
        return UIW_WINDOW::Paint(event, ccode);
    if (!system || !screenDisplay)
        return 0;
    UI_DISPLAY* display = screenDisplay;
    const UI_SCREEN_ID screen = systemHandle;
    const host::Size size = system->QuerySize(systemHandle);
    const UI_PALETTE* palette = PaletteFor(ccode, 0);
    display->BeginDrawing(screen, 0, 0, size.width - 1, size.height - 1);
    display->DrawRectangle(screen, 0, 0, size.width - 1, size.height - 1, palette, 0, true, false,
                           nullptr);
    display->DrawRectangle(screen, 0, 0, size.width - 1, size.height - 1, palette, 1, false, false,
                           nullptr);
    // The drop-down button: a box with an arrow pointing down.
    const UI_REGION button = DropButtonRegion();
    display->DrawRectangle(screen, button.left, button.top, button.right, button.bottom, palette, 1,
                           false, false, nullptr);
    // The arrow, row by row in the text colour: a filled shape would take the background's.
    const int cx = (button.left + button.right) / 2;
    const int half = std::max((button.right - button.left) / 4, 2);
    const int top = (button.top + button.bottom) / 2 - half / 2;
    for (int row = 0; row <= half; ++row)
        display->DrawLine(screen, cx - half + row, top + row, cx + half - row, top + row, palette,
                          1, false, &button);
    // The current item, drawn by itself in the entry area: while it is drawn there it is the
    // combo box's, so that an item with a drawing of its own draws on the entry, not on the
    // open list.
    if (UI_WINDOW_OBJECT* item = comboList.Current()) {
        const UI_REGION entry = EntryRegion();
        const UI_REGION placed = item->actualRegion;
        UI_WINDOW_OBJECT* parent = item->parentObject;
        item->actualRegion = {entry.left + 1, entry.top + 1, entry.right - 1, entry.bottom - 1};
        item->parentObject = this;
        const bool focused = (state & ST_CURRENT) != 0;
        PaintListItem(screen, item, focused ? EV_CURRENT : ccode, item->IsA(ID_BUTTON), focused,
                      fontIndex, entry);
        item->parentObject = parent;
        item->actualRegion = placed;
    }
    display->EndDrawing(screen);
    return ccode;
}
