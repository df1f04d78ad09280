// The drag loop of drag and drop (drag.hpp).
#include "host/window_system.hpp"

#include "host/keyboard.hpp"

namespace host {
namespace {

constexpr int MAX_DRAG_IMAGES = 10;

// An accepting answer that names no operation keeps the one the source asked for.
DragOperation OperationOf(Param answer, DragOperation asked) {
    switch (answer) {
    case DRAG_ACCEPT_COPY:
        return DragOperation::Copy;
    case DRAG_ACCEPT_MOVE:
        return DragOperation::Move;
    default:
        return asked;
    }
}

} // namespace

// Runs a message loop of its own until a button is released, Escape is pressed or the program
// quits, and returns the window that got the drop or NO_WINDOW. Handlers receive the address of
// info, so it must stay valid for the whole call.
Handle WindowSystem::Drag(DragInfo& info) {
    if (!IsWindow(info.source) || !SetCapture(info.source)) {
        return NO_WINDOW;
    }
    PointerId restore = currentPointer_;
    // The pointer while over a window that accepts: the first image (the others would need
    // a composed pointer; one is what the device can show).
    PointerId image = !info.images.empty() && pointers_.Find(info.images.front()) != nullptr
                          ? info.images.front()
                      : info.items.size() > 1 ? SystemPointerId(SystemPointer::MultipleFiles)
                                              : SystemPointerId(SystemPointer::File);
    if (info.images.size() > MAX_DRAG_IMAGES) {
        info.images.resize(MAX_DRAG_IMAGES);
    }
    Handle over = NO_WINDOW;
    Param answer = DRAG_NEVER;
    // Finds the window under the point, tells the previous one that the drag left it, and asks the
    // new one whether it accepts. The capture sends mouse messages to the source, so the real
    // target has to be looked up here.
    auto ask = [&](Point desktop) {
        Handle target = tree_.WindowFromPoint(DESKTOP, desktop, Depth::Deepest);
        if (target != over && over != NO_WINDOW && IsWindow(over)) {
            SendMessage(over, MSG_DRAG_LEAVE, reinterpret_cast<Param>(&info));
        }
        over = target;
        answer = DRAG_NEVER;
        // If the count changes while the target handles MSG_DRAG_OVER, the pointer is left as the
        // handler set it.
        const std::uint32_t requests = pointerRequests_;
        if (target != NO_WINDOW && tree_.IsEnabled(target)) {
            info.point = tree_.MapPoint(DESKTOP, target, desktop);
            answer = SendMessage(target, MSG_DRAG_OVER, reinterpret_cast<Param>(&info),
                                 PackPoint(info.point));
        }
        if (pointerRequests_ == requests) {
            SetPointer(IsAccepted(answer) ? image : SystemPointerId(SystemPointer::Illegal));
        }
    };
    ask(pointer_);
    Handle dropped = NO_WINDOW;
    Message message;
    for (;;) {
        if (!GetMessage(message)) {
            PostQuit(static_cast<int>(message.param1)); // for the loop outside the drag
            break;
        }
        if (message.message == MSG_MOUSE_MOVE) {
            ask(message.pointer);
            continue;
        }
        if (IsButtonMessage(message.message)) {
            bool up = message.message == MSG_BUTTON1_UP || message.message == MSG_BUTTON2_UP ||
                      message.message == MSG_BUTTON3_UP;
            // Presses and double clicks are swallowed; the release of any of the three buttons
            // ends the drag.
            if (!up) {
                continue;
            }
            // Asked again at the point of release, so the drop does not rest on an answer given
            // for an earlier position.
            ask(message.pointer);
            if (IsAccepted(answer) && IsWindow(over)) {
                info.chosen = OperationOf(answer, info.operation);
                // Set before the message goes out, and it also keeps the MSG_DRAG_LEAVE after the
                // loop from following a drop.
                dropped = over;
                SendMessage(over, MSG_DROP, reinterpret_cast<Param>(&info), PackPoint(info.point));
            }
            break;
        }
        if (message.message == MSG_KEY) {
            KeyInfo key = UnpackKey(message.param1, message.param2);
            if (key.scanCode == SC_ESCAPE && !key.up) {
                break;
            }
            continue; // the keyboard belongs to the drag while it lasts
        }
        DispatchMessage(message);
    }
    if (dropped == NO_WINDOW && over != NO_WINDOW && IsWindow(over)) {
        SendMessage(over, MSG_DRAG_LEAVE, reinterpret_cast<Param>(&info));
    }
    // A handler may have moved the capture during the drag; then it is no longer ours to release.
    if (capture_ == info.source) {
        ReleaseCapture();
    }
    // The earlier pointer may have been removed while the loop ran, hence the lookup.
    SetPointer(pointers_.Find(restore) != nullptr ? restore
                                                  : SystemPointerId(SystemPointer::Arrow));
    return dropped;
}

} // namespace host
