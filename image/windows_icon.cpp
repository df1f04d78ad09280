// Windows icon and cursor files (format 4): one image each, as written; one of several when
// read.
//
//   offset  size  field
//   0       2     reserved, 0
//   2       2     type: 1 icon, 2 cursor
//   4       2     count of entries (1 or more), each of the 16 bytes below
//   6       1     width (0 for 256 or more; the image's own header gives the width used)
//   7       1     height
//   8       1     colour count (16 for icons as written, 0 for cursors)
//   9       1     reserved
//   10      2     cursor: hot spot x; icon: 0
//   12      2     cursor: hot spot y; icon: 0
//   14      4     size of the image data
//   18      4     offset of the image data (22 as written)
//   offset  40+   information header as in a Windows bitmap, the height counting the colour
//                 rows and the mask (twice the image's); bit count 1, 4, 8, 16, 24 or 32,
//                 compression 0; or PNG data (the PNG signature first) of the entry's size
//   ...     4 x c colour table (c: colours used, or 2^bits up to 8 bits): an icon as written
//                 has the 16 colours, a cursor black and white
//   ...           height colour rows, then height mask rows (1 bit, set for a transparent
//                 cell; a 32-bit image with alpha may leave them out); every row bottom first
//                 and padded to 4 bytes
//
// The entry read is the first whose width and height make an image (fewer than 32,768 cells),
// else the first: files of other programs often list a large entry first.
//
// Under the mask a transparent cell's colour is 0, so that it shows the screen unchanged rather
// than inverted. A cursor keeps only black and white: a cell that is not 0 becomes white.
// 1- and 4-bit colours map exactly through the palette (transparent when none of the 16);
// rows of 8 bits and more and PNG data take the nearest palette colour. In a 32-bit image the
// alpha decides (below 128: transparent) and the mask is not used, unless every alpha is 0.
#include "image/formats.hpp"

#include "image/bitmap_information.hpp"
#include "image/pixel_rows.hpp"
#include "image/rows.hpp"

