// Little-endian bytes in and out for the image file formats: a bounded reader over a byte
// vector with a sticky error, and appending writers.
//
// The reader never reads past the end of its bytes: a read that would leaves the value 0, sets
// `failed` and makes every later read fail too, so a format reader may read a whole header and
// look once. Not here: what any field means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk::image {

class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& source) : bytes(source) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t S32() { return static_cast<std::int32_t>(U32()); }
    // Moves past `count` bytes, or fails when fewer remain.
    void Skip(std::size_t count);
    // Moves to `offset`, or fails when it lies past the end.
    void Seek(std::size_t offset);

    std::size_t Position() const { return position; }
    std::size_t Remaining() const { return bytes.size() - position; }
    std::size_t Size() const { return bytes.size(); }
    // True when `count` more bytes can be read.
    bool Has(std::size_t count) const { return !failed && count <= Remaining(); }
    void Fail() { failed = true; }

    bool failed = false;

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;
};

void PutU8(std::vector<std::uint8_t>* out, std::uint32_t value);
void PutU16(std::vector<std::uint8_t>* out, std::uint32_t value);
void PutU32(std::vector<std::uint8_t>* out, std::uint32_t value);
void PutText(std::vector<std::uint8_t>* out, const char* text);

} // namespace vesk::image
