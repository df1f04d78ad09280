// UI_TRACKING_LOOP: the one modal mouse loop that moving and sizing objects, band selection,
// the image tools and the test run stand on. It takes events from the event manager itself
// and gives every mouse and key event, mapped for the tracked object, to Input, which says
// whether to go on, accept or cancel; everything else is looked after so that the program
// stays alive while the loop runs:
//   - host messages that are not input (paints above all) are dispatched as usual, with the
//     loop's outline hidden around them so that a repaint under it never leaves it torn; a
//     loop that left paints waiting would never let a headless script go on;
//   - a quit message or EV_EXIT ends the loop and is put back, so that the main loop leaves;
//   - library events of 10000 and above go to the window manager; every other command (a
//     close, a delete, a service request) is held back and put back after the loop, in its
//     order, so nothing the loop did not ask for destroys what it works on;
//   - when the tracked object is deleted meanwhile, the loop ends without touching it.
//
// Not here: what a drag means (the subclass), drawing the outline (UI_XOR_OUTLINE).
#pragma once

#include "framework/event.hpp"
#include "framework/event_map.hpp"
#include "framework/object_watch.hpp"

#include "host/message.hpp"

#include <vector>

class UI_WINDOW_OBJECT;
class UI_XOR_OUTLINE;

// What Input answers.
enum class TRACK_STEP {
    CONTINUE, // go on tracking
    ACCEPT,   // end: the drag is done (a release, Enter)
    CANCEL,   // end: the drag is abandoned (Esc)
};

// How Run ended.
enum class TRACK_END {
    ACCEPTED,
    CANCELLED,
    LEFT, // a quit or EV_EXIT (put back), or no more input can come
    GONE, // the tracked object was deleted; the loop touched nothing of it since
};

// Invariants:
//   1. Input is called only while the tracked object exists, with events of the kinds above.
//   2. Between Run's start and end the mouse is captured to the capture window (when one was
//      given); at the end the capture is released when it is still the loop's, the outline is
//      erased, the pointer image is restored, held-back events are back at the end of the
//      queue and events put back (and a quit or EV_EXIT) at its front.
//   3. Run never waits except inside the event manager's Get, and never spins: Get answers a
//      quit when no input can come any more.
class UI_TRACKING_LOOP {
public:
    // `tracked` maps the input (its event map, else the default map, with its class chain) and
    // is watched for deletion. The events come from UI_WINDOW_OBJECT::eventQueue.
    explicit UI_TRACKING_LOOP(UI_WINDOW_OBJECT* tracked);
    virtual ~UI_TRACKING_LOOP() = default;
    UI_TRACKING_LOOP(const UI_TRACKING_LOOP&) = delete;
    UI_TRACKING_LOOP& operator=(const UI_TRACKING_LOOP&) = delete;

    // ---- set-up, before Run
    // Sends all mouse input to this host window while the loop runs.
    void CaptureMouse(host::Handle window) { capture_ = window; }
    // The outline that follows the pointer: hidden around what the loop dispatches, erased at
    // the end. The caller owns it and moves it (from Input).
    void FollowWith(UI_XOR_OUTLINE* outline) { outline_ = outline; }
    // The mouse device's image while the loop runs (DM_VIEW .. DM_LAST), restored at the end.
    void ShowPointer(EVENT_TYPE image) { pointer_ = image; }
    // Maps input with this table instead of the tracked object's event map.
    void MapWith(const UI_EVENT_MAP* table) { map_ = table; }

    // Runs until Input accepts or cancels, the program is left, or the tracked object goes.
    TRACK_END Run();

    // The tracked object, null once it was deleted.
    UI_WINDOW_OBJECT* Tracked() const { return watch_.Gone() ? nullptr : tracked_; }
    // The input event Input saw last (the release or key that ended the loop, say).
    const UI_EVENT& LastInput() const { return lastInput_; }

protected:
    // A mouse message (the wheel and the begin-drag message too), a key message or a logical
    // input event put into the queue (EV_MOUSE_MOVE .. EV_CANCEL, EV_DOUBLE_CLICK, EV_UP ..
    // EV_PAGE_DOWN), with its meaning for the tracked object (`logical`: the mapped event;
    // for a library event its own type). Mouse positions are in `event.point` (screen,
    // top-left origin; ScreenToObject in host_event.hpp converts them). Input that Input
    // neither uses nor passes on is dropped.
    virtual TRACK_STEP Input(const UI_EVENT& event, EVENT_TYPE logical) = 0;

    // From Input: hands the event to the window manager as the main loop would (keys to the
    // focus, say), with the outline hidden meanwhile. It may delete the tracked object; the
    // loop then ends as GONE.
    void PassOn(const UI_EVENT& event) { Dispatch(event); }
    // From Input: the event goes back to the front of the queue when the loop ends, for the
    // main loop (a release or a press that ends a band, say). Put back in their order.
    void PutBack(const UI_EVENT& event) { putBack_.push_back(event); }

private:
    enum class KIND { INPUT, DISPATCH, HOLD, MANAGER, LEAVE };
    static KIND KindOf(const UI_EVENT& event);
    EVENT_TYPE Map(const UI_EVENT& event) const;
    void Dispatch(const UI_EVENT& event);
    void Finish(EVENT_TYPE previousPointer);

    UI_WINDOW_OBJECT* tracked_;
    UI_OBJECT_WATCH watch_;
    host::Handle capture_ = host::NO_WINDOW;
    UI_XOR_OUTLINE* outline_ = nullptr;
    EVENT_TYPE pointer_ = 0;
    const UI_EVENT_MAP* map_ = nullptr;
    UI_EVENT lastInput_;
    std::vector<UI_EVENT> heldBack_;
    std::vector<UI_EVENT> putBack_;
};
