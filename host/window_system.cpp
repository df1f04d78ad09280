// Construction, classes, creation and destruction, the tree, state and geometry, and the host
// services of the window system. Focus is window_focus.cpp, painting window_paint.cpp, the
// queue and input routing window_messages.cpp.
#include "host/window_system.hpp"

#include "host/raster/color.hpp"
#include "host/raster/painter.hpp"
#include "host/raster/png.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

namespace host {
namespace {

constexpr std::string_view DESKTOP_CLASS = "Desktop";

// Paints the desktop by filling the clip bounds with the theme's desktop colour. Messages other
// than MSG_PAINT go to the default handling.
Param DesktopProcedure(WindowSystem& system, const Message& message) {
    if (message.message == MSG_PAINT) {
        DrawingContext context = system.BeginPaint(message.window);
        context.painter().SetColor(Theme::Get(SystemColor::Desktop));
        context.painter().FillRectangle(context.ClipBounds());
        return 0;
    }
    return system.DefaultProcedure(message);
}

WindowClass DesktopClass() {
    WindowClass desktop;
    desktop.name = std::string(DESKTOP_CLASS);
    desktop.procedure = DesktopProcedure;
    desktop.style = WS_CLIP_CHILDREN;
    desktop.windowWords = 1;
    return desktop;
}

// Registers and looks up in one call, so the constructor can pass the class record to tree_ from
// its initializer list. Members are initialized in declaration order, so classes_ has to be
// declared before tree_.
const WindowClass* RegisterDesktop(ClassRegistry& classes) {
    classes.Register(DesktopClass());
    return classes.Find(DESKTOP_CLASS);
}

bool InRange(int value) {
    return value >= -WindowSystem::MAX_COORDINATE && value <= WindowSystem::MAX_COORDINATE;
}
// Unlike a position, a size may not be negative. Zero is accepted, which gives a window without
// pixels.
bool SizeInRange(int value) {
    return value >= 0 && value <= WindowSystem::MAX_COORDINATE;
}

// Both sides are at least 1, so a request of {0, -5} gives a 1 by 1 screen. SetPointerPosition
// relies on this: its clamp to 0..Width() - 1 needs an upper bound that is not below 0.
Size ClampScreen(Size screen) {
    auto clamp = [](int v) { return std::clamp(v, 1, WindowSystem::MAX_COORDINATE); };
    return {clamp(screen.width), clamp(screen.height)};
}

} // namespace

// ---- construction

WindowSystem::WindowSystem(std::unique_ptr<Backend> backend, Size screen)
    : backend_(std::move(backend)), clock_(backend_->ClockMode()),
      screen_(ClampScreen(screen).width, ClampScreen(screen).height),
      systemValues_(screen_.Width(), screen_.Height()),
      tree_(screen_.Width(), screen_.Height(), RegisterDesktop(classes_)) {
    // No window has painted yet, so the whole screen counts as changed from the start.
    InvalidateScreen(screen_.Bounds());
    // The first shape is shown here directly, because SetPointer skips the backend when the id
    // equals currentPointer_. The initial id must therefore already be in pointers_.
    backend_->ShowPointer(*pointers_.Find(currentPointer_));
}

WindowSystem::~WindowSystem() {
    // Windows still open at the end are destroyed like any other, so that their procedures see
    // MSG_DESTROY and free what they hold.
    for (Handle window : QueryChildren(DESKTOP)) {
        // The loop runs over a copy of the child list, so destroying windows does not disturb it.
        // If a handler has already destroyed a later one, this call finds no record and returns
        // false.
        DestroyWindow(window);
    }
}

// ---- the screen's size

namespace {

// Where a window's edge goes on one axis of a screen that shrank from `oldLength` to
// `newLength`: one that ended inside the old screen ends inside the new one, and one that
// starts beyond the new screen is brought onto it, never past position 0.
int KeptStart(int start, int length, int oldLength, int newLength) {
    const int end = start + length;
    if (end <= newLength || (end > oldLength && start < newLength)) {
        return start;
    }
    return std::max(0, std::min(start, newLength - length));
}

} // namespace

void WindowSystem::ResizeScreen(Size screen) {
    const Size old = ScreenSize();
    const Size size{std::clamp(screen.width, MIN_SCREEN_SIZE, MAX_SCREEN_SIZE),
                    std::clamp(screen.height, MIN_SCREEN_SIZE, MAX_SCREEN_SIZE)};
    if (size == old) {
        return;
    }
    ClearUpdates(DESKTOP);
    screen_.Resize(size.width, size.height);
    systemValues_.SetScreenSize(size.width, size.height);
    tree_.SetScreenSize(size.width, size.height);
    LayoutChanged();
    changed_ = screen_.Bounds();
    const std::vector<Handle> topLevels = QueryChildren(DESKTOP);
    for (Handle window : topLevels) {
        const Rect area = tree_.DeviceRect(window);
        const int left = KeptStart(area.left, area.Width(), old.width, size.width);
        const int top = KeptStart(area.top, area.Height(), old.height, size.height);
        if (left != area.left || top != area.top) {
            Move(window, left, size.height - (top + area.Height()));
        }
    }
    // The pointer stays where it is on the device, which moves its desktop y with the height.
    const Point device{pointer_.x, old.height - 1 - pointer_.y};
    pointer_ = {std::clamp(device.x, 0, size.width - 1),
                size.height - 1 - std::clamp(device.y, 0, size.height - 1)};
    InvalidateScreen(screen_.Bounds());
    for (Handle window : topLevels) {
        SendMessage(window, MSG_SCREEN_SIZE, PackSize(old), PackSize(size));
    }
}

// ---- classes and procedures

WindowProcedure WindowSystem::QueryClassProcedure(std::string_view name) const {
    const WindowClass* windowClass = classes_.Find(name);
    return windowClass != nullptr ? windowClass->procedure : nullptr;
}

// Replaces the procedure of this one window and returns the previous one, so that the new
// procedure can pass on messages it does not handle. The class and its other windows keep theirs.
// A null result means that nothing was changed.
WindowProcedure WindowSystem::SubclassWindow(Handle window, WindowProcedure procedure) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || procedure == nullptr) {
        return nullptr;
    }
    return std::exchange(record->procedure, procedure);
}

