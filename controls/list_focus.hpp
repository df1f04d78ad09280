// The focus outline of the choice controls: the dotted rectangle that shows which item of a
// list, cell of a table or object of a group has the keyboard. One look for all of them, drawn
// through the display, so that a person sees where the arrows act.
#pragma once

#include "framework/display.hpp"

// Draws a dotted outline along the edges of `region` (every other pixel), in the foreground
// colour of `palette`: the colour of the item's text, so that it shows on a selected item's
// highlight as on a plain item. Only what lies inside `clip` (when given) is drawn.
void DrawFocusOutline(UI_DISPLAY* display, UI_SCREEN_ID screen, const UI_REGION& region,
                      const UI_PALETTE* palette, const UI_REGION* clip);
