// Every output the tool writes follows one set of rules whatever its path names: "-" and the
// process's own standard output are written through the stream, a FIFO is fed in place, a
// symbolic link is followed and its target replaced, a file the user could not write in place
// is refused with the reason, and a replaced file keeps its mode and owner. No command writes
// over its own input. FIFOs and links are made in the test's scratch folder; no test names a
// device as an output.
#include "run_tool.hpp"
#include "temp_dir.hpp"

#include "storage/output_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace {

// ---- the rules on status data

struct KindCase {
    mode_t type;
    VSK_OUTPUT_KIND kind;
    int refusal;
};

TEST(OutputRules, EachKindOfFileIsWrittenItsOwnWay) {
    const KindCase cases[] = {
        {S_IFREG, VSK_OUTPUT_KIND::REPLACE, 0},      {S_IFIFO, VSK_OUTPUT_KIND::DIRECT, 0},
        {S_IFCHR, VSK_OUTPUT_KIND::DIRECT, 0},       {S_IFBLK, VSK_OUTPUT_KIND::DIRECT, 0},
        {S_IFDIR, VSK_OUTPUT_KIND::REPLACE, EISDIR}, {S_IFSOCK, VSK_OUTPUT_KIND::REPLACE, EINVAL},
    };
    for (const auto& c : cases) {
        struct stat info {};
        info.st_mode = c.type | 0644;
        int refusal = -1;
        EXPECT_EQ(VSK_OutputKindOf(info, &refusal), c.kind) << std::oct << c.type;
        EXPECT_EQ(refusal, c.refusal) << std::oct << c.type;
    }
}

TEST(OutputRules, AFileIsReplacedOnlyWhenItCouldBeWrittenInPlaceKeepingItsOwner) {
    struct {
        uid_t owner;
        bool canWrite;
        uid_t user;
        int refusal;
    } const cases[] = {
        {1000, true, 1000, 0},       // one's own writable file
        {1000, false, 1000, EACCES}, // one's own file without write permission
        {0, true, 1000, EPERM},      // another's file, writable through its group or others
        {1000, true, 0, 0},          // root gives the replacement the old owner
        {1000, false, 0, EACCES},    // what root cannot write either (a read-only file system)
    };
    for (const auto& c : cases) {
        struct stat info {};
        info.st_mode = S_IFREG | 0666;
        info.st_uid = c.owner;
        EXPECT_EQ(VSK_ReplaceRefusal(info, c.canWrite, c.user), c.refusal)
            << "owner " << c.owner << ", user " << c.user << ", writable " << c.canWrite;
    }
}

// ---- every output of the tool

class Outputs : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
        // A window (from the render fixture) and one image, so that every output command runs.
        const std::string window =
            (std::filesystem::path(VESK_TEST_FIXTURES).parent_path().parent_path() /
             "framework/fixtures/render/window.json")
                .string();
        ASSERT_EQ(RunTool({"build", window, "-o", file}).status, 0);
        const std::string xpm = "/* XPM */\nstatic char *x[] = {\n\"2 2 1 1\",\n"
                                "\"a c #000000\",\n\"aa\",\n\"aa\"};\n";
        WriteFileBytes(dir / "dot.xpm", std::vector<std::uint8_t>(xpm.begin(), xpm.end()));
        ASSERT_EQ(RunTool({"image", "import", file, dir / "dot.xpm"}).status, 0);
    }

    // Every command that writes a file the user names, writing `out`.
    std::vector<std::vector<std::string>> Commands(const std::string& out) const {
        return {{"dump", file, "-o", out},
                {"render", file, "main", "-o", out, "--screen", "320x240"},
                {"image", "show", file, "bitmap", "dot", "-o", out},
                {"image", "export", file, "bitmap", "dot", out, "--format", "xpm"}};
    }

    TempDir dir;
    const std::string file = dir / "w.dat";
};

