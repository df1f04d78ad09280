// Colour indexes of palettes to host colours. The positive indexes 1 to 15 and -1, -2 are the
// values of the display's colour table, so each names exactly one standard colour; 0 and the
// system colours -3 to -50 name roles, which the host's theme table gives values to.
#include "framework/host_display.hpp"

namespace {

using host::SystemColor;

struct SYSTEM_INDEX {
    std::int32_t index;
    SystemColor color;
};

// The roles the colour maps use, by index. Several indexes share a host role where the host
// draws the parts they name alike.
constexpr SYSTEM_INDEX SYSTEM_INDEXES[] = {
    {-3, SystemColor::WindowText},         // the default foreground
    {-10, SystemColor::Highlight},         // highlighted help text
    {-11, SystemColor::HelpText},          //
    {-12, SystemColor::HelpBackground},    //
    {-13, SystemColor::Desktop},           // the application's work space
    {-14, SystemColor::InactiveBorder},    //
    {-15, SystemColor::ActiveBorder},      //
    {-16, SystemColor::ActiveTitleText},   // title text
    {-17, SystemColor::WindowText},        //
    {-18, SystemColor::MenuText},          //
    {-19, SystemColor::WindowFrame},       //
    {-20, SystemColor::Window},            // a window's client background
    {-21, SystemColor::Menu},              //
    {-22, SystemColor::InactiveTitle},     //
    {-23, SystemColor::ActiveTitle},       //
    {-24, SystemColor::Desktop},           // the screen background
    {-25, SystemColor::ScrollBar},         //
    {-26, SystemColor::WindowText},        // static text of a window
    {-27, SystemColor::WindowText},        // output text
    {-28, SystemColor::ActiveTitleText},   //
    {-29, SystemColor::InactiveTitleText}, //
    {-30, SystemColor::ActiveTitle},       // behind active title text
    {-31, SystemColor::InactiveTitle},     // behind inactive title text
    {-32, SystemColor::Highlight},         // selection background
    {-33, SystemColor::HighlightText},     // selection foreground
    {-34, SystemColor::DialogBackground},  //
    {-35, SystemColor::WindowText},        // icon text
    {-36, SystemColor::ButtonShadow},      // shadows
    {-37, SystemColor::ActiveTitle},       // the title's lower edge
    {-38, SystemColor::ButtonDarkShadow},  // the default button's emphasis
    {-39, SystemColor::ButtonShadow},      // dark edge of a button
    {-40, SystemColor::ButtonFace},        // a button's face
    {-41, SystemColor::ButtonLight},       // light edge of a button
    {-42, SystemColor::Field},             // behind fields
    {-43, SystemColor::DialogBackground},  // notebook pages
    {-44, SystemColor::MenuHighlight},     // behind a highlighted menu item
    {-45, SystemColor::MenuHighlightText}, //
    {-46, SystemColor::DisabledText},      // text that cannot be chosen
    {-47, SystemColor::Field},             // entry fields and lists
    {-48, SystemColor::DisabledText},      // shadowed text
    {-49, SystemColor::HighlightText},     // highlighted shadow foreground
    {-50, SystemColor::Highlight},         // highlighted shadow background
};

} // namespace

host::Color HostColorOfIndex(std::int32_t index, bool foreground) {
    for (int i = 0; i < 16; ++i)
        if (colorTable[i] == index && index != 0)
            return host::StandardColor(i);
    for (const SYSTEM_INDEX& entry : SYSTEM_INDEXES)
        if (entry.index == index)
            return host::Theme::Get(entry.color);
    return host::Theme::Get(foreground ? SystemColor::WindowText : SystemColor::Window);
}

std::uint32_t UI_HOST_DISPLAY::MapColor(const UI_PALETTE* palette, bool foreground) {
    if (!palette)
        return HostColorOfIndex(0, foreground);
    const std::int32_t value = foreground ? palette->colorForeground : palette->colorBackground;
    if (palette->colorMode == PM_INDEX)
        return HostColorOfIndex(value, foreground);
    if (palette->colorMode == PM_RGB)
        return static_cast<std::uint32_t>(value) & 0xFFFFFF;
    // Standard colours 0 to 15 go through the colour table; anything else is no colour of it.
    if (value >= 0 && value < 16)
        return HostColorOfIndex(::colorTable[value], foreground);
    return HostColorOfIndex(0, foreground);
}
