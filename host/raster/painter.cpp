/*
 * Draws shapes, bitmaps, glyphs and framebuffer copies into a framebuffer, cut to a clip region.
 * Incoming coordinates are first moved by the origin and clamped to device coordinates.
 * Rectangles, bitmaps and glyphs then go through ForEachClip, which hands out the visible pieces;
 * lines and curved or polygonal shapes append to the shared list spans_, which PaintSpans paints
 * and empties. The clip region and its cached bounds must change together, because the writers
 * test the bounds before they walk the region. The current colour, mix and line width are read
 * when a drawing call runs.
 */
#include "host/raster/painter.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace host {

namespace {

using i64 = std::int64_t;

// Callers add in 64 bits and clamp afterwards, so INT_MAX + 10 ends at the limit instead of
// wrapping to a negative coordinate.
int ClampCoordinate(i64 v) {
    return static_cast<int>(std::clamp<i64>(v, -COORDINATE_LIMIT, COORDINATE_LIMIT));
}

// src over dst with coverage a (1..254), per channel round(src * a / 255 + dst * (255 - a) / 255).
// Red and blue share one multiply: each channel product stays below 2^16, so they do not carry
// into each other; (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded, exactly, for x < 2^16.
inline Color Blend(Color src, Color dst, std::uint32_t a) {
    const std::uint32_t na = 255 - a;
    // Adding 0x800080 puts the rounding 128 into both 16-bit lanes at once. For one channel with
    // src 255, dst 0 and a 128: 32640 + 128 = 32768, plus its high byte 128 gives 32896, and the
    // shift by 8 leaves 128.
    std::uint32_t rb = (src & 0xFF00FF) * a + (dst & 0xFF00FF) * na + 0x800080;
    // The inner mask keeps only each lane's high byte, so red's low bits do not spill into blue;
    // the outer mask drops the fractions.
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    // Green stays in its own position, 8 bits up, so its rounding term is 128 << 8.
    std::uint32_t g = (src & 0x00FF00) * a + (dst & 0x00FF00) * na + 0x008000;
    g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
    return rb | g;
}

} // namespace

// The clip must be set here: a default Region is empty, and nothing would be drawn.
Painter::Painter(Framebuffer& framebuffer) : framebuffer_(framebuffer) {
    ResetClip();
}

// ---- state

void Painter::SetClip(const Region& clip) {
    // The clip is taken in device coordinates; the origin is not added to it.
    clip_ = clip;
    clip_.Intersect(framebuffer_.Bounds());
    clipBounds_ = clip_.Bounds();
}

// The region is built from the framebuffer's size at this moment. After the framebuffer grows, the
// added pixels stay clipped until ResetClip or SetClip is called again.
void Painter::ResetClip() {
    clip_ = Region(framebuffer_.Bounds());
    clipBounds_ = clip_.Bounds();
}

Point Painter::ToDevice(Point p) const {
    return Point{ClampCoordinate(i64{p.x} + origin_.x), ClampCoordinate(i64{p.y} + origin_.y)};
}

// Each edge is clamped separately, so a rectangle wholly beyond the limit collapses to an empty
// one, and one that crosses the limit is shortened.
Rect Painter::ToDevice(const Rect& r) const {
    return Rect{ClampCoordinate(i64{r.left} + origin_.x), ClampCoordinate(i64{r.top} + origin_.y),
                ClampCoordinate(i64{r.right} + origin_.x),
                ClampCoordinate(i64{r.bottom} + origin_.y)};
}

// ---- the pixel writers

template <typename F> void Painter::ForEachClip(const Rect& area, F f) const {
    // The framebuffer may have shrunk since SetClip; its bounds are checked again here.
    const Rect bounded = area.Intersect(clipBounds_).Intersect(framebuffer_.Bounds());
    if (bounded.IsEmpty()) {
        return;
    }
    // Bottoms are exclusive, hence the strict comparison: with bottoms 10 and 20 and an area
    // starting at row 10, the search lands on the second rectangle.
    const std::vector<Rect>& rects = clip_.Rects();
    // The clip is in banded form: bottoms ascend with tops, so the first band that can reach
    // the area is found by its bottom.
    auto it = std::upper_bound(rects.begin(), rects.end(), bounded.top,
                               [](int y, const Rect& r) { return y < r.bottom; });
    // The pieces come top to bottom and left to right and do not overlap, so Xor flips each pixel
    // once. Rectangles of a band that lie beside the area give an empty piece and are skipped.
    for (; it != rects.end() && it->top < bounded.bottom; ++it) {
        const Rect piece = it->Intersect(bounded);
        if (!piece.IsEmpty()) {
            f(piece);
        }
    }
}

