/*
 * Keeps window records in slots addressed by handles that also carry a generation, and answers
 * tree, paint and geometry questions by walking those records. Windows refer to one another by
 * handle, and Find turns a handle into a record. Add, Remove, Reparent and SetZOrder alter the
 * sibling lists, and with them the zKeys and the dirty counts that AdjustDirty carries up to the
 * desktop. A caller that changes an update region must then call UpdateChanged, or FirstDirtyIn
 * searches by old counts. Window positions count up from the bottom left and device rectangles
 * down from the top, so the geometry code flips y by screenHeight_.
 */
#include "host/window_tree.hpp"

#include <algorithm>
#include <cassert>

namespace host {
namespace {

constexpr std::uint32_t GENERATION_SHIFT = 20;
constexpr std::uint32_t GENERATION_MASK = 0xFFF;
// The spacing of siblings' zKeys. A window put behind another takes the key halfway between
// its new neighbours, so twenty may go into one gap before the siblings are numbered again.
constexpr std::int64_t KEY_STEP = std::int64_t{1} << 20;

// The slot takes the low 20 bits and the generation the 12 above: slot 5 in generation 2 gives
// 0x200005.
Handle MakeHandle(std::uint32_t slot, std::uint32_t generation) {
    return slot | (generation << GENERATION_SHIFT);
}

// Where a window is among its siblings, searched from the top: a window just made is there,
// and it is usually the one that moves.
ChildList::iterator Locate(ChildList& siblings, Handle handle) {
    auto found = std::find(siblings.rbegin(), siblings.rend(), handle);
    assert(found != siblings.rend());
    // base() of a reverse iterator points one past the element it stands for, so one step back
    // gives the forward iterator that erase and insert need.
    return std::prev(found.base());
}

} // namespace

WindowTree::WindowTree(int screenWidth, int screenHeight, const WindowClass* desktopClass)
    : screenHeight_(screenHeight) {
    // Slot 0 is never used, so that no live window has handle 0; the desktop is slot 1 with
    // generation 0, which makes its handle the constant DESKTOP.
    slots_.resize(2);
    auto desktop = std::make_unique<WindowRecord>();
    desktop->handle = DESKTOP;
    desktop->windowClass = desktopClass;
    desktop->procedure = desktopClass != nullptr ? desktopClass->procedure : nullptr;
    desktop->width = screenWidth;
    desktop->height = screenHeight;
    desktop->style = WS_VISIBLE | (desktopClass != nullptr ? desktopClass->style : 0);
    desktop->words.assign(desktopClass != nullptr ? desktopClass->windowWords : 0, 0);
    slots_[1].record = std::move(desktop);
    count_ = 1;
}

// ---- records

WindowRecord& WindowTree::Add(Handle parent, const WindowClass* windowClass) {
    WindowRecord* parentRecord = Find(parent);
    assert(parentRecord != nullptr);
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        // The slot freed last is reused first, so an old handle soon meets a new record in its
        // slot; the generation tells them apart.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        assert(slot < (1u << GENERATION_SHIFT)); // the slot must fit below the generation bits
        // Growing slots_ may move the Slot entries but not the records, which are held by pointer,
        // so parentRecord stays valid.
        slots_.emplace_back();
    }
    Slot& entry = slots_[slot];
    // Generations run 1..4095 and then wrap, never to 0, so a reused slot gets a new handle.
    entry.generation = entry.generation % GENERATION_MASK + 1;
    entry.record = std::make_unique<WindowRecord>();
    WindowRecord& record = *entry.record;
    record.handle = MakeHandle(slot, entry.generation);
    record.windowClass = windowClass;
    record.procedure = windowClass->procedure;
    record.parent = parent;
    record.style = windowClass->style;
    record.words.assign(windowClass->windowWords, 0);
    Link(record, *parentRecord);
    ++count_;
    return record;
}