WindowProcedure WindowSystem::QueryWindowProcedure(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr ? record->procedure : nullptr;
}

Param WindowSystem::DefaultProcedure(const Message& message) {
    switch (message.message) {
    case MSG_PAINT:
        // Drawing nothing still validates, so the paint is not made again.
        BeginPaint(message.window);
        return 0;
    // A press of any button in a window at any depth activates the top-level window around it, if
    // that one can be activated. A procedure that handles these messages without passing them on
    // here loses this activation.
    case MSG_BUTTON1_DOWN:
    case MSG_BUTTON1_DOUBLE_CLICK:
    case MSG_BUTTON2_DOWN:
    case MSG_BUTTON2_DOUBLE_CLICK:
    case MSG_BUTTON3_DOWN:
    case MSG_BUTTON3_DOUBLE_CLICK: {
        Handle top = tree_.TopLevelOf(message.window);
        if (top != NO_WINDOW && CanActivate(top)) {
            Activate(top);
        }
        return 0;
    }
    // Closing destroys by default. A procedure that wants to keep its window open handles
    // MSG_CLOSE itself and does not pass it on.
    case MSG_CLOSE:
        DestroyWindow(message.window);
        return 0;
    case MSG_MOUSE_WHEEL: {
        // A window that does not scroll gives the wheel to the window around it.
        const Handle parent = QueryParent(message.window);
        if (parent == NO_WINDOW || parent == DESKTOP)
            return 0;
        // The position in param1 is relative to the window that receives the message, so it is
        // mapped again at each step up. A parent that also uses the default handling repeats this,
        // until the next parent would be the desktop.
        const Point point = tree_.MapPoint(message.window, parent, UnpackPoint(message.param1));
        return SendMessage(parent, MSG_MOUSE_WHEEL, PackPoint(point), message.param2);
    }
    default:
        return 0;
    }
}

// ---- creation and destruction

