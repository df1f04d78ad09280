// Our image files against readers we did not write: Python's PIL (python3-pil) for Windows
// bitmaps, icons, cursors and XPM, netpbm (bmptopnm) for OS/2 bitmaps; and files those tools
// make, imported into the right cells, those of many colours (8-, 24- and 32-bit bitmaps,
// PNG, 32-bit and PNG icons) by nearest colour. A missing tool fails the test and names its
// package.
#include "image_test_util.hpp"

#include "tests/storage/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

const char PYTHON[] = "/usr/bin/python3";

// Prints "W H" and then "R G B A" for every pixel, top row first, as PIL reads the file.
const char PIL_DUMP[] = "import sys\n"
                        "from PIL import Image\n"
                        "im = Image.open(sys.argv[1])\n"
                        "im.load()\n"
                        "im = im.convert('RGBA')\n"
                        "print(im.size[0], im.size[1])\n"
                        "for p in im.getdata():\n"
                        "    print(*p)\n";

struct Rgba {
    // The channels are int and not a byte type because they are read from text with >>, which
    // would take a byte as one character: "128" would come in as the character 1.
    int red, green, blue, alpha;
    bool operator==(const Rgba&) const = default;
};

// GoogleTest prints a failed comparison of two colours through this operator; without it the
// message would show the raw bytes of the structs.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << c.red << "," << c.green << "," << c.blue << "," << c.alpha;
}

// The transparent cell is tested for first, so its value is not used as an index into
// imagePalette. It becomes 0,0,0 with alpha 0, and because == compares the four channels, a reader
// must give black under a transparent pixel as well as alpha 0.
Rgba ColorOf(std::uint8_t cell) {
    if (cell == IMAGE_TRANSPARENT)
        return {0, 0, 0, 0};
    const VSK_PALETTE_ENTRY& color = imagePalette[cell];
    return {color.red, color.green, color.blue, 255};
}

class OutsideReaders : public testing::Test {
protected:
    void SetUp() override {
        // GoogleTest builds a new fixture for each test, so the tools are looked for and the dump
        // script is written again before each one. A missing tool is just noted here; the REQUIRE
        // macros turn it into a failure in the tests that need it.
        int status = 0;
        RunShell(std::string(PYTHON) + " -c 'import PIL' 2>/dev/null", &status);
        havePil = status == 0;
        RunShell("command -v bmptopnm >/dev/null && command -v ppmtobmp >/dev/null", &status);
        haveNetpbm = status == 0;
        // sizeof counts the zero that ends the string literal; the - 1 keeps it out of the Python
        // source.
        WriteFileBytes(dir / "dump.py", Bytes(PIL_DUMP, PIL_DUMP + sizeof PIL_DUMP - 1));
    }

    // The pixels PIL reads from `bytes` saved as `name`.
    std::vector<Rgba> PilPixels(const Bytes& bytes, const std::string& name, int* width,
                                int* height) {
        WriteFileBytes(dir / name, bytes);
        int status = 0;
        // The / of TempDir binds tighter than +, so both paths are complete before they are joined
        // into the command line.
        std::istringstream out(
            RunShell(std::string(PYTHON) + " " + dir / "dump.py" + " " + dir / name, &status));
        // A function that returns a value cannot use ASSERT_EQ, so a failure here is recorded and
        // the reading goes on. With no output, *width and *height keep the zeros the caller put
        // there, and the caller's size check then ends the test.
        EXPECT_EQ(status, 0) << "PIL cannot read " << name;
        out >> *width >> *height;
        std::vector<Rgba> pixels;
        Rgba c{};
        // A pixel is stored after its four numbers have been read, so output cut short in the
        // middle of a pixel gives a smaller count, not a half-filled colour.
        while (out >> c.red >> c.green >> c.blue >> c.alpha)
            pixels.push_back(c);
        return pixels;
    }

    TempDir dir;
    bool havePil = false;
    bool haveNetpbm = false;
};

// This has to be a macro: FAIL() returns from the function it stands in, and from a helper
// function it would leave the test itself running. The semicolon comes from the place of use.
#define REQUIRE_PIL()                                                                              \
    if (!havePil)                                                                                  \
    FAIL() << PYTHON << " cannot import PIL: install the Debian package python3-pil"