void WindowTree::Remove(Handle handle) {
    WindowRecord* record = Find(handle);
    assert(record != nullptr && handle != DESKTOP && record->children.empty());
    // The window has no children, so taking off its own mark brings its dirtyBelow to 0. This
    // comes before Unlink, which then has no count left to take from the ancestors; the other way
    // round they would be reduced twice.
    if (record->dirty) {
        record->dirty = false;
        --dirtyCount_;
        AdjustDirty(record, -1);
    }
    Unlink(*record);
    // Clearing its own links first lowers the counts of the windows it names. If its lastFocus is
    // itself, that also takes away its own share of focusOf.
    SetOwner(*record, NO_WINDOW);
    SetLastFocus(*record, NO_WINDOW);
    // No window may keep pointing at the one that goes: owners and remembered focus are
    // cleared. The counts say whether any window does, so most removals look at none.
    for (std::size_t i = 0; i < slots_.size() && (record->ownedBy > 0 || record->focusOf > 0);
         ++i) {
        WindowRecord* other = slots_[i].record.get();
        if (other != nullptr && other->owner == handle) {
            SetOwner(*other, NO_WINDOW);
        }
        if (other != nullptr && other->lastFocus == handle) {
            SetLastFocus(*other, NO_WINDOW);
        }
    }
    std::uint32_t index = SlotOf(handle);
    // The record must stay in its slot until here, because the calls above find it by handle to
    // lower its counts. The slot keeps its generation, from which Add goes on.
    slots_[index].record.reset();
    freeSlots_.push_back(index);
    --count_;
}

WindowRecord* WindowTree::Find(Handle handle) {
    return const_cast<WindowRecord*>(static_cast<const WindowTree*>(this)->Find(handle));
}

// The slot bits pick the entry, then the whole handle is compared. If slot 5 is reused, 0x100005
// gives null while 0x200005 finds the new record.
const WindowRecord* WindowTree::Find(Handle handle) const {
    std::uint32_t index = SlotOf(handle);
    if (index == 0 || index >= slots_.size()) {
        return nullptr;
    }
    const WindowRecord* record = slots_[index].record.get();
    return record != nullptr && record->handle == handle ? record : nullptr;
}

// ---- links

bool WindowTree::IsSelfOrDescendant(Handle handle, Handle ancestor) const {
    // Walks up from the window, which costs the depth of the tree; it ends above the desktop,
    // whose parent is NO_WINDOW.
    for (const WindowRecord* record = Find(handle); record != nullptr;
         record = Find(record->parent)) {
        if (record->handle == ancestor) {
            return true;
        }
    }
    return false;
}

Handle WindowTree::TopLevelOf(Handle handle) const {
    const WindowRecord* record = Find(handle);
    if (record == nullptr || handle == DESKTOP) {
        return NO_WINDOW;
    }
    // Relies on live windows having live parents up to the desktop; the result of Find is used
    // without a test.
    while (record->parent != DESKTOP) {
        record = Find(record->parent);
    }
    return record->handle;
}

bool WindowTree::Reparent(Handle handle, Handle newParent) {
    WindowRecord* record = Find(handle);
    WindowRecord* parent = Find(newParent);
    // All refusals come before the first change, so a false return leaves the tree as it was. A
    // window placed below itself would form a ring, and the walks up the parents would not end.
    if (record == nullptr || parent == nullptr || handle == DESKTOP ||
        IsSelfOrDescendant(newParent, handle)) {
        return false;
    }
    // Unlink needs the old parent and the old zKey, and Link overwrites both, so the order
    // matters. x and y are kept, so the window's place on the screen follows the new parent.
    Unlink(*record);
    Link(*record, *parent);
    return true;
}

void WindowTree::Link(WindowRecord& record, WindowRecord& parent) {
    record.parent = parent.handle;
    // The first child gets key 0, the next 1048576, and so on: one step above the present top.
    record.zKey = parent.children.empty() ? 0 : Find(parent.children.back())->zKey + KEY_STEP;
    parent.children.push_back(record.handle);
    // A subtree may arrive with windows to paint. The record enters the new parent's set here, and
    // AdjustDirty starts at the parent because the record's own count is already right.
    if (record.dirtyBelow > 0) {
        parent.dirtyChildren.emplace(record.zKey, record.handle);
        AdjustDirty(&parent, record.dirtyBelow);
    }
}

void WindowTree::Unlink(WindowRecord& record) {
    WindowRecord* parent = Find(record.parent);
    if (parent != nullptr) {
        parent->children.erase(Locate(parent->children, record.handle));
        if (record.dirtyBelow > 0) {
            // The set finds an entry by key and handle together, so zKey must still be the one it
            // was entered under.
            parent->dirtyChildren.erase({record.zKey, record.handle});
            AdjustDirty(parent, -record.dirtyBelow);
        }
    }
}

