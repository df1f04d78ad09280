// DGN_WINDOW's events and queries: selection, the editing commands, grouping, placement and
// undo; see edit_window.hpp.
#include "designer/window/edit_window.hpp"

#include "designer/window/band_selection.hpp"
#include "designer/window/constraint_cleanup.hpp"
#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_mouse.hpp"
#include "designer/window/edit_objects.hpp"
#include "designer/window/move_size_loop.hpp"
#include "designer/window/object_copy.hpp"
#include "designer/window/object_numbering.hpp"
#include "designer/window/window_editor_requests.hpp"

#include "designer/objects/alignment.hpp"
#include "designer/objects/object_editor.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/controls.hpp"
#include "framework/geometry.hpp"
#include "framework/help_stub.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/keyboard.hpp"
#include "host/message.hpp"

#include <optional>
#include <vector>

namespace {

// For lists that hold window objects only, since the element is cast without a check.
UI_WINDOW_OBJECT* NextOf(UI_WINDOW_OBJECT* object) {
    return static_cast<UI_WINDOW_OBJECT*>(object->Next());
}

} // namespace

// ---- queries

void* DGN_WINDOW::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    // The base class goes first, then the designer's own Initialize; Restore repeats the same pair
    // after it has loaded the window again.
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        Initialize();
        return this;
    case Q_ALLOWED_CHILDREN:
        // The cast only fits the list into Query's return type; the caller must treat it as
        // read-only.
        return const_cast<std::int16_t*>(AllowedChildren());
    case I_UPDATE_OBJECT_COMMANDS:
    case I_UPDATE_OBJECT_STATE:
        // Without an object in data, the question is about the selection.
        return AskEditor(request, data ? data : selectedObject);
    case I_RECORD_EDIT:
        RecordEdit();
        return this;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- events

