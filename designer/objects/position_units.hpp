// The position page's arithmetic: an object's rectangle in any of the three units (pixels,
// mini-cells, cells) as the page shows it, and placing an object at a rectangle given in one of
// them, with the unit flags a store then writes. The conversions are the library's own (a
// placement's and a store's), run on a scratch object so that the edited one changes only when
// it is placed.
//
// Not here: which unit the page offers or which fields changed (the object editor).
#pragma once

#include "framework/window_object.hpp"

#include <cstdint>

enum class POSITION_UNIT { PIXEL, MINICELL, CELL };

struct POSITION {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const POSITION&, const POSITION&) = default;
};

// The unit the object is stored in: OF_PIXEL, else OF_MINICELL, else cells.
POSITION_UNIT UnitOf(const UI_WINDOW_OBJECT* object);

// The object's rectangle in `unit`: from its region in pixels (placed as the library places
// it when it is not on the screen yet), with a cell object's field spacing given back, then
// converted as a store of that unit converts it.
POSITION PositionInUnit(const UI_WINDOW_OBJECT* object, POSITION_UNIT unit);

// Places the object at `position` in `unit`: its unit flags become that unit's, its region
// the rectangle in pixels (ST_PIXELS), and it receives EV_SIZE with that region. A rectangle
// with a negative left or top, or a width or height below 1, changes nothing (false); one that
// reaches beyond what a stored 16-bit coordinate holds is cut to it.
bool PlaceInUnit(UI_WINDOW_OBJECT* object, POSITION_UNIT unit, POSITION position);
