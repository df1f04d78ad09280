// The integrity checker: files made by the engine are sound, each kind of damage patched into
// a small file is reported in words, and arbitrary damage never crashes the checker nor
// passes it while the engine fails on the file.
#include "storage/check.hpp"
#include "storage/directory.hpp"
#include "storage/object.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// Builds a small storage file of known layout, corrupts its bytes at computed offsets and looks
// for the sentence the checker must give. MakeSample writes the file, Image decodes and patches a
// copy of it, and each DAMAGE row makes one corruption and returns the text that CheckDamage
// searches for. Other tests check files the engine saved after removals, random edits and large
// trees. The fuzz test at the end joins both sides: an image in which the checker finds nothing is
// written out and must be fully readable by the engine.
constexpr std::uint32_t T = 0x5F000000; // a fixed clock: the sample file is always the same

// The clock is set for as long as this object lives and goes to 0 when the scope ends, also on an
// early return. It must therefore be declared before the storage whose times it is to fix.
struct FixedClock {
    FixedClock() { VSK_SetStorageClock(T); }
    ~FixedClock() { VSK_SetStorageClock(0); }
};

// No problems give an empty text, so comparing with "" tests soundness and prints all the
// sentences when it fails.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems)
        text += problem + "\n";
    return text;
}

// Writes `size` bytes of a repeating pattern as the object `path`.
void PutObject(VSK_STORAGE& storage, const char* path, std::uint16_t id, int size) {
    // STORAGE_CREATE also replaces an object that already exists, which the removal test relies
    // on. The ASSERT macros leave only this helper: after a failure the calling test goes on.
    VSK_STORAGE_OBJECT object(&storage, path, id, STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(object.error, 0) << path;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // The pattern depends on the id and wraps at 256: with id 7 the bytes start 7, 14, 21.
    for (int i = 0; i < size; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + id);
    if (size > 0) {
        ASSERT_EQ(object.WriteBytes(bytes.data(), 1, size), size) << path;
    }
}

// The sample: ~A (holding directory B and objects X of 2 blocks and Y of 24 blocks, which
// needs the single-indirect block), ~A~B~L a second link to X, and an object removed again
// so that the free-block list and the free-inode chain are not empty. Inodes: root 0, A 1,
// B 2, X 3, Y 4; inode 5 is free and heads the chain.
std::vector<std::uint8_t> MakeSample(const TempDir& dir) {
    FixedClock clock;
    const std::string name = dir / "sample.dat";
    {
        // The inner scope closes the storage before the file's bytes are read back.
        VSK_STORAGE storage(name.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(storage.MakeDirectory("~A"), 0);
        EXPECT_EQ(storage.MakeDirectory("~A~B"), 0);
        PutObject(storage, "~A~X", 7, 300);
        // An inode has 21 direct block numbers (offsets 12 to 53), so 24 blocks leave 3 for the
        // single-indirect block.
        PutObject(storage, "~A~Y", 8, 24 * 256);
        // ~Z is created last so that it takes inode 5, after the inodes the other tests name. Its
        // 600 bytes fill 3 blocks, which the removal below hands to the free list.
        PutObject(storage, "~Z", 9, 600);
        EXPECT_EQ(storage.LinkObject("~A~X", "~A~B~L"), 0);
        EXPECT_EQ(storage.RemoveObject("~Z"), 0);
        EXPECT_EQ(storage.Save(0), 0);
        EXPECT_EQ(storage.error, 0);
    }
    return ReadFileBytes(name);
}

// A file image with the offsets of the format, decoded here rather than by the engine.
struct Image {
    std::vector<std::uint8_t> bytes;

    // Numbers are stored low byte first: the bytes AF 05 read as 0x05AF. The offset is not
    // checked, so both bytes must lie inside the image.
    std::uint16_t Get16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    // The low word comes first. Y's size of 6144 (0x1800) is stored as 00 18 00 00.
    std::uint32_t Get32(std::size_t at) const {
        return Get16(at) | (static_cast<std::uint32_t>(Get16(at + 2)) << 16);
    }
    void Set16(std::size_t at, std::uint16_t v) {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void Set32(std::size_t at, std::uint32_t v) {
        Set16(at, static_cast<std::uint16_t>(v));
        Set16(at + 2, static_cast<std::uint16_t>(v >> 16));
    }
    // Rounds down, so a partial last block is not counted. Blocks count from 0, which makes this
    // value the first number beyond the end.
    std::uint32_t Blocks() const { return static_cast<std::uint32_t>(bytes.size() / 256); }

    // File offsets of the fields of inode n. Inodes 0 to 15 lie in cluster 0, named by
    // superblock offset 88.
    std::size_t Inode(std::uint32_t n) const { return Get16(88) * 256u + n * 64u; }
    std::size_t Size(std::uint32_t n) const { return Inode(n); }
    // `i` must stay below 21: 12 + 2 * 21 is 54, the offset of the single-indirect block number.
    // Blocks reached through indirect blocks cannot be looked up here.
    std::size_t Direct(std::uint32_t n, int i) const { return Inode(n) + 12 + 2 * i; }
    std::size_t Single(std::uint32_t n) const { return Inode(n) + 54; }
    // The top bit marks a directory and the rest is the link count: 0x8003 is a directory with 3
    // links, 2 an object with 2, and 0 a free inode.
    std::size_t LinkWord(std::uint32_t n) const { return Inode(n) + 60; }
    std::size_t NextFree(std::uint32_t n) const { return Inode(n) + 62; } // low word
    std::uint16_t Block(std::uint32_t n, int i) const { return Get16(Direct(n, i)); }

    // The file offset of the entry `name` in directory inode `dir` (entries in its first block).
    std::size_t Entry(std::uint32_t dir, const std::string& name) const {
        // An entry is a 10-byte header, with the inode number at offset 0 and the name's length at
        // offset 8, followed directly by the name. Only the directory's first block is searched,
        // so the directory must fit in 256 bytes.
        const std::size_t start = Block(dir, 0) * 256u;
        const std::size_t end = start + Get32(Size(dir));
        for (std::size_t at = start; at < end;) {
            const std::size_t length = Get16(at + 8);
            if (std::string(bytes.begin() + static_cast<long>(at + 10),
                            bytes.begin() + static_cast<long>(at + 10 + length)) == name)
                return at;
            // Entries follow each other without padding: the entry "B" takes 11 bytes.
            at += 10 + length;
        }
        // The failure is recorded but the caller goes on with offset 0, so its patch then lands at
        // the start of the superblock.
        ADD_FAILURE() << "no entry " << name;
        return 0;
    }
    std::size_t EntryLength(std::uint32_t dir, const std::string& name) const {
        return 10 + Get16(Entry(dir, name) + 8);
    }

    // The superblock names the first list block. Such a block holds 127 block numbers and, in its
    // last word at offset 254, the number of the next list block.
    std::uint16_t FreeListHead() const { return Get16(86); }
};

constexpr std::uint32_t ROOT = 0, A = 1, B = 2, X = 3, Y = 4, FREE = 5;

TEST(CheckSound, FilesMadeByTheEngineHaveNoProblems) {
    TempDir dir;
    const auto sample = MakeSample(dir);
    EXPECT_EQ(Joined(VSK_CheckStorageImage(sample.data(), sample.size())), "");

    // The sample as this test describes it, so that the corruptions below hit what they aim at.
    Image image{sample};
    // Two links for any directory plus one for its subdirectory B make 3, under the directory bit
    // 0x8000.
    EXPECT_EQ(image.Get16(image.LinkWord(A)), 0x8003);
    // The two entries are ~A~X and ~A~B~L.
    EXPECT_EQ(image.Get16(image.LinkWord(X)), 2);
    EXPECT_EQ(image.Get32(image.Size(Y)), 24u * 256);
    EXPECT_NE(image.Get16(image.Single(Y)), 0);
    EXPECT_EQ(image.Get16(image.LinkWord(FREE)), 0);
    // Superblock offset 84 holds the head of the free-inode chain.
    EXPECT_EQ(image.Get16(84), FREE);
    EXPECT_NE(image.FreeListHead(), 0);

    const std::string fresh = dir / "fresh.dat";
    {
        VSK_STORAGE storage(fresh.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        storage.Save(0);
    }
    std::vector<std::string> problems;
    ASSERT_EQ(VSK_CheckStorageFile(fresh.c_str(), &problems), 0);
    EXPECT_EQ(Joined(problems), "");
}

TEST(CheckSound, RemovalsGiveEveryBlockAndInodeBack) {
    // Removing everything, replacing objects and removing directories must leave no block and
    // no inode that belongs to nothing.
    TempDir dir;
    const std::string name = dir / "removed.dat";
    {
        VSK_STORAGE storage(name.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.MakeDirectory("~D"), 0);
        ASSERT_EQ(storage.MakeDirectory("~D~E"), 0);
        // 21 direct blocks and the 128 numbers of a single-indirect block cover 149 of the 200
        // blocks. The remaining 51 go through the double-indirect block.
        PutObject(storage, "~D~BIG", 1, 200 * 256); // double-indirect blocks too
        PutObject(storage, "~D~E~SMALL", 2, 10);
        PutObject(storage, "~D~BIG", 3, 30 * 256); // replaces the first BIG
        PutObject(storage, "~KEEP", 4, 1000);
        ASSERT_EQ(storage.RemoveObject("~D~BIG"), 0);
        ASSERT_EQ(storage.RemoveObject("~D~E~SMALL"), 0);
        // Removal goes from the inside out, so each directory is empty by the time it is removed.
        ASSERT_EQ(storage.RemoveDirectory("~D~E"), 0);
        ASSERT_EQ(storage.RemoveDirectory("~D"), 0);
        PutObject(storage, "~AGAIN", 5, 5000); // takes blocks from the free list
        ASSERT_EQ(storage.Save(0), 0);
    }
    std::vector<std::string> problems;
    ASSERT_EQ(VSK_CheckStorageFile(name.c_str(), &problems), 0);
    EXPECT_EQ(Joined(problems), "");
}

TEST(CheckSound, RandomEditsKeepTheFileSound) {
    // Random edits over a small tree, saved and reopened a few times: whatever succeeds or
    // fails, the saved file must stay sound. Failures are part of the test: a refused change
    // must not leave half of itself behind.
    TempDir dir;
    const std::string name = dir / "edited.dat";
    const char* directories[] = {"~", "~D0", "~D1", "~D0~E0", "~D0~E1", "~D1~E0"};
    // The seeds are fixed numbers, so the seed and session in a failure message point to the run
    // to repeat.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        // Each seed starts without a file: its first session creates one, and the three after it
        // reopen what the session before saved.
        std::remove(name.c_str());
        auto directory = [&] { return std::string(directories[random() % 6]); };
        // The root already ends in the separator, so "~" gives "~N3" while "~D0" gives "~D0~N3".
        // With only 36 possible paths, edits often meet an object that exists already.
        auto object = [&] {
            const std::string in = directory();
            return (in == "~" ? in : in + "~") + "N" + std::to_string(random() % 6);
        };
        for (int session = 0; session < 4; ++session) {
            VSK_STORAGE storage(name.c_str(), STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
            ASSERT_EQ(storage.error, 0);
            for (int step = 0; step < 80; ++step) {
                // Of ten values, two make a directory, three write an object, two remove one, and
                // one each removes a directory, adds a link or renames.
                const unsigned kind = random() % 10;
                if (kind < 2) {
                    storage.MakeDirectory(directory().c_str());
                } else if (kind < 5) {
                    const bool replace = random() % 2;
                    VSK_STORAGE_OBJECT stream(
                        &storage, object().c_str(), 1,
                        STORAGE_WRITE | (replace ? STORAGE_CREATE : STORAGE_OPEN_OR_CREATE));
                    // Three writes in four stay below 700 bytes. The rest go up to 59999 bytes, or
                    // 235 blocks, which is past the 149 that can be reached without the
                    // double-indirect block.
                    const int size =
                        static_cast<int>(random() % 4 ? random() % 700 : random() % 60000);
                    const std::vector<char> bytes(static_cast<std::size_t>(size), 'x');
                    // When the object is not replaced, writing can start beyond its current end,
                    // so gaps are covered as well.
                    stream.position = replace ? 0 : random() % 3000;
                    if (!stream.error && size > 0)
                        stream.WriteBytes(bytes.data(), 1, size);
                } else if (kind < 7) {
                    storage.RemoveObject(object().c_str());
                } else if (kind < 8) {
                    storage.RemoveDirectory(directory().c_str());
                } else if (kind < 9) {
                    storage.LinkObject(object().c_str(), object().c_str());
                } else if (storage.ChangeDirectory(directory().c_str()) == 0) {
                    // Renaming is given bare names, so it works in the directory just entered. The
                    // step then goes back to the root.
                    const std::string from = "N" + std::to_string(random() % 6);
                    const std::string to = "N" + std::to_string(random() % 6);
                    storage.RenameObject(from.c_str(), to.c_str());
                    storage.ChangeDirectory("~");
                }
                // A refused edit is allowed here. Clearing its error keeps it from being carried
                // into the next step or into the assertion on Save.
                storage.error = 0;
            }
            ASSERT_EQ(storage.Save(0), 0);
            std::vector<std::string> problems;
            // The storage is still open at this point, so the file must be sound on disk after
            // Save itself and not only once the storage is closed.
            ASSERT_EQ(VSK_CheckStorageFile(name.c_str(), &problems), 0);
            ASSERT_EQ(Joined(problems), "") << "seed " << seed << ", session " << session;
        }
    }
}

TEST(CheckSound, IndirectClusterTablesAndLargestObjects) {
    // 9,600 inodes need more than the superblock's 82 clusters and the 512 of the
    // single-indirect table, so the double-indirect table is in use; a 4 MiB object needs
    // the double-indirect block.
    TempDir dir;
    const std::string name = dir / "large.dat";
    {
        VSK_STORAGE storage(name.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        // 96 directories with 99 objects each make 9600 inodes, and the root and ~HUGE bring them
        // to 9602. At 16 per cluster that takes 601 clusters, more than the 82 + 512 = 594
        // reachable without the double-indirect table. Lowering either loop count can drop the
        // file below that limit.
        for (int d = 0; d < 96; ++d) {
            const std::string directory = "~D" + std::to_string(d);
            ASSERT_EQ(storage.MakeDirectory(directory.c_str()), 0);
            for (int i = 0; i < 99; ++i)
                PutObject(storage, (directory + "~O" + std::to_string(i)).c_str(), 1, 1);
        }
        // 16000 blocks come close to the largest object, which has 21 + 128 + 128 * 128 = 16533
        // blocks.
        PutObject(storage, "~HUGE", 2, 16000 * 256);
        ASSERT_EQ(storage.Save(0), 0);
    }
    const auto bytes = ReadFileBytes(name);
    // The 82 cluster numbers start at offset 88 and take 2 bytes each, so they end at 252, where
    // the two table block numbers follow.
    ASSERT_NE(Image{bytes}.Get16(252), 0) << "the single-indirect cluster table is in use";
    ASSERT_NE(Image{bytes}.Get16(254), 0) << "the double-indirect cluster table is in use";
    EXPECT_EQ(Joined(VSK_CheckStorageImage(bytes.data(), bytes.size())), "");
}

TEST(CheckSound, Version3FilesAreValid) {
    // Format 3.0 did not define the word at offset 80; whatever it holds is ignored.
    TempDir dir;
    Image image{MakeSample(dir)};
    // Byte 64 is the major version and byte 65 the minor one. The second half of the test uses 3.2
    // and sets the word at offset 80 to zero first, so only the 3.0 half shows that other values
    // are ignored.
    image.bytes[64] = 3;
    image.bytes[65] = 0;
    image.Set16(80, 0x7777);
    EXPECT_EQ(Joined(VSK_CheckStorageImage(image.bytes.data(), image.bytes.size())), "");
    image.bytes[65] = 2;
    image.Set16(80, 0);
    EXPECT_EQ(Joined(VSK_CheckStorageImage(image.bytes.data(), image.bytes.size())), "");
}

TEST(CheckSound, UnreadableFilesAreHostErrors) {
    TempDir dir;
    std::vector<std::string> problems;
    // A file that cannot be read is reported through the returned errno value rather than as a
    // sentence in `problems`.
    EXPECT_EQ(VSK_CheckStorageFile((dir / "missing.dat").c_str(), &problems), ENOENT);
    EXPECT_EQ(VSK_CheckStorageFile(dir.path.c_str(), &problems), EISDIR);
}

// ---- damage

// What the engine must give when it rewrites an object of the damaged file (opened in `mode`,
// 300 bytes written over it, then Save): the stream and the save fail with `error`, and the
// named file is left exactly as it was. Every block number the rewrite would write through,
// free or take from the free list is one the damage made doubtful.
struct Rewrite {
    const char* object = nullptr; // null: the case is about the checker alone
    int error = 0;
    int mode = STORAGE_WRITE | STORAGE_CREATE;
};

// Where the engine must refuse, with error 9, to read `path` of the damaged file: "storage"
// (opening the file), "open" (opening the stream), "list" (a directory's entries) or "read"
// (an object's bytes).
struct Refusal {
    const char* path = nullptr; // null: no read is refused
    const char* stage = nullptr;
};

struct Damage {
    const char* name;
    // Corrupts the sample and returns the sentence (or part of it) the checker must give.
    std::function<std::string(Image&)> apply;
    Rewrite rewrite = {};
    Refusal refusal = {};
};

// Where the engine refuses to read `path` and with which error ("list 9"), or "none".
std::string EngineRefusal(const std::string& name, const char* path) {
    VSK_STORAGE_READ_ONLY storage(name.c_str());
    if (storage.error)
        return "storage " + std::to_string(storage.error);
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, path);
    if (object.error)
        return "open " + std::to_string(object.error);
    if (object.IsDirectory()) {
        std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(storage.OpenDirectoryListing(path));
        if (!listing)
            return "list " + std::to_string(storage.error);
        while (listing->ReadEntry()) {
        }
        return listing->error ? "list " + std::to_string(listing->error) : "none";
    }
    std::uint8_t bytes[4096];
    while (object.ReadBytes(bytes, 1, sizeof bytes) == static_cast<int>(sizeof bytes)) {
    }
    return object.error ? "read " + std::to_string(object.error) : "none";
}

// GoogleTest finds this function by its name and the argument's type and uses it to show the
// parameter in messages.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage DAMAGE[] = {
    {"block of two objects",
     [](Image& m) {
         // Y's former first block now belongs to nothing, so this patch can cause more than the
         // one problem looked for.
         m.Set16(m.Direct(Y, 0), m.Block(X, 0));
         return "Block " + std::to_string(m.Block(X, 0)) +
                " is owned twice: by object ~A~X (inode 3) and by object ~A~Y (inode 4).";
     },
     {"~A~Y", VSK_ERROR_INVALID}},
    {"block of an object and the free list",
     [](Image& m) {
         m.Set16(m.FreeListHead() * 256u + 0, m.Block(X, 1));
         return "Block " + std::to_string(m.Block(X, 1)) +
                " is owned twice: by object ~A~X (inode 3) and by the free-block list.";
     },
     {"~A~X", VSK_ERROR_INVALID}},
    {"block of a cluster and an object",
     [](Image& m) {
         // A cluster is 16 inodes of 64 bytes, or four blocks. The number cluster + 2 is therefore
         // its third block, not the one the superblock names.
         const std::uint16_t cluster = m.Get16(88);
         m.Set16(m.Direct(X, 1), static_cast<std::uint16_t>(cluster + 2));
         return "Block " + std::to_string(cluster + 2) +
                " is owned twice: by inode cluster 0 (inodes 0 to 15) and by object ~A~X";
     },
     {"~A~X", VSK_ERROR_INVALID, STORAGE_WRITE}},
    {"block of a cluster in an object replaced",
     [](Image& m) {
         // Freeing Y's blocks would zero inodes 8 to 11 and cut the free-inode chain there.
         const std::uint16_t cluster = m.Get16(88);
         m.Set16(m.Direct(Y, 1), static_cast<std::uint16_t>(cluster + 2));
         return "Block " + std::to_string(cluster + 2) +
                " is owned twice: by inode cluster 0 (inodes 0 to 15) and by object ~A~Y";
     },
     {"~A~Y", VSK_ERROR_INVALID}},
    {"two clusters on the same blocks",
     [](Image& m) {
         // The slot of cluster 1 follows that of cluster 0. The sample's few inodes fit in cluster
         // 0, so the patch adds a second claim without cutting off any entry.
         m.Set16(88 + 2, m.Get16(88));
         return "is owned twice: by inode cluster 0 (inodes 0 to 15) and by inode cluster 1 "
                "(inodes 16 to 31).";
     },
     {"~A~X", VSK_ERROR_INVALID}},
    {"block beyond the end",
     [](Image& m) {
         m.Set16(m.Direct(X, 1), static_cast<std::uint16_t>(m.Blocks() + 3));
         return "Object ~A~X (inode 3) names block " + std::to_string(m.Blocks() + 3) +
                ", beyond the end of the file (" + std::to_string(m.Blocks()) + " blocks).";
     },
     {},
     {"~A~X", "read"}},
    {"indirect block beyond the end",
     [](Image& m) {
         // The boundary case: in a file of N blocks the last valid number is N - 1, so N itself
         // must already be refused.
         m.Set16(m.Single(Y), static_cast<std::uint16_t>(m.Blocks()));
         return "Object ~A~Y (inode 4) names block " + std::to_string(m.Blocks()) +
                ", beyond the end of the file";
     },
     {},
     {"~A~Y", "read"}},
    {"file cut short",
     [](Image& m) {
         // The text below is built after the cut, so it holds the new, smaller block count.
         m.bytes.resize(m.bytes.size() - 256);
         return std::string(", beyond the end of the file (") + std::to_string(m.Blocks()) +
                " blocks).";
     }},
    {"free-block list loop",
     [](Image& m) {
         // Offset 254 is the list block's link to the next one, here made to point at the block
         // itself.
         m.Set16(m.FreeListHead() * 256u + 254, m.FreeListHead());
         return "The free-block list loops back to list block " + std::to_string(m.FreeListHead()) +
                ".";
     },
     {"~A~X", VSK_ERROR_INVALID}},
    {"free-inode chain loop",
     [](Image& m) {
         m.Set16(m.NextFree(FREE), FREE);
         return std::string("The free-inode chain loops back to inode 5.");
     }},
    {"free-inode chain names a used inode",
     [](Image& m) {
         m.Set16(84, X);
         return std::string("The head of the free-inode chain names inode 3, which is in use "
                            "(object ~A~X (inode 3)).");
     }},
    {"free inode off the chain",
     [](Image& m) {
         // The chain is now entered at inode 6, which leaves out inode 5 alone. That is why the
         // expected count is 1.
         m.Set16(84, static_cast<std::uint16_t>(FREE + 1));
         return std::string("1 free inode is not on the free-inode chain (lost; the first is "
                            "inode 5).");
     }},
    {"object link count",
     [](Image& m) {
         m.Set16(m.LinkWord(X), 3);
         return std::string("Object ~A~X (inode 3) has link count 3, but 2 entries name it.");
     }},
    {"directory link count",
     [](Image& m) {
         // The directory bit stays set, so only the count is wrong: 5 instead of 3.
         m.Set16(m.LinkWord(A), 0x8005);
         return std::string("Directory ~A (inode 1) has link count 5, but should have 3 (2 plus "
                            "1 for its subdirectory).");
     }},
    {"size beyond the blocks",
     [](Image& m) {
         // 2560 bytes need 10 blocks, but X has only blocks 0 and 1. Eight are missing, the first
         // with index 2.
         m.Set32(m.Size(X), 10 * 256);
         return std::string("Object ~A~X (inode 3) has a size of 2560 bytes, but no block for 8 "
                            "of its 10 blocks (the first missing is object block 2");
     },
     {},
     {"~A~X", "read"}},
    {"size beyond any object",
     [](Image& m) {
         // The largest object is 16533 blocks of 256 bytes, which gives the 4232448 in the
         // message.
         m.Set32(m.Size(X), 0xFFFFFFFF);
         return std::string("Object ~A~X (inode 3) has a size of 4294967295 bytes, more than "
                            "the largest object (4232448 bytes).");
     },
     {},
     {"~A~X", "open"}},
    {"directory size one past any object",
     [](Image& m) {
         m.Set32(m.Size(B), 4232448 + 1);
         return std::string("Directory ~A~B (inode 2) has a size of 4232449 bytes, more than "
                            "the largest object (4232448 bytes).");
     },
     {},
     {"~A~B", "open"}},
    {"\".\" naming another directory",
     [](Image& m) {
         // An entry begins with its inode number, so a patch at the entry's own offset changes
         // what it names and leaves the name alone.
         m.Set16(m.Entry(B, "."), A);
         return std::string("The \".\" entry of directory ~A~B names inode 1, not the directory "
                            "itself (inode 2).");
     }},
    {"\"..\" naming another directory",
     [](Image& m) {
         m.Set16(m.Entry(B, ".."), ROOT);
         return std::string("The \"..\" entry of directory ~A~B names inode 0, not its parent "
                            "(inode 1).");
     }},
    {"root \"..\" naming another directory",
     [](Image& m) {
         // The root is its own parent, so its ".." must name inode 0.
         m.Set16(m.Entry(ROOT, ".."), A);
         return std::string("The \"..\" entry of directory ~ names inode 1, not its parent "
                            "(inode 0).");
     }},
    {"directory loop",
     [](Image& m) {
         // A contains B, so an entry in B that names A closes a circle which a walk without a
         // record of visited directories would follow forever.
         m.Set16(m.Entry(B, "L"), A);
         return std::string("Directory ~A (inode 1) is reachable twice: entry ~A~B~L names it "
                            "again (a directory loop).");
     }},
    {"entry beyond the clusters",
     [](Image& m) {
         // Inode 900 would lie in cluster 56, which the sample does not have.
         m.Set16(m.Entry(B, "L"), 900);
         return std::string("Entry ~A~B~L names inode 900, beyond the allocated inode clusters.");
     },
     {},
     {"~A~B~L", "open"}},
    {"entry naming a free inode",
     [](Image& m) {
         m.Set16(m.Entry(B, "L"), FREE);
         return std::string("Entry ~A~B~L names inode 5, which is free.");
     }},
    {"name over 64 characters",
     [](Image& m) {
         // L is B's last entry: its name runs on over the zero bytes after it.
         m.Set16(m.Entry(B, "L") + 8, 65);
         // The name grows from 1 to 65 characters, so the directory grows by the same 64 bytes.
         // Otherwise it would end inside the entry, which is a different problem.
         m.Set32(m.Size(B), m.Get32(m.Size(B)) + 64);
         return std::string("Directory ~A~B has an entry whose name is 65 characters long (at "
                            "most 64)");
     },
     {},
     {"~A~B", "list"}},
    {"wide name over 64 characters",
     [](Image& m) {
         // 65 two-byte characters: 130 bytes, the most a cursor's window expects plus two.
         m.Set16(m.Entry(B, "L") + 8, 0x8000 | 65);
         m.Set32(m.Size(B), m.Get32(m.Size(B)) + 129);
         return std::string("Directory ~A~B has an entry whose name is 65 characters long (at "
                            "most 64)");
     },
     {},
     {"~A~B", "list"}},
    {"two entries of one name",
     [](Image& m) {
         // The name starts 10 bytes into the entry, so this renames Y to X within the same
         // directory.
         m.bytes[m.Entry(A, "Y") + 10] = 'X';
         return std::string("Directory ~A has two entries named \"X\".");
     }},
    {"directory ending inside an entry",
     [](Image& m) {
         // One byte less cuts off the name of Y, the last entry, while its header stays whole.
         m.Set32(m.Size(A), m.Get32(m.Size(A)) - 1);
         return std::string("Directory ~A ends inside an entry, at byte ");
     },
     {},
     {"~A", "list"}},
    {"entry in a cluster partly beyond the end",
     [](Image& m) {
         // Inode 80 lies in the cluster's first block, the last but one of the file.
         m.Set16(88 + 2 * 5, static_cast<std::uint16_t>(m.Blocks() - 2));
         m.Set16(m.Entry(B, "L"), 80);
         return "Inode cluster 5 (inodes 80 to 95) starts at block " +
                std::to_string(m.Blocks() - 2) + ", and its four blocks do not fit in the file";
     },
     {},
     {"~A~B~L", "open"}},
    {"directory ending inside an entry's words",
     [](Image& m) {
         const std::size_t y = m.Entry(A, "Y") - m.Block(A, 0) * 256u;
         m.Set32(m.Size(A), static_cast<std::uint32_t>(y + 3));
         return std::string("Directory ~A ends inside an entry, at byte ");
     },
     {},
     {"~A", "list"}},
    {"directory ending inside a long inode number",
     [](Image& m) {
         const std::size_t y = m.Entry(A, "Y");
         m.Set16(y, 0xFFFF);
         m.Set32(m.Size(A), static_cast<std::uint32_t>(y - m.Block(A, 0) * 256u + 4));
         return std::string("Directory ~A ends inside an entry, at byte ");
     },
     {},
     {"~A", "list"}},
    {"directory size beyond its blocks",
     [](Image& m) {
         // 304 bytes: past its three entries (34 bytes), 27 zero entries of 10 bytes would read.
         m.Set32(m.Size(B), 304);
         return std::string("Directory ~A~B (inode 2) has a size of 304 bytes, but no block for 1 "
                            "of its 2 blocks");
     },
     {},
     {"~A~B", "list"}},
    {"directory size beyond its blocks, looked up",
     [](Image& m) {
         m.Set32(m.Size(B), 304);
         return std::string("Directory ~A~B (inode 2) has a size of 304 bytes");
     },
     {},
     {"~A~B~NONE", "open"}},
    {"leaked inode",
     [](Image& m) {
         // Y is A's last entry: a shorter directory no longer names it.
         m.Set32(m.Size(A), static_cast<std::uint32_t>(m.Get32(m.Size(A)) - m.EntryLength(A, "Y")));
         return std::string("Inode 4 is in use (an object, link count 1) but no entry names it "
                            "(leaked).");
     }},
    {"leaked block",
     [](Image& m) {
         const std::size_t entry = m.FreeListHead() * 256u;
         // The number must be read before the slot is cleared, because the message names it. A
         // slot of 0 names no block, so the block drops out of the list without a new claim
         // elsewhere.
         const std::uint16_t lost = m.Get16(entry);
         m.Set16(entry, 0);
         return "Block " + std::to_string(lost) + " belongs to nothing";
     }},
    {"root not a directory",
     [](Image& m) {
         // The value 2 keeps a plausible count but lacks the directory bit 0x8000.
         m.Set16(m.LinkWord(ROOT), 2);
         return std::string("Inode 0, the root, is not a directory (link word 2).");
     },
     {},
     {"~", "storage"}},
    {"cluster beyond the end",
     [](Image& m) {
         // Slot 5 is set to a start that exists, but only two blocks remain from there and a
         // cluster needs four.
         m.Set16(88 + 2 * 5, static_cast<std::uint16_t>(m.Blocks() - 2));
         return "Inode cluster 5 (inodes 80 to 95) starts at block " +
                std::to_string(m.Blocks() - 2) + ", and its four blocks do not fit in the file";
     }},
    {"bad magic number",
     [](Image& m) {
         m.Set16(66, 0x1234);
         return std::string("The magic number is 0x1234, not 0x05AF: it is not a Vesk file.");
     }},
    {"old major version",
     [](Image& m) {
         m.bytes[64] = 2;
         return std::string("The format version is 2.0; only versions 3.0 and later can be read.");
     }},
    {"shorter than a superblock",
     [](Image& m) {
         m.bytes.resize(100);
         return std::string("The file is 100 bytes long, too short to hold a superblock");
     }},
    {"partial last block",
     [](Image& m) {
         // Ten extra bytes leave every block number valid, so only the length of the file is
         // wrong.
         m.bytes.resize(m.bytes.size() + 10);
         return std::string("bytes long, not a whole number of 256-byte blocks.");
     }},
};

class CheckDamage : public testing::TestWithParam<Damage> {};

TEST_P(CheckDamage, IsReported) {
    TempDir dir;
    Image image{MakeSample(dir)};
    const std::string expected = GetParam().apply(image);
    const auto problems = VSK_CheckStorageImage(image.bytes.data(), image.bytes.size());
    EXPECT_NE(Joined(problems).find(expected), std::string::npos)
        << "expected: " << expected << "\ngot:\n"
        << Joined(problems);

    const std::string name = dir / "damaged.dat";
    WriteFileBytes(name, image.bytes);
    const Refusal& refusal = GetParam().refusal;
    if (refusal.path) {
        EXPECT_EQ(EngineRefusal(name, refusal.path),
                  refusal.stage + (" " + std::to_string(VSK_ERROR_INVALID)));
    }

    const Rewrite& rewrite = GetParam().rewrite;
    if (!rewrite.object)
        return;
    int streamError = 0, saved = 0, saveError = 0;
    {
        VSK_STORAGE storage(name.c_str(), STORAGE_WRITE);
        ASSERT_EQ(storage.error, 0);
        {
            VSK_STORAGE_OBJECT out(&storage, rewrite.object, 1, rewrite.mode);
            const std::vector<std::uint8_t> bytes(300, 0x5A);
            out.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
            streamError = out.error;
        }
        saved = storage.Save(0);
        saveError = storage.error;
    }
    EXPECT_EQ(streamError, rewrite.error);
    EXPECT_EQ(saved, -1);
    EXPECT_EQ(saveError, rewrite.error);
    EXPECT_TRUE(ReadFileBytes(name) == image.bytes) << "the damaged file is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Check, CheckDamage, testing::ValuesIn(DAMAGE),
                         [](const testing::TestParamInfo<Damage>& damage) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here. The
                             // cast matters because isalnum is undefined for negative char values.
                             for (const char c : std::string(damage.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(CheckLimits, ProblemsAreCappedWithACount) {
    // Every free-list entry names block 1: hundreds of claims on one cluster block.
    TempDir dir;
    Image image{MakeSample(dir)};
    const std::size_t list = image.FreeListHead() * 256u;
    // 127 numbers fill bytes 0 to 253 and leave the link at 254 for the chaining below.
    for (int i = 0; i < 127; ++i)
        image.Set16(list + 2 * i, 1);
    // Many copies of that list block, chained, each claiming block 1 again.
    const std::uint32_t first = image.Blocks();
    for (int k = 0; k < 10; ++k) {
        image.bytes.insert(image.bytes.end(), image.bytes.begin() + static_cast<long>(list),
                           image.bytes.begin() + static_cast<long>(list + 256));
        // Copy k becomes block first + k, and its last word names the block after it, where the
        // next copy will go.
        image.Set16(image.bytes.size() - 2, static_cast<std::uint16_t>(first + k + 1));
    }
    // The last copy would link past the end of the file, so its link is set to 0 to end the chain.
    image.Set16(image.bytes.size() - 2, 0);
    // The original list block leads into the copies. The 11 blocks then make 11 * 127 = 1397
    // claims on block 1.
    image.Set16(list + 254, static_cast<std::uint16_t>(first));
    const auto problems = VSK_CheckStorageImage(image.bytes.data(), image.bytes.size());
    // The one extra entry is the closing sentence with the number of problems left out.
    ASSERT_EQ(problems.size(), VSK_CHECK_MAX_PROBLEMS + 1);
    EXPECT_NE(problems.back().find(" more problems were found and not listed."), std::string::npos);
}

// ---- arbitrary damage

// Walks the whole tree with the engine; false at the first failure.
bool EngineReadsEverything(const std::string& name, std::string* failure) {
    VSK_STORAGE_READ_ONLY storage(name.c_str());
    if (storage.error) {
        *failure = "open: " + std::to_string(storage.error);
        return false;
    }
    std::vector<std::string> pending{"~."};
    // Limits the walk to 1000 directories so that a damaged tree with a loop cannot keep it going.
    // Running out of budget still returns true, since nothing failed to read.
    int budget = 1000;
    while (!pending.empty() && budget-- > 0) {
        const std::string directory = pending.back();
        pending.pop_back();
        std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(
            storage.OpenDirectoryListing(directory.c_str()));
        if (!listing) {
            *failure = "listing " + directory;
            return false;
        }
        // The walk starts from "~.", whose entries have paths such as "~A". Below that the
        // separator is added, as in "~A" + "~" + "X".
        const std::string base = directory == "~." ? "~" : directory + "~";
        std::vector<std::string> names;
        while (listing->ReadEntry())
            if (std::string(listing->name) != "." && std::string(listing->name) != "..")
                names.push_back(listing->name);
        if (listing->error) {
            *failure = "entries of " + directory;
            return false;
        }
        // The listing is closed before the objects are opened, and `names` holds its own copies of
        // the texts.
        listing.reset();
        for (const auto& entry : names) {
            const std::string path = base + entry;
            VSK_STORAGE_OBJECT_READ_ONLY object(&storage, path.c_str());
            std::vector<std::uint8_t> bytes(object.Size());
            if (object.error || object.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
                                    static_cast<int>(bytes.size())) {
                *failure = "object " + path;
                return false;
            }
            // A directory's raw bytes are read like those of an object first, and then it is
            // queued to be listed as well.
            if (object.IsDirectory())
                pending.push_back(path);
        }
    }
    return true;
}

TEST(CheckFuzz, RandomDamageNeverCrashesAndSoundMeansReadable) {
    TempDir dir;
    const auto sample = MakeSample(dir);
    // The seed is fixed, so the round number in a failure message identifies the damaged image.
    std::mt19937 random(20240601);
    const std::string name = dir / "flipped.dat";
    int sound = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::uint8_t> bytes = sample;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) {
            // Half the flips aim at the metadata (superblock and inode cluster).
            const std::size_t span = (random() % 2) ? 5 * 256 : bytes.size();
            // Exactly one bit changes per flip. Two flips on the same bit cancel out, so an image
            // can come out unchanged.
            bytes[random() % span] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        if (random() % 10 == 0)
            bytes.resize(random() % bytes.size());
        const auto problems = VSK_CheckStorageImage(bytes.data(), bytes.size());
        // Only one direction is tested: an image without problems must be readable, while one with
        // problems may still be readable to the engine.
        if (!problems.empty())
            continue;
        ++sound;
        WriteFileBytes(name, bytes);
        std::string failure;
        EXPECT_TRUE(EngineReadsEverything(name, &failure))
            << "the checker found no problem, but the engine failed at " << failure << " (round "
            << round << ")";
    }
    // Without this the test could pass for the wrong reason: if every image were reported, the
    // engine would never be tried.
    EXPECT_GT(sound, 0) << "some flips land in bytes that do not matter";
}

TEST(CheckFuzz, HostileImagesAreBounded) {
    // Every number at its largest, every number zero, and a maximal file of one repeated block.
    for (const std::uint8_t fill : {0x00, 0xFF, 0x01}) {
        // A block number has 16 bits, so 65536 blocks are the most that can be named. The image is
        // two blocks longer than that.
        std::vector<std::uint8_t> bytes(65536 * 256 + 512, fill);
        // The magic number 0x05AF and major version 4 are put in, so the image is not turned away
        // for these two and the fill bytes are read as numbers.
        bytes[66] = 0xAF;
        bytes[67] = 0x05;
        bytes[64] = 4;
        const auto problems = VSK_CheckStorageImage(bytes.data(), bytes.size());
        EXPECT_FALSE(problems.empty());
        EXPECT_LE(problems.size(), VSK_CHECK_MAX_PROBLEMS + 1);
    }
    // An empty image must give a problem, and with size 0 the null pointer must not be read.
    EXPECT_FALSE(VSK_CheckStorageImage(nullptr, 0).empty());
}

} // namespace
