// Writes the seed corpus of fuzz_storage: small, valid storage files that between them reach
// every structure of the format, so that the fuzzer starts from deep inside the reader.
//
//   make_storage_corpus DIR
//
// The clock is fixed, so the files come out the same on every run. Each file stays well under
// the fuzzer's 64 KiB input limit.
#include "storage/object.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::uint32_t CLOCK = 1700000000;

bool Check(bool ok, const char* what) {
    if (!ok)
        std::fprintf(stderr, "make_storage_corpus: %s failed\n", what);
    return ok;
}

// An object of exactly `size` bytes: typed values first (when there is room), then bytes.
bool MakeObject(VSK_STORAGE& storage, const char* path, std::uint16_t id, std::uint32_t size) {
    VSK_STORAGE_OBJECT object(&storage, path, id, STORAGE_WRITE | STORAGE_CREATE);
    if (object.error)
        return Check(false, path);
    if (size >= 32) {
        object.WriteString(path);
        object.WriteUInt16(id);
        object.WriteInt32(-static_cast<std::int32_t>(size));
        object.WriteInt8(-1);
        object.WriteString("");
    }
    std::vector<std::uint8_t> rest(size > object.position ? size - object.position : 0);
    for (std::size_t i = 0; i < rest.size(); ++i)
        rest[i] = static_cast<std::uint8_t>(i * 7 + id);
    if (!rest.empty())
        object.WriteBytes(rest.data(), 1, static_cast<int>(rest.size()));
    return Check(!object.error && object.Size() == size, path);
}

// Makes `name` in `directory` with `build`, then saves it.
template <typename Build>
bool MakeFile(const std::string& directory, const char* name, Build build) {
    const std::string path = directory + "/" + name;
    ::unlink(path.c_str());
    VSK_STORAGE storage(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (storage.error || !build(storage))
        return Check(false, name);
    return Check(storage.Save(0) == 0, name);
}

bool Nested(VSK_STORAGE& s) {
    // Sizes on both sides of a block, and one past the direct blocks (single-indirect).
    return s.MakeDirectory("~DOCS") == 0 && s.MakeDirectory("~DOCS~A") == 0 &&
           s.MakeDirectory("~DOCS~A~B") == 0 && s.MakeDirectory("~EMPTY") == 0 &&
           MakeObject(s, "~ZERO", 1, 0) && MakeObject(s, "~ONE", 2, 1) &&
           MakeObject(s, "~DOCS~BLOCK_LESS", 3, 255) && MakeObject(s, "~DOCS~BLOCK", 4, 256) &&
           MakeObject(s, "~DOCS~A~BLOCK_MORE", 5, 257) && MakeObject(s, "~DOCS~A~B~K", 6, 1000) &&
           MakeObject(s, "~DOCS~A~B~INDIRECT", 7, 22 * 256 + 100) &&
           s.ChangeDirectory("~DOCS") == 0 && MakeObject(s, "RELATIVE", 8, 40);
}

bool Removed(VSK_STORAGE& s) {
    // 131 freed blocks (130 data and the single-indirect one) fill one free-list block and
    // start a second; the freed inodes go back on the free chain in front of the fresh ones.
    return MakeObject(s, "~KEEP", 1, 300) && MakeObject(s, "~BIG", 2, 130 * 256) &&
           MakeObject(s, "~SMALL", 3, 600) && s.MakeDirectory("~GONE") == 0 &&
           MakeObject(s, "~AFTER", 4, 100) && s.RemoveObject("~BIG") == 0 &&
           s.RemoveObject("~SMALL") == 0 && s.RemoveDirectory("~GONE") == 0 &&
           MakeObject(s, "~REUSED", 5, 700);
}

bool Linked(VSK_STORAGE& s) {
    return s.MakeDirectory("~A") == 0 && s.MakeDirectory("~B") == 0 &&
           MakeObject(s, "~A~SHARED", 9, 500) && s.LinkObject("~A~SHARED", "~B~LINK") == 0 &&
           s.LinkObject("~A~SHARED", "~ALIAS") == 0 && MakeObject(s, "~B~OWN", 10, 20);
}

bool Double(VSK_STORAGE& s) {
    // One block past the single-indirect range: the double-indirect block is used.
    return MakeObject(s, "~LARGE", 1, 150 * 256);
}

bool Wide(VSK_STORAGE& s) {
    // A directory of more than 4,096 bytes, so that entry windows are refilled, with names
    // up to the 64-character limit and object IDs that repeat.
    if (s.MakeDirectory("~MANY") != 0)
        return false;
    for (int i = 0; i < 150; ++i) {
        std::string name =
            "~MANY~" + std::string(static_cast<std::size_t>(i % 64) + 1, 'a' + i % 26);
        name += std::to_string(i);
        if (name.size() > 6 + 64)
            name.resize(6 + 64);
        if (!MakeObject(s, name.c_str(), static_cast<std::uint16_t>(i % 5), 0))
            return false;
    }
    return true;
}

// A file of format 3.0: the empty file with the older version in its superblock.
bool Version30(const std::string& directory) {
    const std::string from = directory + "/empty.dat", to = directory + "/version30.dat";
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return Check(false, "version30.dat");
    std::vector<std::uint8_t> bytes(1 << 16);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    if (bytes.size() < 256)
        return Check(false, "version30.dat");
    bytes[25] = '0';
    bytes[64] = 3;
    bytes[65] = 0;
    bytes[80] = bytes[81] = 0xEE; // the word 3.0 did not define: ignored when opened
    std::FILE* out = std::fopen(to.c_str(), "wb");
    const bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return Check(out && std::fclose(out) == 0 && ok, "version30.dat");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_storage_corpus DIR\n");
        return 2;
    }
    VSK_SetStorageClock(CLOCK);
    const std::string directory = argv[1];
    const bool ok =
        MakeFile(directory, "empty.dat", [](VSK_STORAGE&) { return true; }) &&
        MakeFile(directory, "nested.dat", Nested) && MakeFile(directory, "removed.dat", Removed) &&
        MakeFile(directory, "linked.dat", Linked) && MakeFile(directory, "double.dat", Double) &&
        MakeFile(directory, "wide.dat", Wide) && Version30(directory);
    return ok ? 0 : 1;
}
