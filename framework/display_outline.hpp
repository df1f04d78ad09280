// UI_XOR_OUTLINE: a frame drawn in exclusive-or that follows the pointer while an object is
// moved or sized, a band is spanned or an image tool drags a shape. It remembers where it is,
// so that moving it erases the old frame and draws the new one, and it can be hidden and shown
// again around anything that repaints under it (the tracking loop does that around paints).
//
// Not here: the drawing itself (UI_DISPLAY::DrawXorFrame) and what the frame stands for.
#pragma once

#include "framework/display.hpp"

// Invariants:
//   1. The frame is on the screen exactly when it has a region and is not hidden; then it was
//      drawn once at that region with the outline's style.
//   2. The destructor erases it: an outline never stays behind its owner.
class UI_XOR_OUTLINE {
public:
    UI_XOR_OUTLINE(UI_DISPLAY* display, UI_SCREEN_ID screenID, const UI_OUTLINE_STYLE& style = {})
        : display_(display), screenID_(screenID), style_(style) {}
    ~UI_XOR_OUTLINE() { Erase(); }
    UI_XOR_OUTLINE(const UI_XOR_OUTLINE&) = delete;
    UI_XOR_OUTLINE& operator=(const UI_XOR_OUTLINE&) = delete;

    // Puts the frame at `region` (library coordinates of the screen id's window); nothing is
    // drawn when it is there already. While hidden only the region is remembered.
    void MoveTo(const UI_REGION& region);
    // Takes the frame off the screen and forgets its region.
    void Erase();
    // Takes the frame off the screen for a while, keeping its region; Show puts it back.
    // Hiding twice is hiding once.
    void Hide();
    void Show();

    bool HasRegion() const { return hasRegion_; }
    bool IsShown() const { return hasRegion_ && !hidden_; }
    const UI_REGION& Region() const { return region_; }
    UI_SCREEN_ID ScreenID() const { return screenID_; }

private:
    void Draw() const;

    UI_DISPLAY* display_;
    UI_SCREEN_ID screenID_;
    UI_OUTLINE_STYLE style_;
    UI_REGION region_;
    bool hasRegion_ = false;
    bool hidden_ = false;
};
