// The input layout of fuzz_delta, shared by the target and the program that writes its seeds:
//
//   | bytes          | content                                                  |
//   |----------------|----------------------------------------------------------|
//   | 2              | the base object's length L, low byte first               |
//   | L              | the base object                                          |
//   | 2              | the difference object's length M, low byte first         |
//   | M              | the difference object                                    |
//   | one per read   | low 3 bits the kind (DeltaReadKind); for bytes and       |
//   |                | strings read into a buffer, the high 5 bits a size 0-31  |
//
// Lengths that run past the input take what is there.
#pragma once

#include "storage/object.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk::fuzz {

enum class DeltaReadKind : std::uint8_t {
    INT8,
    UINT8,
    INT16,
    UINT16,
    INT32,
    UINT32,
    BYTES,              // ReadBytes of `size` bytes
    STRING_INTO_BUFFER, // ReadString into a buffer of capacity `size`
    NEW_STRING,         // ReadNewString (kind 8 cannot be written in 3 bits: high bits 31
                        // with kind 7 stand for it)
};

struct DeltaRead {
    DeltaReadKind kind;
    int size = 0;
};

inline std::uint8_t EncodeDeltaRead(const DeltaRead& read) {
    if (read.kind == DeltaReadKind::NEW_STRING)
        return static_cast<std::uint8_t>(7 | (31 << 3));
    return static_cast<std::uint8_t>(static_cast<int>(read.kind) | (read.size << 3));
}

inline DeltaRead DecodeDeltaRead(std::uint8_t byte) {
    const int kind = byte & 7;
    const int size = byte >> 3;
    if (kind == 7 && size == 31)
        return {DeltaReadKind::NEW_STRING, 0};
    return {static_cast<DeltaReadKind>(kind), size};
}

// Writes a value as a read of `kind` takes it: a number by its low bytes, `bytes` as they
// are, a string as its characters up to the first zero byte.
inline void WriteDeltaValue(VSK_STORAGE_OBJECT& out, DeltaReadKind kind, std::int64_t number,
                            const std::string& bytes) {
    switch (kind) {
    case DeltaReadKind::INT8:
    case DeltaReadKind::UINT8:
        out.WriteUInt8(static_cast<std::uint8_t>(number));
        break;
    case DeltaReadKind::INT16:
    case DeltaReadKind::UINT16:
        out.WriteUInt16(static_cast<std::uint16_t>(number));
        break;
    case DeltaReadKind::INT32:
    case DeltaReadKind::UINT32:
        out.WriteUInt32(static_cast<std::uint32_t>(number));
        break;
    case DeltaReadKind::BYTES:
        out.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        break;
    case DeltaReadKind::STRING_INTO_BUFFER:
    case DeltaReadKind::NEW_STRING:
        out.WriteString(bytes.c_str());
        break;
    }
}

struct DeltaInput {
    std::vector<std::uint8_t> base;
    std::vector<std::uint8_t> delta;
    std::vector<DeltaRead> reads;
};

inline DeltaInput SplitDeltaInput(const std::uint8_t* data, std::size_t size) {
    DeltaInput input;
    std::size_t at = 0;
    auto part = [&](std::vector<std::uint8_t>& out) {
        std::size_t length = 0;
        if (at < size)
            length = data[at++];
        if (at < size)
            length |= std::size_t{data[at++]} << 8;
        length = std::min(length, size - at);
        out.assign(data + at, data + at + length);
        at += length;
    };
    part(input.base);
    part(input.delta);
    for (; at < size; ++at)
        input.reads.push_back(DecodeDeltaRead(data[at]));
    return input;
}

inline std::vector<std::uint8_t> JoinDeltaInput(const DeltaInput& input) {
    std::vector<std::uint8_t> out;
    for (const std::vector<std::uint8_t>* part : {&input.base, &input.delta}) {
        out.push_back(static_cast<std::uint8_t>(part->size() & 0xFF));
        out.push_back(static_cast<std::uint8_t>(part->size() >> 8));
        out.insert(out.end(), part->begin(), part->end());
    }
    for (const DeltaRead& read : input.reads)
        out.push_back(EncodeDeltaRead(read));
    return out;
}

} // namespace vesk::fuzz
