// The modal loop in which the person moves or sizes an edit-mode object with the mouse (or the
// arrow keys): an exclusive-or outline follows the pointer, snapped to the object's grid and
// kept inside its parent; a release accepts, Esc cancels and puts nothing back but the outline.
// An accepted change moves the grabbed edges of the object's stored region and places it
// anew on the screen.
//
// Not here: the arithmetic (move_size.hpp) and the class rules (move_size_rules.hpp), which this
// module feeds with a description of the object; what the press means besides (edit_mouse.hpp).
#pragma once

#include "designer/window/move_size_rules.hpp"

#include "framework/window_object.hpp"

// How a run ended.
enum class DGN_MOVE_SIZE_END {
    NOTHING,   // the object may not be moved that way, or the loop did not run
    UNCHANGED, // accepted where it started
    CHANGED,   // accepted somewhere else: the stored region changed
    CANCELLED, // Esc: the object is where it was
    GONE,      // the object was deleted while the loop ran
};

// The object as the class rules see it, filled from its own flag words.
DGN_MOVE_SIZE_SUBJECT DGN_SubjectOf(UI_WINDOW_OBJECT& object);

// Places `object` again after its stored region changed (`old` is its region before), with the
// members of an edit group, and draws what it uncovered.
void DGN_PlaceAgain(UI_WINDOW_OBJECT& object, const UI_REGION& old);

// Shows `object` at `region` (pixels of the area its parent places it in) without placing it:
// an edit group's members, whose stored regions are the group's business, move so.
void DGN_ShowAt(UI_WINDOW_OBJECT& object, const UI_REGION& region);

// Runs the loop for `object` from the press at `start` (a point in the object's own
// coordinates, those of its actualRegion). `sizeOnly`: the size command grabs the bottom-right
// corner whatever the point.
DGN_MOVE_SIZE_END DGN_RunMoveSize(UI_WINDOW_OBJECT& object, UI_EVENT::POINT start,
                                  bool sizeOnly = false);