#define REQUIRE_NETPBM()                                                                           \
    if (!haveNetpbm)                                                                               \
    FAIL() << "bmptopnm or ppmtobmp is missing: install the Debian package netpbm"

// Each row goes from PatternImage through WriteImage to a file that PIL decodes, and the pixels
// are then compared with the cells by index. This works because PIL_DUMP prints the top row first,
// the order of image.cells.
TEST_F(OutsideReaders, PilShowsOurFilesWithTheSameColours) {
    REQUIRE_PIL();
    struct Row {
        const char* name;
        int format;
        std::uint16_t kind;
        // Sizes differ in how rows end. At 4 bits a pixel, 13 pixels need 6.5 bytes of a bitmap
        // row padded to 8, while 16 pixels fill the 8 bytes exactly.
        int width, height;
    } rows[] = {
        {"a.bmp", IMAGE_FORMAT_WINDOWS_BITMAP, IMAGE_BITMAP, 13, 7},
        {"b.bmp", IMAGE_FORMAT_WINDOWS_BITMAP, IMAGE_BITMAP, 16, 16},
        {"c.ico", IMAGE_FORMAT_WINDOWS_ICON, IMAGE_ICON, 32, 32},
        {"d.ico", IMAGE_FORMAT_WINDOWS_ICON, IMAGE_ICON, 16, 16},
        {"e.cur", IMAGE_FORMAT_WINDOWS_ICON, IMAGE_POINTER, 32, 32},
        {"f.xpm", IMAGE_FORMAT_XPM, IMAGE_BITMAP, 9, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const VSK_IMAGE image = PatternImage(row.width, row.height, row.kind);
        Bytes bytes;
        ASSERT_EQ(WriteImage(row.format, image, &bytes), 0);
        int width = 0, height = 0;
        const std::vector<Rgba> pixels = PilPixels(bytes, row.name, &width, &height);
        ASSERT_EQ(width, row.width);
        ASSERT_EQ(height, row.height);
        // The counts must agree before the loop, which uses one index for both vectors.
        ASSERT_EQ(pixels.size(), image.cells.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint8_t cell = image.cells[i];
            Rgba expected = ColorOf(cell);
            // The bitmap kinds carry no transparency here: a transparent cell is expected as
            // colour 0 in XPM and as colour 15 in a Windows bitmap. Icons skip this branch and
            // keep the alpha of 0 that ColorOf gave.
            if (row.kind == IMAGE_BITMAP && cell == IMAGE_TRANSPARENT)
                expected = ColorOf(row.format == IMAGE_FORMAT_XPM ? 0 : 15);
            // For a cursor this replaces the expected colour altogether. Cell 4, for example, is
            // expected as colour 15, and a transparent cell as colour 0 with alpha 255.
            if (row.kind == IMAGE_POINTER)
                // PIL shows a cursor's colour bits without its mask: black or white.
                expected = ColorOf(cell == 0 || cell == IMAGE_TRANSPARENT ? 0 : 15);
            ASSERT_EQ(pixels[i], expected) << "cell " << i;
        }
    }
}

TEST_F(OutsideReaders, BmptopnmShowsOurOs2BitmapsWithTheSameColours) {
    REQUIRE_NETPBM();
    // The widths leave different padding at the end of a row: at 4 bits a pixel, 3 pixels take 1.5
    // bytes and 13 take 6.5, both short of a multiple of four, while 16 take 8.
    for (const int width : {13, 16, 3}) {
        const VSK_IMAGE image = PatternImage(width, 5);
        Bytes bytes;
        ASSERT_EQ(WriteImage(IMAGE_FORMAT_OS2, image, &bytes), 0);
        WriteFileBytes(dir / "os2.bmp", bytes);
        int status = 0;
        // pnmtoplainpnm turns the binary samples into decimal text, which the stream below can
        // read number by number.
        const std::string ppm = RunShell(
            "bmptopnm " + dir / "os2.bmp" + " 2>/dev/null | pnmtoplainpnm 2>/dev/null", &status);
        ASSERT_EQ(status, 0) << "bmptopnm cannot read our OS/2 bitmap";
        std::istringstream in(ppm);
        std::string magic;
        // The maximum is read to bring the stream to the first sample.
        int w = 0, h = 0, maximum = 0;
        in >> magic >> w >> h >> maximum;
        ASSERT_EQ(magic, "P3");
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, 5);
        for (const std::uint8_t cell : image.cells) {
            // PPM has no alpha, so 255 is set beforehand to match the opaque colours that ColorOf
            // returns.
            Rgba read{0, 0, 0, 255};
            in >> read.red >> read.green >> read.blue;
            ASSERT_EQ(read, ColorOf(cell == IMAGE_TRANSPARENT ? 15 : cell));
        }
    }
}

