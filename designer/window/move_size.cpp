// The move-size arithmetic; see move_size.hpp.
#include "designer/window/move_size.hpp"

#include <algorithm>

namespace {

// Metrics below 1 count as 1, because both snapping and the grid step divide or step by this
// value.
std::int32_t CellSize(bool xAxis, const UI_DISPLAY_METRICS& metrics) {
    return std::max<std::int32_t>(1, xAxis ? metrics.cellWidth : metrics.cellHeight);
}

// The snapped offset nearest to `delta` that keeps an edge at or before `highest`: the largest
// raw offset not above `delta` whose snap stays within, found by halving because snapping
// never decreases as the raw offset grows.
std::int32_t SnapAtMost(std::int32_t delta, std::int32_t highest, bool xAxis, DGN_SNAP snap,
                        const UI_DISPLAY_METRICS& metrics) {
    // The usual case ends here: when the plain snap already lies within the bound, no search is
    // run.
    std::int32_t snapped = DGN_SnapOffset(delta, xAxis, snap, metrics);
    if (snapped <= highest)
        return snapped;
    // A raw offset that snaps within the bound: a grid step below it, widened until it does
    // (snapping moves an offset by less than a step, so one widening is the most it takes).
    const std::int32_t step = DGN_KeyboardStep(xAxis, snap, metrics) + CellSize(xAxis, metrics);
    // The search needs a starting point known to snap within the bound. Because snapping never
    // decreases, such a point also lies below `delta`, whose snap is above the bound, so the
    // interval starts the right way round.
    std::int32_t low = highest - step;
    while (DGN_SnapOffset(low, xAxis, snap, metrics) > highest)
        low -= step;
    std::int32_t high = delta; // snaps above the bound
    // Invariant: `low` snaps within the bound and `high` snaps above it, until they are
    // neighbours. With 8-pixel cells, `delta` 14 and `highest` 9, 14 snaps to 16, so the search
    // starts between -7 and 14, narrows to 11 and 12, and returns the snap of 11, which is 8.
    while (high - low > 1) {
        std::int32_t middle = low + (high - low) / 2;
        if (DGN_SnapOffset(middle, xAxis, snap, metrics) <= highest)
            low = middle;
        else
            high = middle;
    }
    return DGN_SnapOffset(low, xAxis, snap, metrics);
}

// The snapped offset of one axis, kept inside the parent for the edges that move.
std::int32_t AxisOffset(std::int32_t delta, bool lowMoves, bool highMoves, std::int32_t startLow,
                        std::int32_t startHigh, std::int32_t parentLow, std::int32_t parentHigh,
                        bool xAxis, DGN_SNAP snap, const UI_DISPLAY_METRICS& metrics) {
    // The high edge can take any offset down to minus infinity but has an upper bound, so it needs
    // the search. If it stays put, a plain snap is enough. The low edge is tested afterwards and
    // therefore has the last word when both bounds cannot hold.
    std::int32_t offset = highMoves
                              ? SnapAtMost(delta, parentHigh - startHigh, xAxis, snap, metrics)
                              : DGN_SnapOffset(delta, xAxis, snap, metrics);
    // The parent's left and top are grid lines, so stopping exactly on them keeps the grid.
    if (lowMoves && startLow + offset < parentLow)
        offset = parentLow - startLow;
    return offset;
}

} // namespace

// Only the width decides, although callers use the same zone for the top and bottom edges. A width
// of 11 gives 5, a width of 10 gives 1.
std::int32_t DGN_GrabZone(const UI_REGION& region) {
    return region.right - region.left + 1 > 10 ? 5 : 1;
}

unsigned DGN_EdgesAt(const UI_REGION& region, std::int32_t x, std::int32_t y, std::int32_t zone) {
    unsigned edges = DGN_EDGE_NONE;
    // Regions are inclusive, so both sides get exactly `zone` pixels: with left 0, right 99 and
    // zone 5, x from 95 to 99 grabs the right edge and 0 to 4 the left. A point beyond an edge
    // counts as on it.
    if (x > region.right - zone)
        edges |= DGN_EDGE_RIGHT;
    else if (x < region.left + zone)
        edges |= DGN_EDGE_LEFT;
    if (y > region.bottom - zone)
        edges |= DGN_EDGE_BOTTOM;
    else if (y < region.top + zone)
        edges |= DGN_EDGE_TOP;
    return edges;
}

