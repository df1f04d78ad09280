// `vesk image` as a user runs it: import, export to every format and back, ls, show, and
// failures that report their code and leave the resource file as it was.
#include "crafted_files.hpp"
#include "image_test_util.hpp"

#include "tests/storage/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Drives the built command line tool through the shell and checks exit status, printed text and
// the files left behind. A test builds an image in memory or a crafted file, writes it into its
// own temporary directory, imports it into the resource file there, and then lists, exports or
// shows it. Exported files are read back in-process with ReadImage, so the tool's words and its
// bytes are checked separately. Calls within a test build on each other: an export needs the
// import before it, and the first import creates the resource file.
class ImageCommand : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing tool gives this
    // one message and not a run of shell errors.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
    }

    // Runs the tool with `args` (each quoted); its exit status, standard output in `out` and
    // standard error in `err`.
    int Tool(const std::vector<std::string>& args, std::string* out = nullptr,
             std::string* err = nullptr) {
        std::string command = VESK_TOOL;
        // The single quotes keep the shell from splitting an argument or expanding one such as
        // ~UI_MOUSE; an argument must therefore contain no single quote itself.
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        // RunShell collects standard output only, so standard error goes through a file. That file
        // stays in the directory and appears in any listing of it.
        command += " 2>'" + dir / "stderr" + "'";
        int status = 0;
        // A command that did not exit normally gives -1 here, which matches neither the 0 nor the
        // 1 the tests expect.
        const std::string output = RunShell(command, &status);
        if (out)
            *out = output;
        if (err) {
            const Bytes bytes = ReadFileBytes(dir / "stderr");
            *err = std::string(bytes.begin(), bytes.end());
        }
        return status;
    }

    // Returns void because ASSERT_EQ needs it. The assertion leaves only this helper, so the
    // calling test goes on without the file.
    void WriteImageFile(const std::string& name, int format, const VSK_IMAGE& image) {
        Bytes bytes;
        ASSERT_EQ(WriteImage(format, image, &bytes), 0);
        WriteFileBytes(dir / name, bytes);
    }

    TempDir dir;
    // Its initializer uses `dir`, so it must stay declared after it. Only the path is made here;
    // no file exists until an import succeeds.
    const std::string file = dir / "r.dat";
};

