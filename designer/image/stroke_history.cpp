// The undo steps of an image window; see stroke_history.hpp.
#include "designer/image/stroke_history.hpp"

#include <utility>

// Two stacks of whole images stand on either side of the caller's current one: Record pushes the
// earlier image, while Undo and Redo give the current image to the opposite stack before taking
// the newest from their own.
bool DGN_STROKE_HISTORY::Record(const DGN_IMAGE_BUFFER& before, const DGN_IMAGE_BUFFER& after) {
    if (before == after)
        return false;
    redo.clear();
    undo.push_back(before);
    // With steps at 100, the 101st recorded stroke drops the first.
    if (undo.size() > static_cast<std::size_t>(steps))
        undo.pop_front();
    return true;
}

bool DGN_STROKE_HISTORY::Undo(DGN_IMAGE_BUFFER* image) {
    if (undo.empty())
        return false;
    redo.push_back(std::move(*image));
    *image = std::move(undo.back());
    undo.pop_back();
    return true;
}

bool DGN_STROKE_HISTORY::Redo(DGN_IMAGE_BUFFER* image) {
    if (redo.empty())
        return false;
    undo.push_back(std::move(*image));
    *image = std::move(redo.back());
    redo.pop_back();
    return true;
}

void DGN_STROKE_HISTORY::Clear() {
    undo.clear();
    redo.clear();
}