TEST_F(Outputs, AFifoIsFedInPlace) {
    for (const auto& command : Commands(dir / "fifo")) {
        ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
        // The reading end is open before the tool starts, so its open for writing goes through.
        const int reader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const Result result = RunTool(command);
        EXPECT_EQ(result.status, 0) << command[0] << ": " << result.err;
        char buffer[65536];
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        ::close(reader);
        EXPECT_GT(got, 0) << command[0] << ": nothing came through the FIFO";
        struct stat info {};
        ASSERT_EQ(::lstat((dir / "fifo").c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << command[0] << " replaced the FIFO";
        ::unlink((dir / "fifo").c_str());
    }
}

TEST_F(Outputs, TheProcessesOwnStandardOutputIsWrittenThroughTheStream) {
    // The tool's standard output is a file of the test: writing "-" or /proc/self/fd/1 must put
    // the bytes there rather than replace the file behind it.
    const Result expected = RunTool({"dump", file});
    ASSERT_EQ(expected.status, 0);
    for (const std::string& out : {std::string("-"), std::string("/proc/self/fd/1")}) {
        const Result result = RunTool({"dump", file, "-o", out});
        EXPECT_EQ(result.status, 0) << out << ": " << result.err;
        EXPECT_EQ(result.out, expected.out) << out;
    }
}

TEST_F(Outputs, ALinkIsFollowedAndItsTargetReplaced) {
    std::filesystem::create_directory(dir / "real");
    for (const auto& command : Commands(dir / "link")) {
        std::filesystem::remove(dir / "real/target");
        std::filesystem::remove(dir / "link");
        // A relative link, dangling until the first write makes its target.
        std::filesystem::create_symlink("real/target", dir / "link");
        for (int round = 0; round < 2; ++round) {
            const Result result = RunTool(command);
            EXPECT_EQ(result.status, 0) << command[0] << ": " << result.err;
            EXPECT_TRUE(std::filesystem::is_symlink(dir / "link")) << command[0];
            EXPECT_GT(std::filesystem::file_size(dir / "real/target"), 0u) << command[0];
        }
    }
}

TEST_F(Outputs, ASaveThroughALinkReplacesItsTarget) {
    std::filesystem::rename(file, dir / "real.dat");
    std::filesystem::create_symlink("real.dat", file);
    ASSERT_EQ(RunTool({"put", file, "~NEW"}, "new").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(RunTool({"cat", dir / "real.dat", "~NEW"}).out, "new");
}

TEST_F(Outputs, NoCommandWritesOverItsOwnInput) {
    std::filesystem::create_symlink("w.dat", dir / "alias.dat");
    const std::string json = dir / "w.json";
    ASSERT_EQ(RunTool({"dump", file, "-o", json}).status, 0);
    std::vector<std::vector<std::string>> commands = Commands(file);
    const auto aliased = Commands(dir / "alias.dat");
    commands.insert(commands.end(), aliased.begin(), aliased.end());
    commands.push_back({"build", json, "-o", json});
    for (const auto& command : commands) {
        const auto fileBefore = ReadFileBytes(file);
        const auto jsonBefore = ReadFileBytes(json);
        const Result result = RunTool(command);
        EXPECT_EQ(result.status, 1) << command[0] << " " << command.back();
        EXPECT_NE(result.err.find("is the input file"), std::string::npos)
            << command[0] << ": " << result.err;
        EXPECT_EQ(ReadFileBytes(file), fileBefore) << command[0];
        EXPECT_EQ(ReadFileBytes(json), jsonBefore) << command[0];
    }
}

TEST_F(Outputs, AReplacedFileKeepsItsModeAndOwner) {
    // Root replaces another user's file: the new version is still that user's.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const std::string out = dir / "out.json";
    WriteFileBytes(out, {'x'});
    ASSERT_EQ(::chown(out.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    EXPECT_EQ(RunTool({"dump", file, "-o", out}).status, 0);
    EXPECT_EQ(RunTool({"put", file, "~NEW"}, "new").status, 0);
    for (const std::string& path : {out, file}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 65534u) << path;
        EXPECT_EQ(info.st_gid, 65534u) << path;
        EXPECT_EQ(info.st_mode & 07777, path == out ? 0640u : 0604u) << path;
    }
    EXPECT_GT(std::filesystem::file_size(out), 1u);
}

TEST_F(Outputs, AnUnprivilegedUserCannotReplaceWhatItCouldNotWriteInPlace) {
    // The tool runs as the user "nobody" (65534) through setpriv, which needs root.
    const char* setpriv = "/usr/bin/setpriv";
    if (::geteuid() != 0 || ::access(setpriv, X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    const std::vector<std::string> asNobody = {setpriv, "--reuid=65534", "--regid=65534",
                                               "--clear-groups"};
    ASSERT_EQ(::chmod(dir.path.c_str(), 0777), 0);
    // Root's file in a folder everyone may write, and nobody's own read-only file.
    const std::string roots = dir / "roots.dat", readOnly = dir / "readonly.dat";
    std::filesystem::copy_file(file, roots);
    ASSERT_EQ(::chmod(roots.c_str(), 0666), 0);
    std::filesystem::copy_file(file, readOnly);
    ASSERT_EQ(::chown(readOnly.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    struct {
        std::string file;
        uid_t owner;
        const char* reason;
    } const cases[] = {{roots, 0, "belongs to another user"},
                       {readOnly, 65534, "not writable by you"}};
    for (const auto& c : cases) {
        const auto before = ReadFileBytes(c.file);
        const Result result = FinishTool(*StartTool({"put", c.file, "~NEW"}, "new", {}, asNobody));
        EXPECT_EQ(result.status, 1) << c.file;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        struct stat info {};
        ASSERT_EQ(::stat(c.file.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner) << c.file;
        EXPECT_EQ(ReadFileBytes(c.file), before) << c.file;
    }
    // Nobody's own writable file is saved and stays nobody's.
    const std::string own = dir / "own.dat";
    std::filesystem::copy_file(file, own);
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0620), 0);
    const Result saved = FinishTool(*StartTool({"put", own, "~NEW"}, "new", {}, asNobody));
    EXPECT_EQ(saved.status, 0) << saved.err;
    struct stat info {};
    ASSERT_EQ(::stat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0620u);
}

} // namespace