Handle WindowSystem::CreateWindow(const WindowDefinition& definition) {
    const WindowClass* windowClass = classes_.Find(definition.className);
    const WindowRecord* parent = tree_.Find(definition.parent);
    if (windowClass == nullptr || parent == nullptr || parent->destroying) {
        return NO_WINDOW;
    }
    if (definition.owner != NO_WINDOW) {
        const WindowRecord* owner = tree_.Find(definition.owner);
        if (owner == nullptr || owner->destroying) {
            return NO_WINDOW;
        }
    }
    if (!InRange(definition.x) || !InRange(definition.y) || !SizeInRange(definition.width) ||
        !SizeInRange(definition.height)) {
        return NO_WINDOW;
    }
    WindowRecord& record = tree_.Add(definition.parent, windowClass);
    LayoutChanged();
    tree_.SetOwner(record, definition.owner);
    record.x = definition.x;
    record.y = definition.y;
    record.width = definition.width;
    record.height = definition.height;
    record.style |= definition.style;
    record.id = definition.id;
    record.text = std::string(definition.text);
    Handle handle = record.handle;
    if (definition.order != ZOrder::Top || definition.owner != NO_WINDOW) {
        tree_.SetZOrder(handle, definition.order, definition.behind);
    }
    Param refused = SendMessage(handle, MSG_CREATE, definition.createData);
    const WindowRecord* made = tree_.Find(handle);
    if (made == nullptr || made->destroying) {
        return NO_WINDOW;
    }
    if (refused != 0) {
        DestroyWindow(handle);
        return NO_WINDOW;
    }
    if (tree_.IsVisible(handle)) {
        Invalidate(handle);
    }
    return handle;
}

// Runs in a fixed order: input state is moved away, the subtree is marked and told, the records
// are removed, and then the uncovered area is repainted. The desktop and windows already being
// destroyed are refused with false.
bool WindowSystem::DestroyWindow(Handle window) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP || record->destroying) {
        return false;
    }
    // Visibility and area are read now because the record is gone by the time the screen is
    // invalidated.
    bool wasVisible = tree_.IsVisible(window);
    Rect area = tree_.DeviceRect(window);
    // Move the capture, the focus and the activation out of the window first, while it can
    // still answer the messages that brings.
    RepairInputState(window);
    // Moving the input state sends messages, and their handlers may destroy this window, so the
    // earlier pointer is not used again without a new lookup.
    record = tree_.Find(window);
    if (record == nullptr || record->destroying) {
        return true; // a handler destroyed it meanwhile
    }
    SendDestroy(window);
    if (tree_.Find(window) != nullptr) {
        DestroyTree(window);
    }
    LayoutChanged();
    if (wasVisible) {
        InvalidateScreen(area);
    }
    return true;
}

// Marks the whole subtree as going first, so that no handler can add children to it or destroy
// parts of it while it is told; then tells parents before children.
void WindowSystem::SendDestroy(Handle window) {
    std::vector<Handle> order{window};
    // The list grows while it is walked, so the loop uses an index: an insert may move the
    // vector's storage and would invalidate iterators.
    for (std::size_t i = 0; i < order.size(); ++i) {
        WindowRecord* record = tree_.Find(order[i]);
        record->destroying = true;
        order.insert(order.end(), record->children.begin(), record->children.end());
    }
    // A stack gives depth-first order. If the window W has children A (bottom) and B (top), and A
    // has a child A1, the messages go to W, A, A1, B.
    std::vector<Handle> pending{window};
    while (!pending.empty()) {
        Handle next = pending.back();
        pending.pop_back();
        if (tree_.Find(next) == nullptr) {
            continue;
        }
        SendMessage(next, MSG_DESTROY);
        // Looked up again because the handler has run since the last lookup. The children are read
        // now, not before the message.
        const WindowRecord* record = tree_.Find(next);
        if (record != nullptr) {
            // Reverse so that the bottom child is told first.
            pending.insert(pending.end(), record->children.rbegin(), record->children.rend());
        }
    }
}

void WindowSystem::DestroyTree(Handle window) {
    WindowRecord* record = tree_.Find(window);
    while (!record->children.empty()) {
        DestroyTree(record->children.back());
    }
    posted_.DropFor(window);
    timers_.StopAll(window);
    std::erase_if(inputMessages_, [window](const Message& m) { return m.window == window; });
    for (Handle& pressed : pressWindow_) {
        if (pressed == window) {
            pressed = NO_WINDOW;
        }
    }
    tree_.Remove(window);
}

void WindowSystem::ClearUpdates(Handle window) {
    std::vector<Handle> subtree{window};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        WindowRecord* record = tree_.Find(subtree[i]);
        record->update.Clear();
        tree_.UpdateChanged(*record);
        subtree.insert(subtree.end(), record->children.begin(), record->children.end());
    }
}

bool WindowSystem::IsWindow(Handle window) const {
    return tree_.Find(window) != nullptr;
}

// ---- the tree

