// The image file writers against byte layouts written out by hand, and every reader against
// its writer for each format, kind and size.
#include "crafted_files.hpp"
#include "image_test_util.hpp"

#include <gtest/gtest.h>

namespace {

// Checks image writing byte for byte and then image reading, from plain 16-colour files up to
// files of many colours. The writer tests put the expected bytes together by hand, from the two
// palettes and the square's stored rows, and compare whole files. The round trips write a pattern,
// read it back and compare it with what Survivor and KindRead predict, since several formats
// cannot hold transparency, colours or kind. The later tests feed readers bytes no writer here
// made: hand-typed text, patched files and files built by the crafted helpers. The last test
// enters by file name through the import functions and checks error code and wording together.
const char WINDOWS_PALETTE[] = "00000000 80000000 00800000 80800000 00008000 80008000 00808000"
                               "C0C0C000 80808000 FF000000 00FF0000 FFFF0000 0000FF00 FF00FF00"
                               "00FFFF00 FFFFFF00";
const char OS2_PALETTE[] = "000000 800000 008000 808000 000080 800080 008080 C0C0C0 808080"
                           "FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF";

// 16 x 16 of colour 1 with colour 12 in the top left cell: rows are stored bottom first, so
// the C is the first nibble of the last row.
VSK_IMAGE SixteenSquare() {
    VSK_IMAGE image = MakeImage(16, 16, 1);
    // Cells run row by row from the top, so index 0 is the top left cell.
    image.cells[0] = 12;
    return image;
}

// Each row is 16 nibbles, 8 bytes, and needs no padding to reach a multiple of 4; the 16 rows make
// 128 bytes. The left pixel of a pair is the high nibble, so colour 12 at the left beside colour 1
// gives C1. Both bitmap tests share these rows.
std::vector<std::uint8_t> SixteenSquareRows() {
    std::string rows;
    for (int row = 0; row < 16; ++row)
        rows += row == 15 ? "C1111111 11111111 " : "11111111 11111111 ";
    return Hex(rows);
}

// EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. A refused write is therefore reported here, and the caller goes on
// with whatever bytes there are.
std::vector<std::uint8_t> Written(int format, const VSK_IMAGE& image) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(WriteImage(format, image, &bytes), 0);
    return bytes;
}

// The size is 14 + 40 bytes of headers, 16 table entries of 4 bytes and 128 bytes of rows: 54 + 64
// + 128 = 246, or F6. The rows start at 54 + 64 = 118, or 76, and the image size field holds 128,
// or 80.
TEST(ImageWriters, WindowsBitmapOf16By16Is246Bytes) {
    std::vector<std::uint8_t> expected = Hex("424D F6000000 0000 0000 76000000"
                                             "28000000 10000000 10000000 0100 0400 00000000"
                                             "80000000 00000000 00000000 00000000 10000000");
    const auto palette = Hex(WINDOWS_PALETTE);
    const auto rows = SixteenSquareRows();
    expected.insert(expected.end(), palette.begin(), palette.end());
    expected.insert(expected.end(), rows.begin(), rows.end());
    ASSERT_EQ(expected.size(), 246u);
    EXPECT_EQ(Written(IMAGE_FORMAT_WINDOWS_BITMAP, SixteenSquare()), expected);
}

// The information header here has 12 bytes with 16-bit width and height, and table entries have 3
// bytes, so the rows start at 14 + 12 + 48 = 74, or 4A. The size field holds 1A, 26, which is the
// two headers alone and not the file's length. One closing byte 0A after the rows brings the total
// to 74 + 128 + 1 = 203.
TEST(ImageWriters, Os2BitmapOf16By16Is203Bytes) {
    std::vector<std::uint8_t> expected =
        Hex("424D 1A000000 0000 0000 4A000000 0C000000 1000 1000 0100 0400");
    const auto palette = Hex(OS2_PALETTE);
    const auto rows = SixteenSquareRows();
    expected.insert(expected.end(), palette.begin(), palette.end());
    expected.insert(expected.end(), rows.begin(), rows.end());
    expected.push_back(0x0A);
    ASSERT_EQ(expected.size(), 203u);
    EXPECT_EQ(Written(IMAGE_FORMAT_OS2, SixteenSquare()), expected);
}

