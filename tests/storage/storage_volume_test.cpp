// A storage at working size: ten thousand objects in a hundred directories, saved with
// backups, saved again under the same name through SaveAs, and read back in full.
#include "storage/check.hpp"
#include "storage/object.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int DIRECTORIES = 100;
constexpr int OBJECTS = 100;
// The objects hold 3,000,000 bytes in all for one generation.
constexpr int OBJECT_SIZE = 300;

std::string ObjectPath(int d, int o) {
    return "~DIR" + std::to_string(d) + "~OBJECT" + std::to_string(o);
}

// The content of object (d, o) in generation `g`: different for every object and generation.
std::vector<std::uint8_t> Content(int d, int o, int g) {
    std::vector<std::uint8_t> bytes(OBJECT_SIZE);
    // The largest sum, with d and o at 99 and g at 3, is 15,051,280, so the int arithmetic cannot
    // overflow before the cast.
    std::uint32_t x = static_cast<std::uint32_t>(d * 7919 + o * 104729 + g * 1299709 + 1);
    for (auto& b : bytes) {
        // Unsigned arithmetic wraps, which this generator relies on. The top byte is used because
        // the low bits of such a generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

// Directories are made only in the first generation, since making one that exists fails. Later
// generations write the same paths again with content of the same length.
void WriteAll(VSK_STORAGE& storage, int generation, bool makeDirectories) {
    for (int d = 0; d < DIRECTORIES; ++d) {
        if (makeDirectories) {
            ASSERT_EQ(storage.MakeDirectory(("~DIR" + std::to_string(d)).c_str()), 0);
        }
        for (int o = 0; o < OBJECTS; ++o) {
            VSK_STORAGE_OBJECT out(&storage, ObjectPath(d, o).c_str(),
                                   static_cast<std::uint16_t>(o), STORAGE_WRITE | STORAGE_CREATE);
            const auto bytes = Content(d, o, generation);
            ASSERT_EQ(out.WriteBytes(bytes.data(), 1, OBJECT_SIZE), OBJECT_SIZE);
        }
    }
}

// Objects whose content is not that of `generation`.
int Mismatches(const std::string& file, int generation) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    EXPECT_EQ(storage.error, 0) << file;
    int wrong = 0;
    // One byte more than an object should hold, so that an object that is too long reads as 301
    // bytes and is counted as wrong.
    std::vector<std::uint8_t> bytes(OBJECT_SIZE + 1);
    for (int d = 0; d < DIRECTORIES; ++d)
        for (int o = 0; o < OBJECTS; ++o) {
            VSK_STORAGE_OBJECT_READ_ONLY in(&storage, ObjectPath(d, o).c_str());
            const int got = in.ReadBytes(bytes.data(), 1, OBJECT_SIZE + 1);
            // A failed read gives -1, which is raised to 0 here. Cutting the vector to the bytes
            // read lets the comparison check length and content together; it grows back before the
            // next read.
            bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
            // The condition adds 0 or 1, so an object with several faults counts once.
            wrong += got != OBJECT_SIZE || in.objectID != o || bytes != Content(d, o, generation);
            bytes.resize(OBJECT_SIZE + 1);
        }
    return wrong;
}

std::vector<std::string> Problems(const std::string& file) {
    std::vector<std::string> problems;
    // A non-fatal check is needed because the function returns a value. The result tells whether
    // the check could run; what it found is in the list.
    EXPECT_EQ(VSK_CheckStorageFile(file.c_str(), &problems), 0);
    return problems;
}

TEST(StorageVolume, TenThousandObjectsSaveRotateAndReadBack) {
    TempDir dir;
    const std::string file = dir / "volume.dat";
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        WriteAll(storage, 1, true);
        ASSERT_EQ(storage.Save(3), 0);
    }
    EXPECT_EQ(Mismatches(file, 1), 0);
    EXPECT_EQ(Problems(file), std::vector<std::string>{});
    {
        // A second session rewrites everything; the first save rotates, SaveAs rotates again.
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
        ASSERT_EQ(storage.error, 0);
        WriteAll(storage, 2, false);
        ASSERT_EQ(storage.Save(3), 0);
        WriteAll(storage, 3, false);
        ASSERT_EQ(storage.SaveAs(file.c_str(), 3), 0);
    }
    // Three backups are allowed but only two older generations exist. Save moves generation 1 to
    // bk1, then SaveAs moves it on to bk2 and puts generation 2 in bk1.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"volume.bk1", "volume.bk2", "volume.dat"}));
    EXPECT_EQ(Mismatches(file, 3), 0);
    EXPECT_EQ(Mismatches(dir / "volume.bk1", 2), 0);
    EXPECT_EQ(Mismatches(dir / "volume.bk2", 1), 0);
    for (const char* name : {"volume.dat", "volume.bk1", "volume.bk2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Problems(dir / name), std::vector<std::string>{});
    }
}

} // namespace