TEST_F(ImageCommand, ImportListExportEveryFormat) {
    // With 13 cells, a 4-bit row takes six and a half bytes, so the exports must handle a
    // half-used byte and row padding.
    const VSK_IMAGE image = PatternImage(13, 6, IMAGE_ICON);
    WriteImageFile("logo.cur.vsk", IMAGE_FORMAT_NATIVE, image);
    std::string out, err;
    // The image name ends at the first dot and the last extension picks the format: logo.cur.vsk
    // gives `logo`, a bitmap, although .cur comes earlier and the image was built as an icon.
    ASSERT_EQ(Tool({"image", "import", file, dir / "logo.cur.vsk"}, &out, &err), 0) << err;
    EXPECT_EQ(out, "bitmap logo 13 x 6\n");

    // What the tool says it wrote; the OS/2 choices name the Windows ones beside them.
    const std::string os2Bitmap = " (most programs read Windows bitmaps: name the file .wbmp or "
                                  "give --format wbmp)\n";
    const std::string os2Icon = " (most programs read Windows icons: name the file .wico or "
                                "give --format wico)\n";
    struct Row {
        const char* name;   // as typed
        const char* made;   // the file made
        int format;         // its reader
        std::uint16_t kind; // the kind it holds
        std::string said;   // standard output after "wrote FILE as "
    } rows[] = {
        {"a.vsk", "a.vsk", IMAGE_FORMAT_NATIVE, IMAGE_BITMAP, "a native image file\n"},
        {"a.xpm", "a.xpm", IMAGE_FORMAT_XPM, IMAGE_BITMAP, "an XPM image\n"},
        {"a.cur", "a.cur", IMAGE_FORMAT_WINDOWS_ICON, IMAGE_POINTER, "a Windows cursor\n"},
        {"a.ptr", "a.ptr", IMAGE_FORMAT_OS2, IMAGE_POINTER, "an OS/2 pointer\n"},
        {"b.bmp", "b.bmp", IMAGE_FORMAT_OS2, IMAGE_BITMAP, "an OS/2 bitmap" + os2Bitmap},
        {"c.wbmp", "c.bmp", IMAGE_FORMAT_WINDOWS_BITMAP, IMAGE_BITMAP, "a Windows bitmap\n"},
        {"d.obmp", "d.bmp", IMAGE_FORMAT_OS2, IMAGE_BITMAP, "an OS/2 bitmap" + os2Bitmap},
        {"e.ico", "e.ico", IMAGE_FORMAT_OS2, IMAGE_ICON, "an OS/2 icon" + os2Icon},
        {"f.wico", "f.ico", IMAGE_FORMAT_WINDOWS_ICON, IMAGE_ICON, "a Windows icon\n"},
        {"g.oico", "g.ico", IMAGE_FORMAT_OS2, IMAGE_ICON, "an OS/2 icon" + os2Icon},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The typed extension may choose a variant and not be kept: c.wbmp is written as c.bmp.
        // Hence the typed name goes in, and the made name is looked for afterwards.
        ASSERT_EQ(Tool({"image", "export", file, "bitmap", "logo", dir / row.name}, &out, &err), 0)
            << err;
        EXPECT_EQ(out, "wrote " + dir / row.made + " as " + row.said);
        VSK_IMAGE read;
        ASSERT_EQ(ReadImage(row.format, ReadFileBytes(dir / row.made), &read), 0);
        EXPECT_EQ(read.imageFlags, row.kind);
        EXPECT_EQ(read.width, 13);
        // Each file imports again into the directory its name says.
        const std::string again = std::string("x") + row.made;
        // The x prefix keeps these imports from replacing `logo`, which later rows still export.
        // The made names are all different, which matters because copy_file throws if its target
        // exists.
        std::filesystem::copy_file(dir / row.made, dir / again);
        ASSERT_EQ(Tool({"image", "import", file, dir / again}, &out, &err), 0) << err;
    }
    // Eleven imports leave nine entries: logo, ten copies, less one bitmap xa and one pointer xa
    // that were replaced.
    ASSERT_EQ(Tool({"image", "ls", file}, &out, &err), 0) << err;
    EXPECT_EQ(out, "bitmap logo 13 x 6\n"
                   "bitmap xa 13 x 6\n"
                   "bitmap xb 13 x 6\n"
                   "bitmap xc 13 x 6\n"
                   "bitmap xd 13 x 6\n"
                   "icon xe 13 x 6\n"
                   "icon xf 13 x 6\n"
                   "icon xg 13 x 6\n"
                   "mouse xa 13 x 6 hot spot 0, 0\n");
    // xa.vsk and xa.xpm both gave the bitmap xa, xa.cur and xa.ptr the pointer xa: each later
    // import replaced the image of the same name, and a bitmap's pointer has hot spot 0, 0.
    // The help names the choices that give the Windows forms other programs read.
    ASSERT_EQ(Tool({"--help"}, &out, &err), 0);
    EXPECT_NE(out.find(".wbmp and .wico (or --format wbmp, wico) write the Windows"),
              std::string::npos)
        << out;
}

TEST_F(ImageCommand, TheDirectoryDecidesTheHotSpot) {
    VSK_IMAGE pointer = PatternImage(8, 8, IMAGE_POINTER);
    // PatternImage would set 4, 7 for this size. Two unequal values of our own show a swapped x
    // and y as well as a default creeping in.
    pointer.hotSpotX = 3;
    pointer.hotSpotY = 5;
    WriteImageFile("arrow.cur", IMAGE_FORMAT_WINDOWS_ICON, pointer);
    WriteImageFile("plain.bmp", IMAGE_FORMAT_WINDOWS_BITMAP, PatternImage(8, 8));
    ASSERT_EQ(Tool({"image", "import", file, dir / "arrow.cur"}), 0);
    // The same cursor file goes in twice, under two directories, so both entries are called arrow
    // and neither replaces the other.
    ASSERT_EQ(Tool({"image", "import", file, dir / "arrow.cur", "--kind", "icon"}), 0);
    ASSERT_EQ(Tool({"image", "import", file, dir / "plain.bmp", "--kind", "mouse"}), 0);
    std::string out;
    ASSERT_EQ(Tool({"ls", file, "~UI_MOUSE"}, &out), 0);
    // An icon of 8 x 8 takes 68 bytes, 4 for the size and 64 cells. The pointers take 4 more, and
    // they alone list a hot spot.
    EXPECT_EQ(out, "- 0 72 arrow\n- 0 72 plain\n");
    ASSERT_EQ(Tool({"ls", file, "~UI_ICON"}, &out), 0);
    EXPECT_EQ(out, "- 0 68 arrow\n");
    ASSERT_EQ(Tool({"image", "ls", file}, &out), 0);
    EXPECT_EQ(out, "icon arrow 8 x 8\nmouse arrow 8 x 8 hot spot 3, 5\n"
                   "mouse plain 8 x 8 hot spot 0, 0\n");
}

