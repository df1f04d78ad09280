// The information header that Windows bitmaps and the images of Windows icons and cursors
// share: its 40 bytes read and written, and the checks both readers make of it.
//
//   0 size (4), 4 width (4, signed), 8 height (4, signed), 12 planes (2), 14 bit count (2),
//   16 compression (4), 20 image size (4), 24 two resolutions (8), 32 colours used (4),
//   36 important colours (4)
//
// Not here: what either format makes of the height, or where its colour table and rows lie.
#pragma once

#include "image/bytes.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::image {

constexpr std::uint32_t INFORMATION_SIZE = 40;

struct BitmapInformation {
    std::uint32_t size = INFORMATION_SIZE;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bits = 4;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t importantColors = 0;
};

// Reads the 40 bytes; `in` fails when they are not all there. Resolutions are skipped.
BitmapInformation ReadInformation(ByteReader& in);
// Writes the 40 bytes, resolutions 0.
void WriteInformation(std::vector<std::uint8_t>* out, const BitmapInformation& information);
// Compression values: none, and colour channels by masks (16 and 32 bits).
constexpr std::uint32_t COMPRESSION_NONE = 0;
constexpr std::uint32_t COMPRESSION_BITFIELDS = 3;

// Empty for what the readers decode: one plane; 1, 4, 8, 16, 24 or 32 bits; no compression, or
// bit fields for 16 and 32 bits. Else what is refused, as a sentence.
std::string WhyNotDecodable(const BitmapInformation& information);
// The colour table's entries: colours used, or 2^bits when that is 0 and there are at most 8
// bits (rows of more bits need no table and seldom have one).
std::uint64_t ColorCount(const BitmapInformation& information);

} // namespace vesk::image
