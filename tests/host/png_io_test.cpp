// PNG files: what we write is read back by independent readers (netpbm's pngtopnm and Python's
// PIL), what they write we read, and hostile files are refused without harm.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/raster/png.hpp"

namespace host {
namespace {

// Python with PIL, as Debian installs it (another python earlier on PATH may lack PIL).
constexpr const char* PYTHON = "/usr/bin/python3";

// Each test gets a new directory of its own, and Path and Files work inside it, so a test can
// count what a write left there without seeing the files of another.
class PngTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/png_io_XXXXXX";
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and dir_ takes the name only once the directory exists.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // The single quotes keep the path one shell word, and the recursive delete also takes the
    // subdirectories, links and FIFO that tests make.
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Names that start with a dot are left out, "." and ".." among them. The order is whatever
    // readdir gives, so callers compare against a single name or a count.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d)) {
                if (e->d_name[0] != '.') {
                    names.emplace_back(e->d_name);
                }
            }
            closedir(d);
        }
        return names;
    }

    std::string dir_;
};

// True only when the shell ran and the command exited with 0. A program that is not installed
// gives a nonzero status and so counts as failure.
bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// Tries the import itself, so a missing interpreter and a missing module both answer false.
bool HavePil() {
    return Shell(std::string(PYTHON) + " -c 'import PIL' >/dev/null 2>&1");
}

// A binary PPM (P6, maxval 255), as both outside readers are asked to write.
bool ReadPpm(const std::string& path, Framebuffer* out) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    // Exactly one whitespace byte parts the header from the pixels. Skipping all whitespace here
    // could swallow a first pixel whose red is 10 or 32.
    in.get();
    if (!in || magic != "P6" || maxval != 255 || w <= 0 || h <= 0) {
        return false;
    }
    Framebuffer fb(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char rgb[3];
            // A file with too few pixels fails here, and *out is still untouched because the
            // picture is moved into it only at the end.
            if (!in.read(reinterpret_cast<char*>(rgb), 3)) {
                return false;
            }
            fb.SetPixel(x, y, Rgb(rgb[0], rgb[1], rgb[2]));
        }
    }
    *out = std::move(fb);
    return true;
}

// The colour depends on the position, so swapped axes or channels show up: pixel (3, 2) is red 21,
// green 22 and blue 6 ^ 0x5A = 92. The same size gives the same picture each time, so tests call
// this again to get the expected result.
Framebuffer Picture(int w, int h) {
    Framebuffer fb(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            fb.SetPixel(x, y,
                        Rgb(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                            static_cast<std::uint8_t>((x * y) ^ 0x5A)));
        }
    }
    fb.SetPixel(0, 0, 0xFFFFFF);
    fb.SetPixel(w - 1, h - 1, 0x000000);
    return fb;
}

// The CRC-32 that PNG chunks carry, computed bit by bit here so that the test's handmade files do
// not depend on the code under test.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only when a one is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// PNG stores its integers with the high byte first: 30 becomes the bytes 00 00 00 1E.
std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The length counts the data alone, while the checksum covers the type and the data. An empty IEND
// therefore has length 0 but still a checksum over its four letters.
std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data +
           BigEndian(Crc32(type + data));
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller goes on to read it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so comparisons with expected contents
// fail instead of stopping the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PngTest, OutsideReadersSeeWhatWeWrote) {
    const Framebuffer picture = Picture(37, 23);
    const std::string png = Path("picture.png");
    std::string error;
    ASSERT_TRUE(WritePng(picture, png, &error)) << error;

    struct Reader {
        const char* name;
        std::string command;
        bool available;
    };
    const std::string ppm = Path("out.ppm");
    // pngtopnm is marked as present without a check, so the test fails where it is missing. PIL is
    // optional and is only noted when absent.
    const Reader readers[] = {
        {"pngtopnm", "pngtopnm '" + png + "' > '" + ppm + "' 2>/dev/null", true},
        {"PIL",
         std::string(PYTHON) +
             " -c 'import sys; from PIL import Image; im = "
             "Image.open(sys.argv[1]).convert(\"RGB\");"
             " open(sys.argv[2], \"wb\").write(b\"P6 %d %d 255\\n\" % im.size + im.tobytes())' '" +
             png + "' '" + ppm + "'",
         HavePil()},
    };
    for (const Reader& r : readers) {
        if (!r.available) {
            std::printf("note: %s is not installed; not checked\n", r.name);
            continue;
        }
        // Without this, the picture left by the previous reader could pass for the output of the
        // next one.
        std::remove(ppm.c_str());
        ASSERT_TRUE(Shell(r.command)) << r.name << " could not read the file";
        Framebuffer seen;
        ASSERT_TRUE(ReadPpm(ppm, &seen)) << r.name;
        EXPECT_EQ(seen, picture) << r.name;
    }
    Framebuffer back;
    ASSERT_TRUE(ReadPng(png, &back, &error)) << error;
    EXPECT_EQ(back, picture);
}

