// Keeps a window's geometry manager consistent when objects leave the window (cut, delete, a
// band taking them into the edit group): a constraint that places a removed object goes with
// it, and an attachment measured from a removed object is measured from the window instead.
//
// Retargeting rather than removing the attachment keeps what the window shows: an attachment
// whose reference cannot be found already falls back to the window when it is applied. Making
// that explicit clears the dead number, so an object numbered later with it is never caught.
//
// Not here: finding the manager (object number 0xFFF7 in the parent's support list) and the
// numbers of what was removed (DGN_NumbersInUse of the removed object).
#pragma once

#include <cstdint>
#include <set>

class UI_GEOMETRY_MANAGER;

struct DGN_CONSTRAINT_CLEANUP {
    int removed = 0;    // constraints taken out and deleted
    int retargeted = 0; // attachments now measured from the window
    friend bool operator==(const DGN_CONSTRAINT_CLEANUP&, const DGN_CONSTRAINT_CLEANUP&) = default;
};

// Deletes every constraint of `manager` whose target (the object, or its number while the
// target is not resolved) is in `removedNumbers`, and points every remaining attachment whose
// reference is in it at the window. Number 0 (the window itself) is never removed.
DGN_CONSTRAINT_CLEANUP DGN_RemoveConstraintsOf(UI_GEOMETRY_MANAGER& manager,
                                               const std::set<std::uint16_t>& removedNumbers);

class UI_WINDOW_OBJECT;

// The same for `removed` leaving `container`: the constraints of the container's geometry
// manager (object number 0xFFF7 in its support list) that place `removed` or anything inside
// it go, attachments measured from them are measured from the window. Nothing happens for a
// container without a manager.
DGN_CONSTRAINT_CLEANUP DGN_CleanConstraints(UI_WINDOW_OBJECT* container, UI_WINDOW_OBJECT* removed);
