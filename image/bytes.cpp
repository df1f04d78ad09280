// See bytes.hpp.
#include "image/bytes.hpp"

namespace vesk::image {

// Builds wider little-endian values from narrower ones, in both directions. The reads and Skip
// depend on Has, which is false once `failed` is set, so after a first failure the position stays
// where it is.
std::uint8_t ByteReader::U8() {
    if (!Has(1)) {
        failed = true;
        return 0;
    }
    return bytes[position++];
}

std::uint16_t ByteReader::U16() {
    if (!Has(2)) {
        failed = true;
        return 0;
    }
    const std::uint16_t value =
        static_cast<std::uint16_t>(bytes[position] | (bytes[position + 1] << 8));
    position += 2;
    return value;
}

std::uint32_t ByteReader::U32() {
    const std::uint32_t low = U16();
    const std::uint32_t high = U16();
    // With three bytes left the low half is read and the high half fails; 0 replaces the half
    // value.
    return failed ? 0 : low | (high << 16);
}

void ByteReader::Skip(std::size_t count) {
    if (!Has(count)) {
        failed = true;
        return;
    }
    position += count;
}

void ByteReader::Seek(std::size_t offset) {
    // An offset equal to the size is allowed, and the next read then fails.
    if (failed || offset > bytes.size()) {
        failed = true;
        return;
    }
    position = offset;
}

void PutU8(std::vector<std::uint8_t>* out, std::uint32_t value) {
    out->push_back(static_cast<std::uint8_t>(value));
}

void PutU16(std::vector<std::uint8_t>* out, std::uint32_t value) {
    // PutU8 keeps only the low eight bits, so 0x1234 is appended as 34 12.
    PutU8(out, value);
    PutU8(out, value >> 8);
}

void PutU32(std::vector<std::uint8_t>* out, std::uint32_t value) {
    PutU16(out, value);
    PutU16(out, value >> 16);
}

void PutText(std::vector<std::uint8_t>* out, const char* text) {
    for (; *text; ++text)
        out->push_back(static_cast<std::uint8_t>(*text));
}

} // namespace vesk::image