EVENT_TYPE DGN_WINDOW::HandleEvent(const UI_EVENT& event) {
    // These types go to Command before the switch below sees them. A case added to Command for a
    // type outside this range has to be named here too, or it is never reached.
    if ((event.type >= OPT_EDIT_FIRST && event.type <= OPT_EDIT_LAST) ||
        event.type == DGN_SELECT_OBJECT || event.type == DGN_EDIT_OBJECT_EVENT ||
        event.type == DGN_PLACE_OBJECT || event.type == DGN_TOGGLE_IN_GROUP)
        return Command(event);
    switch (event.type) {
    case EV_ADD_OBJECT: {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
        if (!object)
            return -1;
        // A window or notebook put on a notebook page is the notebook's: a page of its own.
        if (parentObject && parentObject->IsA(ID_NOTEBOOK) &&
            (object->IsA(ID_WINDOW) || object->IsA(ID_NOTEBOOK)) && !DGN_Holds(*this, object))
            return parentObject->HandleEvent(event);
        // An object the window already holds skips the class checks and goes straight to the base
        // class.
        if (DGN_Holds(*this, object))
            return UIW_WINDOW::HandleEvent(event);
        // From here on the object is new to this window. A result of -1 means it was not taken,
        // and AddToSelection deletes a pasted group member on that answer.
        const std::int32_t checked = DGN_CheckedClass(*object);
        // An edit group is taken only by a window without a parent, never by a nested window or a
        // notebook page.
        if (!DGN_ListHolds(AllowedChildren(), checked) ||
            (checked == ID_EDIT_GROUP && parentObject))
            return -1;
        // A window has at most one pull-down menu, looked for among the support objects. A second
        // menu is refused; an item is passed on to the menu, or refused when there is none.
        if (checked == ID_PULL_DOWN_MENU || checked == ID_PULL_DOWN_ITEM) {
            UI_WINDOW_OBJECT* menu = nullptr;
            for (UI_ELEMENT* element = supportList.First(); element && !menu;
                 element = element->Next())
                if (static_cast<UI_WINDOW_OBJECT*>(element)->IsA(ID_PULL_DOWN_MENU))
                    menu = static_cast<UI_WINDOW_OBJECT*>(element);
            if (checked == ID_PULL_DOWN_MENU && menu)
                return -1;
            if (checked == ID_PULL_DOWN_ITEM)
                return menu ? menu->HandleEvent(event) : -1;
        }
        const EVENT_TYPE result = UIW_WINDOW::HandleEvent(event);
        // A support or frame object, or one left without a parent, makes the root window go
        // through its changed flags; for an ordinary client a redisplay is enough. Either way the
        // caller gets the result of the add itself.
        if (!object->parentObject || (object->flags & (OF_SUPPORT | OF_FRAME_AREA)))
            Root()->Query(Q_FLAGS_CHANGED, nullptr, 0);
        else
            UIW_WINDOW::HandleEvent(UI_EVENT(EV_REDISPLAY));
        return result;
    }
    case EV_SUBTRACT_OBJECT:
        // Remove relies on this -1 to learn that nothing was taken out.
        if (!DGN_Holds(*this, static_cast<UI_WINDOW_OBJECT*>(event.data)))
            return -1;
        return UIW_WINDOW::HandleEvent(event);
    case EV_DRAG_MOVE:
    case EV_DRAG_COPY:
    case EV_DRAG_DEFAULT:
        return DGN_PaletteDrag(*this, AllowedChildren(), event);
    case EV_DROP_MOVE:
    case EV_DROP_COPY:
    case EV_DROP_DEFAULT:
        return DGN_PaletteDrop(*this, AllowedChildren(), event);
    case DGN_SHOW_HELP: {
        // Help for the object the event names (its help context, the index without one).
        auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
        if (helpProvider)
            helpProvider->DisplayHelp(rootManager, object ? object->helpTopic : 0);
        return event.type;
    }
    case EV_KEY:
        return KeyCommand(event);
    case EV_CURRENT: {
        // The window in front shows itself in the window editor's status fields.
        const EVENT_TYPE result = UIW_WINDOW::HandleEvent(event);
        // Nested windows stay silent, so the status fields show the outer window.
        if (!parentObject)
            AskEditor(I_UPDATE_OBJECT_COMMANDS, this);
        return result;
    }
    case EV_DESTROY: {
        const EVENT_TYPE result = UIW_WINDOW::HandleEvent(event);
        // A save that waits to finish an exit keeps the fields as they are.
        if (!parentObject && !_deferredEvent && !_exitState)
            AskEditor(I_UPDATE_OBJECT_STATE, nullptr);
        return result;
    }
    case EV_UP:
    case EV_DOWN:
    case EV_LEFT:
    case EV_RIGHT:
        // The arrows the window manager maps move the selection, not the current field.
        if (selectedObject == this)
            return UIW_WINDOW::HandleEvent(event);
        // With the window itself selected there is nothing to nudge, so that case has gone to the
        // base class above; Shift is passed on as the second argument.
        return Nudge(event.type, (event.rawCode & host::SHIFT_SHIFT) != 0);
    case EV_SYSTEM:
        // Mouse messages are taken over only in edit mode; otherwise they reach the base class
        // like other system events.
        if (host::IsMouseMessage(event.message) && (state & ST_EDIT_MODE))
            return Mouse(event);
        return UIW_WINDOW::HandleEvent(event);
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

// Carries out one editing command on the selection. A command that cannot be done ends in Refuse,
// which beeps and returns -1; most others answer with the event's own type.
EVENT_TYPE DGN_WINDOW::Command(const UI_EVENT& event) {
    switch (event.type) {
    case OPT_EDIT_FIRST + 0: // cut
        return Remove(true);
    case OPT_EDIT_FIRST + 1: // copy
        return Copy();
    case OPT_EDIT_FIRST + 2: // paste
        // With no window editor or an empty clipboard the answer is null, which Paste refuses.
        return Paste(static_cast<UI_WINDOW_OBJECT*>(AskEditor(DGN_COPY_CLIPBOARD, nullptr)));
    case OPT_EDIT_FIRST + 3: // delete
        return Remove(false);
    case OPT_EDIT_FIRST + 4: // edit
        // Sent through HandleEvent again, so the menu command and a direct edit event share the
        // case further down.
        return HandleEvent(UI_EVENT(DGN_EDIT_OBJECT_EVENT, 0, selectedObject));
    case OPT_EDIT_FIRST + 5:   // move
    case OPT_EDIT_FIRST + 6: { // size
        // An object without a parent has nothing to be moved or sized within.
        if (!selectedObject->parentObject)
            return Refuse();
        const bool size = event.type == OPT_EDIT_FIRST + 6;
        const UI_REGION& r = selectedObject->actualRegion;
        // Sizing starts at the lower right corner, moving at the centre: a region from 10, 4 to
        // 30, 8 gives 30, 8 for size and 20, 6 for move.
        const UI_EVENT::POINT start =
            size ? UI_EVENT::POINT{r.right, r.bottom}
                 : UI_EVENT::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // Only a loop that ended with a change is recorded, so a cancelled move leaves no undo
        // step.
        if (DGN_RunMoveSize(*selectedObject, start,
                            size ? DGN_MOVE_SIZE_START::SIZE_COMMAND
                                 : DGN_MOVE_SIZE_START::MOVE_COMMAND) == DGN_MOVE_SIZE_END::CHANGED)
            RecordEdit();
        return event.type;
    }
    case OPT_EDIT_FIRST + 7: // group: the next press spans a band
        bandOnNextPress = true;
        return event.type;
    case OPT_EDIT_FIRST + 8: { // ungroup
        const bool changed = Ungroup();
        if (changed)
            RecordEdit();
        return changed ? event.type : 0;
    }
    case OPT_EDIT_UNDO:
    case OPT_EDIT_REDO: {
        // Null when there is no further step in that direction.
        const DGN_SNAPSHOT* snapshot =
            event.type == OPT_EDIT_UNDO ? history.Undo() : history.Redo();
        if (!snapshot || !Restore(*snapshot))
            return Refuse();
        // Set directly, because RecordEdit is not called here: the restored state is already one
        // of the history's steps.
        _fileModified = 1;
        return event.type;
    }
    case OPT_EDIT_SELECT_ALL:
        return SelectAll();
    case OPT_ALIGN_LEFT:
    case OPT_ALIGN_RIGHT:
    case OPT_ALIGN_TOP:
    case OPT_ALIGN_BOTTOM:
    case OPT_ALIGN_CENTRE_HORIZONTAL:
    case OPT_ALIGN_CENTRE_VERTICAL:
    case OPT_DISTRIBUTE_HORIZONTAL:
    case OPT_DISTRIBUTE_VERTICAL:
    case OPT_SAME_WIDTH:
    case OPT_SAME_HEIGHT:
        return Align(event.type);
    case OPT_EDIT_DUPLICATE: {
        if (selectedObject == this)
            return Refuse();
        UI_WINDOW_OBJECT* copy = DGN_CopyObject(*selectedObject);
        if (!copy)
            return Refuse();
        // The copy still carries the numbers of its original, so it is renumbered before it joins
        // the window.
        DGN_RenumberCopy(copy);
        UI_WINDOW_OBJECT* target =
            selectedObject->parentObject ? selectedObject->parentObject : this;
        // A copy of a group member goes into the window, not into the group.
        if (target == editGroup.get())
            target = this;
        // One line below the original, so the copy can be seen.
        const UI_REGION original = selectedObject->StoredRecordRegion();
        // Left and top are set but right and bottom are added to, so the size is kept only for a
        // copy whose region starts at 0, 0. With the original at 5, 3 and a copy of 0, 0 to 10, 1,
        // the result is 5, 4 to 15, 5.
        copy->storedRegion.left = original.left;
        copy->storedRegion.right += original.left;
        copy->storedRegion.top = original.top + 1;
        copy->storedRegion.bottom += original.top + 1;
        return AddToSelection(copy, target);
    }
    case DGN_TOGGLE_IN_GROUP: {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
        // A member has the group as its parent, which tells taking out from putting in.
        if (object && object->parentObject == editGroup.get()) {
            // Back into the window at its place; the group follows the members it keeps.
            editGroup->UI_LIST::Remove(object);
            // Must come before FitToMembers, since the member's place is relative to the group's
            // region as it still is here.
            object->storedRegion = DGN_OutOfGroup(object->storedRegion, editGroup->storedRegion);
            object->parentObject = this;
            UI_LIST::Add(object);
            // The members that stay are turned into window coordinates too, because FitToMembers
            // works out the group's new region from those, as it does in Align.
            for (UI_WINDOW_OBJECT* member = editGroup->First(); member; member = NextOf(member))
                member->storedRegion =
                    DGN_OutOfGroup(member->storedRegion, editGroup->storedRegion);
            editGroup->FitToMembers();
            // With the last member gone, Ungroup only takes the empty group out of the window's
            // list.
            if (editGroup->Empty())
                Ungroup();
            else
                ShowGroup();
        } else if (object && Contains(object) && !(object->flags & OF_FRAME_AREA)) {
            // Only a direct client outside the frame area gets here; anything else is refused.
            IntoGroup(object);
            ShowGroup();
        } else {
            return Refuse();
        }
        ShowSelection();
        return event.type;
    }
    case DGN_SELECT_OBJECT:
        // Without an object the selection stays and is only shown again.
        if (event.data)
            selectedObject = static_cast<UI_WINDOW_OBJECT*>(event.data);
        ShowSelection();
        return event.type;
    case DGN_EDIT_OBJECT_EVENT:
        if (event.data)
            selectedObject = static_cast<UI_WINDOW_OBJECT*>(event.data);
        // For a page, the notebook that holds it is edited instead.
        if (selectedObject->parentObject && selectedObject->parentObject->IsA(ID_NOTEBOOK))
            selectedObject = selectedObject->parentObject;
        OpenObjectEditor(selectedObject);
        ShowSelection();
        return event.type;
    case DGN_PLACE_OBJECT: {
        // Without this bit nothing is placed; the window editor is only asked to swap its tool.
        if (!(event.rawCode & 0x0100)) {
            AskEditor(DGN_SWAP_TOOL, nullptr);
            return event.type;
        }
        // No object for the current tool is not an error, so there is no beep.
        auto* object = static_cast<UI_WINDOW_OBJECT*>(AskEditor(DGN_NEW_TOOL_OBJECT, nullptr));
        if (!object)
            return event.type;
        // Numbered by the window it lands in (AddToSelection), whatever window is in front.
        DGN_ReleaseNumbersTakenIn(selectedObject->Root(), object);
        const int cellWidth = screenDisplay->cellWidth;
        const int cellHeight = screenDisplay->cellHeight;
        // The press in the selected object's client area (as it is without a host).
        const UI_EVENT::POINT at = ScreenToClient(selectedObject, event.point);
        // Width and height are taken before left and top are overwritten, so the object keeps its
        // size at the new place.
        const std::int32_t width = object->storedRegion.right - object->storedRegion.left;
        const std::int32_t height = object->storedRegion.bottom - object->storedRegion.top;
        // The point is in pixels and the region in cells, and the division cuts off the remainder.
        // With cells 8 wide, x = 50 gives left 6, and an object 10 wide ends at 16.
        object->storedRegion.left = at.x / cellWidth;
        object->storedRegion.top = at.y / cellHeight;
        object->storedRegion.right = object->storedRegion.left + width;
        object->storedRegion.bottom = object->storedRegion.top + height;
        return AddToSelection(object, selectedObject);
    }
    default:
        return EV_NOT_HANDLED;
    }
}

// A notebook page may hold other classes than an ordinary window, hence the second argument.
const std::int16_t* DGN_WINDOW::AllowedChildren() const {
    return DGN_AllowedChildren(ID_WINDOW, parentObject && parentObject->IsA(ID_NOTEBOOK));
}

EVENT_TYPE DGN_WINDOW::Refuse() {
    ScreenBeep();
    return -1;
}

// Passes a request to the window editor and returns its answer, or null when that service is not
// running. Callers that need an object back must be ready for null.
void* DGN_WINDOW::AskEditor(int request, void* data) {
    // Found again each time: the service may have gone before this window (at the end).
    windowEditor = _serviceManager ? _serviceManager->FindService(ID_WINDOW_EDITOR) : nullptr;
    return windowEditor ? windowEditor->Query(request, data, 0) : nullptr;
}

void DGN_WINDOW::ShowSelection() {
    AskEditor(I_UPDATE_OBJECT_COMMANDS, selectedObject);
}

// ---- cut, copy, paste, delete

EVENT_TYPE DGN_WINDOW::Remove(bool cut) {
    // Takes the selected object out of its parent, then hands it to the clipboard for a cut or
    // deletes it. The selection is moved off the object before anything is shown again.
    UI_WINDOW_OBJECT* object = selectedObject;
    // The window itself cannot be removed from within, and a table's record and header cannot be
    // removed on their own.
    if (!object || object == this || object->classNumber == ID_TABLE_RECORD ||
        object->classNumber == ID_TABLE_HEADER)
        return Refuse();
    UI_WINDOW_OBJECT* parent = object->parentObject ? object->parentObject : this;
    if (object == editGroup.get())
        parent = this;
    // The parent's constraints that place the removed objects go with them; those measured
    // from them are measured from the window instead.
    DGN_CleanConstraints(parent, object);
    if (object == editGroup.get()) {
        // The members' host windows sit in the window's own: they go with the group.
        for (UI_WINDOW_OBJECT* member = editGroup->First(); member; member = NextOf(member))
            member->HandleEvent(UI_EVENT(EV_DESTROY));
        // Called directly on the base class, past the checks in HandleEvent.
        UIW_WINDOW::SubtractObject(editGroup.get());
    } else if (parent->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, object)) == -1) {
        // The parent did not give the object up, so it is neither deleted nor put on the
        // clipboard.
        return Refuse();
    }
    // Its editors close; the string editor watches the field itself.
    DGN_OBJECT_EDITOR::TellOpenEditors(I_OBJECT_GONE, object);
    if (object == editGroup.get()) {
        // The group leaves its owning pointer, and a new empty one takes its place at once,
        // because the rest of the class uses editGroup without testing for null.
        DGN_EDIT_GROUP* group = editGroup.release();
        editGroup = std::make_unique<DGN_EDIT_GROUP>();
        if (cut)
            AskEditor(DGN_SET_CLIPBOARD, group);
        else
            delete group;
    } else if (cut) {
        // After a cut the object lives on with the clipboard and must not be deleted here.
        AskEditor(DGN_SET_CLIPBOARD, object);
    } else {
        delete object;
    }
    selectedObject = this;
    // Deleting inside a nested window moves the selection to that window's current object, so
    // several neighbours can be deleted in a row. After a cut, or without such an object, this
    // window's own current object is taken, or else the window.
    if (!cut && parent != this && parent->IsA(ID_WINDOW))
        if (auto* parentCurrent = static_cast<UIW_WINDOW*>(parent)->Current())
            selectedObject = parentCurrent;
    if (selectedObject == this && Current())
        selectedObject = Current();
    if (selectedObject == editGroup.get())
        selectedObject = this;
    UIW_WINDOW::HandleEvent(UI_EVENT(EV_REDISPLAY));
    RecordEdit();
    ShowSelection();
    return cut ? OPT_EDIT_FIRST + 0 : OPT_EDIT_FIRST + 3;
}

