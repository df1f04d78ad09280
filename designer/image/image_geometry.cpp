// Cells against pixels; see image_geometry.hpp.
#include "designer/image/image_geometry.hpp"

#include <algorithm>

namespace {

// C++ division rounds towards zero, which would put pixel -1 into cell 0 along with pixel 1.
// Rounding down gives cell -1 for pixels -8..-1 when cells are 8 wide.
int FloorDivide(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Moves the used size `used` into the `available` pixels from `start`: where the used part
// begins.
int Place(int start, int available, int used, DGN_IMAGE_PLACE place) {
    switch (place) {
    case DGN_IMAGE_PLACE::CENTERED:
        // An odd leftover pixel goes before the image: 7 used of 10 leaves 3, and the image starts
        // 2 pixels in.
        return start + (available - used + 1) / 2;
    case DGN_IMAGE_PLACE::RIGHT:
        return start + available - used;
    case DGN_IMAGE_PLACE::LEFT:
        break;
    }
    return start;
}

} // namespace

DGN_IMAGE_FIT DGN_FitImage(const DGN_RECT& region, int imageWidth, int imageHeight,
                           std::uint16_t imageFlags, bool framed, DGN_IMAGE_PLACE place,
                           int cellSize) {
    DGN_IMAGE_FIT fit;
    fit.region = region;
    const int cell = std::max(cellSize, 1);
    fit.cellWidth = fit.cellHeight = cell;
    if (imageWidth < 1 || imageHeight < 1 || region.IsEmpty())
        return fit;
    const int frame = framed ? 2 : 0;
    const int width = region.Width(), height = region.Height();
    // May be 0 or negative in a tiny framed region; the lower bound of 1 on each cell size below
    // absorbs that.
    const int W = width - frame, H = height - frame;
    int usedWidth = width, usedHeight = height;
    // Tested first, so stretching wins over DGN_IMAGE_NO_FIT. A framed 100 x 50 region with a 16 x
    // 16 image has 98 x 48 pixels for cells, which gives cells of 6 x 3 and a used size of 98 x
    // 50.
    if (imageFlags & DGN_IMAGE_STRETCH) {
        fit.cellWidth = std::max(W / imageWidth, 1);
        fit.cellHeight = std::max(H / imageHeight, 1);
        usedWidth = frame + imageWidth * fit.cellWidth;
        usedHeight = frame + imageHeight * fit.cellHeight;
    } else if (!(imageFlags & DGN_IMAGE_NO_FIT)) {
        // In the same region square cells take the smaller fit, 3, and the used size is 50 x 50.
        // Without this bit the cells keep `cellSize`.
        if (imageFlags & DGN_IMAGE_SQUARE)
            fit.cellWidth = fit.cellHeight = std::max(std::min(W / imageWidth, H / imageHeight), 1);
        usedWidth = frame + imageWidth * fit.cellWidth;
        usedHeight = frame + imageHeight * fit.cellHeight;
    }
    // Cells of at least 1 pixel can need more than the region has, as 64 cells in 40 pixels do.
    // The cut also keeps the leftover passed to Place from going negative.
    usedWidth = std::min(usedWidth, width);
    usedHeight = std::min(usedHeight, height);
    fit.region.left = Place(region.left, width, usedWidth, place);
    fit.region.right = fit.region.left + usedWidth - 1;
    fit.region.top = Place(region.top, height, usedHeight, DGN_IMAGE_PLACE::CENTERED);
    fit.region.bottom = fit.region.top + usedHeight - 1;
    return fit;
}

bool DGN_ShowsGrid(std::uint16_t imageFlags, int imageWidth, int imageHeight) {
    return (imageFlags & DGN_IMAGE_GRID) && imageWidth <= DGN_GRID_MAX_CELLS &&
           imageHeight <= DGN_GRID_MAX_CELLS;
}

int DGN_ZoomedCell(int cell, bool zoomIn) {
    // Clamped first so that any input gives a size in range. Steps need not undo each other: 5
    // zooms out to 2, and 2 zooms in to 4.
    const int size = std::clamp(cell, 1, DGN_MAX_ZOOM_CELL);
    return zoomIn ? std::min(size * 2, DGN_MAX_ZOOM_CELL) : std::max(size / 2, 1);
}

DGN_CELL DGN_ClampFirstCell(DGN_CELL first, int imageWidth, int imageHeight, int visibleColumns,
                            int visibleRows) {
    // With 32 columns and 10 visible the last first column is 22. When more columns fit than
    // exist, the outer bound makes it 0 and the image cannot scroll.
    const int lastColumn = std::max(imageWidth - std::max(visibleColumns, 1), 0);
    const int lastRow = std::max(imageHeight - std::max(visibleRows, 1), 0);
    return {std::clamp(first.x, 0, lastColumn), std::clamp(first.y, 0, lastRow)};
}

DGN_CELL DGN_CellAt(int x, int y, int left, int top, const DGN_IMAGE_FIT& fit) {
    return {FloorDivide(x - left, std::max(fit.cellWidth, 1)),
            FloorDivide(y - top, std::max(fit.cellHeight, 1))};
}

int DGN_SnapToCellCentre(int position, int origin, int cell) {
    const int size = std::max(cell, 1);
    const int offset = position - origin;
    // With cells of 8 from origin 0, position 13 has remainder 5 and gives 13 + 4 - 5 = 12;
    // position -3 also has remainder 5 and gives -4.
    return position + size / 2 - (offset - FloorDivide(offset, size) * size);
}

DGN_RECT DGN_CellPixels(DGN_CELL cell, int left, int top, const DGN_IMAGE_FIT& fit, bool showGrid,
                        bool framed) {
    DGN_RECT pixels{left + cell.x * fit.cellWidth, top + cell.y * fit.cellHeight + 1,
                    left + (cell.x + 1) * fit.cellWidth, top + (cell.y + 1) * fit.cellHeight};
    // Grid lines take precedence, so `framed` matters only without them. For cell 2, 1 of 8 x 8
    // pixels from 0, 0, the rectangle 16, 9 to 24, 16 becomes 17, 9 to 23, 15 with a grid.
    if (showGrid) {
        ++pixels.left;
        --pixels.right;
        --pixels.bottom;
    } else if (framed) {
        ++pixels.left;
    } else {
        pixels.top = top + cell.y * fit.cellHeight;
    }
    return pixels;
}

DGN_RECT DGN_SelectionPixels(const DGN_RECT& selection, int left, int top,
                             const DGN_IMAGE_FIT& fit) {
    // The right and bottom edges fall on the first pixel after the last selected cell: columns
    // 2..3 of width 8 give 16..32.
    return {left + selection.left * fit.cellWidth, top + selection.top * fit.cellHeight,
            left + (selection.right + 1) * fit.cellWidth,
            top + (selection.bottom + 1) * fit.cellHeight};
}

int DGN_ColorCellWidth(int regionWidth, bool framed) {
    // The division drops the remainder, so a 100-pixel unframed bar has 6 pixels per colour and
    // its last 4 belong to none.
    return std::max((regionWidth - (framed ? 2 : 0)) / DGN_COLOR_COUNT, 1);
}

int DGN_ColorAt(int x, int left, int colorCellWidth) {
    // Needed before dividing: an x slightly left of the bar would otherwise round towards zero and
    // answer colour 0.
    if (x < left)
        return -1;
    const int color = (x - left) / std::max(colorCellWidth, 1);
    return color < DGN_COLOR_COUNT ? color : -1;
}
