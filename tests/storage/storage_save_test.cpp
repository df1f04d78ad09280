// Saving: the working file, numbered backups, SaveAs, finding files along the search path,
// and the temporary and memory-only storages that never reach a named file.
#include "storage/object.hpp"
#include "storage/path.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

// A storage file named `name` in `dir` whose object "version" holds `text`.
void WriteVersion(const std::string& file, const char* text, int backups, bool create) {
    // Each call is one whole session: open, write, save, close. Without `create` the file must
    // already exist.
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | (create ? STORAGE_CREATE : 0));
    ASSERT_EQ(storage.error, 0) << file;
    {
        // The inner block closes the object before Save. STORAGE_CREATE replaces the text left by
        // an earlier session.
        VSK_STORAGE_OBJECT out(&storage, "~version", 0, STORAGE_WRITE | STORAGE_CREATE);
        out.WriteString(text);
    }
    ASSERT_EQ(storage.Save(backups), 0);
}

// Returns the text of "version", or the error as text such as "<error 2>", so that a failed
// comparison prints the reason. If the object cannot be read, the result is an empty string.
std::string VersionOf(const std::string& file) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return "<error " + std::to_string(storage.error) + ">";
    VSK_STORAGE_OBJECT_READ_ONLY in(&storage, "~version");
    char text[64] = "";
    in.ReadString(text, 63);
    return text;
}

TEST(StorageSave, NothingReachesTheNamedFileBeforeSave) {
    TempDir dir;
    WriteVersion(dir / "doc.dat", "one", 0, true);
    // The bytes as saved, to be compared after a session that changes the storage but never calls
    // Save.
    const auto before = ReadFileBytes(dir / "doc.dat");
    {
        VSK_STORAGE storage((dir / "doc.dat").c_str(), STORAGE_WRITE);
        ASSERT_EQ(storage.MakeDirectory("~NEW"), 0);
        // Declared after the storage and so destroyed before it, which closes the object while its
        // storage still exists.
        VSK_STORAGE_OBJECT out(&storage, "~version", 0, STORAGE_WRITE | STORAGE_CREATE);
        out.WriteString("two");
        EXPECT_EQ(dir.Names().size(), 2u) << "the named file and one working file";
    }
    EXPECT_EQ(ReadFileBytes(dir / "doc.dat"), before) << "destroying without Save discards";
    EXPECT_EQ(dir.Names(), Names{"doc.dat"}) << "the working file is gone";
}

// The permission bits of a host file, in octal.
std::string ModeOf(const std::string& file) {
    struct stat info;
    if (::stat(file.c_str(), &info) != 0)
        return "missing";
    char text[8];
    // The mask drops the file type and keeps the permission bits, so a mode of 0100644 gives
    // "0644".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return text;
}

