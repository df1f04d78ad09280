// The move-size loop; see move_size_loop.hpp.
#include "designer/window/move_size_loop.hpp"

#include "designer/window/designer_tables.hpp"

#include "controls/controls.hpp"
#include "framework/display_outline.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/tracking_loop.hpp"
#include "framework/window.hpp"

#include "host/window_system.hpp"

namespace {

// OF_PIXEL is tested first and wins when both flags are set.
DGN_SNAP SnapOf(const UI_WINDOW_OBJECT& object) {
    if (object.flags & OF_PIXEL)
        return DGN_SNAP::PIXEL;
    if (object.flags & OF_MINICELL)
        return DGN_SNAP::MINI_CELL;
    return DGN_SNAP::CELL;
}

// The area the object may move in, in its own coordinates: its parent's drawing window.
UI_REGION ParentArea(const UI_WINDOW_OBJECT& object) {
    // The parent is used without a test; DGN_RunMoveSize turns away objects that have none before
    // it calls this.
    const UI_WINDOW_OBJECT* parent = object.parentObject;
    host::WindowSystem* system = ScreenHost();
    const host::Handle window = system ? DrawingWindow(parent) : host::NO_WINDOW;
    if (system && window != host::NO_WINDOW) {
        const host::Size size = system->QuerySize(window);
        return {0, 0, size.width - 1, size.height - 1};
    }
    // Without a host window the parent's own extent serves, shifted to start at 0. Regions are
    // inclusive, so right minus left is already the last valid coordinate.
    return {0, 0, parent->actualRegion.right - parent->actualRegion.left,
            parent->actualRegion.bottom - parent->actualRegion.top};
}

// Puts the host's pointer on `point` of `object`'s own coordinates.
void PutPointerAt(UI_WINDOW_OBJECT& object, UI_EVENT::POINT point) {
    host::WindowSystem* system = ScreenHost();
    if (!system)
        return;
    const UI_EVENT::POINT screen = ObjectToScreen(&object, point);
    // The host counts y upwards from the bottom of the desktop, the library downwards from the
    // top. On a desktop 1080 high, library y 0 becomes host y 1079.
    const host::Size desktop = system->QuerySize(host::DESKTOP);
    system->SetPointerPosition({screen.x, desktop.height - 1 - screen.y});
}

// Tracks a raw, unsnapped pointer position and derives the region from it on each followed input.
// The object is not changed while the loop runs; the caller reads Region() afterwards and applies
// it.
class MOVE_SIZE_LOOP : public UI_TRACKING_LOOP {
public:
    MOVE_SIZE_LOOP(UI_WINDOW_OBJECT& object, const DGN_MOVE_SIZE& drag)
        : UI_TRACKING_LOOP(&object), drag_(drag), region_(drag.start), pointerX_(drag.pressX),
          pointerY_(drag.pressY),
          outline_(UI_WINDOW_OBJECT::screenDisplay, DrawingWindow(object.parentObject)) {
        // The mouse is captured by the object's window, while the outline is drawn in the
        // parent's, because the region is expressed in the parent's drawing area and may leave the
        // object's old place.
        CaptureMouse(DrawingWindow(&object));
        FollowWith(&outline_);
        // Shows the outline at the starting region, before any input arrives.
        outline_.MoveTo(region_);
    }
    const UI_REGION& Region() const { return region_; }

protected:
    TRACK_STEP Input(const UI_EVENT& event, EVENT_TYPE logical) override {
        const UI_DISPLAY_METRICS& metrics = *UI_WINDOW_OBJECT::screenDisplay;
        switch (logical) {
        case EV_UP:
        case EV_DOWN:
        case EV_LEFT:
        case EV_RIGHT: {
            const bool across = logical == EV_LEFT || logical == EV_RIGHT;
            // The step is added to the raw pointer, not to the snapped region, so keys and mouse
            // feed the same calculation. A left or right key uses the horizontal grid, an up or
            // down key the vertical one.
            const std::int32_t step = DGN_KeyboardStep(across, drag_.snap, metrics);
            (across ? pointerX_ : pointerY_) +=
                (logical == EV_LEFT || logical == EV_UP) ? -step : step;
            // The pointer goes along, so that the mouse can take over where the keys left it.
            if (UI_WINDOW_OBJECT* tracked = Tracked())
                PutPointerAt(*tracked, {pointerX_, pointerY_});
            Follow(metrics);
            return TRACK_STEP::CONTINUE;
        }
        case EV_MOUSE_MOVE:
        case EV_BEGIN_SELECT:
        // A button press inside the loop only sets the position. For a loop started by a command,
        // it is the following release that accepts, through DGN_EndingStep.
        case EV_CONTINUE_SELECT: {
            const UI_EVENT::POINT point = ScreenToObject(Tracked(), event.point);
            pointerX_ = point.x;
            pointerY_ = point.y;
            Follow(metrics);
            return TRACK_STEP::CONTINUE;
        }
        default:
            return DGN_EndingStep(logical);
        }
    }

private:
    void Follow(const UI_DISPLAY_METRICS& metrics) {
        // Computed from the starting region and press point each time, never from the previous
        // result. Rounding therefore does not add up, and bringing the pointer back to the press
        // point restores the starting region, apart from a fixed height.
        region_ = DGN_DragRegion(drag_, pointerX_, pointerY_, metrics);
        outline_.MoveTo(region_);
    }