TEST_F(PngTest, WeReadWhatPilWrites) {
    if (!HavePil()) {
        GTEST_SKIP() << "python3-pil is not installed";
    }
    // Each mode is written by PIL, and PIL's own RGB view of it is the expectation. RGBA uses
    // only full and no opacity, so that how the alpha is composed over black cannot differ.
    const char* script = R"PY(
import sys
from PIL import Image
d = sys.argv[1]
rgb = Image.new("RGB", (19, 7))
rgb.putdata([((x * 13) % 256, (y * 40) % 256, (x * y * 5) % 256) for y in range(7) for x in range(19)])
pal = rgb.quantize(colors=9)
gray = rgb.convert("L")
rgba = rgb.convert("RGBA")
rgba.putdata([(r, g, b, 0 if (r + g) % 3 == 0 else 255) for (r, g, b, a) in rgba.getdata()])
for name, im in (("rgb", rgb), ("palette", pal), ("gray", gray), ("rgba", rgba)):
    im.save(d + "/" + name + ".png")
    flat = Image.new("RGB", im.size)
    flat.paste(im.convert("RGBA"), (0, 0), im.convert("RGBA"))
    open(d + "/" + name + ".ppm", "wb").write(b"P6 %d %d 255\n" % im.size + flat.tobytes())
)PY";
    WriteFile(Path("make.py"), script);
    // The script gets the directory as its argument and leaves a .png and a .ppm there for each
    // mode, which the loop below pairs by name.
    ASSERT_TRUE(Shell(std::string(PYTHON) + " '" + Path("make.py") + "' '" + dir_ + "'"));
    for (const char* name : {"rgb", "palette", "gray", "rgba"}) {
        SCOPED_TRACE(name);
        Framebuffer expected, got;
        ASSERT_TRUE(ReadPpm(Path(std::string(name) + ".ppm"), &expected));
        std::string error;
        ASSERT_TRUE(ReadPng(Path(std::string(name) + ".png"), &got, &error)) << error;
        EXPECT_EQ(got, expected);
    }
}

TEST_F(PngTest, WritingReplacesTheFileWhole) {
    const std::string png = Path("screen.png");
    std::string error;
    ASSERT_TRUE(WritePng(Picture(10, 10), png, &error)) << error;
    // 10 x 10 and 20 x 5 both hold 100 pixels, so the comparison below also depends on the new
    // width and height having been written.
    ASSERT_TRUE(WritePng(Picture(20, 5), png, &error)) << error;
    Framebuffer back;
    ASSERT_TRUE(ReadPng(png, &back, &error)) << error;
    EXPECT_EQ(back, Picture(20, 5));
    EXPECT_EQ(Files(), std::vector<std::string>{"screen.png"}); // no temporary left behind
    struct stat st {};
    ASSERT_EQ(stat(png.c_str(), &st), 0);
    // mkstemp creates files with mode 0600, so the group's read bit shows that the finished
    // picture does not have such a private mode.
    EXPECT_NE(st.st_mode & S_IRGRP, 0u) << "a screenshot is not private";
}