// Takes device coordinates, so callers convert first.
void Painter::PaintRect(const Rect& area) {
    const Color color = color_;
    if (mix_ == Mix::Overpaint) {
        ForEachClip(area, [&](const Rect& piece) {
            for (int y = piece.top; y < piece.bottom; ++y) {
                std::fill_n(framebuffer_.Row(y) + piece.left, piece.Width(), color);
            }
        });
    } else {
        ForEachClip(area, [&](const Rect& piece) {
            for (int y = piece.top; y < piece.bottom; ++y) {
                Color* row = framebuffer_.Row(y) + piece.left;
                for (int i = 0, n = piece.Width(); i < n; ++i) {
                    // Painting the same area twice with the same colour restores the old pixels.
                    row[i] ^= color;
                }
            }
        });
    }
}

// Spans come in rows from top to bottom, so the clip's bands are walked alongside them instead of
// being searched for every span.
void Painter::PaintSpans(bool normalize) {
    // Spans gathered from several lines or shapes can overlap and come out of row order. Under Xor
    // a pixel covered twice would flip back, so such callers pass true.
    if (normalize) {
        spans_.Normalize();
    }
    const std::vector<Rect>& rects = clip_.Rects();
    // Cutting to the framebuffer again keeps Row in range after a shrink. An empty limit has top
    // equal to bottom, so the row test below drops every span.
    const Rect limit = clipBounds_.Intersect(framebuffer_.Bounds());
    const Color color = color_;
    const bool xorMix = mix_ == Mix::Xor;
    std::size_t band = 0;
    int previousY = limit.top;
    for (const Span& s : spans_.Spans()) {
        if (s.y < limit.top || s.y >= limit.bottom) {
            continue;
        }
        if (s.y < previousY) {
            band = 0; // not in row order: start the walk again
        }
        previousY = s.y;
        // `band` indexes a rectangle, the first whose bottom lies below this row. With bottoms 10,
        // 10 and 20, a span on row 10 moves it from 0 to 2.
        while (band < rects.size() && rects[band].bottom <= s.y) {
            ++band;
        }
        Color* row = framebuffer_.Row(s.y);
        // A separate index is used because the next span may lie on the same row and need the same
        // rectangles again.
        for (std::size_t k = band; k < rects.size() && rects[k].top <= s.y; ++k) {
            const int left = std::max({s.left, rects[k].left, limit.left});
            const int right = std::min({s.right, rects[k].right, limit.right});
            if (left >= right) {
                continue;
            }
            if (xorMix) {
                for (int x = left; x < right; ++x) {
                    row[x] ^= color;
                }
            } else {
                std::fill(row + left, row + right, color);
            }
        }
    }
    // The shape methods only append, so spans left here would be painted again with the next
    // shape.
    spans_.Clear();
}

// ---- lines and shapes

void Painter::Pixel(Point p) {
    const Point d = ToDevice(p);
    // Going through PaintRect makes the point one pixel in size whatever the line width, and
    // applies the clip and mix.
    PaintRect(Rect{d.x, d.y, d.x + 1, d.y + 1});
}

void Painter::Line(Point a, Point b) {
    LineSpans(ToDevice(a), ToDevice(b), lineWidth_, clipBounds_, &spans_);
    // Passing false relies on the spans of a single line not covering a pixel twice; otherwise Xor
    // would leave gaps.
    PaintSpans(false);
}

