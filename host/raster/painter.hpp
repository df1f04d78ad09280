// The painter: draws into a framebuffer with a clip region, an origin, a mix, a colour and a line
// width. Every primitive is turned into rectangles or spans clipped to each clip rectangle and
// written row by row; there is no per-pixel dispatch.
//
// Rules a caller may rely on:
//   - Coordinates are device coordinates plus the origin; the clip region is in device
//     coordinates and is always cut to the framebuffer. Coordinates beyond +-COORDINATE_LIMIT
//     (after adding the origin) are clamped to it.
//   - Under Mix::Xor every primitive changes each pixel it covers exactly once (overlaps within
//     one call are merged first), so drawing the same thing twice restores the pixels exactly.
//   - Text is antialiased: its coverage blends the colour over the pixels. Under Xor a pixel is
//     inked when its coverage is at least half, and inked pixels are inverted with the colour.
//
// Not here: the window system's clipping to windows (it passes the region), shape geometry
// (shape.hpp), fonts (font.hpp).
#pragma once

#include <string_view>
#include <vector>

#include "host/raster/bitmap.hpp"
#include "host/raster/color.hpp"
#include "host/raster/font.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/geometry.hpp"
#include "host/raster/shape.hpp"

namespace host {

enum class Mix { Overpaint, Xor };
enum class Fill { Outline, Filled };

class Painter {
public:
    // The clip starts as the whole framebuffer. A painter is meant to live for one paint: it
    // keeps a reference to the framebuffer, which must outlive it.
    explicit Painter(Framebuffer& framebuffer);

    // ---- state
    void SetClip(const Region& clip);
    void ResetClip();
    const Region& Clip() const { return clip_; }
    void SetOrigin(Point origin) { origin_ = origin; }
    Point Origin() const { return origin_; }
    void SetMix(Mix mix) { mix_ = mix; }
    Mix GetMix() const { return mix_; }
    void SetColor(Color color) { color_ = color & 0xFFFFFF; }
    Color GetColor() const { return color_; }
    // Lines, rectangle frames and ellipse and arc outlines; values below 1 count as 1, values
    // above COORDINATE_LIMIT as that.
    void SetLineWidth(int width) {
        lineWidth_ = width < 1 ? 1 : width > COORDINATE_LIMIT ? COORDINATE_LIMIT : width;
    }
    int LineWidth() const { return lineWidth_; }

    // ---- lines and shapes
    void Pixel(Point p);
    // Both end points drawn; the pen is a square of LineWidth() centred on the line (LineSpans).
    void Line(Point a, Point b);
    // Connected lines; shared points are drawn once.
    void Polyline(const std::vector<Point>& points);
    // The frame of LineWidth() inside the rectangle (half-open, like every Rect).
    void Rectangle(const Rect& rect);
    void FillRectangle(const Rect& rect);
    // The ellipse inscribed in `bounds`; the outline is LineWidth() wide, inside the bounds, and
    // lies within the filled ellipse of the same bounds.
    void Ellipse(const Rect& bounds, Fill fill);
    // The arc from `startAngle` counter-clockwise to `endAngle` (degrees, 0 = 3 o'clock); Filled
    // draws the pie slice. A sweep of a multiple of 360 (0 included) is the whole ellipse.
    void Arc(const Rect& bounds, int startAngle, int endAngle, Fill fill);
    // Outline: the closed polyline. Filled: the inside (even-odd rule, vertices at pixel centres)
    // together with its one-pixel boundary, so it covers its own outline of width 1.
    void Polygon(const std::vector<Point>& points, Fill fill);

    // ---- areas and bitmaps
    // Copies `source` so that its top-left pixel lands on `destination`. Only destination
    // pixels inside the clip are written; the source is read as the framebuffer holds it
    // (clipped to the framebuffer, not to the clip), and destination pixels whose source lies
    // outside the framebuffer are left untouched. Overlapping areas copy correctly. Xor combines
    // the source into the destination.
    void CopyArea(const Rect& source, Point destination);
    // The bitmap with its top-left cell at `position`; transparent and masked cells leave their
    // pixels untouched. An invalid bitmap draws nothing.
    void DrawBitmap(const IndexedBitmap& bitmap, Point position, const Palette& palette);
    // The bitmap stretched (nearest cell) onto `destination`.
    void DrawBitmap(const IndexedBitmap& bitmap, const Rect& destination, const Palette& palette);

    // ---- text
    // Code page 850 text with its baseline's first pixel at `baseline`. With a hot-key index in
    // the text, that character is underlined across its advance.
    void Text(Point baseline, std::string_view text850, const Font& font, int hotKeyIndex = -1);

private:
    Point ToDevice(Point p) const;
    Rect ToDevice(const Rect& r) const;
    // Calls f(piece) for every non-empty piece of `area` (device) inside the clip.
    template <typename F> void ForEachClip(const Rect& area, F f) const;
    void PaintRect(const Rect& area);
    // Paints spans_ (normalizing them first when asked) and clears it.
    void PaintSpans(bool normalize);
    void AddPolyline(const std::vector<Point>& devicePoints, bool closed, int width);
    void BlendGlyph(const Glyph& glyph, int x, int y);
    void TextXor(Point baseline, std::string_view text850, const Font& font, int hotKeyIndex);

    Framebuffer& framebuffer_;
    Region clip_;
    Rect clipBounds_;
    Point origin_;
    Mix mix_ = Mix::Overpaint;
    Color color_ = 0x000000;
    int lineWidth_ = 1;
    SpanSet spans_; // scratch, kept to reuse its memory
};

} // namespace host
