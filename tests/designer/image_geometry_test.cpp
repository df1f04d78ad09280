// Cells against pixels: the cell sizes of the editing grid and the actual-size view fitted to
// their regions, the colour bar's cells, grid lines, and pointer positions snapped to cells.
// No window size, however small, gives a cell of 0 pixels.
#include "image_grid.hpp"

#include "designer/image/image_geometry.hpp"

#include <gtest/gtest.h>

namespace {

// Checks the geometry functions with whole-number cases worked out by hand. Each row of the
// fitting table carries its inputs and the result it expects, and becomes one run of a single
// parameterised test. The other tests call the conversion functions directly, mostly from small
// local tables, and share no state, so they can run in any order. Division rounds down throughout,
// and the edge cases sit where it would otherwise give 0 or pick the wrong cell.
struct FIT_CASE {
    const char* name;
    // Right and bottom are inclusive: {0, 0, 401, 161} is 402 by 162 pixels.
    DGN_RECT region;
    int imageWidth, imageHeight;
    std::uint16_t imageFlags;
    // A frame takes one pixel on each side, so 2 come off the width and height before dividing.
    bool framed;
    DGN_IMAGE_PLACE place;
    int cellWidth, cellHeight;
    DGN_RECT used;
};

// In the first row (162 - 2) / 32 = 5 is the smaller fit, against 400 / 32 = 12, and the used
// region is 32 * 5 + 2 = 162 pixels square. Centring halves what is left over: 100 - 48 leaves 52,
// so SquareCellsCentred starts at 10 + 26 = 36. Where cells of at least 1 pixel need more room
// than there is, the used region stays the whole region.
const FIT_CASE fitCases[] = {
    // The editing grid of a new icon: square cells of the smaller fit, 5 by 5 here.
    {"SquareCellsOfTheSmallerFit",
     {0, 0, 401, 161},
     32,
     32,
     DGN_IMAGE_SQUARE,
     true,
     DGN_IMAGE_PLACE::LEFT,
     5,
     5,
     {0, 0, 161, 161}},
    {"SquareCellsCentred",
     {10, 20, 109, 69},
     16,
     16,
     DGN_IMAGE_SQUARE | DGN_IMAGE_GRID,
     false,
     DGN_IMAGE_PLACE::CENTERED,
     3,
     3,
     {36, 21, 83, 68}},
    {"StretchedCellsFitEachDirection",
     {0, 0, 99, 49},
     16,
     16,
     DGN_IMAGE_STRETCH,
     true,
     DGN_IMAGE_PLACE::CENTERED,
     6,
     3,
     {1, 0, 98, 49}},
    {"StretchedAtTheRightEdge",
     {0, 0, 99, 49},
     16,
     16,
     DGN_IMAGE_STRETCH,
     true,
     DGN_IMAGE_PLACE::RIGHT,
     6,
     3,
     {2, 0, 99, 49}},
    // The actual-size view: cells of one pixel, the frame around them.
    {"ActualSizeCentred",
     {0, 0, 49, 39},
     16,
     16,
     DGN_IMAGE_SHARED,
     true,
     DGN_IMAGE_PLACE::CENTERED,
     1,
     1,
     {16, 11, 33, 28}},
    {"ActualSizeNoLargerThanTheRegion",
     {0, 0, 9, 9},
     16,
     16,
     DGN_IMAGE_SHARED,
     true,
     DGN_IMAGE_PLACE::CENTERED,
     1,
     1,
     {0, 0, 9, 9}},
    {"NoFittingKeepsTheRegion",
     {0, 0, 99, 99},
     16,
     16,
     DGN_IMAGE_NO_FIT | DGN_IMAGE_SQUARE,
     false,
     DGN_IMAGE_PLACE::CENTERED,
     1,
     1,
     {0, 0, 99, 99}},
    // A region smaller than the image once gave cells of 0 pixels: they are at least 1.
    {"SquareCellsInATinyRegion",
     {0, 0, 19, 19},
     32,
     32,
     DGN_IMAGE_SQUARE,
     true,
     DGN_IMAGE_PLACE::LEFT,
     1,
     1,
     {0, 0, 19, 19}},
    {"StretchedCellsInATinyRegion",
     {0, 0, 1, 200},
     128,
     4,
     DGN_IMAGE_STRETCH,
     true,
     DGN_IMAGE_PLACE::LEFT,
     1,
     49,
     {0, 2, 1, 199}},
    {"SquareCellsInARegionNoLargerThanTheFrame",
     {5, 5, 6, 6},
     16,
     16,
     DGN_IMAGE_SQUARE,
     true,
     DGN_IMAGE_PLACE::CENTERED,
     1,
     1,
     {5, 5, 6, 6}},
    // Without an image nothing is divided.
    {"NoImage",
     {0, 0, 99, 99},
     0,
     0,
     DGN_IMAGE_SQUARE,
     true,
     DGN_IMAGE_PLACE::CENTERED,
     1,
     1,
     {0, 0, 99, 99}},
};

// GoogleTest finds this by argument-dependent lookup, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const FIT_CASE& c, std::ostream* out) {
    *out << c.name;
}

