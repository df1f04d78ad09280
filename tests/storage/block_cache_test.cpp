// The block cache's replacement order: the least recently used slot goes first, so that what
// every operation reads again (a directory's blocks, looked up on every open) stays cached
// while object data streams through.
#include "storage/directory.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vesk::format;

namespace {

constexpr int SLOTS = VSK_STORAGE_READ_ONLY::CACHE_SLOTS;

// A saved file with one directory "~D" of `objects` objects of `size` bytes each.
std::string MakeFile(const TempDir& dir, int objects, int size) {
    const std::string file = dir / "cache.dat";
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_EQ(storage.MakeDirectory("~D"), 0);
    EXPECT_EQ(storage.ChangeDirectory("~D"), 0);
    const std::vector<std::uint8_t> data(static_cast<std::size_t>(size), 0x5A);
    for (int i = 0; i < objects; ++i) {
        VSK_STORAGE_OBJECT out(&storage, ("OBJECT_" + std::to_string(i)).c_str(), 1,
                               STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(out.WriteBytes(data.data(), 1, size), size);
    }
    EXPECT_EQ(storage.Save(0), 0);
    return file;
}

// The data blocks of inode `n` (one of the first 16), decoded from the file's bytes by the
// documented layout rather than through the storage.
std::vector<std::uint16_t> DirectBlocks(const std::string& file, std::uint32_t n) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    const std::size_t cluster = std::size_t{Get16(bytes.data() + SB_CLUSTERS)} * BLOCK_SIZE;
    const std::uint8_t* inode = bytes.data() + cluster + n * INODE_SIZE;
    const std::uint32_t blocks = (Get32(inode) + BLOCK_SIZE - 1) / BLOCK_SIZE;
    std::vector<std::uint16_t> numbers;
    for (std::uint32_t i = 0; i < blocks; ++i)
        numbers.push_back(Get16(inode + 12 + 2 * i));
    return numbers;
}

TEST(BlockCache, EvictsTheLeastRecentlyUsedSlot) {
    TempDir dir;
    const std::string file = MakeFile(dir, 1, (SLOTS + 4) * BLOCK_SIZE);
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    ASSERT_EQ(storage.error, 0);
    ASSERT_GT(storage.FileBlocks(), static_cast<std::uint32_t>(SLOTS + 2));
    auto touch = [&storage](std::uint16_t block) {
        std::uint8_t* data = storage.GetBlock(block);
        ASSERT_NE(data, nullptr) << block;
        storage.ReleaseBlock(data, false);
    };
    for (int b = 1; b <= SLOTS; ++b)
        touch(static_cast<std::uint16_t>(b));
    touch(1);         // block 1 is now the most recently used, block 2 the least
    touch(SLOTS + 1); // one more than fits: exactly one block leaves
    EXPECT_TRUE(storage.IsCached(1));
    EXPECT_FALSE(storage.IsCached(2));
    for (int b = 3; b <= SLOTS + 1; ++b)
        EXPECT_TRUE(storage.IsCached(static_cast<std::uint16_t>(b))) << b;
}

TEST(BlockCache, ADirectoryStaysCachedWhileItsObjectsAreRead) {
    TempDir dir;
    // 60 entries take five blocks; each object adds two more blocks to what passes through.
    const std::string file = MakeFile(dir, 60, 300);
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    ASSERT_EQ(storage.error, 0);
    ASSERT_EQ(storage.ChangeDirectory("~D"), 0);
    std::uint32_t directoryInode = 0;
    {
        VSK_STORAGE_OBJECT_READ_ONLY self(&storage, ".");
        directoryInode = self.InodeNumber();
    }
    const std::vector<std::uint16_t> blocks = DirectBlocks(file, directoryInode);
    ASSERT_GE(blocks.size(), 4u);
    std::vector<std::uint8_t> buffer(300);
    for (int i = 0; i < 60; ++i) {
        // Lookups go through the name index and read one entry; a scan for a name that is not
        // there still reads the whole directory before every object, as lookups once did.
        EXPECT_EQ(storage.FirstObjectMatching("NOT_THERE"), nullptr);
        VSK_STORAGE_OBJECT_READ_ONLY in(&storage, ("OBJECT_" + std::to_string(i)).c_str());
        ASSERT_EQ(in.ReadBytes(buffer.data(), 1, 300), 300) << i;
        EXPECT_EQ(buffer[299], 0x5A);
    }
    for (std::uint16_t block : blocks)
        EXPECT_TRUE(storage.IsCached(block)) << "directory block " << block;
}

} // namespace
