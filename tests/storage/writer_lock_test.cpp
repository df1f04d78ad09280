// One writer at a time: a storage open for writing holds its file's writer's lock through every
// save, a second writer is refused with the holder's name, a reader is never held up, and
// writers in parallel either succeed with their change kept or are told why they did not.
// Scratch files a killed writer left behind are removed, and never one still in use.
#include "run_tool.hpp"
#include "temp_dir.hpp"

#include "storage/object.hpp"
#include "storage/scratch_file.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

namespace {

void PutText(VSK_STORAGE& storage, const char* path, const std::string& text) {
    VSK_STORAGE_OBJECT object(&storage, path, 0, STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(object.error, 0);
    object.WriteBytes(text.data(), 1, static_cast<int>(text.size()));
    ASSERT_EQ(object.error, 0);
}

bool Holds(const std::string& file, const char* path) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, path);
    return storage.error == 0 && object.error == 0;
}

TEST(WriterLock, ASecondWriterIsRefusedWithTheHolderAndAReaderIsNot) {
    TempDir dir;
    const std::string file = dir / "f.dat";
    {
        VSK_STORAGE made(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(made.Save(0), 0);
    }
    auto first = std::make_unique<VSK_STORAGE>(file.c_str(), STORAGE_WRITE);
    ASSERT_EQ(first->error, 0);
    const std::string holder = "(process " + std::to_string(::getpid()) + ")";
    // Each save renames a new file into place; the lock must pass to it every time.
    for (int save = 0; save < 3; ++save) {
        VSK_STORAGE second(file.c_str(), STORAGE_WRITE);
        EXPECT_EQ(second.error, EBUSY) << "after " << save << " saves";
        EXPECT_NE(second.WriterLockHolder().find(holder), std::string::npos)
            << second.WriterLockHolder();
        VSK_STORAGE_READ_ONLY reader(file.c_str());
        EXPECT_EQ(reader.error, 0) << "a reader is never held up";
        PutText(*first, ("~S" + std::to_string(save)).c_str(), "x");
        ASSERT_EQ(first->Save(0), 0);
    }
    // A new storage saved over the held file, or a save-as onto it, is refused too.
    VSK_STORAGE creator(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_EQ(creator.Save(0), -1);
    EXPECT_EQ(creator.error, EBUSY);
    VSK_STORAGE other((dir / "g.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_EQ(other.SaveAs(file.c_str(), 0), -1);
    EXPECT_EQ(other.error, EBUSY);
    EXPECT_TRUE(Holds(file, "~S2")) << "the holder's last save is still there";

    first.reset();
    VSK_STORAGE after(file.c_str(), STORAGE_WRITE);
    EXPECT_EQ(after.error, 0) << "the lock goes with its storage";
}

TEST(WriterLock, ParallelWritersNeverLoseAChangeSilently) {
    ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
    // Into a file that exists, and into one the first of them makes.
    for (const bool exists : {true, false}) {
        TempDir dir;
        const std::string file = dir / "f.dat";
        if (exists) {
            ASSERT_EQ(RunTool({"put", file, "~FIRST"}, "x").status, 0);
        }
        constexpr int WRITERS = 20;
        std::vector<std::unique_ptr<RunningTool>> runs;
        for (int n = 0; n < WRITERS; ++n)
            runs.push_back(StartTool({"put", file, "~obj" + std::to_string(n)}, "x"));
        int succeeded = 0;
        for (int n = 0; n < WRITERS; ++n) {
            const Result result = FinishTool(*runs[n]);
            const std::string name = "~obj" + std::to_string(n);
            if (result.status == 0) {
                ++succeeded;
                EXPECT_TRUE(Holds(file, name.c_str())) << name << " succeeded but was lost";
            } else {
                EXPECT_TRUE(result.err.find(": is being changed by ") != std::string::npos ||
                            result.err.find(": was made by another writer meanwhile") !=
                                std::string::npos)
                    << name << ": " << result.err;
                EXPECT_FALSE(Holds(file, name.c_str())) << name;
            }
        }
        EXPECT_GE(succeeded, 1) << (exists ? "an existing file" : "a new file");
    }
}

// ---- scratch files left behind

TEST(ScratchFiles, OnlyThoseWhoseOwnerIsGoneAreRemoved) {
    TempDir dir;
    // What a killed writer leaves: unlocked scratch files of every kind, and one still in use
    // (locked by a descriptor, as a live writer's is).
    for (const char* name : {".vsk-work-AAAAAA", ".vsk-save-BBBBBB", ".vesk-gen-CCCCCC",
                             ".vsk-out-DDDDDD", ".vsk-work-INUSE1"})
        WriteFileBytes(dir / name, std::vector<std::uint8_t>(4096, 'x'));
    WriteFileBytes(dir / ".vsk-workers", {'k'}); // not a scratch name
    const int inUse = ::open((dir / ".vsk-work-INUSE1").c_str(), O_RDONLY);
    ASSERT_GE(inUse, 0);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    VSK_STORAGE storage((dir / "f.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(storage.error, 0);
    std::vector<std::string> left;
    for (const std::string& name : dir.Names())
        if (name.rfind(".vsk-work-", 0) != 0 || name == ".vsk-work-INUSE1")
            left.push_back(name);
    EXPECT_EQ(left, (std::vector<std::string>{".vsk-work-INUSE1", ".vsk-workers"}));
    EXPECT_EQ(dir.Names().size(), 3u) << "and the storage's own working file";
    ::close(inUse);
}

} // namespace
