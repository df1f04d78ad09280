// Damaged files that once broke the storage engine, found with the storage fuzz target
// (tests/fuzz/fuzz_storage.cpp) and while writing it. Each file is made here from a sound
// storage and a few patched bytes, so the test shows exactly which damage it is about.
#include "storage/object.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace vesk::format;

namespace {

// The bytes of a storage file being patched, addressed by inode and directory entry.
class Patch {
public:
    explicit Patch(std::vector<std::uint8_t> fileBytes) : bytes(std::move(fileBytes)) {}

    // Inode n of the first cluster (n < 16).
    std::uint8_t* Inode(int n) {
        return &bytes[Get16(&bytes[SB_CLUSTERS]) * BLOCK_SIZE + n * INODE_SIZE];
    }
    // The first data block of inode n.
    std::uint8_t* FirstBlock(int n) { return &bytes[Get16(Inode(n) + 12) * BLOCK_SIZE]; }
    // Appends a block (zero-filled to 256 bytes) and returns its number.
    std::uint16_t Append(std::vector<std::uint8_t> block) {
        const auto number = static_cast<std::uint16_t>(bytes.size() / BLOCK_SIZE);
        block.resize(BLOCK_SIZE);
        bytes.insert(bytes.end(), block.begin(), block.end());
        return number;
    }

    std::vector<std::uint8_t> bytes;
};

// Appends the encoding of one directory entry with a one-byte-per-character name.
void AddEntry(std::vector<std::uint8_t>& out, std::uint16_t inode, const std::string& name) {
    VSK_DIRECTORY_ENTRY entry;
    entry.inodeNumber = inode;
    std::memcpy(entry.name, name.c_str(), name.size() + 1);
    std::uint8_t encoded[6 + 6 + 2 + MAX_NAME_LENGTH];
    out.insert(out.end(), encoded, encoded + EncodeEntry(entry, encoded));
}

// A sound storage with directories ~A (inode 1) and ~A~B (inode 2).
std::vector<std::uint8_t> TwoDirectories(const TempDir& directory) {
    const std::string name = directory / "sound.dat";
    VSK_STORAGE storage(name.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_EQ(storage.MakeDirectory("~A"), 0);
    EXPECT_EQ(storage.MakeDirectory("~A~B"), 0);
    EXPECT_EQ(storage.Save(0), 0);
    return ReadFileBytes(name);
}

// A's ".." names B and B names A as an entry, so climbing from B through ".." goes round
// A, B, A, ... for ever. B also claims the largest size an object can have, every block of
// it mapped to one of two blocks of filler entries through shared indirect blocks, with its
// entry naming A last: each step of the climb that scans B reads 4 MiB of entries. Climbing
// the ~17,700 steps the inode count allowed took minutes, from a file of 3 KiB.
std::vector<std::uint8_t> CircularParents(const TempDir& directory) {
    Patch file(TwoDirectories(directory));
    // A's entries are "." (11 bytes), ".." and "B": its ".." now names B.
    Put16(file.FirstBlock(1) + 11, 2);

    // Every block of B is exactly filled by entries: 16-byte fillers, or 74-byte ones with
    // names of 64 characters to make up the rest.
    std::vector<std::uint8_t> first, filler, last;
    AddEntry(first, 2, ".");
    AddEntry(first, 1, "..");
    for (int i = 0; i < 3; ++i)
        AddEntry(first, 0, std::string(64, 'f'));
    AddEntry(first, 0, "g");
    for (int i = 0; i < 16; ++i)
        AddEntry(filler, 0, "filler");
    for (int i = 0; i < 3; ++i)
        AddEntry(last, 0, std::string(64, 'l'));
    AddEntry(last, 0, std::string(13, 'm'));
    AddEntry(last, 1, "C");
    EXPECT_EQ(first.size(), 256u);
    EXPECT_EQ(filler.size(), 256u);
    EXPECT_EQ(last.size(), 256u);
    std::copy(first.begin(), first.end(), file.FirstBlock(2));

    const std::uint16_t fillerBlock = file.Append(filler), lastBlock = file.Append(last);
    std::vector<std::uint8_t> table(BLOCK_SIZE), lastTable(BLOCK_SIZE), outer(BLOCK_SIZE);
    for (int i = 0; i < NUMBERS_PER_BLOCK; ++i) {
        Put16(&table[2 * i], fillerBlock);
        Put16(&lastTable[2 * i], i == NUMBERS_PER_BLOCK - 1 ? lastBlock : fillerBlock);
    }
    const std::uint16_t tableBlock = file.Append(table), lastTableBlock = file.Append(lastTable);
    for (int i = 0; i < NUMBERS_PER_BLOCK; ++i)
        Put16(&outer[2 * i], i == NUMBERS_PER_BLOCK - 1 ? lastTableBlock : tableBlock);
    const std::uint16_t outerBlock = file.Append(outer);

    std::uint8_t* b = file.Inode(2);
    Put32(b, MAX_OBJECT_SIZE);
    for (int i = 1; i < DIRECT_BLOCKS; ++i)
        Put16(b + 12 + 2 * i, fillerBlock);
    Put16(b + 54, tableBlock);
    Put16(b + 56, outerBlock);
    return file.bytes;
}

TEST(FuzzRegression, CurrentDirectoryStopsAtCircularParents) {
    TempDir directory;
    const std::string name = directory / "circular.dat";
    WriteFileBytes(name, CircularParents(directory));
    VSK_STORAGE_READ_ONLY storage(name.c_str());
    ASSERT_EQ(storage.error, 0);
    ASSERT_EQ(storage.ChangeDirectory("~A~B"), 0);
    {
        // The damage is where the test means it to be: B is read whole, and names A last.
        VSK_STORAGE_OBJECT_READ_ONLY b(&storage, "~A~B");
        ASSERT_EQ(b.Size(), MAX_OBJECT_SIZE);
        VSK_DIRECTORY_ENTRY entry;
        b.position = MAX_OBJECT_SIZE - 11;
        ASSERT_EQ(b.ReadDirectoryEntry(&entry), 11);
        EXPECT_EQ(entry.inodeNumber, 1u);
    }
    char path[256];
    EXPECT_EQ(storage.CurrentDirectory(path, sizeof path), -1);
    EXPECT_EQ(storage.error, VSK_ERROR_INVALID);
}

} // namespace