std::int32_t DGN_SnapOffset(std::int32_t delta, bool xAxis, DGN_SNAP snap,
                            const UI_DISPLAY_METRICS& metrics) {
    // 64 bits keep the products below from overflowing before the division.
    const std::int64_t cell = CellSize(xAxis, metrics);
    switch (snap) {
    case DGN_SNAP::PIXEL:
        return delta;
    case DGN_SNAP::CELL: {
        const std::int64_t half = cell / 2;
        // Division truncates towards zero, so half a cell is added in the direction of `delta`.
        // With a cell of 8, 11 gives 15 / 8 = 1 cell and 12 gives 16 / 8 = 2; -12 gives -2.
        const std::int64_t cells = delta > 0 ? (delta + half) / cell : (delta - half) / cell;
        return static_cast<std::int32_t>(cells * cell);
    }
    case DGN_SNAP::MINI_CELL: {
        const std::int64_t numerator =
            std::max<std::int32_t>(1, xAxis ? metrics.miniNumeratorX : metrics.miniNumeratorY);
        const std::int64_t denominator =
            std::max<std::int32_t>(1, xAxis ? metrics.miniDenominatorX : metrics.miniDenominatorY);
        // With a cell of 10 and a ratio of 1/4, a `delta` of 8 gives 32 / 10 = 3 mini-cells. That
        // is 7.5 pixels, and `away` lifts (30 + 3) / 4 to 8; -8 gives -8 in the same way.
        const std::int64_t miniCells = delta * denominator / (numerator * cell);
        const std::int64_t away = delta >= 0 ? denominator - 1 : 1 - denominator;
        return static_cast<std::int32_t>((cell * numerator * miniCells + away) / denominator);
    }
    }
    return delta;
}

std::int32_t DGN_KeyboardStep(bool xAxis, DGN_SNAP snap, const UI_DISPLAY_METRICS& metrics) {
    const std::int32_t cell = CellSize(xAxis, metrics);
    switch (snap) {
    case DGN_SNAP::CELL:
        return cell;
    case DGN_SNAP::MINI_CELL: {
        const std::int32_t numerator =
            std::max<std::int32_t>(1, xAxis ? metrics.miniNumeratorX : metrics.miniNumeratorY);
        const std::int32_t denominator =
            std::max<std::int32_t>(1, xAxis ? metrics.miniDenominatorX : metrics.miniDenominatorY);
        // The extra pixel makes up for the truncated division. With a cell of 10 and a ratio of
        // 1/4, a step of 2 would snap back to 0, while 3 reaches the first mini-cell.
        return cell * numerator / denominator + 1;
    }
    case DGN_SNAP::PIXEL:
        return 1;
    }
    return 1;
}

DGN_SIZE_LIMITS DGN_MinimumSize(DGN_SIZE_KIND kind, const UI_DISPLAY_METRICS& metrics) {
    DGN_SIZE_LIMITS limits;
    // Spacing that uses up the whole cell still leaves a height of 1. `fixedHeight` stays 0 here;
    // DGN_SizeLimits sets it where it applies.
    limits.minimumHeight =
        std::max<std::int32_t>(1, metrics.cellHeight - metrics.spaceAbove - metrics.spaceBelow);
    limits.minimumWidth = (kind == DGN_SIZE_KIND::WINDOW ? 10 : 2) * CellSize(true, metrics);
    return limits;
}

UI_REGION DGN_DragRegion(const DGN_MOVE_SIZE& drag, std::int32_t x, std::int32_t y,
                         const UI_DISPLAY_METRICS& metrics) {
    // A move is treated as dragging the four edges together. `drag.edges` itself is kept, since
    // the minimum check below still has to tell a move from a sizing.
    const unsigned edges = drag.edges == DGN_EDGE_NONE ? DGN_EDGE_ALL : drag.edges;
    const bool left = edges & DGN_EDGE_LEFT, right = edges & DGN_EDGE_RIGHT;
    const bool top = edges & DGN_EDGE_TOP, bottom = edges & DGN_EDGE_BOTTOM;
    const UI_REGION& start = drag.start;

    const std::int32_t dx =
        AxisOffset(x - drag.pressX, left, right, start.left, start.right, drag.parent.left,
                   drag.parent.right, true, drag.snap, metrics);
    const std::int32_t dy =
        AxisOffset(y - drag.pressY, top, bottom, start.top, start.bottom, drag.parent.top,
                   drag.parent.bottom, false, drag.snap, metrics);
    UI_REGION moved = start;
    if (left)
        moved.left += dx;
    if (right)
        moved.right += dx;
    if (top)
        moved.top += dy;
    if (bottom)
        moved.bottom += dy;

    // The edge opposite the dragged one is the anchor: a drag of the top alone keeps the bottom,
    // anything else keeps the top.
    if (drag.limits.fixedHeight > 0) {
        if (top && !bottom)
            moved.top = moved.bottom - drag.limits.fixedHeight + 1;
        else
            moved.bottom = moved.top + drag.limits.fixedHeight - 1;
    }
    // A move skips the minimum, so an object that is already too small can still be moved. The two
    // axes fall back separately: a width that is too small leaves a valid new height in place.
    // This also catches an edge dragged past its opposite, where the computed size is zero or
    // negative.
    if (drag.edges != DGN_EDGE_NONE) {
        if (moved.right - moved.left + 1 < drag.limits.minimumWidth) {
            moved.left = start.left;
            moved.right = start.right;
        }
        if (drag.limits.fixedHeight <= 0 &&
            moved.bottom - moved.top + 1 < drag.limits.minimumHeight) {
            moved.top = start.top;
            moved.bottom = start.bottom;
        }
    }
    return moved;
}
