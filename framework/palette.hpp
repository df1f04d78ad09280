// Palettes and colour maps: the palette record, the 16-entry standard colour table, the
// library's default colour map, and the palette choice by class chain and drawing state.
//
// Pure lookup: turning a palette into a host colour is the display binding's job, and so is
// drawing. UI_WINDOW_OBJECT::PaletteFor calls ChoosePalette with the object's state.
#pragma once

#include <cstdint>

struct UI_PALETTE {
    std::int32_t fillCharacter = 0;
    std::int32_t colorAttribute = 0;
    std::int32_t monoAttribute = 0;
    std::int32_t colorMode = 0;
    std::int32_t colorForeground = 0;
    std::int32_t colorBackground = 0;
    std::int32_t bwForeground = 0;
    std::int32_t bwBackground = 0;
    std::int32_t grayScaleForeground = 0;
    std::int32_t grayScaleBackground = 0;
};

// A palette that draws in standard colour `foreground` on `background` (0 black ... 15 white),
// for painting with fixed colours rather than a colour map's row; the one-colour form fills
// and outlines alike.
constexpr UI_PALETTE UI_StandardPalette(std::int32_t foreground, std::int32_t background) {
    UI_PALETTE palette;
    palette.colorForeground = foreground;
    palette.colorBackground = background;
    return palette;
}
constexpr UI_PALETTE UI_StandardPalette(std::int32_t color) {
    return UI_StandardPalette(color, color);
}

// Colour modes of a palette record; any other value means standard colours 0 to 15.
constexpr std::int32_t PM_INDEX = 240;
constexpr std::int32_t PM_RGB = 241;

// A colour-map row; a map ends at the row whose class number is 0xFFFF.
struct UI_PALETTE_MAP {
    std::uint16_t objectID;
    std::uint32_t stateMask;
    UI_PALETTE palette;
};

constexpr std::uint16_t UI_PALETTE_MAP_END = 0xFFFF;

// Drawing-state bits the palette choice tests against a row's mask.
constexpr std::uint32_t PS_ACTIVE = 0x01;
constexpr std::uint32_t PS_CURRENT = 0x04;
constexpr std::uint32_t PS_SELECTED = 0x08;
constexpr std::uint32_t PS_NON_SELECTABLE = 0x10;
constexpr std::uint32_t PS_SPECIAL = 0x20;

// Standard colour i maps to host colour index colorTable[i] (0 black ... 15 white).
extern const std::int32_t colorTable[16];
// The library's default colour map.
extern const UI_PALETTE_MAP defaultColorMap[];

// The row chosen for `classList` (five class numbers, the wanted class first) in `state`: a
// row of the first class whose mask is inside the state wins at once; else the row with the
// lowest score (2i when its mask is inside the state, 2i + 1 when its mask is 0, i the
// position of its class in the list); ties go to the earlier row; with no match the first row.
const UI_PALETTE_MAP* ChoosePalette(const UI_PALETTE_MAP* map, const std::int16_t classList[5],
                                    std::uint32_t state);
