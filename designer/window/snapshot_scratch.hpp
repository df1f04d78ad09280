// Where an edit window turns itself into an undo snapshot and back: a scratch storage (a
// temporary file in the system's temporary folder, since a memory-only storage holds no more
// than its block cache) in which the window stores itself by name, exactly as a save stores it
// into the file, and from which its loading constructor reads a snapshot again. The storage
// holds one window at a time, however many snapshots are taken; the history itself is
// DGN_UNDO_STACK.
//
// Not here: when to take a snapshot (after each editing command) and replacing the window on
// the screen by the one loaded back.
#pragma once

#include "designer/window/undo_stack.hpp"

#include "storage/storage.hpp"

class UIW_WINDOW;
struct UI_ITEM;

class DGN_SNAPSHOT_SCRATCH {
public:
    DGN_SNAPSHOT_SCRATCH();

    // The bytes of `window`'s object when it stores itself under its objectName with the given
    // tables (its own StoreRecord, so an edit window leaves its editing state out). 0, or the
    // storage's error with `bytes` empty.
    int Take(UIW_WINDOW& window, UI_ITEM* objects, UI_ITEM* users, DGN_SNAPSHOT& bytes);

    // The scratch storage holding `bytes` as the window `name`, ready for the window's loading
    // constructor; null when it cannot be written.
    VSK_STORAGE* Hold(const char* name, const DGN_SNAPSHOT& bytes);

private:
    VSK_STORAGE storage;
};