// Expects device points and only appends to spans_; the caller must follow with PaintSpans. No
// points add nothing.
void Painter::AddPolyline(const std::vector<Point>& devicePoints, bool closed, int width) {
    const std::size_t n = devicePoints.size();
    // One point has no segment for the loop below, so it is drawn as a line from the point to
    // itself.
    if (n == 1) {
        LineSpans(devicePoints[0], devicePoints[0], width, clipBounds_, &spans_);
    }
    // Written as i + 1 < n because n is unsigned and n - 1 would wrap for an empty list.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        LineSpans(devicePoints[i], devicePoints[i + 1], width, clipBounds_, &spans_);
    }
    // With two points the closing segment would only retrace the first one.
    if (closed && n > 2) {
        LineSpans(devicePoints[n - 1], devicePoints[0], width, clipBounds_, &spans_);
    }
}

void Painter::Polyline(const std::vector<Point>& points) {
    std::vector<Point> device(points.size());
    std::transform(points.begin(), points.end(), device.begin(),
                   [this](Point p) { return ToDevice(p); });
    AddPolyline(device, false, lineWidth_);
    // Neighbouring segments share an end point, which Xor would flip twice without normalizing.
    PaintSpans(true);
}

void Painter::Rectangle(const Rect& rect) {
    FrameSpans(ToDevice(rect), lineWidth_, clipBounds_, &spans_);
    PaintSpans(false);
}

// Fills the half-open rectangle without an outline, so the line width plays no part.
void Painter::FillRectangle(const Rect& rect) {
    PaintRect(ToDevice(rect));
}

void Painter::Ellipse(const Rect& bounds, Fill fill) {
    // The line width matters only for the outline; a filled ellipse ignores it.
    if (fill == Fill::Filled) {
        EllipseSpans(ToDevice(bounds), clipBounds_, &spans_);
    } else {
        EllipseRingSpans(ToDevice(bounds), lineWidth_, clipBounds_, &spans_);
    }
    PaintSpans(true);
}

void Painter::Arc(const Rect& bounds, int startAngle, int endAngle, Fill fill) {
    ArcSpans(ToDevice(bounds), startAngle, endAngle, lineWidth_, fill == Fill::Filled, clipBounds_,
             &spans_);
    PaintSpans(true);
}

void Painter::Polygon(const std::vector<Point>& points, Fill fill) {
    std::vector<Point> device(points.size());
    std::transform(points.begin(), points.end(), device.begin(),
                   [this](Point p) { return ToDevice(p); });
    if (fill == Fill::Filled) {
        PolygonSpans(device, clipBounds_, &spans_);
        // The interior and a one-pixel outline go into the same list and are painted as one set,
        // so their overlap is not flipped twice under Xor. The line width is used only for the
        // unfilled polygon.
        AddPolyline(device, true, 1);
    } else {
        AddPolyline(device, true, lineWidth_);
    }
    PaintSpans(true);
}

// ---- areas and bitmaps

