// See pixel_rows.hpp.
#include "image/pixel_rows.hpp"

#include "image/image.hpp"
#include "image/rows.hpp"

namespace vesk::image {

namespace {

// The value of the channel under `mask`, scaled to 0..255: its bits gathered from the lowest
// up, then stretched so that all of them set gives 255.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    std::uint32_t gathered = 0, top = 0;
    int bit = 0;
    // Clearing the lowest set bit each round closes any gaps in the mask. With mask 0x7C00 and
    // value 0x4000 only the fifth mask bit is set, so gathered is 16 and top is 31, which gives
    // (16 * 255 + 15) / 31 = 132.
    for (std::uint32_t m = mask; m != 0; m &= m - 1, ++bit) {
        const std::uint32_t lowest = m & (~m + 1);
        if (value & lowest)
            gathered |= 1u << bit;
        top |= 1u << bit;
    }
    // The product needs 64 bits because a wide mask times 255 overflows 32. Adding top / 2 rounds
    // to nearest, and top is at least 1 here since a zero mask has already returned.
    return static_cast<std::uint8_t>((std::uint64_t{gathered} * 255 + top / 2) / top);
}

} // namespace

ChannelMasks DefaultMasks(int bits) {
    if (bits == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    if (bits == 32)
        return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    // For 24 bits, and for 8 bits, where ReadPixelRows ignores the masks.
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
}

bool ReadPixelTable(ByteReader& in, std::uint64_t count, int entrySize, std::vector<Pixel>* table) {
    const std::size_t size = static_cast<std::size_t>(entrySize);
    // Dividing instead of multiplying keeps a huge count from overflowing the comparison.
    if (count > in.Remaining() / size) {
        in.Fail();
        return false;
    }
    table->clear();
    // Entries past the 256th are still consumed, so that the reader ends up just after the table,
    // where the rows may follow.
    for (std::uint64_t i = 0; i < count; ++i) {
        Pixel pixel;
        pixel.blue = in.U8();
        pixel.green = in.U8();
        pixel.red = in.U8();
        in.Skip(size - 3);
        if (i < 256)
            table->push_back(pixel);
    }
    return !in.failed;
}

bool ReadPixelRows(ByteReader& in, int width, int height, int bits, const std::vector<Pixel>& table,
                   const ChannelMasks& masks, std::vector<Pixel>* pixels, bool* alphaUsed) {
    const std::size_t rowBytes = RowBytes(width, bits);
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    const std::size_t pixelBytes = static_cast<std::size_t>(bits) / 8;
    // Checked as a whole first, so that a short file allocates nothing.
    if (in.Remaining() / rowBytes < h) {
        in.Fail();
        return false;
    }
    pixels->assign(w * h, Pixel{});
    bool anyAlpha = false;
    for (std::size_t row = 0; row < h; ++row) {
        // The first stored row is the bottom one, so with h = 3 row 0 fills the last w pixels.
        Pixel* target = pixels->data() + (h - 1 - row) * w;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t value = 0;
            // The lowest byte comes first, so a 24-bit pixel stored as blue, green, red has blue
            // in its low 8 bits, as DefaultMasks expects.
            for (std::size_t k = 0; k < pixelBytes; ++k)
                value |= std::uint32_t{in.U8()} << (8 * k);
            Pixel& pixel = target[x];
            if (bits == 8) {
                if (value < table.size())
                    pixel = table[value];
                else
                    pixel.alpha = 0;
                continue;
            }
            pixel.red = Channel(value, masks.red);
            pixel.green = Channel(value, masks.green);
            pixel.blue = Channel(value, masks.blue);
            pixel.alpha = masks.alpha ? Channel(value, masks.alpha) : 255;
            anyAlpha = anyAlpha || pixel.alpha != 0;
        }
        // Three 24-bit pixels take 9 bytes of a 12-byte row, so 3 are skipped.
        in.Skip(rowBytes - w * pixelBytes);
    }
    // The mask test is needed as well: without an alpha mask each pixel gets alpha 255, which sets
    // anyAlpha though the file stores none.
    const bool alpha = bits != 8 && masks.alpha != 0 && anyAlpha;
    if (bits != 8 && masks.alpha != 0 && !anyAlpha)
        for (Pixel& pixel : *pixels)
            pixel.alpha = 255;
    if (alphaUsed)
        *alphaUsed = alpha;
    return !in.failed;
}

std::vector<std::uint8_t> CellsOfPixels(const std::vector<Pixel>& pixels,
                                        const std::vector<std::uint8_t>& transparent) {
    std::vector<std::uint8_t> cells(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Pixel& p = pixels[i];
        // The bound check lets an empty or short `transparent` mean that the remaining pixels go
        // by their own alpha.
        cells[i] = i < transparent.size() && transparent[i]
                       ? IMAGE_TRANSPARENT
                       : CellOfPixel(p.red, p.green, p.blue, p.alpha);
    }
    return cells;
}

bool ReadBitmapColors(ByteReader& in, std::uint64_t count, int bits, BitmapColors* colors) {
    colors->bits = bits;
    return bits <= 4 ? ReadColorTable(in, count, 4, &colors->exact)
                     : ReadPixelTable(in, count, 4, &colors->table);
}

bool ReadBitmapCells(ByteReader& in, int width, int height, const BitmapColors& colors,
                     const ChannelMasks& masks, std::vector<std::uint8_t>* cells, bool* alphaUsed) {
    // Cleared first because the 1- and 4-bit path never sets it; ReadBitmapEntry then goes on to
    // read the icon's mask.
    if (alphaUsed)
        *alphaUsed = false;
    if (colors.bits <= 4) {
        std::vector<std::uint8_t> values;
        if (!ReadRows(in, width, height, colors.bits, &values))
            return false;
        cells->resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            (*cells)[i] = MapValue(colors.exact, values[i]);
        return true;
    }
    std::vector<Pixel> pixels;
    if (!ReadPixelRows(in, width, height, colors.bits, colors.table, masks, &pixels, alphaUsed))
        return false;
    *cells = CellsOfPixels(pixels);
    return true;
}

} // namespace vesk::image
