// The drawing tools on the image value; see image_tools.hpp.
#include "designer/image/image_tools.hpp"

#include <algorithm>
#include <cstdlib>

// ---- shapes as cells

std::vector<DGN_CELL> DGN_BrushCells(DGN_CELL centre, int width, int imageWidth) {
    const int w = std::max(width, 1);
    const int row = std::max(centre.y, 0);
    const int first = std::max(centre.x - w / 2, 0);
    // The brush is one row of w cells. Width 3 at x = 10 covers 9..11; an even width has its extra
    // cell on the left, so width 4 covers 8..11. A centre far enough off either side gives no
    // cells.
    const int last = std::min(centre.x + w - w / 2 - 1, imageWidth - 1);
    std::vector<DGN_CELL> cells;
    for (int x = first; x <= last; ++x)
        cells.push_back({x, row});
    return cells;
}

// Takes one cell per step along the longer axis and finds the other coordinate by integer
// division, so the line has no gaps. Both ends in either order give the same cells in the same
// order, because the steps start from the smaller coordinate.
std::vector<DGN_CELL> DGN_LineCells(DGN_CELL from, DGN_CELL to) {
    // A single cell is answered here because both distances are 0, and the loops below divide by
    // the longer one.
    if (from == to)
        return {from};
    const int x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const int minY = std::min(y1, y2), maxY = std::max(y1, y2);
    // Reversed: the line runs from the bottom left to the top right, so one coordinate falls
    // while the other grows.
    const bool reversed = y1 == y2 || (x1 < x2 && y2 < y1) || (x1 >= x2 && y1 < y2);
    std::vector<DGN_CELL> cells;
    if (dx < dy) {
        const int e = dx == 0 ? 0 : (dy / dx) / 2;
        for (int i = 0; i <= dy; ++i) {
            const int f = static_cast<int>(static_cast<long long>(e + i) * dx / dy);
            cells.push_back({reversed ? maxX - f : minX + f, minY + i});
        }
    } else {
        // Half the length of one run, added so that the steps are shared between both ends. From
        // 0, 0 to 7, 2 it is (7 / 2) / 2 = 1, and y runs 0, 0, 0, 1, 1, 1, 2, 2. It is too small
        // to carry f past dy.
        const int e = dy == 0 ? 0 : (dx / dy) / 2;
        for (int i = 0; i <= dx; ++i) {
            const int f = static_cast<int>(static_cast<long long>(e + i) * dy / dx);
            cells.push_back({minX + i, reversed ? maxY - f : minY + f});
        }
    }
    return cells;
}

std::vector<DGN_CELL> DGN_RectangleCells(DGN_CELL a, DGN_CELL b, bool filled) {
    const DGN_RECT r = DGN_SpannedRect(a, b);
    std::vector<DGN_CELL> cells;
    if (filled) {
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                cells.push_back({x, y});
        return cells;
    }
    // Each corner belongs to two sides and is listed twice. That does no harm when painting, since
    // SetCell reports no change the second time.
    const DGN_CELL sides[4][2] = {{{r.left, r.top}, {r.right, r.top}},
                                  {{r.left, r.bottom}, {r.right, r.bottom}},
                                  {{r.left, r.top}, {r.left, r.bottom}},
                                  {{r.right, r.top}, {r.right, r.bottom}}};
    for (const auto& side : sides) {
        const std::vector<DGN_CELL> line = DGN_LineCells(side[0], side[1]);
        cells.insert(cells.end(), line.begin(), line.end());
    }
    return cells;
}

namespace {

// Whether the point (i, j), counted from the top left corner of a W x H rectangle, lies inside
// its inscribed ellipse. 64-bit: the terms reach 4 W^2 H^2 for the largest images.
bool InsideEllipse(long long W, long long H, long long i, long long j) {
    // The ellipse equation around the centre W / 2, H / 2 multiplied by W^2 H^2 and rearranged, so
    // that it needs neither fractions nor rounding. Points on the curve count as inside.
    return 4 * W * H * H * i + 4 * W * W * H * j - W * W * H * H >=
           4 * H * H * i * i + 4 * W * W * j * j;
}

} // namespace

// Works out one quarter and mirrors it into the other three, so the result is symmetric and holds
// repeated cells where the quarters meet. A 4 x 4 outline is the border without its four corner
// cells.
std::vector<DGN_CELL> DGN_EllipseCells(DGN_CELL a, DGN_CELL b, bool filled) {
    const DGN_RECT r = DGN_SpannedRect(a, b);
    const int x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
    const int W = x2 - x1 + 1, H = y2 - y1 + 1;
    std::vector<DGN_CELL> cells;
    // The outline column by column, then row by row, so that steep and flat arcs both close.
    for (int i = 1; i <= W / 2; ++i) {
        int j = 1;
        // Walks down the column to the first point inside; the outline cell is the one just before
        // it, hence j - 1 below. The bound ends the walk when a column has no point inside.
        while (j <= H - 1 && !InsideEllipse(W, H, i, j))
            ++j;
        cells.insert(cells.end(), {{x1 + i, y1 + j - 1},
                                   {x1 + i, y2 - j + 1},
                                   {x2 - i, y1 + j - 1},
                                   {x2 - i, y2 - j + 1}});
    }
    for (int j = 1; j <= H / 2; ++j) {
        int i = 1;
        while (i <= W - 1 && !InsideEllipse(W, H, i, j))
            ++i;
        cells.insert(cells.end(), {{x1 + i - 1, y1 + j},
                                   {x2 - i + 1, y1 + j},
                                   {x1 + i - 1, y2 - j},
                                   {x2 - i + 1, y2 - j}});
    }
    if (filled)
        for (int j = 0; j <= H / 2; ++j)
            for (int i = 0; i <= W / 2; ++i)
                if (InsideEllipse(W, H, i, j))
                    cells.insert(
                        cells.end(),
                        {{x1 + i, y1 + j}, {x1 + i, y2 - j}, {x2 - i, y1 + j}, {x2 - i, y2 - j}});
    return cells;
}