void WindowTree::AdjustDirty(WindowRecord* record, int delta) {
    while (record != nullptr && delta != 0) {
        // A parent's set changes only when a count leaves or reaches 0. With a second dirty window
        // below, a count goes from 1 to 2 and the entry stays, but the ancestors' counts still
        // rise.
        const bool was = record->dirtyBelow > 0;
        record->dirtyBelow += delta;
        assert(record->dirtyBelow >= 0);
        WindowRecord* parent = Find(record->parent);
        if (parent != nullptr && was != (record->dirtyBelow > 0)) {
            if (was) {
                parent->dirtyChildren.erase({record->zKey, record->handle});
            } else {
                parent->dirtyChildren.emplace(record->zKey, record->handle);
            }
        }
        record = parent;
    }
}

// The set is ordered by key, so an entry cannot be altered in place: it is taken out under the old
// key and put in under the new one. The caller sees to it that the key fits the window's place in
// children.
void WindowTree::Rekey(WindowRecord& parent, WindowRecord& record, std::int64_t key) {
    if (record.dirtyBelow > 0) {
        parent.dirtyChildren.erase({record.zKey, record.handle});
        parent.dirtyChildren.emplace(key, record.handle);
    }
    record.zKey = key;
}

// While this runs, a child may briefly share a key with a sibling not yet numbered. Their entries
// in dirtyChildren stay distinct because the handle is part of the pair.
void WindowTree::Renumber(WindowRecord& parent) {
    std::int64_t key = 0;
    for (Handle child : parent.children) {
        Rekey(parent, *Find(child), key);
        key += KEY_STEP;
    }
}

void WindowTree::SetOwner(WindowRecord& record, Handle owner) {
    // Lowering the old count before raising the new one lets the same owner be set again with no
    // net change. A handle that finds no window is stored but counted nowhere.
    if (WindowRecord* old = Find(record.owner)) {
        --old->ownedBy;
    }
    record.owner = owner;
    if (WindowRecord* now = Find(owner)) {
        ++now->ownedBy;
    }
}

void WindowTree::SetLastFocus(WindowRecord& record, Handle focus) {
    if (WindowRecord* old = Find(record.lastFocus)) {
        --old->focusOf;
    }
    record.lastFocus = focus;
    if (WindowRecord* now = Find(focus)) {
        ++now->focusOf;
    }
}

// ---- updates

void WindowTree::UpdateChanged(WindowRecord& record) {
    // Compares the region with the flag from the last call, so only a change between empty and not
    // empty is counted. Calling again, or after a region merely shrank, does nothing.
    const bool dirty = !record.update.IsEmpty();
    if (dirty != record.dirty) {
        record.dirty = dirty;
        dirtyCount_ += dirty ? 1 : -1;
        AdjustDirty(&record, dirty ? 1 : -1);
    }
}

Handle WindowTree::FirstDirtyIn(Handle handle) const {
    const WindowRecord* record = Find(handle);
    if (record == nullptr || dirtyCount_ == 0) {
        return NO_WINDOW;
    }
    // The search below looks downward from the window, so a switched-off ancestor has to be found
    // here.
    for (const WindowRecord* r = record; r != nullptr; r = Find(r->parent)) {
        if (r->updateDisabled) {
            return NO_WINDOW;
        }
    }
    return FirstDirtyBelow(*record);
}

// Parents before children, children bottom first: the order of FindInPaintOrder, visiting
// only the subtrees that hold something to paint.
Handle WindowTree::FirstDirtyBelow(const WindowRecord& record) const {
    if (record.updateDisabled || record.dirtyBelow == 0) {
        return NO_WINDOW;
    }
    if (record.dirty) {
        return record.handle;
    }
    // The set's order by zKey gives the siblings bottom first. A child in it may still yield
    // nothing, when the dirty windows lie under one with updateDisabled, so the search goes on to
    // the next.
    for (const auto& [key, child] : record.dirtyChildren) {
        Handle found = FirstDirtyBelow(*Find(child));
        if (found != NO_WINDOW) {
            return found;
        }
    }
    return NO_WINDOW;
}

