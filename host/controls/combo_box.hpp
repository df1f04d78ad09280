// The combo box: an entry (editable in the drop-down style, a plain display of the chosen item
// in the drop-down-list style) with a button that opens its list of items below it, above every
// other window. Items are chosen with the mouse (click in the list) or the keyboard (Up and
// Down move the selection, Alt+Down or F4 open the list, Enter chooses, Escape closes it and
// goes back). The owner hears when the entry's text changes, when the selection moves and when
// an item is chosen. The editable entry holds at most 255 characters; a long list shows a
// scroll bar when the scroll-bar class is registered.
//
// Not here: editing (the entry field child does it), sorting or any meaning of the items.
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/window_system.hpp"

#include <string_view>

namespace host {

inline constexpr std::string_view COMBO_BOX_CLASS = "ComboBox";
// The pop-up window of the open list (top-level, never active; made by the combo box).
inline constexpr std::string_view COMBO_LIST_CLASS = "ComboBoxList";

enum ComboBoxStyle : std::uint32_t {
    CBS_DROP_DOWN = 0,               // an editable entry and the list
    CBS_DROP_DOWN_LIST = 0x00010000, // the text is always one of the items
};

// Item indexes are 0-based; COMBO_NONE answers "no item" where an index is asked.
inline constexpr Param COMBO_NONE = ~Param{0};

enum ComboBoxMessage : std::uint32_t {
    // param1 = index to insert before (COMBO_NONE or past the end: at the end), param2 = a
    // zero-terminated text (code page 850). Answers the new item's index (COMBO_NONE for a null
    // text).
    CBM_INSERT_ITEM = MSG_COMBO_BOX_FIRST,
    CBM_DELETE_ITEM, // param1 = index; answers the items left (COMBO_NONE for a bad index)
    CBM_DELETE_ALL,
    CBM_QUERY_ITEM_COUNT,
    // param1 = index, param2 = a std::string* that receives the text; answers 1, 0 for a bad
    // index.
    CBM_QUERY_ITEM_TEXT,
    CBM_SET_ITEM_TEXT, // param1 = index, param2 = a zero-terminated text; answers 1 or 0
    // param1 = index or COMBO_NONE: selects it and shows its text, without notifying.
    CBM_SELECT_ITEM,
    CBM_QUERY_SELECTION, // the selected index, or COMBO_NONE
    CBM_SHOW_LIST,       // param1 = 1 opens the list, 0 closes it (keeping the selection)
    CBM_QUERY_LIST_SHOWN,
    CBM_SET_LIST_ROWS, // param1 = how many items the open list shows at most (1..100)
    CBM_QUERY_ENTRY,   // the entry field child (NO_WINDOW in the drop-down-list style)
    CBM_QUERY_LIST,    // the list's pop-up window while it is open, else NO_WINDOW
};

enum ComboBoxNotification : std::uint16_t {
    CBN_ENTRY_CHANGED = 1,     // the person edited the entry's text
    CBN_SELECTION_CHANGED = 2, // the person moved the selection (keys, or in the open list)
    CBN_ITEM_CHOSEN = 3,       // the person chose an item (a click in the list, or Enter)
    CBN_LIST_SHOWN = 4,
    CBN_LIST_HIDDEN = 5,
};

// Registers both classes; the drop-down style needs the entry field class too.
bool RegisterComboBoxClasses(WindowSystem& system);

} // namespace host
