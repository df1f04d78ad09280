// UIW_COLOR_BAR: a row of the 16 palette colours from which a mouse button picks one. The image
// editor shows three: the colour of the left button, that of the right button, and the screen
// colour in which transparent cells are shown. A pick is told to the image editor service
// (queries 6504 to 6506); the bar only remembers and shows its own choice.
//
// Not here: what the editor does with the colours (image_editor.hpp), the arithmetic of the
// bar's cells (DGN_ColorCellWidth and DGN_ColorAt in image_geometry.hpp).
#pragma once

#include "framework/window.hpp"

class UIW_COLOR_BAR : public UIW_WINDOW {
public:
    static const char _className[]; // "UIW_COLOR_BAR"

    // ---- barFlags
    static constexpr std::uint16_t BAR_LEFT = 1;
    static constexpr std::uint16_t BAR_RIGHT = 2;
    static constexpr std::uint16_t BAR_SCREEN = 3;
    // Query: writes selectedColor into the 32-bit integer the data points to.
    static constexpr int Q_GET_COLOR = 6500;

    UIW_COLOR_BAR(int left, int top, int width, int height, std::uint16_t barFlags,
                  std::uint16_t objectFlags);

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;

    int SelectedColor() const { return selectedColor; }
    std::uint16_t BarFlags() const { return barFlags; }
    // Picks `color` as a press of the left (or else the right) button on it does.
    void Pick(int color, bool leftButton);

    // The colour a new bar starts with: 7 for the screen bar, 15 for the right bar, else 0.
    static int InitialColor(std::uint16_t barFlags);

private:
    int selectedColor;
    int colorCellWidth = 1;
    std::uint16_t barFlags;
};
