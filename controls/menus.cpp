// UIW_POP_UP_MENU and UIW_PULL_DOWN_MENU: construction from item tables, initialization and
// the stored record. Both store the window record of UIW_WINDOW unchanged (common record,
// count, each item with its class number, window flags, compare-function name); the blank
// item that a pull-down menu's indentation puts in front is left out.
#include "controls/menus.hpp"

#include <string>

// Builds menus from item tables or stored records. Each constructor sends Q_INITIALIZE, directly
// or by delegation; the window sets itself up first, then the menu adds its flag, font and class
// numbers. Table rows become items that pass through AddObject, which marks them as menu items
// before the window takes them. A pull-down menu also tracks one blank item in indentItem:
// initialization inserts it, SubtractObject forgets it and StoreRecord takes it out while writing.
const char UIW_POP_UP_MENU::_className[] = "UIW_POP_UP_MENU";
const char UIW_PULL_DOWN_MENU::_className[] = "UIW_PULL_DOWN_MENU";

// ---- UIW_POP_UP_MENU

UIW_POP_UP_MENU::UIW_POP_UP_MENU(int left, int top, std::uint16_t windowFlagsGiven,
                                 std::uint16_t objectFlags, std::uint16_t objectAdvancedFlags)
    : UIW_WINDOW(left, top, 0, 0, objectFlags, objectAdvancedFlags) {
    // Must come before the request below, which adds WF_MENU to these flags; assigned later, it
    // would wipe that bit.
    windowFlags = windowFlagsGiven;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_POP_UP_MENU::UIW_POP_UP_MENU(int left, int top, std::uint16_t windowFlagsGiven,
                                 const UI_ITEM* items)
    : UIW_POP_UP_MENU(left, top, windowFlagsGiven, OF_FRAMED) {
    AddItems(items);
}

UIW_POP_UP_MENU::UIW_POP_UP_MENU(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users)
    : UIW_WINDOW(0, 0, 0, 0) {
    LoadRecord(name, storage, stream, objects, users);
    // Runs after the load so that WF_MENU is set whatever window flags the record held.
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_POP_UP_MENU::AddItems(const UI_ITEM* items) {
    // A null table adds nothing. Only a null text ends the table; an empty string still makes an
    // item. Item flags keep their low 16 bits, so 0x10001 becomes 0x0001.
    for (const UI_ITEM* row = items; row && row->text; ++row)
        AddObject(new UIW_POP_UP_ITEM(row->text, static_cast<std::uint16_t>(row->flags & 0xFFFF),
                                      BF_FLAT, OF_NO_FLAGS,
                                      reinterpret_cast<UI_USER_FUNCTION>(row->data), row->value));
}

namespace {

// The identifier a shown item carries in the host menu; 0 for an object that is not an item.
std::uint16_t ShownItemId(UI_WINDOW_OBJECT* object) {
    if (object->IsA(ID_POP_UP_ITEM))
        return static_cast<UIW_POP_UP_ITEM*>(object)->menuItemId;
    if (object->IsA(ID_PULL_DOWN_ITEM))
        return static_cast<UIW_PULL_DOWN_ITEM*>(object)->menuItemId;
    return 0;
}

// Adds `object` to `menu` as a window adds it and shows it when it is new to the menu.
UI_WINDOW_OBJECT* AddItem(UIW_WINDOW& menu, UI_WINDOW_OBJECT* object) {
    if (!object)
        return nullptr;
    object->AddClassNumber(ID_MENU_ITEM);
    const bool isNew = menu.IndexOf(object) < 0;
    UI_WINDOW_OBJECT* added = menu.UIW_WINDOW::AddObject(object);
    if (isNew)
        ShowAddedMenuItem(menu, object);
    return added;
}

UI_WINDOW_OBJECT* SubtractItem(UIW_WINDOW& menu, UI_WINDOW_OBJECT* object) {
    const bool wasIn = object && menu.IndexOf(object) >= 0;
    UI_WINDOW_OBJECT* subtracted = menu.UIW_WINDOW::SubtractObject(object);
    if (wasIn)
        ShowSubtractedMenuItem(menu, ShownItemId(object));
    return subtracted;
}

} // namespace

UI_WINDOW_OBJECT* UIW_POP_UP_MENU::AddObject(UI_WINDOW_OBJECT* object) {
    return AddItem(*this, object);
}

UI_WINDOW_OBJECT* UIW_POP_UP_MENU::SubtractObject(UI_WINDOW_OBJECT* object) {
    return SubtractItem(*this, object);
}

void* UIW_POP_UP_MENU::Query(int request, void* data, int classNumberWanted) {
    if (request != Q_INITIALIZE)
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    UIW_WINDOW::Query(request, data, 0);
    windowFlags |= WF_MENU;
    fontIndex = 2;
    AddClassNumber(ID_MENU);
    // Added after ID_MENU, so the more specific number is the one kept as the object's own class
    // number.
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_POP_UP_MENU));
    return nullptr;
}

