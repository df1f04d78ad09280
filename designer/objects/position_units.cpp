// The position page's unit conversions, through the library's placement and store.
#include "designer/objects/position_units.hpp"

#include <algorithm>
#include <limits>

namespace {

// The highest coordinate a signed 16-bit field holds, 32767; PlaceInUnit cuts rectangles against
// it before converting them.
constexpr std::int32_t COORDINATE_HIGH = std::numeric_limits<std::int16_t>::max();

std::uint16_t UnitFlags(POSITION_UNIT unit) {
    switch (unit) {
    case POSITION_UNIT::PIXEL:
        return OF_PIXEL;
    case POSITION_UNIT::MINICELL:
        return OF_MINICELL;
    case POSITION_UNIT::CELL:
        break;
    }
    // Cells have no flag of their own: neither unit bit set means cells, which is how UnitOf reads
    // them back.
    return 0;
}

const UI_DISPLAY_METRICS& Metrics() {
    return UI_WINDOW_OBJECT::screenDisplay ? *UI_WINDOW_OBJECT::screenDisplay
                                           : *UI_WINDOW_OBJECT::DefaultDisplay();
}

// The second argument of each ConvertRegion call here, so that reading a position and placing one
// treat the spacing alike.
bool KeepsSpacing(const UI_WINDOW_OBJECT* object) {
    return !object->parentObject || (object->flags & OF_FRAME_AREA);
}

// The object's region in pixels: as it is once placed, or as a placement would make it.
UI_REGION PixelRegion(const UI_WINDOW_OBJECT* object) {
    UI_REGION region = object->parentObject ? object->storedRegion : object->actualRegion;
    if (object->state & ST_PIXELS)
        return region;
    // The conversion runs on a scratch object with the same flags and state, since the object
    // itself is const and must stay as it is.
    UI_WINDOW_OBJECT probe(0, 0, 1, 1, object->flags, AF_NO_FLAGS);
    probe.state = object->state;
    probe.ConvertRegion(region, KeepsSpacing(object));
    return region;
}

} // namespace

POSITION_UNIT UnitOf(const UI_WINDOW_OBJECT* object) {
    if (object->flags & OF_PIXEL)
        return POSITION_UNIT::PIXEL;
    if (object->flags & OF_MINICELL)
        return POSITION_UNIT::MINICELL;
    return POSITION_UNIT::CELL;
}

POSITION PositionInUnit(const UI_WINDOW_OBJECT* object, POSITION_UNIT unit) {
    UI_REGION region = PixelRegion(object);
    // A cell object's field sits inside its cells: the page shows the cells it takes.
    if (object->parentObject && !(object->flags & (OF_PIXEL | OF_MINICELL | OF_FRAME_AREA))) {
        // Widens the region by the spacing on both sides: with 2 above and 3 below, rows 10 to 20
        // become 8 to 23.
        region.top -= Metrics().spaceAbove;
        region.bottom += Metrics().spaceBelow;
    }
    // Without a parent a store converts the actual region, and adds no spacing.
    UI_WINDOW_OBJECT probe(0, 0, 1, 1, UnitFlags(unit), AF_NO_FLAGS);
    // The region is already in pixels, and the probe must say so for the store to convert from
    // pixels.
    probe.state = ST_PIXELS;
    probe.storedRegion = probe.actualRegion = region;
    const UI_REGION shown = probe.StoredRecordRegion();
    // Right and bottom are inclusive, hence the + 1: left 3 and right 7 make a width of 5.
    return {shown.left, shown.top, shown.right - shown.left + 1, shown.bottom - shown.top + 1};
}

bool PlaceInUnit(UI_WINDOW_OBJECT* object, POSITION_UNIT unit, POSITION position) {
    if (position.left < 0 || position.top < 0 || position.width < 1 || position.height < 1)
        return false;
    position.left = std::min(position.left, COORDINATE_HIGH);
    position.top = std::min(position.top, COORDINATE_HIGH);
    // Left is cut first, so at least one column remains. Left 32760 with width 100 leaves min(100,
    // 8) = 8, and the right edge becomes 32767.
    position.width = std::min(position.width, COORDINATE_HIGH - position.left + 1);
    position.height = std::min(position.height, COORDINATE_HIGH - position.top + 1);
    UI_REGION region = {position.left, position.top, position.left + position.width - 1,
                        position.top + position.height - 1};
    // The new unit must be in the flags before ConvertRegion runs on the object below.
    object->flags =
        static_cast<std::uint16_t>((object->flags & ~(OF_PIXEL | OF_MINICELL)) | UnitFlags(unit));
    if (unit == POSITION_UNIT::PIXEL) {
        object->state |= ST_PIXELS;
    } else {
        // The rectangle is still in cells or mini-cells here, so the pixel mark of an earlier
        // placement has to go before the conversion.
        object->state &= static_cast<std::uint16_t>(~ST_PIXELS);
        object->ConvertRegion(region, KeepsSpacing(object));
    }
    // Both regions are set before EV_SIZE is sent, so a handler of the event finds them already at
    // the new place.
    object->storedRegion = object->actualRegion = region;
    UI_EVENT size(EV_SIZE);
    size.region = {region.left, region.top, region.right, region.bottom};
    object->HandleEvent(size);
    return true;
}
