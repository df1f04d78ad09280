// The edit-mode family: for every library class the designer edits, a subclass that looks
// exactly like the library object but does not run. It carries ST_EDIT_MODE, keeps its
// designed advanced flags apart (they are stored unchanged while the working ones are
// cleared), accepts as a container only the classes of its allowed-children list, and lets the
// mouse select, move and size it instead of operating it. The designer's creation function of
// each class makes such an object, the plain library object during a test run, or a new object
// with the class's defaults.
//
// One template over the library class: the few parts that vary by class (edit mode at
// construction, the allowed children, what a container does around an added child) are rows of
// a table in edit_objects.cpp, looked up by class number.
//
// Not here: the edit window itself and its commands (edit_window.hpp), the move-size loop
// (move_size_loop.hpp), the palette and the tool (the window editor service).
#pragma once

#include "framework/window.hpp"

#include <cstdint>
#include <functional>
#include <utility>

// Query answered by every edit-mode container: its allowed-children list (const std::int16_t*,
// ended by -1).
constexpr int Q_ALLOWED_CHILDREN = 7012;

// ---- the lists and the creation functions

// The allowed-children list of a container class, ended by -1; null for a class that holds
// nothing. `notebookPage`: a window that is a page of a notebook.
const std::int16_t* DGN_AllowedChildren(std::int32_t containerClass, bool notebookPage = false);
// The class number a child is checked as: a library scroll bar (1005) as the horizontal or
// vertical bar (3000, 3001) its scroll flags make it, so that the lists need not name 1005
// beside them; every other object as its class number.
std::int16_t DGN_CheckedClass(const UI_WINDOW_OBJECT& child);
// Whether `list` (ended by -1) holds the class number.
bool DGN_ListHolds(const std::int16_t* list, std::int32_t classNumber);

// The designer's creation function of a class number of the designer object table (the check
// box 25, the radio button 26 and the scroll bars 3000 and 3001 included); null for none.
UI_CREATOR DGN_DesignerNew(std::int32_t classNumber);
// A new object of the class with its defaults at column 0, line 0, as the palette places it;
// null for a class without defaults.
UI_WINDOW_OBJECT* DGN_NewDefaultObject(std::int32_t classNumber);

// What both constructors of every edit-mode class end with: edit mode for the classes that
// enter it (the working advanced flags kept as the designed ones and cleared), and bit 0x1000
// of advancedFlags for a container.
void DGN_EnterEditMode(UI_WINDOW_OBJECT& object, std::int32_t classNumber);

// The edit-mode share of HandleEvent (adding and removing children, dragging and dropping
// palette classes, the mouse of an object in edit mode); what it leaves goes to `library`, the
// library class's own HandleEvent.
EVENT_TYPE DGN_EditEvent(UI_WINDOW_OBJECT& object, std::int32_t classNumber, const UI_EVENT& event,
                         const std::function<EVENT_TYPE(const UI_EVENT&)>& library);

// Whether `child` is already one of the container's objects: a client or support object, or
// (for the containers that keep them in a list of their own) one whose parent it is.
bool DGN_Holds(UI_WINDOW_OBJECT& container, const UI_WINDOW_OBJECT* child);

// Adds `object` (a new one: placed, pasted or dropped) to `container` with -400, and answers
// what was added: `object`, or for a notebook added to a notebook a new page in its place (the
// notebook is deleted; the page takes the next number of the notebook's root window). Null when
// the container refused it; the object is deleted then.
UI_WINDOW_OBJECT* DGN_AddChild(UI_WINDOW_OBJECT& container, UI_WINDOW_OBJECT* object);

// A palette button dragged over (-403, -404, -411) or dropped on (-405, -406, -412) the
// container `object`, whose allowed children are `allowed`: the drag shows whether the button's
// class may be dropped (0, or -1 for a refusal); the drop makes the button the window
// editor's tool, places the tool's object at the drop point (event.region's left and top, in
// the container's own coordinates) and selects it in its edit window. The drop's event type,
// or -1 when the class is refused or the container does not take the object (then deleted).
EVENT_TYPE DGN_PaletteDrag(UI_WINDOW_OBJECT& object, const std::int16_t* allowed,
                           const UI_EVENT& event);
EVENT_TYPE DGN_PaletteDrop(UI_WINDOW_OBJECT& object, const std::int16_t* allowed,
                           const UI_EVENT& event);

// ---- the family

template <class LIBRARY, std::int16_t ID> class DGN_EDIT_OBJECT : public LIBRARY {
public:
    using LIBRARY_CLASS = LIBRARY;

    // The library class's constructors, new or loading, then the edit-mode adjustments.
    template <class... ARGUMENTS>
    explicit DGN_EDIT_OBJECT(ARGUMENTS&&... arguments)
        : LIBRARY(std::forward<ARGUMENTS>(arguments)...) {
        DGN_EnterEditMode(*this, ID);
    }

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return DGN_DesignerNew(ID)(name, storage, stream, objects, users);
    }
    UI_CREATOR CreatorFunction() const override { return DGN_DesignerNew(ID); }

    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        return DGN_EditEvent(*this, ID, event, [this](const UI_EVENT& passed) {
            return LIBRARY::HandleEvent(passed);
        });
    }
    void* Query(int request, void* data, int classNumberWanted) override {
        if (request == Q_ALLOWED_CHILDREN)
            if (const std::int16_t* list = DGN_AllowedChildren(ID))
                return const_cast<std::int16_t*>(list);
        return LIBRARY::Query(request, data, classNumberWanted);
    }
};