// A plain PPM of the pattern's colours (transparent cells as white).
std::string PatternPpm(const VSK_IMAGE& image) {
    // The maximum of 255 lets the palette values go in unscaled; a white cell becomes the line
    // "255 255 255". Samples need just white space between them, so one pixel to a line is valid.
    std::string text =
        "P3\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    for (const std::uint8_t cell : image.cells) {
        const Rgba c = ColorOf(cell == IMAGE_TRANSPARENT ? 15 : cell);
        text += std::to_string(c.red) + " " + std::to_string(c.green) + " " +
                std::to_string(c.blue) + "\n";
    }
    return text;
}

TEST_F(OutsideReaders, NetpbmFilesImportIntoTheRightCells) {
    REQUIRE_NETPBM();
    // 16 colours make 4-bit files; black and white alone 1-bit ones.
    VSK_IMAGE colours = PatternImage(17, 6);
    // Neither width fills its last bytes: 17 pixels of 4 bits take 8.5 bytes in a row of 12, and
    // 19 pixels of 1 bit take 19 bits in a row of 4 bytes.
    VSK_IMAGE blackAndWhite = PatternImage(19, 3);
    // The PPM shows transparent cells as white, so they are made white in the image too; otherwise
    // the imported cells could not equal the originals.
    for (std::uint8_t& cell : colours.cells)
        cell = cell == IMAGE_TRANSPARENT ? 15 : cell;
    // Odd cells become 15 and even ones 0 (7 gives 15, 8 gives 0), which leaves the two colours a
    // 1-bit file can hold.
    for (std::uint8_t& cell : blackAndWhite.cells)
        cell = cell % 2 ? 15 : 0;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // second is converted to it. The depth is a string because it goes straight into the command.
    for (const auto& [image, bits] : {std::pair{colours, "4"}, {blackAndWhite, "1"}}) {
        const std::string ppm = PatternPpm(image);
        WriteFileBytes(dir / "in.ppm", Bytes(ppm.begin(), ppm.end()));
        for (const char* flavour : {"-os2", "-windows"}) {
            SCOPED_TRACE(std::string(flavour) + " -bpp=" + bits);
            int status = 0;
            RunShell("ppmtobmp " + std::string(flavour) + " -bpp=" + bits + " " + dir / "in.ppm" +
                         " >" + dir / "made.bmp" + " 2>/dev/null",
                     &status);
            ASSERT_EQ(status, 0);
            VSK_IMAGE read;
            // Both flavours are read under the name made.bmp, so the name cannot tell OS/2 from
            // Windows; that has to come from the bytes.
            ASSERT_EQ(
                ImportImage(ChooseImportFormat("made.bmp"), ReadFileBytes(dir / "made.bmp"), &read),
                0);
            EXPECT_EQ(read.width, image.width);
            EXPECT_EQ(read.cells, image.cells);
        }
    }
}