// Puts a copy of the selection on the clipboard and leaves the original where it is.
EVENT_TYPE DGN_WINDOW::Copy() {
    UI_WINDOW_OBJECT* copy = DGN_CopyObject(*selectedObject);
    if (!copy)
        return Refuse();
    AskEditor(DGN_SET_CLIPBOARD, copy);
    // The selection moves to the container, so a paste right after the copy lands beside the
    // original and not inside it.
    if (selectedObject->parentObject)
        selectedObject = selectedObject->parentObject == editGroup.get()
                             ? editGroup.get()
                             : selectedObject->parentObject;
    ShowSelection();
    return OPT_EDIT_FIRST + 1;
}

EVENT_TYPE DGN_WINDOW::Paste(UI_WINDOW_OBJECT* object) {
    if (!object)
        return Refuse();
    // The object gets new numbers before it is added, so it does not bring those of its original
    // into the window.
    DGN_RenumberCopy(object);
    UI_WINDOW_OBJECT* target = selectedObject;
    // These go to the window itself: a nested window refuses an edit group, and pull-down items
    // are passed on to the menu by the window's own EV_ADD_OBJECT. Nothing is pasted into the
    // group either.
    if (object->classNumber == ID_EDIT_GROUP || object->classNumber == ID_PULL_DOWN_ITEM ||
        target == editGroup.get())
        target = this;
    return AddToSelection(object, target);
}

