// The undo history; see undo_stack.hpp.
#include "designer/window/undo_stack.hpp"

#include <cassert>
#include <utility>

void DGN_UNDO_STACK::Open(DGN_SNAPSHOT opened) {
    snapshots.clear();
    // The size must be read before the move empties `opened`.
    bytes = opened.size();
    snapshots.push_back(std::move(opened));
    cursor = 0;
    assert(CheckInvariants());
}

bool DGN_UNDO_STACK::Record(DGN_SNAPSHOT edited) {
    if (snapshots.empty()) {
        Open(std::move(edited));
        return false;
    }
    if (edited == snapshots[cursor])
        return false;
    // Drops the redo steps. With four snapshots and the cursor on 1, snapshots 3 and 2 go and
    // their sizes leave the total.
    while (snapshots.size() > cursor + 1) {
        bytes -= snapshots.back().size();
        snapshots.pop_back();
    }
    bytes += edited.size();
    snapshots.push_back(std::move(edited));
    // DropOldest relies on the cursor being on the newest snapshot, so this comes before it.
    cursor = snapshots.size() - 1;
    DropOldest();
    assert(CheckInvariants());
    return true;
}

const DGN_SNAPSHOT* DGN_UNDO_STACK::Undo() {
    if (!CanUndo())
        return nullptr;
    --cursor;
    // The pointer leads into the history itself; use it before the next Open or Record, which may
    // remove that snapshot.
    return &snapshots[cursor];
}

const DGN_SNAPSHOT* DGN_UNDO_STACK::Redo() {
    if (!CanRedo())
        return nullptr;
    ++cursor;
    return &snapshots[cursor];
}

const DGN_SNAPSHOT* DGN_UNDO_STACK::Current() const {
    return snapshots.empty() ? nullptr : &snapshots[cursor];
}

void DGN_UNDO_STACK::DropOldest() {
    // Only called right after a record, when the cursor is on the newest snapshot, so every
    // snapshot dropped here is an undo step.
    while (cursor > 0 && (cursor > limits.steps || bytes > limits.bytes)) {
        bytes -= snapshots.front().size();
        snapshots.pop_front();
        // Removing the front shifts the indexes down by one, so the cursor follows its snapshot.
        // With 100 steps allowed, cursor 101 drops one snapshot and becomes 100.
        --cursor;
    }
}

bool DGN_UNDO_STACK::CheckInvariants() const {
    if (snapshots.empty())
        return cursor == 0 && bytes == 0;
    std::size_t total = 0;
    for (const DGN_SNAPSHOT& snapshot : snapshots)
        total += snapshot.size();
    // A lone snapshot larger than the byte limit is allowed, since the current one is not dropped.
    return cursor < snapshots.size() && total == bytes && cursor <= limits.steps &&
           (bytes <= limits.bytes || cursor == 0);
}