void Painter::CopyArea(const Rect& source, Point destination) {
    const Rect src = ToDevice(source);
    const Point dst = ToDevice(destination);
    // The source is limited by the framebuffer but not by the clip, which restricts writing only.
    // Destination pixels whose source lies outside the framebuffer keep their value.
    const Rect readable = src.Intersect(framebuffer_.Bounds());
    if (readable.IsEmpty()) {
        return;
    }
    // The move is measured from the uncut source. For a source from x = -5 to 10 copied to x = 20,
    // dx is 25, so the readable columns 0..9 land on 25..34 and columns 20..24 stay untouched.
    const int dx = dst.x - src.left, dy = dst.y - src.top;
    Rect target = readable;
    target.Offset(dx, dy);
    std::vector<Rect> pieces;
    // The pieces are collected before anything is written, because their number decides how
    // overlap is handled.
    ForEachClip(target, [&](const Rect& piece) { pieces.push_back(piece); });
    if (pieces.empty()) {
        return;
    }
    const bool xorMix = mix_ == Mix::Xor;
    // The memcpy branch needs ranges that do not overlap; the calls below ensure that by using
    // different rows, disjoint ranges or the saved copy.
    auto combine = [xorMix](Color* to, const Color* from, int n) {
        if (xorMix) {
            for (int i = 0; i < n; ++i) {
                to[i] ^= from[i];
            }
        } else {
            std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(Color));
        }
    };

    if (pieces.size() == 1) {
        // One piece: copy in place, in the order that reads every source pixel before it is
        // overwritten (rows away from the move, and within a row likewise for Xor).
        const Rect& p = pieces[0];
        const int n = p.Width();
        for (int k = 0; k < p.Height(); ++k) {
            // Moving down by 1 into rows 1..3 writes row 3 first, which reads row 2 before row 2
            // is itself overwritten.
            const int y = dy > 0 ? p.bottom - 1 - k : p.top + k;
            Color* to = framebuffer_.Row(y) + p.left;
            const Color* from = framebuffer_.Row(y - dy) + (p.left - dx);
            // Pieces on different rows cannot share pixels; on the same row they overlap only when
            // the move is shorter than the piece is wide.
            if (dy != 0 || (to + n <= from || from + n <= to)) {
                combine(to, from, n);
            } else if (!xorMix) {
                std::memmove(to, from, static_cast<std::size_t>(n) * sizeof(Color));
            } else if (dx > 0) {
                // Here to[i] is the same pixel as from[i + dx], so going right to left changes it
                // only after it has been read. With dx = 2, writing to[3] alters from[5], already
                // used.
                for (int i = n - 1; i >= 0; --i) {
                    to[i] ^= from[i];
                }
            } else {
                for (int i = 0; i < n; ++i) {
                    to[i] ^= from[i];
                }
            }
        }
        return;
    }

    // Several pieces: writing one may overwrite the source of another, so the source they need
    // is taken aside first.
    Rect needed;
    for (const Rect& p : pieces) {
        needed = needed.Union(p);
    }
    // The union was built in destination coordinates; this moves it back to the source. Every
    // piece lies inside the shifted readable area, so the rows read below lie inside the
    // framebuffer.
    needed.Offset(-dx, -dy);
    const int w = needed.Width();
    std::vector<Color> saved(static_cast<std::size_t>(w) * needed.Height());
    for (int y = needed.top; y < needed.bottom; ++y) {
        std::memcpy(saved.data() + static_cast<std::size_t>(y - needed.top) * w,
                    framebuffer_.Row(y) + needed.left, static_cast<std::size_t>(w) * sizeof(Color));
    }
    for (const Rect& p : pieces) {
        for (int y = p.top; y < p.bottom; ++y) {
            // Undoes the move to find the source pixel, then subtracts the corner of `needed` to
            // index the saved copy.
            const Color* from = saved.data() + static_cast<std::size_t>(y - dy - needed.top) * w +
                                (p.left - dx - needed.left);
            combine(framebuffer_.Row(y) + p.left, from, p.Width());
        }
    }
}

void Painter::DrawBitmap(const IndexedBitmap& bitmap, Point position, const Palette& palette) {
    if (!bitmap.IsValid() || bitmap.width == 0 || bitmap.height == 0) {
        return;
    }
    const Point p = ToDevice(position);
    const bool xorMix = mix_ == Mix::Xor;
    const bool masked = !bitmap.mask.empty();
    ForEachClip(Rect{p.x, p.y, p.x + bitmap.width, p.y + bitmap.height}, [&](const Rect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            // Cells and mask share one layout, `width` bytes per row without padding, so one
            // offset serves both.
            const std::size_t rowStart = static_cast<std::size_t>(y - p.y) * bitmap.width;
            const std::uint8_t* cells = bitmap.pixels.data() + rowStart;
            const std::uint8_t* mask = masked ? bitmap.mask.data() + rowStart : nullptr;
            Color* row = framebuffer_.Row(y);
            for (int x = piece.left; x < piece.right; ++x) {
                const std::uint8_t cell = cells[x - p.x];
                // A transparent cell or a nonzero mask byte leaves the framebuffer pixel as it is,
                // and the cell is not looked up in the palette.
                if (cell == TRANSPARENT_INDEX || (mask != nullptr && mask[x - p.x] != 0)) {
                    continue;
                }
                row[x] = xorMix ? row[x] ^ palette[cell] : palette[cell];
            }
        }
    });
}

