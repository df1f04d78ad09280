// UI_DISPLAY: the one object through which the library draws and measures. It carries the
// screen metrics cell and mini-cell coordinates rest on (UI_DISPLAY_METRICS), the names of the
// system it runs on, the host window system it is bound to, and the drawing operations in
// their fixed slot order.
//
// The drawing operations are virtual with no effect here, so that a display without a screen
// (tests, loading windows headless) is this class itself; the host display (host_display.hpp)
// overrides them. Coordinates given to them are library coordinates: origin at the top left of
// the screen id's window, y down.
#pragma once

#include "framework/display_metrics.hpp"
#include "framework/palette.hpp"
#include "framework/region_list.hpp"

#include <cstdint>

namespace host {
class WindowSystem;
}

// A screen id names the host window to draw on; ID_SCREEN_PREPARED means the drawing context
// the caller already prepared (inside a paint).
using UI_SCREEN_ID = std::uint32_t;
constexpr UI_SCREEN_ID ID_SCREEN_PREPARED = 0xFFFF;

// Handles of screen bitmaps and icons made by a display; 0 is no bitmap (drawing with it does
// nothing).
using UI_BITMAP_HANDLE = std::uint32_t;
using UI_ICON_HANDLE = std::uint32_t;

// Bit of a font argument that switches the hot-key underline off.
constexpr int FNT_IGNORE_UNDERSCORE = 0x1000;
constexpr int FNT_INDEX_MASK = 0x0FFF;

// How an exclusive-or frame is drawn. Every pixel it covers is inverted once, so drawing the
// same frame again restores the screen exactly.
struct UI_OUTLINE_STYLE {
    int width = 1;       // pixels, inside the region
    bool dotted = false; // every other pixel, in a pattern fixed to the screen
    // Over the host windows of the screen id's children too: the outline of an object that is
    // a host control must show over that control. Without it the children hide it.
    bool overChildren = true;
};

class UI_DISPLAY : public UI_DISPLAY_METRICS {
public:
    UI_DISPLAY(int textMode, const char* operatingSystemName, const char* windowingSystemName)
        : operatingSystem(operatingSystemName), windowingSystem(windowingSystemName) {
        isText = textMode;
    }
    // A display that goes while window objects still point at it leaves them the default
    // metrics instead.
    virtual ~UI_DISPLAY();
    UI_DISPLAY(const UI_DISPLAY&) = delete;
    UI_DISPLAY& operator=(const UI_DISPLAY&) = delete;

