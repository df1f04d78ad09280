// See bitmap_information.hpp.
#include "image/bitmap_information.hpp"

namespace vesk::image {

// Carries the information header between bytes and a BitmapInformation, field by field in file
// order, and answers two questions about the fields. A header cut short shows only in the reader's
// `failed`, not in the record.
BitmapInformation ReadInformation(ByteReader& in) {
    BitmapInformation information;
    information.size = in.U32();
    information.width = in.S32();
    information.height = in.S32();
    information.planes = in.U16();
    information.bits = in.U16();
    information.compression = in.U32();
    information.imageSize = in.U32();
    in.Skip(8);
    information.colorsUsed = in.U32();
    information.importantColors = in.U32();
    return information;
}

void WriteInformation(std::vector<std::uint8_t>* out, const BitmapInformation& information) {
    PutU32(out, information.size);
    PutU32(out, static_cast<std::uint32_t>(information.width));
    PutU32(out, static_cast<std::uint32_t>(information.height));
    PutU16(out, information.planes);
    PutU16(out, information.bits);
    PutU32(out, information.compression);
    PutU32(out, information.imageSize);
    // The resolutions were not kept on reading, so a header read and written again has zeros here.
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, information.colorsUsed);
    PutU32(out, information.importantColors);
}

bool IsDecodable(const BitmapInformation& information) {
    return information.planes == 1 && (information.bits == 1 || information.bits == 4) &&
           information.compression == 0;
}

std::uint64_t ColorCount(const BitmapInformation& information) {
    // Ask IsDecodable first: the shift is defined only for bits below 32. With colorsUsed 0, 4
    // bits give 16 entries.
    return information.colorsUsed ? information.colorsUsed : 1u << information.bits;
}

} // namespace vesk::image