class FitTest : public ::testing::TestWithParam<FIT_CASE> {};

TEST_P(FitTest, CellsAndUsedRegion) {
    const FIT_CASE& c = GetParam();
    const DGN_IMAGE_FIT fit =
        DGN_FitImage(c.region, c.imageWidth, c.imageHeight, c.imageFlags, c.framed, c.place);
    EXPECT_EQ(fit.cellWidth, c.cellWidth);
    EXPECT_EQ(fit.cellHeight, c.cellHeight);
    EXPECT_EQ(fit.region, c.used);
}

INSTANTIATE_TEST_SUITE_P(ImageGeometry, FitTest, ::testing::ValuesIn(fitCases),
                         [](const ::testing::TestParamInfo<FIT_CASE>& param) {
                             // Names become part of the test name, so they must be unique and hold
                             // no spaces or punctuation.
                             return std::string(param.param.name);
                         });

// The flag is needed, and neither direction may exceed 32 cells.
TEST(ImageGeometry, GridLinesUpTo32Cells) {
    EXPECT_TRUE(DGN_ShowsGrid(DGN_IMAGE_GRID | DGN_IMAGE_SQUARE, 32, 32));
    EXPECT_TRUE(DGN_ShowsGrid(DGN_IMAGE_GRID, 1, 16));
    EXPECT_FALSE(DGN_ShowsGrid(DGN_IMAGE_GRID, 33, 16));
    EXPECT_FALSE(DGN_ShowsGrid(DGN_IMAGE_GRID, 16, 33));
    EXPECT_FALSE(DGN_ShowsGrid(DGN_IMAGE_SQUARE, 16, 16));
}

