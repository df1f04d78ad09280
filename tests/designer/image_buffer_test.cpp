// The image value of the image editor: the record it comes from and goes back to, new images,
// cells, the colours the screen shows, resizing with the old cells centred, the sizes the size
// fields allow, and the hot spot.
#include "image_grid.hpp"

#include "tests/image/image_test_util.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ImageBuffer, RecordsComeBackWithoutLoss) {
    // Every kind, transparent cells, a hot spot, a size past what the size fields make.
    for (const VSK_IMAGE& image :
         {PatternImage(13, 6, IMAGE_BITMAP), PatternImage(32, 32, IMAGE_ICON),
          PatternImage(7, 9, IMAGE_POINTER), PatternImage(200, 100, IMAGE_BITMAP)}) {
        DGN_IMAGE_BUFFER buffer(1, 1);
        ASSERT_EQ(DGN_IMAGE_BUFFER::FromImage(image, &buffer), 0);
        EXPECT_EQ(buffer.Width(), image.width);
        EXPECT_EQ(buffer.Kind(), image.imageFlags & IMAGE_KINDS);
        EXPECT_EQ(buffer.ToImage(), image);
        // And through the stored record of its directory.
        std::vector<std::uint8_t> bytes;
        const bool pointer = image.imageFlags == IMAGE_POINTER;
        ASSERT_EQ(EncodeImageRecord(buffer.ToImage(), pointer, &bytes), 0);
        VSK_IMAGE read;
        ASSERT_EQ(DecodeImageRecord(bytes, pointer, true, &read), 0);
        read.imageFlags = image.imageFlags;
        EXPECT_EQ(read, image);
    }
}

TEST(ImageBuffer, AnInvalidRecordLeavesTheImage) {
    const DGN_IMAGE_BUFFER kept = Grid("12\n34");
    struct {
        const char* name;
        VSK_IMAGE image;
        int code;
    } cases[] = {
        {"no cells", VSK_IMAGE{}, IMAGE_ERROR_INFORMATION},
        {"too few cells",
         [] {
             VSK_IMAGE i = MakeImage(3, 3);
             i.cells.pop_back();
             return i;
         }(),
         IMAGE_ERROR_INFORMATION},
        {"a cell that is no colour",
         [] {
             VSK_IMAGE i = MakeImage(2, 2);
             i.cells[1] = 16;
             return i;
         }(),
         IMAGE_ERROR_INFORMATION},
        {"too large",
         [] {
             VSK_IMAGE i;
             i.width = 200;
             i.height = 200;
             return i;
         }(),
         IMAGE_ERROR_LIMIT},
    };
    for (const auto& c : cases) {
        DGN_IMAGE_BUFFER buffer = kept;
        EXPECT_EQ(DGN_IMAGE_BUFFER::FromImage(c.image, &buffer), c.code) << c.name;
        EXPECT_EQ(buffer, kept) << c.name;
    }
}

TEST(ImageBuffer, NewImagesAreWhite) {
    struct {
        std::uint16_t kind;
        int size;
    } cases[] = {{IMAGE_ICON, 32}, {IMAGE_BITMAP, 16}, {IMAGE_POINTER, 16}};
    for (const auto& c : cases) {
        const DGN_IMAGE_BUFFER image = DGN_IMAGE_BUFFER::NewImage(c.kind);
        EXPECT_EQ(image.Width(), c.size);
        EXPECT_EQ(image.Height(), c.size);
        EXPECT_EQ(image.Kind(), c.kind);
        EXPECT_EQ(image.HotSpotX(), 0);
        EXPECT_EQ(image.Pixels(), std::vector<std::uint8_t>(c.size * c.size, DGN_WHITE));
        EXPECT_TRUE(IsValidImage(image.ToImage()));
    }
}

TEST(ImageBuffer, SettingACellSaysWhetherItChanged) {
    DGN_IMAGE_BUFFER image = Grid("..\n..");
    EXPECT_TRUE(image.SetCell(1, 0, 3));
    EXPECT_FALSE(image.SetCell(1, 0, 3));
    EXPECT_FALSE(image.SetCell(2, 0, 3));
    EXPECT_FALSE(image.SetCell(0, -1, 3));
    // A colour that is no palette index is a transparent cell, never a byte the record refuses.
    EXPECT_TRUE(image.SetCell(0, 1, 16));
    EXPECT_TRUE(image.SetCell(1, 1, -2));
    EXPECT_EQ(GridOf(image), Picture(".3\n__"));
    EXPECT_TRUE(IsValidImage(image.ToImage()));
}

TEST(ImageBuffer, TheScreenShowsTransparentCellsInTheScreenColour) {
    const DGN_IMAGE_BUFFER image = Grid("_1\n._");
    EXPECT_EQ(image.ShownPixels(7), (std::vector<std::uint8_t>{7, 1, 15, 7}));
    EXPECT_EQ(image.ShownPixels(0), (std::vector<std::uint8_t>{0, 1, 15, 0}));
    // The image itself keeps its transparent cells.
    EXPECT_EQ(image.Pixel(0, 0), IMAGE_TRANSPARENT);
}

