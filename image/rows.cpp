// See rows.hpp.
#include "image/rows.hpp"

#include "image/image.hpp"

namespace vesk::image {

std::size_t RowBytes(int width, int bits) {
    const std::size_t rowBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bits);
    // Rounds up to whole 32-bit units: 5 values of 4 bits are 20 bits, (20 + 31) / 32 = 1 unit or
    // 4 bytes, while 9 values are 36 bits and take 8 bytes.
    return (rowBits + 31) / 32 * 4;
}

bool ReadRows(ByteReader& in, int width, int height, int bits, std::vector<std::uint8_t>* values) {
    const std::size_t rowBytes = RowBytes(width, bits);
    const std::size_t w = static_cast<std::size_t>(width);
    // The check below divides instead of multiplying rows by height, so a huge height cannot
    // overflow it.
    const std::size_t h = static_cast<std::size_t>(height);
    // Checked as a whole first, so that a short file allocates nothing.
    if (rowBytes != 0 && in.Remaining() / rowBytes < h) {
        in.Fail();
        return false;
    }
    values->assign(w * h, 0);
    const unsigned mask = (1u << bits) - 1;
    const int perByte = 8 / bits;
    for (std::size_t row = 0; row < h; ++row) {
        // Turns the rows over: with h = 3, the first stored row lands in output row 2 and the last
        // in row 0.
        std::uint8_t* target = values->data() + (h - 1 - row) * w;
        std::size_t x = 0;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Padding bytes are consumed too, even once x has reached w, so that the next row
            // starts at its own first byte.
            const std::uint8_t byte = in.U8();
            // At 4 bits the shifts are 4, then 0, so 0xA3 gives 10 and then 3.
            for (int k = 0; k < perByte && x < w; ++k, ++x)
                target[x] = static_cast<std::uint8_t>((byte >> (8 - bits * (k + 1))) & mask);
        }
    }
    return !in.failed;
}

// The caller must pass at least width * height values; the size is not checked.
void WriteRows(std::vector<std::uint8_t>* out, int width, int height, int bits,
               const std::vector<std::uint8_t>& values) {
    const std::size_t rowBytes = RowBytes(width, bits);
    const std::size_t w = static_cast<std::size_t>(width);
    const unsigned mask = (1u << bits) - 1;
    const int perByte = 8 / bits;
    for (int row = height - 1; row >= 0; --row) {
        const std::uint8_t* source = values.data() + static_cast<std::size_t>(row) * w;
        std::size_t x = 0;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            unsigned byte = 0;
            // x runs on past w, which leaves the padding bits and bytes zero.
            for (int k = 0; k < perByte; ++k, ++x)
                if (x < w)
                    byte |= (source[x] & mask) << (8 - bits * (k + 1));
            out->push_back(static_cast<std::uint8_t>(byte));
        }
    }
}

bool ReadColorTable(ByteReader& in, std::uint64_t count, int entrySize,
                    std::vector<std::uint8_t>* map) {
    // Must be at least 3, or the size - 3 below wraps round.
    const std::size_t size = static_cast<std::size_t>(entrySize);
    if (count > in.Remaining() / size) {
        in.Fail();
        return false;
    }
    map->clear();
    // Entries that are not kept are still read, leaving the reader just after the table, where
    // ReadWindowsIcon expects the rows.
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t blue = in.U8();
        const std::uint8_t green = in.U8();
        const std::uint8_t red = in.U8();
        in.Skip(size - 3);
        if (i < IMAGE_COLORS)
            map->push_back(PaletteIndex(red, green, blue));
    }
    return !in.failed;
}

void WriteColorTable(std::vector<std::uint8_t>* out, int entrySize,
                     const std::vector<int>& indexes) {
    for (const int index : indexes) {
        const VSK_PALETTE_ENTRY& color = imagePalette[index];
        PutU8(out, color.blue);
        PutU8(out, color.green);
        PutU8(out, color.red);
        for (int i = 3; i < entrySize; ++i)
            PutU8(out, 0);
    }
}

// Each entry's position equals its palette index, so icon cells can be stored unchanged as 4-bit
// values.
std::vector<int> AllColors() {
    std::vector<int> indexes;
    for (int i = 0; i < IMAGE_COLORS; ++i)
        indexes.push_back(i);
    return indexes;
}

std::uint8_t MapValue(const std::vector<std::uint8_t>& map, std::uint8_t value) {
    // A table may be shorter than the values allow: with two entries, value 5 becomes transparent.
    return value < map.size() ? map[value] : IMAGE_TRANSPARENT;
}

} // namespace vesk::image
