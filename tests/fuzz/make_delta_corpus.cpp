// Writes the seed corpus of fuzz_delta: make_delta_corpus DIR. Each seed is a base record, a
// variant of it stored as a difference by VSK_DELTA_STORAGE_OBJECT, and the reads that take
// the variant back (fuzz_delta_input.hpp); the cases are those of the delta tests: the same
// record, changed values, a variant longer or shorter than its base, and values of other kinds
// where the base has ended or ends inside a string.
#include "storage/delta.hpp"
#include "storage/storage.hpp"
#include "tests/fuzz/fuzz_delta_input.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vesk::fuzz::DeltaInput;
using vesk::fuzz::DeltaRead;
using vesk::fuzz::DeltaReadKind;

// One value of a record: its kind and what it holds.
struct Value {
    DeltaReadKind kind;
    std::int64_t number = 0;
    std::string bytes = {};
};

using Values = std::vector<Value>;

void Write(VSK_STORAGE_OBJECT& out, const Value& v) {
    vesk::fuzz::WriteDeltaValue(out, v.kind, v.number, v.bytes);
}

std::vector<std::uint8_t> Bytes(VSK_STORAGE& storage, const char* name) {
    VSK_STORAGE_OBJECT_READ_ONLY in(&storage, name);
    std::vector<std::uint8_t> bytes(in.Size());
    if (!bytes.empty())
        in.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    return bytes;
}

DeltaInput Seed(const Values& base, const Values& variant) {
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    {
        VSK_STORAGE_OBJECT out(&storage, "base", 0, STORAGE_WRITE | STORAGE_CREATE);
        for (const Value& v : base)
            Write(out, v);
    }
    {
        VSK_STORAGE_OBJECT_READ_ONLY in(&storage, "base");
        VSK_DELTA_STORAGE_OBJECT out(&in, &storage, "delta", 0, STORAGE_WRITE | STORAGE_CREATE);
        for (const Value& v : variant)
            Write(out, v);
    }
    DeltaInput input{Bytes(storage, "base"), Bytes(storage, "delta"), {}};
    for (const Value& v : variant)
        input.reads.push_back({v.kind, v.kind == DeltaReadKind::STRING_INTO_BUFFER
                                           ? 30
                                           : static_cast<int>(v.bytes.size())});
    return input;
}

Value N(DeltaReadKind kind, std::int64_t number) {
    return {kind, number};
}
Value S(const char* text, DeltaReadKind kind = DeltaReadKind::NEW_STRING) {
    return {kind, 0, text};
}
Value B(std::string bytes) {
    return {DeltaReadKind::BYTES, 0, std::move(bytes)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_delta_corpus DIR\n");
        return 2;
    }
    using K = DeltaReadKind;
    const Values base = {N(K::INT16, 1),        N(K::UINT32, 2), S("Title"),     N(K::UINT8, 3),
                         B("\x09\x08\x07\x06"), S(""),           N(K::INT32, -4)};
    Values changed = base;
    changed[1].number = 70000;
    changed[2].bytes = "Another title";
    changed[4].bytes = "\x09\x00\x07\x01";
    Values longer = base;
    longer.insert(longer.end(), {S("past the end"), N(K::INT16, 5), S(""), B("xyz")});
    const Values shorter(base.begin(), base.begin() + 3);
    const Values otherKinds = {N(K::INT32, 1),
                               S("kinds", K::STRING_INTO_BUFFER),
                               N(K::UINT16, 2),
                               S("Title"),
                               N(K::INT8, -1),
                               B("\x01\x02\x03\x04\x05\x06\x07\x08"),
                               S("a", K::STRING_INTO_BUFFER)};
    // A base that ends inside a string: its length says more than it holds.
    const struct {
        const char* name;
        Values base;
        Values variant;
    } seeds[] = {
        {"same", base, base},
        {"changed", base, changed},
        {"longer", base, longer},
        {"shorter", base, shorter},
        {"other-kinds", base, otherKinds},
        {"empty-base", {}, longer},
        {"cut-string", {N(K::INT16, 1), B("\x40\x00ab")}, {N(K::INT16, 1), S(""), S("new")}},
    };
    for (const auto& seed : seeds) {
        const std::vector<std::uint8_t> bytes = JoinDeltaInput(Seed(seed.base, seed.variant));
        std::ofstream out(std::string(argv[1]) + "/" + seed.name + ".bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_delta_corpus: cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
