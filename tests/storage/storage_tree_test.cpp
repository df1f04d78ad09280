// The tree of a storage: directories, paths, removal, renaming, links, scans and listings.
#include "storage/directory.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StorageTree : public ::testing::Test {
protected:
    void SetUp() override {
        storage = std::make_unique<VSK_STORAGE>((dir / "tree.dat").c_str(),
                                                STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage->error, 0);
    }

    // The object closes when the helper returns, so the tests can remove or rename it straight
    // away; both are refused for an open object.
    void Store(const char* path, int bytes, std::uint16_t id = 0) {
        VSK_STORAGE_OBJECT out(storage.get(), path, id, STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(out.error, 0) << path;
        std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes), 0x5A);
        ASSERT_EQ(out.WriteBytes(data.data(), 1, bytes), bytes);
    }

    std::vector<std::string> Listing(const char* path) {
        std::vector<std::string> names;
        // The caller owns the returned listing, so it goes into a unique_ptr. A null result means
        // the path could not be listed.
        std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(storage->OpenDirectoryListing(path));
        if (!listing)
            return {"<none>"};
        // ReadEntry moves to the next entry and returns null after the last. The name member
        // belongs to the current entry, so it is copied before the next call.
        while (listing->ReadEntry())
            names.push_back(listing->name);
        return names;
    }

    // Returns the path, or "<error>" if it does not fit or cannot be built. Valid paths begin with
    // "~", so the two cannot be confused.
    std::string Current() {
        char buffer[256];
        return storage->CurrentDirectory(buffer, sizeof buffer) == 0 ? buffer : "<error>";
    }

    // For an object the word is its number of links. For a directory it is 0x8000 plus 2 plus the
    // number of subdirectories, so two subdirectories give 0x8004. A path that cannot be opened
    // gives 0.
    std::uint16_t LinkWord(const char* path) {
        VSK_STORAGE_OBJECT_READ_ONLY in(storage.get(), path);
        return in.IsOpen() ? in.ObjectStatus()->linkWord : 0;
    }

    // Declared before the storage so that it is destroyed after it: the storage gives up its
    // working file while the directory still exists.
    TempDir dir;
    std::unique_ptr<VSK_STORAGE> storage;
};

using Names = std::vector<std::string>;

TEST_F(StorageTree, DirectoriesHoldDotEntriesAndCountTheirSubdirectories) {
    ASSERT_EQ(storage->MakeDirectory("~A"), 0);
    ASSERT_EQ(storage->MakeDirectory("~A~B"), 0);
    ASSERT_EQ(storage->MakeDirectory("A~C"), 0)
        << "a relative path starts at the current directory";
    Store("~A~file", 10);
    EXPECT_EQ(Listing("~A"), (Names{".", "..", "B", "C", "file"}));
    EXPECT_EQ(Listing("~A~B"), (Names{".", ".."}));
    // The object "file" adds nothing to the count; only B and C do.
    EXPECT_EQ(LinkWord("~A"), 0x8004) << "2 plus two subdirectories";
    EXPECT_EQ(LinkWord("~A~B"), 0x8002);
    EXPECT_EQ(LinkWord("."), 0x8003) << "the root: 2 plus A";
    EXPECT_EQ(LinkWord("~A~file"), 1);

    EXPECT_EQ(storage->MakeDirectory("~A"), -1);
    EXPECT_EQ(storage->error, VSK_ERROR_NOT_PERMITTED);
    // Error is cleared between the two failures so that the next check cannot pass on the code
    // left by the first.
    storage->error = 0;
    EXPECT_EQ(storage->MakeDirectory("~missing~X"), -1);
    EXPECT_NE(storage->error, 0);
}