void Painter::DrawBitmap(const IndexedBitmap& bitmap, const Rect& destination,
                         const Palette& palette) {
    const Rect d = ToDevice(destination);
    if (!bitmap.IsValid() || bitmap.width == 0 || bitmap.height == 0 || d.IsEmpty()) {
        return;
    }
    const bool xorMix = mix_ == Mix::Xor;
    const bool masked = !bitmap.mask.empty();
    std::vector<int> columns;
    ForEachClip(d, [&](const Rect& piece) {
        // The source column of each pixel is worked out once per piece and reused for all its
        // rows.
        columns.resize(piece.Width());
        for (int x = piece.left; x < piece.right; ++x) {
            // Nearest-cell scaling, rounded down: 4 cells over 10 pixels give columns 0 0 0 1 1 2
            // 2 2 3 3. Measuring from d.left, not piece.left, makes the pieces of a split clip
            // join without a seam, and the offset is below d.Width(), so the result stays below
            // the bitmap's width.
            columns[x - piece.left] = static_cast<int>(i64{x - d.left} * bitmap.width / d.Width());
        }
        for (int y = piece.top; y < piece.bottom; ++y) {
            const int sy = static_cast<int>(i64{y - d.top} * bitmap.height / d.Height());
            const std::size_t rowStart = static_cast<std::size_t>(sy) * bitmap.width;
            Color* row = framebuffer_.Row(y) + piece.left;
            for (int i = 0, n = piece.Width(); i < n; ++i) {
                const std::size_t at = rowStart + columns[i];
                const std::uint8_t cell = bitmap.pixels[at];
                if (cell == TRANSPARENT_INDEX || (masked && bitmap.mask[at] != 0)) {
                    continue;
                }
                row[i] = xorMix ? row[i] ^ palette[cell] : palette[cell];
            }
        }
    });
}

// ---- text

void Painter::BlendGlyph(const Glyph& glyph, int x, int y) {
    const Color color = color_;
    ForEachClip(Rect{x, y, x + glyph.width, y + glyph.height}, [&](const Rect& piece) {
        for (int row = piece.top; row < piece.bottom; ++row) {
            const std::uint8_t* coverage = glyph.coverage.data() +
                                           static_cast<std::size_t>(row - y) * glyph.width +
                                           (piece.left - x);
            Color* pixels = framebuffer_.Row(row) + piece.left;
            for (int i = 0, n = piece.Width(); i < n; ++i) {
                // Only 1..254 go to Blend; 0 leaves the pixel alone and 255 stores the colour
                // directly.
                const std::uint32_t a = coverage[i];
                if (a == 255) {
                    pixels[i] = color;
                } else if (a != 0) {
                    pixels[i] = Blend(color, pixels[i], a);
                }
            }
        }
    });
}

void Painter::Text(Point baseline, std::string_view text850, const Font& font, int hotKeyIndex) {
    if (mix_ == Mix::Xor) {
        TextXor(baseline, text850, font, hotKeyIndex);
        return;
    }
    const Point p = ToDevice(baseline);
    const FontMetrics& m = font.Metrics();
    // The underline can reach lower than the deepest glyph, so the test for being above the clip
    // must count it too.
    const int below = std::max(m.maxDescender, font.UnderlineOffset() + font.UnderlineThickness());
    if (p.y - m.maxAscender >= clipBounds_.bottom || i64{p.y} + below <= clipBounds_.top) {
        return; // the whole line is above or below the clip
    }
    // No glyph reaches further left of its pen than the font's size, so past this x nothing
    // more can be seen.
    const i64 stop = i64{clipBounds_.right} + font.PixelSize();
    // The pen is 64-bit so that a long text cannot overflow it. Characters left of the clip are
    // still walked, because their advances place the later ones.
    i64 x = p.x;
    i64 hotX = 0;
    int hotAdvance = 0;
    for (std::size_t i = 0; i < text850.size() && x < stop; ++i) {
        const Glyph& glyph = font.GlyphFor(static_cast<std::uint8_t>(text850[i]));
        // The comparison is signed, so a negative index matches no character and gives no
        // underline.
        if (static_cast<i64>(i) == hotKeyIndex) {
            hotX = x;
            hotAdvance = glyph.advance;
        }
        if (!glyph.coverage.empty()) {
            // `top` counts rows above the baseline: with the baseline on row 100 and top 12, the
            // mask starts on row 88.
            BlendGlyph(glyph, static_cast<int>(x + glyph.left), p.y - glyph.top);
        }
        x += glyph.advance;
    }
    // Stays 0 when no hot key was reached or its character has no advance, as with control codes.
    if (hotAdvance > 0) {
        const int top = p.y + font.UnderlineOffset();
        PaintRect(Rect{static_cast<int>(hotX), top, static_cast<int>(hotX + hotAdvance),
                       top + font.UnderlineThickness()});
    }
}