// The result is the cell's first pixel plus half its size: 14 from 10 lies in cell 0, giving 10 +
// 2 = 12. Left of the origin the division must round down, so 9 belongs to cell -1, which starts
// at 5 and gives 7. A cell size of 0 counts as 1.
TEST(ImageGeometry, PositionsSnapToTheCentreOfTheirCell) {
    struct {
        int position, origin, cell, snapped;
    } cases[] = {{10, 10, 5, 12}, {12, 10, 5, 12}, {14, 10, 5, 12}, {15, 10, 5, 17}, {9, 10, 5, 7},
                 {5, 10, 5, 7},   {20, 10, 4, 20}, {23, 10, 4, 24}, {7, 3, 1, 7},    {7, 3, 0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(DGN_SnapToCellCentre(c.position, c.origin, c.cell), c.snapped)
            << c.position << " from " << c.origin << " in cells of " << c.cell;
}

TEST(ImageGeometry, TheCellUnderAPosition) {
    DGN_IMAGE_FIT fit;
    fit.cellWidth = 5;
    fit.cellHeight = 3;
    EXPECT_EQ(DGN_CellAt(10, 20, 10, 20, fit), (DGN_CELL{0, 0}));
    EXPECT_EQ(DGN_CellAt(24, 25, 10, 20, fit), (DGN_CELL{2, 1}));
    // Truncating towards zero would put this position in cell 0, as if it were on the image.
    EXPECT_EQ(DGN_CellAt(9, 19, 10, 20, fit), (DGN_CELL{-1, -1}));
    fit.cellWidth = 0;
    EXPECT_EQ(DGN_CellAt(13, 20, 10, 20, fit), (DGN_CELL{3, 0}));
}

// The cell starts at (25, 28). With grid lines its first column and row are left out; with only a
// frame the start moves in by one pixel.
TEST(ImageGeometry, ThePixelsOfACellAndOfASelection) {
    DGN_IMAGE_FIT fit;
    fit.cellWidth = 5;
    fit.cellHeight = 4;
    struct {
        bool grid, framed;
        DGN_RECT pixels;
    } cases[] = {
        {true, true, {26, 29, 29, 31}},
        {true, false, {26, 29, 29, 31}},
        {false, true, {26, 29, 30, 32}},
        {false, false, {25, 28, 30, 32}},
    };
    // Cell 3, 2 of cells starting at 10, 20.
    for (const auto& c : cases)
        EXPECT_EQ(DGN_CellPixels({3, 2}, 10, 20, fit, c.grid, c.framed), c.pixels)
            << c.grid << c.framed;
    // The right and bottom edges lie where the cell after the selection starts: 10 + 3 * 5 = 25
    // and 20 + 4 * 4 = 36.
    EXPECT_EQ(DGN_SelectionPixels({1, 0, 2, 3}, 10, 20, fit), (DGN_RECT{15, 20, 25, 36}));
}

// A colour bar narrower than its 16 colours once had cells of 0 pixels: they are at least 1.
TEST(ImageGeometry, ColourBarCells) {
    struct {
        int width;
        bool framed;
        int cell;
    } cases[] = {{162, true, 10}, {160, false, 10}, {161, true, 9}, {17, true, 1},
                 {10, true, 1},   {0, false, 1},    {-4, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DGN_ColorCellWidth(c.width, c.framed), c.cell) << c.width;
    // The bar starts at x = 100, so 259 is the last pixel of colour 15, and 260 and 99 fall
    // outside and give -1.
    struct {
        int x, cell, color;
    } picks[] = {{100, 10, 0},  {109, 10, 0}, {110, 10, 1}, {259, 10, 15},
                 {260, 10, -1}, {99, 10, -1}, {103, 0, 3}};
    for (const auto& p : picks)
        EXPECT_EQ(DGN_ColorAt(p.x, 100, p.cell), p.color) << p.x;
}

// Sizes stay within 1 to 64. The starting size is bounded before the step too: 0 counts as 1 and
// doubles to 2, and 200 counts as 64 and halves to 32.
TEST(ImageGeometry, ZoomStepsDoubleAndHalveWithinTheirBounds) {
    struct {
        int cell;
        bool in;
        int zoomed;
    } steps[] = {{7, true, 14}, {14, false, 7}, {40, true, 64}, {64, true, 64},
                 {1, false, 1}, {3, false, 1},  {0, true, 2},   {200, false, 32}};
    for (const auto& s : steps)
        EXPECT_EQ(DGN_ZoomedCell(s.cell, s.in), s.zoomed) << s.cell << (s.in ? " in" : " out");
}

// The last allowed first cell is the image size less the visible cells: 32 - 10 = 22 and 32 - 8 =
// 24. When more cells fit than the image has, that would be negative and 0 is used.
TEST(ImageGeometry, TheFirstCellShownKeepsTheRegionOnTheImage) {
    struct {
        DGN_CELL first;
        int visibleColumns, visibleRows;
        DGN_CELL clamped;
    } cases[] = {
        {{3, 2}, 10, 10, {3, 2}}, {{-1, -4}, 10, 10, {0, 0}}, {{30, 30}, 10, 8, {22, 24}},
        {{5, 5}, 40, 40, {0, 0}}, {{5, 5}, 0, 0, {5, 5}},     {{31, 31}, 1, 1, {31, 31}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DGN_ClampFirstCell(c.first, 32, 32, c.visibleColumns, c.visibleRows), c.clamped)
            << c.first.x << "," << c.first.y << " " << c.visibleColumns;
}

} // namespace
