// Undo on real windows: an edit window's snapshots are the bytes it stores, taken and loaded
// back through one scratch storage, so that undoing every step gives the window as opened and
// redoing gives it as edited, however many snapshots are taken and however large the window.
#include "designer/window/snapshot_scratch.hpp"

#include "framework/display.hpp"
#include "framework/item.hpp"
#include "framework/window.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SnapshotScratch : public ::testing::Test {
protected:
    SnapshotScratch() : saved(UI_WINDOW_OBJECT::screenDisplay) {
        UI_WINDOW_OBJECT::screenDisplay = &display;
        window.StringID("MAIN");
        AddChild(window, 1, 1);
    }
    ~SnapshotScratch() override { UI_WINDOW_OBJECT::screenDisplay = saved; }

    static UIW_WINDOW* AddChild(UIW_WINDOW& parent, int left, int top) {
        auto* child = new UIW_WINDOW(left, top, 10, 2);
        parent.AddObject(child);
        return child;
    }

    DGN_SNAPSHOT Take(UIW_WINDOW& from) {
        DGN_SNAPSHOT bytes;
        EXPECT_EQ(scratch.Take(from, table, nullptr, bytes), 0);
        EXPECT_FALSE(bytes.empty());
        return bytes;
    }

    // The window a snapshot loads back as, and the bytes it stores again.
    DGN_SNAPSHOT Reload(const DGN_SNAPSHOT& bytes, int& clients) {
        VSK_STORAGE* storage = scratch.Hold("MAIN", bytes);
        EXPECT_NE(storage, nullptr);
        UIW_WINDOW loaded("MAIN", storage, nullptr, table, nullptr);
        EXPECT_EQ(loaded.state & ST_READ_ERROR, 0) << loaded.ReadErrorText();
        clients = loaded.Count();
        return Take(loaded);
    }

    UI_DISPLAY display{0, "", ""};
    UI_DISPLAY* saved;
    UI_ITEM table[2] = {{ID_WINDOW, VSK_VOIDF(UIW_WINDOW::New), UIW_WINDOW::_className, 0},
                        {ID_END, nullptr, nullptr, 0}};
    UIW_WINDOW window{0, 0, 40, 10};
    DGN_SNAPSHOT_SCRATCH scratch;
};

TEST_F(SnapshotScratch, UndoAndRedoLoadTheOpenedAndTheEditedWindow) {
    DGN_UNDO_STACK history;
    history.Open(Take(window));
    const DGN_SNAPSHOT opened = *history.Current();
    // Two edits: a child moved, a child added.
    window.First()->storedRegion.left += 3;
    ASSERT_TRUE(history.Record(Take(window)));
    AddChild(window, 1, 5);
    ASSERT_TRUE(history.Record(Take(window)));
    const DGN_SNAPSHOT edited = *history.Current();
    EXPECT_FALSE(history.Record(Take(window))) << "storing again changes nothing";

    int clients = 0;
    history.Undo();
    EXPECT_EQ(Reload(*history.Undo(), clients), opened) << "the window as opened, byte for byte";
    EXPECT_EQ(clients, 1);
    history.Redo();
    EXPECT_EQ(Reload(*history.Redo(), clients), edited);
    EXPECT_EQ(clients, 2);
}

TEST_F(SnapshotScratch, ManySnapshotsInOneScratchStorage) {
    // Snapshots kept as objects would use up a storage's inodes long before the history's
    // hundred steps: one scratch window object is written again each time.
    DGN_UNDO_STACK history;
    history.Open(Take(window));
    for (int step = 1; step <= 150; ++step) {
        window.First()->storedRegion.left = 1 + step;
        ASSERT_TRUE(history.Record(Take(window))) << step;
    }
    int clients = 0;
    EXPECT_EQ(Reload(*history.Current(), clients), *history.Current());
    EXPECT_EQ(history.UndoSteps(), 100u);
}

// A window far larger than a storage's block cache (some 40 KB stored) is taken and loaded back
// whole: a memory-only scratch storage would hold no more than its 32 cached blocks.
TEST_F(SnapshotScratch, ALargeWindowIsTakenAndLoadedBackWhole) {
    for (int i = 0; i < 600; ++i)
        AddChild(window, 1, 3 + i);
    const DGN_SNAPSHOT bytes = Take(window);
    ASSERT_GT(bytes.size(), 32u * 256u);
    int clients = 0;
    EXPECT_EQ(Reload(bytes, clients), bytes);
    EXPECT_EQ(clients, 601);
}

} // namespace