TEST(StorageSave, ANewFileFollowsTheUmaskAndASavedFileKeepsItsMode) {
    struct Case {
        mode_t umask;
        mode_t existing; // 0: the file is new
        const char* expected;
    };
    // A new file gets 0666 without the umask's bits: 027 gives 0640 and 002 gives 0664. An
    // existing file keeps its mode whatever the umask, so 0664 survives a umask of 077, which
    // would give a new file 0600.
    const Case cases[] = {
        {022, 0, "0644"},    {027, 0, "0640"},    {077, 0, "0600"},    {002, 0, "0664"},
        {022, 0604, "0604"}, {077, 0664, "0664"}, {022, 0600, "0600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::oct << "umask " << c.umask << ", existing " << c.existing);
        TempDir dir;
        const std::string doc = dir / "doc.dat";
        if (c.existing) {
            WriteVersion(doc, "old", 0, true);
            // chmod is not subject to the umask, so the file has exactly the mode in the table,
            // whatever umask the test run was started with.
            ASSERT_EQ(::chmod(doc.c_str(), c.existing), 0);
        }
        // The umask belongs to the whole process, so it is changed only around the one write and
        // put back before anything is checked. A failed ASSERT inside WriteVersion returns only
        // from that helper, so the old umask still comes back.
        const mode_t saved = ::umask(c.umask);
        WriteVersion(doc, "new", 0, c.existing == 0);
        ::umask(saved);
        EXPECT_EQ(ModeOf(doc), c.expected);
        EXPECT_EQ(VersionOf(doc), "new");
    }
}

TEST(StorageSave, BackupsRotateOncePerSessionAndAgainAfterSaveAs) {
    TempDir dir;
    const std::string doc = dir / "doc.dat";
    // Four sessions. The first has no older file to back up. Each later one moves the backups up
    // by one and turns the current file into bk1, so after v4 they hold v3, v2 and v1.
    WriteVersion(doc, "v1", 3, true);
    WriteVersion(doc, "v2", 3, false);
    WriteVersion(doc, "v3", 3, false);
    WriteVersion(doc, "v4", 3, false);
    EXPECT_EQ(dir.Names(), (Names{"doc.bk1", "doc.bk2", "doc.bk3", "doc.dat"}));
    EXPECT_EQ(VersionOf(doc), "v4");
    EXPECT_EQ(VersionOf(dir / "doc.bk1"), "v3");
    EXPECT_EQ(VersionOf(dir / "doc.bk2"), "v2");
    EXPECT_EQ(VersionOf(dir / "doc.bk3"), "v1");

    // Saves within one session rotate only the first time; a SaveAs rotates again.
    VSK_STORAGE storage(doc.c_str(), STORAGE_WRITE);
    // Despite its name this only writes the object. It closes it on return, and the storage itself
    // is saved by the call that follows.
    auto save = [&](const char* text) {
        VSK_STORAGE_OBJECT out(&storage, "~version", 0, STORAGE_WRITE | STORAGE_CREATE);
        out.WriteString(text);
    };
    save("v5");
    // The session's first Save rotates: v4 goes to bk1, v3 to bk2, v2 to bk3, and v1 is dropped.
    ASSERT_EQ(storage.Save(3), 0);
    save("v6");
    // The second Save replaces v5 without a rotation, so v5 is in no backup and bk1 is still v4.
    ASSERT_EQ(storage.Save(3), 0);
    EXPECT_EQ(VersionOf(doc), "v6");
    EXPECT_EQ(VersionOf(dir / "doc.bk1"), "v4");
    EXPECT_EQ(VersionOf(dir / "doc.bk3"), "v2");
    save("v7");
    // SaveAs rotates again even under the same name: v6 goes to bk1, v4 to bk2, v3 to bk3, and v2
    // is dropped.
    ASSERT_EQ(storage.SaveAs(doc.c_str(), 3), 0);
    EXPECT_EQ(VersionOf(doc), "v7");
    EXPECT_EQ(VersionOf(dir / "doc.bk1"), "v6");
    EXPECT_EQ(VersionOf(dir / "doc.bk2"), "v4");
    EXPECT_EQ(VersionOf(dir / "doc.bk3"), "v3");
    EXPECT_EQ(dir.Names().size(), 5u) << "four files and this storage's working file";
}

TEST(StorageSave, SaveWithoutBackupsKeepsNone) {
    TempDir dir;
    WriteVersion(dir / "plain.dat", "a", 0, true);
    WriteVersion(dir / "plain.dat", "b", 0, false);
    EXPECT_EQ(dir.Names(), Names{"plain.dat"});
    EXPECT_EQ(VersionOf(dir / "plain.dat"), "b");
}

TEST(StorageSave, SaveAsWritesANewFileAndBacksUpWhatHadThatName) {
    TempDir dir;
    WriteVersion(dir / "target.dat", "old target", 0, true);
    WriteVersion(dir / "source.dat", "source", 0, true);
    {
        VSK_STORAGE storage((dir / "source.dat").c_str(), STORAGE_WRITE);
        // The storage takes the new name, and the file that had it becomes target.bk1. source.dat
        // is only read, so it keeps its contents.
        ASSERT_EQ(storage.SaveAs((dir / "target.dat").c_str(), 2), 0);
        EXPECT_EQ(storage.HostFileName(), "target.dat");
    }
    EXPECT_EQ(VersionOf(dir / "target.dat"), "source");
    EXPECT_EQ(VersionOf(dir / "target.bk1"), "old target");
    EXPECT_EQ(VersionOf(dir / "source.dat"), "source");
}

TEST(StorageSave, FailedSaveAsKeepsTheOldName) {
    TempDir dir;
    WriteVersion(dir / "doc.dat", "v1", 0, true);
    VSK_STORAGE storage((dir / "doc.dat").c_str(), STORAGE_WRITE);
    // The directory does not exist, so the call fails with the host's error and the storage must
    // go on under its old name.
    EXPECT_EQ(storage.SaveAs((dir / "no-such-dir/doc.dat").c_str(), 0), -1);
    EXPECT_EQ(storage.error, ENOENT);
    EXPECT_EQ(storage.HostFileName(), "doc.dat");
    // The error stays set after the failure, so it is cleared by hand before Save is tried under
    // the old name.
    storage.error = 0;
    EXPECT_EQ(storage.Save(0), 0);
}

TEST(StorageSave, TheSavedFileKeepsItsPermissions) {
    TempDir dir;
    WriteVersion(dir / "doc.dat", "v1", 0, true);
    ASSERT_EQ(::chmod((dir / "doc.dat").c_str(), 0640), 0);
    // With one backup the old file moves aside, so the mode has to be carried over to the file
    // that takes its place.
    WriteVersion(dir / "doc.dat", "v2", 1, false);
    struct stat info;
    ASSERT_EQ(::stat((dir / "doc.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(StorageSave, OpenOrCreateMakesTheFileWhereItWasNamedNotOnTheSearchPath) {
    TempDir here, elsewhere;
    UI_PATH path(nullptr, false);
    path.Add(new UI_PATH_ELEMENT(elsewhere.path));
    // searchPath is a global pointer to a local object, so it must be set back to null before
    // `path` is destroyed.
    UI_PATH::searchPath = &path;
    // The current directory belongs to the whole process. It is remembered here and restored
    // before the temporary directories go away.
    const std::string cwd = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(here.path.c_str()), 0);
    {
        // The bare name exists neither here nor on the search path, so the file has to be created,
        // and it must land in the current directory.
        VSK_STORAGE storage("fresh.dat", STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
        EXPECT_EQ(storage.error, 0);
        EXPECT_EQ(storage.HostDirectory(), here.path + "/") << "the directory is made full";
        EXPECT_EQ(storage.Save(0), 0);
    }
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    UI_PATH::searchPath = nullptr;
    EXPECT_EQ(here.Names(), Names{"fresh.dat"});
    EXPECT_EQ(elsewhere.Names(), Names{});
}

TEST(StorageSave, FilesAreFoundAlongTheSearchPath) {
    TempDir first, second;
    WriteVersion(second / "found.dat", "from the path", 0, true);
    UI_PATH path(nullptr, false);
    // `first` is empty, so the search has to go on to the second element to find the file.
    path.Add(new UI_PATH_ELEMENT(first.path));
    path.Add(new UI_PATH_ELEMENT(second.path));
    UI_PATH::searchPath = &path;
    {
        VSK_STORAGE_READ_ONLY storage("found.dat");
        EXPECT_EQ(storage.error, 0);
        EXPECT_EQ(storage.HostDirectory(), second.path);
        VSK_STORAGE writable("found.dat", STORAGE_WRITE);
        EXPECT_EQ(writable.error, 0);
        EXPECT_EQ(writable.HostDirectory(), second.path) << "the working file sits beside it";
    }
    UI_PATH::searchPath = nullptr;
    // The writable storage was closed without a Save, so the file still has its old text.
    EXPECT_EQ(VersionOf(second / "found.dat"), "from the path");
}

TEST(StorageSave, TemporaryStoragesWorkButNeverSave) {
    TempDir dir;
    VSK_STORAGE scratch((dir / "scratch.dat").c_str(),
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY);
    ASSERT_EQ(scratch.error, 0);
    ASSERT_EQ(scratch.MakeDirectory("~PASTE"), 0);
    {
        VSK_STORAGE_OBJECT out(&scratch, "~PASTE~obj", 0, STORAGE_WRITE | STORAGE_CREATE);
        out.WriteString("clip");
    }
    VSK_STORAGE_OBJECT_READ_ONLY in(&scratch, "~PASTE~obj");
    char text[8];
    // The count is two more than the number of characters: 4 + 2 = 6 for "clip". WriteString
    // counts in the same way.
    EXPECT_EQ(in.ReadString(text, 7), 6);
    EXPECT_STREQ(text, "clip");
    EXPECT_EQ(scratch.Save(0), 0) << "a save does nothing and succeeds";
    // Unlike Save, which quietly succeeds, Flush reports that a temporary storage does not permit
    // it.
    EXPECT_EQ(scratch.Flush(), -1);
    EXPECT_EQ(scratch.error, VSK_ERROR_NOT_PERMITTED);
    // Other names are allowed in the directory. Only the name given to the storage must not
    // appear.
    for (const auto& name : dir.Names())
        EXPECT_NE(name, "scratch.dat");
}

TEST(StorageSave, MemoryStoragesHoldSixteenInodesAndThirtyTwoBlocks) {
    // A memory storage has no file, so it is given no name.
    VSK_STORAGE memory(nullptr,
                       STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    ASSERT_EQ(memory.error, 0);
    // The root takes inode 0 and one block.
    for (int i = 1; i < 16; ++i) {
        VSK_STORAGE_OBJECT out(&memory, ("o" + std::to_string(i)).c_str(), 0,
                               STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(out.error, 0) << i;
        out.WriteUInt8(static_cast<std::uint8_t>(i));
    }
    // The root and fifteen objects have used all sixteen inodes. With one block each they fill
    // only half of the 32 blocks, so it is the inode limit that refuses this one.
    VSK_STORAGE_OBJECT extra(&memory, "o16", 0, STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_EQ(extra.error, VSK_ERROR_LIMIT);
    // Objects closed and opened again keep their contents.
    VSK_STORAGE_OBJECT_READ_ONLY in(&memory, "o7");
    std::uint8_t value = 0;
    EXPECT_EQ(in.ReadUInt8(&value), 1);
    EXPECT_EQ(value, 7);
}

TEST(StorageSave, MemoryStorageReusesOnlyFreedInodes) {
    VSK_STORAGE memory(nullptr,
                       STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    ASSERT_EQ(memory.error, 0);
    // Stores the object's own name as its text, so that two objects sharing an inode would show up
    // as wrong text. Returns the inode number, or 0 if there is no status; 0 is the root's inode
    // and never that of a new object.
    auto put = [&memory](const char* name) {
        VSK_STORAGE_OBJECT out(&memory, name, 0, STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(out.error, 0) << name;
        EXPECT_EQ(out.WriteString(name), static_cast<int>(std::strlen(name)) + 2) << name;
        return out.ObjectStatus() ? out.ObjectStatus()->inodeNumber : 0;
    };
    auto get = [&memory](const char* name) {
        VSK_STORAGE_OBJECT_READ_ONLY in(&memory, name);
        char text[8] = "";
        in.ReadString(text, 7);
        return in.error ? "<error " + std::to_string(in.error) + ">" : std::string(text);
    };
    const std::uint32_t o1 = put("o1");
    const std::uint32_t o2 = put("o2");
    const std::uint32_t o3 = put("o3");
    ASSERT_EQ(memory.RemoveObject("o1"), 0);
    EXPECT_EQ(put("n1"), o1) << "the freed inode comes back first";
    // The one freed inode went to n1, so n2 needs one that was never used. Getting the inode of o2
    // or o3 would overwrite a live object.
    const std::uint32_t n2 = put("n2");
    EXPECT_NE(n2, o2);
    EXPECT_NE(n2, o3);
    EXPECT_EQ(get("o2"), "o2");
    EXPECT_EQ(get("o3"), "o3");
    // Another removal, after an inode has been reused, must leave the three remaining objects
    // readable.
    ASSERT_EQ(memory.RemoveObject("o2"), 0);
    EXPECT_EQ(get("n1"), "n1");
    EXPECT_EQ(get("n2"), "n2");
    EXPECT_EQ(get("o3"), "o3");
    EXPECT_EQ(memory.error, 0);
}

TEST(StorageSave, MemoryStorageRefusesTheThirtyThirdBlockAndReusesFreedOnes) {
    VSK_STORAGE memory(nullptr,
                       STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    // 30 data blocks, their single-indirect block and the root's block: 32.
    std::vector<std::uint8_t> blocks(30 * 256, 1);
    {
        VSK_STORAGE_OBJECT out(&memory, "big", 0, STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(out.WriteBytes(blocks.data(), 1, static_cast<int>(blocks.size())),
                  static_cast<int>(blocks.size()));
        // One more byte needs a 31st data block, which would be the 33rd block in all.
        EXPECT_EQ(out.WriteUInt8(1), -1);
        EXPECT_EQ(out.error, VSK_ERROR_LIMIT);
    }
    ASSERT_EQ(memory.RemoveObject("big"), 0);
    VSK_STORAGE_OBJECT again(&memory, "again", 0, STORAGE_WRITE | STORAGE_CREATE);
    // "big" had left no block free, so these twenty can only be blocks that its removal gave back.
    EXPECT_EQ(again.WriteBytes(blocks.data(), 1, 20 * 256), 20 * 256);
}

} // namespace
