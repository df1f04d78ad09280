// ConfirmExit: what the window manager asks before the designer ends. With the open resource
// file changed it asks, in the dialog "SAVE_APPLICATION" of "p_servic", whether to save it
// first, and answers whether the program may end now.
//
// Not here: saving itself (the storage service's one save path, 6102) or the main loop.
#pragma once

#include "framework/window_manager.hpp"

#include <memory>

// EV_EXIT (1000) to leave, EV_STAY (-7) to keep running; see confirm_exit.cpp for each branch.
EVENT_TYPE ConfirmExit(UI_DISPLAY* display, UI_EVENT_MANAGER* eventManager,
                       UI_WINDOW_MANAGER* windowManager);

// The dialog "SAVE_APPLICATION" of "p_servic" with its question (child 7, a format with one
// %s) naming `fileName`; null when the dialog cannot be loaded.
std::unique_ptr<UIW_WINDOW> MakeSaveQuestion(const char* fileName);
