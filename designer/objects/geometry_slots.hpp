// What holds an object in place, as the geometry page shows it: six slots (the left, top,
// right and bottom edge, the width and the height), each filled from the constraint of the
// object's window that acts on it, and written back into that window's geometry manager.
//
// Window-free: the page window (geometry_page.hpp) moves values between its controls and the
// slots. Writing back touches only the slots that differ from what was filled, so that
// accepting an untouched page leaves every constraint's bytes alone; references are kept by
// object number, never looked up by name. Not here: applying constraints (framework/geometry).
#pragma once

#include "framework/geometry.hpp"

#include <array>
#include <cstdint>
#include <string>

// ---- slots

enum class SLOT_KIND : int { NONE = 6, ATTACHMENT = 7, RELATIVE = 8, DIMENSION = 9 };

enum GEOMETRY_SLOT_INDEX : int {
    SLOT_LEFT = 0,
    SLOT_TOP = 1,
    SLOT_RIGHT = 2,
    SLOT_BOTTOM = 3,
    SLOT_WIDTH = 4,
    SLOT_HEIGHT = 5,
    SLOT_COUNT = 6,
};

struct GEOMETRY_SLOT {
    // The constraint the slot was filled from; null when none acts on that side.
    UI_LAYOUT_CONSTRAINT* constraint = nullptr;
    SLOT_KIND kind = SLOT_KIND::NONE;
    // The object attached to by its object number; 0 is the window itself.
    std::uint16_t referenceNumber = 0;
    // An attachment's offset in cells, or a relative constraint's share in percent. A share
    // the constraint holds as another fraction (1/3) is shown rounded down (33) and kept as
    // it was unless the slot is changed.
    int value = 0;
    bool stretch = false;
    bool opposite = false;
    bool centreX = false;
    bool centreY = false;
    // A dimension's limits in cells; 0 means none.
    int minimum = 0;
    int maximum = 0;

    // The same as the user sees it (the constraint it came from aside).
    bool SameAs(const GEOMETRY_SLOT& other) const;
};

using GEOMETRY_SLOTS = std::array<GEOMETRY_SLOT, SLOT_COUNT>;

// The geometry manager among `window`'s support objects, or null.
UI_GEOMETRY_MANAGER* GeometryManagerOf(UIW_WINDOW* window);

// The slots of `object` (which has a parent window): every constraint of the parent's manager
// whose target is the object, in order, a later one for the same slot taking it over. The
// width and height slots without a dimension hold the object's size in cells as limits.
GEOMETRY_SLOTS FillGeometrySlots(UI_WINDOW_OBJECT* object);

struct GEOMETRY_STORE {
    bool changed = false; // a constraint was made, changed or removed
    // Why a change could not be made (the parent refused a new manager); empty when none.
    std::string refused;
};

// Writes back the slots of `edited` that differ from `loaded` (what FillGeometrySlots gave):
// a slot set to none removes its constraint, one whose kind changed gets a new constraint of
// that kind, one whose values changed has them set. The first constraint of a window makes its
// geometry manager; a parent that refuses it leaves every slot as it was.
GEOMETRY_STORE StoreGeometrySlots(UI_WINDOW_OBJECT* object, const GEOMETRY_SLOTS& loaded,
                                  const GEOMETRY_SLOTS& edited);
