// The modal loop of host dialogs; see modal.hpp.
#include "host/controls/modal.hpp"

namespace host {

ModalLoop::ModalLoop(WindowSystem& system, Handle owner, Handle frame, Handle focus)
    : system_(system), frame_(frame) {
    ownerTop_ = system.IsWindow(owner) ? system.QueryTopLevel(owner) : NO_WINDOW;
    // The flag records whether this object did the disabling: an owner that was already disabled
    // stays so when the destructor runs.
    ownerWasEnabled_ = ownerTop_ != NO_WINDOW && system.IsEnabled(ownerTop_);
    if (ownerWasEnabled_) {
        system.Disable(ownerTop_);
    }
    system.Show(frame);
    system.Activate(frame);
    system.SetFocus(focus);
}

ModalLoop::~ModalLoop() {
    if (system_.IsWindow(frame_)) {
        system_.DestroyWindow(frame_);
    }
    if (ownerWasEnabled_ && system_.IsWindow(ownerTop_)) {
        system_.Enable(ownerTop_);
        // Whatever of the owner was uncovered and repainted during the dialog was drawn
        // disabled; its controls are enabled again only through their top-level window, so
        // they are all drawn anew.
        system_.Invalidate(ownerTop_);
        system_.Activate(ownerTop_);
    }
}

void ModalLoop::Run(Handle client, const std::function<bool()>& finished) {
    Message message;
    // The client is tested first, so `finished` is not called once the window holding the dialog's
    // state is gone.
    while (system_.IsWindow(client) && !finished()) {
        if (!system_.GetMessage(message)) {
            system_.PostQuit(static_cast<int>(message.param1)); // for the caller's loop
            return;
        }
        system_.DispatchMessage(message);
    }
}

} // namespace host