    // ---- the drawing operations, in slot order
    // Colour-index arrays hold one byte per pixel, top row first: 0 to 15 are the standard
    // colours, 255 is transparent.
    virtual void DrawBitmap(UI_SCREEN_ID, int /*left*/, int /*top*/, int /*width*/, int /*height*/,
                            const std::uint8_t* /*array*/, const UI_PALETTE* /*palette*/,
                            const UI_REGION* /*clip*/, UI_BITMAP_HANDLE* /*bitmap*/,
                            UI_BITMAP_HANDLE* /*mask*/) {}
    virtual void ArrayToBitmap(UI_SCREEN_ID, int /*width*/, int /*height*/,
                               const std::uint8_t* /*array*/, const UI_PALETTE* /*palette*/,
                               UI_BITMAP_HANDLE* /*bitmap*/, UI_BITMAP_HANDLE* /*mask*/) {}
    // The array is new[]; the caller owns it. Nothing is written when the bitmap is unknown.
    virtual void BitmapToArray(UI_SCREEN_ID, UI_BITMAP_HANDLE /*bitmap*/, UI_BITMAP_HANDLE /*mask*/,
                               int* /*width*/, int* /*height*/, std::uint8_t** /*array*/) {}
    virtual void DestroyBitmap(UI_SCREEN_ID, UI_BITMAP_HANDLE* /*bitmap*/,
                               UI_BITMAP_HANDLE* /*mask*/) {}
    virtual void DrawEllipse(UI_SCREEN_ID, int /*x*/, int /*y*/, int /*startAngle*/,
                             int /*endAngle*/, int /*xRadius*/, int /*yRadius*/,
                             const UI_PALETTE* /*palette*/, bool /*fill*/, bool /*xorMix*/,
                             const UI_REGION* /*clip*/) {}
    virtual void ArrayToIcon(UI_SCREEN_ID, int /*width*/, int /*height*/,
                             const std::uint8_t* /*array*/, const UI_PALETTE* /*palette*/,
                             UI_ICON_HANDLE* /*icon*/) {}
    virtual void IconToArray(UI_SCREEN_ID, UI_ICON_HANDLE /*icon*/, int* /*width*/, int* /*height*/,
                             std::uint8_t** /*array*/) {}
    virtual void DestroyIcon(UI_SCREEN_ID, UI_ICON_HANDLE* icon) {
        if (icon)
            *icon = 0;
    }
    virtual void DrawLine(UI_SCREEN_ID, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/,
                          const UI_PALETTE* /*palette*/, int /*width*/, bool /*xorMix*/,
                          const UI_REGION* /*clip*/) {}
    // The host colour (0x00RRGGBB) of the palette's foreground or background.
    virtual std::uint32_t MapColor(const UI_PALETTE* /*palette*/, bool /*foreground*/) { return 0; }
    // `points` holds `count` pairs of x and y.
    virtual void DrawPolygon(UI_SCREEN_ID, int /*count*/, const int* /*points*/,
                             const UI_PALETTE* /*palette*/, bool /*fill*/, bool /*xorMix*/,
                             const UI_REGION* /*clip*/) {}
    virtual void DrawRectangle(UI_SCREEN_ID, int /*left*/, int /*top*/, int /*right*/,
                               int /*bottom*/, const UI_PALETTE* /*palette*/, int /*width*/,
                               bool /*fill*/, bool /*xorMix*/, const UI_REGION* /*clip*/) {}
    // Removes the outline drawn at `oldRegion` (none when null) and draws one at `newRegion`
    // (none when null), both in exclusive-or with the default style (one pixel wide, solid,
    // over children).
    virtual void DrawXorOutline(UI_SCREEN_ID screenID, const UI_REGION* oldRegion,
                                const UI_REGION* newRegion);
    virtual void DeviceMove(int /*column*/, int /*line*/) {}
    virtual void MoveRegion(const UI_REGION& /*region*/, int /*newLeft*/, int /*newTop*/,
                            UI_SCREEN_ID) {}
    virtual void DrawText(UI_SCREEN_ID, int /*left*/, int /*top*/, const char* /*text*/,
                          const UI_PALETTE* /*palette*/, int /*length*/, bool /*fill*/,
                          bool /*xorMix*/, const UI_REGION* /*clip*/, int /*font*/) {}
    virtual int TextHeight(const char*, UI_SCREEN_ID, int /*font*/) {
        return cellHeight - spaceAbove - spaceBelow;
    }
    virtual int TextWidth(const char* text, UI_SCREEN_ID, int /*font*/);
    virtual void BeginDrawing(UI_SCREEN_ID, int /*left*/, int /*top*/, int /*right*/,
                              int /*bottom*/) {}
    virtual void EndDrawing(UI_SCREEN_ID) {}
    virtual int ReservedOperation1() { return 1; }
    virtual int ReservedOperation2() { return 1; }

    // ---- beyond the slots
    // One exclusive-or frame inside `region` (library coordinates of the screen id's window);
    // drawing it again erases it. DrawXorOutline and UI_XOR_OUTLINE draw through this.
    virtual void DrawXorFrame(UI_SCREEN_ID, const UI_REGION& /*region*/,
                              const UI_OUTLINE_STYLE& /*style*/) {}

    int installed = 0;
    const char* operatingSystem;
    const char* windowingSystem;
    // The host window system this display draws on (the platform anchor); null when the
    // display is not bound to a screen.
    host::WindowSystem* hostSystem = nullptr;
};