// The common end of paste, duplicate and placing a tool object: number, add, select, record. The
// result is the paste command's number for all three, and -1 when nothing could be added.
EVENT_TYPE DGN_WINDOW::AddToSelection(UI_WINDOW_OBJECT* object, UI_WINDOW_OBJECT* target) {
    if (!target)
        target = this;
    // The numbers come from the window that receives the object, not the one in front; a
    // group takes none itself, only its members do.
    if (object->classNumber == ID_EDIT_GROUP)
        for (UI_WINDOW_OBJECT* member = static_cast<DGN_EDIT_GROUP*>(object)->First(); member;
             member = NextOf(member))
            DGN_NumberInto(Root(), member);
    else
        DGN_NumberInto(Root(), object);
    if (object->classNumber == ID_EDIT_GROUP) {
        // There is one group at a time, so the members of the current one return to the window
        // before the pasted ones are gathered.
        Ungroup();
        auto* pasted = static_cast<DGN_EDIT_GROUP*>(object);
        // The pasted group's members are placed where they were relative to each other.
        std::vector<UI_WINDOW_OBJECT*> members;
        // The pasted group is emptied into the vector before it is deleted, which keeps the
        // members and their order.
        while (UI_WINDOW_OBJECT* member = pasted->First()) {
            pasted->SubtractObject(member);
            members.push_back(member);
        }
        delete pasted;
        for (UI_WINDOW_OBJECT* member : members) {
            // Each member passes the same class checks as a single object. One that is refused is
            // deleted, and the others still go in.
            if (HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, member)) == -1) {
                delete member;
                continue;
            }
            IntoGroup(member);
        }
        // False when no member was accepted, so there is no group to show or record.
        if (!ShowGroup())
            return Refuse();
    } else if (UI_WINDOW_OBJECT* added = DGN_AddChild(*target, object)) {
        selectedObject = added;
    } else {
        return Refuse();
    }
    RecordEdit();
    ShowSelection();
    return OPT_EDIT_FIRST + 2;
}

