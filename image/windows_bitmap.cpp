// Windows bitmap files (format 2).
//
//   offset  size  field
//   0       2     type "BM"
//   2       4     file size (118 + rowBytes x height as written; not checked)
//   6       4     two reserved words, both 0
//   10      4     offset of the cells (118 as written)
//   14      4     information size: 40, 52, 56, 108 or 124 (12 and the other OS/2 sizes are
//                 refused as a bad file header, so that the OS/2 reader may try the file)
//   18      4     width (positive)
//   22      4     height (positive: rows bottom first; top-down files are not read)
//   26      2     planes (1)
//   28      2     bit count: 1, 4, 8, 16, 24 or 32
//   30      4     compression: 0, or 3 (bit fields) for 16 and 32 bits
//   34      4     image size (rowBytes x height)
//   38      8     resolutions (0)
//   46      4     colours used (0 as written: 2^bits up to 8 bits, else none)
//   50      4     important colours (16 as written)
//   54      12/16 bit fields (compression 3): red, green, blue masks and, in headers of 56
//                 bytes or more, alpha; inside a header of 52 bytes or more, else after it
//   ...     4 x c colour table: blue, green, red, 0; c is colours used, or 2^bits when 0
//   offset  ...   height rows, bottom first, padded to 4 bytes (read from the offset when it
//                 lies at or after the colour table, else right after it)
//
// 1- and 4-bit cells take the palette index of exactly their colour, and are transparent when
// the colour is none of the 16: these are the files this system writes. Rows of 8 bits and
// more come from other programs and take the nearest palette colour; a 32-bit pixel whose
// alpha is below 128 is transparent (unless every alpha is 0: then the file has none).
#include "image/formats.hpp"

#include "image/bitmap_information.hpp"
#include "image/pixel_rows.hpp"
#include "image/rows.hpp"

namespace vesk::image {

namespace {

constexpr std::uint16_t TYPE_BITMAP = 0x4D42; // "BM"
constexpr std::uint32_t FILE_HEADER = 14;
constexpr std::uint32_t CELLS_OFFSET = FILE_HEADER + INFORMATION_SIZE + 16 * 4;
// The first header that holds the three colour masks, and the first that holds the alpha one.
constexpr std::uint32_t HEADER_WITH_MASKS = 52;
constexpr std::uint32_t HEADER_WITH_ALPHA_MASK = 56;

bool IsWindowsInformationSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Reads the bit fields of a compression 3 header; `in` stands after the 40 bytes read, and is
// left where the colour table starts.
ChannelMasks ReadBitFields(ByteReader& in, std::uint32_t informationSize) {
    ChannelMasks masks;
    masks.red = in.U32();
    masks.green = in.U32();
    masks.blue = in.U32();
    if (informationSize >= HEADER_WITH_ALPHA_MASK)
        masks.alpha = in.U32();
    if (informationSize >= HEADER_WITH_MASKS)
        in.Seek(FILE_HEADER + informationSize);
    return masks;
}

} // namespace

int ReadWindowsBitmap(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why) {
    ByteReader in(bytes);
    const std::uint16_t type = in.U16();
    in.U32();
    const std::uint16_t reserved1 = in.U16();
    const std::uint16_t reserved2 = in.U16();
    const std::uint32_t offset = in.U32();
    if (in.failed || type != TYPE_BITMAP || reserved1 != 0 || reserved2 != 0)
        return IMAGE_ERROR_HEADER;
    const BitmapInformation information = ReadInformation(in);
    if (!IsWindowsInformationSize(information.size))
        return IMAGE_ERROR_HEADER;
    // Bit fields are read where they lie, inside the header or after it.
    const bool bitFields = information.compression == COMPRESSION_BITFIELDS;
    if (!bitFields)
        in.Seek(FILE_HEADER + information.size);
    if (in.failed)
        return IMAGE_ERROR_INFORMATION;
    if (const std::string refused = WhyNotDecodable(information); !refused.empty())
        return Refuse(why, IMAGE_ERROR_INFORMATION, refused);
    const int width = information.width, height = information.height;
    if (height < 0)
        return Refuse(why, IMAGE_ERROR_INFORMATION,
                      "a negative height: bitmaps stored top row first are not read");
    if (const int bad = CheckFileImageSize(width, height, why))
        return bad;

    const int bits = information.bits;
    const ChannelMasks masks = bitFields ? ReadBitFields(in, information.size) : DefaultMasks(bits);
    if (in.failed)
        return IMAGE_ERROR_INFORMATION;
    BitmapColors colors;
    if (!ReadBitmapColors(in, ColorCount(information), bits, &colors))
        return IMAGE_ERROR_FILE;
    if (offset >= in.Position() && offset <= in.Size())
        in.Seek(offset);
    VSK_IMAGE read = MakeImage(width, height);
    if (!ReadBitmapCells(in, width, height, colors, masks, &read.cells))
        return IMAGE_ERROR_FILE;
    *image = std::move(read);
    return 0;
}

void WriteWindowsBitmap(const VSK_IMAGE& image, std::vector<std::uint8_t>* out) {
    BitmapInformation information;
    information.width = image.width;
    information.height = image.height;
    information.imageSize = static_cast<std::uint32_t>(RowBytes(image.width, 4) *
                                                       static_cast<std::size_t>(image.height));
    information.importantColors = 16;
    PutU16(out, TYPE_BITMAP);
    PutU32(out, CELLS_OFFSET + information.imageSize);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, CELLS_OFFSET);
    WriteInformation(out, information);
    WriteColorTable(out, 4, AllColors());
    std::vector<std::uint8_t> values(image.cells.size());
    for (std::size_t i = 0; i < image.cells.size(); ++i)
        values[i] = FourBitValue(image.cells[i]);
    WriteRows(out, image.width, image.height, 4, values);
}

} // namespace vesk::image
