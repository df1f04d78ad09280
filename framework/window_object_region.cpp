// Region conversions of UI_WINDOW_OBJECT: placement turns a stored region (cells, mini-cells or
// pixels) into pixels; a store turns the pixels back into the object's unit. The two are
// inverse for whole cells: (2,1,21,1) in 8 x 20 cells with 2 + 2 spacing is placed at
// (16,22,175,37) and stored back as (2,1,21,1).
//
// Invariant relied on: the metrics' cell sizes and mini-cell scale are positive (loaders refuse
// a stored scale of 0 or less); Positive() still guards every division so that metrics a
// caller got wrong give a wrong region, never a division by zero.
#include "framework/window_object.hpp"

#include <algorithm>

namespace {

std::int32_t Positive(std::int32_t value) {
    return value > 0 ? value : 1;
}

// (scale * value * cell + denominator / 2) / denominator: a mini-cell value in pixels.
std::int32_t MiniToPixels(std::int32_t value, std::int32_t numerator, std::int32_t denominator,
                          std::int32_t cell) {
    // The 64-bit numerator widens the whole product before it can overflow. Adding half the
    // denominator rounds to the nearest pixel: 25 mini-cells at a scale of 1/10 with a cell of 8
    // give (200 + 5) / 10 = 20.
    const std::int64_t d = Positive(denominator);
    return static_cast<std::int32_t>((static_cast<std::int64_t>(numerator) * value * cell + d / 2) /
                                     d);
}

// (value * denominator / cell + numerator / 2) / numerator: pixels back to mini-cells.
std::int32_t PixelsToMini(std::int32_t value, std::int32_t numerator, std::int32_t denominator,
                          std::int32_t cell) {
    // The division by the cell cuts off its remainder first, and only the division by the
    // numerator rounds. 20 pixels at 1/10 with a cell of 8 give 20 * 10 / 8 = 25.
    const std::int64_t n = Positive(numerator);
    return static_cast<std::int32_t>(
        (static_cast<std::int64_t>(value) * denominator / Positive(cell) + n / 2) / n);
}

} // namespace

// Converts the region in place and records its new unit in the object's state and flags, which
// PlaceOnScreen and StoredRecordRegion read later. It dereferences screenDisplay, so the object
// needs its display first.
void UI_WINDOW_OBJECT::ConvertRegion(UI_REGION& region, bool keepSpacing) {
    const UI_DISPLAY_METRICS& display = *screenDisplay;
    const std::int32_t cellWidth = Positive(display.cellWidth);
    const std::int32_t cellHeight = Positive(display.cellHeight);
    // The flag must reach the state before the test below, or a pixel region would be multiplied
    // by the cell size.
    if (flags & OF_PIXEL)
        state |= ST_PIXELS;

    if ((display.isText && !(flags & OF_MINICELL)) || (state & ST_PIXELS)) {
        // A negative far edge counts back from the screen's edge only when it lies before the near
        // one: left 10, right -1 on a screen 640 wide gives 639, while -10 .. -5 stays as it is.
        if (region.right < 0 && region.right < region.left)
            region.right += display.screenWidth;
        if (region.bottom < 0 && region.bottom < region.top)
            region.bottom += display.screenHeight;
        // Equal top and bottom ask for the height of one row. With a cell of 20 and spacing 2 + 2
        // that is 16 pixels: bottom becomes top + 15, but a button keeps its bottom and gets top =
        // bottom - 15.
        if ((state & ST_PIXELS) && region.top == region.bottom) {
            if (IsA(ID_BUTTON))
                region.top =
                    region.bottom + display.spaceAbove + display.spaceBelow - cellHeight + 1;
            else
                region.bottom =
                    region.top + cellHeight - display.spaceAbove - display.spaceBelow - 1;
        }
        if (display.isText && (state & ST_PIXELS)) {
            region.left /= 7;
            region.right /= 7;
            region.top /= 21;
            region.bottom /= 21;
            // The region is now in cells, so the state must no longer say pixels.
            state &= static_cast<std::uint16_t>(~ST_PIXELS);
        }
        return;
    }

    if (display.isText) {
        // Mini-cells on a character display become cells by the same rounding.
        const UI_REGION old = region;
        region.left = MiniToPixels(old.left, display.miniNumeratorX, display.miniDenominatorX, 1);
        region.top = MiniToPixels(old.top, display.miniNumeratorY, display.miniDenominatorY, 1);
        region.right = MiniToPixels(old.right, display.miniNumeratorX, display.miniDenominatorX, 1);
        region.bottom =
            MiniToPixels(old.bottom, display.miniNumeratorY, display.miniDenominatorY, 1);
        // With the flag gone, a later conversion takes the branch for plain cells and does not
        // scale the region a second time.
        flags &= static_cast<std::uint16_t>(~OF_MINICELL);
        return;
    }

    if (flags & OF_MINICELL) {
        const UI_REGION old = region;
        const std::int32_t nx = display.miniNumeratorX, dx = display.miniDenominatorX;
        const std::int32_t ny = display.miniNumeratorY, dy = display.miniDenominatorY;
        region.left = MiniToPixels(old.left, nx, dx, cellWidth);
        region.top = MiniToPixels(old.top, ny, dy, cellHeight);
        // The size is scaled by itself so that rounding cannot make equal widths differ. At 1/10
        // with a cell of 8, 3 .. 12 becomes 2 .. 9, eight pixels; scaling 12 directly would give
        // 10.
        const std::int32_t width = MiniToPixels(old.right - old.left + 1, nx, dx, cellWidth);
        // A negative width means right counts from the screen's edge. It is scaled alone to stay
        // negative for the wrap below: 0 .. -10 gives -7, then 633 on a width of 640.
        region.right =
            width < 0 ? MiniToPixels(old.right, nx, dx, cellWidth) : region.left + width - 1;
        const std::int32_t height = MiniToPixels(old.bottom - old.top + 1, ny, dy, cellHeight);
        region.bottom =
            height < 0 ? MiniToPixels(old.bottom, ny, dy, cellHeight) : region.top + height - 1;
    } else {
        region.left *= cellWidth;
        region.top *= cellHeight;
        // Right and bottom are inclusive, so the edge is the last pixel of its cell: cell 21 of
        // width 8 ends at 22 * 8 - 1 = 175. A right of -1 stays -1 and wraps to the last pixel
        // column.
        region.right = (region.right + 1) * cellWidth - 1;
        region.bottom = (region.bottom + 1) * cellHeight - 1;
    }
    if (!keepSpacing && !(flags & (OF_MINICELL | OF_PIXEL))) {
        region.top += display.spaceAbove;
        region.bottom -= display.spaceBelow;
    }
    // Here each negative edge is wrapped by itself, by the size of the screen and not of the
    // parent. This has to follow the scaling, since the screen size is in pixels.
    if (region.left < 0)
        region.left += display.screenWidth;
    if (region.right < 0)
        region.right += display.screenWidth;
    if (region.top < 0)
        region.top += display.screenHeight;
    if (region.bottom < 0)
        region.bottom += display.screenHeight;
    // PlaceOnScreen tests this bit, so placing the object again does not convert its region twice.
    state |= ST_PIXELS;
}