// Under Xor the glyphs and the underline are first united into one mask of the visible part, so
// that pixels where they overlap are inverted once, not twice.
void Painter::TextXor(Point baseline, std::string_view text850, const Font& font, int hotKeyIndex) {
    const Point p = ToDevice(baseline);
    const FontMetrics& m = font.Metrics();
    const i64 stop = i64{clipBounds_.right} + font.PixelSize();
    // This first walk only finds where the pen ends, to size the mask; it stops at the same x as
    // the drawing walk below.
    i64 end = p.x;
    for (std::size_t i = 0; i < text850.size() && end < stop; ++i) {
        end += font.Advance(static_cast<std::uint8_t>(text850[i]));
    }
    const int pad = font.PixelSize(); // room for side bearings beyond the advances
    // Cutting the box to the clip's bounds keeps the mask as small as the visible part, however
    // long the text is.
    const Rect box =
        Rect{ClampCoordinate(i64{p.x} - pad), p.y - m.maxAscender, ClampCoordinate(end + pad),
             p.y + std::max(m.maxDescender, font.UnderlineOffset() + font.UnderlineThickness())}
            .Intersect(clipBounds_);
    if (box.IsEmpty()) {
        return;
    }
    const int w = box.Width();
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * box.Height(), 0);
    auto mark = [&](const Rect& area, const Glyph* glyph, int gx, int gy) {
        const Rect r = area.Intersect(box);
        for (int y = r.top; y < r.bottom; ++y) {
            std::uint8_t* out = mask.data() + static_cast<std::size_t>(y - box.top) * w;
            for (int x = r.left; x < r.right; ++x) {
                // Xor either inverts a pixel or leaves it, so coverage is cut at half: 128 and
                // above counts as ink. A null glyph marks the whole area, which is how the
                // underline is added.
                if (glyph == nullptr ||
                    glyph->coverage[static_cast<std::size_t>(y - gy) * glyph->width + (x - gx)] >=
                        128) {
                    out[x - box.left] = 1;
                }
            }
        }
    };
    i64 x = p.x;
    for (std::size_t i = 0; i < text850.size() && x < stop; ++i) {
        const Glyph& glyph = font.GlyphFor(static_cast<std::uint8_t>(text850[i]));
        const int gx = static_cast<int>(x + glyph.left), gy = p.y - glyph.top;
        if (!glyph.coverage.empty()) {
            mark(Rect{gx, gy, gx + glyph.width, gy + glyph.height}, &glyph, gx, gy);
        }
        if (static_cast<i64>(i) == hotKeyIndex && glyph.advance > 0) {
            const int top = p.y + font.UnderlineOffset();
            mark(Rect{static_cast<int>(x), top, static_cast<int>(x + glyph.advance),
                      top + font.UnderlineThickness()},
                 nullptr, 0, 0);
        }
        x += glyph.advance;
    }
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y - box.top) * w;
        // Turns each run of marked pixels into one span: a row 0 1 1 0 1 gives the half-open spans
        // 1..3 and 4..5, shifted by box.left.
        for (int i = 0; i < w;) {
            if (row[i] == 0) {
                ++i;
                continue;
            }
            const int start = i;
            while (i < w && row[i] != 0) {
                ++i;
            }
            spans_.Add(y, box.left + start, box.left + i);
        }
    }
    // The runs are already in row order and disjoint, so no normalizing is needed. The mask was
    // cut only to the clip's bounding box; PaintSpans applies the region's actual rectangles.
    PaintSpans(false);
}

} // namespace host
