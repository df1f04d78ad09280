// The selection and the image clipboard: copy, cut, delete, paste and moving a block, with the
// parts outside the image dropped, and a clipboard that survives the end of a selection and
// the start of a new one.
#include "image_grid.hpp"

#include "designer/image/image_selection.hpp"

#include <gtest/gtest.h>

namespace {

constexpr DGN_CELL At(int x, int y) {
    return {x, y};
}

TEST(ImageSelection, NothingWithoutASelectionOrAClipboard) {
    DGN_IMAGE_BUFFER image = Grid("12\n34");
    DGN_IMAGE_SELECTION selection;
    EXPECT_FALSE(selection.Copy(image));
    EXPECT_TRUE(selection.Cut(image).IsEmpty());
    EXPECT_TRUE(selection.Delete(image).IsEmpty());
    EXPECT_TRUE(selection.Move(image, At(1, 1)).IsEmpty());
    // Paste without a previous copy does nothing.
    EXPECT_TRUE(selection.Paste(image, At(0, 0)).IsEmpty());
    EXPECT_FALSE(selection.HasClipboard());
    EXPECT_FALSE(selection.HasSelection());
    EXPECT_EQ(GridOf(image), Picture("12\n34"));
}

TEST(ImageSelection, SelectingCutsTheRectangleToTheImage) {
    const DGN_IMAGE_BUFFER image = Grid("....\n....\n....");
    DGN_IMAGE_SELECTION selection;
    selection.Select(image, At(2, 2), At(1, 0));
    EXPECT_EQ(selection.Rectangle(), (DGN_RECT{1, 0, 2, 2}));
    selection.Select(image, At(-3, 1), At(9, 1));
    EXPECT_EQ(selection.Rectangle(), (DGN_RECT{0, 1, 3, 1}));
    selection.Select(image, At(5, 0), At(7, 2));
    EXPECT_FALSE(selection.HasSelection());
}

TEST(ImageSelection, CopyThenPasteWherePointed) {
    DGN_IMAGE_BUFFER image = Grid("12..\n34..\n....\n....");
    DGN_IMAGE_SELECTION selection;
    selection.Select(image, At(0, 0), At(1, 1));
    ASSERT_TRUE(selection.Copy(image));
    EXPECT_EQ(GridOf(*selection.Clipboard()), Picture("12\n34"));
    // Copying leaves the image and the selection as they were.
    EXPECT_EQ(GridOf(image), Picture("12..\n34..\n....\n...."));
    EXPECT_EQ(selection.Rectangle(), (DGN_RECT{0, 0, 1, 1}));

    const DGN_RECT changed = selection.Paste(image, At(1, 2));
    EXPECT_EQ(GridOf(image), Picture("12..\n34..\n.12.\n.34."));
    EXPECT_EQ(changed, (DGN_RECT{1, 2, 2, 3}));
    EXPECT_EQ(selection.Rectangle(), (DGN_RECT{1, 2, 2, 3}));
}

TEST(ImageSelection, PasteDropsTheCellsOutsideTheImage) {
    DGN_IMAGE_BUFFER image = Grid("123\n456\n...");
    DGN_IMAGE_SELECTION selection;
    selection.Select(image, At(0, 0), At(2, 1));
    ASSERT_TRUE(selection.Copy(image));
    selection.Paste(image, At(2, 2));
    EXPECT_EQ(GridOf(image), Picture("123\n456\n..1"));
    // The selection keeps the clipboard's size past the edge; copying it again gives white
    // where it leaves the image.
    EXPECT_EQ(selection.Rectangle(), (DGN_RECT{2, 2, 4, 3}));
    ASSERT_TRUE(selection.Copy(image));
    EXPECT_EQ(GridOf(*selection.Clipboard()), Picture("1..\n..."));
    // A position left of or above the image puts the block at its edge.
    selection.Paste(image, At(-4, -1));
    EXPECT_EQ(GridOf(image), Picture("1..\n...\n..1"));
}

TEST(ImageSelection, CutLeavesWhiteAndKeepsTheCells) {
    DGN_IMAGE_BUFFER image = Grid("123\n456\n789");
    DGN_IMAGE_SELECTION selection;
    selection.Select(image, At(1, 1), At(2, 2));
    const DGN_RECT changed = selection.Cut(image);
    EXPECT_EQ(GridOf(image), Picture("123\n4..\n7.."));
    EXPECT_EQ(changed, (DGN_RECT{1, 1, 2, 2}));
    EXPECT_EQ(GridOf(*selection.Clipboard()), Picture("56\n89"));
    EXPECT_TRUE(selection.HasSelection());
}

TEST(ImageSelection, TheClipboardOutlivesTheSelection) {
    DGN_IMAGE_BUFFER image = Grid("12.\n...\n...");
    DGN_IMAGE_SELECTION selection;
    selection.Select(image, At(0, 0), At(1, 0));
    // Delete is cut and deselect; what it took can still be pasted.
    selection.Delete(image);
    EXPECT_FALSE(selection.HasSelection());
    EXPECT_EQ(GridOf(image), Picture("...\n...\n..."));
    // A new selection starts: the clipboard still holds the block.
    selection.Select(image, At(2, 2), At(2, 2));
    ASSERT_TRUE(selection.HasClipboard());
    selection.Deselect();
    selection.Paste(image, At(1, 2));
    EXPECT_EQ(GridOf(image), Picture("...\n...\n.12"));
}

TEST(ImageSelection, MovingABlock) {
    DGN_IMAGE_BUFFER image = Grid("12..\n34..\n....");
    DGN_IMAGE_SELECTION selection;
    selection.Select(image, At(0, 0), At(1, 1));
    const DGN_RECT changed = selection.Move(image, At(1, 1));
    EXPECT_EQ(GridOf(image), Picture("....\n.12.\n.34."));
    EXPECT_EQ(changed, (DGN_RECT{0, 0, 2, 2}));
    EXPECT_EQ(selection.Rectangle(), (DGN_RECT{1, 1, 2, 2}));
    // While a paste follows the pointer only the rectangle moves.
    ASSERT_TRUE(selection.MoveTo(At(3, -2)));
    EXPECT_EQ(selection.Rectangle(), (DGN_RECT{3, 0, 4, 1}));
    EXPECT_EQ(GridOf(image), Picture("....\n.12.\n.34."));
}

} // namespace
