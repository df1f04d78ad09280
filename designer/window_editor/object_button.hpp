// DGN_OBJECT_BUTTON: a button of the window editor's palette, standing for one class. Its value
// is the class number, its objectName the class name, its picture the bitmap of that name in
// the window editor's own resource file. Choosing it (the button's selection) posts the window
// editor's choose-tool event with the button as data; dragging it (a copy drag) onto an edit
// window or a container in it places its class there.
//
// Also here: the palette itself, and the size every button takes, from its largest picture.
//
// Not here: which classes are on the palette (the designer class table), what the tool does.
#pragma once

#include "controls/button.hpp"

#include <cstdint>

class UIW_TOOL_BAR;
class VSK_STORAGE_READ_ONLY;

// The palette buttons' flags: no toggle, and the bitmap button look.
constexpr std::uint16_t DGN_OBJECT_BUTTON_FLAGS = 0x21;

class DGN_OBJECT_BUTTON : public UIW_BUTTON {
public:
    static const char _className[]; // "DGN_OBJECT_BUTTON"
    // The event a choice posts (the window editor's).
    static constexpr EVENT_TYPE E_CHOOSE = 5003;

    // A button for class `classID` named `className`; its bitmap comes from the library's
    // default storage when the button is made (the caller makes it the editor's own file).
    DGN_OBJECT_BUTTON(std::int32_t classID, const char* className);

    const char* TypeName() const override { return _className; }
    EVENT_TYPE Select(const UI_EVENT& event) override;
};

// The running largest picture of a palette being built: starts at 10 by 10 pixels.
struct DGN_PALETTE_SIZE {
    std::int32_t width = 10;
    std::int32_t height = 10;

    // Takes in one button's picture.
    void Include(std::int32_t bitmapWidth, std::int32_t bitmapHeight);
    // The button size once every picture is in: 8 pixels wider, 6 higher.
    std::int32_t ButtonWidth() const { return width + 8; }
    std::int32_t ButtonHeight() const { return height + 6; }
};

// The palette: a tool bar along the top of its window's client, with one button for each row
// of the designer class table that is on the palette, in table order, each with its picture
// from `ownFile` and the help context `helpTopic`, all of one size. The bar is numbered
// `firstNumber`, its buttons the numbers after it.
UIW_TOOL_BAR* DGN_MakePalette(VSK_STORAGE_READ_ONLY* ownFile, std::int16_t helpTopic,
                              std::uint16_t firstNumber);
