// Reads of a host file through the read-ahead windows of a read-only storage: every read
// answers exactly the file's bytes, wherever it falls (inside a window, across a window's end,
// backwards, larger than a window, at or past the end of the file), and a read-only storage
// reads objects of any size, in any order, as they were written.
#include "storage/directory.hpp"
#include "storage/file_read.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t WINDOW = VSK_READ_AHEAD::WINDOW_BYTES;
constexpr std::size_t BACK = VSK_READ_AHEAD::BACK_BYTES;

// Bytes that differ from their neighbours, so a read from the wrong place shows.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

struct ReadCase {
    const char* what;
    std::uint64_t offset;
    std::size_t length;
    bool pastEnd;
};

TEST(ReadAheadTest, EveryReadAnswersTheFileBytesOrThePastEnd) {
    TempDir dir;
    const std::string file = dir / "pattern.bin";
    const std::size_t size = 3 * WINDOW + 1000;
    const std::vector<std::uint8_t> bytes = Pattern(size);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    const int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    // One reader for the whole table, in order: each case also runs on what the ones before
    // left in the windows.
    const ReadCase cases[] = {
        {"the first block", 0, 256, false},
        {"inside the window just filled", 4096, 1024, false},
        {"across that window's end", WINDOW - 100, 300, false},
        {"a little backwards", WINDOW - 100 - BACK / 2, 256, false},
        {"far ahead", 2 * WINDOW + 7, 256, false},
        {"larger than a window", 10, WINDOW + 5, false},
        {"back where the first window was", 512, 256, false},
        {"the last bytes", size - 256, 256, false},
        {"past the end", size - 100, 256, true},
        {"wholly past the end", size + 5000, 16, true},
        {"next to the end after a failed read", size - 1000, 900, false},
        {"more windows than the reader has: the oldest go", 3 * WINDOW, 100, false},
        {"more windows again", BACK, 64, false},
        {"and again", 2 * BACK, 64, false},
        {"and once more", 5 * BACK, 64, false},
        {"the very start again", 0, 1, false},
    };
    VSK_READ_AHEAD reader;
    for (const ReadCase& c : cases) {
        std::vector<std::uint8_t> got(c.length, 0xEE);
        const int answer = reader.Read(handle, c.offset, got.data(), c.length);
        if (c.pastEnd) {
            EXPECT_EQ(answer, VSK_READ_PAST_END) << c.what << " at " << c.offset;
            continue;
        }
        ASSERT_EQ(answer, 0) << c.what << " at " << c.offset;
        EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + c.offset))
            << c.what << " at " << c.offset;
        // The straight read answers the same.
        std::vector<std::uint8_t> straight(c.length);
        ASSERT_EQ(VSK_ReadFileAt(handle, c.offset, straight.data(), c.length), 0);
        EXPECT_EQ(straight, got) << c.what;
    }
    ::close(handle);
}

TEST(ReadAheadTest, AReadOnlyStorageReadsLargeAndSmallObjectsInAnyOrder) {
    TempDir dir;
    const std::string file = dir / "mixed.dat";
    // Objects of sizes around the block and the window, so that their blocks lie on both
    // sides of window ends; every one with its own bytes.
    const std::vector<int> sizes = {1, 255, 256, 257, 300, 4096, 70000, 200000, 513, 65536};
    std::vector<std::vector<std::uint8_t>> contents;
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            std::vector<std::uint8_t> data = Pattern(static_cast<std::size_t>(sizes[i]) + i);
            data.resize(static_cast<std::size_t>(sizes[i]));
            VSK_STORAGE_OBJECT out(&storage, ("OBJ" + std::to_string(i)).c_str(), 1,
                                   STORAGE_WRITE | STORAGE_CREATE);
            ASSERT_EQ(out.WriteBytes(data.data(), 1, sizes[i]), sizes[i]);
            contents.push_back(std::move(data));
        }
        ASSERT_EQ(storage.Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    ASSERT_EQ(storage.error, 0);
    // Last to first, then the large ones again in small pieces, alternating between them.
    for (std::size_t i = sizes.size(); i-- > 0;) {
        VSK_STORAGE_OBJECT_READ_ONLY in(&storage, ("OBJ" + std::to_string(i)).c_str());
        ASSERT_EQ(in.error, 0) << i;
        std::vector<std::uint8_t> got(contents[i].size());
        ASSERT_EQ(in.ReadBytes(got.data(), 1, sizes[i]), sizes[i]) << i;
        EXPECT_EQ(got, contents[i]) << "OBJ" << i;
    }
    VSK_STORAGE_OBJECT_READ_ONLY first(&storage, "OBJ6");
    VSK_STORAGE_OBJECT_READ_ONLY second(&storage, "OBJ7");
    ASSERT_EQ(first.error, 0);
    ASSERT_EQ(second.error, 0);
    std::vector<std::uint8_t> one, two;
    std::uint8_t piece[1000];
    for (int got = 1; got > 0;) {
        got = first.ReadBytes(piece, 1, sizeof piece);
        one.insert(one.end(), piece, piece + std::max(got, 0));
        const int more = second.ReadBytes(piece, 1, sizeof piece);
        two.insert(two.end(), piece, piece + std::max(more, 0));
        got = std::max(got, more);
    }
    EXPECT_EQ(one, contents[6]);
    EXPECT_EQ(two, contents[7]);
}

} // namespace