// Offset 14 is the data size in the directory entry, 8 bytes into the entry after the 6-byte file
// header; offset 42 is the image size, 20 bytes into the information header at 22. For the icon,
// 512 bytes of 4-bit rows and 128 of mask make 640, and 40 of header and 64 of table bring that to
// 744.
TEST(ImageWriters, WindowsIconAndCursorOf32By32) {
    VSK_IMAGE icon = MakeImage(32, 32, 4);
    icon.imageFlags = IMAGE_ICON;
    const auto iconBytes = Written(IMAGE_FORMAT_WINDOWS_ICON, icon);
    EXPECT_EQ(Read32(iconBytes, 14), 744u); // size of the image data
    EXPECT_EQ(Read32(iconBytes, 42), 640u); // image size
    EXPECT_EQ(iconBytes.size(), 22u + 744u);
    EXPECT_EQ(std::vector<std::uint8_t>(iconBytes.begin(), iconBytes.begin() + 22),
              Hex("0000 0100 0100 20 20 10 00 0000 0000 E8020000 16000000"));

    // A cursor is stored with 1 bit a pixel: 128 bytes of rows and 128 of mask make 256, and 40 of
    // header and 8 of a two-colour table bring that to 304, or 0130. In the entry the hot spot, 5
    // and 9, takes the four bytes where an icon has planes and bit count.
    VSK_IMAGE pointer = MakeImage(32, 32, 4);
    pointer.imageFlags = IMAGE_POINTER;
    pointer.hotSpotX = 5;
    pointer.hotSpotY = 9;
    const auto cursorBytes = Written(IMAGE_FORMAT_WINDOWS_ICON, pointer);
    EXPECT_EQ(Read32(cursorBytes, 14), 304u);
    EXPECT_EQ(Read32(cursorBytes, 42), 256u);
    EXPECT_EQ(cursorBytes.size(), 22u + 304u);
    EXPECT_EQ(std::vector<std::uint8_t>(cursorBytes.begin(), cursorBytes.begin() + 22),
              Hex("0000 0200 0100 20 20 00 00 0500 0900 30010000 16000000"));
}