std::string PngText(int width, int height) {
    // The pixel data is for 1 x 1 whatever size the header declares, so a large size is refused
    // without a large file.
    const auto png = crafted::RgbaPng(1, 1, Hex("00000000"), width, height);
    return std::string(png.begin(), png.end());
}

std::string RleBitmap() {
    // The fields are width, height, bits, colour count, compression, colour table and rows;
    // compression 1 is what gets this file refused.
    const auto bmp = crafted::WindowsBitmap({4, 2, 8, 1, 1, Hex("00000000"), Hex("0000")});
    return std::string(bmp.begin(), bmp.end());
}

TEST_F(ImageCommand, ImportsPngsAndBitmapsOfManyColoursByNearestColour) {
    // Alpha decides first: 0x80 still counts as a colour, bright green 10, while 0x10 gives a
    // transparent cell whatever its colour.
    WriteFileBytes(dir / "leaf.png", crafted::RgbaPng(3, 1, Hex("10F01080 F0F0F0FF 00000010")));
    // Bitmap pixels are stored blue first, so F01010 is a blue, cell 9, and C0C0C0 is cell 7. The
    // last two bytes pad the 6-byte row to 8.
    WriteFileBytes(dir / "sky.bmp",
                   crafted::WindowsBitmap({2, 1, 24, 0, 0, {}, Hex("F01010 C0C0C0 0000")}));
    std::string out, err;
    ASSERT_EQ(Tool({"image", "import", file, dir / "leaf.png"}, &out, &err), 0) << err;
    EXPECT_EQ(out, "bitmap leaf 3 x 1\n");
    ASSERT_EQ(Tool({"image", "import", file, dir / "sky.bmp"}, &out, &err), 0) << err;
    for (const auto& [name, cells] :
         {std::pair<std::string, std::vector<std::uint8_t>>{"leaf", {10, 15, IMAGE_TRANSPARENT}},
          {"sky", {9, 7}}}) {
        ASSERT_EQ(
            Tool({"image", "export", file, "bitmap", name, dir / (name + ".vsk")}, &out, &err), 0)
            << err;
        VSK_IMAGE read;
        ASSERT_EQ(ReadImage(IMAGE_FORMAT_NATIVE, ReadFileBytes(dir / (name + ".vsk")), &read), 0);
        EXPECT_EQ(read.cells, cells) << name;
    }
}

