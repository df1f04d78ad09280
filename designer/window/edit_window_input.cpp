// DGN_WINDOW's keys and mouse: the key rows of the editing commands, nudging the selection,
// presses on the window's free area (placing, band selection) and the band loop; see
// edit_window.hpp.
#include "designer/window/edit_window.hpp"

#include "designer/window/band_selection.hpp"
#include "designer/window/edit_mouse.hpp"
#include "designer/window/move_size_loop.hpp"

#include "designer/service/service_protocol.hpp"

#include "framework/display_outline.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/tracking_loop.hpp"

#include "host/keyboard.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"

namespace {

// A row matches only when the scan code and the Ctrl state both agree, so X without Ctrl or Delete
// with Ctrl finds no row. Shift is not compared, so Ctrl+Shift+Z still runs the Ctrl+Z row.
struct KEY_ROW {
    std::uint8_t scanCode;
    bool control;
    EVENT_TYPE command;
};

constexpr KEY_ROW keyRows[] = {
    {host::SC_DELETE, false, OPT_EDIT_FIRST + 3},
    {host::SC_PAD_PERIOD, false, OPT_EDIT_FIRST + 3},
    {host::SC_X, true, OPT_EDIT_FIRST + 0},
    {host::SC_C, true, OPT_EDIT_FIRST + 1},
    {host::SC_V, true, OPT_EDIT_FIRST + 2},
    {host::SC_D, true, OPT_EDIT_DUPLICATE},
    {host::SC_A, true, OPT_EDIT_SELECT_ALL},
    {host::SC_Z, true, OPT_EDIT_UNDO},
    {host::SC_Y, true, OPT_EDIT_REDO},
};

struct ARROW {
    std::uint8_t scanCode;
    EVENT_TYPE direction;
};
// Looked up only after keyRows has no match and only without Ctrl; Shift does not choose a row but
// turns the move into a sizing.
constexpr ARROW arrows[] = {
    {host::SC_UP, EV_UP},       {host::SC_DOWN, EV_DOWN},   {host::SC_LEFT, EV_LEFT},
    {host::SC_RIGHT, EV_RIGHT}, {host::SC_PAD_8, EV_UP},    {host::SC_PAD_2, EV_DOWN},
    {host::SC_PAD_4, EV_LEFT},  {host::SC_PAD_6, EV_RIGHT},
};

// The band the person spans from a press on the window's free area.
class BAND_LOOP : public UI_TRACKING_LOOP {
public:
    // The band starts as the single point of the press. The limits come from the window's region
    // first and are replaced by the host window's client size where there is one.
    BAND_LOOP(UIW_WINDOW& window, UI_EVENT::POINT start)
        : UI_TRACKING_LOOP(&window), start_(start), band_{start.x, start.y, start.x, start.y},
          limit_{0, 0, window.actualRegion.right - window.actualRegion.left,
                 window.actualRegion.bottom - window.actualRegion.top},
          outline_(UI_WINDOW_OBJECT::screenDisplay, DrawingWindow(&window)) {
        if (host::WindowSystem* system = ScreenHost(); system && window.systemHandle) {
            const host::Size size = system->QuerySize(window.systemHandle);
            // Limits are inclusive, hence the minus one: a client area of 300 by 200 gives 0 to
            // 299 and 0 to 199.
            limit_ = {0, 0, size.width - 1, size.height - 1};
        }
        CaptureMouse(window.systemHandle);
        FollowWith(&outline_);
        ShowPointer(DM_BAND);
        outline_.MoveTo(band_);
    }
    const UI_REGION& Band() const { return band_; }

protected:
    // Moves and presses stretch the band; every other logical event is left to DGN_EndingStep,
    // which decides whether the loop goes on.
    TRACK_STEP Input(const UI_EVENT& event, EVENT_TYPE logical) override {
        switch (logical) {
        case EV_MOUSE_MOVE:
        case EV_BEGIN_SELECT:
        case EV_CONTINUE_SELECT: {
            const UI_EVENT::POINT point = ScreenToClient(Tracked(), event.point);
            // Only a new press is tested against the limits; a move beyond them still stretches
            // the band.
            if (logical == EV_BEGIN_SELECT && (point.x < limit_.left || point.x > limit_.right ||
                                               point.y < limit_.top || point.y > limit_.bottom)) {
                // A press elsewhere ends the band and is the main loop's, as it came.
                PutBack(event);
                // Accepting keeps the band as last spanned, so BandSelect still groups what it
                // covers.
                return TRACK_STEP::ACCEPT;
            }
            // Computed from the fixed start point each time, not from the previous band, so the
            // pointer may cross to the other side of the start.
            band_ = DGN_BandRegion(start_.x, start_.y, point.x, point.y);
            outline_.MoveTo(band_);
            return TRACK_STEP::CONTINUE;
        }
        default:
            return DGN_EndingStep(logical);
        }
    }

private:
    UI_EVENT::POINT start_;
    UI_REGION band_;
    UI_REGION limit_;
    UI_XOR_OUTLINE outline_;
};

} // namespace

EVENT_TYPE DGN_WINDOW::KeyCommand(const UI_EVENT& event) {
    if (event.keyUp)
        return event.type;
    // The scan code is the top byte of the raw code: 0x53000000 gives 0x53.
    const auto scanCode =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(event.rawCode) >> 24);
    const bool control = (event.key.shiftState & host::SHIFT_CONTROL) != 0;
    const bool shift = (event.key.shiftState & host::SHIFT_SHIFT) != 0;
    for (const KEY_ROW& row : keyRows)
        if (row.scanCode == scanCode && row.control == control)
            return HandleEvent(UI_EVENT(row.command));
    for (const ARROW& arrow : arrows)
        if (arrow.scanCode == scanCode && !control)
            return Nudge(arrow.direction, shift);
    // Any other key changes nothing: a designed field is never typed into.
    return event.type;
}

