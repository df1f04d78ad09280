// CheckFlagSelection: the user function of the locale pages' choice boxes. The boxes of one
// choice (the order of a date's parts, a separator, the clock) are neighbours of one class
// among their siblings, and ticking one clears the others, so the page's flag word never holds
// two of them. A sibling of another class (the choice's prompt) ends the choice.
//
// It is the one row of the user table the editor's windows are loaded with.
#pragma once

#include "framework/item.hpp"
#include "framework/window_object.hpp"

// Acts on the selection (EV_SELECT) only: `object` is ticked and every ticked neighbour of its
// choice cleared, redrawn and marked changed. Answers `ccode`.
EVENT_TYPE DGN_CheckFlagSelection(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode);

// The user table of the editor's windows: CheckFlagSelection by its name, then ID_END.
UI_ITEM* DGN_I18nUserTable();
