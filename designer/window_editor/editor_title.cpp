// The window editor's title text: see editor_title.hpp.
#include "designer/window_editor/editor_title.hpp"

#include "storage/path.hpp"

std::string DGN_EditorTitle(const DGN_TITLE_PARTS& parts) {
    const std::string file =
        parts.filePath.empty() ? parts.noFileText : BareFileName(parts.filePath);
    std::string title = parts.programTitle + " - " + parts.serviceName + " - " + file;
    // The marks are independent and keep this order: a changed difference file shown as "app"
    // reads "app (D) *".
    if (parts.deltaFile)
        title += " (D)";
    if (parts.changed)
        title += DGN_CHANGED_MARK;
    return title;
}