TEST_F(OutsideReaders, PilFilesImportIntoTheRightCells) {
    REQUIRE_PIL();
    // PIL writes 1-bit bitmaps and icons; an 8 x 4 bitmap is 78 bytes, a file size that once
    // sent Windows bitmaps to the OS/2 reader.
    const char script[] = "import sys\n"
                          "from PIL import Image\n"
                          "d = sys.argv[1]\n"
                          "for (w, h, name) in ((8, 4, 'a.bmp'), (11, 5, 'b.bmp')):\n"
                          "    im = Image.new('1', (w, h))\n"
                          "    im.putdata([(x * 3 + y) % 2 for y in range(h) for x in range(w)])\n"
                          "    im.save(d + '/' + name)\n"
                          "im = Image.new('1', (32, 32))\n"
                          "im.putdata([(x // 4 + y) % 2 for y in range(32) for x in range(32)])\n"
                          "im.save(d + '/c.ico', bitmap_format='bmp', sizes=[(32, 32)])\n";
    WriteFileBytes(dir / "make.py", Bytes(script, script + sizeof script - 1));
    int status = 0;
    RunShell(std::string(PYTHON) + " " + dir / "make.py" + " " + dir.path, &status);
    ASSERT_EQ(status, 0);
    // The 78 bytes are a file header of 14, an info header of 40, two palette entries of 4 and
    // four rows of 4: 8 pixels take one byte, padded to four. If PIL wrote another layout, the
    // case this file stands for would no longer be tested.
    EXPECT_EQ(ReadFileBytes(dir / "a.bmp").size(), 78u);
    struct Row {
        const char* name;
        int width, height;
        // The names, sizes and formulas here must match those in the script above; step picks the
        // icon's formula when it is not 0.
        int step; // cells are ((x * 3 + y) % 2 or (x / 4 + y) % 2) x 15
    } rows[] = {{"a.bmp", 8, 4, 0}, {"b.bmp", 11, 5, 0}, {"c.ico", 32, 32, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VSK_IMAGE read;
        ASSERT_EQ(ImportImage(ChooseImportFormat(row.name), ReadFileBytes(dir / row.name), &read),
                  0);
        ASSERT_EQ(read.width, row.width);
        ASSERT_EQ(read.height, row.height);
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x) {
                // PIL's 1 is white and its 0 black. In a bitmap, x = 1, y = 0 gives 3 % 2 = 1 and
                // so cell 15; in the icon, x = 4, y = 1 gives (1 + 1) % 2 = 0 and so cell 0.
                const int bit = row.step ? (x / 4 + y) % 2 : (x * 3 + y) % 2;
                ASSERT_EQ(read.Cell(x, y), bit ? 15 : 0) << x << "," << y;
            }
    }
}

// The pixels of the many-colour files PIL makes below: each cell of PatternImage as its
// palette colour moved by up to 10 in each channel (so that the colour stays nearest to it; a
// transparent cell as white), and, where the file has alpha, an alpha that cycles around 128.
const char PIL_MANY_COLOURS[] =
    "import sys\n"
    "from PIL import Image\n"
    "d = sys.argv[1]\n"
    "palette = [(0,0,0),(0,0,128),(0,128,0),(0,128,128),(128,0,0),(128,0,128),(128,128,0),\n"
    "           (192,192,192),(128,128,128),(0,0,255),(0,255,0),(0,255,255),(255,0,0),\n"
    "           (255,0,255),(255,255,0),(255,255,255)]\n"
    "alphas = [0, 100, 127, 128, 200, 255]\n"
    "def index(x, y):\n"
    "    v = (x * 7 + y * 3) % 17\n"
    "    return 15 if v == 16 else v\n"
    "def moved(c, k):\n"
    "    return max(0, min(255, c + (k % 21) - 10))\n"
    "def colour(x, y):\n"
    "    r, g, b = palette[index(x, y)]\n"
    "    return (moved(r, x * 5 + y), moved(g, x + y * 11), moved(b, x * 3 + y * 7))\n"
    "def image(mode, w, h):\n"
    "    im = Image.new('RGBA', (w, h))\n"
    "    im.putdata([colour(x, y) + (alphas[(x + y) % 6],) for y in range(h) for x in range(w)])\n"
    "    return im if mode == 'RGBA' else im.convert(mode)\n"
    "image('RGB', 13, 7).save(d + '/rgb.bmp')\n"
    "image('RGBA', 13, 7).save(d + '/rgba.bmp')\n"
    "image('RGB', 13, 7).quantize(colors=200).save(d + '/p8.bmp')\n"
    "image('RGBA', 13, 7).save(d + '/rgba.png')\n"
    "image('RGB', 13, 7).quantize(colors=100).save(d + '/p.png')\n"
    "image('RGBA', 16, 16).save(d + '/rgba.ico', bitmap_format='bmp', sizes=[(16, 16)])\n"
    "image('RGBA', 16, 16).save(d + '/png.ico', sizes=[(16, 16)])\n"
    "grays = [0, 128, 192, 255]\n"
    "im = Image.new('L', (9, 4))\n"
    "im.putdata([moved(grays[(x + y) % 4], x * 3 + y) for y in range(4) for x in range(9)])\n"
    "im.save(d + '/gray.png')\n";