namespace vesk::image {

namespace {

constexpr std::uint16_t TYPE_ICON = 1;
constexpr std::uint16_t TYPE_CURSOR = 2;
constexpr std::uint32_t DATA_OFFSET = 22;
constexpr std::uint32_t LONGEST_INFORMATION = 124;
constexpr std::size_t ENTRY_SIZE = 16;

std::uint8_t SizeByte(int size) {
    return size < 256 ? static_cast<std::uint8_t>(size) : 0;
}

struct Entry {
    std::uint16_t hotSpotX = 0;
    std::uint16_t hotSpotY = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// The entry to read (see the file's opening comment); false when not even the first entry is
// there. Only entries that lie inside the bytes are looked at.
bool ChooseEntry(ByteReader& in, std::uint16_t count, Entry* chosen) {
    bool found = false;
    for (std::uint16_t i = 0; i < count && in.Has(ENTRY_SIZE); ++i) {
        const int width = in.U8();
        const int height = in.U8();
        in.Skip(2);
        Entry entry;
        entry.hotSpotX = in.U16();
        entry.hotSpotY = in.U16();
        entry.size = in.U32();
        entry.offset = in.U32();
        const bool fits = CheckImageSize(width ? width : 256, height ? height : 256) == 0;
        if (i == 0 || fits)
            *chosen = entry;
        found = true;
        if (fits)
            break;
    }
    return found;
}

// The cells of an entry's bitmap: colour rows, then the mask. 0 or an error code.
int ReadBitmapEntry(ByteReader& in, const Entry& entry, VSK_IMAGE* read, std::string* why) {
    in.Seek(entry.offset);
    const BitmapInformation information = ReadInformation(in);
    if (in.failed)
        return IMAGE_ERROR_FILE;
    if (information.size < INFORMATION_SIZE || information.size > LONGEST_INFORMATION)
        return IMAGE_ERROR_INFORMATION;
    if (information.compression != COMPRESSION_NONE)
        return Refuse(why, IMAGE_ERROR_INFORMATION,
                      "compression " + std::to_string(information.compression) +
                          " in an icon: only plain rows and PNG data are read");
    if (const std::string refused = WhyNotDecodable(information); !refused.empty())
        return Refuse(why, IMAGE_ERROR_INFORMATION, refused);
    if (information.height < 0 || information.height % 2 != 0)
        return IMAGE_ERROR_INFORMATION;
    const int width = information.width, height = information.height / 2;
    if (const int bad = CheckFileImageSize(width, height, why))
        return bad;

    in.Seek(std::size_t{entry.offset} + information.size);
    const int bits = information.bits;
    BitmapColors colors;
    if (!ReadBitmapColors(in, ColorCount(information), bits, &colors))
        return IMAGE_ERROR_FILE;
    *read = MakeImage(width, height);
    bool alphaUsed = false;
    if (!ReadBitmapCells(in, width, height, colors, DefaultMasks(bits), &read->cells, &alphaUsed))
        return IMAGE_ERROR_FILE;
    // Where the alpha decides, the mask is not used, and some programs leave it out.
    if (alphaUsed)
        return 0;
    std::vector<std::uint8_t> transparent;
    if (!ReadRows(in, width, height, 1, &transparent))
        return IMAGE_ERROR_FILE;
    for (std::size_t i = 0; i < transparent.size(); ++i)
        if (transparent[i])
            read->cells[i] = IMAGE_TRANSPARENT;
    return 0;
}

} // namespace

int ReadWindowsIcon(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why) {
    ByteReader in(bytes);
    const std::uint16_t reserved = in.U16();
    const std::uint16_t type = in.U16();
    const std::uint16_t count = in.U16();
    if (in.failed || reserved != 0 || (type != TYPE_ICON && type != TYPE_CURSOR) || count == 0)
        return IMAGE_ERROR_HEADER;
    Entry entry;
    if (!ChooseEntry(in, count, &entry))
        return IMAGE_ERROR_HEADER;

    VSK_IMAGE read;
    if (entry.offset < bytes.size() &&
        IsPngSignature(bytes.data() + entry.offset, bytes.size() - entry.offset)) {
        if (entry.size > bytes.size() - entry.offset)
            return IMAGE_ERROR_FILE;
        if (const int failed = DecodePngCells(bytes.data() + entry.offset, entry.size, &read, why))
            return failed;
    } else if (const int failed = ReadBitmapEntry(in, entry, &read, why)) {
        return failed;
    }
    read.imageFlags = type == TYPE_ICON ? IMAGE_ICON : IMAGE_POINTER;
    if (type == TYPE_CURSOR) {
        read.hotSpotX = static_cast<std::int16_t>(entry.hotSpotX);
        read.hotSpotY = static_cast<std::int16_t>(entry.hotSpotY);
    }
    *image = std::move(read);
    return 0;
}

void WriteWindowsIcon(const VSK_IMAGE& image, std::vector<std::uint8_t>* out) {
    const bool icon = (image.imageFlags & IMAGE_KINDS) == IMAGE_ICON;
    const int bits = icon ? 4 : 1;
    const std::vector<int> colors = icon ? AllColors() : std::vector<int>{0, 15};
    const std::size_t h = static_cast<std::size_t>(image.height);
    const std::uint32_t colorBytes = static_cast<std::uint32_t>(RowBytes(image.width, bits) * h);
    const std::uint32_t maskBytes = static_cast<std::uint32_t>(RowBytes(image.width, 1) * h);
    const std::uint32_t imageSize = colorBytes + maskBytes;

    PutU16(out, 0);
    PutU16(out, icon ? TYPE_ICON : TYPE_CURSOR);
    PutU16(out, 1);
    PutU8(out, SizeByte(image.width));
    PutU8(out, SizeByte(image.height));
    PutU8(out, icon ? 16 : 0);
    PutU8(out, 0);
    PutU16(out, icon ? 0 : static_cast<std::uint16_t>(image.hotSpotX));
    PutU16(out, icon ? 0 : static_cast<std::uint16_t>(image.hotSpotY));
    PutU32(out, INFORMATION_SIZE + static_cast<std::uint32_t>(colors.size()) * 4 + imageSize);
    PutU32(out, DATA_OFFSET);

    BitmapInformation information;
    information.width = image.width;
    information.height = 2 * image.height;
    information.bits = static_cast<std::uint16_t>(bits);
    information.imageSize = imageSize;
    information.importantColors = icon ? 16 : 0;
    WriteInformation(out, information);
    WriteColorTable(out, 4, colors);

    std::vector<std::uint8_t> values(image.cells.size()), transparent(image.cells.size());
    for (std::size_t i = 0; i < image.cells.size(); ++i) {
        const std::uint8_t cell = image.cells[i];
        transparent[i] = cell == IMAGE_TRANSPARENT;
        if (transparent[i])
            values[i] = 0;
        else
            values[i] = icon ? cell : cell != 0;
    }
    WriteRows(out, image.width, image.height, bits, values);
    WriteRows(out, image.width, image.height, 1, transparent);
}

} // namespace vesk::image