TEST_F(StorageTree, ChangeDirectoryAndCurrentDirectoryPaths) {
    ASSERT_EQ(storage->MakeDirectory("~A"), 0);
    ASSERT_EQ(storage->MakeDirectory("~A~B"), 0);
    Store("~A~obj", 1);
    struct Step {
        const char* path;
        int result;
        const char* current;
    };
    // The steps depend on their order, since each starts in the directory the one before left. "B"
    // works only because "A" came first, and "A~..~A~B" goes down, up and down again from the
    // root.
    const Step steps[] = {
        {"~", 0, "~"},         {"A", 0, "~A"},          {"B", 0, "~A~B"},  {"..", 0, "~A"},
        {".", 0, "~A"},        {"~A~B", 0, "~A~B"},     {"~", 0, "~"},     {"~A~obj", -1, "~"},
        {"~nothing", -1, "~"}, {"A~..~A~B", 0, "~A~B"}, {"..~..", 0, "~"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        EXPECT_EQ(storage->ChangeDirectory(step.path), step.result);
        EXPECT_EQ(storage->error, 0) << "a failed change leaves the error alone";
        // After a failed step the current directory must be the one from before, so a path that
        // fails halfway does not leave the storage partway along it.
        EXPECT_EQ(Current(), step.current);
    }
}

TEST_F(StorageTree, CurrentDirectoryNeedsRoomForTheWholePath) {
    ASSERT_EQ(storage->MakeDirectory("~A"), 0);
    ASSERT_EQ(storage->MakeDirectory("~A~B"), 0);
    ASSERT_EQ(storage->ChangeDirectory("~A~B"), 0);
    char exact[5]; // "~A~B" and its terminator
    EXPECT_EQ(storage->CurrentDirectory(exact, sizeof exact), 0);
    EXPECT_STREQ(exact, "~A~B");
    // Four bytes hold the characters of "~A~B" but not the terminator. The call fails instead of
    // cutting the path short.
    char tooShort[4];
    EXPECT_EQ(storage->CurrentDirectory(tooShort, sizeof tooShort), -1);
    EXPECT_EQ(storage->error, VSK_ERROR_LIMIT);
}

TEST_F(StorageTree, RemoveObjectRefusesOpenObjectsAndDirectories) {
    Store("held", 5);
    ASSERT_EQ(storage->MakeDirectory("D"), 0);
    {
        VSK_STORAGE_OBJECT_READ_ONLY reader(storage.get(), "held");
        EXPECT_EQ(storage->RemoveObject("held"), -1);
        // An open object is refused without an error code, so the return value is the only sign.
        // The directory and the missing name below do set one.
        EXPECT_EQ(storage->error, 0);
    }
    EXPECT_EQ(storage->RemoveObject("D"), -1);
    EXPECT_EQ(storage->error, VSK_ERROR_NOT_PERMITTED);
    storage->error = 0;
    EXPECT_EQ(storage->RemoveObject("absent"), -1);
    EXPECT_EQ(storage->error, VSK_ERROR_NOT_FOUND);
    storage->error = 0;
    // The same call succeeds once the reader's block has ended, which shows that the open object
    // was the only obstacle.
    EXPECT_EQ(storage->RemoveObject("held"), 0);
    EXPECT_EQ(Listing("."), (Names{".", "..", "D"}));
}

TEST_F(StorageTree, RemoveDirectoryOnlyTakesEmptyLeafDirectories) {
    ASSERT_EQ(storage->MakeDirectory("~P"), 0);
    ASSERT_EQ(storage->MakeDirectory("~P~Q"), 0);
    ASSERT_EQ(storage->MakeDirectory("~Full"), 0);
    Store("~Full~inside", 3);
    Store("object", 3);
    struct Case {
        const char* what;
        const char* path;
    };
    const Case refused[] = {
        {"a directory with a subdirectory", "~P"},
        {"an object", "object"},
        {"a directory with objects left in it", "~Full"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(storage->RemoveDirectory(c.path), -1);
        // These refusals leave error at 0, so a caller has to test the return value.
        EXPECT_EQ(storage->error, 0);
    }
    ASSERT_EQ(storage->ChangeDirectory("~P~Q"), 0);
    // ~P~Q is an empty leaf and could otherwise be removed, as the same call shows after the
    // change back to the root.
    EXPECT_EQ(storage->RemoveDirectory("~P~Q"), -1) << "the current directory";
    ASSERT_EQ(storage->ChangeDirectory("~"), 0);
    // The order matters: removing Q takes P's word from 0x8003 down to 0x8002, and only then does
    // P count as a leaf that can go.
    EXPECT_EQ(storage->RemoveDirectory("~P~Q"), 0);
    EXPECT_EQ(LinkWord("~P"), 0x8002);
    EXPECT_EQ(storage->RemoveDirectory("~P"), 0);
    EXPECT_EQ(LinkWord("."), 0x8003) << "only Full is left";
    EXPECT_EQ(Listing("."), (Names{".", "..", "Full", "object"}));
}

TEST_F(StorageTree, LinksShareAnObjectUntilTheLastIsRemovedThenItsSpaceIsReused) {
    Store("first", 600);
    ASSERT_EQ(storage->MakeDirectory("D"), 0);
    // Adds a second name for the same inode instead of copying the data, which the equal inode
    // numbers below confirm.
    ASSERT_EQ(storage->LinkObject("first", "~D~second"), 0);
    EXPECT_EQ(LinkWord("first"), 2);
    std::uint32_t inode = 0;
    {
        // Both readers end with this block, because the removals that follow are refused while the
        // object is open.
        VSK_STORAGE_OBJECT_READ_ONLY a(storage.get(), "first"), b(storage.get(), "~D~second");
        EXPECT_EQ(a.InodeNumber(), b.InodeNumber());
        inode = a.InodeNumber();
    }
    ASSERT_EQ(storage->RemoveObject("first"), 0);
    EXPECT_EQ(LinkWord("~D~second"), 1);
    // Taken after one name is gone but while the other still holds the data. The size must be the
    // same after the last removal and a new object of equal length.
    const std::uint32_t blocksBefore = storage->FileBlocks();
    ASSERT_EQ(storage->RemoveObject("~D~second"), 0);
    // The freed inode is handed out first, and the freed blocks serve the next object.
    Store("third", 600);
    VSK_STORAGE_OBJECT_READ_ONLY third(storage.get(), "third");
    EXPECT_EQ(third.InodeNumber(), inode);
    EXPECT_EQ(storage->FileBlocks(), blocksBefore);

    EXPECT_EQ(storage->LinkObject("D", "alias"), -1) << "directories cannot be linked";
    EXPECT_EQ(storage->error, VSK_ERROR_NOT_PERMITTED);
    storage->error = 0;
    // The source is valid and the target name belongs to a directory, so any existing entry blocks
    // a new link, not just another object.
    EXPECT_EQ(storage->LinkObject("third", "D"), -1) << "the new name exists";
    EXPECT_EQ(storage->error, VSK_ERROR_NOT_PERMITTED);
    storage->error = 0;
    EXPECT_EQ(storage->LinkObject("absent", "x"), -1);
    EXPECT_EQ(storage->error, VSK_ERROR_NOT_FOUND);
}

TEST_F(StorageTree, RenameMovesTheEntryToTheEnd) {
    Store("a", 1, 11);
    Store("b", 1, 12);
    Store("c", 1, 13);
    // The entry leaves its place and is added again at the end, so a, b, c becomes b, c, z. The
    // object ID stays with the object.
    EXPECT_EQ(storage->RenameObject("a", "z"), 0);
    EXPECT_EQ(Listing("."), (Names{".", "..", "b", "c", "z"}));
    VSK_STORAGE_OBJECT_READ_ONLY z(storage.get(), "z");
    EXPECT_EQ(z.objectID, 11);

    struct Case {
        const char* what;
        const char* from;
        const char* to;
        int error;
    };
    const Case cases[] = {
        {"the new name exists", "b", "c", VSK_ERROR_NOT_PERMITTED},
        {"the old name is missing", "q", "r", VSK_ERROR_NOT_FOUND},
        {"a new name over 64 characters", "b",
         "0123456789012345678901234567890123456789012345678901234567890123456789", VSK_ERROR_LIMIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses closed objects, so the refusal comes from the names alone and not from
        // the rule about open objects tested below.
        EXPECT_EQ(storage->RenameObject(c.from, c.to), -1);
        EXPECT_EQ(storage->error, c.error);
        storage->error = 0;
    }
    {
        VSK_STORAGE_OBJECT_READ_ONLY open(storage.get(), "b");
        EXPECT_EQ(storage->RenameObject("b", "y"), -1) << "an open object keeps its name";
        EXPECT_EQ(storage->error, 0);
    }
    // The same list as before the failed calls: a refused rename neither drops the old entry nor
    // adds a new one.
    EXPECT_EQ(Listing("."), (Names{".", "..", "b", "c", "z"}));
}

TEST_F(StorageTree, NamesOverSixtyFourCharactersAreRefusedEverywhere) {
    const std::string longest(64, 'n');
    const std::string tooLong(65, 'n');
    // 64 characters is the last length accepted and 65 the first refused, so the pair pins the
    // limit from both sides.
    EXPECT_EQ(storage->MakeDirectory(longest.c_str()), 0);
    EXPECT_EQ(storage->MakeDirectory(tooLong.c_str()), -1);
    EXPECT_EQ(storage->error, VSK_ERROR_LIMIT);
    storage->error = 0;
    // The link needs a source that exists; otherwise the call could fail for the missing name and
    // not for the long one.
    Store("short", 1);
    EXPECT_EQ(storage->LinkObject("short", tooLong.c_str()), -1);
    EXPECT_EQ(storage->error, VSK_ERROR_LIMIT);
}

TEST_F(StorageTree, ScansMatchWildcardsAndObjectIDs) {
    Store("WINDOW_A", 1, 7);
    Store("WINDOW_B", 1, 8);
    Store("MENU", 1, 7);
    Store("WIN", 1, 7);
    struct Case {
        const char* pattern;
        Names names;
    };
    // Matches come in entry order, and case counts, so "win*" finds nothing. A star may stand for
    // no characters: in "W*N*" the last one is empty for "WIN". A question mark takes exactly one
    // character, so "?" matches "." but not "..".
    const Case cases[] = {
        {"*", {".", "..", "WINDOW_A", "WINDOW_B", "MENU", "WIN"}},
        {"WINDOW_?", {"WINDOW_A", "WINDOW_B"}},
        {"W*N*", {"WINDOW_A", "WINDOW_B", "WIN"}},
        {"*_B", {"WINDOW_B"}},
        {"win*", {}},
        {"?", {"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Names found;
        // The first call stores the pattern and starts the scan; the next calls take no argument
        // and continue from that state until null.
        for (const char* n = storage->FirstObjectMatching(c.pattern); n;
             n = storage->NextObjectMatching())
            found.push_back(n);
        EXPECT_EQ(found, c.names);
    }
    Names withID;
    for (const char* n = storage->FirstObjectWithID(7); n; n = storage->NextObjectWithID())
        withID.push_back(n);
    EXPECT_EQ(withID, (Names{"WINDOW_A", "MENU", "WIN"}));
}

TEST_F(StorageTree, ScansOfTwoStoragesDoNotDisturbEachOther) {
    Store("one", 1);
    Store("two", 1);
    VSK_STORAGE other((dir / "other.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_STREQ(storage->FirstObjectMatching("t*"), "two");
    ASSERT_STREQ(other.FirstObjectMatching("*"), ".");
    // "two" was the last entry, so the scan is over. If the storages shared their scan state, this
    // call would carry on the other one's "*" scan and return "..".
    EXPECT_EQ(storage->NextObjectMatching(), nullptr);
}

TEST_F(StorageTree, ListingsNeedADirectory) {
    ASSERT_EQ(storage->MakeDirectory("D"), 0);
    Store("obj", 1);
    EXPECT_EQ(Listing("obj"), Names{"<none>"});
    EXPECT_EQ(Listing("absent"), Names{"<none>"});
    EXPECT_EQ(Listing("~"), Names{"<none>"}) << "\"~\" alone names no entry";
    EXPECT_EQ(Listing("."), (Names{".", "..", "D", "obj"}));
    std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(storage->OpenDirectoryListing("~D"));
    ASSERT_TRUE(listing);
    ASSERT_TRUE(listing->ReadEntry());
    ASSERT_TRUE(listing->ReadEntry());
    EXPECT_STREQ(listing->name, "..");
    // The parent of D is the root, whose inode is 0, so 0 is a valid inode number here and not a
    // sign of failure.
    EXPECT_EQ(listing->inodeNumber, 0u);
    EXPECT_EQ(listing->ReadEntry(), nullptr);
    // The listing has already run off its end, and Rewind still brings it back to the first entry.
    listing->Rewind();
    ASSERT_TRUE(listing->ReadEntry());
    EXPECT_STREQ(listing->name, ".");
}

TEST_F(StorageTree, ChangesNeedAWritableStorage) {
    // The second storage opens the named file, and the tree gets there only through a save.
    ASSERT_EQ(storage->Save(0), 0);
    VSK_STORAGE readOnly((dir / "tree.dat").c_str(), STORAGE_READ);
    ASSERT_EQ(readOnly.error, 0);
    EXPECT_EQ(readOnly.MakeDirectory("X"), -1);
    EXPECT_EQ(readOnly.error, VSK_ERROR_NOT_PERMITTED);
    readOnly.error = 0;
    // A read-only storage refuses to save, whereas a temporary one reports success without doing
    // anything.
    EXPECT_EQ(readOnly.Save(0), -1);
    EXPECT_EQ(readOnly.error, VSK_ERROR_NOT_PERMITTED);
}

TEST_F(StorageTree, ManyEntriesInOneDirectoryAcrossIndirectBlocks) {
    // Enough entries that the directory itself needs indirect blocks; then remove every other.
    for (int i = 0; i < 800; ++i)
        Store(("entry" + std::to_string(i)).c_str(), 1, static_cast<std::uint16_t>(i));
    for (int i = 0; i < 800; i += 2)
        ASSERT_EQ(storage->RemoveObject(("entry" + std::to_string(i)).c_str()), 0) << i;
    ASSERT_EQ(storage->Save(0), 0);
    // Read back from the saved file while the first storage is still open, so the gaps left by the
    // removals are checked as they were stored.
    VSK_STORAGE_READ_ONLY reopened((dir / "tree.dat").c_str());
    int found = 0;
    for (const char* n = reopened.FirstObjectMatching("entry*"); n;
         n = reopened.NextObjectMatching()) {
        // Skips the five letters of "entry". Even numbers were removed, so any even one found is
        // an entry that came back.
        const int number = std::stoi(n + 5);
        EXPECT_EQ(number % 2, 1) << n;
        ++found;
    }
    EXPECT_EQ(found, 400);
    // The last entry added lies furthest into the directory, and its ID shows that it is still
    // paired with the right object.
    VSK_STORAGE_OBJECT_READ_ONLY last(&reopened, "entry799");
    EXPECT_EQ(last.objectID, 799);
}

} // namespace