void WindowTree::SetZOrder(Handle handle, ZOrder order, Handle behind) {
    WindowRecord* record = Find(handle);
    if (record == nullptr || handle == DESKTOP) {
        return;
    }
    WindowRecord& parent = *Find(record->parent);
    auto& siblings = parent.children;
    // Checked before the window leaves the list, so a bad `behind` leaves the order untouched.
    // Putting a window behind itself is refused too, since it could not be located after the
    // erase.
    if (order == ZOrder::Behind) {
        const WindowRecord* other = Find(behind);
        if (other == nullptr || other->parent != record->parent || behind == handle) {
            return;
        }
    }
    // From here to the insertion the window is missing from siblings, so front and back below are
    // other windows. Its zKey stays the old one until Rekey, which needs it to find the set entry.
    siblings.erase(Locate(siblings, handle));
    switch (order) {
    case ZOrder::Top:
        Rekey(parent, *record, siblings.empty() ? 0 : Find(siblings.back())->zKey + KEY_STEP);
        siblings.push_back(handle);
        break;
    case ZOrder::Bottom:
        // Keys may go negative: below a bottom window with key 0 the new one gets -1048576.
        Rekey(parent, *record, siblings.empty() ? 0 : Find(siblings.front())->zKey - KEY_STEP);
        siblings.push_front(handle);
        break;
    case ZOrder::Behind: {
        // The list runs bottom first, so inserting before `behind` puts the window directly under
        // it.
        auto at = siblings.insert(Locate(siblings, behind), handle);
        const std::int64_t above = Find(*std::next(at))->zKey;
        // With no window below, a neighbour two steps down is assumed, so the midpoint falls one
        // step below `above`: for 0 that is -1048576.
        const std::int64_t below =
            at == siblings.begin() ? above - KEY_STEP * 2 : Find(*std::prev(at))->zKey;
        // Two keys that differ by 1 have no whole number between them. The window is already at
        // its new place in the list, so Renumber gives it a key along with the rest.
        if (above - below < 2) {
            Renumber(parent);
        } else {
            // Between 0 and 1048576 the window gets 524288, and the next one put directly behind
            // it gets 262144.
            Rekey(parent, *record, below + (above - below) / 2);
        }
        break;
    }
    }
    // Applies to moves down as well: when an owner goes to the bottom, its owned siblings follow
    // and lie just above it.
    if (record->ownedBy > 0) {
        RaiseOwned(parent, *record);
    }
}

// Windows owned by a sibling stay above it (a dialog above its frame): after the owner moved,
// its owned siblings, and theirs, are put right above it in their previous order. Only called
// for an owner of some window, so the walk over the siblings is paid only where owned windows
// exist.
void WindowTree::RaiseOwned(WindowRecord& parent, const WindowRecord& ownerRecord) {
    const Handle owner = ownerRecord.handle;
    auto& siblings = parent.children;
    std::vector<Handle> owned;
    std::vector<Handle> owners{owner};
    bool found = true;
    // One pass can miss a window that lies below its own owner. With C, B, A from the bottom, B
    // owned by A and C by B, the first pass finds B, the second C and the third nothing. Each
    // handle enters owners once, so the loop ends.
    while (found) {
        found = false;
        for (Handle sibling : siblings) {
            const WindowRecord* record = Find(sibling);
            if (std::find(owners.begin(), owners.end(), record->owner) != owners.end() &&
                std::find(owners.begin(), owners.end(), sibling) == owners.end()) {
                owners.push_back(sibling);
                found = true;
            }
        }
    }
    // Collected by walking the siblings again, not in the order of discovery, which keeps their
    // z-order among themselves.
    for (Handle sibling : siblings) {
        if (sibling != owner && std::find(owners.begin(), owners.end(), sibling) != owners.end()) {
            owned.push_back(sibling);
        }
    }
    // The windows it owns may all have other parents; those are not moved.
    if (owned.empty()) {
        return;
    }
    std::erase_if(siblings, [&](Handle h) {
        return std::find(owned.begin(), owned.end(), h) != owned.end();
    });
    // The owner is searched for after the erase, which made earlier iterators into the deque
    // invalid.
    auto at = std::find(siblings.begin(), siblings.end(), owner);
    siblings.insert(at + 1, owned.begin(), owned.end());
    // The moved windows still carry keys from their old places, so the keys no longer rise with
    // the list until this is done.
    Renumber(parent);
}

// ---- geometry

void WindowTree::SetScreenSize(int screenWidth, int screenHeight) {
    WindowRecord* desktop = Find(DESKTOP);
    // y counts from the bottom edge, so the top edge moves by the change in height. From 600 to
    // 768, a window with y 500 and height 100 goes to y 668 and still touches the top.
    const int rise = screenHeight - desktop->height;
    desktop->width = screenWidth;
    desktop->height = screenHeight;
    screenHeight_ = screenHeight;
    // Deeper windows are placed relative to their parents and move along.
    for (Handle child : desktop->children) {
        Find(child)->y += rise;
    }
}