// Works on a copy of the stored region and writes it back only after all checks, so a refused
// nudge leaves the object as it was. The window itself cannot be nudged.
EVENT_TYPE DGN_WINDOW::Nudge(EVENT_TYPE direction, bool size) {
    UI_WINDOW_OBJECT* object = selectedObject;
    if (!object || object == this || !object->parentObject)
        return Refuse();
    const DGN_MOVE_SIZE_SUBJECT subject = DGN_SubjectOf(*object);
    const bool across = direction == EV_LEFT || direction == EV_RIGHT;
    const int sign = (direction == EV_LEFT || direction == EV_UP) ? -1 : 1;
    // Sizing by keys moves only the right or bottom edge, so only that edge has to be allowed; a
    // move asks DGN_CanMove instead.
    if (size ? DGN_AllowedEdges(across ? DGN_EDGE_RIGHT : DGN_EDGE_BOTTOM, subject) == 0
             : !DGN_CanMove(subject))
        return Refuse();
    // On the screen regions are pixels and a step is a cell; off it they are cells.
    const bool pixels = Root()->systemHandle != 0;
    const std::int32_t step =
        sign * (pixels ? (across ? screenDisplay->cellWidth : screenDisplay->cellHeight) : 1);
    UI_REGION region = object->storedRegion;
    // A move shifts both edges, sizing only the far one. With a cell 8 wide, Left turns 16 to 55
    // into 8 to 47, while Shift+Left turns it into 16 to 47.
    if (!size)
        (across ? region.left : region.top) += step;
    (across ? region.right : region.bottom) += step;
    const DGN_SIZE_LIMITS limits = DGN_SizeLimits(subject, *screenDisplay);
    // Edges are inclusive, so 16 to 47 is 32 wide. The minimum size is checked only when sizing on
    // the screen; off it a region must merely not turn inside out.
    if (region.left < 0 || region.top < 0 ||
        (pixels && size &&
         (region.right - region.left + 1 < limits.minimumWidth ||
          region.bottom - region.top + 1 < limits.minimumHeight)) ||
        region.right < region.left || region.bottom < region.top)
        return Refuse();
    // Taken before the new region is stored, because DGN_PlaceAgain is given the place the object
    // leaves.
    const UI_REGION old = object->actualRegion;
    object->storedRegion = region;
    if (pixels)
        DGN_PlaceAgain(*object, old);
    RecordEdit();
    return direction;
}

EVENT_TYPE DGN_WINDOW::Mouse(const UI_EVENT& event) {
    // A window inside a window is an object of it: selected, moved and sized.
    if (parentObject) {
        const EVENT_TYPE handled = DGN_EditModeMouse(*this, event);
        return handled != EV_NOT_HANDLED ? handled : UIW_WINDOW::HandleEvent(event);
    }
    // Messages of the window's other host windows, such as its frame, stay with the library.
    if (event.window != systemHandle)
        return UIW_WINDOW::HandleEvent(event);
    const UI_EVENT::POINT point = ScreenToClient(this, event.point);
    // The group is drawn in the window: a press in its outline moves it.
    if (host::IsButtonMessage(event.message) && Contains(editGroup.get())) {
        const UI_REGION& group = editGroup->actualRegion;
        if (point.x >= group.left && point.x <= group.right && point.y >= group.top &&
            point.y <= group.bottom)
            return DGN_EditModeMouse(*editGroup, event);
    }
    if (event.message == host::MSG_BUTTON1_DOWN) {
        if (host::WindowSystem* system = ScreenHost())
            system->Activate(frameHandle ? frameHandle : systemHandle);
        // A press on the free area places the tool's object there; without a tool (or after
        // the group command) it spans a band.
        if (!bandOnNextPress) {
            // The window becomes the selection before placing, so that the object goes into it and
            // not into whatever was selected before.
            selectedObject = this;
            UI_EVENT place(DGN_PLACE_OBJECT, DGN_PLACE_BUTTON1);
            place.point = event.point;
            // Getting DGN_PLACE_OBJECT back means the press was not used for placing and goes on
            // to the band; any other answer ends it here.
            if (HandleEvent(place) != DGN_PLACE_OBJECT)
                return event.type;
        }
        // The old group is dissolved first, so that its members are clients of the window again
        // and the new band can take them.
        const bool wasGrouped = Ungroup();
        bandOnNextPress = false;
        const bool grouped = BandSelect(point);
        if (!grouped) {
            selectedObject = this;
            ShowSelection();
        }
        // A store writes the members at the group's position in the client list, so grouping or
        // ungrouping may change the stored order. RecordEdit makes no step when the bytes stay the
        // same.
        if (grouped || wasGrouped)
            RecordEdit();
        return event.type;
    }
    const EVENT_TYPE handled = DGN_EditModeMouse(*this, event);
    return handled != EV_NOT_HANDLED ? handled : UIW_WINDOW::HandleEvent(event);
}

// Runs its own input loop and returns when the band ends. A band that is not accepted groups
// nothing, and the caller then selects the window.
bool DGN_WINDOW::BandSelect(UI_EVENT::POINT start) {
    BAND_LOOP loop(*this, start);
    if (loop.Run() != TRACK_END::ACCEPTED)
        return false;
    return GroupBand(loop.Band());
}
