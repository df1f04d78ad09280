// The directory name index and the cached new blocks: lookups agree with the directory's own
// bytes after every kind of change, the index stays within its budget, blocks that were
// allocated but never written read as zeros and reach the file, and a block number past the
// end of a file is still refused.
#include "storage/directory.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace vesk::format;

namespace {

// Creates the object at `path`, or replaces one already there, and fills it with `size` bytes of
// 0x3C. The object is closed on return, so a caller can open it again at once. A failed ASSERT
// here leaves only this helper: the failure is recorded, but the calling test goes on.
void Put(VSK_STORAGE& storage, const std::string& path, std::size_t size) {
    VSK_STORAGE_OBJECT out(&storage, path.c_str(), 7, STORAGE_WRITE | STORAGE_CREATE);
    const std::vector<std::uint8_t> data(size, 0x3C);
    ASSERT_EQ(out.WriteBytes(data.data(), 1, static_cast<int>(size)), static_cast<int>(size))
        << path;
}

// The entries of `directory` as its bytes say, read by a listing, which decodes the whole
// directory and never consults the index.
std::map<std::string, std::uint32_t> Listed(VSK_STORAGE& storage, const std::string& directory) {
    std::map<std::string, std::uint32_t> names;
    // The directory is opened through its own "." entry, so "~D" becomes "~D~." and the root "~"
    // becomes "~~.".
    VSK_STORAGE_DIRECTORY* listing = storage.OpenDirectoryListing((directory + "~.").c_str());
    EXPECT_NE(listing, nullptr) << directory;
    if (!listing)
        return names;
    // A zero from ReadEntry ends the loop, and the error check after it tells the end of the
    // directory from a failed read. Should a name come twice, emplace keeps the inode of the
    // first.
    while (listing->ReadEntry())
        names.emplace(listing->name, listing->inodeNumber);
    EXPECT_EQ(listing->error, 0);
    // The listing belongs to the caller once it has been opened, so it is deleted here on the path
    // where it is not null.
    delete listing;
    return names;
}

// Every listed name opens the inode the listing names, and every name in `gone` is not found.
void ExpectLookupsMatchListing(VSK_STORAGE& storage, const std::string& directory,
                               const std::set<std::string>& gone) {
    const auto names = Listed(storage, directory);
    for (const auto& [name, inode] : names) {
        VSK_STORAGE_OBJECT_READ_ONLY in(&storage, (directory + "~" + name).c_str());
        EXPECT_EQ(in.error, 0) << name;
        EXPECT_EQ(in.InodeNumber(), inode) << name;
    }
    // A removed name has to be missing in two places: from the listing, which shows that the bytes
    // changed, and from a lookup, which shows that the index changed with them.
    for (const std::string& name : gone) {
        EXPECT_EQ(names.count(name), 0u) << name;
        VSK_STORAGE_OBJECT_READ_ONLY in(&storage, (directory + "~" + name).c_str());
        EXPECT_EQ(in.error, VSK_ERROR_NOT_FOUND) << name;
        // The refused open was expected, so any error it left on the storage is cleared. Some
        // steps below return storage.error as their result and could otherwise report this old
        // failure as their own.
        storage.error = 0;
    }
}

TEST(NameIndex, LookupsFollowEveryChangeToADirectory) {
    TempDir dir;
    VSK_STORAGE storage((dir / "index.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(storage.MakeDirectory("~D"), 0);
    // Forty objects, N0 to N39, so that the steps can remove the first entry, one in the middle
    // and the last.
    for (int i = 0; i < 40; ++i)
        Put(storage, "~D~N" + std::to_string(i), 20);
    // The steps use names relative to ~D, such as "N0", and need this to be the current directory.
    // Names that begin with "~" still start from the root.
    ASSERT_EQ(storage.ChangeDirectory("~D"), 0);
    ExpectLookupsMatchListing(storage, "~D", {}); // builds the index

    // One change to the directory. `change` returns 0 on success. `gone` holds every name that
    // must be missing after the step, not just the one this step took away, so N17 stays in the
    // sets until it is created again.
    struct Step {
        const char* what;
        std::function<int(VSK_STORAGE&)> change;
        std::set<std::string> gone;
    };
    // The steps share one storage and build on each other: "a name used again" needs N17 removed
    // earlier, and "the subdirectory removed" needs the SUB made just before it. Keep the order,
    // and carry the `gone` sets forward when adding a step.
    const std::vector<Step> steps = {
        {"remove the first object", [](VSK_STORAGE& s) { return s.RemoveObject("N0"); }, {"N0"}},
        {"remove one in the middle",
         [](VSK_STORAGE& s) { return s.RemoveObject("N17"); },
         {"N0", "N17"}},
        {"remove the last",
         [](VSK_STORAGE& s) { return s.RemoveObject("N39"); },
         {"N0", "N17", "N39"}},
        {"rename",
         [](VSK_STORAGE& s) { return s.RenameObject("N5", "RENAMED"); },
         {"N0", "N17", "N39", "N5"}},
        {"link from the root",
         [](VSK_STORAGE& s) { return s.LinkObject("~D~N6", "~LINKED"); },
         {"N0", "N17", "N39", "N5"}},
        {"link inside",
         [](VSK_STORAGE& s) { return s.LinkObject("N7", "N7B"); },
         {"N0", "N17", "N39", "N5"}},
        {"a name used again",
         [](VSK_STORAGE& s) {
             // Put returns nothing, so the step reports the storage's own error instead.
             Put(s, "N17", 5);
             return s.error;
         },
         {"N0", "N39", "N5"}},
        {"a subdirectory",
         [](VSK_STORAGE& s) { return s.MakeDirectory("SUB"); },
         {"N0", "N39", "N5"}},
        {"the subdirectory removed",
         [](VSK_STORAGE& s) { return s.RemoveDirectory("SUB"); },
         {"N0", "N39", "N5", "SUB"}},
        {"replaced by create",
         [](VSK_STORAGE& s) {
             // N8 still exists here, so this creates over it. The name stays in the directory,
             // which is why `gone` is the same as in the step before.
             Put(s, "N8", 600);
             return s.error;
         },
         {"N0", "N39", "N5", "SUB"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // An ASSERT, because the later steps count on this one having worked.
        ASSERT_EQ(step.change(storage), 0);
        ExpectLookupsMatchListing(storage, "~D", step.gone);
        // The root is checked after each step too. N6 is linked there under the name LINKED, so
        // "N6" itself must never be found in the root, and changes inside ~D must not show up
        // there.
        ExpectLookupsMatchListing(storage, "~", {"N6"});
    }
}

// The index knows a directory by its inode number and size. A new directory that gets the inode of
// a removed one may also have the same size while both are empty, so names left over from the old
// one could answer for the new.
TEST(NameIndex, AFreedDirectoryInodeTakesNoNamesToItsNextUse) {
    TempDir dir;
    VSK_STORAGE storage((dir / "reuse.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(storage.MakeDirectory("~OLD"), 0);
    std::uint32_t oldInode = 0;
    {
        // Opening "." gives the inode of the directory itself. The inner block closes the object
        // before the directory is removed.
        VSK_STORAGE_OBJECT_READ_ONLY self(&storage, "~OLD~.");
        oldInode = self.InodeNumber();
    }
    ASSERT_EQ(storage.RemoveDirectory("~OLD"), 0);
    ASSERT_EQ(storage.MakeDirectory("~NEW"), 0);
    VSK_STORAGE_OBJECT_READ_ONLY self(&storage, "~NEW~.");
    ASSERT_EQ(self.InodeNumber(), oldInode); // the case this test is about
    Put(storage, "~NEW~A", 3);
    ExpectLookupsMatchListing(storage, "~NEW", {"OLD"});
    ExpectLookupsMatchListing(storage, "~", {"OLD"});
}

TEST(NameIndex, IndexesStayWithinTheirBudget) {
    // The index is used on its own here, without a storage. The inode numbers and directory sizes
    // are simply made up.
    VSK_NAME_INDEX index;
    const std::size_t many = VSK_NAME_INDEX::MAX_DIRECTORIES + 4;
    // Starts four directories more than the limit, with inodes 0 upwards. None is looked up in
    // between, so the order of last use is the order in which they were started, and inode 0 is
    // the oldest.
    for (std::uint32_t d = 0; d < many; ++d) {
        VSK_NAME_INDEX::Directory* made = index.Start(d, 100);
        index.Add(*made, "A", 0);
    }
    EXPECT_EQ(index.Directories(), VSK_NAME_INDEX::MAX_DIRECTORIES);
    EXPECT_EQ(index.Find(0, 100), nullptr); // the least recently used went first
    EXPECT_NE(index.Find(static_cast<std::uint32_t>(many - 1), 100), nullptr);

    VSK_NAME_INDEX::Directory* big = index.Start(1000, 0);
    // The bound is `<=`, so one entry more than MAX_ENTRIES is added, which is just enough to
    // overflow.
    for (std::size_t i = 0; i <= VSK_NAME_INDEX::MAX_ENTRIES; ++i)
        index.Add(*big, std::to_string(i).c_str(), static_cast<std::uint32_t>(i));
    // A directory that overflows gives up its offsets but keeps the flag, which tells it apart
    // from a directory that has no entries.
    EXPECT_TRUE(big->overflow);
    EXPECT_TRUE(big->offsets.empty());
    EXPECT_LE(index.Entries(), VSK_NAME_INDEX::MAX_ENTRIES);
}

TEST(NameIndex, ARemovalMovesTheLaterOffsetsDown) {
    VSK_NAME_INDEX index;
    // A directory of 40 bytes: A takes 0 to 9, B takes 10 to 24 and C takes 25 to 39. Removing the
    // 15 bytes at offset 10 takes B out, leaves A at 0, moves C from 25 to 10 and brings the size
    // down to 25.
    VSK_NAME_INDEX::Directory* d = index.Start(3, 40);
    index.Add(*d, "A", 0);
    index.Add(*d, "B", 10);
    index.Add(*d, "C", 25);
    index.Removed(3, 40, 10, 15);
    ASSERT_EQ(index.Find(3, 40), nullptr); // the old size no longer answers
    // The entry is fetched again under the new size, 40 - 15 = 25, rather than through the pointer
    // from before the removal.
    d = index.Find(3, 25);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->offsets.count("B"), 0u);
    EXPECT_EQ(d->offsets.at("A"), 0u);
    EXPECT_EQ(d->offsets.at("C"), 10u);
    // A change the index did not see (a size it was not told about) drops it.
    index.Appended(3, 99, "D", 120);
    // The index held size 25 for inode 3 and was told 99, so the two disagree. It was the only
    // directory, so the count falls to zero.
    EXPECT_EQ(index.Directories(), 0u);
}

// ---- cached new blocks

TEST(NewBlocks, AGapNeverWrittenReadsAsZerosAndReachesTheFile) {
    TempDir dir;
    const std::string file = dir / "gap.dat";
    // The one byte written goes to this offset, past five whole blocks and ten bytes of the sixth.
    // Nothing ever writes to the bytes before it.
    constexpr std::uint32_t GAP_END = 5 * BLOCK_SIZE + 10;
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        // More objects than cache slots, so that some new blocks are evicted and some are not.
        for (int i = 0; i < VSK_STORAGE_READ_ONLY::CACHE_SLOTS; ++i)
            Put(storage, "~F" + std::to_string(i), 3 * BLOCK_SIZE);
        VSK_STORAGE_OBJECT out(&storage, "~GAP", 1, STORAGE_WRITE | STORAGE_CREATE);
        // The object is still empty, so this puts the position past its end. The write that
        // follows extends the object over the gap.
        out.position = GAP_END;
        const std::uint8_t last = 0xEE;
        ASSERT_EQ(out.WriteBytes(&last, 1, 1), 1);
        // Filled with 0xFF, so that the zeros found later must have come from the read and not
        // from the buffer's own start value.
        std::vector<std::uint8_t> back(GAP_END + 1, 0xFF);
        out.position = 0;
        ASSERT_EQ(out.ReadBytes(back.data(), 1, static_cast<int>(back.size())),
                  static_cast<int>(back.size()));
        EXPECT_EQ(back, [] {
            std::vector<std::uint8_t> expected(GAP_END + 1, 0);
            expected.back() = 0xEE;
            return expected;
        }());
        // After a flush the host file must be as long as the storage's block count says, including
        // blocks that had only been in the cache.
        ASSERT_EQ(storage.Flush(), 0);
        EXPECT_EQ(storage.FileStatus()->size, storage.FileBlocks() * BLOCK_SIZE);
        ASSERT_EQ(storage.Save(0), 0);
    }
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // A fresh storage has none of the first one's cached blocks, so the zeros checked from here on
    // come from the saved file.
    VSK_STORAGE_READ_ONLY reopened(file.c_str());
    ASSERT_EQ(reopened.error, 0);
    EXPECT_EQ(static_cast<std::uint64_t>(info.st_size),
              std::uint64_t{reopened.FileBlocks()} * BLOCK_SIZE);
    VSK_STORAGE_OBJECT_READ_ONLY in(&reopened, "~GAP");
    ASSERT_EQ(in.Size(), GAP_END + 1);
    std::vector<std::uint8_t> bytes(GAP_END + 1, 0xFF);
    ASSERT_EQ(in.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));
    EXPECT_EQ(bytes.back(), 0xEE);
    // The last byte has been checked, so it is dropped and the other GAP_END bytes can be compared
    // with zeros in one go.
    bytes.pop_back();
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(GAP_END, 0));
}

// Several objects filled in turns, block by block, so that their new blocks interleave and
// are evicted, merged into runs and read back in an order unlike the one they were made in.
std::vector<std::uint8_t> Pattern(int object, int round) {
    // Byte i is object * 31 + round * 7 + i, cut to eight bits, so Pattern(1, 2) starts 45, 46,
    // 47. Within one object, rounds less than 256 apart never start with the same byte, so swapped
    // blocks show up as a mismatch.
    std::vector<std::uint8_t> bytes(BLOCK_SIZE);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(object * 31 + round * 7 + i);
    return bytes;
}

// Reads each object from start to end, one after another, although the blocks were written in
// turns. Each read carries on where the last one stopped, so the rounds must be read in rising
// order.
void ExpectPatterns(VSK_STORAGE_READ_ONLY& storage, int objects, int rounds) {
    for (int o = 0; o < objects; ++o) {
        VSK_STORAGE_OBJECT_READ_ONLY in(&storage, ("~T" + std::to_string(o)).c_str());
        ASSERT_EQ(in.Size(), static_cast<std::uint32_t>(rounds * BLOCK_SIZE)) << o;
        for (int r = 0; r < rounds; ++r) {
            std::vector<std::uint8_t> bytes(BLOCK_SIZE);
            ASSERT_EQ(in.ReadBytes(bytes.data(), 1, BLOCK_SIZE), BLOCK_SIZE);
            EXPECT_EQ(bytes, Pattern(o, r)) << "object " << o << " block " << r;
        }
    }
}

TEST(NewBlocks, InterleavedObjectsLargerThanTheCacheReadBack) {
    // Each object alone has twice as many data blocks as the cache has slots, so blocks must leave
    // the cache while writing is still going on.
    constexpr int OBJECTS = 3, ROUNDS = 2 * VSK_STORAGE_READ_ONLY::CACHE_SLOTS;
    // A temporary storage never becomes a named file, so it is only read back while open. The
    // saved kind is also reopened and read a second time.
    for (const int kind : {STORAGE_TEMPORARY, 0}) {
        SCOPED_TRACE(kind ? "temporary" : "saved");
        TempDir dir;
        const std::string file = dir / "turns.dat";
        {
            VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE | kind);
            ASSERT_EQ(storage.error, 0);
            // All the objects stay open together. Written one at a time, their blocks would not
            // interleave.
            std::vector<std::unique_ptr<VSK_STORAGE_OBJECT>> out;
            for (int o = 0; o < OBJECTS; ++o)
                out.push_back(std::make_unique<VSK_STORAGE_OBJECT>(
                    &storage, ("~T" + std::to_string(o)).c_str(), 1,
                    STORAGE_WRITE | STORAGE_CREATE));
            for (int r = 0; r < ROUNDS; ++r)
                for (int o = 0; o < OBJECTS; ++o)
                    ASSERT_EQ(out[o]->WriteBytes(Pattern(o, r).data(), 1, BLOCK_SIZE), BLOCK_SIZE);
            // Closes the writers before anything is read back.
            out.clear();
            ExpectPatterns(storage, OBJECTS, ROUNDS);
            if (kind == 0) {
                ASSERT_EQ(storage.Save(0), 0);
            }
        }
        if (kind == 0) {
            VSK_STORAGE_READ_ONLY reopened(file.c_str());
            ASSERT_EQ(reopened.error, 0);
            ExpectPatterns(reopened, OBJECTS, ROUNDS);
        }
    }
}

TEST(NewBlocks, ABlockNumberPastTheEndOfTheFileIsStillRefused) {
    TempDir dir;
    const std::string file = dir / "past.dat";
    std::uint32_t inodeNumber = 0;
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        // 300 bytes need a second block, and the number of that block is what gets overwritten
        // below.
        Put(storage, "~A", 300);
        VSK_STORAGE_OBJECT_READ_ONLY in(&storage, "~A");
        inodeNumber = in.InodeNumber();
        ASSERT_EQ(storage.Save(0), 0);
    }
    std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    ASSERT_EQ(bytes.size() % BLOCK_SIZE, 0u);
    // The offset worked out below looks only in the first cluster, so the inode has to be there.
    ASSERT_LT(inodeNumber, static_cast<std::uint32_t>(INODES_PER_CLUSTER));
    // The superblock's first cluster word is a block number. If it is 1 and the inode is 1, the
    // inode starts at 256 + 64 = 320, its block numbers at 332, and the second of them is at 334.
    const std::size_t cluster = std::size_t{Get16(bytes.data() + SB_CLUSTERS)} * BLOCK_SIZE;
    // The object's second block now names the first block past the end of the file.
    Put16(bytes.data() + cluster + inodeNumber * INODE_SIZE + 12 + 2,
          static_cast<std::uint16_t>(bytes.size() / BLOCK_SIZE));
    WriteFileBytes(file, bytes);

    // Opened for writing, because such a storage may hold new blocks that its file does not have
    // yet. That must not let a bad number read from the file pass as one of them.
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    ASSERT_EQ(storage.error, 0);
    VSK_STORAGE_OBJECT_READ_ONLY in(&storage, "~A");
    ASSERT_EQ(in.error, 0);
    std::vector<std::uint8_t> data(300);
    // The storage and the object both open, and the bad number only matters once its block is
    // read. The whole read then fails, even though the first block is good.
    EXPECT_EQ(in.ReadBytes(data.data(), 1, 300), -1);
    EXPECT_EQ(in.error, VSK_ERROR_INVALID);
}

} // namespace
