// The exclusive-or outline that follows the pointer (invariants in display_outline.hpp).
#include "framework/display_outline.hpp"

void UI_XOR_OUTLINE::Draw() const {
    if (display_)
        display_->DrawXorFrame(screenID_, region_, style_);
}

void UI_XOR_OUTLINE::MoveTo(const UI_REGION& region) {
    if (hasRegion_ && region == region_)
        return;
    // Must come before region_ changes: a second inversion erases only when it covers the same
    // pixels.
    if (IsShown())
        Draw();
    region_ = region;
    hasRegion_ = true;
    if (!hidden_)
        Draw();
}

void UI_XOR_OUTLINE::Erase() {
    if (IsShown())
        Draw();
    // The hidden state survives, so a later MoveTo while hidden still draws nothing.
    hasRegion_ = false;
}

void UI_XOR_OUTLINE::Hide() {
    if (IsShown())
        Draw();
    hidden_ = true;
}

void UI_XOR_OUTLINE::Show() {
    // Drawing a frame already on the screen would erase it.
    if (!hidden_)
        return;
    hidden_ = false;
    if (hasRegion_)
        Draw();
}
