// The drawing tools on the image value, each against a picture of the cells it must leave:
// shapes inside the image and cut at its borders, the degenerate ones (a line of one cell, an
// ellipse of one), and the flood fill over the whole image, inside a shape, and where the cell
// has the colour already. Every case also checks that the area a tool answers is exactly the
// area of the cells that changed, which is what a window redraws.
#include "image_grid.hpp"

#include "designer/image/image_tools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// One row of the table below: a starting picture, one call of a tool, and the picture it must
// leave. A new row is a new test.
struct TOOL_CASE {
    const char* name;
    const char* before;
    // Each row holds its own lambda, because the tools take different arguments while the test
    // needs one signature. The image is changed through the reference, and the tool's answered
    // area comes back.
    std::function<DGN_RECT(DGN_IMAGE_BUFFER&)> tool;
    const char* after;
};

// GoogleTest finds this by argument-dependent lookup when it prints a case, so it has to stay in
// the namespace of TOOL_CASE. Without it a failure would show the bytes of the struct.
void PrintTo(const TOOL_CASE& c, std::ostream* out) {
    *out << c.name;
}

class ToolTest : public ::testing::TestWithParam<TOOL_CASE> {};

TEST_P(ToolTest, LeavesThePicture) {
    const TOOL_CASE& c = GetParam();
    // Kept unchanged to the end, because the changed area is worked out by comparing this picture
    // with the one the tool left.
    const DGN_IMAGE_BUFFER before = Grid(c.before);
    DGN_IMAGE_BUFFER image = before;
    const DGN_RECT changed = c.tool(image);
    EXPECT_EQ(GridOf(image), Picture(c.after));
    // The two must be equal, so an area that is too large fails as well as one too small. Where a
    // tool paints nothing, it must answer the same rectangle that DifferingArea gives for equal
    // images.
    EXPECT_EQ(changed, DifferingArea(before, image));
}

// x counts columns from the left and y rows from the top, both from 0: At(2, 1) is the third cell
// of the second row. The border cases use cells outside, such as At(-1, 1).
constexpr DGN_CELL At(int x, int y) {
    return {x, y};
}

