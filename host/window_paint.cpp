// Invalidation, the paint pass and drawing contexts (rule 2 of window_system.hpp).
//
// Update regions are kept in screen device coordinates and only ever hold what could be seen
// of a window when the area was marked: anything that becomes visible later is marked by the
// change that uncovered it (a move, a hide, a z-order change, a destruction).
#include "host/window_system.hpp"

#include "host/raster/painter.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace host {

// ---- drawing contexts

DrawingContext::DrawingContext(WindowSystem& system, Point deviceOrigin, int width, int height,
                               const Region& clip)
    : system_(&system), painter_(std::make_unique<Painter>(system.screen_)),
      deviceClip_(clip.Bounds()), width_(width), height_(height) {
    painter_->SetClip(clip);
    painter_->SetOrigin(deviceOrigin);
    clipBounds_ = deviceClip_;
    if (!clipBounds_.IsEmpty()) {
        clipBounds_.Offset(-deviceOrigin.x, -deviceOrigin.y);
    }
}

DrawingContext::DrawingContext(DrawingContext&& other) noexcept
    : system_(std::exchange(other.system_, nullptr)), painter_(std::move(other.painter_)),
      deviceClip_(other.deviceClip_), clipBounds_(other.clipBounds_), width_(other.width_),
      height_(other.height_) {}

DrawingContext::~DrawingContext() {
    if (system_ != nullptr) {
        system_->NoteChanged(deviceClip_);
    }
}

DrawingContext WindowSystem::MakeContext(Handle window, const Region& clip) {
    const WindowRecord* record = tree_.Find(window);
    Rect area = tree_.DeviceRect(window);
    return DrawingContext(*this, {area.left, area.top}, record != nullptr ? record->width : 0,
                          record != nullptr ? record->height : 0, clip);
}

void WindowSystem::NoteChanged(const Rect& deviceArea) {
    changed_ = changed_.Union(deviceArea);
}

bool WindowSystem::UpdateHeldBack(Handle window) const {
    for (const WindowRecord* r = tree_.Find(window); r != nullptr; r = tree_.Find(r->parent)) {
        if (r->updateDisabled) {
            return true;
        }
    }
    return false;
}

DrawingContext WindowSystem::BeginPaint(Handle window) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || UpdateHeldBack(window)) {
        return MakeContext(window, Region());
    }
    if (window == paintingWindow_) {
        paintBegun_ = true;
    }
    Region clip = std::move(record->update);
    record->update.Clear();
    tree_.UpdateChanged(*record);
    // The update holds only what could be seen when it was made; it needs clipping again only
    // when windows have moved, shown, hidden or changed places since.
    if (record->updateLayout != layout_) {
        bool clipChildren = (record->style & WS_CLIP_CHILDREN) != 0;
        clip.Intersect(tree_.VisibleRegion(window, clipChildren ? WindowTree::Children::Exclude
                                                                : WindowTree::Children::Include));
    }
    return MakeContext(window, clip);
}

DrawingContext WindowSystem::GetDrawingContext(Handle window, ChildWindows children) {
    if (UpdateHeldBack(window)) {
        return MakeContext(window, Region());
    }
    return MakeContext(window, tree_.VisibleRegion(window, children == ChildWindows::Exclude
                                                               ? WindowTree::Children::Exclude
                                                               : WindowTree::Children::Include));
}

// ---- invalidation

// `visible` is what can be seen of the window within the area being marked, children
// included. Children are visited top first, each taking what its parent's visible part holds
// of its own area less what its siblings above cover, so one pass down the tree does the
// clipping of every window.
void WindowSystem::AddUpdate(WindowRecord& record, const Rect& deviceRect, const Region& visible,
                             bool forceChildren) {
    if (visible.IsEmpty()) {
        return;
    }
    bool clipChildren = (record.style & WS_CLIP_CHILDREN) != 0;
    // A window that paints over its children makes them repaint afterwards.
    bool descend = forceChildren || !clipChildren;
    Rect bounds = visible.Bounds();
    Region covered; // by the shown children visited so far (those above)
    for (auto it = record.children.rbegin(); it != record.children.rend(); ++it) {
        WindowRecord* child = tree_.Find(*it);
        if ((child->style & WS_VISIBLE) == 0) {
            continue;
        }
        Rect area{
            deviceRect.left + child->x, deviceRect.top + record.height - (child->y + child->height),
            deviceRect.left + child->x + child->width, deviceRect.top + record.height - child->y};
        if (area.Intersect(bounds).IsEmpty()) {
            continue;
        }
        if (descend) {
            Region part = visible;
            part.Intersect(area);
            part.Subtract(covered);
            AddUpdate(*child, area, part, forceChildren);
        }
        covered.Add(area);
    }
    if (record.update.IsEmpty()) {
        record.updateLayout = layout_;
    }
    if (clipChildren && !covered.IsEmpty()) {
        Region own = visible;
        own.Subtract(covered);
        record.update.Add(own);
    } else {
        record.update.Add(visible);
    }
    tree_.UpdateChanged(record);
}

void WindowSystem::InvalidateScreen(const Rect& deviceArea) {
    Rect area = deviceArea.Intersect(screen_.Bounds());
    if (!area.IsEmpty()) {
        AddUpdate(*tree_.Find(DESKTOP), screen_.Bounds(), Region(area), true);
    }
}