// The one character of a pixel is its colour index as a hexadecimal digit. Colour 1 is 80 00 00 in
// the blue-first bitmap table but #000080 here. The second cell is transparent, which this format
// writes as colour 0, so the only row is "10".
TEST(ImageWriters, XpmOf2By1NamesColoursRedFirst) {
    VSK_IMAGE image = MakeImage(2, 1);
    image.cells = {1, IMAGE_TRANSPARENT};
    const auto bytes = Written(IMAGE_FORMAT_XPM, image);
    const std::string expected = "/* XPM */\n"
                                 "static char *vesk[] = {\n"
                                 "/* width height num_colors chars_per_pixel */\n"
                                 "\"2 1 16 1\",\n"
                                 "\"0 c #000000\",\n\"1 c #000080\",\n\"2 c #008000\",\n"
                                 "\"3 c #008080\",\n\"4 c #800000\",\n\"5 c #800080\",\n"
                                 "\"6 c #808000\",\n\"7 c #C0C0C0\",\n\"8 c #808080\",\n"
                                 "\"9 c #0000FF\",\n\"A c #00FF00\",\n\"B c #00FFFF\",\n"
                                 "\"C c #FF0000\",\n\"D c #FF00FF\",\n\"E c #FFFF00\",\n"
                                 "\"F c #FFFFFF\",\n"
                                 "\"10\"\n"
                                 "};\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

// The three images break one rule each: 8 cells where 3 x 3 needs 9, a cell value of 16 where
// colours end at 15, and 200 x 200 = 40000 cells, past the size limit. The same vector goes
// through all three calls, so the check that it is empty covers each refusal.
TEST(ImageWriters, RefuseInvalidImagesAndAppendNothing) {
    VSK_IMAGE wrongCells = MakeImage(3, 3);
    wrongCells.cells.pop_back();
    VSK_IMAGE badCell = MakeImage(2, 2);
    badCell.cells[1] = 16;
    const VSK_IMAGE tooLarge = MakeImage(200, 200);
    for (const int format : {1, 2, 4, 5, 6}) {
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(WriteImage(format, wrongCells, &bytes), IMAGE_ERROR_INFORMATION);
        EXPECT_EQ(WriteImage(format, badCell, &bytes), IMAGE_ERROR_INFORMATION);
        EXPECT_EQ(WriteImage(format, tooLarge, &bytes), IMAGE_ERROR_LIMIT);
        EXPECT_TRUE(bytes.empty());
    }
    std::vector<std::uint8_t> bytes;
    // Format number 3 has no writer, so even a valid image is refused; that is why the loops over
    // formats leave 3 out.
    EXPECT_EQ(WriteImage(3, MakeImage(1, 1), &bytes), IMAGE_ERROR_INFORMATION);
}

// ---- round trips

// What a cell reads back as after a round trip through `format` as `kind`: formats without a
// mask show transparent as white (bitmaps) or colour 0 (XPM); cursors (every Windows icon
// file that is not an icon) keep black and white.
std::uint8_t Survivor(int format, std::uint16_t kind, std::uint8_t cell) {
    // The OS/2 format has a mask only for icons and pointers, whereas a Windows icon file has one
    // whatever kind was written into it.
    const bool masked =
        format == IMAGE_FORMAT_WINDOWS_ICON || (format == IMAGE_FORMAT_OS2 && kind != IMAGE_BITMAP);
    // This must come before the cursor rule, so that transparency is settled first. The native
    // format has no mask in this sense, yet it keeps transparent cells and falls through to the
    // last line.
    if (cell == IMAGE_TRANSPARENT && !masked && format != IMAGE_FORMAT_NATIVE)
        return format == IMAGE_FORMAT_XPM ? 0 : 15;
    // A plain bitmap written as a Windows icon file also becomes a cursor, so its colours are lost
    // too: colour 4 reads back as 15, colour 0 stays 0, and transparent stays transparent through
    // the mask.
    if (format == IMAGE_FORMAT_WINDOWS_ICON && kind != IMAGE_ICON && cell != IMAGE_TRANSPARENT)
        return cell == 0 ? 0 : 15;
    return cell;
}

// The kind a file of `format` written as `kind` reads back as.
std::uint16_t KindRead(int format, std::uint16_t kind) {
    if (format == IMAGE_FORMAT_OS2)
        return kind;
    if (format == IMAGE_FORMAT_WINDOWS_ICON)
        return kind == IMAGE_ICON ? IMAGE_ICON : IMAGE_POINTER;
    // This covers the native format too: it keeps every cell but not the kind, so an icon written
    // to it reads back as a bitmap.
    return IMAGE_BITMAP;
}

struct Size {
    int width;
    int height;
};

TEST(ImageRoundTrip, EveryFormatKindAndSize) {
    // The sizes sit around the places where row padding changes: a mask row of 32 pixels fills 4
    // bytes exactly, and one of 33 needs 8. 255 and 256 lie on either side of what the one-byte
    // width of an icon entry can hold. 181 x 181 = 32761 cells and the two strips of 32767 come
    // close to the size limit.
    const Size sizes[] = {{1, 1},     {2, 3},   {3, 5},   {7, 1},     {9, 4},    {15, 15},
                          {16, 16},   {17, 9},  {31, 2},  {32, 32},   {33, 33},  {64, 48},
                          {181, 181}, {255, 3}, {256, 2}, {1, 32767}, {32767, 1}};
    // Five formats, three kinds and 17 sizes make 255 round trips. A failed ASSERT ends the whole
    // test, and the trace names the combination that did it.
    for (const int format : {1, 2, 4, 5, 6})
        for (const std::uint16_t kind : {IMAGE_BITMAP, IMAGE_ICON, IMAGE_POINTER})
            for (const Size size : sizes) {
                SCOPED_TRACE("format " + std::to_string(format) + " kind " + std::to_string(kind) +
                             " size " + std::to_string(size.width) + "x" +
                             std::to_string(size.height));
                const VSK_IMAGE image = PatternImage(size.width, size.height, kind);
                std::vector<std::uint8_t> bytes;
                ASSERT_EQ(WriteImage(format, image, &bytes), 0);
                VSK_IMAGE read;
                ASSERT_EQ(ReadImage(format, bytes, &read), 0);
                ASSERT_EQ(read.width, image.width);
                ASSERT_EQ(read.height, image.height);
                EXPECT_EQ(read.imageFlags, KindRead(format, kind));
                // The hot spot follows the kind that was read, not the one written: a bitmap saved
                // as a Windows icon file comes back as a pointer and must bring its hot spot
                // along, while a pointer saved as XPM must come back with 0, 0.
                const bool keepsHotSpot = read.imageFlags == IMAGE_POINTER;
                EXPECT_EQ(read.hotSpotX, keepsHotSpot ? image.hotSpotX : 0);
                EXPECT_EQ(read.hotSpotY, keepsHotSpot ? image.hotSpotY : 0);
                std::vector<std::uint8_t> expected;
                for (const std::uint8_t cell : image.cells)
                    expected.push_back(Survivor(format, kind, cell));
                ASSERT_EQ(read.cells, expected);
            }
}

// In the 16-bit field of a cursor entry -3 is FFFD, which must be read as signed and not as 65533.
// 32767 lies far outside the 8 x 8 image, so hot spots must not be clamped to its size either.
TEST(ImageRoundTrip, NegativeHotSpotsSurviveThePointerFormats) {
    VSK_IMAGE image = PatternImage(8, 8, IMAGE_POINTER);
    image.hotSpotX = -3;
    image.hotSpotY = 32767;
    for (const int format : {IMAGE_FORMAT_OS2, IMAGE_FORMAT_WINDOWS_ICON}) {
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(WriteImage(format, image, &bytes), 0);
        VSK_IMAGE read;
        ASSERT_EQ(ReadImage(format, bytes, &read), 0);
        EXPECT_EQ(read.hotSpotX, -3);
        EXPECT_EQ(read.hotSpotY, 32767);
    }
}

// ---- colours

TEST(ImageReaders, WindowsBitmapColourOutsideThePaletteIsTransparent) {
    std::vector<std::uint8_t> bytes = Written(IMAGE_FORMAT_WINDOWS_BITMAP, SixteenSquare());
    // Colour 1 of the table (blue) becomes 01 02 03, a colour none of the 16 has.
    bytes[54 + 4] = 1;
    bytes[54 + 5] = 2;
    bytes[54 + 6] = 3;
    VSK_IMAGE read;
    ASSERT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_BITMAP, bytes, &read), 0);
    EXPECT_EQ(read.Cell(0, 0), 12);
    // In this 4-bit file a table colour has to match a palette colour exactly, or its pixels turn
    // transparent; bitmaps of 8 bits and more take the nearest colour instead. Cell 15, 15 lies in
    // the first stored row, so both ends of the pixel data are covered.
    EXPECT_EQ(read.Cell(1, 0), IMAGE_TRANSPARENT);
    EXPECT_EQ(read.Cell(15, 15), IMAGE_TRANSPARENT);
}