// ---- grouping

void DGN_WINDOW::IntoGroup(UI_WINDOW_OBJECT* object) {
    // Only the lists change: the object stays on the screen where it is.
    UI_LIST::Remove(object);
    // The current object must be one in the window's list, which this one has just left.
    if (current == object)
        SetCurrent(nullptr);
    editGroup->AddObject(object);
}

// Gathers the clients the band selects into the group. The result is true whenever the group has
// members afterwards, including any it had before.
bool DGN_WINDOW::GroupBand(const UI_REGION& band) {
    std::vector<UI_WINDOW_OBJECT*> clients;
    std::vector<DGN_BAND_CANDIDATE> candidates;
    for (UI_WINDOW_OBJECT* client = First(); client; client = NextOf(client))
        if (client != editGroup.get()) {
            // Both vectors grow in step, so an index from DGN_BandSelection names the same client
            // in each.
            clients.push_back(client);
            // On the screen the band is in client pixels, as the actual regions are.
            candidates.push_back({OnScreen() ? client->actualRegion : client->storedRegion,
                                  (client->flags & OF_FRAME_AREA) != 0});
        }
    // The clients are moved only after the walk over the list has ended, because IntoGroup takes
    // them out of that list.
    for (std::size_t index : DGN_BandSelection(band, candidates))
        IntoGroup(clients[index]);
    const bool grouped = ShowGroup();
    ShowSelection();
    return grouped;
}

