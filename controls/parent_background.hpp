// The background a control shows its parent's colour on. A label, a group's frame and the
// cell of a check box or radio button have no colour of their own behind their text: they
// stand on their parent, so they take the background of the palette their parent fills its
// client with (on white windows white, in grey dialogs grey).
//
// Not here: choosing palettes (framework/palette.hpp) or drawing; a control calls these when
// it makes its host window or fills its cell.
#pragma once

#include "framework/window_object.hpp"

#include "host/window_system.hpp"

// The palette the parent of `object` fills its client with; null for an object without a
// parent or without a display.
const UI_PALETTE* ParentBackgroundPalette(UI_WINDOW_OBJECT* object);

// Gives the host window `window` (of `object`) the background of `palette` as its presentation
// colour, so that the host control fills with it; nothing without a palette or a display.
void SetHostBackground(UI_WINDOW_OBJECT* object, host::Handle window, const UI_PALETTE* palette);
