// The notebook: a row of tabs on top and, below them, one page at a time. Pages are child
// windows the owner makes (as children of the notebook) and inserts; the notebook sizes them to
// its page area, shows the current one and hides the rest. A person turns pages by clicking a
// tab or with the keyboard (Left and Right, Ctrl+Page Up and Ctrl+Page Down, Home and End);
// the owner hears NBN_PAGE_SELECTED.
//
// Not here: what a page shows (it is the owner's window), and destroying pages: a deleted page
// is only hidden and forgotten, the window stays the owner's to destroy.
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/window_system.hpp"

#include <string_view>

namespace host {

inline constexpr std::string_view NOTEBOOK_CLASS = "Notebook";

// The tabs start 2 pixels from the left edge; each is as wide as the widest tab text plus two
// average character widths, and as high as a line of text plus 8 pixels (the current tab 2
// more). Pages fill the notebook below the tabs, 4 pixels in from its edges.
//
// Page indexes are 0-based; NOTEBOOK_NONE answers "no page" where a page or index is asked.
inline constexpr Param NOTEBOOK_NONE = ~Param{0};

enum NotebookMessage : std::uint32_t {
    // param1 = index to insert before (NOTEBOOK_NONE or past the end: at the end), param2 =
    // the page, a child window of the notebook. Answers the page's index, or NOTEBOOK_NONE when
    // the page is not a child of the notebook or is one of its pages already.
    NBM_INSERT_PAGE = MSG_NOTEBOOK_FIRST,
    // param1 = index. Hides the page and forgets it; answers its handle, or NO_WINDOW.
    NBM_DELETE_PAGE,
    NBM_QUERY_PAGE_COUNT,
    NBM_QUERY_PAGE, // param1 = index; answers the page's handle, or NO_WINDOW
    // Answers the index of the current page, or NOTEBOOK_NONE when there are no pages.
    NBM_QUERY_CURRENT_PAGE,
    // param1 = index: shows that page. No notification (the owner asked for it). Answers 1.
    NBM_TURN_TO_PAGE,
    // param1 = index, param2 = a zero-terminated text (code page 850, '~' marks a hot key).
    // Until it is set a tab shows its page's window text.
    NBM_SET_TAB_TEXT,
    // param1 = index, param2 = a std::string* that receives the tab's text. Answers 1.
    NBM_QUERY_TAB_TEXT,
    // param2 = a Rect* that receives the area every page is fitted to, in the notebook's
    // painter coordinates (top left, y down, right and bottom out). Answers 1.
    NBM_QUERY_PAGE_AREA,
};

enum NotebookNotification : std::uint16_t {
    NBN_PAGE_SELECTED = 1, // the person turned to another page (NBM_QUERY_CURRENT_PAGE)
};

bool RegisterNotebookClass(WindowSystem& system);

} // namespace host
