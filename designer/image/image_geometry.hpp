// The arithmetic between an image's cells and the pixels of the windows that show them: the
// size of a cell of the editing grid fitted to its region, the region the image then uses,
// whether grid lines are drawn, the cell under a pointer position and its snapped centre, and
// the colour bar's cells. Every size that divides is at least 1, so that no window size, not
// even one smaller than the image, divides by zero.
//
// Not here: drawing (the windows), the cells themselves (image_buffer.hpp).
#pragma once

#include "designer/image/image_buffer.hpp"

#include <cstdint>

// ---- bits of `imageFlags` beside the kind (image/image.hpp)

constexpr std::uint16_t DGN_IMAGE_NO_FIT = 0x0001;  // cells stay `cellSize` pixels
constexpr std::uint16_t DGN_IMAGE_STRETCH = 0x0002; // cell width and height fitted apart
constexpr std::uint16_t DGN_IMAGE_SHARED = 0x0100;  // the pixels belong to another image
constexpr std::uint16_t DGN_IMAGE_SQUARE = 0x0200;  // square cells fitted to the region
constexpr std::uint16_t DGN_IMAGE_GRID = 0x0400;    // grid lines between cells

// Grid lines are drawn only up to this many cells in each direction.
constexpr int DGN_GRID_MAX_CELLS = 32;

// ---- fitting the image to its region

enum class DGN_IMAGE_PLACE { LEFT, CENTERED, RIGHT };

struct DGN_IMAGE_FIT {
    int cellWidth = 1;
    int cellHeight = 1;
    // The part of the region the image uses, centred vertically and placed horizontally.
    DGN_RECT region;
};

// The cells and used region of an image of imageWidth x imageHeight cells in `region` (pixels,
// edges included), less a 1-pixel frame on each side when `framed`:
// - DGN_IMAGE_STRETCH: cellWidth = W / imageWidth, cellHeight = H / imageHeight;
// - DGN_IMAGE_SQUARE (without DGN_IMAGE_NO_FIT): both min(W / imageWidth, H / imageHeight);
// - otherwise cells are `cellSize`, and the used size no more than the region's;
// each cell size at least 1. The used area is the frame plus the cells, never more than the
// region (an image larger than its window shows its top left part); with DGN_IMAGE_NO_FIT it
// is the whole region. Without an image (a size below 1) the region is returned as it is.
DGN_IMAGE_FIT DGN_FitImage(const DGN_RECT& region, int imageWidth, int imageHeight,
                           std::uint16_t imageFlags, bool framed,
                           DGN_IMAGE_PLACE place = DGN_IMAGE_PLACE::LEFT, int cellSize = 1);

// Whether grid lines are drawn: DGN_IMAGE_GRID, and no more than DGN_GRID_MAX_CELLS cells in
// either direction.
bool DGN_ShowsGrid(std::uint16_t imageFlags, int imageWidth, int imageHeight);

// ---- zoom

// The largest cell the edit grid is zoomed to, in pixels.
constexpr int DGN_MAX_ZOOM_CELL = 64;
// The cell size one zoom step from `cell` pixels: twice as large (at most DGN_MAX_ZOOM_CELL)
// zooming in, half as large (at least 1) zooming out.
int DGN_ZoomedCell(int cell, bool zoomIn);
// The first cell shown of an image of imageWidth x imageHeight cells when `visibleColumns` x
// `visibleRows` cells fit the region: `first` moved back so that no more of the region than
// needed lies past the image's right and bottom edges, and never before cell 0, 0.
DGN_CELL DGN_ClampFirstCell(DGN_CELL first, int imageWidth, int imageHeight, int visibleColumns,
                            int visibleRows);

// ---- pointer positions

// The cell under the pixel x, y of an image whose cells start at left, top (the cell may lie
// outside the image: the caller asks the image whether it is Inside).
DGN_CELL DGN_CellAt(int x, int y, int left, int top, const DGN_IMAGE_FIT& fit);
// A position moved to the centre of its cell: position + cell / 2 - (position - origin) mod
// cell, so that every position of one cell gives one snapped position (the remainder is taken
// at least 0, so positions before the origin snap to their own cells too).
int DGN_SnapToCellCentre(int position, int origin, int cell);

// ---- what a window repaints

// The pixels a changed cell is painted on at once, in an image whose cells start at left, top:
// from (left + x * cellWidth, top + y * cellHeight + 1) to (left + (x + 1) * cellWidth,
// top + (y + 1) * cellHeight); with grid lines one pixel less on the left, right and bottom
// (the lines stay), without them but framed one less on the left, and with neither from the
// cell's own top.
DGN_RECT DGN_CellPixels(DGN_CELL cell, int left, int top, const DGN_IMAGE_FIT& fit, bool showGrid,
                        bool framed);
// The pixels of a selection's outline, and the area redrawn when it moves: from (left +
// selection left * cellWidth, top + selection top * cellHeight) to (left + (selection right +
// 1) * cellWidth, top + (selection bottom + 1) * cellHeight).
DGN_RECT DGN_SelectionPixels(const DGN_RECT& selection, int left, int top,
                             const DGN_IMAGE_FIT& fit);

// ---- the colour bar

constexpr int DGN_COLOR_COUNT = 16;
// The pixels per colour of a bar `regionWidth` pixels wide: (width, less 2 when framed) / 16,
// at least 1.
int DGN_ColorCellWidth(int regionWidth, bool framed);
// The colour under pixel x of a bar whose cells start at `left`, or -1 when x is on none of the
// 16.
int DGN_ColorAt(int x, int left, int colorCellWidth);
