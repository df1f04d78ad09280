// Activation of top-level windows, the keyboard focus and the mouse capture (rule 3 of
// window_system.hpp).
#include "host/window_system.hpp"

namespace host {

bool WindowSystem::CanActivate(Handle topLevel) const {
    const WindowRecord* record = tree_.Find(topLevel);
    return record != nullptr && record->parent == DESKTOP && !record->destroying &&
           (record->style & (WS_NO_ACTIVATE | WS_DISABLED)) == 0 &&
           (record->style & WS_VISIBLE) != 0;
}

bool WindowSystem::CanTakeFocus(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr && window != DESKTOP && !record->destroying &&
           tree_.IsVisible(window) && tree_.IsEnabled(window);
}

// Accepts any window and activates the top-level window it lies in. Each message sent here can run
// code that activates or destroys windows, so the state is tested again after each one before
// going on.
bool WindowSystem::Activate(Handle window) {
    Handle top = tree_.TopLevelOf(window);
    if (!CanActivate(top)) {
        return false;
    }
    SetZOrder(top, ZOrder::Top);
    // A window that is already active is only raised; the focus stays where it is.
    if (active_ == top) {
        return true;
    }
    Handle old = active_;
    // Changed before the messages go out, so a handler that looks sees the new active window and a
    // nested call starts from the right state.
    active_ = top;
    if (old != NO_WINDOW && IsWindow(old)) {
        SendMessage(old, MSG_ACTIVATE, 0, top);
    }
    if (active_ != top || !IsWindow(top)) {
        return active_ == top; // a handler activated something else meanwhile
    }
    SendMessage(top, MSG_ACTIVATE, 1, old);
    if (active_ != top || !IsWindow(top)) {
        return active_ == top;
    }
    Handle target = tree_.Find(top)->lastFocus;
    // The remembered window may since have been destroyed, moved elsewhere, hidden or disabled;
    // the top-level window then takes the focus itself.
    if (target == NO_WINDOW || !tree_.IsSelfOrDescendant(target, top) || !CanTakeFocus(target)) {
        target = top;
    }
    ChangeFocus(target);
    return true;
}

void WindowSystem::Deactivate() {
    Handle old = active_;
    if (old == NO_WINDOW) {
        return;
    }
    // Cleared before the focus messages are sent, so their handlers already find no active window.
    active_ = NO_WINDOW;
    if (focus_ != NO_WINDOW && tree_.IsSelfOrDescendant(focus_, old)) {
        ChangeFocus(NO_WINDOW);
    }
    if (IsWindow(old)) {
        SendMessage(old, MSG_ACTIVATE, 0, NO_WINDOW);
    }
}

bool WindowSystem::SetFocus(Handle window) {
    if (window == NO_WINDOW) {
        ChangeFocus(NO_WINDOW);
        return true;
    }
    if (!CanTakeFocus(window)) {
        return false;
    }
    Handle top = tree_.TopLevelOf(window);
    // Remembered first, so that activating the top-level window puts the focus here directly.
    tree_.SetLastFocus(*tree_.Find(top), window);
    // Activate moves the focus by way of the window remembered above, and a handler may send it
    // on, so the result is compared. In a top-level window that cannot be activated, such as one
    // with WS_NO_ACTIVATE, the focus is set directly below.
    if (top != active_ && CanActivate(top)) {
        Activate(top);
        return focus_ == window;
    }
    ChangeFocus(window);
    return true;
}

// Tells both sides with MSG_SET_FOCUS: param1 is the other window, param2 is 0 for the loser and 1
// for the winner. The window must exist or be NO_WINDOW, as its top-level record is dereferenced.
void WindowSystem::ChangeFocus(Handle window) {
    if (window == focus_) {
        return;
    }
    Handle old = focus_;
    focus_ = window;
    if (window != NO_WINDOW) {
        tree_.SetLastFocus(*tree_.Find(tree_.TopLevelOf(window)), window);
    }
    if (old != NO_WINDOW && IsWindow(old)) {
        SendMessage(old, MSG_SET_FOCUS, window, 0);
    }
    // If the loser's handler moved the focus again, the nested call has already told the new
    // owner, and this window must not hear that it has it.
    if (window != NO_WINDOW && focus_ == window && IsWindow(window)) {
        SendMessage(window, MSG_SET_FOCUS, old, 1);
    }
}

// NO_WINDOW gives the capture up. Only the old owner is told; a disabled window may take the
// capture, a hidden one may not.
bool WindowSystem::SetCapture(Handle window) {
    if (window != NO_WINDOW) {
        const WindowRecord* record = tree_.Find(window);
        if (record == nullptr || record->destroying || !tree_.IsVisible(window)) {
            return false;
        }
    }
    Handle old = capture_;
    if (old == window) {
        return true;
    }
    capture_ = window;
    if (old != NO_WINDOW && IsWindow(old)) {
        SendMessage(old, MSG_CAPTURE_LOST, window);
    }
    return true;
}

Handle WindowSystem::NextActivationCandidate(Handle excluding) const {
    const auto& topLevel = tree_.Find(DESKTOP)->children;
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
        if (CanActivate(*it) &&
            (excluding == NO_WINDOW || !tree_.IsSelfOrDescendant(*it, excluding))) {
            return *it;
        }
    }
    return NO_WINDOW;
}

// Moves capture, activation and focus off windows that can no longer hold them. A window being
// destroyed is passed as leaving, so it and its descendants count as gone while they are still in
// the tree.
void WindowSystem::RepairInputState(Handle leaving) {
    auto gone = [this, leaving](Handle window) {
        return !IsWindow(window) ||
               (leaving != NO_WINDOW && tree_.IsSelfOrDescendant(window, leaving));
    };
    if (capture_ != NO_WINDOW && (gone(capture_) || !tree_.IsVisible(capture_))) {
        SetCapture(NO_WINDOW);
    }
    if (active_ != NO_WINDOW && (gone(active_) || !CanActivate(active_))) {
        Deactivate();
        Handle next = NextActivationCandidate(leaving);
        if (next != NO_WINDOW) {
            Activate(next);
        }
    }
    // Comes after activation, which often has moved the focus already; only a focus that is still
    // unusable is handled here.
    if (focus_ != NO_WINDOW && (gone(focus_) || !CanTakeFocus(focus_))) {
        // The nearest ancestor that can still take it, within the same top-level window.
        Handle target = NO_WINDOW;
        for (Handle h = QueryParent(focus_); h != NO_WINDOW && h != DESKTOP; h = QueryParent(h)) {
            if (!gone(h) && CanTakeFocus(h)) {
                target = h;
                break;
            }
        }
        // With no usable ancestor the focus goes to the active window, or to none.
        if (target == NO_WINDOW && active_ != NO_WINDOW && !gone(active_)) {
            target = active_;
        }
        ChangeFocus(target);
    }
}

} // namespace host
