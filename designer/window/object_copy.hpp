// A copy of an edited object made the way a file would make it: the object stores its record
// into a scratch storage and the copy is created from those bytes through its class's creation
// function with the designer object table, so that it comes back as an edit-mode object with
// everything it holds. Copy, cut and paste, duplicate and the clipboard all copy this way.
//
// Not here: the numbers the copy takes where it lands (object_numbering.hpp).
#pragma once

class UI_WINDOW_OBJECT;

// A copy of `object` with its class number, at (0, 0) of its parent and with its own size;
// null when the record could not be written or read back.
UI_WINDOW_OBJECT* DGN_CopyObject(UI_WINDOW_OBJECT& object);