// Puts a group that has members into the window's list and selects it. It can be called again for
// a group already shown, since the list is checked first; an empty group gives false and changes
// nothing.
bool DGN_WINDOW::ShowGroup() {
    if (editGroup->Empty())
        return false;
    // Only into the list: the group has no host window, and takes no number as new objects do.
    if (!Contains(editGroup.get()))
        UI_LIST::Add(editGroup.get());
    editGroup->parentObject = this;
    selectedObject = editGroup.get();
    // The window draws the group's outline.
    UIW_WINDOW::HandleEvent(UI_EVENT(EV_REDISPLAY));
    return true;
}

// Returns the members to the window and takes the group out of its list. False means there were no
// members to return, so callers have nothing to record.
bool DGN_WINDOW::Ungroup() {
    if (editGroup->Empty()) {
        // A group emptied by DGN_TOGGLE_IN_GROUP is still in the list at this point.
        if (Contains(editGroup.get()))
            UI_LIST::Remove(editGroup.get());
        return false;
    }
    while (UI_WINDOW_OBJECT* member = editGroup->First()) {
        editGroup->UI_LIST::Remove(member);
        // Back to window coordinates, measured with the group's region, which is therefore cleared
        // only after the loop.
        member->storedRegion = DGN_OutOfGroup(member->storedRegion, editGroup->storedRegion);
        member->parentObject = this;
        // The group stays in the list as the mark to insert before, so the members end up at its
        // place in their own order.
        UI_LIST::InsertBefore(editGroup.get(), member);
    }
    UI_LIST::Remove(editGroup.get());
    editGroup->storedRegion = {};
    if (selectedObject == editGroup.get())
        selectedObject = this;
    UIW_WINDOW::HandleEvent(UI_EVENT(EV_REDISPLAY));
    ShowSelection();
    return true;
}

