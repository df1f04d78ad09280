// The pixel rows of bitmaps of many colours, as other programs write them: 8-bit rows of
// indexes into a colour table, and 16-, 24- and 32-bit rows of colour channels. Each pixel
// becomes a cell by CellOfPixel (image.hpp): its nearest palette colour, or transparent when
// its alpha is below IMAGE_OPAQUE_ALPHA.
//
// Rows are stored bottom row first and padded to a multiple of 4 bytes, as in rows.hpp, which
// keeps the 1- and 4-bit rows whose values map exactly through the palette. Not here: headers,
// the masks of icons, where the rows and tables lie.
#pragma once

#include "image/bytes.hpp"

#include <cstdint>
#include <vector>

namespace vesk::image {

struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
};

// Where the channels of a 16- or 32-bit pixel lie. A mask of 0 leaves the channel 0 (alpha:
// 255, opaque). A mask's bits need not be contiguous; its value is scaled to 0..255.
struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};
// The masks of an uncompressed row: 16 bits 5-5-5; 24 and 32 bits 8-8-8, with the fourth byte
// of a 32-bit pixel as alpha.
ChannelMasks DefaultMasks(int bits);

// Reads a colour table of `count` entries of `entrySize` (3 or 4) bytes: blue, green, red.
// Only the first 256 entries are kept, since no 8-bit value reaches a later one; a count larger
// than the bytes can hold fails before anything is allocated.
bool ReadPixelTable(ByteReader& in, std::uint64_t count, int entrySize, std::vector<Pixel>* table);

// Reads `height` rows of `width` pixels of `bits` (8, 16, 24 or 32), top row first in
// `pixels`. 8-bit values go through `table` (a value past its end is a transparent pixel),
// wider ones through `masks`. Rows whose every alpha is 0 have no alpha (many programs leave
// the fourth byte of a 32-bit pixel 0): their pixels are opaque. `alphaUsed`, when given, says
// whether the alpha of the rows counts. False (with `in` failed) when the bytes end first.
bool ReadPixelRows(ByteReader& in, int width, int height, int bits, const std::vector<Pixel>& table,
                   const ChannelMasks& masks, std::vector<Pixel>* pixels,
                   bool* alphaUsed = nullptr);

// The cells of the pixels by CellOfPixel; a pixel whose value in `transparent` (one a pixel,
// or empty for none) is not 0 is transparent whatever its alpha.
std::vector<std::uint8_t> CellsOfPixels(const std::vector<Pixel>& pixels,
                                        const std::vector<std::uint8_t>& transparent = {});

// ---- the colour table and rows of a Windows bitmap or icon image, of any bit count

// 1- and 4-bit rows map exactly through the palette (these are the files this system writes),
// rows of 8 bits and more by nearest colour.
struct BitmapColors {
    int bits = 0;
    std::vector<std::uint8_t> exact; // 1 and 4 bits: the palette index of each table entry
    std::vector<Pixel> table;        // 8 bits: the table's colours
};
// Reads the colour table of `count` entries of 4 bytes for rows of `bits`.
bool ReadBitmapColors(ByteReader& in, std::uint64_t count, int bits, BitmapColors* colors);
// Reads the rows of cells through the colours (and `masks` for 16 and 32 bits); `alphaUsed` as
// for ReadPixelRows. False (with `in` failed) when the bytes end first.
bool ReadBitmapCells(ByteReader& in, int width, int height, const BitmapColors& colors,
                     const ChannelMasks& masks, std::vector<std::uint8_t>* cells,
                     bool* alphaUsed = nullptr);

} // namespace vesk::image
