// File-name helpers and the search path: splitting, joining, extensions and completion as
// tables; CanUseFile against real files; the order of the search path built from the
// environment.
#include "storage/path.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh directory under the host's temporary directory, removed with everything in it.
class PathOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer that already
        // ends in them.
        std::string pattern = (fs::temp_directory_path() / "vesk-path-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Symbolic links are resolved because the system reports the current directory without
        // them, and the expected strings are built from this path.
        directory = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string At(const std::string& leaf) const { return (directory / leaf).string(); }

    fs::path directory;
};

// A file that cannot be opened gives an empty string rather than a failure, so callers compare
// with text that is not empty.
std::string ReadAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PathSplit, Table) {
    struct CASE {
        const char* full;
        const char* directory;
        const char* fileName;
        const char* objectPath;
        const char* objectName;
    };
    // The object part starts at the first '~' after the last '/'. The text after its last '~' is
    // the name and what comes before that is the path: ~UIW_WINDOW~SUB~MAIN gives ~UIW_WINDOW~SUB
    // and MAIN. With a single '~' the path is empty, and ~~ROOTED leaves "~" as the path.
    const CASE cases[] = {
        {"/res/DEMO.DAT~UI_MESSAGE~ERRORS", "/res", "DEMO.DAT", "~UI_MESSAGE", "ERRORS"},
        {"/DEMO.DAT", "/", "DEMO.DAT", "", ""},
        {"DEMO.DAT", "", "DEMO.DAT", "", ""},
        {"a/b/DEMO.DAT~ERRORS", "a/b", "DEMO.DAT", "", "ERRORS"},
        {"DEMO.DAT~UIW_WINDOW~SUB~MAIN", "", "DEMO.DAT", "~UIW_WINDOW~SUB", "MAIN"},
        {"DEMO.DAT~~ROOTED", "", "DEMO.DAT", "~", "ROOTED"},
        // A '~' in a directory name belongs to the directory.
        {"/home/old~/DEMO.DAT~UI_HELP~TOPIC", "/home/old~", "DEMO.DAT", "~UI_HELP", "TOPIC"},
        {"/res/", "/res", "", "", ""},
        {"/", "/", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const CASE& c : cases) {
        // Starting from "x" shows that a part missing from the input is cleared, not left alone.
        std::string directory = "x", fileName = "x", objectName = "x", objectPath = "x";
        // The call takes the object name before the object path, the reverse of the order in the
        // table. All four are strings, so the compiler would not notice an exchange.
        SplitFileName(c.full, &directory, &fileName, &objectName, &objectPath);
        EXPECT_EQ(directory, c.directory) << c.full;
        EXPECT_EQ(fileName, c.fileName) << c.full;
        EXPECT_EQ(objectPath, c.objectPath) << c.full;
        EXPECT_EQ(objectName, c.objectName) << c.full;
    }
}

TEST(PathSplit, OutputsMayBeNullOrTheInputItself) {
    std::string name = "/res/DEMO.DAT~UI_MESSAGE~ERRORS";
    std::string objectName;
    // The input is also the directory output. If the directory were stored before the object name
    // was taken, the name would be looked for in "/res" and come out empty. Outputs passed as null
    // are skipped.
    SplitFileName(name, &name, nullptr, &objectName, nullptr);
    EXPECT_EQ(name, "/res");
    EXPECT_EQ(objectName, "ERRORS");
}

TEST(PathJoin, Table) {
    struct CASE {
        const char* directory;
        const char* name;
        const char* extension;
        const char* expected;
    };
    // A '/' is added only when the directory is not empty and does not already end in one. An
    // extension replaces the name's own or is appended if there is none, and a null extension
    // leaves the name whole.
    const CASE cases[] = {
        {"/", "DEMO.DAT", nullptr, "/DEMO.DAT"},
        {"", "DEMO.DAT", nullptr, "DEMO.DAT"},
        {"/res", "DEMO.DAT", nullptr, "/res/DEMO.DAT"},
        {"/res/", "DEMO.DAT", nullptr, "/res/DEMO.DAT"},
        {"/res", "DEMO.DAT", ".hpp", "/res/DEMO.hpp"},
        {"/res.d", "DEMO", ".cpp", "/res.d/DEMO.cpp"},
        {"rel", "sub/DEMO.DAT", nullptr, "rel/sub/DEMO.DAT"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(JoinFileName(c.directory, c.name, c.extension), c.expected)
            << c.directory << " + " << c.name;
}

TEST(PathChangeExtension, Table) {
    struct CASE {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // The extension brings its own dot and replaces only the text from the last one, so
    // DEMO.tar.dat becomes DEMO.tar.bk1. Null removes the extension here, while JoinFileName keeps
    // it for null.
    const CASE cases[] = {
        {"DEMO.DAT", ".hpp", "DEMO.hpp"},
        {"DEMO.DAT", nullptr, "DEMO"},
        {"DEMO", ".dat", "DEMO.dat"},
        // The directory's '.' is not the file's extension: only appended.
        {"/res.d/DEMO", ".dat", "/res.d/DEMO.dat"},
        {"res.d/DEMO", nullptr, "res.d/DEMO"},
        {"/res/DEMO.tar.dat", ".bk1", "/res/DEMO.tar.bk1"},
        {"", ".dat", ".dat"},
    };
    for (const CASE& c : cases) {
        // ChangeExtension edits its argument, so it works on a copy of the table's text.
        std::string name = c.name;
        ChangeExtension(name, c.extension);
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST(PathBareFileName, Table) {
    struct CASE {
        const char* path;
        const char* expected;
    };
    // The result is what follows the last '/', so a path ending in one gives an empty name.
    const CASE cases[] = {
        {"/home/res/DEMO.DAT", "DEMO.DAT"},
        {"DEMO.DAT", "DEMO.DAT"},
        {"/DEMO.DAT", "DEMO.DAT"},
        {"res/", ""},
        {"", ""},
        // Only '/' separates: an object path stays part of the file's name.
        {"res.d/DEMO.DAT~UI_WINDOW~MAIN", "DEMO.DAT~UI_WINDOW~MAIN"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(BareFileName(c.path), c.expected) << c.path;
}

TEST_F(PathOnDisk, MakeFullDirectoryJoinsRelativeOntoTheCurrentDirectory) {
    // The current directory belongs to the whole process, so it is put back for later tests, and
    // before TearDown removes the folder the process would otherwise still be in.
    const fs::path saved = fs::current_path();
    struct CASE {
        fs::path current;
        const char* directory;
        std::string expected;
    };
    const std::string here = directory.string();
    // An empty directory becomes the current one with a '/' at the end, but in "/" the slash is
    // not doubled. A trailing '/' in the input is kept, and absolute paths do not depend on the
    // current directory.
    const CASE cases[] = {
        {directory, "", here + "/"},
        {directory, "rel", here + "/rel"},
        {directory, "rel/sub/", here + "/rel/sub/"},
        {directory, "/abs/dir", "/abs/dir"},
        {directory, "/", "/"},
        {"/", "", "/"},
        {"/", "rel", "/rel"},
    };
    for (const CASE& c : cases) {
        fs::current_path(c.current);
        std::string full = c.directory;
        MakeFullDirectory(full);
        // A non-fatal check lets the loop finish, so the line that restores the current directory
        // is reached.
        EXPECT_EQ(full, c.expected) << "'" << c.directory << "' in " << c.current;
    }
    fs::current_path(saved);
}

TEST_F(PathOnDisk, CanUseFileTable) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the first probe.
    std::ofstream(At("existing")) << "keep me";
    fs::create_directory(At("folder"));
    struct CASE {
        std::string name;
        int forReading;
        int forWriting;
    };
    // A missing file may be written as long as its folder exists, so it gives 0 for reading and 1
    // for writing. A folder is refused both ways.
    const CASE cases[] = {
        {At("existing"), 1, 1},
        {At("missing"), 0, 1},
        {At("no-such-dir/missing"), 0, 0},
        {At("folder"), 0, 0},
        {"", 0, 0},
    };
    for (const CASE& c : cases) {
        // The second argument selects the question: 0 asks about reading, 1 about writing.
        EXPECT_EQ(CanUseFile(c.name, 0), c.forReading) << c.name;
        EXPECT_EQ(CanUseFile(c.name, 1), c.forWriting) << c.name;
    }
    // The probes changed nothing: the existing file is whole, the missing one still missing.
    EXPECT_EQ(ReadAll(At("existing")), "keep me");
    EXPECT_FALSE(fs::exists(At("missing")));
}

TEST_F(PathOnDisk, CanUseFileRefusesWritingAFileThatOnlyOpensForReading) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser can write any file";
    std::ofstream(At("read-only")) << "data";
    ASSERT_EQ(chmod(At("read-only").c_str(), S_IRUSR), 0);
    EXPECT_EQ(CanUseFile(At("read-only"), 0), 1);
    EXPECT_EQ(CanUseFile(At("read-only"), 1), 0);
    // With no permission bits at all, even the owner is refused reading.
    ASSERT_EQ(chmod(At("read-only").c_str(), 0), 0);
    EXPECT_EQ(CanUseFile(At("read-only"), 0), 0);
    EXPECT_EQ(CanUseFile(At("read-only"), 1), 0);
    // Read permission has to come back before ReadAll can open the file and show that the refused
    // probes left the text alone.
    ASSERT_EQ(chmod(At("read-only").c_str(), S_IRUSR), 0);
    EXPECT_EQ(ReadAll(At("read-only")), "data");
}

namespace {

// Sets VESK_PATH and PATH for one test and puts the old values back.
class PathSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // unset variable is kept as nullopt, apart from one set to an empty string, so that
        // TearDown can unset it again.
        for (const char* variable : {"VESK_PATH", "PATH"}) {
            const char* value = std::getenv(variable);
            saved.push_back({variable, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [variable, value] : saved)
            value ? setenv(variable.c_str(), value->c_str(), 1) : unsetenv(variable.c_str());
    }

    // Null unsets the variable, which is not the same as "": an empty VESK_PATH adds one empty
    // entry to the search path, an unset one adds none.
    static void Set(const char* variable, const char* value) {
        value ? setenv(variable, value, 1) : unsetenv(variable);
    }

    // Walks the list from First through Next and so returns the directories in search order.
    static std::vector<std::string> Directories(const UI_PATH& path) {
        std::vector<std::string> directories;
        for (UI_PATH_ELEMENT* element = path.First(); element; element = element->Next())
            directories.push_back(element->Directory());
        return directories;
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace

TEST_F(PathSearch, CurrentThenProgramThenVeskPathThenPath) {
    Set("VESK_PATH", "/srv/vesk/one:/srv/vesk/two");
    Set("PATH", "/usr/bin:/bin");
    // The second argument, true, puts the current directory at the front; the tests that pass
    // false get no such entry.
    const UI_PATH path("/opt/vesk/bin/vesk-designer", true);
    const std::vector<std::string> expected = {fs::current_path().string(),
                                               "/opt/vesk/bin",
                                               "/srv/vesk/one",
                                               "/srv/vesk/two",
                                               "/usr/bin",
                                               "/bin"};
    EXPECT_EQ(Directories(path), expected);
    // ItemAt counts from 0, so index 1 is the program's directory, just after the current one.
    EXPECT_EQ(static_cast<UI_PATH_ELEMENT*>(path.ItemAt(1))->Directory(), "/opt/vesk/bin");
}

TEST_F(PathSearch, ProgramDirectoryTable) {
    // With both variables unset and no current directory requested, the list can hold only the
    // program's entry.
    Set("VESK_PATH", nullptr);
    Set("PATH", nullptr);
    struct CASE {
        const char* program;
        std::vector<std::string> expected;
    };
    // A program directly under the root gives "/", not an empty directory. A bare name still adds
    // an empty entry, while a null program adds none.
    const CASE cases[] = {
        {"/opt/vesk/bin/vesk-designer", {"/opt/vesk/bin"}},
        {"/vesk-designer", {"/"}},
        {"bin/vesk-designer", {"bin"}},
        // Found through PATH: the program's directory is unknown, but keeps its place.
        {"vesk-designer", {""}},
        {nullptr, {}},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(Directories(UI_PATH(c.program, false)), c.expected)
            << (c.program ? c.program : "(null)");
}

TEST_F(PathSearch, EntriesAreTakenAsTheyAre) {
    struct CASE {
        const char* veskPath;
        const char* path;
        std::vector<std::string> expected;
    };
    // Only ':' separates, and empty pieces count: a::b: gives four entries, the second and the
    // last empty. Spaces and ';' stay inside an entry.
    const CASE cases[] = {
        {"a::b:", nullptr, {"a", "", "b", ""}},
        {nullptr, "/usr/bin", {"/usr/bin"}},
        {"", nullptr, {""}},
        {nullptr, nullptr, {}},
        {"dir with space;semi", "x", {"dir with space;semi", "x"}},
    };
    for (const CASE& c : cases) {
        // Both variables must be set before the UI_PATH below is built, since its constructor
        // reads them.
        Set("VESK_PATH", c.veskPath);
        Set("PATH", c.path);
        EXPECT_EQ(Directories(UI_PATH(nullptr, false)), c.expected)
            << (c.veskPath ? c.veskPath : "(unset)");
    }
}
