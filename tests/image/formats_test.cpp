// The image file writers against byte layouts written out by hand, and every reader against
// its writer for each format, kind and size.
#include "image_test_util.hpp"

#include <gtest/gtest.h>

namespace {

const char WINDOWS_PALETTE[] = "00000000 80000000 00800000 80800000 00008000 80008000 00808000"
                               "C0C0C000 80808000 FF000000 00FF0000 FFFF0000 0000FF00 FF00FF00"
                               "00FFFF00 FFFFFF00";
const char OS2_PALETTE[] = "000000 800000 008000 808000 000080 800080 008080 C0C0C0 808080"
                           "FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF";

// 16 x 16 of colour 1 with colour 12 in the top left cell: rows are stored bottom first, so
// the C is the first nibble of the last row.
VSK_IMAGE SixteenSquare() {
    VSK_IMAGE image = MakeImage(16, 16, 1);
    image.cells[0] = 12;
    return image;
}

std::vector<std::uint8_t> SixteenSquareRows() {
    std::string rows;
    for (int row = 0; row < 16; ++row)
        rows += row == 15 ? "C1111111 11111111 " : "11111111 11111111 ";
    return Hex(rows);
}

std::vector<std::uint8_t> Written(int format, const VSK_IMAGE& image) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(WriteImage(format, image, &bytes), 0);
    return bytes;
}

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

TEST(ImageWriters, WindowsIconAndCursorOf32By32) {
    VSK_IMAGE icon = MakeImage(32, 32, 4);
    icon.imageFlags = IMAGE_ICON;
    const auto iconBytes = Written(IMAGE_FORMAT_WINDOWS_ICON, icon);
    EXPECT_EQ(Read32(iconBytes, 14), 744u); // size of the image data
    EXPECT_EQ(Read32(iconBytes, 42), 640u); // image size
    EXPECT_EQ(iconBytes.size(), 22u + 744u);
    EXPECT_EQ(std::vector<std::uint8_t>(iconBytes.begin(), iconBytes.begin() + 22),
              Hex("0000 0100 0100 20 20 10 00 0000 0000 E8020000 16000000"));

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
    EXPECT_EQ(WriteImage(3, MakeImage(1, 1), &bytes), IMAGE_ERROR_INFORMATION);
}

// ---- round trips

// What a cell reads back as after a round trip through `format` as `kind`: formats without a
// mask show transparent as white (bitmaps) or colour 0 (XPM); cursors (every Windows icon
// file that is not an icon) keep black and white.
std::uint8_t Survivor(int format, std::uint16_t kind, std::uint8_t cell) {
    const bool masked =
        format == IMAGE_FORMAT_WINDOWS_ICON || (format == IMAGE_FORMAT_OS2 && kind != IMAGE_BITMAP);
    if (cell == IMAGE_TRANSPARENT && !masked && format != IMAGE_FORMAT_NATIVE)
        return format == IMAGE_FORMAT_XPM ? 0 : 15;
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
    return IMAGE_BITMAP;
}

struct Size {
    int width;
    int height;
};

TEST(ImageRoundTrip, EveryFormatKindAndSize) {
    const Size sizes[] = {{1, 1},     {2, 3},   {3, 5},   {7, 1},     {9, 4},    {15, 15},
                          {16, 16},   {17, 9},  {31, 2},  {32, 32},   {33, 33},  {64, 48},
                          {181, 181}, {255, 3}, {256, 2}, {1, 32767}, {32767, 1}};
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
                const bool keepsHotSpot = read.imageFlags == IMAGE_POINTER;
                EXPECT_EQ(read.hotSpotX, keepsHotSpot ? image.hotSpotX : 0);
                EXPECT_EQ(read.hotSpotY, keepsHotSpot ? image.hotSpotY : 0);
                std::vector<std::uint8_t> expected;
                for (const std::uint8_t cell : image.cells)
                    expected.push_back(Survivor(format, kind, cell));
                ASSERT_EQ(read.cells, expected);
            }
}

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
    EXPECT_EQ(read.Cell(1, 0), IMAGE_TRANSPARENT);
    EXPECT_EQ(read.Cell(15, 15), IMAGE_TRANSPARENT);
}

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

} // namespace
