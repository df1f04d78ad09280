// The modal mouse loop (rules and invariants in tracking_loop.hpp).
#include "framework/tracking_loop.hpp"

#include "framework/display.hpp"
#include "framework/display_outline.hpp"
#include "framework/event_manager.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/window_system.hpp"

namespace {

// Null without a display, so callers test the answer before using it.
host::WindowSystem* Host() {
    return UI_WINDOW_OBJECT::screenDisplay ? UI_WINDOW_OBJECT::screenDisplay->hostSystem : nullptr;
}

// Both ranges include their ends and rest on the numeric order of the event constants: a new
// constant placed between two ends becomes input for the loop.
bool IsLogicalInput(EVENT_TYPE type) {
    return (type >= EV_MOUSE_MOVE && type <= EV_CANCEL) || type == EV_DOUBLE_CLICK ||
           (type >= EV_UP && type <= EV_PAGE_DOWN);
}

void Requeue(UI_EVENT_MANAGER* events, const UI_EVENT& event, int flags) {
    if (events) {
        events->Put(event, flags);
        return;
    }
    // Without a queue nobody will receive the event, so a text it carries is freed here. The copy
    // is needed because the event is passed as const.
    UI_EVENT dropped = event;
    FreeEventText(dropped);
}

// Library events from here on are not commands the loop could be hurt by.
constexpr EVENT_TYPE FIRST_PASSED_ON = 10000;

// Hides the outline for as long as something else may paint under it.
class HIDDEN_OUTLINE {
public:
    // A null outline makes both constructor and destructor do nothing, so Dispatch needs no test
    // of its own.
    explicit HIDDEN_OUTLINE(UI_XOR_OUTLINE* outline) : outline_(outline) {
        if (outline_)
            outline_->Hide();
    }
    ~HIDDEN_OUTLINE() {
        if (outline_)
            outline_->Show();
    }
    HIDDEN_OUTLINE(const HIDDEN_OUTLINE&) = delete;
    HIDDEN_OUTLINE& operator=(const HIDDEN_OUTLINE&) = delete;

private:
    UI_XOR_OUTLINE* outline_;
};

} // namespace

// tracked_ is a plain pointer that may dangle after other code has run; watch_ tells when, so it
// must be asked before tracked_ is used again.
UI_TRACKING_LOOP::UI_TRACKING_LOOP(UI_WINDOW_OBJECT* tracked)
    : tracked_(tracked), watch_(tracked) {}

UI_TRACKING_LOOP::KIND UI_TRACKING_LOOP::KindOf(const UI_EVENT& event) {
    if (event.type == EV_EXIT)
        return KIND::LEAVE;
    if (event.type == EV_SYSTEM) {
        if (event.message == host::MSG_QUIT)
            return KIND::LEAVE;
        // A drag the mouse begins belongs to the loop's mouse, not to a drag of its own.
        if (event.message == host::MSG_KEY || host::IsMouseMessage(event.message) ||
            event.message == host::MSG_MOUSE_WHEEL || event.message == host::MSG_BEGIN_DRAG)
            return KIND::INPUT;
        // A close asked of a frame would delete the window the loop may be working in.
        return event.message == host::MSG_CLOSE ? KIND::HOLD : KIND::DISPATCH;
    }
    if (IsLogicalInput(event.type))
        return KIND::INPUT;
    // System events and logical input were sorted out above, so only other library events are
    // judged by number: 10000 goes to the manager, 9999 is held until the loop ends.
    return event.type >= FIRST_PASSED_ON ? KIND::MANAGER : KIND::HOLD;
}

EVENT_TYPE UI_TRACKING_LOOP::Map(const UI_EVENT& event) const {
    if (event.type != EV_SYSTEM)
        return event.type;
    const auto* own = static_cast<const UI_EVENT_MAP*>(tracked_->eventMap);
    // The loop's own table goes before the object's, and the library's table is the last resort.
    // Only one is searched; a miss does not go on to the next.
    const UI_EVENT_MAP* table = map_ ? map_ : own ? own : _eventMapTable;
    return MapEvent(table, event, tracked_->classChain, UI_WINDOW_OBJECT::CHAIN_LENGTH);
}

