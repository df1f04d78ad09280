// The window tree: window records, their handles, the parent/child and owner links, the
// z-order of siblings, positions, and the geometric questions asked of them (where a window is
// on the screen, what of it can be seen, which window lies under a point).
//
// The tree sends no messages and knows nothing of focus, activation or painting: the window
// system (window_system.hpp) changes the tree and tells the windows. Invariants:
//   1. the desktop (DESKTOP) is always present, visible, at (0, 0), the size of the screen;
//   2. every other live window has a live parent, and appears exactly once in its children;
//   3. children are kept bottom first: the last child is the top of the z-order;
//   4. an owner, when set, is a live window other than the window itself;
//   5. a window's update region is in screen device coordinates and lies within its area;
//   6. DirtyCount() is the number of windows whose update region is not empty, and each
//      window's ownedBy / focusOf count the live windows that name it as owner / last focus;
//   7. siblings' zKey values increase from the bottom up; a window's dirtyBelow counts the
//      windows with something to paint in its subtree (itself included), and dirtyChildren
//      holds exactly its children whose dirtyBelow is not 0, ordered by zKey.
//
// What grows with the number of windows is kept proportional to what changes: a window made
// and moved to the bottom costs the same among ten siblings as among ten thousand, removing a
// window looks only at the windows that name it, and "is anything to be painted" is a counter.
#pragma once

#include "host/message.hpp"
#include "host/raster/color.hpp"
#include "host/raster/geometry.hpp"
#include "host/window_class.hpp"
#include "host/window_rect.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace host {

// Siblings bottom first; a deque, so that a window goes to the bottom as cheaply as to the top.
using ChildList = std::deque<Handle>;

struct WindowRecord {
    Handle handle = NO_WINDOW;
    const WindowClass* windowClass = nullptr;
    WindowProcedure procedure = nullptr; // the class's, or a subclass's
    Handle parent = NO_WINDOW;
    Handle owner = NO_WINDOW; // set through WindowTree::SetOwner
    ChildList children;       // bottom first
    int x = 0, y = 0;         // bottom-left corner in the parent's coordinates
    int width = 0, height = 0;
    std::uint32_t style = 0;
    std::uint32_t id = 0;
    std::string text; // code page 850
    std::vector<Param> words;
    Region update; // needs painting (screen device coordinates); after changing it, call
                   // WindowTree::UpdateChanged
    std::uint64_t updateLayout = 0; // the layout generation the update was made under
    Handle lastFocus = NO_WINDOW;   // in a top-level window: where the focus was when it lost it
                                    // (set through WindowTree::SetLastFocus)
    bool destroying = false;        // MSG_DESTROY has been sent; the window is on its way out
    bool updateDisabled = false;    // painting of the window and its children is held back
    // Presentation: a font ("size.Face") and colours that children inherit unless they have
    // their own. Empty or unset: none.
    std::string font;
    std::optional<Color> foreground, background;
    // Kept by the tree (invariant 6).
    int ownedBy = 0;    // live windows whose owner this is
    int focusOf = 0;    // live windows whose lastFocus this is
    bool dirty = false; // counted in DirtyCount: the update was not empty when last told
    // Invariant 7: the paint order of what is dirty, without a walk over clean windows.
    std::int64_t zKey = 0;
    int dirtyBelow = 0;
    std::set<std::pair<std::int64_t, Handle>> dirtyChildren;
};

enum class ZOrder { Top, Bottom, Behind };
enum class Depth { Immediate, Deepest };

class WindowTree {
public:
    WindowTree(int screenWidth, int screenHeight, const WindowClass* desktopClass);

    // ---- records

    // Makes a record under a live parent, on top of its siblings, with a fresh handle.
    WindowRecord& Add(Handle parent, const WindowClass* windowClass);
    // Unlinks and frees a window without children; its handle becomes stale.
    void Remove(Handle handle);
    // The record of a live window, or null for a stale or unknown handle.
    WindowRecord* Find(Handle handle);
    const WindowRecord* Find(Handle handle) const;
    int Count() const { return count_; }

    // ---- links