// Works on a copy and leaves the object as it is. A child answers from storedRegion, because
// scrolling moves actualRegion and would otherwise shift the stored position.
UI_REGION UI_WINDOW_OBJECT::StoredRecordRegion() const {
    const UI_DISPLAY_METRICS& display = *screenDisplay;
    UI_REGION region = parentObject ? storedRegion : actualRegion;
    // Mirrors the condition under which placement took the spacing off: 22 .. 37 with 2 + 2 goes
    // back to 20 .. 39, a full cell of 20. The two conditions must change together.
    if (parentObject && (state & ST_PIXELS) &&
        !(flags & (OF_PIXEL | OF_FRAME_AREA | OF_MINICELL))) {
        region.top -= display.spaceAbove;
        region.bottom += display.spaceBelow;
    }
    if (display.isText || !(state & ST_PIXELS) || (flags & OF_PIXEL))
        return region;
    const std::int32_t cellWidth = Positive(display.cellWidth);
    const std::int32_t cellHeight = Positive(display.cellHeight);
    if (flags & OF_MINICELL) {
        const std::int32_t nx = display.miniNumeratorX, dx = display.miniDenominatorX;
        const std::int32_t ny = display.miniNumeratorY, dy = display.miniDenominatorY;
        // The width has to be taken before left is overwritten with its mini-cell value.
        const std::int32_t width = PixelsToMini(region.right - region.left + 1, nx, dx, cellWidth);
        region.left = PixelsToMini(region.left, nx, dx, cellWidth);
        region.right = region.left + width - 1;
        const std::int32_t height =
            PixelsToMini(region.bottom - region.top + 1, ny, dy, cellHeight);
        // Vertically the bottom is the anchor and top follows from the height, so bottom is
        // converted first.
        region.bottom = PixelsToMini(region.bottom, ny, dy, cellHeight);
        region.top = region.bottom - height + 1;
        return region;
    }
    // An object narrower than a cell still stores as one cell: 5 pixels at a width of 8 give 0,
    // raised to 1.
    const std::int32_t width = std::max(1, (region.right - region.left + 1) / cellWidth);
    const std::int32_t height = std::max(1, (region.bottom - region.top + 1) / cellHeight);
    region.left /= cellWidth;
    region.bottom = (region.bottom + 1) / cellHeight - 1;
    region.right = region.left + width - 1;
    region.top = region.bottom - height + 1;
    return region;
}
