// Fuzz target: a difference object read over its base, both made of arbitrary bytes, by an
// arbitrary sequence of typed reads.
//
// Input: a 16-bit length (low byte first) and the base object's bytes, the same for the
// difference object, then one byte per read (fuzz_delta_input.hpp). Both objects go into a
// memory storage, and the reads run through VSK_DELTA_STORAGE_OBJECT_READ_ONLY over a plain
// stream of the base. The values read whole, up to the first read that fails, are then written
// through VSK_DELTA_STORAGE_OBJECT against the same base and read back by the same reads: each
// must come back whole and the same (a string as its characters up to the first zero byte,
// which is all a written string holds). A damaged object may fail any read; it must never
// crash, leak, read out of bounds or give back other values than were written.
#include "storage/delta.hpp"
#include "storage/storage.hpp"
#include "tests/fuzz/fuzz_delta_input.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using vesk::fuzz::DeltaRead;
using vesk::fuzz::DeltaReadKind;

// A value read whole: the number (sign-extended as its kind reads it), the raw bytes, or the
// string's characters.
struct ReadValue {
    std::int64_t number = 0;
    std::string bytes;
};

// Runs `read` on `in`; false when the value did not come whole.
bool ReadOne(VSK_STORAGE_OBJECT_READ_ONLY& in, const DeltaRead& read, ReadValue* value) {
    auto typed = [&](auto number, auto operation, int length) {
        if ((in.*operation)(&number) != length)
            return false;
        value->number = number;
        return true;
    };
    switch (read.kind) {
    case DeltaReadKind::INT8:
        return typed(std::int8_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadInt8, 1);
    case DeltaReadKind::UINT8:
        return typed(std::uint8_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt8, 1);
    case DeltaReadKind::INT16:
        return typed(std::int16_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadInt16, 2);
    case DeltaReadKind::UINT16:
        return typed(std::uint16_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt16, 2);
    case DeltaReadKind::INT32:
        return typed(std::int32_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadInt32, 4);
    case DeltaReadKind::UINT32:
        return typed(std::uint32_t{}, &VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt32, 4);
    case DeltaReadKind::BYTES: {
        value->bytes.assign(read.size, '\0');
        return in.ReadBytes(value->bytes.data(), 1, read.size) == read.size;
    }
    case DeltaReadKind::STRING_INTO_BUFFER: {
        std::vector<char> buffer(static_cast<std::size_t>(read.size) + 1, 'x');
        if (in.ReadString(buffer.data(), read.size) < 2)
            return false;
        if (std::memchr(buffer.data(), '\0', buffer.size()) == nullptr) {
            std::fprintf(stderr, "ReadString left its buffer without an end\n");
            std::abort();
        }
        value->bytes = buffer.data();
        return true;
    }
    case DeltaReadKind::NEW_STRING: {
        char* text = nullptr;
        const int got = in.ReadNewString(&text);
        std::unique_ptr<char[]> owned(text);
        if (got < 2)
            return false;
        value->bytes = text ? text : "";
        return true;
    }
    }
    return false;
}

bool PutObject(VSK_STORAGE& storage, const char* name, const std::vector<std::uint8_t>& bytes) {
    VSK_STORAGE_OBJECT out(&storage, name, 0, STORAGE_WRITE | STORAGE_CREATE);
    if (out.error)
        return false;
    return bytes.empty() || out.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size())) ==
                                static_cast<int>(bytes.size());
}

// The values `reads` give through the difference object `name` over "base", up to the first
// that does not come whole.
std::vector<ReadValue> ReadAll(VSK_STORAGE& storage, const char* name,
                               const std::vector<DeltaRead>& reads) {
    VSK_STORAGE_OBJECT_READ_ONLY base(&storage, "base");
    VSK_DELTA_STORAGE_OBJECT_READ_ONLY delta(&base, &storage, name);
    std::vector<ReadValue> values;
    if (base.error || delta.error)
        return values;
    for (const DeltaRead& read : reads) {
        ReadValue value;
        if (!ReadOne(delta, read, &value))
            break;
        values.push_back(std::move(value));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vesk::fuzz::DeltaInput input = vesk::fuzz::SplitDeltaInput(data, size);
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    if (!PutObject(storage, "base", input.base) || !PutObject(storage, "variant", input.delta))
        return 0;
    const std::vector<ReadValue> values = ReadAll(storage, "variant", input.reads);

    // What was read, written again as a difference from the same base, reads back the same.
    {
        VSK_STORAGE_OBJECT_READ_ONLY base(&storage, "base");
        VSK_DELTA_STORAGE_OBJECT again(&base, &storage, "again", 0, STORAGE_WRITE | STORAGE_CREATE);
        if (again.error)
            return 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            vesk::fuzz::WriteDeltaValue(again, input.reads[i].kind, values[i].number,
                                        values[i].bytes);
    }
    const std::vector<DeltaRead> used(
        input.reads.begin(), input.reads.begin() + static_cast<std::ptrdiff_t>(values.size()));
    const std::vector<ReadValue> back = ReadAll(storage, "again", used);
    bool same = back.size() == values.size();
    for (std::size_t i = 0; same && i < values.size(); ++i)
        same = back[i].number == values[i].number && back[i].bytes == values[i].bytes;
    if (!same) {
        std::fprintf(stderr, "a difference written from %zu values read back as %zu others\n",
                     values.size(), back.size());
        std::abort();
    }
    return 0;
}