    // Whether `handle` is `ancestor` or lies below it.
    bool IsSelfOrDescendant(Handle handle, Handle ancestor) const;
    // The child of the desktop that holds the window (the window itself when top level);
    // NO_WINDOW for the desktop and unknown handles.
    Handle TopLevelOf(Handle handle) const;
    // Moves a window (with its subtree) under another parent, on top. Refuses moving the
    // desktop or moving a window under itself or one of its descendants.
    bool Reparent(Handle handle, Handle newParent);
    void SetZOrder(Handle handle, ZOrder order, Handle behind);
    // Sets a window's owner (NO_WINDOW for none); the caller checks that no loop results.
    void SetOwner(WindowRecord& record, Handle owner);
    // Sets where the focus was in a window when it lost it (NO_WINDOW for nowhere).
    void SetLastFocus(WindowRecord& record, Handle focus);

    // ---- updates

    // To be called after a window's update region changed, so that DirtyCount stays true.
    void UpdateChanged(WindowRecord& record);
    // How many windows have something to paint: 0 answers "nothing to paint" at once.
    int DirtyCount() const { return dirtyCount_; }
    // The first window in paint order (parents before children, siblings bottom first: the
    // order in which overlapping windows must be painted) within `handle`'s subtree that has
    // something to paint, passing over windows whose updating is switched off (or below one);
    // NO_WINDOW when there is none. Costs the depth of the tree, not its size.
    Handle FirstDirtyIn(Handle handle) const;

    // ---- geometry

    int ScreenHeight() const { return screenHeight_; }
    // The screen changed size: the desktop takes the new size and its children keep their
    // distance from the screen's top edge (their desktop y moves by the change of height).
    // Update regions are not moved; the caller repaints.
    void SetScreenSize(int screenWidth, int screenHeight);
    // The bottom-left corner of the window in desktop coordinates.
    Point ScreenOrigin(Handle handle) const;
    // The window's area on the screen in device coordinates (not clipped by its parents).
    Rect DeviceRect(Handle handle) const;
    // Whether the window and all its ancestors are shown.
    bool IsVisible(Handle handle) const;
    // Whether the window and all its ancestors are enabled.
    bool IsEnabled(Handle handle) const;
    // The part of the window that can be seen (device coordinates): its area within its
    // ancestors, less every shown sibling above it or above one of its ancestors, and less its
    // shown children when asked.
    enum class Children { Include, Exclude };
    Region VisibleRegion(Handle handle, Children children) const;
    // The shown window under a point given in the coordinates of `parent`: an immediate child
    // of `parent` or the deepest window; `parent` itself when no child holds the point and it
    // does; NO_WINDOW when the point lies outside it.
    Handle WindowFromPoint(Handle parent, Point point, Depth depth) const;
    // Converts a point from the coordinates of one window to another's.
    Point MapPoint(Handle from, Handle to, Point point) const;

    bool CheckInvariants() const;

private:
    static std::uint32_t SlotOf(Handle handle) { return handle & 0xFFFFF; }
    Handle FirstDirtyBelow(const WindowRecord& record) const;
    // Puts a window on top of a new parent's children, or takes it off its parent's children,
    // keeping invariant 7 for the parent and its ancestors.
    void Link(WindowRecord& record, WindowRecord& parent);
    void Unlink(WindowRecord& record);
    // Adds `delta` to dirtyBelow of `record` and its ancestors, entering or leaving each in its
    // parent's dirtyChildren as its count leaves or reaches 0.
    void AdjustDirty(WindowRecord* record, int delta);
    // Gives `record` a new zKey, keeping its entry in the parent's dirtyChildren.
    void Rekey(WindowRecord& parent, WindowRecord& record, std::int64_t key);
    // Numbers the children again, evenly spaced, when no key is left between two neighbours
    // or after several moved at once.
    void Renumber(WindowRecord& parent);
    void RaiseOwned(WindowRecord& parent, const WindowRecord& owner);

    struct Slot {
        std::unique_ptr<WindowRecord> record;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    int count_ = 0;
    int dirtyCount_ = 0;
    int screenHeight_ = 0;
};

} // namespace host