EVENT_TYPE DGN_WINDOW::SelectAll() {
    // Former members become clients again first, so the band can pick them along with the rest.
    Ungroup();
    // Wide enough on every side to take in objects placed at negative coordinates as well.
    UI_REGION everything{-32767, -32767, 32767, 32767};
    if (!GroupBand(everything))
        return 0;
    RecordEdit();
    return OPT_EDIT_SELECT_ALL;
}

// ---- undo

bool DGN_WINDOW::Restore(const DGN_SNAPSHOT& snapshot) {
    // Copied, because the name is still needed while the window's own fields are being loaded
    // again.
    const std::string name = objectName;
    // Without a storage the method stops here, before the window has been touched.
    VSK_STORAGE* storage = scratch.Hold(name.c_str(), snapshot);
    // Takes the window off the screen, destroys its contents, loads them again from the snapshot
    // and puts the window back. The order matters: nothing may still point at the old objects when
    // they go.
    if (!storage)
        return false;
    // The selection is kept by number: the objects themselves are made anew.
    const std::uint16_t selectedNumber = selectedObject != this && selectedObject != editGroup.get()
                                             ? selectedObject->objectNumber
                                             : 0;
    // Kept in a local, as it is needed again after the window has been taken out of the manager.
    UI_WINDOW_MANAGER* manager = rootManager;
    const bool shown = manager && manager->Contains(this);
    if (shown)
        manager->SubtractObject(this);
    // The members go back into the client list, so DestroyClients takes them too; the selection is
    // then moved to the window before its object goes.
    Ungroup();
    selectedObject = this;
    DestroyClients();
    supportList.DestroyAll();
    // These point at objects that have just been destroyed and are set anew by the load.
    titleObject = verticalScroll = horizontalScroll = defaultButton = nullptr;
    // Cleared beforehand, so the result at the end speaks only of this load.
    state &= static_cast<std::uint16_t>(~ST_READ_ERROR);
    // The designer's object table makes each stored object come back as its edit-mode class.
    UIW_WINDOW::LoadRecord(name.c_str(), storage, nullptr, DGN_DesignerObjectTable(),
                           DGN_DesignerUserTable());
    UIW_WINDOW::Query(Q_INITIALIZE, nullptr, 0);
    Initialize();
    // With number 0 the window or the group was selected, and the selection stays on the window.
    // The same happens when the snapshot has no object with the old number.
    if (selectedNumber)
        DGN_ForEachNumberedObject(this, [&](UI_WINDOW_OBJECT& object) {
            if (object.objectNumber == selectedNumber && &object != this)
                selectedObject = &object;
        });
    if (shown)
        manager->AddObject(this);
    ShowSelection();
    return !(state & ST_READ_ERROR);
}

