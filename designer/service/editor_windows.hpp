// What every editor does with the windows it has open on the file: finding the one that shows
// an object (so that opening an object already open brings its window to the front instead of
// loading a second copy) and closing them all when the file changes (request 6009).
//
// Not here: which windows are an editor's (the editor says, through `belongs`), or storing them.
#pragma once

#include <functional>

class UI_WINDOW_MANAGER;
class UI_WINDOW_OBJECT;

// Whether a window of the window manager is one of the asking editor's (an empty test owns
// none).
using DGN_WINDOW_TEST = std::function<bool(const UI_WINDOW_OBJECT& window)>;

// The editor's open window whose objectName is `name` (compared exactly: a name is the
// object's name in the file), or null.
UI_WINDOW_OBJECT* DGN_FindOpenWindow(UI_WINDOW_MANAGER& manager, const char* name,
                                     const DGN_WINDOW_TEST& belongs);
// That window brought to the front (restored when minimized); null, and nothing changes, when
// it is not open: the editor then loads it.
UI_WINDOW_OBJECT* DGN_BringOpenWindowToFront(UI_WINDOW_MANAGER& manager, const char* name,
                                             const DGN_WINDOW_TEST& belongs);
// Takes every window of the editor out of the window manager and destroys it (unless it
// carries AF_NO_DESTROY), without storing it; answers how many were taken out.
int DGN_CloseWindows(UI_WINDOW_MANAGER& manager, const DGN_WINDOW_TEST& belongs);
