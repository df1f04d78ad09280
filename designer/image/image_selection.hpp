// The image editor's selection and image clipboard, one pair for the whole editor: a rectangle
// of cells of the image that made it, and a copy of cells that cut and copy fill and paste puts
// back. Cut, copy, paste, delete and moving a block are functions of this pair and an image.
//
// Invariants: the selection is a non-empty rectangle or none; the clipboard is an image or
// none, replaced only by copy and cut, so it keeps its cells when a selection ends or a new one
// starts (paste works after delete and after selecting elsewhere).
//
// Not here: which image window the selection belongs to and its outline on the screen (the
// windows keep the image that made it and show it).
#pragma once

#include "designer/image/image_buffer.hpp"

#include <optional>

class DGN_IMAGE_SELECTION {
public:
    bool HasSelection() const { return !selection.IsEmpty(); }
    // The selected cells; empty when there is no selection. The part outside the image (after a
    // paste near its right or bottom edge) stays selected and is dropped by every operation.
    DGN_RECT Rectangle() const { return selection; }
    bool HasClipboard() const { return clipboard.has_value(); }
    // The clipboard's cells, or null.
    const DGN_IMAGE_BUFFER* Clipboard() const { return clipboard ? &*clipboard : nullptr; }

    // Selects the rectangle spanned by two cells, cut to `image`; a rectangle wholly outside it
    // selects nothing. The clipboard stays.
    void Select(const DGN_IMAGE_BUFFER& image, DGN_CELL a, DGN_CELL b);
    // Ends the selection. The clipboard stays.
    void Deselect() { selection = {}; }

    // The clipboard becomes the selection's cells (those outside the image white); the selection
    // stays. False, and nothing changes, without a selection.
    bool Copy(const DGN_IMAGE_BUFFER& image);
    // Copy, then the selected cells of the image become white. The area that changed.
    DGN_RECT Cut(DGN_IMAGE_BUFFER& image);
    // Cut, then deselect.
    DGN_RECT Delete(DGN_IMAGE_BUFFER& image);
    // Moves the selection, at the clipboard's size, so that its top left cell is `topLeft`
    // (each coordinate at least 0), as a paste does while the pointer moves. False without a
    // clipboard.
    bool MoveTo(DGN_CELL topLeft);
    // MoveTo, then the clipboard's cells go into the selection, those outside the image
    // dropped. The area that changed; nothing without a clipboard.
    DGN_RECT Paste(DGN_IMAGE_BUFFER& image, DGN_CELL topLeft);
    // Moves the selected block so that its top left cell is `topLeft`: cut, then paste there.
    // The area that changed, both where the block was and where it went.
    DGN_RECT Move(DGN_IMAGE_BUFFER& image, DGN_CELL topLeft);

private:
    DGN_RECT selection;
    std::optional<DGN_IMAGE_BUFFER> clipboard;
};
