// DGN_TITLE_WATCH: see title_watch.hpp.
#include "designer/window_editor/title_watch.hpp"

#include "designer/window_editor/window_editor.hpp"

// Each poll has the editor rebuild its title, unless the device is switched off or has no editor.
DGN_TITLE_WATCH::DGN_TITLE_WATCH(DGN_WINDOW_EDITOR* editorGiven)
    : UI_INPUT_DEVICE(DEVICE_TYPE, DEVICE_ON), editor(editorGiven) {}

void DGN_TITLE_WATCH::Poll() {
    if (enabled && editor)
        editor->RefreshTitle();
}
