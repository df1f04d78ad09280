// The editors' open windows; see editor_windows.hpp.
#include "designer/service/editor_windows.hpp"

#include "framework/window_manager.hpp"

#include <cstring>
#include <vector>

namespace {

// Collects the matching windows in the manager's own order into a separate list, which stays valid
// while a caller changes the manager. An empty test is checked before the call, since calling an
// empty std::function throws.
std::vector<UI_WINDOW_OBJECT*> WindowsOf(UI_WINDOW_MANAGER& manager,
                                         const DGN_WINDOW_TEST& belongs) {
    std::vector<UI_WINDOW_OBJECT*> windows;
    for (UI_WINDOW_OBJECT* window = manager.First(); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
        if (belongs && belongs(*window))
            windows.push_back(window);
    return windows;
}

} // namespace

UI_WINDOW_OBJECT* DGN_FindOpenWindow(UI_WINDOW_MANAGER& manager, const char* name,
                                     const DGN_WINDOW_TEST& belongs) {
    if (!name)
        return nullptr;
    for (UI_WINDOW_OBJECT* window : WindowsOf(manager, belongs))
        if (std::strcmp(window->objectName, name) == 0)
            return window;
    return nullptr;
}

UI_WINDOW_OBJECT* DGN_BringOpenWindowToFront(UI_WINDOW_MANAGER& manager, const char* name,
                                             const DGN_WINDOW_TEST& belongs) {
    UI_WINDOW_OBJECT* window = DGN_FindOpenWindow(manager, name, belongs);
    if (!window)
        return nullptr;
    // The window is in the manager already; adding it again moves it to the front, and no second
    // copy is made.
    manager.AddObject(window);
    if (window->state & ST_MINIMIZED)
        window->HandleEvent(UI_EVENT(EV_RESTORE));
    return window;
}

int DGN_CloseWindows(UI_WINDOW_MANAGER& manager, const DGN_WINDOW_TEST& belongs) {
    // Taken first: each subtraction changes the list being walked.
    const std::vector<UI_WINDOW_OBJECT*> windows = WindowsOf(manager, belongs);
    for (UI_WINDOW_OBJECT* window : windows) {
        // Taken out before the delete, so that the manager never holds a pointer to a destroyed
        // window.
        manager.SubtractObject(window);
        // A window with AF_NO_DESTROY has another owner and stays alive outside the manager. It
        // still counts in the result: three windows, one of them flagged, give two deletions and
        // the answer 3.
        if (!(window->advancedFlags & AF_NO_DESTROY))
            delete window;
    }
    return static_cast<int>(windows.size());
}
