/*
 * Chooses a palette row from a colour map by scanning it up to its end marker and weighing class
 * numbers and state masks against an object's class chain and drawing state, and supplies a
 * default map to scan.
 */
#include "framework/palette.hpp"

const std::int32_t colorTable[16] = {-1, 9, 12, 13, 10, 11, 14, 15, 8, 1, 4, 5, 2, 3, 6, -2};

namespace {

constexpr UI_PALETTE Index(std::int32_t foreground, std::int32_t background) {
    return {0, 0, 0, PM_INDEX, foreground, background, 0, 0, 0, 0};
}
constexpr UI_PALETTE Standard(std::int32_t colour) {
    return {0, 0, 0, 1, colour, colour, 0, 0, 0, 0};
}

} // namespace

// Within a class, rows with a state mask stand before the row with mask 0: a 0 mask fits every
// state, and ChoosePalette returns the first fitting row of the wanted class, so a 0 row placed
// first would hide the others.
const UI_PALETTE_MAP defaultColorMap[] = {
    {18, PS_SELECTED, Index(-33, -32)},
    {18, 0, Index(-27, -42)},
    {2, PS_NON_SELECTABLE, Index(-46, -40)},
    {2, 0, Index(-27, -40)},
    {1008, 0, Index(-27, -40)},
    {5, PS_CURRENT, Index(-33, -32)},
    {5, 0, Index(-35, -34)},
    {1001, 0, Index(-27, -47)},
    {1012, PS_SELECTED, Index(-33, -32)},
    {1012, PS_NON_SELECTABLE, Index(-46, -47)},
    {1012, 0, Index(-27, -47)},
    {11, 0, Index(-26, -42)},
    {1016, 0, Index(-27, -40)},
    {1015, 0, Index(-27, -40)},
    {1023, 0, Index(-27, -40)},
    {1009, 0, Index(-27, -40)},
    {1007, 0, Index(-27, -20)},
    {2100, 0, Standard(8)},
    {2101, 0, Standard(15)},
    {2102, 0, Standard(7)},
    {2103, 0, Standard(8)},
    {2104, 0, Standard(0)},
    {UI_PALETTE_MAP_END, 0, {}},
};

const UI_PALETTE_MAP* ChoosePalette(const UI_PALETTE_MAP* map, const std::int16_t classList[5],
                                    std::uint32_t state) {
    if (!map || map->objectID == UI_PALETTE_MAP_END)
        return map;
    const UI_PALETTE_MAP* best = nullptr;
    int bestScore = 0;
    for (const UI_PALETTE_MAP* row = map; row->objectID != UI_PALETTE_MAP_END; ++row) {
        const bool inState = (row->stateMask & state) == row->stateMask;
        if (row->objectID == static_cast<std::uint16_t>(classList[0]) && inState)
            return row;
        for (int i = 0; i < 5; ++i) {
            if (row->objectID != static_cast<std::uint16_t>(classList[i]))
                continue;
            int score = -1;
            if (inState)
                score = 2 * i;
            else if (row->stateMask == 0)
                score = 2 * i + 1;
            // With a class list starting 40, 2, 18 and state 0, the default map's {18, 0} row
            // scores 4, then the later {2, 0} row scores 2 and replaces it.
            if (score >= 0 && (!best || score < bestScore)) {
                best = row;
                bestScore = score;
            }
            break;
        }
    }
    return best ? best : map;
}
