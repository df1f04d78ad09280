// The drawing tools of the image editor as functions on the image value: pencil, brush, line,
// rectangle, filled rectangle, ellipse, filled ellipse and flood fill. Each shape is first a
// list of cells (what the window may also paint on the screen at once), then painted into the
// image by DGN_PaintCells, which drops the cells outside the image and answers the area that
// changed, so a window redraws only that.
//
// Not here: tracking the pointer, the exclusive-or outlines shown while it moves, snapping
// positions to cells (image_geometry.hpp), the selection (image_selection.hpp).
#pragma once

#include "designer/image/image_buffer.hpp"

#include <vector>

// The tools by their command numbers; 0 is the rectangle tracking of a selection.
enum DGN_IMAGE_TOOL : int {
    DGN_TOOL_SELECTION = 0,
    DGN_TOOL_PENCIL = 6501,
    DGN_TOOL_BRUSH = 6502,
    DGN_TOOL_LINE = 6503,
    DGN_TOOL_RECTANGLE = 6504,
    DGN_TOOL_FILLED_RECTANGLE = 6505,
    DGN_TOOL_ELLIPSE = 6506,
    DGN_TOOL_FILLED_ELLIPSE = 6507,
    DGN_TOOL_FILL = 6508,
};

// ---- shapes as cells (may lie partly outside any image; may repeat a cell)

// The pencil (width 1) and brush: the run of `width` cells of row max(cy, 0) from column
// max(cx - width / 2, 0) to min(cx + width - width / 2 - 1, imageWidth - 1). A width below 1
// is 1, so that every brush paints.
std::vector<DGN_CELL> DGN_BrushCells(DGN_CELL centre, int width, int imageWidth);
// The line from `from` to `to`, one cell per step along the longer direction: with
// dx = |x2 - x1|, dy = |y2 - y1|, offset e = (longer / shorter) / 2 (0 when shorter is 0) and
// f = (e + i) x shorter / longer, cell i is (min x + i, min y + f) when dx >= dy, else
// (min x + f, min y + i); a line running up to the right, down to the left or level takes
// max y - f (max x - f) instead. Equal ends give that one cell.
std::vector<DGN_CELL> DGN_LineCells(DGN_CELL from, DGN_CELL to);
// Every cell of the spanned rectangle when `filled`, else its four sides as lines.
std::vector<DGN_CELL> DGN_RectangleCells(DGN_CELL a, DGN_CELL b, bool filled);
// The ellipse inscribed in the spanned rectangle (W x H cells): a point (i, j) counted from the
// top left corner is inside when 4WH^2 i + 4W^2 H j - W^2 H^2 >= 4H^2 i^2 + 4W^2 j^2. The outline
// is, for each column i = 1 to W / 2, the first row j from 1 to H - 1 inside (H when none),
// mirrored into the four quarters, and for each row j = 1 to H / 2 the first column likewise;
// filled adds every inside point (i <= W / 2, j <= H / 2) mirrored. A 1 x 1 ellipse is no cell.
std::vector<DGN_CELL> DGN_EllipseCells(DGN_CELL a, DGN_CELL b, bool filled);

// ---- painting into the image

// Sets each cell of `cells` inside the image to `color`; the area of the cells that changed
// (empty when none did).
DGN_RECT DGN_PaintCells(DGN_IMAGE_BUFFER& image, const std::vector<DGN_CELL>& cells, int color);

DGN_RECT DGN_Pencil(DGN_IMAGE_BUFFER& image, DGN_CELL cell, int color);
DGN_RECT DGN_Brush(DGN_IMAGE_BUFFER& image, DGN_CELL centre, int width, int color);
DGN_RECT DGN_Line(DGN_IMAGE_BUFFER& image, DGN_CELL from, DGN_CELL to, int color);
DGN_RECT DGN_Rectangle(DGN_IMAGE_BUFFER& image, DGN_CELL a, DGN_CELL b, bool filled, int color);
DGN_RECT DGN_Ellipse(DGN_IMAGE_BUFFER& image, DGN_CELL a, DGN_CELL b, bool filled, int color);
// Flood fill: every cell reached from `start` through left, upper, right and lower neighbours of
// the start cell's colour becomes `color`. Nothing happens outside the image or when the start
// cell has `color` already. Iterative over a queue that holds each cell at most once, so it is
// bounded by the image's size whatever its shape.
DGN_RECT DGN_Fill(DGN_IMAGE_BUFFER& image, DGN_CELL start, int color);

// One entry for the windows: the tool `tool` from the press cell to the release cell (the
// pencil, brush and fill use only `press`; a brush `penWidth` wide). The selection tool and any
// other number change nothing.
DGN_RECT DGN_ApplyTool(DGN_IMAGE_BUFFER& image, int tool, DGN_CELL press, DGN_CELL release,
                       int color, int penWidth);