// The quoted words inside the comment must be skipped, or they would be taken for the line of
// sizes. Only the colour after the key c counts, not the symbolic name after s or the mono colour
// after m. Components may have one, two or four digits: #00f is light blue, and #FFFFFFFFFFFF is
// white.
TEST(ImageReaders, XpmOfAnotherProgram) {
    // Two characters per pixel, keyed colours in red-first order and in other spellings,
    // "None", a colour outside the palette, and a comment holding a quote.
    const std::string text = "/* XPM */\n"
                             "static const char *other[] = {\n"
                             "/* \"not a string\" */\n"
                             "\"4 2 6 2 0 0\",\n"
                             "\"aa s red c #FF0000\",\n"
                             "\"bb c None\",\n"
                             "\"cc c #00f\",\n"
                             "\"dd m white c #FFFFFFFFFFFF\",\n"
                             "\"ee c #123456\",\n"
                             "\"ff c #000080\",\n"
                             "\"aabbccdd\",\n"
                             "\"eeffzzaa\"};\n";
    VSK_IMAGE read;
    ASSERT_EQ(
        ReadImage(IMAGE_FORMAT_XPM, std::vector<std::uint8_t>(text.begin(), text.end()), &read), 0);
    ASSERT_EQ(read.width, 4);
    ASSERT_EQ(read.height, 2);
    // light red, transparent, light blue, white; then the colour outside the palette takes
    // index 0 (the first no colour claimed), blue, an unknown code, light red.
    EXPECT_EQ(read.cells, (std::vector<std::uint8_t>{12, IMAGE_TRANSPARENT, 9, 15, 0, 1,
                                                     IMAGE_TRANSPARENT, 12}));
}

// ---- files of many colours