void WindowSystem::Invalidate(Handle window, const WindowRect* area, ChildWindows children) {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr || !tree_.IsVisible(window)) {
        return;
    }
    Rect whole = tree_.DeviceRect(window);
    Region visible = tree_.VisibleRegion(window, WindowTree::Children::Include);
    if (area != nullptr) {
        Rect local = ToDeviceRect(*area, record->height);
        visible.Intersect(local.Offset(whole.left, whole.top));
    }
    AddUpdate(*tree_.Find(window), whole, visible, children == ChildWindows::Include);
}

void WindowSystem::Validate(Handle window, const WindowRect* area) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr) {
        return;
    }
    if (area == nullptr) {
        record->update.Clear();
        tree_.UpdateChanged(*record);
        return;
    }
    Rect device = tree_.DeviceRect(window);
    Rect local = ToDeviceRect(*area, record->height);
    if (!local.IsEmpty()) {
        record->update.Subtract(local.Offset(device.left, device.top));
        tree_.UpdateChanged(*record);
    }
}

bool WindowSystem::NeedsPaint(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr && !record->update.IsEmpty();
}

bool WindowSystem::SetUpdateEnabled(Handle window, bool enabled) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP) {
        return false;
    }
    if (record->updateDisabled == !enabled) {
        return true;
    }
    record->updateDisabled = !enabled;
    if (enabled) {
        Invalidate(window);
    }
    return true;
}

bool WindowSystem::IsUpdateEnabled(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr && !record->updateDisabled;
}

// ---- scrolling

bool WindowSystem::ScrollWindow(Handle window, int dx, int dy, const WindowRect* area,
                                ChildWindows children) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP || std::abs(dx) > MAX_COORDINATE ||
        std::abs(dy) > MAX_COORDINATE) {
        return false;
    }
    // Device offset: window y grows upwards, device y downwards.
    const int ddx = dx, ddy = -dy;
    Rect whole = tree_.DeviceRect(window);
    Rect scrolled = whole;
    if (area != nullptr) {
        scrolled =
            ToDeviceRect(*area, record->height).Offset(whole.left, whole.top).Intersect(whole);
    }
    if (!scrolled.IsEmpty() && (dx != 0 || dy != 0) && tree_.IsVisible(window) &&
        !UpdateHeldBack(window)) {
        bool clipChildren = (record->style & WS_CLIP_CHILDREN) != 0;
        Region visible = tree_.VisibleRegion(window, clipChildren ? WindowTree::Children::Exclude
                                                                  : WindowTree::Children::Include);
        visible.Intersect(scrolled);
        // What is waiting to be repainted is garbage wherever it lands; it moves along.
        Region pending = record->update;
        pending.Intersect(scrolled);
        record->update.Subtract(scrolled);
        pending.Offset(ddx, ddy);
        pending.Intersect(scrolled);
        // A pixel can be copied when it can be seen and so can its source, and the source is
        // not itself waiting to be repainted.
        Region copied = visible;
        copied.Offset(ddx, ddy);
        copied.Intersect(visible);
        copied.Subtract(pending);
        if (!copied.IsEmpty()) {
            Painter painter(screen_);
            painter.SetClip(copied);
            Rect target = copied.Bounds();
            Rect source = target;
            source.Offset(-ddx, -ddy);
            painter.CopyArea(source, {target.left, target.top});
            NoteChanged(target);
        }
        Region exposed = visible;
        exposed.Subtract(copied);
        if (record->update.IsEmpty()) {
            record->updateLayout = layout_;
        }
        record->update.Add(exposed);
        record->update.Add(pending);
        tree_.UpdateChanged(*record);
    }
    if (children == ChildWindows::Include) {
        const std::vector<Handle> list(record->children.begin(), record->children.end());
        for (Handle child : list) {
            const WindowRecord* c = tree_.Find(child);
            if (c != nullptr) {
                SetPosition(child, c->x + dx, c->y + dy, c->width, c->height);
            }
        }
    }
    return true;
}

// ---- the paint pass

Handle WindowSystem::FirstDirtyWindow() const {
    return tree_.FirstDirtyIn(DESKTOP);
}

void WindowSystem::SendPaint(Handle window) {
    Handle savedWindow = std::exchange(paintingWindow_, window);
    bool savedBegun = std::exchange(paintBegun_, false);
    const WindowRecord* record = tree_.Find(window);
    if (record != nullptr) {
        record->procedure(*this, MakeMessage(window, MSG_PAINT, 0, 0));
    }
    // A procedure that answered the paint without drawing would otherwise get it forever.
    WindowRecord* after = tree_.Find(window);
    if (after != nullptr && !paintBegun_) {
        after->update.Clear();
        tree_.UpdateChanged(*after);
    }
    paintingWindow_ = savedWindow;
    paintBegun_ = savedBegun;
}

void WindowSystem::PaintAll() {
    // Bounded, so that a window that invalidates itself in every paint cannot hold the pass;
    // what is left is painted at the next idle time.
    int budget = tree_.Count() * 4 + 16;
    for (Handle dirty = FirstDirtyWindow(); dirty != NO_WINDOW && budget > 0;
         dirty = FirstDirtyWindow(), --budget) {
        SendPaint(dirty);
    }
}

void WindowSystem::Update(Handle window) {
    int budget = tree_.Count() * 4 + 16;
    while (budget-- > 0) {
        Handle dirty = tree_.FirstDirtyIn(window);
        if (dirty == NO_WINDOW) {
            return;
        }
        SendPaint(dirty);
    }
}

} // namespace host
