#include "host/raster/color.hpp"

namespace host {

namespace {

// A quiet light theme: neutral gray faces, white fields, a blue title and selection, so that
// text is dark on light everywhere except on the selection and the active title.
constexpr std::array<Color, SYSTEM_COLOR_COUNT> DEFAULT_THEME = {
    0x3A6EA5, // Desktop
    0xFFFFFF, // Window
    0x000000, // WindowText
    0x404040, // WindowFrame
    0xC8C8C8, // ActiveBorder
    0xD8D8D8, // InactiveBorder
    0x2C5A9A, // ActiveTitle
    0xFFFFFF, // ActiveTitleText
    0xA8B4C4, // InactiveTitle
    0xF0F0F0, // InactiveTitleText
    0xF0F0F0, // Menu
    0x000000, // MenuText
    0x3470C8, // MenuHighlight
    0xFFFFFF, // MenuHighlightText
    0x8C8C8C, // MenuDisabledText
    0xE0E0E0, // ButtonFace
    0x000000, // ButtonText
    0xFFFFFF, // ButtonLight
    0xA0A0A0, // ButtonShadow
    0x505050, // ButtonDarkShadow
    0x3470C8, // Highlight
    0xFFFFFF, // HighlightText
    0x8C8C8C, // DisabledText
    0xFFFFFF, // Field
    0x000000, // FieldText
    0xD4D4D4, // ScrollBar
    0xE8E8E8, // DialogBackground
    0xFFFFE1, // HelpBackground
    0x000000, // HelpText
};

std::array<Color, SYSTEM_COLOR_COUNT>& Table() {
    static std::array<Color, SYSTEM_COLOR_COUNT> table = DEFAULT_THEME;
    return table;
}

bool Valid(SystemColor which) {
    const int index = static_cast<int>(which);
    return index >= 0 && index < SYSTEM_COLOR_COUNT;
}

} // namespace

Color Theme::Get(SystemColor which) {
    return Valid(which) ? Table()[static_cast<int>(which)] : 0x000000;
}

void Theme::Set(SystemColor which, Color color) {
    if (Valid(which)) {
        Table()[static_cast<int>(which)] = color & 0xFFFFFF;
    }
}

void Theme::Reset() {
    Table() = DEFAULT_THEME;
}

Color Theme::Default(SystemColor which) {
    return Valid(which) ? DEFAULT_THEME[static_cast<int>(which)] : 0x000000;
}

} // namespace host
