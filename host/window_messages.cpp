// The message queue as the program sees it (rules 1 and 4 of window_system.hpp) and the routing
// of raw input to windows: keys to the focus, mouse input to the capture or the window under
// the pointer, with double clicks, held buttons and the start of drags.
#include "host/window_system.hpp"

#include <algorithm>
#include <cstdlib>

namespace host {
namespace {

// Raw input beyond this is dropped: a stalled program must not grow without bound.
constexpr std::size_t RAW_INPUT_CAPACITY = 4096;

// Buttons count from 1: a double click of button 2 gives MSG_BUTTON1_DOWN + 3 + 2.
std::uint32_t ButtonMessage(int button, InputKind kind, bool isDouble) {
    // The three messages of each button follow each other: down, up, double click.
    std::uint32_t base = MSG_BUTTON1_DOWN + static_cast<std::uint32_t>(button - 1) * 3;
    if (kind == InputKind::ButtonUp) {
        return base + 1;
    }
    return isDouble ? base + 2 : base;
}

// Indexed by button number less one, like pressWindow_ and pressPoint_.
constexpr std::uint32_t HELD_FLAGS[BUTTON_COUNT] = {MOUSE_BUTTON1_HELD, MOUSE_BUTTON2_HELD,
                                                    MOUSE_BUTTON3_HELD};

} // namespace

// ---- the program's side

bool WindowSystem::GetMessage(Message& message) {
    // The result can be ignored: a blocking call returns only once it has a message.
    NextMessage(message, Removal::Remove, Wait::Block);
    return message.message != MSG_QUIT;
}

bool WindowSystem::PeekMessage(Message& message, Removal removal) {
    return NextMessage(message, removal, Wait::Poll);
}

// Looks for work in a fixed order: posted messages, routed input, raw input, due timers, painting,
// and last the script or device. A step that may produce messages goes back to the top, so the
// more urgent sources are tried first again. Only a polling call can return false.
bool WindowSystem::NextMessage(Message& message, Removal removal, Wait wait) {
    for (;;) {
        while (posted_.Peek(message)) {
            // Messages for NO_WINDOW are meant for the program and pass; those for a window
            // destroyed since they were posted are skipped.
            if (message.window != NO_WINDOW && !IsWindow(message.window)) {
                posted_.Take(message); // its window is gone
                continue;
            }
            if (removal == Removal::Remove) {
                posted_.Take(message);
            }
            return true;
        }
        while (!inputMessages_.empty()) {
            message = inputMessages_.front();
            if (!IsWindow(message.window)) {
                inputMessages_.pop_front();
                continue;
            }
            if (removal == Removal::Remove) {
                inputMessages_.pop_front();
            }
            return true;
        }
        if (!rawInput_.empty()) {
            // Routed one at a time, and only when no earlier message waits. A key typed after a
            // click therefore goes to the window that the click's handler gave the focus, not to
            // the one that had it when the key was pressed.
            InputEvent event = rawInput_.front();
            rawInput_.pop_front();
            RouteInput(event);
            continue;
        }
        if (PostDueTimers()) {
            continue;
        }
        if (Handle dirty = FirstDirtyWindow(); dirty != NO_WINDOW) {
            // Made from the state of the window rather than taken from a queue, so nothing is
            // removed here whatever removal says. The message comes back for as long as the window
            // stays dirty.
            message = MakeMessage(dirty, MSG_PAINT, 0, 0);
            return true;
        }
        // Idle: show what was drawn, then let the script (if any) act, then the device.
        Present();
        if (inputSource_ != nullptr && !sourceFinished_) {
            // Step returns false when the script is done. Until then the device is not polled, and
            // what one step caused is handled before the next.
            sourceFinished_ = !inputSource_->Step(*this);
            continue;
        }
        std::vector<InputEvent> events;
        // A blocked program waits for input only until its next timer is due.
        const std::optional<std::uint32_t> untilTimer = timers_.UntilNext(clock_.Now());
        // With untilTimer 30 a blocking call waits at most 30 milliseconds, then loops and posts
        // the timer; without timers it waits for the device alone.
        const std::uint32_t limit =
            wait == Wait::Poll ? 0 : untilTimer.value_or(Backend::WAIT_FOREVER);
        bool alive = backend_->Poll(events, limit, clock_);
        for (const InputEvent& event : events) {
            InjectInput(event);
        }
        if (!events.empty() || !posted_.IsEmpty()) {
            continue;
        }
        // Tested after the events, so input that arrived together with the end of the device is
        // still delivered before the quit message.
        if (!alive) {
            message = MakeMessage(NO_WINDOW, MSG_QUIT, 0, 0);
            return true;
        }
        if (wait == Wait::Poll) {
            return false;
        }
    }
}

// Returns false when the window does not exist or the queue does not take the message.
bool WindowSystem::PostMessage(Handle window, std::uint32_t message, Param param1, Param param2) {
    if (window != NO_WINDOW && !IsWindow(window)) {
        return false;
    }
    return posted_.Post(MakeMessage(window, message, param1, param2));
}

// Calls the procedure at once, ahead of everything queued, and returns its answer. The caller must
// expect windows and input state to have changed when it comes back.
Param WindowSystem::SendMessage(Handle window, std::uint32_t message, Param param1, Param param2) {
    return DispatchMessage(MakeMessage(window, message, param1, param2));
}

Param WindowSystem::DispatchMessage(const Message& message) {
    const WindowRecord* record = tree_.Find(message.window);
    if (record == nullptr) {
        return 0;
    }
    // Painting goes through SendPaint instead of straight to the procedure, and its result is 0.
    if (message.message == MSG_PAINT) {
        SendPaint(message.window);
        return 0;
    }
    return record->procedure(*this, message);
}

void WindowSystem::PostQuit(int exitCode) {
    // The quit message must get through even to a full queue, or the program would not end.
    Message quit = MakeMessage(NO_WINDOW, MSG_QUIT, static_cast<Param>(exitCode), 0);
    if (!posted_.Post(quit)) {
        Message dropped;
        // Gives up one queued message to make room.
        posted_.Take(dropped);
        posted_.Post(quit);
    }
}

bool WindowSystem::IsIdle() const {
    // A timer already due counts as work, as do messages still queued for windows that are gone.
    // The script is not looked at.
    const std::optional<std::uint32_t> untilTimer = timers_.UntilNext(clock_.Now());
    return posted_.IsEmpty() && inputMessages_.empty() && rawInput_.empty() &&
           (!untilTimer || *untilTimer > 0) && FirstDirtyWindow() == NO_WINDOW;
}

// ---- input

void WindowSystem::InjectInput(const InputEvent& event) {
    if (rawInput_.size() < RAW_INPUT_CAPACITY) {
        rawInput_.push_back(event);
    }
}

void WindowSystem::SetInputSource(std::unique_ptr<InputSource> source) {
    inputSource_ = std::move(source);
    sourceFinished_ = false;
}

std::uint32_t WindowSystem::QueryMouseFlags(Handle window) const {
    std::uint32_t flags = shift_ & SHIFT_MASK;
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        // A button counts as held only for the window it was pressed in and that window's
        // descendants. Pressed in one window and moved over its sibling, it is not reported there.
        if (pressWindow_[b] != NO_WINDOW && tree_.IsSelfOrDescendant(window, pressWindow_[b])) {
            flags |= HELD_FLAGS[b];
        }
    }
    return flags;
}

