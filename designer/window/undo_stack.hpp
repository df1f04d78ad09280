// The undo history of one edit window: snapshots of the window's stored record, the bytes a
// store writes, oldest first, with a cursor on the one the window shows.
//
// Snapshots are kept as byte buffers, not as objects of a memory storage: a memory-only
// storage holds 16 inodes by the design of its format, far fewer than the steps an editor
// must keep. The edit window stores itself into one scratch memory object, takes its bytes
// here, and loads a snapshot back by writing it into that object again.
//
// Invariants:
//   1. Once opened the history holds at least one snapshot; the cursor names one of them.
//   2. Snapshots after the cursor are the redo steps; recording a change drops them.
//   3. At most `steps` undo steps and `bytes` bytes are kept; the oldest go first, never the
//      one the cursor names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

using DGN_SNAPSHOT = std::vector<std::uint8_t>;

class DGN_UNDO_STACK {
public:
    struct LIMITS {
        std::size_t steps = 100;              // undo steps kept (snapshots less one)
        std::size_t bytes = 32 * 1024 * 1024; // all snapshots together
    };

    DGN_UNDO_STACK() = default;
    explicit DGN_UNDO_STACK(LIMITS bounds) : limits(bounds) {}

    // Starts the history again with the bytes of the window as opened.
    void Open(DGN_SNAPSHOT opened);
    // The bytes after a change. Bytes equal to the current snapshot make no step (false);
    // before Open, the first bytes recorded open the history.
    bool Record(DGN_SNAPSHOT edited);

    // The snapshot one step back or forward, now current; null when there is none.
    const DGN_SNAPSHOT* Undo();
    const DGN_SNAPSHOT* Redo();

    bool CanUndo() const { return cursor > 0; }
    bool CanRedo() const { return cursor + 1 < snapshots.size(); }
    // The snapshot the window shows; null before Open.
    const DGN_SNAPSHOT* Current() const;
    std::size_t UndoSteps() const { return cursor; }
    std::size_t RedoSteps() const { return snapshots.empty() ? 0 : snapshots.size() - cursor - 1; }
    std::size_t Bytes() const { return bytes; }

    // Debug check of the invariants above.
    bool CheckInvariants() const;

private:
    void DropOldest();

    LIMITS limits;
    std::deque<DGN_SNAPSHOT> snapshots;
    std::size_t cursor = 0;
    std::size_t bytes = 0;
};
