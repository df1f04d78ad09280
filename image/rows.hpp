// The cell rows and colour tables that the OS/2 and Windows bitmap formats share.
//
// Rows hold `bits` (1 or 4) per value, the leftmost value in the most significant bits, and
// are padded with zero bytes to a multiple of 4; they are stored bottom row first. Values are
// passed top row first, one byte each. Colour tables are blue, green, red (and a zero byte for
// 4-byte entries). Not here: headers, masks and what a value means.
#pragma once

#include "image/bytes.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk::image {

// Bytes of one stored row of `width` values; the caller keeps width below IMAGE_MAX_CELLS.
std::size_t RowBytes(int width, int bits);

// Reads `height` rows; false (with `in` failed) when the bytes end first.
bool ReadRows(ByteReader& in, int width, int height, int bits, std::vector<std::uint8_t>* values);
void WriteRows(std::vector<std::uint8_t>* out, int width, int height, int bits,
               const std::vector<std::uint8_t>& values);

// Reads a colour table of `count` entries of `entrySize` bytes and maps each to the palette
// index of exactly its colour (IMAGE_TRANSPARENT when none). A count larger than the bytes can
// hold fails before anything is allocated; only the first 16 entries are kept, since no value
// of a 1- or 4-bit row can reach a later one.
bool ReadColorTable(ByteReader& in, std::uint64_t count, int entrySize,
                    std::vector<std::uint8_t>* map);
// Writes the palette colours `indexes` as entries of `entrySize` bytes.
void WriteColorTable(std::vector<std::uint8_t>* out, int entrySize,
                     const std::vector<int>& indexes);
// All 16 palette colours in order.
std::vector<int> AllColors();

// The cell a stored value gives through a mapped colour table.
std::uint8_t MapValue(const std::vector<std::uint8_t>& map, std::uint8_t value);

} // namespace vesk::image