// Nearest is the least squared distance of red, green and blue; of two as near, the lower index.
TEST(NearestColour, LeastSquaredDistanceTiesToTheLowerIndex) {
    // The two exact ties among the greys and blues show why the order matters: 00 00 40 is 64 away
    // from both black and blue, and black wins as index 0. For FF FF F0, white is 15^2 = 225 away
    // and light yellow 240^2 = 57600.
    struct Case {
        std::uint8_t red, green, blue;
        std::uint8_t index;
    } cases[] = {
        {0x00, 0x00, 0x40, 0},  // 64 from black and from blue
        {0x40, 0x40, 0x40, 0},  // 3 x 64^2 from black and from dark grey
        {0xA0, 0xA0, 0xA0, 7},  // 3 x 32^2 from light grey and from dark grey
        {0x70, 0x08, 0x00, 4},  // red: 16^2 + 8^2
        {0xF0, 0x10, 0x10, 12}, // light red
        {0xFF, 0xFF, 0xF0, 15}, // white, not light yellow
        {0x00, 0x80, 0x81, 3},  // cyan
    };
    // The components are widened to int for the message because a stream prints a std::uint8_t as
    // a character.
    for (const Case& c : cases)
        EXPECT_EQ(NearestPaletteIndex(c.red, c.green, c.blue), c.index)
            << int{c.red} << "," << int{c.green} << "," << int{c.blue};
    // Each palette colour is at distance 0 from itself, and with ties going to the lower index
    // this holds only while no colour appears twice in the palette.
    for (int i = 0; i < IMAGE_COLORS; ++i)
        EXPECT_EQ(
            NearestPaletteIndex(imagePalette[i].red, imagePalette[i].green, imagePalette[i].blue),
            i);
    // Alpha decides before colour: below 128 the cell is transparent, and from 128 on the pixel
    // counts as fully opaque.
    EXPECT_EQ(CellOfPixel(0xFF, 0, 0, 127), IMAGE_TRANSPARENT);
    EXPECT_EQ(CellOfPixel(0xFF, 0, 0, 128), 12);
}

// Each pixel row below is bottom first in the file: the first stored row is the image's last.
TEST(ManyColourReaders, WindowsBitmapsOf8To32Bits) {
    // The braces fill the bitmap in member order: width, height, bits, colours used, compression,
    // table, rows. In the first case the stored row 00 01 02 plus a padding byte is the lower one;
    // its table colours are near light yellow, light blue and black, giving 14, 9, 0 after the
    // upper row's 0, 0, 0. In the 16-bit case 007C is the little-endian 7C00, five full bits of
    // red, so 12.
    struct Case {
        const char* label;
        crafted::Bitmap bitmap;
        std::vector<std::uint8_t> cells;
    } cases[] = {
        {"8 bits through a table of colours outside the palette",
         {3, 2, 8, 3, 0, Hex("10F0F000 F0101000 40404000"), Hex("00010200 02020200")},
         {0, 0, 0, 14, 9, 0}},
        {"8 bits, a value past the table is transparent",
         {2, 1, 8, 1, 0, Hex("FFFFFF00"), Hex("00050000")},
         {15, IMAGE_TRANSPARENT}},
        {"24 bits", {2, 1, 24, 0, 0, {}, Hex("0000FF 10E010 0000")}, {12, 10}},
        {"32 bits with alpha",
         {2, 1, 32, 0, 0, {}, Hex("0000FF7F 0000FF80")},
         {IMAGE_TRANSPARENT, 12}},
        {"32 bits whose every alpha is 0 are opaque",
         {2, 1, 32, 0, 0, {}, Hex("0000FF00 FF000000")},
         {12, 9}},
        {"32 bits of bit fields", {1, 1, 32, 0, 3, {}, Hex("00FF00FF")}, {10}},
        {"16 bits of five bits each", {2, 1, 16, 0, 0, {}, Hex("007C E003")}, {12, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        VSK_IMAGE read;
        std::string reason;
        // The reader's reason is streamed into the failure message, so a refused case says why.
        ASSERT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_BITMAP, crafted::WindowsBitmap(c.bitmap), &read,
                            &reason),
                  0)
            << reason;
        EXPECT_EQ(read.width, c.bitmap.width);
        EXPECT_EQ(read.cells, c.cells);
    }
}

