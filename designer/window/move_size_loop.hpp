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

#include "framework/tracking_loop.hpp"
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

// How the edit window's tracking loops (moving and sizing, the band) end on an input they do
// not follow: a release or Enter accepts, Esc cancels, anything else goes on.
TRACK_STEP DGN_EndingStep(EVENT_TYPE logical);

// Places `object` again after its stored region changed (`old` is its region before), with the
// members of an edit group, and draws what it uncovered.
void DGN_PlaceAgain(UI_WINDOW_OBJECT& object, const UI_REGION& old);

// Shows `object` at `region` (pixels of the area its parent places it in) without placing it:
// an edit group's members, whose stored regions are the group's business, move so.
void DGN_ShowAt(UI_WINDOW_OBJECT& object, const UI_REGION& region);

// What starts the loop: a press of button 1, or the edit window's move or size command, for
// which the pointer is put on the object's middle (move) or bottom-right corner (size) and the
// arrow keys move it.
enum class DGN_MOVE_SIZE_START {
    PRESS,
    MOVE_COMMAND,
    SIZE_COMMAND,
};

// Runs the loop for `object` from `start`, a point in the object's own coordinates (those of
// its actualRegion): the press, or for a command the point the pointer is put on.
DGN_MOVE_SIZE_END DGN_RunMoveSize(UI_WINDOW_OBJECT& object, UI_EVENT::POINT start,
                                  DGN_MOVE_SIZE_START how = DGN_MOVE_SIZE_START::PRESS);
