// Colour-index bitmaps: images of 8-bit cells that a palette turns into colours, with an optional
// mask, and the read-back of a framebuffer area into colours or into such a bitmap.
//
// Not here: drawing a bitmap (Painter::DrawBitmap) and the image record and file formats of the
// image editor, which build an IndexedBitmap from their cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/raster/color.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/geometry.hpp"

namespace host {

// A cell holding this index is transparent: drawing leaves the pixel under it untouched.
inline constexpr std::uint8_t TRANSPARENT_INDEX = 255;

// Cells top row first, each row left to right, one byte per cell. A pixel is left untouched when
// its cell is TRANSPARENT_INDEX or when the mask is present and its byte is non-zero.
// IsValid() says whether the vectors match the size; drawing an invalid bitmap does nothing.
struct IndexedBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height
    std::vector<std::uint8_t> mask;   // empty, or width * height bytes

    IndexedBitmap() = default;
    IndexedBitmap(int w, int h, std::uint8_t fill = 0);

    bool IsValid() const;
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool IsMasked(int x, int y) const;

    friend bool operator==(const IndexedBitmap&, const IndexedBitmap&) = default;
};

// Index -> colour for 256 indexes. The default palette holds the 16 standard colours; every
// index not given is black.
class Palette {
public:
    Palette();
    // The given colours for indexes 0..n-1 (at most 256); the rest black.
    explicit Palette(const std::vector<Color>& colors);

    Color operator[](std::uint8_t index) const { return colors_[index]; }
    void Set(std::uint8_t index, Color color) { colors_[index] = color & 0xFFFFFF; }
    // Number of indexes the palette was given (16 for the default one).
    int Size() const { return size_; }
    // The first index below Size() with exactly this colour; when none has it, the nearest
    // colour (squared RGB distance, first one on ties).
    std::uint8_t IndexOf(Color color) const;

private:
    std::array<Color, 256> colors_{};
    int size_ = 0;
};

// The pixels of `area` (device coordinates), row by row; pixels outside the framebuffer read as 0.
// An area wider or taller than Framebuffer::MAX_SIZE reads nothing (an empty result).
std::vector<Color> ReadColors(const Framebuffer& framebuffer, const Rect& area);

// The pixels of `area` as palette indexes (Palette::IndexOf). Cells outside the framebuffer are
// TRANSPARENT_INDEX. The bitmap has no mask. Sizes are bounded as for ReadColors.
IndexedBitmap ReadBitmap(const Framebuffer& framebuffer, const Rect& area, const Palette& palette);

} // namespace host
