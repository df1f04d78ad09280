// OS/2 bitmap, icon and pointer files (format 1).
//
//   offset  size  field
//   0       2     type: "BM" bitmap; "CI" or "IC" icon; "CP" or "PT" pointer
//   2       4     header size (26 as written; not checked)
//   6       2     hot spot x (pointers; 0 otherwise)
//   8       2     hot spot y
//   10      4     offset of the cells (74 as written)
//   14      4     information size: 12, or 16 to 64 (the longer header)
//   18            12: width, height, planes, bit count (16-bit each)
//                 16..64: width, height (32-bit, positive), planes, bit count (16-bit),
//                 compression (32-bit, must be 0), the rest skipped
//   14 + size     colour table: 2^bits entries of blue, green, red (a fourth zero byte after
//                 the longer header)
//   offset        icons and pointers: two masks of height rows each (1-bit, padded to 4
//                 bytes), the first not used, the second a set bit for every transparent cell;
//                 then height colour rows (1 or 4 bits, padded to 4 bytes); rows bottom first
//
// The stored height of an icon or a pointer counts both masks: twice the image's height. The
// writer adds one byte 0x0A after the last row. Only 1- and 4-bit uncompressed files are
// decoded; anything else is IMAGE_ERROR_INFORMATION.
#include "image/formats.hpp"

#include "image/bytes.hpp"
#include "image/rows.hpp"

namespace vesk::image {

namespace {

constexpr std::uint16_t TYPE_BITMAP = 0x4D42;      // "BM"
constexpr std::uint16_t TYPE_ICON = 0x4943;        // "CI"
constexpr std::uint16_t TYPE_OLD_ICON = 0x4349;    // "IC"
constexpr std::uint16_t TYPE_POINTER = 0x5043;     // "CP"
constexpr std::uint16_t TYPE_OLD_POINTER = 0x5450; // "PT"
constexpr std::uint32_t HEADER_SIZE = 26;
constexpr std::uint32_t CELLS_OFFSET = 74;
constexpr std::uint32_t CORE_INFORMATION = 12;
constexpr std::uint32_t LONGEST_INFORMATION = 64;

std::uint16_t KindOfType(std::uint16_t type) {
    switch (type) {
    case TYPE_BITMAP:
        return IMAGE_BITMAP;
    case TYPE_ICON:
    case TYPE_OLD_ICON:
        return IMAGE_ICON;
    case TYPE_POINTER:
    case TYPE_OLD_POINTER:
        return IMAGE_POINTER;
    default:
        return 0;
    }
}

} // namespace

int ReadOs2(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why) {
    ByteReader in(bytes);
    const std::uint16_t type = in.U16();
    in.U32();
    const std::uint16_t hotSpotX = in.U16();
    const std::uint16_t hotSpotY = in.U16();
    const std::uint32_t offset = in.U32();
    const std::uint16_t kind = KindOfType(type);
    if (in.failed || !kind)
        return IMAGE_ERROR_HEADER;

    const std::uint32_t informationSize = in.U32();
    long long width = 0, height = 0;
    std::uint16_t planes = 0, bits = 0;
    int entrySize = 3;
    if (informationSize == CORE_INFORMATION) {
        width = in.U16();
        height = in.U16();
        planes = in.U16();
        bits = in.U16();
    } else if (informationSize >= 16 && informationSize <= LONGEST_INFORMATION) {
        width = in.S32();
        height = in.S32();
        planes = in.U16();
        bits = in.U16();
        const std::uint32_t compression = informationSize >= 20 ? in.U32() : 0;
        if (compression != 0)
            return Refuse(why, IMAGE_ERROR_INFORMATION,
                          "compressed OS/2 bitmaps (compression " + std::to_string(compression) +
                              ") are not read");
        in.Seek(14 + informationSize);
        entrySize = 4;
    } else {
        return IMAGE_ERROR_INFORMATION;
    }
    if (in.failed)
        return IMAGE_ERROR_INFORMATION;
    if (planes != 1)
        return Refuse(why, IMAGE_ERROR_INFORMATION,
                      std::to_string(planes) + " planes: only bitmaps of one plane are read");
    if (bits != 1 && bits != 4)
        return Refuse(why, IMAGE_ERROR_INFORMATION,
                      std::to_string(bits) + " bits per pixel in an OS/2 file: 1 and 4 are read");
    const bool masked = kind != IMAGE_BITMAP;
    if (masked) {
        if (height < 0 || height % 2 != 0)
            return IMAGE_ERROR_INFORMATION;
        height /= 2;
    }
    if (const int bad = CheckFileImageSize(width, height, why))
        return bad;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);