TEST(ManyColourReaders, IconsOf8To32BitsAndPngData) {
    // 2 x 1, the right pixel masked.
    const auto mask = Hex("40000000");
    // The mask byte 40 is binary 0100 0000, and the leftmost pixel is the top bit, so pixel 1 is
    // masked. In the alpha case the left pixel has alpha 10, or 16, and turns transparent although
    // unmasked, while the masked right one stays colour 9. Bitmap pixels are blue first and PNG
    // pixels red first, so FF0000FF is blue in the icon images here but would be red in PNG data.
    struct Case {
        const char* label;
        std::vector<std::uint8_t> file;
        std::vector<std::uint8_t> cells;
    } cases[] = {
        {"8 bits with its mask",
         crafted::IconFile(
             crafted::IconImage({2, 1, 8, 2, 0, Hex("00FF0000 FFFFFF00"), Hex("00010000")}, mask),
             2, 1),
         {10, IMAGE_TRANSPARENT}},
        {"24 bits with its mask",
         crafted::IconFile(
             crafted::IconImage({2, 1, 24, 0, 0, {}, Hex("FF0000 FF0000 0000")}, mask), 2, 1),
         {9, IMAGE_TRANSPARENT}},
        {"32 bits: the alpha decides, not the mask",
         crafted::IconFile(crafted::IconImage({2, 1, 32, 0, 0, {}, Hex("FF000010 FF0000FF")}, mask),
                           2, 1),
         {IMAGE_TRANSPARENT, 9}},
        {"32 bits without alpha: the mask decides",
         crafted::IconFile(crafted::IconImage({2, 1, 32, 0, 0, {}, Hex("FF000000 FF000000")}, mask),
                           2, 1),
         {9, IMAGE_TRANSPARENT}},
        {"PNG data",
         crafted::IconFile(crafted::RgbaPng(2, 1, Hex("00FF00FF FFFFFF7F")), 2, 1),
         {10, IMAGE_TRANSPARENT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        VSK_IMAGE read;
        std::string reason;
        ASSERT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_ICON, c.file, &read, &reason), 0) << reason;
        EXPECT_EQ(read.imageFlags, IMAGE_ICON);
        EXPECT_EQ(read.cells, c.cells);
    }
    // A cursor of PNG data keeps its hot spot.
    VSK_IMAGE cursor;
    // The last three arguments are type 2, a cursor, and the hot spot 1, 0. PNG data has no place
    // for either, so both must come from the file header and the directory entry.
    ASSERT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_ICON,
                        crafted::IconFile(crafted::RgbaPng(2, 1, Hex("00FF00FF FFFFFF7F")), 2, 1, 2,
                                          1, 0),
                        &cursor),
              0);
    EXPECT_EQ(cursor.imageFlags, IMAGE_POINTER);
    EXPECT_EQ(cursor.hotSpotX, 1);
}

// Icons of other programs list several sizes, often the largest first: the first entry that
// makes an image is read.
TEST(ManyColourReaders, AnIconReadsItsFirstEntryThatFits) {
    // Only the PNG header claims 256 x 256; the data holds a single pixel. The claimed 65536 cells
    // are over the limit, which is enough to make the reader pass over this entry.
    const auto large = crafted::RgbaPng(1, 1, Hex("00000000"), 256, 256);
    const auto small = crafted::RgbaPng(2, 1, Hex("00FF00FF FFFFFFFF"));
    std::vector<std::uint8_t> file = Hex("0000 0100 0200");
    // Offsets count from the start of the file: 6 bytes of header and two entries of 16 put the
    // first image at 38 and the second right behind it.
    const std::uint32_t first = 6 + 2 * 16;
    const std::uint32_t second = first + static_cast<std::uint32_t>(large.size());
    for (const auto& [size, length, offset] :
         {std::tuple<int, std::size_t, std::uint32_t>{0, large.size(), first},
          {2, small.size(), second}}) {
        // Width and height bytes (0 for 256), colour count, reserved, planes, bit count.
        const auto height = static_cast<std::uint8_t>(size ? 1 : 0);
        // These 8 bytes and the length and offset of 4 bytes each make up the 16 bytes that the
        // offsets above count on.
        file.insert(file.end(), {static_cast<std::uint8_t>(size), height, 0, 0, 1, 0, 32, 0});
        crafted::Put32(&file, static_cast<std::uint32_t>(length));
        crafted::Put32(&file, offset);
    }
    // The images must follow in the order in which their offsets were worked out, the large one
    // first.
    file.insert(file.end(), large.begin(), large.end());
    file.insert(file.end(), small.begin(), small.end());
    VSK_IMAGE read;
    ASSERT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_ICON, file, &read), 0);
    EXPECT_EQ(read.cells, (std::vector<std::uint8_t>{10, 15}));
    // With only the large one, that one is read, and is too large.
    Patch16(&file, 4, 1);
    std::string reason;
    // The entry count at byte 4 is now 1, but the first entry still points to 38, so its image is
    // found although the second entry's 16 bytes remain in between. With no other entry to turn
    // to, the size error of this one is reported.
    EXPECT_EQ(ReadImage(IMAGE_FORMAT_WINDOWS_ICON, file, &read, &reason), IMAGE_ERROR_LIMIT);
    EXPECT_EQ(reason, "the image in the file is 256 x 256 pixels");
}

