// Undo and redo of an image window: the image as it was before each stroke (a tool's press to
// its release, a cut, a paste, a resize), kept whole, so that undoing is putting a buffer back.
//
// Invariants: at most `steps` buffers to undo (the oldest is dropped first); a new stroke drops
// every step that could be redone; undo then redo gives back the image as it was.
//
// Not here: deciding what a stroke is (the windows record one when it ends).
#pragma once

#include "designer/image/image_buffer.hpp"

#include <deque>

// Strokes an image window can undo.
constexpr int DGN_UNDO_STEPS = 100;

class DGN_STROKE_HISTORY {
public:
    explicit DGN_STROKE_HISTORY(int maxSteps = DGN_UNDO_STEPS)
        : steps(maxSteps < 1 ? 1 : maxSteps) {}

    // Records the stroke that made `after` of `before`; a stroke that changed nothing is no
    // step (false). The steps that could be redone are dropped.
    bool Record(const DGN_IMAGE_BUFFER& before, const DGN_IMAGE_BUFFER& after);
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    // Puts back the image before the last stroke into `*image`, keeping `*image` to redo.
    // False, and nothing changes, when there is nothing to undo.
    bool Undo(DGN_IMAGE_BUFFER* image);
    // Puts back the image the last undo took away. False when there is nothing to redo.
    bool Redo(DGN_IMAGE_BUFFER* image);
    // Forgets every step (a new image in the window).
    void Clear();

private:
    int steps;
    std::deque<DGN_IMAGE_BUFFER> undo;
    std::deque<DGN_IMAGE_BUFFER> redo;
};