// In the pictures a digit is a colour number, a dot is a white cell and an underscore a
// transparent one; a newline starts the next row. A brush of width w reaches w / 2 cells to the
// left, rounded down: width 3 at column 2 covers columns 1 to 3, width 4 covers 0 to 3. The line
// from (0, 0) to (3, 1) steps down halfway, after column 1, whichever end comes first. A one-cell
// rectangle or line paints its cell, while a one-cell ellipse paints none.
const TOOL_CASE toolCases[] = {
    // ---- pencil and brush
    {"PencilSetsOneCell", "....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Pencil(i, At(2, 1), 1); }, "....\n..1.\n...."},
    {"PencilLeftOfTheImagePaintsNothing", "....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Pencil(i, At(-1, 1), 1); }, "....\n...."},
    {"PencilBelowTheImagePaintsNothing", "....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Pencil(i, At(1, 2), 1); }, "....\n...."},
    {"PencilOnItsOwnColourChangesNothing", "..1.",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Pencil(i, At(2, 0), 1); }, "..1."},
    {"PencilDrawsTransparent", "....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Pencil(i, At(0, 0), IMAGE_TRANSPARENT); }, "_..."},
    {"BrushOfThreeIsCentred", "......\n......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Brush(i, At(2, 1), 3, 4); }, "......\n.444.."},
    {"BrushOfFourReachesOneFurtherLeft", "......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Brush(i, At(2, 0), 4, 4); }, "4444.."},
    {"BrushIsCutAtTheLeftBorder", "......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Brush(i, At(0, 0), 5, 4); }, "444..."},
    {"BrushIsCutAtTheRightBorder", "......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Brush(i, At(5, 0), 5, 4); }, "...444"},
    {"BrushOfWidthZeroPaintsOneCell", "......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Brush(i, At(3, 0), 0, 4); }, "...4.."},

    // ---- lines
    {"LineFromZeroZeroToThreeOne", "....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(0, 0), At(3, 1), 0); }, "00..\n..00\n...."},
    {"LineDrawnBackwardsIsTheSameLine", "....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(3, 1), At(0, 0), 0); }, "00..\n..00\n...."},
    {"LineOfZeroLengthIsOneCell", "...\n...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(1, 1), At(1, 1), 2); }, "...\n.2.\n..."},
    {"SteepLine", "...\n...\n...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(0, 0), At(1, 3), 2); }, "2..\n2..\n.2.\n.2."},
    {"RisingDiagonal", "....\n....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(3, 0), At(0, 3), 2); },
     "...2\n..2.\n.2..\n2..."},
    {"RisingFlatLine", "......\n......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(0, 1), At(5, 0), 3); }, "...333\n333..."},
    {"VerticalLine", "...\n...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(1, 2), At(1, 0), 2); }, ".2.\n.2.\n.2."},
    {"LineIsCutAtBothBorders", "....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Line(i, At(-2, 1), At(5, 1), 5); }, "....\n5555"},

    // ---- rectangles
    {"RectangleOutline", "......\n......\n......\n......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Rectangle(i, At(1, 0), At(4, 2), false, 6); },
     ".6666.\n.6..6.\n.6666.\n......"},
    {"RectangleCornersInAnyOrder", "......\n......\n......\n......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Rectangle(i, At(4, 2), At(1, 0), false, 6); },
     ".6666.\n.6..6.\n.6666.\n......"},
    {"FilledRectangle", ".....\n.....\n.....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Rectangle(i, At(3, 2), At(1, 1), true, 7); },
     ".....\n.777.\n.777."},
    {"RectangleOfOneCell", "...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Rectangle(i, At(2, 1), At(2, 1), false, 8); },
     "...\n..8"},
    {"RectangleIsCutAtTheBorders", "....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Rectangle(i, At(-1, 1), At(2, 5), false, 9); },
     "....\n999.\n..9."},
    {"FilledRectangleIsCutAtTheBorders", "....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Rectangle(i, At(2, -3), At(7, 1), true, 9); },
     "..99\n..99\n...."},

    // ---- ellipses
    {"EllipseOfOneCellPaintsNothing", "...\n...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(1, 1), At(1, 1), false, 1); },
     "...\n...\n..."},
    {"FilledEllipseOfOneCellPaintsNothing", "...\n...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(1, 1), At(1, 1), true, 1); },
     "...\n...\n..."},
    {"EllipseTwoByTwoIsAllFourCells", "...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(1, 0), At(2, 1), false, 1); }, ".11\n.11"},
    {"EllipseOneWideLeavesItsEnds", ".\n.\n.\n.",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(0, 0), At(0, 3), false, 1); },
     ".\n1\n1\n."},
    {"EllipseThreeByThreeIsTheMiddleOfEachSide", "...\n...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(0, 0), At(2, 2), false, 1); },
     ".1.\n1.1\n.1."},
    {"FilledEllipseThreeByThreeAddsTheCentre", "...\n...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(2, 2), At(0, 0), true, 1); },
     ".1.\n111\n.1."},
    {"EllipseFiveByFiveLeavesTheCorners", ".....\n.....\n.....\n.....\n.....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(0, 0), At(4, 4), false, 1); },
     ".111.\n1...1\n1...1\n1...1\n.111."},
    {"EllipseEightByEight",
     "........\n........\n........\n........\n"
     "........\n........\n........\n........",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(0, 0), At(7, 7), false, 1); },
     "..1111..\n.1....1.\n1......1\n1......1\n1......1\n1......1\n.1....1.\n..1111.."},
    {"FilledEllipseEightByEight",
     "........\n........\n........\n........\n"
     "........\n........\n........\n........",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(0, 0), At(7, 7), true, 1); },
     "..1111..\n.111111.\n11111111\n11111111\n11111111\n11111111\n.111111.\n..1111.."},
    {"FlatEllipse", "........\n........\n........",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(0, 0), At(7, 2), false, 1); },
     ".111111.\n1......1\n.111111."},
    {"EllipseIsCutAtTheBorders", "....\n....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Ellipse(i, At(-2, -2), At(2, 2), false, 1); },
     "..1.\n..1.\n11..\n...."},

    // ---- fill
    {"FillOfTheWholeImage", "....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Fill(i, At(2, 1), 3); }, "3333\n3333\n3333"},
    {"FillWhereTheColourIsAlreadyTheTarget", "..1.\n.1..\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Fill(i, At(0, 0), DGN_WHITE); }, "..1.\n.1..\n...."},
    {"FillStopsAtOtherColours", "......\n.2222.\n.2..2.\n.2222.\n......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Fill(i, At(2, 2), 4); },
     "......\n.2222.\n.2442.\n.2222.\n......"},
    {"FillGoesRoundShapes", "..2...\n..2.2.\n..2.2.\n....2.",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Fill(i, At(0, 0), 4); },
     "442444\n442424\n442424\n444424"},
    {"FillDoesNotLeakThroughCorners", ".2..\n2...\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Fill(i, At(0, 0), 4); }, "42..\n2...\n...."},
    {"FillOfTransparentCells", "__1\n_1.\n1..",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Fill(i, At(1, 0), 9); }, "991\n91.\n1.."},
    {"FillOutsideTheImageChangesNothing", "...\n...",
     [](DGN_IMAGE_BUFFER& i) { return DGN_Fill(i, At(3, 0), 9); }, "...\n..."},

    // ---- the one entry the windows call
    {"ApplyToolBrush", "......",
     [](DGN_IMAGE_BUFFER& i) { return DGN_ApplyTool(i, DGN_TOOL_BRUSH, At(2, 0), At(5, 0), 4, 3); },
     ".444.."},
    {"ApplyToolFilledRectangle", "....\n....\n....",
     [](DGN_IMAGE_BUFFER& i) {
         // The corners come in reverse order and must still fill columns 1 and 2 of rows 1 and 2.
         // The last two arguments are the colour and then the width, here 5 and 1.
         return DGN_ApplyTool(i, DGN_TOOL_FILLED_RECTANGLE, At(2, 2), At(1, 1), 5, 1);
     },
     "....\n.55.\n.55."},
    {"ApplyToolLineUsesBothCells", "....\n....",
     [](DGN_IMAGE_BUFFER& i) { return DGN_ApplyTool(i, DGN_TOOL_LINE, At(0, 0), At(3, 1), 0, 1); },
     "00..\n..00"},
    {"ApplyToolSelectionPaintsNothing", "....\n....",
     [](DGN_IMAGE_BUFFER& i) {
         return DGN_ApplyTool(i, DGN_TOOL_SELECTION, At(0, 0), At(3, 1), 0, 1);
     },
     "....\n...."},
};

INSTANTIATE_TEST_SUITE_P(Tools, ToolTest, ::testing::ValuesIn(toolCases),
                         [](const ::testing::TestParamInfo<TOOL_CASE>& param) {
                             // GoogleTest takes letters, digits and underscores here and wants
                             // each name once, so a row's name may hold no spaces or dashes.
                             // Without this function the rows would be numbered.
                             return std::string(param.param.name);
                         });

// The largest image a size field allows, filled from one corner: every cell is reached, each
// once, without recursion.
TEST(FillTool, FillsTheLargestImageFromACorner) {
    // The walls stand in the odd columns. Where x % 4 is 1 the wall runs from row 0 to the last
    // but one and leaves the bottom cell open; where it is 3 the wall starts at row 1 and leaves
    // the top open. The fill has to go down column 0, through the gap in column 1, up column 2,
    // through the gap in column 3, and so on.
    DGN_IMAGE_BUFFER image(DGN_IMAGE_MAX_SIZE, DGN_IMAGE_MAX_SIZE);
    // A comb of walls with gaps at alternate ends makes one path through every column.
    for (int x = 1; x < image.Width(); x += 2)
        DGN_Line(image, At(x, x % 4 == 1 ? 0 : 1), At(x, image.Height() - (x % 4 == 1 ? 2 : 1)), 0);
    const DGN_RECT changed = DGN_Fill(image, At(0, 0), 3);
    // Right and bottom name the last cells inside the area, hence the minus one. The wall cells
    // keep their colour, but the area still spans the image: column 0 changes over its whole
    // height, and the last column has at least its gap cell filled.
    EXPECT_EQ(changed, (DGN_RECT{0, 0, image.Width() - 1, image.Height() - 1}));
    // Filled cells hold 3 and walls 0, so a white cell is one the fill missed. ASSERT ends the
    // test at the first of them, which spares a message for each further cell.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            ASSERT_NE(image.Pixel(x, y), DGN_WHITE) << x << "," << y;
}

// The four loops give 9 * 9 * 9 * 9 = 6561 pairs, so lines are tried from both ends, along with
// upright, level and one-cell ones.
TEST(LineTool, TheLongerDirectionHasOneCellPerStep) {
    // Every line between two cells of a 9 x 9 square starts and ends on its ends and moves one
    // cell at a time, never more than one in the shorter direction.
    for (int x1 = 0; x1 < 9; ++x1)
        for (int y1 = 0; y1 < 9; ++y1)
            for (int x2 = 0; x2 < 9; ++x2)
                for (int y2 = 0; y2 < 9; ++y2) {
                    const std::vector<DGN_CELL> cells = DGN_LineCells(At(x1, y1), At(x2, y2));
                    // From (0, 0) to (3, 1) the longer direction has 3 steps, so 4 cells are
                    // wanted; equal ends give 0 steps and 1 cell.
                    const std::size_t steps =
                        static_cast<std::size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)));
                    ASSERT_EQ(cells.size(), steps + 1);
                    // Searches the whole list instead of looking at its front and back, so the
                    // test does not fix which end the list starts with.
                    const auto has = [&](DGN_CELL c) {
                        return std::find(cells.begin(), cells.end(), c) != cells.end();
                    };
                    ASSERT_TRUE(has(At(x1, y1)) && has(At(x2, y2)))
                        << x1 << "," << y1 << " to " << x2 << "," << y2;
                    // A diagonal step counts 1 + 1 = 2 and a straight one 1: the cells (0, 0), (1,
                    // 0), (2, 1), (3, 1) give 1, 2, 1. A one-cell line has no pair to compare.
                    for (std::size_t i = 1; i < cells.size(); ++i)
                        ASSERT_LE(std::abs(cells[i].x - cells[i - 1].x) +
                                      std::abs(cells[i].y - cells[i - 1].y),
                                  2);
                }
}

} // namespace
