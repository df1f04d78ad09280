// DGN_EDIT_GROUP (class 3010): the group an edit window uses to select several objects at once.
// It is drawn in its parent's host window as a dotted outline around its members and is moved
// and sized as one object; while it holds objects their stored regions are relative to it, and
// its own region is the union of theirs widened by DGN_EDIT_GROUP_MARGIN on each side.
//
// Not here: which objects the band takes (band_selection.hpp) and moving them between the
// window and the group (the edit window).
#pragma once

#include "framework/window.hpp"

class DGN_EDIT_GROUP : public UIW_WINDOW {
public:
    DGN_EDIT_GROUP();
    DGN_EDIT_GROUP(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users);
    UI_CREATOR CreatorFunction() const override { return New; }

    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    void* Query(int request, void* data, int classNumberWanted) override;
    // Both keep the region invariant: a member's region is made relative to the group on the
    // way in and to the window on the way out.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object) override;

    bool Empty() const { return First() == nullptr; }
    // With every member's stored region in the window's coordinates (after an alignment):
    // the group's region becomes their union widened by the margin, and theirs relative to it.
    void FitToMembers() { Refit(); }

private:
    void SetUp();
    // Every member's region in the window's coordinates, before the members change.
    void MembersToWindow();
    // The group's region from its members', in the window's coordinates.
    void Refit();
};
