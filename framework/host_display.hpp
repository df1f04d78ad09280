// UI_HOST_DISPLAY: the display bound to the host window system. It takes its metrics from the
// host's system font, keeps the font table and the standard colour table, turns palettes into
// host colours, and carries out every drawing operation on a host drawing context taken once
// per BeginDrawing / EndDrawing bracket (or the paint context the window procedure prepared).
//
// Not here: creating host windows for window objects and the window procedure
// (system_window.hpp), and choosing palettes (palette.hpp). Screen bitmaps live in a table of
// this display; icons are host pointers.
#pragma once

#include "framework/display.hpp"

#include "host/drawing_context.hpp"
#include "host/message.hpp"
#include "host/raster/bitmap.hpp"
#include "host/raster/color.hpp"
#include "host/raster/font.hpp"

#include <map>
#include <memory>
#include <string>

// One font-table entry: the host font it stands for, the face name and nominal size in tenths
// of a point it is known by, and a match number that is non-zero when the entry is set.
struct UI_FONT_ENTRY {
    const host::Font* font = nullptr;
    std::string faceName;
    int pointSize = 0;
    int match = 0;
};

// The host colour of a colour index as palettes give them: 1 to 15 and -1 (black), -2 (white)
// are the standard colours by their colour-table index; 0 and the negative system colours are
// the host theme's. An index nothing names takes the window text (foreground) or window
// background colour.
host::Color HostColorOfIndex(std::int32_t index, bool foreground);

// A library text (ISO 8859-1) in the host's code page through the system character map (as it
// is when there is none), cut at `length` characters (-1: whole).
std::string ToHostText(const char* text, int length = -1);

class UI_HOST_DISPLAY : public UI_DISPLAY {
public:
    static constexpr int FONT_TABLE_SIZE = 10;
    static constexpr int ICON_SIZE = 32;
    static constexpr int LARGE_ICON_SIZE = 40;

    explicit UI_HOST_DISPLAY(host::WindowSystem* system);
    ~UI_HOST_DISPLAY() override;

    // ---- the drawing operations
    void DrawBitmap(UI_SCREEN_ID screenID, int left, int top, int width, int height,
                    const std::uint8_t* array, const UI_PALETTE* palette, const UI_REGION* clip,
                    UI_BITMAP_HANDLE* bitmap, UI_BITMAP_HANDLE* mask) override;
    void ArrayToBitmap(UI_SCREEN_ID screenID, int width, int height, const std::uint8_t* array,
                       const UI_PALETTE* palette, UI_BITMAP_HANDLE* bitmap,
                       UI_BITMAP_HANDLE* mask) override;
    void BitmapToArray(UI_SCREEN_ID screenID, UI_BITMAP_HANDLE bitmap, UI_BITMAP_HANDLE mask,
                       int* width, int* height, std::uint8_t** array) override;
    void DestroyBitmap(UI_SCREEN_ID screenID, UI_BITMAP_HANDLE* bitmap,
                       UI_BITMAP_HANDLE* mask) override;
    void DrawEllipse(UI_SCREEN_ID screenID, int x, int y, int startAngle, int endAngle, int xRadius,
                     int yRadius, const UI_PALETTE* palette, bool fill, bool xorMix,
                     const UI_REGION* clip) override;
    void ArrayToIcon(UI_SCREEN_ID screenID, int width, int height, const std::uint8_t* array,
                     const UI_PALETTE* palette, UI_ICON_HANDLE* icon) override;
    void DestroyIcon(UI_SCREEN_ID screenID, UI_ICON_HANDLE* icon) override;
    void DrawLine(UI_SCREEN_ID screenID, int x1, int y1, int x2, int y2, const UI_PALETTE* palette,
                  int width, bool xorMix, const UI_REGION* clip) override;
    std::uint32_t MapColor(const UI_PALETTE* palette, bool foreground) override;
    void DrawPolygon(UI_SCREEN_ID screenID, int count, const int* points, const UI_PALETTE* palette,
                     bool fill, bool xorMix, const UI_REGION* clip) override;
    void DrawRectangle(UI_SCREEN_ID screenID, int left, int top, int right, int bottom,
                       const UI_PALETTE* palette, int width, bool fill, bool xorMix,
                       const UI_REGION* clip) override;
    void MoveRegion(const UI_REGION& region, int newLeft, int newTop,
                    UI_SCREEN_ID screenID) override;
    void DrawText(UI_SCREEN_ID screenID, int left, int top, const char* text,
                  const UI_PALETTE* palette, int length, bool fill, bool xorMix,
                  const UI_REGION* clip, int font) override;
    int TextHeight(const char* text, UI_SCREEN_ID screenID, int font) override;
    int TextWidth(const char* text, UI_SCREEN_ID screenID, int font) override;
    void BeginDrawing(UI_SCREEN_ID screenID, int left, int top, int right, int bottom) override;
    void EndDrawing(UI_SCREEN_ID screenID) override;
    // Inside a paint of the screen id's window it draws on the paint's context (what the paint
    // does not renew must not be inverted); otherwise over children it takes a context of its
    // own that includes them.
    void DrawXorFrame(UI_SCREEN_ID screenID, const UI_REGION& region,
                      const UI_OUTLINE_STYLE& style) override;

    // ---- paints
    // The window procedure lends the context of a paint for `window`: drawing on that window
    // or on ID_SCREEN_PREPARED then goes to it (clipped to what needs repainting). Null ends
    // the loan.
    void PreparePaint(host::DrawingContext* context, host::Handle window);

    // ---- state a caller may look at
    int DrawingDepth() const { return drawingDepth_; }
    bool HasDrawingContext() const { return context_ != nullptr; }
    // How many drawing contexts BeginDrawing took from the host so far.
    int ContextsTaken() const { return contextsTaken_; }
    const UI_FONT_ENTRY& FontEntry(int font) const;
    // The screen bitmap of a handle, or null.
    const host::IndexedBitmap* Bitmap(UI_BITMAP_HANDLE handle) const;

    UI_FONT_ENTRY fontTable[FONT_TABLE_SIZE];
    UI_PALETTE colorTable[16];

private:
    // The context to draw on for an operation on `screenID`, inside a bracket the operation
    // opened; null when nothing can be drawn.
    host::DrawingContext* Context(UI_SCREEN_ID screenID);
    UI_BITMAP_HANDLE StoreBitmap(host::IndexedBitmap bitmap);
    const host::Font* FontFor(int font) const;

    host::DrawingContext* context_ = nullptr; // the context of the current bracket
    std::unique_ptr<host::DrawingContext> owned_;
    host::DrawingContext* paintContext_ = nullptr;
    host::Handle paintWindow_ = host::NO_WINDOW;
    int drawingDepth_ = 0;
    int contextsTaken_ = 0;
    UI_REGION bounds_;
    std::map<UI_BITMAP_HANDLE, host::IndexedBitmap> bitmaps_;
    UI_BITMAP_HANDLE nextBitmap_ = 1;
};