TEST_F(ImageCommand, AFailedImportWritesNothing) {
    WriteImageFile("logo.xpm", IMAGE_FORMAT_XPM, PatternImage(4, 4));
    ASSERT_EQ(Tool({"image", "import", file, dir / "logo.xpm"}), 0);
    const Bytes before = ReadFileBytes(file);
    const struct {
        const char* name;
        // Contents with zero bytes carry an explicit length, since a plain literal would end at
        // the first zero. Rows refused for their name alone have empty content.
        std::string content;
        const char* words;
    } rows[] = {
        {"logo.xpm", "not an image", "(error 12)"},
        {"logo.bmp", "BM", "(error 12)"},
        {"logo.ico", std::string("\0\0\1\0\1\0", 6), "(error 12)"},
        {"logo.vsk", std::string("\x10\0\x10\0", 4), "(error 1)"},
        {"logo.ptr",
         std::string("CP\x1a\0\0\0\0\0\0\0\x4a\0\0\0\x0c\0\0\0\x10\0\x11\0\1\0\4\0", 26),
         "(error 13)"},
        {"logo.cur", std::string("\0\0\2\0\1\0", 6), "(error 12)"},
        {".xpm", "", "cannot name an image"},
        {"logo.txt", "", "not an image file"},
        // What is refused, and why.
        {"logo.gif.png", "GIF89a", "(error 12): the file is a GIF image, which is not read"},
        {"big.png", PngText(200, 200), "(error 14): the image in the file is 200 x 200 pixels"},
        {"rle.bmp", RleBitmap(), "(error 13): run-length compressed rows"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row overwrites the good logo.xpm, which is no longer needed: its image is
        // already in the resource file.
        WriteFileBytes(dir / row.name, Bytes(row.content.begin(), row.content.end()));
        std::string err;
        EXPECT_EQ(
            Tool({"image", "import", file, dir / row.name, "--kind", "bitmap"}, nullptr, &err), 1);
        EXPECT_NE(err.find(row.words), std::string::npos) << err;
        // Most rows would import as the bitmap `logo`, so a partly read image would replace the
        // good one and show up in this byte comparison.
        EXPECT_EQ(ReadFileBytes(file), before);
    }
    std::string err;
    // logo.bmp is the two-byte file left by the loop above. A failed import must not create a
    // resource file either.
    EXPECT_EQ(Tool({"image", "import", dir / "new.dat", dir / "logo.bmp"}, nullptr, &err), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dat"));
    EXPECT_EQ(Tool({"image", "import", file, dir / "missing.bmp"}, nullptr, &err), 1);
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;
}

TEST_F(ImageCommand, ExportAndShowFailuresWriteNothing) {
    WriteImageFile("logo.xpm", IMAGE_FORMAT_XPM, PatternImage(4, 4));
    ASSERT_EQ(Tool({"image", "import", file, dir / "logo.xpm"}), 0);
    std::string err;
    EXPECT_EQ(Tool({"image", "export", file, "bitmap", "none", dir / "o.bmp"}, nullptr, &err), 1);
    EXPECT_NE(err.find("~UI_BITMAP~none: not found"), std::string::npos) << err;
    // The name exists, but only as a bitmap, so asking for it as an icon must fail.
    EXPECT_EQ(Tool({"image", "export", file, "icon", "logo", dir / "o.bmp"}, nullptr, &err), 1);
    EXPECT_EQ(Tool({"image", "export", file, "bitmap", "logo", dir / "o.png"}, nullptr, &err), 1);
    EXPECT_NE(err.find("--format"), std::string::npos) << err;
    EXPECT_EQ(Tool({"image", "export", file, "pixmap", "logo", dir / "o.bmp"}, nullptr, &err), 1);
    EXPECT_EQ(Tool({"image", "show", file, "bitmap", "none", "-o", dir / "o.png"}, nullptr, &err),
              1);
    EXPECT_EQ(Tool({"image", "rotate", file}, nullptr, &err), 1);
    // Neither o.bmp nor o.png may exist after the failures. `stderr` is the file Tool redirects
    // into. This check has to precede the export below, which does create o.png.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"logo.xpm", "r.dat", "stderr"}));
    // --format names the writer whatever the name says.
    std::string out;
    ASSERT_EQ(Tool({"image", "export", file, "bitmap", "logo", dir / "o.png", "--format", "wbmp"},
                   &out, &err),
              0)
        << err;
    EXPECT_EQ(out, "wrote " + dir / "o.png" + " as a Windows bitmap\n");
    VSK_IMAGE read;
    EXPECT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_BITMAP, ReadFileBytes(dir / "o.png"), &read), 0);
}

TEST_F(ImageCommand, ShowWritesAnRgbaPngTransparentWhereTransparent) {
    VSK_IMAGE image = MakeImage(3, 2);
    // Two rows of three, top row first; the transparent cell sits between two colours so that a
    // shift would be seen.
    image.cells = {12, IMAGE_TRANSPARENT, 1, 15, 0, 7};
    WriteImageFile("p.vsk", IMAGE_FORMAT_NATIVE, image);
    ASSERT_EQ(Tool({"image", "import", file, dir / "p.vsk", "--kind", "icon"}), 0);
    std::string err;
    ASSERT_EQ(Tool({"image", "show", file, "icon", "p", "-o", dir / "p.png"}, nullptr, &err), 0)
        << err;
    int status = 0;
    // PIL decodes the PNG independently of the project's own reader, so an error shared by writer
    // and reader cannot hide.
    const std::string pixels =
        RunShell("/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + dir / "p.png" +
                     "'); print(im.mode, im.size, list(im.getdata()))\"",
                 &status);
    ASSERT_EQ(status, 0) << "/usr/bin/python3 needs PIL: install the Debian package python3-pil";
    // Cell 12 comes back as opaque red and the transparent cell as four zeros; black, cell 0,
    // differs from it only in alpha.
    EXPECT_EQ(pixels, "RGBA (3, 2) [(255, 0, 0, 255), (0, 0, 0, 0), (0, 0, 128, 255), "
                      "(255, 255, 255, 255), (0, 0, 0, 255), (192, 192, 192, 255)]\n");
}

} // namespace
