// Menus: the menu bar (a child window along the top of its owner) and pop-up menus (top-level
// windows that never activate), which cascade from items of a bar or of another pop-up. Items
// carry an identifier the owner chooses, a text with a '~' hot-key mark and, after a tab, the
// name of a shortcut key; an item is a separator, or may be checked, disabled or open a
// submenu. Items can be inserted and removed while a menu is shown.
//
// While a menu is in use ("menu mode") the root (the bar, or the pop-up shown with MM_POPUP)
// holds the focus and the mouse capture: arrows move through the items and menus, Enter and a
// click choose, a hot key chooses its item, Escape goes back one menu, F1 asks for help on the
// highlighted item, and Alt or F10 leave. The window holding a bar passes it the keys nobody
// used: F10, or Alt pressed and released alone, enter the bar; Alt with a hot key opens its item;
// the bar answers 0 for the keys it does not use.
//
// Not here: what items do (the owner hears MN_ codes and asks MM_QUERY_NOTIFY_ITEM which item),
// and shortcut keys themselves (the key names are only shown).
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/window_rect.hpp"
#include "host/window_system.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::string_view MENU_BAR_CLASS = "MenuBar";
inline constexpr std::string_view MENU_CLASS = "Menu"; // pop-up menus and submenus

// A menu made of MENU_CLASS is a pop-up: make it a hidden child of the desktop (the menu code
// adds WS_NO_ACTIVATE) and give it an owner to hear its notifications; a submenu needs no
// owner, it tells the owner of the menu it was opened from.

enum MenuItemFlag : std::uint32_t {
    MIF_SEPARATOR = 0x0001,
    MIF_CHECKED = 0x0002,
    MIF_DISABLED = 0x0004,
};

struct MenuItem {
    std::uint16_t id = 0;
    std::string text; // code page 850, '~' before the hot key, "\t" before a key name
    std::uint32_t flags = 0;
    Handle submenu = NO_WINDOW; // a MENU_CLASS window the item opens
};

inline constexpr Param MENU_NONE = ~Param{0};

enum MenuMessage : std::uint32_t {
    // param1 = index to insert before (MENU_NONE or past the end: at the end), param2 = a
    // const MenuItem*. Answers the index, or MENU_NONE when the item is null or its submenu is
    // not a pop-up menu.
    MM_INSERT_ITEM = MSG_MENU_FIRST,
    // param1 = item id (this menu and its submenus). Answers 1 when an item was removed; its
    // submenu is closed and stays its maker's to destroy.
    MM_DELETE_ITEM,
    MM_QUERY_ITEM_COUNT,
    MM_QUERY_ITEM, // param1 = index, param2 = a MenuItem* to fill; answers 1 or 0
    // param1 = PackParam(item id, mask of MenuItemFlag), param2 = the new flags for the mask
    // (this menu and its submenus; MIF_SEPARATOR cannot change). Answers 1 or 0.
    MM_SET_ITEM_FLAGS,
    MM_QUERY_ITEM_FLAGS, // param1 = item id; answers its flags, or MENU_NONE
    MM_SET_ITEM_TEXT,    // param1 = item id, param2 = a zero-terminated text; answers 1 or 0
    // Pop-up menus: shows the menu with its top-left corner at param1 = PackPoint(desktop
    // coordinates, y up), kept on the screen, and enters menu mode.
    MM_POPUP,
    MM_START_MENU_MODE, // a bar: enters menu mode with the first item highlighted
    MM_END_MENU_MODE,   // closes every open menu; nothing is chosen
    MM_QUERY_MENU_MODE,
    MM_QUERY_NOTIFY_ITEM, // during a notification: the id of the item it is about
    MM_QUERY_NOTIFY_MENU, // during a notification: the menu it is about
    MM_QUERY_HIGHLIGHT,   // the id highlighted in this menu while it is in use, or MENU_NONE
    MM_QUERY_OPEN_MENU,   // the deepest open pop-up of this root, or NO_WINDOW
    // The item under param1 = PackPoint(window coordinates): answers its index (separators
    // and disabled items too), or MENU_NONE. In or out of menu mode, changing nothing: a
    // designer picks the items of an edited window's bar this way.
    MM_QUERY_ITEM_AT,
    // param1 = index, param2 = a WindowRect* that gets the item's area (window coordinates).
    // Answers 1, or 0 for an index out of range or a null rectangle.
    MM_QUERY_ITEM_RECT,
    MM_LAST = MM_QUERY_ITEM_RECT,
};

enum MenuNotification : std::uint16_t {
    MN_ITEM_CHOSEN = 1, // after menu mode ended
    MN_HIGHLIGHT = 2,   // the highlight moved (the item, or MENU_NONE & 0xFFFF for none)
    MN_HELP = 3,        // F1 on the highlighted item
    MN_OPENED = 4,      // a pop-up opened (the notify menu; the item that opened it, if any)
    MN_CLOSED = 5,      // a pop-up closed
};

bool RegisterMenuClasses(WindowSystem& system);

} // namespace host