    std::vector<std::uint8_t> map;
    if (!ReadColorTable(in, 1u << bits, entrySize, &map))
        return IMAGE_ERROR_FILE;
    in.Seek(offset);
    std::vector<std::uint8_t> transparent;
    if (masked) {
        in.Skip(RowBytes(w, 1) * static_cast<std::size_t>(h));
        if (!ReadRows(in, w, h, 1, &transparent))
            return IMAGE_ERROR_FILE;
    }
    std::vector<std::uint8_t> values;
    if (!ReadRows(in, w, h, bits, &values))
        return IMAGE_ERROR_FILE;

    VSK_IMAGE read = MakeImage(w, h);
    read.imageFlags = kind;
    if (kind == IMAGE_POINTER) {
        // Signed, as the image record keeps it, so that every stored hot spot reads back.
        read.hotSpotX = static_cast<std::int16_t>(hotSpotX);
        read.hotSpotY = static_cast<std::int16_t>(hotSpotY);
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        read.cells[i] = masked && transparent[i] ? IMAGE_TRANSPARENT : MapValue(map, values[i]);
    *image = std::move(read);
    return 0;
}

void WriteOs2(const VSK_IMAGE& image, std::vector<std::uint8_t>* out) {
    const std::uint16_t kind = image.imageFlags & IMAGE_KINDS;
    const bool pointer = (kind & IMAGE_POINTER) != 0;
    const bool masked = pointer || (kind & IMAGE_ICON) != 0;
    PutU16(out, pointer ? TYPE_POINTER : masked ? TYPE_ICON : TYPE_BITMAP);
    PutU32(out, HEADER_SIZE);
    PutU16(out, pointer ? static_cast<std::uint16_t>(image.hotSpotX) : 0);
    PutU16(out, pointer ? static_cast<std::uint16_t>(image.hotSpotY) : 0);
    PutU32(out, CELLS_OFFSET);
    PutU32(out, CORE_INFORMATION);
    PutU16(out, static_cast<std::uint32_t>(image.width));
    PutU16(out, static_cast<std::uint32_t>(masked ? 2 * image.height : image.height));
    PutU16(out, 1);
    PutU16(out, 4);
    WriteColorTable(out, 3, AllColors());

    std::vector<std::uint8_t> values(image.cells.size());
    if (masked) {
        // Under a mask a transparent cell is black: the mask alone makes it see-through.
        std::vector<std::uint8_t> transparent(image.cells.size());
        for (std::size_t i = 0; i < image.cells.size(); ++i) {
            transparent[i] = image.cells[i] == IMAGE_TRANSPARENT;
            values[i] = transparent[i] ? 0 : image.cells[i];
        }
        WriteRows(out, image.width, image.height, 1,
                  std::vector<std::uint8_t>(image.cells.size(), 0));
        WriteRows(out, image.width, image.height, 1, transparent);
    } else {
        for (std::size_t i = 0; i < image.cells.size(); ++i)
            values[i] = FourBitValue(image.cells[i]);
    }
    WriteRows(out, image.width, image.height, 4, values);
    PutU8(out, 0x0A);
}

} // namespace vesk::image