Point WindowTree::ScreenOrigin(Handle handle) const {
    Point origin;
    for (const WindowRecord* record = Find(handle); record != nullptr;
         record = Find(record->parent)) {
        origin.x += record->x;
        origin.y += record->y;
    }
    return origin;
}

Rect WindowTree::DeviceRect(Handle handle) const {
    const WindowRecord* record = Find(handle);
    if (record == nullptr) {
        return {};
    }
    Point origin = ScreenOrigin(handle);
    // With a screen height of 480, a window at y 100 and 50 high has its top at 480 - 150 = 330
    // and its bottom at 380.
    return {origin.x, screenHeight_ - (origin.y + record->height), origin.x + record->width,
            screenHeight_ - origin.y};
}

bool WindowTree::IsVisible(Handle handle) const {
    const WindowRecord* record = Find(handle);
    // Tested apart from the loop, which would not run for an unknown handle and would let it pass
    // as visible.
    if (record == nullptr) {
        return false;
    }
    for (; record != nullptr; record = Find(record->parent)) {
        if ((record->style & WS_VISIBLE) == 0) {
            return false;
        }
    }
    return true;
}

bool WindowTree::IsEnabled(Handle handle) const {
    const WindowRecord* record = Find(handle);
    if (record == nullptr) {
        return false;
    }
    for (; record != nullptr; record = Find(record->parent)) {
        if ((record->style & WS_DISABLED) != 0) {
            return false;
        }
    }
    return true;
}

Region WindowTree::VisibleRegion(Handle handle, Children children) const {
    const WindowRecord* record = Find(handle);
    if (record == nullptr || !IsVisible(handle)) {
        return {};
    }
    // Clip the window's area by each ancestor in one pass up the tree, collecting the shown
    // siblings above the window and above each ancestor; their areas are subtracted at the end.
    Point origin = ScreenOrigin(handle);
    Rect area{origin.x, screenHeight_ - (origin.y + record->height), origin.x + record->width,
              screenHeight_ - origin.y};
    std::vector<Rect> covering;
    if (children == Children::Exclude) {
        Point inner = origin;
        // Children are collected unclipped; parts outside the window do no harm, as they are only
        // subtracted from its area.
        for (Handle child : record->children) {
            const WindowRecord* c = Find(child);
            if ((c->style & WS_VISIBLE) != 0) {
                covering.push_back({inner.x + c->x, screenHeight_ - (inner.y + c->y + c->height),
                                    inner.x + c->x + c->width, screenHeight_ - (inner.y + c->y)});
            }
        }
    }
    Point levelOrigin = origin; // bottom-left of the current level's window on the screen
    // For the desktop itself the loop does not run, since nothing lies around or above it.
    for (const WindowRecord* level = record; level->parent != NO_WINDOW;) {
        const WindowRecord* parent = Find(level->parent);
        // Taking the level's offset off its origin gives the parent's origin without another walk
        // up the tree.
        Point parentOrigin{levelOrigin.x - level->x, levelOrigin.y - level->y};
        area = area.Intersect({parentOrigin.x, screenHeight_ - (parentOrigin.y + parent->height),
                               parentOrigin.x + parent->width, screenHeight_ - parentOrigin.y});
        if (area.IsEmpty()) {
            return {};
        }
        auto self = std::find(parent->children.begin(), parent->children.end(), level->handle);
        // Children are bottom first, so those after the window's own place cover it.
        for (auto above = self + 1; above != parent->children.end(); ++above) {
            const WindowRecord* s = Find(*above);
            if ((s->style & WS_VISIBLE) == 0) {
                continue;
            }
            Rect r{parentOrigin.x + s->x, screenHeight_ - (parentOrigin.y + s->y + s->height),
                   parentOrigin.x + s->x + s->width, screenHeight_ - (parentOrigin.y + s->y)};
            // Drops siblings that cannot matter. The area may still shrink at higher levels, which
            // is why the test is repeated before the subtraction.
            if (!r.Intersect(area).IsEmpty()) {
                covering.push_back(r);
            }
        }
        level = parent;
        levelOrigin = parentOrigin;
    }
    Region region(area);
    for (const Rect& r : covering) {
        if (!r.Intersect(area).IsEmpty()) {
            region.Subtract(r);
            if (region.IsEmpty()) {
                break;
            }
        }
    }
    return region;
}

