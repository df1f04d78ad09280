// Modal dialogs of the host (message box, file dialog): the owner's top-level window is
// disabled while the dialog runs its own message loop, and given its input back afterwards.
// The dialog's state lives with its client window, so a dialog destroyed meanwhile simply
// ends the loop with no answer.
#pragma once

#include "host/window_system.hpp"

#include <functional>

namespace host {

class ModalLoop {
public:
    // Disables the top-level window of `owner` (when there is one and it is enabled), then
    // shows and activates `frame` and gives `focus` the focus.
    ModalLoop(WindowSystem& system, Handle owner, Handle frame, Handle focus);
    // Destroys the frame and enables, redraws and activates the owner again.
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // Dispatches messages until `finished` answers true or `client` is gone. A quit that
    // arrives meanwhile is posted again for the caller's own loop.
    void Run(Handle client, const std::function<bool()>& finished);

private:
    WindowSystem& system_;
    Handle frame_;
    Handle ownerTop_ = NO_WINDOW;
    bool ownerWasEnabled_ = false;
};

} // namespace host
