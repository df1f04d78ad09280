/*
 * Turns colours into palette indexes and copies framebuffer areas out, as raw colours or as index
 * cells. Both read-backs take the same route: the area is bounded, a result of its full size is
 * filled with a default, and only the part inside the framebuffer is written over it. ReadBitmap
 * also passes pixel colours through Palette::IndexOf.
 */
#include "host/raster/bitmap.hpp"

#include <algorithm>
#include <climits>

namespace host {

namespace {

// Read-back areas are bounded like framebuffers, so that a wild rectangle cannot ask for an
// unbounded allocation; a larger one reads nothing (cutting it would break the caller's indexing).
Rect BoundedArea(const Rect& area) {
    if (area.IsEmpty() || area.Width() > Framebuffer::MAX_SIZE ||
        area.Height() > Framebuffer::MAX_SIZE) {
        return Rect{};
    }
    return area;
}

} // namespace

// The cell count comes from the clamped members, not from w and h, so width and height must stay
// declared before pixels. A negative size becomes 0.
IndexedBitmap::IndexedBitmap(int w, int h, std::uint8_t fill)
    : width(std::clamp(w, 0, Framebuffer::MAX_SIZE)),
      height(std::clamp(h, 0, Framebuffer::MAX_SIZE)),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

bool IndexedBitmap::IsValid() const {
    // The range check must precede the product, because a negative width cast to size_t would
    // become a huge number.
    if (width < 0 || height < 0 || width > Framebuffer::MAX_SIZE ||
        height > Framebuffer::MAX_SIZE) {
        return false;
    }
    const std::size_t cells = static_cast<std::size_t>(width) * height;
    return pixels.size() == cells && (mask.empty() || mask.size() == cells);
}

bool IndexedBitmap::IsMasked(int x, int y) const {
    return !mask.empty() && mask[static_cast<std::size_t>(y) * width + x] != 0;
}

Palette::Palette() : size_(STANDARD_COLOR_COUNT) {
    std::copy(STANDARD_COLORS.begin(), STANDARD_COLORS.end(), colors_.begin());
}

Palette::Palette(const std::vector<Color>& colors)
    : size_(static_cast<int>(std::min<std::size_t>(colors.size(), 256))) {
    for (int i = 0; i < size_; ++i) {
        // IndexOf clears the top byte too, so exact matches need only a plain comparison.
        colors_[i] = colors[i] & 0xFFFFFF;
    }
}

std::uint8_t Palette::IndexOf(Color color) const {
    color &= 0xFFFFFF;
    int best = 0;
    long bestDistance = LONG_MAX;
    for (int i = 0; i < size_; ++i) {
        if (colors_[i] == color) {
            return static_cast<std::uint8_t>(i);
        }
        const long dr = long{Red(colors_[i])} - Red(color);
        const long dg = long{Green(colors_[i])} - Green(color);
        const long db = long{Blue(colors_[i])} - Blue(color);
        const long distance = dr * dr + dg * dg + db * db;
        // Strictly less keeps the first entry on ties. With the standard colours, 0x0000F0 is 225
        // from index 9 and 12544 from index 1, so 9 wins. An empty palette gives 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::vector<Color> ReadColors(const Framebuffer& framebuffer, const Rect& area) {
    const Rect r = BoundedArea(area);
    std::vector<Color> out(static_cast<std::size_t>(r.Width()) * r.Height(), 0);
    const Rect inside = r.Intersect(framebuffer.Bounds());
    for (int y = inside.top; y < inside.bottom; ++y) {
        const Color* row = framebuffer.Row(y);
        // The offset keeps positions relative to the requested area: with r.left at -2 and
        // inside.left at 0, pixels land from column 2 on.
        std::copy(row + inside.left, row + inside.right,
                  out.begin() + static_cast<std::ptrdiff_t>(y - r.top) * r.Width() +
                      (inside.left - r.left));
    }
    return out;
}

IndexedBitmap ReadBitmap(const Framebuffer& framebuffer, const Rect& area, const Palette& palette) {
    const Rect r = BoundedArea(area);
    IndexedBitmap bitmap(r.Width(), r.Height(), TRANSPARENT_INDEX);
    const Rect inside = r.Intersect(framebuffer.Bounds());
    // Screens hold few distinct colours, so remembering the last lookup saves most searches.
    Color lastColor = 0;
    // The remembered pair must match from the start, or a first pixel of colour 0 would get a
    // wrong index.
    std::uint8_t lastIndex = palette.IndexOf(0);
    for (int y = inside.top; y < inside.bottom; ++y) {
        const Color* row = framebuffer.Row(y);
        std::uint8_t* cells =
            bitmap.pixels.data() + static_cast<std::size_t>(y - r.top) * r.Width();
        for (int x = inside.left; x < inside.right; ++x) {
            if (row[x] != lastColor) {
                lastColor = row[x];
                lastIndex = palette.IndexOf(lastColor);
            }
            cells[x - r.left] = lastIndex;
        }
    }
    return bitmap;
}

} // namespace host
