// VSK_FILE opened to create a file for writing, as the text exports open theirs: an output
// like any other. The old file stays whole until Close and is then replaced whole, keeping its
// mode; a link's target is replaced and the link stays; a FIFO is fed in place; "-" is
// standard output; a file the user could not write in place is not opened; nothing is left
// beside the file, whatever happens.
#include "storage/file.hpp"
#include "storage/scratch_file.hpp"
#include "tests/storage/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int NEW_FILE = VSK_FILE_READ_WRITE | VSK_FILE_CREATE | VSK_FILE_TEXT;

std::string ReadFile(const std::string& name) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(name);
    return {bytes.begin(), bytes.end()};
}
void WriteFile(const std::string& name, const std::string& text) {
    WriteFileBytes(name, {text.begin(), text.end()});
}

// Writes `text` as a new file `path` through VSK_FILE: whether it opened, and what Close said.
struct Written {
    bool opened = false;
    int closed = -1;
};
Written WriteText(const std::string& path, const char* text) {
    VSK_FILE file(path, NEW_FILE);
    Written written;
    written.opened = file.Handle() >= 0;
    if (written.opened && file.WriteText(text) >= 0)
        written.closed = file.Close();
    return written;
}

TEST(FileOutput, TheOldFileStaysWholeUntilCloseAndIsThenReplacedKeepingItsMode) {
    TempDir dir;
    const std::string path = dir / "export.txt";
    WriteFile(path, "the old text");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    {
        VSK_FILE file(path, NEW_FILE);
        ASSERT_GE(file.Handle(), 0);
        ASSERT_EQ(file.WriteText("new"), 3);
        EXPECT_EQ(ReadFile(path), "the old text") << "the file was emptied before Close";
        EXPECT_EQ(file.Length(), 3);
        EXPECT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(ReadFile(path), "new");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"export.txt"});

    // A new file gets what creating any file gives: 0666 less the umask.
    ASSERT_TRUE(WriteText(dir / "fresh.txt", "x").opened);
    ASSERT_EQ(stat((dir / "fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, VSK_NewFileMode());
}

TEST(FileOutput, ALinkIsFollowedAndAFifoFedInPlace) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    std::filesystem::create_symlink("real/target.txt", dir / "link");
    for (const char* text : {"first", "second"}) {
        const Written written = WriteText(dir / "link", text);
        EXPECT_TRUE(written.opened && written.closed == 0) << text;
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "link")) << "the link was replaced";
        EXPECT_EQ(ReadFile(dir / "real/target.txt"), text);
    }

    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const int reader = open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Written fed = WriteText(dir / "fifo", "through");
    EXPECT_TRUE(fed.opened && fed.closed == 0);
    char bytes[64] = {};
    EXPECT_EQ(read(reader, bytes, sizeof bytes), 7);
    close(reader);
    EXPECT_EQ(std::string(bytes), "through");
    struct stat info {};
    ASSERT_EQ(lstat((dir / "fifo").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
}

TEST(FileOutput, ADashIsStandardOutput) {
    TempDir dir;
    const std::string caught = dir / "caught";
    const int saved = dup(STDOUT_FILENO);
    const int file = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    std::fflush(stdout);
    dup2(file, STDOUT_FILENO);
    const Written written = WriteText("-", "to the stream");
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(file);
    EXPECT_TRUE(written.opened && written.closed == 0);
    EXPECT_EQ(ReadFile(caught), "to the stream");
    EXPECT_FALSE(std::filesystem::exists("-")) << "a file named - was made";
}

// Renaming and deleting an output that is not closed yet: the new content is what moves, and
// the file it would have replaced goes, as when the file was emptied at its opening.
TEST(FileOutput, RenameAndDeleteBeforeClose) {
    TempDir dir;
    WriteFile(dir / "old.txt", "old");
    {
        VSK_FILE file(dir / "old.txt", NEW_FILE);
        ASSERT_EQ(file.WriteText("moved"), 5);
        WriteFile(dir / "taken.txt", "precious");
        EXPECT_EQ(file.Rename(dir / "taken.txt"), -1);
        EXPECT_EQ(ReadFile(dir / "taken.txt"), "precious");
        EXPECT_EQ(file.Rename(dir / "new.txt"), 0);
        EXPECT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(ReadFile(dir / "new.txt"), "moved");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"new.txt", "taken.txt"}));
    {
        VSK_FILE file(dir / "taken.txt", NEW_FILE);
        ASSERT_EQ(file.WriteText("gone"), 4);
        EXPECT_EQ(file.Delete(), 0);
        EXPECT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"new.txt"});
}

// Run as the nobody user (a child process that gives up root): a file without write permission
// and another user's file in a folder anyone may write are not opened, and stay as they were.
TEST(FileOutput, AFileTheUserCouldNotWriteInPlaceIsNotOpened) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to make files of another user and write them as nobody";
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
    struct Case {
        const char* name;
        mode_t mode;
    };
    for (const Case& c : {Case{"locked.txt", 0444}, Case{"theirs.txt", 0666}}) {
        const std::string path = dir / c.name;
        WriteFile(path, "old");
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        const pid_t child = fork();
        if (child == 0) {
            constexpr uid_t NOBODY = 65534;
            if (setresgid(NOBODY, NOBODY, NOBODY) != 0 || setresuid(NOBODY, NOBODY, NOBODY) != 0)
                _exit(2);
            _exit(WriteText(path, "new").opened ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.name << ": opened (1) or could not become nobody (2): " << status;
        EXPECT_EQ(ReadFile(path), "old") << c.name;
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"locked.txt", "theirs.txt"}));
}

} // namespace
