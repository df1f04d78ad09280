// Region arithmetic of the status fields: see object_units.hpp.
#include "designer/window_editor/object_units.hpp"

#include "framework/window_object.hpp"

#include <algorithm>

DGN_UNIT DGN_UnitOf(std::uint16_t objectFlags) {
    if (objectFlags & OF_PIXEL)
        return DGN_UNIT::PIXEL;
    if (objectFlags & OF_MINICELL)
        return DGN_UNIT::MINICELL;
    return DGN_UNIT::CELL;
}

namespace {

// A cell size or scale value a division can use.
std::int32_t Positive(std::int32_t value) {
    return std::max<std::int32_t>(value, 1);
}

// Works in whole numbers, multiplying by the denominator before dividing by the cell size to keep
// the fraction. With a cell width of 8 and a scale of 1 to 10, pixels 16 to 55 give left 10 * 16 /
// 8 = 20 and width 10 * 40 / 8 = 50, so right is 69.
UI_REGION MiniCells(const UI_REGION& pixels, const UI_DISPLAY_METRICS& metrics) {
    const std::int32_t cw = Positive(metrics.cellWidth), ch = Positive(metrics.cellHeight);
    const std::int32_t nx = Positive(metrics.miniNumeratorX);
    const std::int32_t dx = Positive(metrics.miniDenominatorX);
    const std::int32_t ny = Positive(metrics.miniNumeratorY);
    const std::int32_t dy = Positive(metrics.miniDenominatorY);
    // Each size rounds to the nearest mini-cell (the half numerator), from the pixel values.
    UI_REGION result;
    result.left = (nx / 2 + dx * pixels.left / cw) / nx;
    const std::int32_t width = (dx * (pixels.right - pixels.left + 1) / cw + nx / 2) / nx;
    result.right = result.left + width - 1;
    result.bottom = (ny / 2 + dy * pixels.bottom / ch) / ny;
    const std::int32_t height = (dy * (pixels.bottom - pixels.top + 1) / ch + ny / 2) / ny;
    // The bottom edge is the anchor and the top follows from the height; both edges belong to the
    // region, hence the 1.
    result.top = result.bottom - height + 1;
    return result;
}

UI_REGION Cells(const UI_REGION& pixels, const UI_DISPLAY_METRICS& metrics) {
    const std::int32_t cw = Positive(metrics.cellWidth), ch = Positive(metrics.cellHeight);
    UI_REGION result;
    result.left = pixels.left / cw;
    // The bottom is the last pixel inside, so 1 is added before dividing: with cells 20 high,
    // bottom 39 gives 40 / 20 - 1 = row 1.
    result.bottom = (pixels.bottom + 1) / ch - 1;
    // An object narrower than a cell still counts as one, so right never falls below left.
    result.right =
        result.left + std::max<std::int32_t>(1, (pixels.right - pixels.left + 1) / cw) - 1;
    result.top =
        result.bottom - std::max<std::int32_t>(1, (pixels.bottom - pixels.top + 1) / ch) + 1;
    return result;
}

} // namespace

UI_REGION DGN_RegionInUnits(UI_REGION region, DGN_UNIT unit, bool inPixels, bool fieldSpacing,
                            const UI_DISPLAY_METRICS& metrics) {
    // Done before the early return below, so a region handed back unconverted carries the spacing
    // too.
    if (fieldSpacing) {
        region.top -= metrics.spaceAbove;
        region.bottom += metrics.spaceBelow;
    }
    if (metrics.isText || !inPixels || unit == DGN_UNIT::PIXEL)
        return region;
    return unit == DGN_UNIT::MINICELL ? MiniCells(region, metrics) : Cells(region, metrics);
}