// ---- object editors and alignment

void DGN_WINDOW::OpenObjectEditor(UI_WINDOW_OBJECT* object) {
    // A derived object is edited as the built-in class whose creation function its row has.
    const UI_ITEM* row = FindItemByValue(DGN_DesignerObjectTable(), object->classNumber);
    if (row && row->value >= ID_FIRST_DERIVED_ROW)
        for (const UI_ITEM* base = DGN_DesignerObjectTable(); base->value != ID_END; ++base)
            if (base->data == row->data && base->value < ID_FIRST_DERIVED_ROW) {
                // The first row with the same creation function decides which class's editor
                // opens.
                row = base;
                break;
            }
    // A class without a row is edited as a plain window or as a general object.
    const char* className = row                      ? row->text
                            : object->IsA(ID_WINDOW) ? UIW_WINDOW::_className
                                                     : UI_WINDOW_OBJECT::_className;
    DGN_EDITOR_CLASS_ROW editorRow;
    // Without a class row the editor keeps its default and adds no child class of its own.
    if (const DGN_CLASS_ENTRY* entry = DGN_FindClass(className))
        editorRow.defaultChildClassID = entry->defaultChildClassID;
    // The wait pointer covers the making of the editor; without a host there is no pointer to
    // change.
    if (host::WindowSystem* system = ScreenHost())
        system->SetPointer(host::SystemPointer::Wait);
    new DGN_OBJECT_EDITOR(object, className, editorRow);
    if (host::WindowSystem* system = ScreenHost())
        system->SetPointer(host::SystemPointer::Arrow);
}

EVENT_TYPE DGN_WINDOW::Align(EVENT_TYPE command) {
    // Empty for a command that is not an alignment, which is refused along with a selection other
    // than a group with members.
    const std::optional<ALIGNMENT> how = AlignmentOfCommand(command);
    if (!how || selectedObject != editGroup.get() || editGroup->Empty())
        return Refuse();
    // The members' regions in the window's coordinates, as the group holds them.
    std::vector<UI_WINDOW_OBJECT*> members;
    std::vector<UI_REGION> regions;
    for (UI_WINDOW_OBJECT* member = editGroup->First(); member; member = NextOf(member)) {
        members.push_back(member);
        // Member regions are stored relative to the group, so they are converted before they are
        // compared with each other.
        regions.push_back(DGN_OutOfGroup(member->storedRegion, editGroup->storedRegion));
    }
    const std::vector<UI_REGION> aligned = AlignRegions(*how, regions);
    // Nothing would move, so the command counts as done without an undo step.
    if (aligned == regions)
        return command;
    // The group's region follows its members; on the screen they move where they now are.
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->storedRegion = aligned[i];
    // Needs the members in window coordinates, as they were just set, and makes them relative to
    // the group again.
    editGroup->FitToMembers();
    // The aligned regions are used here, not the stored ones, because only they are still in the
    // window's coordinates after the group was fitted.
    if (OnScreen())
        for (std::size_t i = 0; i < members.size(); ++i)
            DGN_ShowAt(*members[i], aligned[i]);
    UIW_WINDOW::HandleEvent(UI_EVENT(EV_REDISPLAY));
    RecordEdit();
    return command;
}
