// The undo history of an edit window, on the bytes a store writes: back to the opened bytes,
// forward to the edited ones, a change after an undo dropping the redo steps, and the oldest
// steps dropped first when the history reaches its bounds.
#include "designer/window/undo_stack.hpp"

#include <gtest/gtest.h>

namespace {

// The record after `step` edits: distinct bytes of a size that grows with the step.
DGN_SNAPSHOT Edit(int step) {
    DGN_SNAPSHOT bytes(8 + step % 5, static_cast<std::uint8_t>(step));
    bytes[0] = static_cast<std::uint8_t>(step >> 8);
    return bytes;
}

TEST(UndoStack, AHundredStepsBackToTheOpenedBytesAndForwardAgain) {
    DGN_UNDO_STACK history;
    const DGN_SNAPSHOT opened{'o', 'p', 'e', 'n'};
    history.Open(opened);
    EXPECT_FALSE(history.CanUndo());
    for (int step = 1; step <= 100; ++step)
        ASSERT_TRUE(history.Record(Edit(step)));
    EXPECT_EQ(history.UndoSteps(), 100u);
    for (int step = 99; step >= 0; --step) {
        const DGN_SNAPSHOT* back = history.Undo();
        ASSERT_NE(back, nullptr) << step;
        EXPECT_EQ(*back, step == 0 ? opened : Edit(step));
    }
    EXPECT_EQ(history.Undo(), nullptr) << "nothing before the opened bytes";
    EXPECT_EQ(*history.Current(), opened);
    for (int step = 1; step <= 100; ++step) {
        const DGN_SNAPSHOT* forward = history.Redo();
        ASSERT_NE(forward, nullptr) << step;
        EXPECT_EQ(*forward, Edit(step));
    }
    EXPECT_EQ(history.Redo(), nullptr);
    EXPECT_TRUE(history.CheckInvariants());
}

TEST(UndoStack, AChangeAfterAnUndoDropsTheRedoSteps) {
    DGN_UNDO_STACK history;
    history.Open(Edit(0));
    for (int step = 1; step <= 5; ++step)
        history.Record(Edit(step));
    history.Undo();
    history.Undo(); // at step 3
    EXPECT_EQ(history.RedoSteps(), 2u);
    EXPECT_TRUE(history.Record(Edit(42)));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Redo(), nullptr);
    EXPECT_EQ(*history.Undo(), Edit(3));
    EXPECT_EQ(*history.Redo(), Edit(42));
    EXPECT_TRUE(history.CheckInvariants());
}

TEST(UndoStack, BytesEqualToTheCurrentOnesMakeNoStep) {
    DGN_UNDO_STACK history;
    history.Open(Edit(0));
    history.Record(Edit(1));
    history.Record(Edit(2));
    history.Undo();
    EXPECT_FALSE(history.Record(Edit(1))) << "a store that changed nothing";
    EXPECT_EQ(history.RedoSteps(), 1u) << "and keeps the redo step";
    EXPECT_EQ(history.UndoSteps(), 1u);
}

TEST(UndoStack, TheOldestStepsGoFirstAtTheBounds) {
    struct Case {
        const char* label;
        DGN_UNDO_STACK::LIMITS limits;
        int edits;
        std::size_t undoSteps;
        int oldestKept; // the snapshot reached by undoing every step
    } cases[] = {
        {"within the bounds", {100, 1 << 20}, 100, 100, 0},
        {"the step bound", {100, 1 << 20}, 150, 100, 50},
        {"a small step bound", {3, 1 << 20}, 10, 3, 7},
        // Snapshots of 8 + step % 5 bytes: steps 26 to 30 hold 9+10+11+12+8 = 50 bytes.
        {"the byte bound", {100, 50}, 30, 4, 26},
        {"one snapshot larger than the bound stays", {100, 4}, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DGN_UNDO_STACK history(c.limits);
        history.Open(Edit(0));
        for (int step = 1; step <= c.edits; ++step)
            history.Record(Edit(step));
        EXPECT_TRUE(history.CheckInvariants());
        EXPECT_LE(history.Bytes(), std::max<std::size_t>(c.limits.bytes, Edit(c.edits).size()));
        EXPECT_EQ(history.UndoSteps(), c.undoSteps);
        EXPECT_EQ(*history.Current(), Edit(c.edits)) << "the newest is never dropped";
        while (history.Undo()) {
        }
        EXPECT_EQ(*history.Current(), Edit(c.oldestKept));
    }
}

TEST(UndoStack, AFreshHistoryHasNothingToGiveAndReopeningForgets) {
    DGN_UNDO_STACK history;
    EXPECT_EQ(history.Current(), nullptr);
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.Redo(), nullptr);
    EXPECT_FALSE(history.Record(Edit(1))) << "the first bytes open it";
    EXPECT_EQ(*history.Current(), Edit(1));
    history.Record(Edit(2));
    history.Open(Edit(9));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Bytes(), Edit(9).size());
}

} // namespace