// ---- resizing

TEST(ImageBuffer, ResizingKeepsTheOldCellsCentred) {
    const DGN_IMAGE_BUFFER image = Grid("0123\n4567\n89AB\nCDE_");
    struct {
        int width, height;
        const char* after;
    } cases[] = {
        {6, 6, "......\n.0123.\n.4567.\n.89AB.\n.CDE_.\n......"},
        {2, 2, "56\n9A"},
        {5, 3, "0123.\n4567.\n89AB."},
        {3, 7, "...\n012\n456\n89A\nCDE\n...\n..."},
        {-1, 2, "4567\n89AB"},
        {4, 4, "0123\n4567\n89AB\nCDE_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridOf(image.Resized(c.width, c.height)), Picture(c.after))
            << c.width << " x " << c.height;
}

TEST(ImageBuffer, GrowingAndShrinkingASixteenSquare) {
    const VSK_IMAGE pattern = PatternImage(16, 16);
    DGN_IMAGE_BUFFER image(1, 1);
    ASSERT_EQ(DGN_IMAGE_BUFFER::FromImage(pattern, &image), 0);
    const DGN_IMAGE_BUFFER grown = image.Resized(20, 20);
    const DGN_IMAGE_BUFFER shrunk = image.Resized(10, 10);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool old = x >= 2 && x < 18 && y >= 2 && y < 18;
            ASSERT_EQ(grown.Pixel(x, y), old ? pattern.Cell(x - 2, y - 2) : DGN_WHITE) << x << y;
        }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(shrunk.Pixel(x, y), pattern.Cell(x + 3, y + 3));
}

// A size of 0 once divided by zero and stored a record no reader takes: sizes are 1 to 128.
TEST(ImageBuffer, SizesAreOneTo128) {
    struct {
        long long typed;
        int taken;
    } cases[] = {{200, 128}, {129, 128}, {128, 128},       {16, 16},         {1, 1},
                 {0, 1},     {-5, 1},    {1LL << 40, 128}, {-(1LL << 40), 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DGN_ClampImageSize(c.typed), c.taken) << c.typed;

    const DGN_IMAGE_BUFFER image = Grid("012\n345\n678");
    const DGN_IMAGE_BUFFER none = image.Resized(0, 0);
    EXPECT_EQ(GridOf(none), Picture("4"));
    const DGN_IMAGE_BUFFER wide = image.Resized(200, -1);
    EXPECT_EQ(wide.Width(), 128);
    EXPECT_EQ(wide.Height(), 3);
    EXPECT_EQ(wide.Pixel(61, 0), DGN_WHITE);
    EXPECT_EQ(wide.Pixel(62, 0), 0);
    EXPECT_EQ(wide.Pixel(64, 2), 8);
    EXPECT_EQ(wide.Pixel(65, 2), DGN_WHITE);
    EXPECT_EQ(DGN_IMAGE_BUFFER(0, 300).Width(), 1);
    EXPECT_EQ(DGN_IMAGE_BUFFER(0, 300).Height(), 128);
    // Every one of them makes a record that reads back.
    for (const DGN_IMAGE_BUFFER& made : {none, wide, DGN_IMAGE_BUFFER(0, 300)}) {
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(EncodeImageRecord(made.ToImage(), false, &bytes), 0);
        VSK_IMAGE read;
        EXPECT_EQ(DecodeImageRecord(bytes, false, true, &read), 0);
    }
}

// ---- the hot spot

TEST(ImageBuffer, TheHotSpotOfAPointer) {
    VSK_IMAGE pointer = PatternImage(16, 16, IMAGE_POINTER);
    pointer.hotSpotX = 12;
    pointer.hotSpotY = 3;
    DGN_IMAGE_BUFFER image(1, 1);
    ASSERT_EQ(DGN_IMAGE_BUFFER::FromImage(pointer, &image), 0);
    // Resizing keeps it where it was.
    const DGN_IMAGE_BUFFER grown = image.Resized(20, 20);
    EXPECT_EQ(grown.HotSpotX(), 12);
    EXPECT_EQ(grown.HotSpotY(), 3);
    EXPECT_EQ(grown.Kind(), IMAGE_POINTER);
    // Set from the fields: -1 keeps a value, others are put on a cell of the image.
    struct {
        int x, y;
        int hotX, hotY;
    } cases[] = {
        {-1, -1, 12, 3}, {5, -1, 5, 3}, {-1, 15, 12, 15}, {16, 40, 15, 15}, {-7, -2, 0, 0}};
    for (const auto& c : cases) {
        DGN_IMAGE_BUFFER set = image;
        set.SetHotSpot(c.x, c.y);
        EXPECT_EQ(set.HotSpotX(), c.hotX) << c.x << "," << c.y;
        EXPECT_EQ(set.HotSpotY(), c.hotY) << c.x << "," << c.y;
    }
}

} // namespace