TEST_F(PngTest, FailedWritesReportAndKeepWhatWasThere) {
    const std::string png = Path("keep.png");
    std::string error;
    ASSERT_TRUE(WritePng(Picture(8, 8), png, &error)) << error;
    const std::string before = ReadFile(png);

    // The text is cleared before each call, so that a message from an earlier one cannot satisfy
    // the check.
    error.clear();
    EXPECT_FALSE(WritePng(Framebuffer(), png, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(png), before);

    error.clear();
    EXPECT_FALSE(WritePng(Picture(4, 4), Path("no/such/dir/x.png"), &error));
    // The message has to name the path, so the user can tell which output failed.
    EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;

    ASSERT_EQ(mkdir(Path("adir").c_str(), 0755), 0);
    error.clear();
    EXPECT_FALSE(WritePng(Picture(4, 4), Path("adir"), &error)); // a directory is in the way
    EXPECT_FALSE(error.empty());
    struct stat st {};
    EXPECT_EQ(stat(Path("adir").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The two names are keep.png and adir.
    EXPECT_EQ(Files().size(), 2u) << "a temporary file was left behind";
}

// Screenshots are outputs like any other: "-" is standard output, a FIFO is fed in place, a
// link's target is replaced and the link stays, a replaced file keeps its mode, and a file the
// user could not write in place is refused.
TEST_F(PngTest, ScreenshotsFollowTheOutputRules) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    const Framebuffer picture = Picture(9, 7);
    std::string error;

    // Standard output, sent to a file of the test for the while.
    {
        const std::string caught = Path("caught");
        const int saved = dup(STDOUT_FILENO);
        const int file = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        // Text already buffered by the test must go to the real standard output first, or it would
        // land in the file ahead of the signature.
        std::fflush(stdout);
        dup2(file, STDOUT_FILENO);
        const bool written = WritePng(picture, "-", &error);
        std::fflush(stdout);
        // Standard output is restored before the checks, so that their failure messages are not
        // written into the caught file.
        dup2(saved, STDOUT_FILENO);
        close(saved);
        close(file);
        EXPECT_TRUE(written) << error;
        EXPECT_EQ(ReadFile(caught).substr(0, 8), signature);
        EXPECT_EQ(access("-", F_OK), -1) << "a file named - was made";
        EXPECT_EQ(access(Path("-").c_str(), F_OK), -1);
    }

    // A FIFO whose reader is there before the write.
    {
        const std::string fifo = Path("fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // A blocking open would wait for a writer, and the writer is this same thread a few lines
        // on. O_NONBLOCK lets the read end open at once.
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_TRUE(WritePng(picture, fifo, &error)) << error;
        char bytes[4096];
        // The bytes stay in the FIFO after the writer closes it because this read end is still
        // open. The 9 x 7 picture is small enough to fit in the pipe's buffer, so the write does
        // not have to wait for this read.
        const ssize_t got = read(reader, bytes, sizeof bytes);
        close(reader);
        ASSERT_GT(got, 8);
        EXPECT_EQ(std::string(bytes, 8), signature);
        struct stat st {};
        ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
    }

    // A relative link, dangling at first: its target is made, then replaced.
    {
        ASSERT_EQ(mkdir(Path("real").c_str(), 0755), 0);
        // A relative target is resolved from the link's own directory, not from the working
        // directory, so it names real/shot.png inside the test's directory.
        ASSERT_EQ(symlink("real/shot.png", Path("link").c_str()), 0);
        // Width 5 is written while the target does not exist yet, and width 6 replaces the file
        // that the first pass made.
        for (const int width : {5, 6}) {
            ASSERT_TRUE(WritePng(Picture(width, 3), Path("link"), &error)) << error;
            struct stat st {};
            // lstat looks at the link itself. stat would follow it and report the regular file
            // behind it.
            ASSERT_EQ(lstat(Path("link").c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
            Framebuffer back;
            ASSERT_TRUE(ReadPng(Path("real/shot.png"), &back, &error)) << error;
            EXPECT_EQ(back, Picture(width, 3));
        }
    }

    // A replaced file keeps its mode.
    {
        const std::string kept = Path("kept.png");
        WriteFile(kept, "old");
        ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
        ASSERT_TRUE(WritePng(picture, kept, &error)) << error;
        struct stat st {};
        ASSERT_EQ(stat(kept.c_str(), &st), 0);
        // The mask drops the file type bits and keeps the permissions with the set-id and sticky
        // bits.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadFile(kept).substr(0, 8), signature);
    }
}

// What WritePng answers for `path` when run by a user who is not root (a child process that
// gives up root for the nobody user): the error text, or "written".
std::string WrittenByAnotherUser(const Framebuffer& picture, const std::string& path) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        constexpr uid_t NOBODY = 65534;
        std::string error;
        // The group goes first, since after the user changes the process may no longer change its
        // group. Setting the real, effective and saved ids leaves no way back to root.
        if (setresgid(NOBODY, NOBODY, NOBODY) != 0 || setresuid(NOBODY, NOBODY, NOBODY) != 0) {
            error = "cannot become nobody";
        } else if (WritePng(picture, path, &error)) {
            error = "written";
        }
        const ssize_t ignored = write(channel[1], error.data(), error.size());
        static_cast<void>(ignored);
        // _exit skips the exit handlers and the flushing of output buffers copied from the parent,
        // so no test output appears twice, and the child does not run on into the tests.
        _exit(0);
    }
    // The read loop ends only when no write end is open, so the parent must close its own copy or
    // it would wait forever.
    close(channel[1]);
    std::string answer;
    char bytes[512];
    for (ssize_t got; (got = read(channel[0], bytes, sizeof bytes)) > 0;) {
        answer.append(bytes, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    // The child is reaped only after the pipe is drained, so it can never be stuck writing while
    // the parent waits for it.
    waitpid(child, &status, 0);
    return answer;
}

// A file the user could not write in place is left alone, with the reason: one without write
// permission, and another user's in a folder anyone may write (replacing it would take it over).
TEST_F(PngTest, AScreenshotNeverReplacesWhatTheUserCouldNotWrite) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root, to make files of another user and write them as nobody";
    }
    struct Case {
        const char* name;
        mode_t mode;
        const char* reason;
    };
    const Case cases[] = {
        {"locked.png", 0444, "not writable by you"},
        {"theirs.png", 0666, "belongs to another user"},
    };
    // mkdtemp makes the directory 0700. Opening it lets the nobody user create and rename files
    // there, so the folder's permissions alone would not prevent a replacement.
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    for (const Case& c : cases) {
        const std::string file = Path(c.name);
        WriteFile(file, "old");
        // The mode is set explicitly because the umask may have removed write bits when the file
        // was created.
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        const std::string answer = WrittenByAnotherUser(Picture(4, 4), file);
        EXPECT_NE(answer.find(c.reason), std::string::npos) << c.name << ": " << answer;
        EXPECT_EQ(ReadFile(file), "old") << c.name;
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        // The test runs as root, so the file starts with owner 0. A replacement made by the child
        // would belong to 65534.
        EXPECT_EQ(st.st_uid, 0u) << c.name << " changed owner";
    }
}

TEST_F(PngTest, HostileFilesAreRefusedAndChangeNothing) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    auto header = [&](std::uint32_t w, std::uint32_t h) {
        // IHDR data is 13 bytes: two sizes of four and these five. The explicit length keeps the
        // zero bytes, at which a plain C string would end. The checksum is correct, so a refusal
        // has to come from the sizes or the missing image data.
        return signature +
               Chunk("IHDR", BigEndian(w) + BigEndian(h) + std::string("\x08\x02\x00\x00\x00", 5));
    };
    std::string valid;
    {
        std::string error;
        ASSERT_TRUE(WritePng(Picture(30, 30), Path("valid.png"), &error)) << error;
        valid = ReadFile(Path("valid.png"));
    }
    std::string corrupt = valid;
    // The signature takes 8 bytes and the IHDR chunk 25, so the next chunk's data starts at byte
    // 41. The XOR value is not zero, so the byte surely changes and the chunk's checksum no longer
    // fits.
    corrupt[50] = static_cast<char>(corrupt[50] ^ 0x55); // inside the compressed image data
    struct Case {
        const char* name;
        std::string bytes;
    };
    // 100000 x 100000 is 10,000,000,000 pixels, more than 32 bits can count. 16000 x 16000 is
    // 256,000,000, which does fit, and must be refused all the same.
    const Case cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and then some bytes"},
        {"signature only", signature},
        {"huge dimensions", header(100000, 100000) + Chunk("IEND", "")},
        {"too many pixels", header(16000, 16000) + Chunk("IEND", "")},
        {"zero width", header(0, 10) + Chunk("IEND", "")},
        {"no image data", header(10, 10) + Chunk("IEND", "")},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"corrupt data", corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path("bad.png"), c.bytes);
        // The target starts with a known size and colour, so a failed read that resized it or
        // painted even one pixel would be noticed.
        Framebuffer out(3, 2, 0x123456);
        const Framebuffer before = out;
        std::string error;
        EXPECT_FALSE(ReadPng(Path("bad.png"), &out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, before);
    }
    Framebuffer out;
    std::string error;
    EXPECT_FALSE(ReadPng(Path("missing.png"), &out, &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

} // namespace
} // namespace host