// ---- UIW_PULL_DOWN_MENU

UIW_PULL_DOWN_MENU::UIW_PULL_DOWN_MENU(int indentationGiven, std::uint16_t objectFlags,
                                       std::uint16_t objectAdvancedFlags)
    : UIW_WINDOW(0, 0, 0, 0, static_cast<std::uint16_t>(objectFlags | OF_SUPPORT),
                 objectAdvancedFlags),
      indentation(static_cast<std::uint16_t>(indentationGiven)) {
    // The indentation is already set by the initializer list, and initialization reads it to build
    // the blank item.
    Query(Q_INITIALIZE, nullptr, 0);
}

// The delegated constructor has already inserted any blank item when the rows are added. Here a
// row's flags go to the item's submenu as window flags.
UIW_PULL_DOWN_MENU::UIW_PULL_DOWN_MENU(int indentationGiven, const UI_ITEM* items)
    : UIW_PULL_DOWN_MENU(indentationGiven, OF_SUPPORT | OF_FRAME_AREA | OF_FRAMED) {
    for (const UI_ITEM* row = items; row && row->text; ++row)
        AddObject(new UIW_PULL_DOWN_ITEM(row->text, static_cast<std::uint16_t>(row->flags),
                                         reinterpret_cast<UI_USER_FUNCTION>(row->data),
                                         row->value));
}

UIW_PULL_DOWN_MENU::UIW_PULL_DOWN_MENU(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                       UI_ITEM* users)
    : UIW_WINDOW(0, 0, 0, 0, OF_SUPPORT | OF_FRAME_AREA) {
    LoadRecord(name, storage, stream, objects, users);
    // A menu bar is always a support object, whatever its record says; OF_FRAME_AREA is only
    // the default the record replaces.
    flags |= OF_SUPPORT;
    // The indentation is still 0 here because it is not stored, so a loaded menu gets no blank
    // item.
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_PULL_DOWN_MENU::Initialize() {
    windowFlags |= WF_MENU;
    fontIndex = 2;
    accelerator = 255;
    AddClassNumber(ID_MENU);
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_PULL_DOWN_MENU));
    // The second test keeps a repeated Q_INITIALIZE from adding another blank. An indentation of 3
    // gives an item whose text is three spaces.
    if (indentation && !indentItem) {
        const std::string blanks(indentation, ' ');
        auto* item = new UIW_PULL_DOWN_ITEM(blanks.c_str());
        item->flags |= OF_NON_SELECTABLE;
        // The item is linked in directly, not through AddObject, so its class number and parent
        // are set by hand.
        item->AddClassNumber(ID_MENU_ITEM);
        item->parentObject = this;
        InsertBefore(First(), item);
        indentItem = item;
    }
}

void* UIW_PULL_DOWN_MENU::Query(int request, void* data, int classNumberWanted) {
    if (request != Q_INITIALIZE)
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    UIW_WINDOW::Query(request, data, 0);
    Initialize();
    return nullptr;
}

UI_WINDOW_OBJECT* UIW_PULL_DOWN_MENU::AddObject(UI_WINDOW_OBJECT* object) {
    return AddItem(*this, object);
}

UI_WINDOW_OBJECT* UIW_PULL_DOWN_MENU::SubtractObject(UI_WINDOW_OBJECT* object) {
    if (object && object == indentItem)
        indentItem = nullptr;
    return SubtractItem(*this, object);
}

int UIW_PULL_DOWN_MENU::StoreRecord(const char* name, VSK_STORAGE* storage,
                                    VSK_STORAGE_OBJECT* stream, UI_ITEM* objects, UI_ITEM* users) {
    if (!indentItem || IndexOf(indentItem) < 0)
        return UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    UI_ELEMENT* wasCurrent = current;
    // Remove is used because SubtractObject would clear indentItem, which is needed to put the
    // item back. With the blank and three items, three are written.
    Remove(indentItem);
    const int code = UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    // Position and current object are restored before returning, even when the store reports an
    // error.
    InsertBefore(First(), indentItem);
    SetCurrent(wasCurrent);
    return code;
}