Handle WindowSystem::QueryParent(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr ? record->parent : NO_WINDOW;
}

Handle WindowSystem::QueryOwner(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr ? record->owner : NO_WINDOW;
}

bool WindowSystem::SetOwner(Handle window, Handle owner) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP ||
        (owner != NO_WINDOW && tree_.Find(owner) == nullptr)) {
        return false;
    }
    // An owner chain never loops: the z-order rule walks it.
    for (Handle h = owner; h != NO_WINDOW; h = tree_.Find(h)->owner) {
        if (h == window) {
            return false;
        }
    }
    tree_.SetOwner(*record, owner);
    return true;
}

bool WindowSystem::SetParent(Handle window, Handle parent) {
    const WindowRecord* newParent = tree_.Find(parent);
    if (newParent == nullptr || newParent->destroying) {
        return false;
    }
    // The old place is recorded before the move, because afterwards DeviceRect gives the place
    // under the new parent.
    bool wasVisible = tree_.IsVisible(window);
    Rect area = tree_.DeviceRect(window);
    if (!tree_.Reparent(window, parent)) {
        return false;
    }
    // Pending repaints belong to the old place. The old area is invalidated as part of the screen,
    // and the window itself is invalidated if it can be seen under its new parent.
    ClearUpdates(window);
    LayoutChanged();
    if (wasVisible) {
        InvalidateScreen(area);
    }
    if (tree_.IsVisible(window)) {
        Invalidate(window);
    }
    // The move may have put the holder of the focus, activation or capture under a hidden or
    // different top-level window, so these are checked once the tree is final.
    RepairInputState(NO_WINDOW);
    return true;
}

// The tree stores children from bottom to top; the result is a copy with the top child first.
// Callers can therefore change the tree while they go through it.
std::vector<Handle> WindowSystem::QueryChildren(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr) {
        return {};
    }
    return {record->children.rbegin(), record->children.rend()};
}

Handle WindowSystem::QuerySibling(Handle window, Direction direction) const {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP) {
        return NO_WINDOW;
    }
    // With siblings stored as A, B, C from the bottom up, Above gives C for B and NO_WINDOW for C;
    // the other direction gives A for B and NO_WINDOW for A.
    const auto& siblings = tree_.Find(record->parent)->children;
    auto at = std::find(siblings.begin(), siblings.end(), window);
    if (direction == Direction::Above) {
        return at + 1 != siblings.end() ? *(at + 1) : NO_WINDOW;
    }
    return at != siblings.begin() ? *(at - 1) : NO_WINDOW;
}

bool WindowSystem::IsDescendant(Handle window, Handle ancestor) const {
    return tree_.IsSelfOrDescendant(window, ancestor);
}

Handle WindowSystem::WindowFromId(Handle parent, std::uint32_t id) const {
    const WindowRecord* record = tree_.Find(parent);
    if (record == nullptr) {
        return NO_WINDOW;
    }
    // Looks at direct children and not deeper, from the top down, so the uppermost one wins when
    // several share an id.
    for (auto child = record->children.rbegin(); child != record->children.rend(); ++child) {
        if (tree_.Find(*child)->id == id) {
            return *child;
        }
    }
    return NO_WINDOW;
}

bool WindowSystem::SetZOrder(Handle window, ZOrder order, Handle behind) {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP) {
        return false;
    }
    if (order == ZOrder::Behind) {
        const WindowRecord* other = tree_.Find(behind);
        if (other == nullptr || other->parent != record->parent || behind == window) {
            return false;
        }
    }
    const auto& siblings = tree_.Find(record->parent)->children;
    const ChildList before = siblings;
    tree_.SetZOrder(window, order, behind);
    if (siblings == before) {
        return true;
    }
    LayoutChanged();
    if (!tree_.IsVisible(record->parent)) {
        return true;
    }
    // What can be seen changes only within the windows that moved: this one and those it
    // owns, which move with it.
    for (Handle sibling : siblings) {
        bool moved = false;
        for (Handle h = sibling; h != NO_WINDOW && !moved; h = tree_.Find(h)->owner) {
            moved = h == window;
        }
        if (moved && tree_.IsVisible(sibling)) {
            InvalidateScreen(tree_.DeviceRect(sibling));
        }
    }
    return true;
}

// ---- state and geometry

