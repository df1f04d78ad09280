// DGN_EDIT_GROUP; see edit_group.hpp.
#include "designer/window/edit_group.hpp"

#include "designer/window/band_selection.hpp"
#include "designer/window/designer_tables.hpp"

#include "framework/system_window.hpp"

#include <vector>

// Starts with an empty region at the origin; the first Refit gives the group its real place.
DGN_EDIT_GROUP::DGN_EDIT_GROUP() : UIW_WINDOW(0, 0, 0, 0) {
    SetUp();
}

DGN_EDIT_GROUP::DGN_EDIT_GROUP(const char* name, VSK_STORAGE_READ_ONLY* storage,
                               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                               UI_ITEM* users)
    : UIW_WINDOW(name, storage, stream, objects, users) {
    SetUp();
}

// With neither a storage nor a stream there is nothing to load, so an empty group is made and the
// name and the two item tables are not used.
UI_WINDOW_OBJECT* DGN_EDIT_GROUP::New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                      VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                      UI_ITEM* users) {
    if (!storage && !stream)
        return new DGN_EDIT_GROUP();
    return new DGN_EDIT_GROUP(name, storage, stream, objects, users);
}

void DGN_EDIT_GROUP::SetUp() {
    state |= ST_EDIT_MODE | ST_SHARED_WINDOW | ST_PIXELS;
    // The flags are copied before the next line overwrites them; swapped, the designed value would
    // be lost.
    designAdvancedFlags = advancedFlags;
    advancedFlags = 0x0040;
    classNumber = ID_EDIT_GROUP;
    classChain[0] = ID_EDIT_GROUP;
    classChain[1] = ID_WINDOW;
}

EVENT_TYPE DGN_EDIT_GROUP::Paint(const UI_EVENT& event, EVENT_TYPE ccode) {
    (void)event;
    // A dotted frame around the members, drawn where the window paints its own area (the
    // members' host windows cover their part of it).
    if (!Empty() && parentObject)
        screenDisplay->DrawXorFrame(DrawingWindow(parentObject), actualRegion,
                                    UI_OUTLINE_STYLE{1, true, false});
    return ccode;
}

// Adding an object already held, subtracting one not held, or passing null changes nothing, and
// the event still counts as handled. The Contains tests matter because AddObject and
// SubtractObject do not make them.
EVENT_TYPE DGN_EDIT_GROUP::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_ADD_OBJECT: {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
        if (object && !Contains(object))
            AddObject(object);
        return event.type;
    }
    case EV_SUBTRACT_OBJECT: {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
        if (object && Contains(object))
            SubtractObject(object);
        return event.type;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

void* DGN_EDIT_GROUP::Query(int request, void* data, int classNumberWanted) {
    if (request == Q_INITIALIZE) {
        SetUp();
        return this;
    }
    return UIW_WINDOW::Query(request, data, classNumberWanted);
}

UI_WINDOW_OBJECT* DGN_EDIT_GROUP::AddObject(UI_WINDOW_OBJECT* object) {
    // Members back in window coordinates, the new one among them, then all of them relative
    // to the group's new region.
    MembersToWindow();
    UIW_WINDOW::AddObject(object);
    Refit();
    return object;
}

UI_WINDOW_OBJECT* DGN_EDIT_GROUP::SubtractObject(UI_WINDOW_OBJECT* object) {
    // The leaving object is converted while it is still a member, so it goes out with window
    // coordinates. Refit then works on the remaining members only.
    MembersToWindow();
    UIW_WINDOW::SubtractObject(object);
    Refit();
    return object;
}

void DGN_EDIT_GROUP::MembersToWindow() {
    // Uses the group's current region as the offset, so it must run before Refit replaces that
    // region, and only once per change.
    for (UI_WINDOW_OBJECT* member = First(); member;
         member = static_cast<UI_WINDOW_OBJECT*>(member->Next()))
        member->storedRegion = DGN_OutOfGroup(member->storedRegion, storedRegion);
}

// Expects each member in window coordinates. The regions are gathered first, the group's own
// region is derived from them, and only then are the members made relative to it.
void DGN_EDIT_GROUP::Refit() {
    std::vector<UI_REGION> regions;
    for (UI_WINDOW_OBJECT* member = First(); member;
         member = static_cast<UI_WINDOW_OBJECT*>(member->Next()))
        regions.push_back(member->storedRegion);
    storedRegion = DGN_EditGroupRegion(regions);
    // Drawn in its window at its stored place, which is in the window's pixels on the screen.
    actualRegion = clipRegion = storedRegion;
    for (UI_WINDOW_OBJECT* member = First(); member;
         member = static_cast<UI_WINDOW_OBJECT*>(member->Next()))
        member->storedRegion = DGN_IntoGroup(member->storedRegion, storedRegion);
}