bool WindowSystem::RouteInput(const InputEvent& event) {
    switch (event.kind) {
    case InputKind::Quit:
        PostQuit(0);
        return true;
    case InputKind::ScreenSize:
        ResizeScreen(event.screen);
        return true;
    case InputKind::Key:
        RouteKey(event);
        return true;
    case InputKind::PointerMove:
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
    case InputKind::Wheel:
        RouteMouse(event);
        return true;
    }
    return false;
}

void WindowSystem::RouteKey(const InputEvent& event) {
    NoteHeldKey(event);
    // Updated even when no window takes the key, so later mouse flags show the right shift state.
    shift_ = event.key.shift & SHIFT_MASK;
    Handle target = KeyTarget();
    if (target == NO_WINDOW) {
        return;
    }
    Message message =
        MakeMessage(target, MSG_KEY, PackKeyParam1(event.key), PackKeyParam2(event.key));
    message.time = event.time;
    inputMessages_.push_back(message);
}

// Turns one device event into messages: finds the pointer position and the target, then queues
// what the kind of event calls for.
void WindowSystem::RouteMouse(const InputEvent& event) {
    // The button number less one indexes the press arrays below, so one outside 1..BUTTON_COUNT
    // must not get further. Moves and wheel turns do not use it.
    if (event.kind != InputKind::PointerMove && event.kind != InputKind::Wheel &&
        (event.button < 1 || event.button > BUTTON_COUNT)) {
        return;
    }
    int height = screen_.Height();
    Point device{std::clamp(event.position.x, 0, screen_.Width() - 1),
                 std::clamp(event.position.y, 0, height - 1)};
    // Device rows count from the top, desktop rows from the bottom: on a screen 600 high, row 0
    // becomes 599 and row 599 becomes 0.
    pointer_ = {device.x, height - 1 - device.y};
    shift_ = event.shift & SHIFT_MASK;
    Handle target =
        capture_ != NO_WINDOW ? capture_ : tree_.WindowFromPoint(DESKTOP, pointer_, Depth::Deepest);
    // Windows that are disabled, or lie in a disabled window, take no mouse input; the capture
    // is the exception, as its owner asked for everything.
    bool deliver = target != NO_WINDOW && (capture_ != NO_WINDOW || tree_.IsEnabled(target));
    // Maps the point into the window and stamps the message with the time of the event, not the
    // time of routing. The flags are read at this moment, so pressWindow_ must be up to date
    // before the call.
    auto push = [&](Handle window, std::uint32_t number, Point point) {
        Point local = tree_.MapPoint(DESKTOP, window, point);
        Message message = MakeMessage(window, number, PackPoint(local), QueryMouseFlags(window));
        message.time = event.time;
        inputMessages_.push_back(message);
    };
    int b = event.button - 1;
    switch (event.kind) {
    case InputKind::PointerMove: {
        if (deliver) {
            push(target, MSG_MOUSE_MOVE, pointer_);
        }
        // Index 1 is button 2, the one that starts drags.
        Handle dragSource = pressWindow_[1];
        int threshold = systemValues_.Get(SystemValue::DragThreshold);
        // The distance is measured from the press, on each axis alone, and must exceed the
        // threshold: at 4, a move of 4 does nothing and 5 begins the drag.
        if (dragSource != NO_WINDOW && !dragStarted_ &&
            (std::abs(pointer_.x - pressPoint_[1].x) > threshold ||
             std::abs(pointer_.y - pressPoint_[1].y) > threshold)) {
            dragStarted_ = true;
            // Goes to the window that was pressed, with the point of the press, even if the
            // pointer is over another window by now. dragStarted_ limits it to one message per
            // press.
            push(dragSource, MSG_BEGIN_DRAG, pressPoint_[1]);
        }
        break;
    }
    case InputKind::ButtonDown: {
        if (!deliver) {
            // A press that reaches no window breaks the series, so the presses before and after it
            // cannot make a double click.
            clicks_.Reset();
            return;
        }
        bool isDouble = clicks_.Press(event.button, pointer_, event.time, target,
                                      systemValues_.Get(SystemValue::DoubleClickTime),
                                      systemValues_.Get(SystemValue::DoubleClickDistance));
        // Recorded before the push, so the down message already shows its own button as held.
        pressWindow_[b] = target;
        pressPoint_[b] = pointer_;
        if (b == 1) {
            dragStarted_ = false;
        }
        push(target, ButtonMessage(event.button, event.kind, isDouble), pointer_);
        break;
    }
    case InputKind::Wheel:
        if (deliver && event.wheel != 0) {
            // Carries the turn in param2 where the other mouse messages have flags. It passes
            // through 32 unsigned bits, so -1 travels as 0xFFFFFFFF and the receiver has to turn
            // it back into a signed number.
            Message message = MakeMessage(
                target, MSG_MOUSE_WHEEL, PackPoint(tree_.MapPoint(DESKTOP, target, pointer_)),
                static_cast<Param>(static_cast<std::uint32_t>(event.wheel)));
            message.time = event.time;
            inputMessages_.push_back(message);
        }
        break;
    case InputKind::ButtonUp:
        // Cleared even when the release is not delivered, or the button would seem held until its
        // next release; and before the push, so the up message no longer shows it as held.
        pressWindow_[b] = NO_WINDOW;
        if (b == 1) {
            dragStarted_ = false;
        }
        if (deliver) {
            push(target, ButtonMessage(event.button, event.kind, false), pointer_);
        }
        break;
    default:
        break;
    }
}

} // namespace host