bool WindowSystem::SetShown(Handle window, bool shown) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP || record->destroying) {
        return false;
    }
    // A request for the state the window already has succeeds without a message or a repaint.
    if (((record->style & WS_VISIBLE) != 0) == shown) {
        return true;
    }
    // Both are taken before the style changes: once WS_VISIBLE is cleared, the window no longer
    // counts as visible and its old area could not be told from one never seen.
    bool wasVisible = tree_.IsVisible(window);
    Rect area = tree_.DeviceRect(window);
    if (shown) {
        record->style |= WS_VISIBLE;
    } else {
        record->style &= ~WS_VISIBLE;
    }
    LayoutChanged();
    if (!shown) {
        // A hidden window keeps nothing to paint; it is painted afresh when shown.
        ClearUpdates(window);
    }
    SendMessage(window, MSG_SHOW, shown ? 1 : 0);
    if (!IsWindow(window)) {
        return true;
    }
    // The style bit alone is not enough, as a window with a hidden ancestor still cannot be seen.
    // Visibility is also asked for again because the MSG_SHOW handler may have changed it.
    if (shown && tree_.IsVisible(window)) {
        Invalidate(window);
    } else if (!shown && wasVisible) {
        // Focus, activation and capture must not stay in a window that cannot be seen, so they are
        // repaired before the uncovered area is repainted.
        RepairInputState(NO_WINDOW);
        InvalidateScreen(area);
    }
    return true;
}

bool WindowSystem::SetEnabled(Handle window, bool enabled) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP || record->destroying) {
        return false;
    }
    // The style stores the opposite of the argument, so enabled is compared with the absence of
    // WS_DISABLED.
    if (((record->style & WS_DISABLED) == 0) == enabled) {
        return true;
    }
    if (enabled) {
        record->style &= ~WS_DISABLED;
    } else {
        record->style |= WS_DISABLED;
    }
    SendMessage(window, MSG_ENABLE, enabled ? 1 : 0);
    // Only disabling can leave the input state with a window that may not hold it. The record is
    // not touched after the message, whose handler may have destroyed the window.
    if (!enabled) {
        RepairInputState(NO_WINDOW);
    }
    return true;
}

std::uint32_t WindowSystem::QueryStyle(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr ? record->style : 0;
}

bool WindowSystem::SetPosition(Handle window, int x, int y, int width, int height) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || window == DESKTOP || !InRange(x) || !InRange(y) ||
        !SizeInRange(width) || !SizeInRange(height)) {
        return false;
    }
    // The old size is kept for MSG_SIZE and for telling a resize from a plain move. When neither
    // applies the call succeeds without a message.
    Size oldSize{record->width, record->height};
    bool moved = record->x != x || record->y != y;
    bool sized = oldSize != Size{width, height};
    if (!moved && !sized) {
        return true;
    }
    Rect oldArea = tree_.DeviceRect(window);
    bool visible = tree_.IsVisible(window);
    record->x = x;
    record->y = y;
    record->width = width;
    record->height = height;
    LayoutChanged();
    // Pending repaints were in the old place: the windows are drawn afresh in the new one.
    ClearUpdates(window);
    // The old area shows what was underneath and the new one shows the window, so both are
    // invalidated.
    if (visible) {
        InvalidateScreen(oldArea);
        InvalidateScreen(tree_.DeviceRect(window));
    }
    if (sized) {
        // param1 carries the old size and param2 the new one. A pure move sends no MSG_SIZE, and a
        // pure resize no MSG_MOVE.
        SendMessage(window, MSG_SIZE, PackSize(oldSize), PackSize({width, height}));
    }
    // The MSG_SIZE handler may have destroyed the window, so its existence is checked before the
    // second message.
    if (moved && IsWindow(window)) {
        SendMessage(window, MSG_MOVE);
    }
    return true;
}

bool WindowSystem::Move(Handle window, int x, int y) {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr && SetPosition(window, x, y, record->width, record->height);
}

bool WindowSystem::Resize(Handle window, int width, int height) {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr && SetPosition(window, record->x, record->y, width, height);
}

WindowRect WindowSystem::QueryRect(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr) {
        return {};
    }
    // The right and top edges are exclusive: x = 10 with a width of 5 gives left 10 and right 15.
    return {record->x, record->y, record->x + record->width, record->y + record->height};
}

Size WindowSystem::QuerySize(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr ? Size{record->width, record->height} : Size{};
}

