// Undo and redo of strokes on an image: at least 100 steps back, redo after undo, a new stroke
// dropping what could be redone, and strokes that changed nothing taking no step.
#include "image_grid.hpp"

#include "designer/image/image_tools.hpp"
#include "designer/image/stroke_history.hpp"

#include <gtest/gtest.h>

namespace {

// Stroke n paints the cell n of a 16 x 16 image (row by row) in colour n mod 15.
void Stroke(DGN_IMAGE_BUFFER* image, DGN_STROKE_HISTORY* history, int n) {
    const DGN_IMAGE_BUFFER before = *image;
    DGN_Pencil(*image, {n % 16, n / 16}, n % 15);
    ASSERT_TRUE(history->Record(before, *image)) << n;
}

TEST(StrokeHistory, HundredStepsBackAndForth) {
    DGN_IMAGE_BUFFER image = DGN_IMAGE_BUFFER::NewImage(IMAGE_BITMAP);
    DGN_STROKE_HISTORY history;
    std::vector<DGN_IMAGE_BUFFER> states{image};
    for (int n = 0; n < 105; ++n) {
        Stroke(&image, &history, n);
        states.push_back(image);
    }
    // The 100 latest strokes come undone one by one; the five before them are gone.
    for (int step = 104; step >= 5; --step) {
        ASSERT_TRUE(history.Undo(&image)) << step;
        ASSERT_EQ(image, states[static_cast<std::size_t>(step)]) << step;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(&image));
    EXPECT_EQ(image, states[5]);
    for (int step = 6; step <= 105; ++step) {
        ASSERT_TRUE(history.Redo(&image)) << step;
        ASSERT_EQ(image, states[static_cast<std::size_t>(step)]) << step;
    }
    EXPECT_FALSE(history.Redo(&image));
    EXPECT_EQ(image, states[105]);
}

TEST(StrokeHistory, ANewStrokeAfterUndoDropsTheRedoSteps) {
    DGN_IMAGE_BUFFER image = Grid("....");
    DGN_STROKE_HISTORY history;
    for (int n = 0; n < 3; ++n) {
        const DGN_IMAGE_BUFFER before = image;
        DGN_Pencil(image, {n, 0}, 1);
        history.Record(before, image);
    }
    ASSERT_TRUE(history.Undo(&image));
    ASSERT_TRUE(history.Undo(&image));
    EXPECT_EQ(GridOf(image), Picture("1..."));
    EXPECT_TRUE(history.CanRedo());
    const DGN_IMAGE_BUFFER before = image;
    DGN_Pencil(image, {3, 0}, 2);
    ASSERT_TRUE(history.Record(before, image));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(&image));
    EXPECT_EQ(GridOf(image), Picture("1..2"));
    ASSERT_TRUE(history.Undo(&image));
    EXPECT_EQ(GridOf(image), Picture("1..."));
}

TEST(StrokeHistory, AStrokeThatChangedNothingIsNoStep) {
    DGN_IMAGE_BUFFER image = Grid("1...");
    DGN_STROKE_HISTORY history;
    const DGN_IMAGE_BUFFER before = image;
    DGN_Fill(image, {0, 0}, 1);
    EXPECT_FALSE(history.Record(before, image));
    EXPECT_FALSE(history.CanUndo());
}

TEST(StrokeHistory, AResizeIsUndoneWithItsSize) {
    DGN_IMAGE_BUFFER image = Grid("12\n34");
    DGN_STROKE_HISTORY history(3);
    const DGN_IMAGE_BUFFER before = image;
    image = image.Resized(4, 1);
    ASSERT_TRUE(history.Record(before, image));
    ASSERT_TRUE(history.Undo(&image));
    EXPECT_EQ(GridOf(image), Picture("12\n34"));
    ASSERT_TRUE(history.Redo(&image));
    EXPECT_EQ(GridOf(image), Picture(".12."));
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

} // namespace
