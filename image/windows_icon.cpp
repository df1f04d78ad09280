// Windows icon and cursor files (format 4): one image each, as written; the first of several
// when read.
//
//   offset  size  field
//   0       2     reserved, 0
//   2       2     type: 1 icon, 2 cursor
//   4       2     count of entries (1 or more)
//   6       1     width (0 for 256 or more; the information header's width is the one used)
//   7       1     height
//   8       1     colour count (16 for icons as written, 0 for cursors)
//   9       1     reserved
//   10      2     cursor: hot spot x; icon: 0
//   12      2     cursor: hot spot y; icon: 0
//   14      4     size of the image data
//   18      4     offset of the image data (22 as written)
//   offset  40+   information header as in a Windows bitmap, the height counting the colour
//                 rows and the mask (twice the image's); bit count 1 or 4, compression 0
//   ...     4 x c colour table (c: colours used, or 2^bits): an icon has the 16 colours, a
//                 cursor black and white
//   ...           height colour rows, then height mask rows (1 bit, set for a transparent
//                 cell); every row bottom first and padded to 4 bytes
//
// Under the mask a transparent cell's colour is 0, so that it shows the screen unchanged rather
// than inverted. A cursor keeps only black and white: a cell that is not 0 becomes white.
// Files holding PNG data or other bit counts give IMAGE_ERROR_INFORMATION.
#include "image/formats.hpp"

#include "image/bitmap_information.hpp"
#include "image/rows.hpp"

namespace vesk::image {

namespace {

constexpr std::uint16_t TYPE_ICON = 1;
constexpr std::uint16_t TYPE_CURSOR = 2;
constexpr std::uint32_t DATA_OFFSET = 22;
constexpr std::uint32_t LONGEST_INFORMATION = 124;

std::uint8_t SizeByte(int size) {
    return size < 256 ? static_cast<std::uint8_t>(size) : 0;
}

} // namespace

int ReadWindowsIcon(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image) {
    ByteReader in(bytes);
    const std::uint16_t reserved = in.U16();
    const std::uint16_t type = in.U16();
    const std::uint16_t count = in.U16();
    if (in.failed || reserved != 0 || (type != TYPE_ICON && type != TYPE_CURSOR) || count == 0)
        return IMAGE_ERROR_HEADER;
    in.Skip(4);
    const std::uint16_t hotSpotX = in.U16();
    const std::uint16_t hotSpotY = in.U16();
    in.U32();
    const std::uint32_t offset = in.U32();
    if (in.failed)
        return IMAGE_ERROR_HEADER;

    in.Seek(offset);
    const BitmapInformation information = ReadInformation(in);
    if (in.failed)
        return IMAGE_ERROR_FILE;
    if (information.size < INFORMATION_SIZE || information.size > LONGEST_INFORMATION ||
        !IsDecodable(information) || information.height < 0 || information.height % 2 != 0)
        return IMAGE_ERROR_INFORMATION;
    const int width = information.width, height = information.height / 2;
    if (const int bad = CheckImageSize(width, height))
        return bad;

    in.Seek(std::size_t{offset} + information.size);
    std::vector<std::uint8_t> map;
    if (!ReadColorTable(in, ColorCount(information), 4, &map))
        return IMAGE_ERROR_FILE;
    std::vector<std::uint8_t> values, transparent;
    if (!ReadRows(in, width, height, information.bits, &values) ||
        !ReadRows(in, width, height, 1, &transparent))
        return IMAGE_ERROR_FILE;

    VSK_IMAGE read = MakeImage(width, height);
    read.imageFlags = type == TYPE_ICON ? IMAGE_ICON : IMAGE_POINTER;
    if (type == TYPE_CURSOR) {
        read.hotSpotX = static_cast<std::int16_t>(hotSpotX);
        read.hotSpotY = static_cast<std::int16_t>(hotSpotY);
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        read.cells[i] = transparent[i] ? IMAGE_TRANSPARENT : MapValue(map, values[i]);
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