    DGN_MOVE_SIZE drag_;
    UI_REGION region_;
    std::int32_t pointerX_;
    std::int32_t pointerY_;
    UI_XOR_OUTLINE outline_;
};

// Puts the host window of `object` where its actual region says, in `area`.
void Reposition(UI_WINDOW_OBJECT& object, host::Handle area) {
    host::WindowSystem* system = ScreenHost();
    // An object without a host window of its own, or a parent without a drawing window, has
    // nothing to position on the host.
    if (!system || !object.systemHandle || area == host::NO_WINDOW)
        return;
    const host::Size size = system->QuerySize(area);
    const UI_REGION& r = object.actualRegion;
    // The host wants the bottom-left corner, counted from the bottom of the area, and a size. In
    // an area 200 high, a region from top 10 to bottom 29 goes to y 170 with height 20.
    system->SetPosition(object.systemHandle, r.left, size.height - r.bottom - 1,
                        r.right - r.left + 1, r.bottom - r.top + 1);
}

} // namespace

void DGN_PlaceAgain(UI_WINDOW_OBJECT& object, const UI_REGION& old) {
    UI_WINDOW_OBJECT* parent = object.parentObject;
    if (!parent)
        return;
    // Objects in the support list or frame area are handed to the root window as a flag change.
    // This path returns early, so the redraws at the end are not sent from here.
    if (object.flags & (OF_SUPPORT | OF_FRAME_AREA)) {
        object.Root()->Query(Q_FLAGS_CHANGED, nullptr, 0);
        return;
    }
    // These classes get the flag change themselves in place of the PlaceChild call used below.
    if (object.IsA(ID_GROUP) || object.IsA(ID_SPIN_CONTROL) || object.IsA(ID_COMBO_BOX)) {
        object.Query(Q_FLAGS_CHANGED, nullptr, 0);
    } else if (object.IsA(ID_EDIT_GROUP)) {
        // The group is drawn in its window; its members move with it, their regions being
        // relative to it.
        parent->PlaceChild(&object);
        // The members shift by the movement of the group's left and top edges. Dragging only its
        // right or bottom edge gives 0 and 0, so they stay where they are. `old` must therefore be
        // a copy taken before PlaceChild.
        const std::int32_t dx = object.actualRegion.left - old.left;
        const std::int32_t dy = object.actualRegion.top - old.top;
        for (auto* member = static_cast<UIW_WINDOW&>(object).First(); member;
             member = static_cast<UI_WINDOW_OBJECT*>(member->Next())) {
            const UI_REGION& r = member->actualRegion;
            DGN_ShowAt(*member, {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
        }
    } else {
        // Placing comes first, because Reposition reads the resulting actualRegion.
        parent->PlaceChild(&object);
        Reposition(object, DrawingWindow(parent));
    }
    object.HandleEvent(UI_EVENT(EV_REDISPLAY));
    // The parent draws again what the object uncovered.
    parent->HandleEvent(UI_EVENT(EV_REDISPLAY));
}

TRACK_STEP DGN_EndingStep(EVENT_TYPE logical) {
    switch (logical) {
    case EV_END_SELECT:
    case EV_SELECT:
        return TRACK_STEP::ACCEPT;
    case EV_CANCEL:
        return TRACK_STEP::CANCEL;
    default:
        return TRACK_STEP::CONTINUE;
    }
}

void DGN_ShowAt(UI_WINDOW_OBJECT& object, const UI_REGION& region) {
    // The stored region is left alone, so this changes where the object appears but not its saved
    // position.
    object.actualRegion = object.clipRegion = region;
    Reposition(object, DrawingWindow(object.parentObject));
    object.HandleEvent(UI_EVENT(EV_REDISPLAY));
}

DGN_MOVE_SIZE_SUBJECT DGN_SubjectOf(UI_WINDOW_OBJECT& object) {
    DGN_MOVE_SIZE_SUBJECT subject;
    subject.classNumber = object.classNumber;
    subject.isWindow = object.IsA(ID_WINDOW);
    subject.isList = object.IsA(ID_LIST);
    subject.frameArea = (object.flags & OF_FRAME_AREA) != 0;
    subject.sharedWindow = (object.state & ST_SHARED_WINDOW) != 0;
    // `flags` holds a different flag word depending on the class, so the rules must test the class
    // number before reading its bits. The first matching class wins, and an object matching none
    // leaves the field as constructed.
    if (object.IsA(ID_TABLE_HEADER))
        object.Query(Q_GET_FLAGS, &subject.flags, ID_TABLE_HEADER);
    else if (object.IsA(ID_TOOL_BAR))
        object.Query(Q_GET_FLAGS, &subject.flags, ID_WINDOW);
    else if (object.IsA(ID_SCROLL_BAR))
        subject.flags = static_cast<UIW_SCROLL_BAR&>(object).scrollFlags;
    else if (object.IsA(ID_BUTTON))
        object.Query(Q_GET_FLAGS, &subject.flags, ID_BUTTON);
    if (UI_WINDOW_OBJECT* parent = object.parentObject) {
        subject.parentClass = parent->classNumber;
        // Only the table record rule reads the parent's flags, and only under a table header, so
        // they are not fetched for other parents.
        if (parent->IsA(ID_TABLE_HEADER))
            parent->Query(Q_GET_FLAGS, &subject.parentFlags, ID_TABLE_HEADER);
    }
    return subject;
}

DGN_MOVE_SIZE_END DGN_RunMoveSize(UI_WINDOW_OBJECT& object, UI_EVENT::POINT start,
                                  DGN_MOVE_SIZE_START how) {
    const bool sizeOnly = how == DGN_MOVE_SIZE_START::SIZE_COMMAND;
    UI_WINDOW_OBJECT* parent = object.parentObject;
    if (!parent || parent->IsA(ID_NOTEBOOK) || (sizeOnly && object.IsA(ID_ICON)))
        return DGN_MOVE_SIZE_END::NOTHING;
    const UI_DISPLAY_METRICS& metrics = *UI_WINDOW_OBJECT::screenDisplay;
    const DGN_MOVE_SIZE_SUBJECT subject = DGN_SubjectOf(object);
    // A reference to the live region, not a copy: it changes as soon as the object is placed
    // again, and it must not be read once the object is deleted.
    const UI_REGION& region = object.actualRegion;
    // The size command takes the bottom-right corner whatever `start` is. The move command has no
    // case of its own: its `start` must lie outside the grab zones for a move to result.
    const unsigned grabbed = sizeOnly ? (DGN_EDGE_RIGHT | DGN_EDGE_BOTTOM)
                                      : DGN_EdgesAt(region, start.x, start.y, DGN_GrabZone(region));
    const unsigned edges = DGN_AllowedEdges(grabbed, subject);
    // A press on a forbidden edge does nothing instead of turning into a move. For example, the
    // middle of a one-line field's bottom edge grabs BOTTOM, which the rules remove. Once past
    // this test, no edges really means a move.
    if (grabbed != DGN_EDGE_NONE && edges == DGN_EDGE_NONE)
        return DGN_MOVE_SIZE_END::NOTHING;
    if (edges == DGN_EDGE_NONE && !DGN_CanMove(subject))
        return DGN_MOVE_SIZE_END::NOTHING;
    const DGN_MOVE_SIZE drag{region,
                             start.x,
                             start.y,
                             edges,
                             SnapOf(object),
                             ParentArea(object),
                             DGN_SizeLimits(subject, metrics)};
    // A command has no press to start from, so the pointer is brought to `start` before the loop
    // begins. The loop's offsets then count from where the pointer stands.
    if (how != DGN_MOVE_SIZE_START::PRESS)
        PutPointerAt(object, start);
    MOVE_SIZE_LOOP loop(object, drag);
    const TRACK_END end = loop.Run();
    // Tested before anything else, because `region` and `object` may not be touched after the
    // object is gone.
    if (end == TRACK_END::GONE)
        return DGN_MOVE_SIZE_END::GONE;
    // Nothing has been written to the object so far, so cancelling needs no restoring.
    if (end != TRACK_END::ACCEPTED)
        return DGN_MOVE_SIZE_END::CANCELLED;
    const UI_REGION moved = loop.Region();
    if (moved.left == region.left && moved.top == region.top && moved.right == region.right &&
        moved.bottom == region.bottom)
        return DGN_MOVE_SIZE_END::UNCHANGED;
    // Each edge moves by as much as its outline did: the stored region is in pixels here.
    const UI_REGION old = region;
    // Differences are added instead of copying `moved`, so an edge that did not move keeps its
    // stored value, even where stored and actual regions differ. Dragging the right edge by 16
    // changes only the stored right.
    object.storedRegion.left += moved.left - old.left;
    object.storedRegion.top += moved.top - old.top;
    object.storedRegion.right += moved.right - old.right;
    object.storedRegion.bottom += moved.bottom - old.bottom;
    // Comes after the stored region is updated, and gets the copied `old`, since placing
    // overwrites what `region` refers to.
    DGN_PlaceAgain(object, old);
    return DGN_MOVE_SIZE_END::CHANGED;
}