Handle WindowTree::WindowFromPoint(Handle parent, Point point, Depth depth) const {
    const WindowRecord* record = Find(parent);
    // Only this window's own visible bit is tested, not its ancestors'. The right and top edges
    // are outside: a width of 100 takes x from 0 to 99.
    if (record == nullptr || (record->style & WS_VISIBLE) == 0 || point.x < 0 || point.y < 0 ||
        point.x >= record->width || point.y >= record->height) {
        return NO_WINDOW;
    }
    for (;;) {
        const WindowRecord* hit = nullptr;
        // Searched from the top, so where siblings overlap the one in front is hit. Disabled
        // windows count as hits too.
        for (auto child = record->children.rbegin(); child != record->children.rend(); ++child) {
            const WindowRecord* c = Find(*child);
            if ((c->style & WS_VISIBLE) != 0 && point.x >= c->x && point.x < c->x + c->width &&
                point.y >= c->y && point.y < c->y + c->height) {
                hit = c;
                break;
            }
        }
        if (hit == nullptr) {
            return record->handle;
        }
        if (depth == Depth::Immediate) {
            return hit->handle;
        }
        // Moves the point into the child's coordinates: (50, 40) in a child at (30, 10) becomes
        // (20, 30). It lies inside the child by the test above, so each level is clipped by its
        // parents.
        point = {point.x - hit->x, point.y - hit->y};
        record = hit;
    }
}

// Goes by way of the screen: (5, 5) in a window at (100, 50) is (75, 35) in one at (30, 20).
Point WindowTree::MapPoint(Handle from, Handle to, Point point) const {
    Point a = ScreenOrigin(from);
    Point b = ScreenOrigin(to);
    return {point.x + a.x - b.x, point.y + a.y - b.y};
}

bool WindowTree::CheckInvariants() const {
    const WindowRecord* desktop = Find(DESKTOP);
    if (desktop == nullptr || desktop->parent != NO_WINDOW || (desktop->style & WS_VISIBLE) == 0 ||
        desktop->x != 0 || desktop->y != 0 || desktop->height != screenHeight_) {
        return false;
    }
    int live = 0;
    int dirty = 0;
    // Per slot: how often the window appears among its parent's children, and how many
    // windows name it as owner and as last focus.
    std::vector<int> listed(slots_.size()), owning(slots_.size()), focused(slots_.size());
    // The tallies are complete only after all records have been seen, so comparing them with the
    // stored counts waits for the second loop.
    for (const Slot& slot : slots_) {
        const WindowRecord* record = slot.record.get();
        if (record == nullptr) {
            continue;
        }
        if (record->owner != NO_WINDOW) {
            if (record->owner == record->handle || Find(record->owner) == nullptr) {
                return false;
            }
            ++owning[SlotOf(record->owner)];
        }
        // A lastFocus that finds no window is passed over, as in SetLastFocus, which does not
        // count it either.
        if (Find(record->lastFocus) != nullptr) {
            ++focused[SlotOf(record->lastFocus)];
        }
        for (Handle child : record->children) {
            const WindowRecord* c = Find(child);
            if (c == nullptr || c->parent != record->handle) {
                return false;
            }
            ++listed[SlotOf(child)];
        }
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const WindowRecord* record = slots_[i].record.get();
        if (record == nullptr) {
            continue;
        }
        ++live;
        if (Find(record->handle) != record) {
            return false;
        }
        if (listed[i] != (record->handle == DESKTOP ? 0 : 1) || owning[i] != record->ownedBy ||
            focused[i] != record->focusOf || record->dirty != !record->update.IsEmpty()) {
            return false;
        }
        // Adds up the children's stored counts instead of walking the subtree; each child's count
        // is checked when its own slot comes up.
        int below = record->dirty ? 1 : 0;
        std::set<std::pair<std::int64_t, Handle>> dirtyChildren;
        const WindowRecord* previous = nullptr;
        for (Handle child : record->children) {
            const WindowRecord* c = Find(child);
            if (previous != nullptr && previous->zKey >= c->zKey) {
                return false;
            }
            previous = c;
            below += c->dirtyBelow;
            if (c->dirtyBelow > 0) {
                dirtyChildren.emplace(c->zKey, child);
            }
        }
        if (below != record->dirtyBelow || dirtyChildren != record->dirtyChildren) {
            return false;
        }
        dirty += record->dirty ? 1 : 0;
        // Whatever is left after taking the window's area from its update region lies outside the
        // window.
        Region outside = record->update;
        outside.Subtract(DeviceRect(record->handle));
        if (!outside.IsEmpty()) {
            return false;
        }
    }
    return live == count_ && dirty == dirtyCount_;
}

} // namespace host
