// The bytes of storage files: a new file laid out exactly as the format says, and which
// superblocks open.
#include "storage/object.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::uint32_t T = 0x65432100; // a fixed clock, so files compare byte for byte

struct FixedClock {
    FixedClock() { VSK_SetStorageClock(T); }
    ~FixedClock() { VSK_SetStorageClock(0); }
};

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The file a new storage must be after its first save, written out from the format's tables
// rather than from our own code.
std::vector<std::uint8_t> ExpectedNewFile() {
    std::vector<std::uint8_t> b(6 * 256, 0);
    const char signature[] = "Vesk Data File Version 4.0";
    std::memcpy(b.data(), signature, 26);
    b[26] = 0x1A;
    b[64] = 4;            // major version
    b[65] = 0;            // minor version
    Put16(b, 66, 0x05AF); // magic
    Put32(b, 68, T);      // created
    Put32(b, 72, T);      // modified
    Put16(b, 82, 1);      // opened once
    Put16(b, 84, 1);      // free-inode chain starts at inode 1
    Put16(b, 88, 1);      // cluster 0 is blocks 1..4
    // Inode 0, the root: 23 bytes of entries in block 5, link word 0x8002.
    const std::size_t root = 256;
    Put32(b, root + 0, 23);
    Put32(b, root + 4, T);
    Put32(b, root + 8, T);
    Put16(b, root + 12, 5);
    Put16(b, root + 60, 0x8002);
    // Inodes 1..15 are free, each naming the next; 15 names 16, in the next cluster.
    for (int i = 1; i < 16; ++i)
        Put16(b, root + 64 * i + 62, static_cast<std::uint16_t>(i + 1));
    // Block 5: "." and ".." both naming inode 0.
    const std::uint8_t entries[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0,   '.', 0,
                                    0, 0, 0, 0, 0, 0, 0, 2, 0, '.', '.'};
    std::memcpy(b.data() + 5 * 256, entries, sizeof entries);
    return b;
}

TEST(StorageFormat, NewFileIsExactlyTheDocumentedLayout) {
    FixedClock clock;
    TempDir dir;
    {
        VSK_STORAGE storage((dir / "new.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    EXPECT_EQ(ReadFileBytes(dir / "new.dat"), ExpectedNewFile());
}

TEST(StorageFormat, NewFileReadsBackAsAnEmptyRoot) {
    TempDir dir;
    WriteFileBytes(dir / "new.dat", ExpectedNewFile());
    VSK_STORAGE_READ_ONLY storage((dir / "new.dat").c_str());
    ASSERT_EQ(storage.error, 0);
    EXPECT_EQ(storage.FormatVersion(), 400);
    char path[8];
    ASSERT_EQ(storage.CurrentDirectory(path, sizeof path), 0);
    EXPECT_STREQ(path, "~");
    std::vector<std::string> names;
    for (const char* name = storage.FirstObjectMatching("*"); name;
         name = storage.NextObjectMatching())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{".", ".."}));
    const VSK_STATUS* status = storage.FileStatus();
    EXPECT_EQ(status->size, 6u * 256);
    EXPECT_EQ(status->createTime, T);
    EXPECT_EQ(status->wordA, 2); // the open counter: once at creation, once now
}

TEST(StorageFormat, SuperblockVersionsAndMagic) {
    struct Case {
        const char* what;
        std::uint8_t major, minor;
        std::uint16_t magic;
        int error;
        int version; // FormatVersion() when it opens
    };
    const Case cases[] = {
        {"this format", 4, 0, 0x05AF, 0, 400},
        {"format 3.0 is brought to 3.2", 3, 0, 0x05AF, 0, 302},
        {"format 3.2", 3, 2, 0x05AF, 0, 302},
        {"major version 2", 2, 0, 0x05AF, VSK_ERROR_INVALID, 0},
        {"another magic number", 4, 0, 0x05B0, VSK_ERROR_INVALID, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::uint8_t> bytes = ExpectedNewFile();
        bytes[64] = c.major;
        bytes[65] = c.minor;
        Put16(bytes, 66, c.magic);
        Put16(bytes, 80, 0x1234); // a word that format 3.0 left undefined
        WriteFileBytes(dir / "v.dat", bytes);
        VSK_STORAGE_READ_ONLY storage((dir / "v.dat").c_str());
        EXPECT_EQ(storage.error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(storage.FormatVersion(), c.version);
        }
    }
}

TEST(StorageFormat, Format30IsSavedAs32) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = ExpectedNewFile();
    bytes[64] = 3;
    bytes[65] = 0;
    bytes[25] = '0';
    Put16(bytes, 80, 0x1234);
    WriteFileBytes(dir / "old.dat", bytes);
    {
        VSK_STORAGE storage((dir / "old.dat").c_str(), STORAGE_WRITE);
        ASSERT_EQ(storage.error, 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    const auto saved = ReadFileBytes(dir / "old.dat");
    ASSERT_GE(saved.size(), 256u);
    EXPECT_EQ(saved[64], 3);
    EXPECT_EQ(saved[65], 2);
    EXPECT_EQ(saved[25], '2');
    EXPECT_EQ(saved[80] | saved[81], 0);
}

TEST(StorageFormat, TruncatedAndEmptyFilesFailCleanly) {
    TempDir dir;
    const std::vector<std::uint8_t> whole = ExpectedNewFile();
    for (std::size_t length : {std::size_t{0}, std::size_t{100}, std::size_t{256}, std::size_t{300},
                               std::size_t{5 * 256}}) {
        SCOPED_TRACE(length);
        WriteFileBytes(dir / "short.dat",
                       {whole.begin(), whole.begin() + static_cast<long>(length)});
        VSK_STORAGE_READ_ONLY storage((dir / "short.dat").c_str());
        EXPECT_EQ(storage.error, VSK_ERROR_INVALID);
    }
}

TEST(StorageFormat, MissingFileGivesTheHostError) {
    TempDir dir;
    VSK_STORAGE_READ_ONLY storage((dir / "absent.dat").c_str());
    EXPECT_EQ(storage.error, ENOENT);
    VSK_STORAGE writable((dir / "absent.dat").c_str(), STORAGE_WRITE);
    EXPECT_EQ(writable.error, ENOENT);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{}) << "no working file is left behind";
}

} // namespace