TEST_F(OutsideReaders, PilFilesOfManyColoursImportByNearestColour) {
    REQUIRE_PIL();
    WriteFileBytes(dir / "many.py",
                   Bytes(PIL_MANY_COLOURS, PIL_MANY_COLOURS + sizeof PIL_MANY_COLOURS - 1));
    int status = 0;
    RunShell(std::string(PYTHON) + " " + dir / "many.py" + " " + dir.path, &status);
    ASSERT_EQ(status, 0) << "PIL cannot make the files";
    // This repeats the script's alphas list and must keep its order, since both sides pick an
    // entry by (x + y) % 6.
    const int alphas[] = {0, 100, 127, 128, 200, 255};
    struct Row {
        const char* name;
        int width, height;
        bool alpha;           // the file keeps the alpha
        std::uint16_t kind;   // what the reader makes of it
        std::size_t bitCount; // bits per pixel at offset 28 of a bitmap (0: not a bitmap)
    } rows[] = {
        {"rgb.bmp", 13, 7, false, IMAGE_BITMAP, 24}, {"rgba.bmp", 13, 7, true, IMAGE_BITMAP, 32},
        {"p8.bmp", 13, 7, false, IMAGE_BITMAP, 8},   {"rgba.png", 13, 7, true, IMAGE_BITMAP, 0},
        {"p.png", 13, 7, false, IMAGE_BITMAP, 0},    {"rgba.ico", 16, 16, true, IMAGE_ICON, 0},
        {"png.ico", 16, 16, true, IMAGE_ICON, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes bytes = ReadFileBytes(dir / row.name);
        if (row.bitCount) {
            // The size is checked before bytes[28] is read. The depth check after it does not stop
            // the test, so the import is still tried on a file of another depth.
            ASSERT_GT(bytes.size(), 30u);
            EXPECT_EQ(bytes[28], row.bitCount) << "PIL wrote another kind of bitmap";
        }
        VSK_IMAGE read;
        std::string reason;
        ASSERT_EQ(ImportImage(ChooseImportFormat(row.name), bytes, &read, &reason), 0) << reason;
        EXPECT_EQ(read.imageFlags, row.kind);
        ASSERT_EQ(read.width, row.width);
        ASSERT_EQ(read.height, row.height);
        // The expected cells come from PatternImage, so the script's index() has to follow the
        // same pattern; its value 16, drawn as white, stands where the pattern has a transparent
        // cell.
        const VSK_IMAGE pattern = PatternImage(row.width, row.height);
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x) {
                const std::uint8_t cell = pattern.Cell(x, y);
                std::uint8_t expected = cell == IMAGE_TRANSPARENT ? 15 : cell;
                // Alpha below 128 makes a cell transparent whatever its colour. At x = 1, y = 1
                // the alpha is 127 and the cell transparent; at x = 2, y = 1 it is 128 and the
                // colour counts.
                if (row.alpha && alphas[(x + y) % 6] < 128)
                    expected = IMAGE_TRANSPARENT;
                ASSERT_EQ(read.Cell(x, y), expected) << x << "," << y;
            }
    }
    // Greys: black, dark grey, light grey and white, each moved a little.
    VSK_IMAGE gray;
    ASSERT_EQ(ImportImage(ChooseImportFormat("gray.png"), ReadFileBytes(dir / "gray.png"), &gray),
              0);
    ASSERT_EQ(gray.width, 9);
    // The script's greys 0, 128, 192 and 255 are palette colours 0, 8, 7 and 15, so 8 comes before
    // 7. At x = 1, y = 0 the file holds 128 + 3 - 10 = 121, which is nearest to colour 8.
    const std::uint8_t greys[] = {0, 8, 7, 15};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(gray.Cell(x, y), greys[(x + y) % 4]) << x << "," << y;
}

} // namespace