// PNG rows come top first, so the cells follow the order of the bytes. Alpha 80 is just opaque and
// 7F just transparent. C8 C8 C8 is 3 x 8^2 = 192 from light grey and 3 x 55^2 = 9075 from white,
// so it becomes 7.
TEST(ManyColourReaders, PngFiles) {
    VSK_IMAGE read;
    ASSERT_EQ(ReadImage(IMAGE_FORMAT_PNG,
                        crafted::RgbaPng(2, 2, Hex("FF000080 00FF00FF 0000FF7F C8C8C8FF")), &read),
              0);
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.imageFlags, IMAGE_BITMAP);
    EXPECT_EQ(read.cells, (std::vector<std::uint8_t>{12, 10, IMAGE_TRANSPARENT, 7}));
}

// Import says what it refused and why.
TEST(ManyColourReaders, RefusalsSayWhy) {
    crafted::Bitmap compressed{3, 2, 8, 1, 1, Hex("00000000"), {}};
    crafted::Bitmap planes{3, 2, 24, 0, 0, {}, {}};
    std::vector<std::uint8_t> twoPlanes = crafted::WindowsBitmap(planes);
    // The planes field is at 26: 14 bytes of file header, then 4 each for header size, width and
    // height.
    Patch16(&twoPlanes, 26, 2);
    const std::string gif = "GIF89a and the rest";
    // Where both name and contents are at fault for the reader, the reason must say what the file
    // really is. The PNG that claims 181 x 182 = 32942 cells is refused, though 181 x 181 passes
    // the round trips. The bitmap of height -2 brings its own 24 bytes, two rows of 9 bytes padded
    // to 12, because the zero rows made for an empty vector are sized from the height, and -2
    // would become a huge count.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int code;
        std::string reason;
    } cases[] = {
        {"a.bmp", crafted::WindowsBitmap(compressed), IMAGE_ERROR_INFORMATION,
         "run-length compressed rows: save the bitmap uncompressed"},
        {"a.bmp", twoPlanes, IMAGE_ERROR_INFORMATION,
         "2 planes: only bitmaps of one plane are read"},
        {"a.bmp", crafted::RgbaPng(1, 1, Hex("00000000")), IMAGE_ERROR_HEADER,
         "the file is a PNG image: name it .png"},
        {"a.png", std::vector<std::uint8_t>(gif.begin(), gif.end()), IMAGE_ERROR_HEADER,
         "the file is a GIF image, which is not read: save it as PNG"},
        {"a.png", crafted::RgbaPng(1, 1, Hex("00000000"), 181, 182), IMAGE_ERROR_LIMIT,
         "the image in the file is 181 x 182 pixels"},
        {"a.bmp", crafted::WindowsBitmap({3, -2, 24, 0, 0, {}, crafted::Bytes(24, 0)}),
         IMAGE_ERROR_INFORMATION, "a negative height: bitmaps stored top row first are not read"},
        {"a.ico", crafted::WindowsBitmap(planes), IMAGE_ERROR_HEADER,
         "the file is a bitmap: name it .bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        VSK_IMAGE read;
        std::string reason;
        // The format is chosen from the name alone, so a PNG named a.bmp goes to the bitmap
        // reader, which refuses it and names the right extension.
        EXPECT_EQ(ImportImage(ChooseImportFormat(c.name), c.bytes, &read, &reason), c.code);
        EXPECT_EQ(reason, c.reason);
    }
}

} // namespace