Point WindowSystem::MapPoint(Handle from, Handle to, Point point) const {
    return tree_.MapPoint(from, to, point);
}

Handle WindowSystem::WindowFromPoint(Handle parent, Point point, Depth depth) const {
    return tree_.WindowFromPoint(parent, point, depth);
}

// ---- presentation

bool WindowSystem::SetPresentationFont(Handle window, std::string_view font) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr) {
        return false;
    }
    // "size.Face": one to three digits, a dot, a face name.
    if (!font.empty()) {
        std::size_t dot = font.find('.');
        // The first character that is not a digit must be the first dot. "12.Face" passes with the
        // dot at 2; "1a.Face" fails because the letter comes first, "1234.Face" has too many
        // digits and "12." has no face name.
        if (dot == 0 || dot == std::string_view::npos || dot > 3 || dot + 1 >= font.size() ||
            font.find_first_not_of("0123456789") != dot || font.size() > 128) {
            return false;
        }
    }
    record->font = std::string(font);
    TellPresentation(window, Presentation::Font, true);
    return true;
}

std::string WindowSystem::QueryPresentationFont(Handle window) const {
    // The nearest window with a font of its own wins, starting with the window itself and going up
    // through its parents. An empty result means that none of them has one.
    for (const WindowRecord* r = tree_.Find(window); r != nullptr; r = tree_.Find(r->parent)) {
        if (!r->font.empty()) {
            return r->font;
        }
    }
    return {};
}

// Only the low 24 bits are stored, so 0xFF102030 becomes 0x102030. A font is not a colour and is
// refused.
bool WindowSystem::SetPresentationColor(Handle window, Presentation which, Color color) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || which == Presentation::Font) {
        return false;
    }
    (which == Presentation::Foreground ? record->foreground : record->background) =
        color & 0xFFFFFF;
    TellPresentation(window, which, true);
    return true;
}

// Without its own colour the window inherits from its parents again, so it is told just as when a
// colour is set.
bool WindowSystem::ClearPresentationColor(Handle window, Presentation which) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr || which == Presentation::Font) {
        return false;
    }
    (which == Presentation::Foreground ? record->foreground : record->background).reset();
    TellPresentation(window, which, true);
    return true;
}

std::optional<Color> WindowSystem::QueryPresentationColor(Handle window, Presentation which) const {
    for (const WindowRecord* r = tree_.Find(window); r != nullptr; r = tree_.Find(r->parent)) {
        const std::optional<Color>& color =
            which == Presentation::Foreground ? r->foreground : r->background;
        // Presentation::Font never matches here, so asking for it walks to the end and gives no
        // colour.
        if (which != Presentation::Font && color.has_value()) {
            return color;
        }
    }
    return std::nullopt;
}

// Tells the window, then each descendant that inherits the item (has none of its own).
void WindowSystem::TellPresentation(Handle window, Presentation which, bool self) {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr) {
        return;
    }
    bool own = which == Presentation::Font         ? !record->font.empty()
               : which == Presentation::Foreground ? record->foreground.has_value()
                                                   : record->background.has_value();
    if (!self && own) {
        return;
    }
    SendMessage(window, MSG_PRESENTATION_CHANGED, static_cast<Param>(which));
    record = tree_.Find(window);
    if (record == nullptr) {
        return;
    }
    const std::vector<Handle> children(record->children.begin(), record->children.end());
    for (Handle child : children) {
        TellPresentation(child, which, false);
    }
}

bool WindowSystem::SetText(Handle window, std::string_view text850) {
    WindowRecord* record = tree_.Find(window);
    if (record == nullptr) {
        return false;
    }
    // Stored before the message, so a handler that calls QueryText gets the new text. The message
    // is sent even if the text is the same as before.
    record->text = std::string(text850);
    SendMessage(window, MSG_TEXT_CHANGED);
    return true;
}

std::string WindowSystem::QueryText(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr ? record->text : std::string();
}

std::uint32_t WindowSystem::QueryId(Handle window) const {
    const WindowRecord* record = tree_.Find(window);
    return record != nullptr ? record->id : 0;
}

bool WindowSystem::SetWindowWord(Handle window, int index, Param value) {
    WindowRecord* record = tree_.Find(window);
    // The negative test is needed because the index is signed. The number of words is fixed by the
    // record, and writing past it fails instead of growing it.
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->words.size())) {
        return false;
    }
    record->words[index] = value;
    return true;
}

