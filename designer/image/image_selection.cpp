// The selection and the image clipboard; see image_selection.hpp.
#include "designer/image/image_selection.hpp"

#include "designer/image/image_tools.hpp"

#include <algorithm>

void DGN_IMAGE_SELECTION::Select(const DGN_IMAGE_BUFFER& image, DGN_CELL a, DGN_CELL b) {
    // Corners may lie outside the image: a drag from 5, 5 to -2, 1 selects columns 0..5 and rows
    // 1..5.
    selection = DGN_Intersect(DGN_SpannedRect(a, b), image.Bounds());
}

bool DGN_IMAGE_SELECTION::Copy(const DGN_IMAGE_BUFFER& image) {
    if (!HasSelection())
        return false;
    // The copy has the selection's full size even where that hangs over the image's edge, so
    // pasting it gives a selection of the same size.
    clipboard = image.Part(selection);
    return true;
}

DGN_RECT DGN_IMAGE_SELECTION::Cut(DGN_IMAGE_BUFFER& image) {
    // Copying must come first, as the fill below overwrites the cells. The returned area covers
    // only cells that were not already white.
    if (!Copy(image))
        return {};
    return DGN_Rectangle(image, {selection.left, selection.top},
                         {selection.right, selection.bottom}, true, DGN_WHITE);
}

DGN_RECT DGN_IMAGE_SELECTION::Delete(DGN_IMAGE_BUFFER& image) {
    const DGN_RECT changed = Cut(image);
    Deselect();
    return changed;
}

bool DGN_IMAGE_SELECTION::MoveTo(DGN_CELL topLeft) {
    if (!clipboard)
        return false;
    const int left = std::max(topLeft.x, 0), top = std::max(topLeft.y, 0);
    // A 4 x 2 clipboard moved to -3, 5 selects columns 0..3 and rows 5..6.
    selection = {left, top, left + clipboard->Width() - 1, top + clipboard->Height() - 1};
    return true;
}

DGN_RECT DGN_IMAGE_SELECTION::Paste(DGN_IMAGE_BUFFER& image, DGN_CELL topLeft) {
    DGN_RECT changed;
    if (!MoveTo(topLeft))
        return changed;
    // Clipboard positions count from the selection's corner. Transparent cells are written like
    // any others and do not let the image show through.
    const DGN_RECT inside = DGN_Intersect(selection, image.Bounds());
    for (int y = inside.top; y <= inside.bottom && !inside.IsEmpty(); ++y)
        for (int x = inside.left; x <= inside.right; ++x)
            if (image.SetCell(x, y, clipboard->Pixel(x - selection.left, y - selection.top)))
                changed.Include(DGN_CELL{x, y});
    return changed;
}

DGN_RECT DGN_IMAGE_SELECTION::Move(DGN_IMAGE_BUFFER& image, DGN_CELL topLeft) {
    if (!HasSelection())
        return {};
    // Cutting first lets the block overlap its old place, and leaves it on the clipboard.
    DGN_RECT changed = Cut(image);
    changed.Include(Paste(image, topLeft));
    return changed;
}