// Without a manager only system events can be delivered. Run holds the manager's events back in
// that case, so none of them is lost here.
void UI_TRACKING_LOOP::Dispatch(const UI_EVENT& event) {
    HIDDEN_OUTLINE hidden(outline_);
    if (UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager)
        manager->HandleEvent(event);
    else if (host::WindowSystem* system = Host(); system && event.type == EV_SYSTEM)
        system->DispatchMessage(HostMessageOf(event, *system));
}

TRACK_END UI_TRACKING_LOOP::Run() {
    UI_EVENT_MANAGER* events = UI_WINDOW_OBJECT::eventQueue;
    if (watch_.Gone())
        return TRACK_END::GONE;
    if (!events)
        return TRACK_END::LEFT;
    host::WindowSystem* system = Host();
    // A refused capture is forgotten, so that Finish does not release one the loop never had.
    if (system && capture_ != host::NO_WINDOW && !system->SetCapture(capture_))
        capture_ = host::NO_WINDOW;
    EVENT_TYPE previousPointer = 0;
    if (pointer_) {
        previousPointer = events->DeviceState(EV_MOUSE, DEVICE_QUERY);
        events->DeviceState(EV_MOUSE, pointer_);
    }
    TRACK_END end = TRACK_END::LEFT;
    for (;;) {
        UI_EVENT event;
        if (events->Get(event, 0) != 0)
            break; // nothing can come any more
        const KIND kind = KindOf(event);
        if (kind == KIND::LEAVE) {
            // Put back at the front, so that the loop outside this one sees it too and ends as
            // well; the result stays LEFT.
            events->Put(event, 0);
            break;
        }
        if (kind == KIND::HOLD || (kind == KIND::MANAGER && !UI_WINDOW_OBJECT::rootManager)) {
            // Kept aside rather than requeued at once, because Get would go on handing it back to
            // this loop.
            heldBack_.push_back(event);
            continue;
        }
        if (kind == KIND::MANAGER || kind == KIND::DISPATCH) {
            Dispatch(event);
            if (watch_.Gone()) {
                end = TRACK_END::GONE;
                break;
            }
            continue;
        }
        lastInput_ = event;
        const TRACK_STEP step = Input(event, Map(event));
        // Asked before the step is looked at: an Input that accepts but deletes the object still
        // ends as GONE.
        if (watch_.Gone()) {
            end = TRACK_END::GONE;
            break;
        }
        if (step != TRACK_STEP::CONTINUE) {
            end = step == TRACK_STEP::ACCEPT ? TRACK_END::ACCEPTED : TRACK_END::CANCELLED;
            break;
        }
    }
    Finish(previousPointer);
    return end;
}

// Runs on each way out of the loop, also after the object was deleted, so it must not use
// tracked_.
void UI_TRACKING_LOOP::Finish(EVENT_TYPE previousPointer) {
    if (outline_)
        outline_->Erase();
    host::WindowSystem* system = Host();
    // Released only while it is still the loop's, since another window may have taken the capture
    // meanwhile.
    if (system && capture_ != host::NO_WINDOW && system->QueryCapture() == capture_)
        system->ReleaseCapture();
    UI_EVENT_MANAGER* events = UI_WINDOW_OBJECT::eventQueue;
    if (events && pointer_ && previousPointer <= DM_VIEW && previousPointer >= DM_LAST)
        events->DeviceState(EV_MOUSE, previousPointer);
    for (const UI_EVENT& event : heldBack_)
        Requeue(events, event, Q_END);
    // At the front, the last first, so that they come out in the order they were put back.
    for (auto event = putBack_.rbegin(); event != putBack_.rend(); ++event)
        Requeue(events, *event, 0);
    // Emptied so that a second Run does not queue the same events again.
    heldBack_.clear();
    putBack_.clear();
}
