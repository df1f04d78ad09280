// Colours of the raster: the 32-bit pixel value, the 16 standard colours that colour-index images
// and palettes use, and the theme table that gives every system colour of the window system its
// current value.
//
// Not here: palettes of bitmaps (bitmap.hpp) and the library's colour maps, which choose among
// these colours per object and state.
#pragma once

#include <array>
#include <cstdint>

namespace host {

// 0x00RRGGBB. The top byte is always 0 in a framebuffer; the painter clears it on SetColor.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (Color{red} << 16) | (Color{green} << 8) | Color{blue};
}
constexpr std::uint8_t Red(Color c) {
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t Green(Color c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t Blue(Color c) {
    return static_cast<std::uint8_t>(c);
}

// Indexes of the 16 standard colours. This is the order of the display's colour table and of the
// image cells: an image cell holds one of these indexes (or TRANSPARENT_INDEX, bitmap.hpp).
enum StandardColorIndex : int {
    BLACK = 0,
    BLUE = 1,
    GREEN = 2,
    CYAN = 3,
    RED = 4,
    MAGENTA = 5,
    BROWN = 6, // the dark yellow
    LIGHT_GRAY = 7,
    DARK_GRAY = 8,
    LIGHT_BLUE = 9,
    LIGHT_GREEN = 10,
    LIGHT_CYAN = 11,
    LIGHT_RED = 12,
    LIGHT_MAGENTA = 13,
    YELLOW = 14,
    WHITE = 15,
    STANDARD_COLOR_COUNT = 16
};

// Half-intensity colours are 0x80, the light ones 0xFF, light gray 0xC0: the values image files
// store, so that a colour read back from a file maps to exactly one index.
inline constexpr std::array<Color, STANDARD_COLOR_COUNT> STANDARD_COLORS = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The colour of a standard index; an index outside 0..15 gives black.
constexpr Color StandardColor(int index) {
    return index >= 0 && index < STANDARD_COLOR_COUNT ? STANDARD_COLORS[index] : 0x000000;
}

// The colours the window system and the standard controls draw with. The library's colour maps
// name platform system colours; the display maps each of them to one of these.
enum class SystemColor : int {
    Desktop,
    Window,
    WindowText,
    WindowFrame,
    ActiveBorder,
    InactiveBorder,
    ActiveTitle,
    ActiveTitleText,
    InactiveTitle,
    InactiveTitleText,
    Menu,
    MenuText,
    MenuHighlight,
    MenuHighlightText,
    MenuDisabledText,
    ButtonFace,
    ButtonText,
    ButtonLight,
    ButtonShadow,
    ButtonDarkShadow,
    Highlight,
    HighlightText,
    DisabledText,
    Field,
    FieldText,
    ScrollBar,
    DialogBackground,
    HelpBackground,
    HelpText,
    Count
};

inline constexpr int SYSTEM_COLOR_COUNT = static_cast<int>(SystemColor::Count);

// The process-wide theme table. It starts with the default theme; Set changes one entry until
// Reset. The library is single-threaded, so the table is not locked.
class Theme {
public:
    static Color Get(SystemColor which);
    static void Set(SystemColor which, Color color);
    // Back to the default theme.
    static void Reset();
    static Color Default(SystemColor which);
};

} // namespace host
