// Where an object stands in its own units: what the window editor's status fields show. An
// object is placed in pixels, mini-cells or cells (its OF_PIXEL and OF_MINICELL flags); once it
// is shown its stored region is in pixels, and these functions turn it back into the numbers a
// person typed. Pure arithmetic on the display's metrics: no window is involved.
//
// Not here: finding the object's region (the window editor), drawing the status fields.
#pragma once

#include "framework/display_metrics.hpp"
#include "framework/region_list.hpp"

#include <cstdint>

enum class DGN_UNIT { PIXEL, MINICELL, CELL };

// The unit an object's flags place it in: OF_PIXEL, else OF_MINICELL, else cells.
DGN_UNIT DGN_UnitOf(std::uint16_t objectFlags);

// `region` (in pixels when `inPixels`, else already in the object's units) as the object's own
// units. `fieldSpacing`: the object is a field in a window shown in pixels, whose stored region
// lost the spacing above and below a line; it is added back before the cells are counted. On a
// text display, or for a region not in pixels, the numbers are the region's own. A mini-cell
// scale with a value below 1 is taken as 1 so that nothing divides by zero.
UI_REGION DGN_RegionInUnits(UI_REGION region, DGN_UNIT unit, bool inPixels, bool fieldSpacing,
                            const UI_DISPLAY_METRICS& metrics);