Param WindowSystem::QueryWindowWord(Handle window, int index) const {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->words.size())) {
        // A stored 0 and a bad window or index give the same result, so callers cannot tell them
        // apart here.
        return 0;
    }
    return record->words[index];
}

// ---- pointer and host services

bool WindowSystem::SetPointer(PointerId id) {
    const PointerShape* shape = pointers_.Find(id);
    if (shape == nullptr) {
        return false;
    }
    ++pointerRequests_;
    if (id != currentPointer_) {
        currentPointer_ = id;
        backend_->ShowPointer(*shape);
    }
    return true;
}

bool WindowSystem::DestroyPointer(PointerId id) {
    // If the pointer on show is about to go, the arrow replaces it first, so currentPointer_ does
    // not name a shape that has been destroyed. Ids up to SystemPointer::Count do not cause this
    // switch.
    if (id == currentPointer_ && pointers_.Find(id) != nullptr &&
        id > static_cast<PointerId>(SystemPointer::Count)) {
        SetPointer(SystemPointer::Arrow);
    }
    return pointers_.Destroy(id);
}

void WindowSystem::SetPointerPosition(Point position) {
    position.x = std::clamp(position.x, 0, screen_.Width() - 1);
    position.y = std::clamp(position.y, 0, screen_.Height() - 1);
    // The caller's y grows upwards and the device's downwards: on a screen 600 pixels high, y = 0
    // becomes 599.
    Point device{position.x, screen_.Height() - 1 - position.y};
    backend_->MovePointer(device);
    // The move is also injected as input, so windows learn of it by the same route as a movement
    // by the user, with the current time and shift state.
    InputEvent move;
    move.kind = InputKind::PointerMove;
    move.time = clock_.Now();
    move.position = device;
    move.shift = shift_;
    InjectInput(move);
}

bool WindowSystem::Screenshot(const std::string& path, int scale, std::string* error) const {
    // A scale of 1, 0 or less writes the screen as it is, without a copy.
    if (scale <= 1) {
        return WritePng(screen_, path, error);
    }
    if (scale > 8) {
        if (error != nullptr) {
            *error = "screenshot scale out of range 1..8";
        }
        return false;
    }
    Framebuffer scaled(screen_.Width() * scale, screen_.Height() * scale);
    for (int y = 0; y < scaled.Height(); ++y) {
        const Color* source = screen_.Row(y / scale);
        Color* target = scaled.Row(y);
        for (int x = 0; x < scaled.Width(); ++x) {
            // Integer division repeats each pixel as a block without blending. At scale 3 the
            // target columns 0 to 2 all read source column 0, and the rows work the same way.
            target[x] = source[x / scale];
        }
    }
    return WritePng(scaled, path, error);
}

void WindowSystem::Present() {
    // Hands over the changed area and then empties it, so a second call without new drawing does
    // nothing.
    if (!changed_.IsEmpty()) {
        backend_->Present(screen_, changed_);
        changed_ = {};
    }
}

Message WindowSystem::MakeMessage(Handle window, std::uint32_t message, Param param1,
                                  Param param2) const {
    // Time and pointer position are those of the moment the message is made, not of its delivery.
    Message made;
    made.window = window;
    made.message = message;
    made.param1 = param1;
    made.param2 = param2;
    made.time = clock_.Now();
    made.pointer = pointer_;
    return made;
}

bool WindowSystem::CheckInvariants() const {
    // The tree is checked first, because the tests below look up windows and follow their parents
    // in it.
    if (!tree_.CheckInvariants()) {
        return false;
    }
    if (active_ != NO_WINDOW && !CanActivate(active_)) {
        return false;
    }
    if (focus_ != NO_WINDOW && !CanTakeFocus(focus_)) {
        return false;
    }
    // The focus normally lies within the active window. It may lie outside it if its top-level
    // window has WS_NO_ACTIVATE, since such a window can hold the focus without becoming active.
    if (focus_ != NO_WINDOW && active_ != NO_WINDOW && !tree_.IsSelfOrDescendant(focus_, active_)) {
        const WindowRecord* top = tree_.Find(tree_.TopLevelOf(focus_));
        if (top == nullptr || (top->style & WS_NO_ACTIVATE) == 0) {
            return false;
        }
    }
    // No capture is fine; a window that holds it has to be visible.
    return capture_ == NO_WINDOW || tree_.IsVisible(capture_);
}

} // namespace host
