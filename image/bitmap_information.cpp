// See bitmap_information.hpp.
#include "image/bitmap_information.hpp"

namespace vesk::image {

// Reads 40 bytes in file order, so the calls must not be reordered. `size` is stored but not acted
// on: bytes of a longer header stay unread.
BitmapInformation ReadInformation(ByteReader& in) {
    BitmapInformation information;
    information.size = in.U32();
    information.width = in.S32();
    // Signed, because a bitmap file marks rows stored top down by a negative height.
    information.height = in.S32();
    information.planes = in.U16();
    information.bits = in.U16();
    information.compression = in.U32();
    information.imageSize = in.U32();
    // Passes over the two resolution fields, which WriteInformation puts out as 0.
    in.Skip(8);
    information.colorsUsed = in.U32();
    information.importantColors = in.U32();
    return information;
}

void WriteInformation(std::vector<std::uint8_t>* out, const BitmapInformation& information) {
    PutU32(out, information.size);
    PutU32(out, static_cast<std::uint32_t>(information.width));
    // The cast keeps the bit pattern, so a height of -1 is written as 0xFFFFFFFF and read back as
    // -1.
    PutU32(out, static_cast<std::uint32_t>(information.height));
    PutU16(out, information.planes);
    PutU16(out, information.bits);
    PutU32(out, information.compression);
    PutU32(out, information.imageSize);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, information.colorsUsed);
    PutU32(out, information.importantColors);
}

std::string WhyNotDecodable(const BitmapInformation& information) {
    const int bits = information.bits;
    if (information.planes != 1)
        return std::to_string(information.planes) + " planes: only bitmaps of one plane are read";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::to_string(bits) + " bits per pixel: 1, 4, 8, 16, 24 and 32 are read";
    switch (information.compression) {
    case COMPRESSION_NONE:
        return "";
    // Depth was checked on its own above; here it must also suit the compression, so 24 bits
    // passes there and is refused here.
    case COMPRESSION_BITFIELDS:
        if (bits == 16 || bits == 32)
            return "";
        return "bit fields with " + std::to_string(bits) + " bits per pixel: they go with 16 or 32";
    case 1:
    case 2:
        return "run-length compressed rows: save the bitmap uncompressed";
    case 4:
    case 5:
        return "JPEG or PNG data inside a bitmap (compression " +
               std::to_string(information.compression) + ") is not read";
    default:
        return "compression " + std::to_string(information.compression) + " is not read";
    }
}

std::uint64_t ColorCount(const BitmapInformation& information) {
    // A count given in the header wins at any depth. Without one, 4 bits give 16 colours, 8 bits
    // 256, and 24 bits none.
    if (information.colorsUsed)
        return information.colorsUsed;
    return information.bits <= 8 ? std::uint64_t{1} << information.bits : 0;
}

} // namespace vesk::image