// ---- painting into the image

DGN_RECT DGN_PaintCells(DGN_IMAGE_BUFFER& image, const std::vector<DGN_CELL>& cells, int color) {
    // The area spans only cells whose colour changed, so redrawing a shape in its own colour
    // answers the empty rectangle. Shapes may reach past the image: SetCell refuses those cells.
    DGN_RECT changed;
    for (const DGN_CELL cell : cells)
        if (image.SetCell(cell.x, cell.y, color))
            changed.Include(cell);
    return changed;
}

DGN_RECT DGN_Pencil(DGN_IMAGE_BUFFER& image, DGN_CELL cell, int color) {
    // Width 1 makes the first and last column of the brush both equal cell.x.
    return DGN_Brush(image, cell, 1, color);
}

DGN_RECT DGN_Brush(DGN_IMAGE_BUFFER& image, DGN_CELL centre, int width, int color) {
    return DGN_PaintCells(image, DGN_BrushCells(centre, width, image.Width()), color);
}

DGN_RECT DGN_Line(DGN_IMAGE_BUFFER& image, DGN_CELL from, DGN_CELL to, int color) {
    return DGN_PaintCells(image, DGN_LineCells(from, to), color);
}

DGN_RECT DGN_Rectangle(DGN_IMAGE_BUFFER& image, DGN_CELL a, DGN_CELL b, bool filled, int color) {
    return DGN_PaintCells(image, DGN_RectangleCells(a, b, filled), color);
}

DGN_RECT DGN_Ellipse(DGN_IMAGE_BUFFER& image, DGN_CELL a, DGN_CELL b, bool filled, int color) {
    return DGN_PaintCells(image, DGN_EllipseCells(a, b, filled), color);
}

DGN_RECT DGN_Fill(DGN_IMAGE_BUFFER& image, DGN_CELL start, int color) {
    DGN_RECT changed;
    if (!image.Inside(start.x, start.y))
        return changed;
    // Must be read before the start cell is painted, as it is what the neighbours are compared
    // with.
    const std::uint8_t old = image.Pixel(start.x, start.y);
    // Also stops a fill with the colour already there. Past this point the new colour differs from
    // `old`, so a painted cell can never match again and the search ends.
    if (!image.SetCell(start.x, start.y, color))
        return changed;
    // A cell changes colour when it is queued, so no cell is queued twice and the queue never
    // holds more than the image's cells.
    std::vector<DGN_CELL> queue;
    queue.reserve(image.Pixels().size());
    queue.push_back(start);
    changed.Include(start);
    // Queued cells are not removed; the index moves on while the loop appends, until it catches up
    // with the end.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const DGN_CELL cell = queue[next];
        // Only cells sharing an edge are reached, so a diagonal line of another colour holds the
        // fill back.
        const DGN_CELL neighbours[4] = {
            {cell.x - 1, cell.y}, {cell.x, cell.y - 1}, {cell.x + 1, cell.y}, {cell.x, cell.y + 1}};
        for (const DGN_CELL n : neighbours)
            if (image.Inside(n.x, n.y) && image.Pixel(n.x, n.y) == old &&
                image.SetCell(n.x, n.y, color)) {
                queue.push_back(n);
                changed.Include(n);
            }
    }
    return changed;
}

DGN_RECT DGN_ApplyTool(DGN_IMAGE_BUFFER& image, int tool, DGN_CELL press, DGN_CELL release,
                       int color, int penWidth) {
    // Pencil, brush and fill use only the press cell, while the other shapes span press to
    // release. The pen width matters to the brush alone, and an unknown tool leaves the image
    // unchanged.
    switch (tool) {
    case DGN_TOOL_PENCIL:
        return DGN_Pencil(image, press, color);
    case DGN_TOOL_BRUSH:
        return DGN_Brush(image, press, penWidth, color);
    case DGN_TOOL_LINE:
        return DGN_Line(image, press, release, color);
    case DGN_TOOL_RECTANGLE:
    case DGN_TOOL_FILLED_RECTANGLE:
        return DGN_Rectangle(image, press, release, tool == DGN_TOOL_FILLED_RECTANGLE, color);
    case DGN_TOOL_ELLIPSE:
    case DGN_TOOL_FILLED_ELLIPSE:
        return DGN_Ellipse(image, press, release, tool == DGN_TOOL_FILLED_ELLIPSE, color);
    case DGN_TOOL_FILL:
        return DGN_Fill(image, press, color);
    default:
        return {};
    }
}
