// DGN_WINDOW: a window being designed. It is a UIW_WINDOW in edit mode that owns the
// selection (the object the editing commands act on), the edit group that selects several
// objects at once, and the undo history of its stored record; it carries out the commands the
// window editor hands the front-most edit window (cut, copy, paste, delete, edit, move, size,
// group, ungroup, undo, redo, select all, duplicate, alignment), places the tool's objects where
// the user clicks, and stores itself so that no editing state reaches the resource file.
//
// Invariants:
//   1. `selectedObject` is the window itself, an object of its tree, or its edit group.
//   2. The edit group is in the client list exactly while it holds objects.
//   3. The undo history's current snapshot is the bytes the window stores now, after every
//      command that changed it (an object editor's change is recorded by I_RECORD_EDIT).
//
// Not here: the palette, the tool, the clipboard and the status fields (the window editor
// service, asked through its queries), the edit-mode objects (edit_objects.hpp).
#pragma once

#include "designer/window/edit_group.hpp"
#include "designer/window/snapshot_scratch.hpp"
#include "designer/window/undo_stack.hpp"

#include "framework/window.hpp"

#include <memory>

// An event of the edit window: help for the object in the data.
constexpr EVENT_TYPE DGN_SHOW_HELP = 6002;

class DGN_WINDOW : public UIW_WINDOW {
public:
    using LIBRARY_CLASS = UIW_WINDOW;

    // ---- construction
    // A new window at (left, top), width by height cells, named after the service manager's
    // generated window name, numbered 1, with border, maximize and minimize buttons, system
    // button and title.
    DGN_WINDOW(int left, int top, int width, int height);
    // Loaded by name from `storage` (no stream), or as a child from `stream`; null tables mean
    // the designer object table and its empty user table. A failed load leaves ST_READ_ERROR.
    DGN_WINDOW(const char* name, VSK_STORAGE_READ_ONLY* storage,
               VSK_STORAGE_OBJECT_READ_ONLY* stream = nullptr, UI_ITEM* objects = nullptr,
               UI_ITEM* users = nullptr);
    ~DGN_WINDOW() override;

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users);
    // A window child of another window: 20 by 5 cells at (0, 0), multiple selection, no
    // decorations; what the palette places.
    static DGN_WINDOW* NewChildWindow();

    // ---- slots
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    // With the edit group's members moved back into the window for the time of the store, so
    // that the file never holds a group.
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;

    // Stores the whole window under `name` into `storage` (the window takes the name), with the
    // designer object table: what a save and the window editor's store commands call. 0 or the
    // storage's error.
    int Store(const char* name, VSK_STORAGE* storage);

    // ---- selection
    UI_WINDOW_OBJECT* SelectedObject() const { return selectedObject; }
    DGN_EDIT_GROUP* EditGroup() const { return editGroup.get(); }

    // ---- undo
    const DGN_UNDO_STACK& History() const { return history; }
    // Takes a snapshot of the window as it is now and records it as an undo step (no step when
    // nothing changed); sets _fileModified when it made one.
    bool RecordEdit();

    // ---- grouping
    // Takes every client that is not a frame part and overlaps `band` (window coordinates,
    // touching counts) into the edit group, which becomes the selection; their constraints stay.
    // Whether the group holds objects.
    bool GroupBand(const UI_REGION& band);
    // Moves the group's members back into the window; whether it held any.
    bool Ungroup();

private:
    void Initialize();
    EVENT_TYPE Command(const UI_EVENT& event);
    EVENT_TYPE Refuse();
    // The notebook-page list for a page, else the window list.
    const std::int16_t* AllowedChildren() const;
    void* AskEditor(int request, void* data);
    void ShowSelection();
    EVENT_TYPE Remove(bool cut);
    EVENT_TYPE Copy();
    EVENT_TYPE Paste(UI_WINDOW_OBJECT* object);
    // Adds a pasted or placed object to `target` (the selection); the object is deleted when
    // it is refused.
    EVENT_TYPE AddToSelection(UI_WINDOW_OBJECT* object, UI_WINDOW_OBJECT* target);
    EVENT_TYPE SelectAll();
    // Opens the object editor of `object` (its derived class's base for a derived object).
    void OpenObjectEditor(UI_WINDOW_OBJECT* object);
    // An alignment command on the edit group's members.
    EVENT_TYPE Align(EVENT_TYPE command);
    // ---- input (edit_window_input.cpp)
    // The key rows: Delete, Ctrl+X, C, V, D, A, Z and Y; arrows nudge the selection by a
    // cell, with Shift they size it.
    EVENT_TYPE KeyCommand(const UI_EVENT& event);
    EVENT_TYPE Nudge(EVENT_TYPE direction, bool size);
    // A host mouse message on the window's own host windows.
    EVENT_TYPE Mouse(const UI_EVENT& event);
    // Spans a band from `start` (client coordinates) until the release and groups what it
    // takes; whether the group holds objects.
    bool BandSelect(UI_EVENT::POINT start);
    // Moves a client from the window into the edit group.
    void IntoGroup(UI_WINDOW_OBJECT* object);
    // Puts the edit group into the window as the selection when it holds objects; whether it
    // does.
    bool ShowGroup();
    // Puts the window back into the state of `snapshot`: its objects are loaded from it anew.
    bool Restore(const DGN_SNAPSHOT& snapshot);

    UI_WINDOW_OBJECT* selectedObject = nullptr;
    UI_WINDOW_OBJECT* windowEditor = nullptr;
    std::unique_ptr<DGN_EDIT_GROUP> editGroup;
    UI_WINDOW_OBJECT* storageService = nullptr;
    DGN_UNDO_STACK history;
    // Set by the group command: the next press spans a band whatever tool is chosen.
    bool bandOnNextPress = false;
    DGN_SNAPSHOT_SCRATCH scratch;
};
