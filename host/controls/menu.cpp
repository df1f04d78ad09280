/*
 * Runs menu bars and pop-up menus: item storage, layout, painting, and the menu mode in which keys
 * and mouse walk through open menus. Both window classes share one procedure and keep a MenuState
 * per window. While menus are open, one of them is the root: it holds the focus and the capture,
 * keeps the chain of open menus, and receives the input that it then applies to the right menu in
 * the chain. StartMenuMode must come before submenus open, and EndMenuMode undoes it.
 * Notifications run the owner's code, which may destroy menus, so state pointers are often fetched
 * again after them.
 */
#include "host/controls/menu.hpp"

#include "host/controls/scroll_bar.hpp"
#include "host/keyboard.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace host {

namespace {

// The bevel round a pop-up. Cascading submenus also overlap their parent by this much.
constexpr int POPUP_BORDER = 2;
constexpr int SEPARATOR_HEIGHT = 7;
constexpr int ROW_PADDING = 3;   // above and below an item's text
constexpr int CHECK_GUTTER = 18; // left of a pop-up item's text, for the check mark
constexpr int ARROW_GUTTER = 16; // right of it, for the submenu arrow
constexpr int KEY_GAP = 16;      // between an item's text and its key name
constexpr int BAR_PADDING = 8;   // left and right of a bar item's text
constexpr int NONE = -1;

// One of these belongs to each menu window, attached at MSG_CREATE and detached at MSG_DESTROY.
// Item positions are plain indexes into `items`, so whatever inserts or erases an item has to
// correct `highlight` too.
struct MenuState {
    std::vector<MenuItem> items;
    bool bar = false;
    int highlight = NONE;
    // A root holds its own handle here. NO_WINDOW means the menu is closed, and OpenSubmenu relies
    // on that to refuse a menu that is already open.
    Handle root = NO_WINDOW; // while open: the root of the menus in use

    // Only the root uses these.
    bool menuMode = false;
    std::vector<Handle> chain; // the open menus, root first
    // NO_WINDOW when nothing had the focus, or when the root itself already had it.
    Handle previousFocus = NO_WINDOW;
    bool altAlone = false; // Alt went down and no other key since (a bar's entry key)
    // Giving up capture and focus can bring messages back to the root while it is still in menu
    // mode. This flag stops them from ending the mode a second time.
    bool leaving = false;  // the root is ending menu mode (focus and capture change)
    // The item and menu of the latest notification, kept on the root for the owner to ask for. The
    // next notification overwrites them.
    std::uint16_t notifyItem = 0;
    Handle notifyMenu = NO_WINDOW;
};

// Answers null for a window that no longer exists, which is how the code below finds out that a
// notification has destroyed a menu.
MenuState* State(const WindowSystem& system, Handle menu) {
    return system.IsWindow(menu) ? StateOf<MenuState>(system, menu) : nullptr;
}

// Compares procedures, so a menu bar fails the test: its class has a procedure of its own.
// MM_INSERT_ITEM uses this to accept nothing but pop-ups as submenus.
bool IsMenu(const WindowSystem& system, Handle window) {
    const WindowClass* menuClass = system.FindClass(MENU_CLASS);
    return system.IsWindow(window) && menuClass != nullptr &&
           system.QueryWindowProcedure(window) == menuClass->procedure;
}

// ---- item geometry (painter coordinates: top left, y down)

std::string_view Label(const MenuItem& item) {
    // Without a tab, find answers npos and substr keeps the whole text. "~Close\tAlt+F4" gives
    // "~Close". The view points into the item's own text, so it must not outlive a change of that
    // item.
    return std::string_view(item.text).substr(0, item.text.find('\t'));
}
std::string_view KeyName(const MenuItem& item) {
    const std::size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string_view()
                                    : std::string_view(item.text).substr(tab + 1);
}

// A font 16 pixels high gives rows of 16 + 2 * 3 = 22. Without a font the text counts as 12
// pixels, so rows are 18.
int RowHeight(const Font* font) {
    return (font != nullptr ? font->TextHeight() : 12) + 2 * ROW_PADDING;
}

// The widest label and the widest key name are found separately, as they form two columns and need
// not come from the same item. The heights added up here must match those ItemRect steps through,
// or the last rows would not fit the window.
Size PopupSize(const Font* font, const MenuState& state) {
    int labels = 0;
    int keys = 0;
    int height = 2 * POPUP_BORDER;
    for (const MenuItem& item : state.items) {
        if ((item.flags & MIF_SEPARATOR) != 0) {
            height += SEPARATOR_HEIGHT;
            continue;
        }
        height += RowHeight(font);
        if (font != nullptr) {
            labels = std::max(labels, MarkedTextWidth(*font, Label(item)));
            keys = std::max(keys, MarkedTextWidth(*font, KeyName(item)));
        }
    }
    // With a widest label of 40 and a widest key name of 30 this is 4 + 18 + 40 + 16 + 30 + 16 =
    // 124. Without any key name the gap goes too, leaving 78.
    const int width =
        2 * POPUP_BORDER + CHECK_GUTTER + labels + (keys > 0 ? KEY_GAP + keys : 0) + ARROW_GUTTER;
    // A menu without items would be only its two borders, 4 pixels high. It is kept at 8.
    return {width, std::max(height, 2 * POPUP_BORDER + 4)};
}

// Finds an item's place by adding up the sizes of those before it; no positions are stored, so
// nothing goes stale when items change. `index` must be below the item count, since the loop reads
// items up to it. A negative index gives an empty rectangle.
Rect ItemRect(const Font* font, const MenuState& state, int index, Size size) {
    // Bar items stand side by side over the bar's full height, each as wide as its label plus 16.
    // With labels of 30 and 40 pixels, the second item runs from 46 to 102.
    if (state.bar) {
        int left = 0;
        for (int i = 0; i <= index; ++i) {
            const int width =
                (font != nullptr
                     ? MarkedTextWidth(*font, Label(state.items[static_cast<std::size_t>(i)]))
                     : 0) +
                2 * BAR_PADDING;
            if (i == index) {
                return {left, 0, left + width, size.height};
            }
            left += width;
        }
        return {};
    }
    // With rows of 22 pixels, an item, a separator and an item have their tops at 2, 24 and 31.
    int top = POPUP_BORDER;
    for (int i = 0; i <= index; ++i) {
        const bool separator =
            (state.items[static_cast<std::size_t>(i)].flags & MIF_SEPARATOR) != 0;
        const int height = separator ? SEPARATOR_HEIGHT : RowHeight(font);
        if (i == index) {
            return {POPUP_BORDER, top, size.width - POPUP_BORDER, top + height};
        }
        top += height;
    }
    return {};
}

// The item at a point of the menu in window coordinates, or NONE.
int ItemAt(const WindowSystem& system, Handle menu, const MenuState& state, Point point) {
    const Size size = system.QuerySize(menu);
    // Window coordinates run upward from the bottom left, item rectangles downward from the top.
    // In a menu 60 pixels high, y = 59 becomes row 0. The answer can be a separator or a disabled
    // item, so callers test Selectable themselves.
    const Point p{point.x, size.height - 1 - point.y};
    const Font* font = ControlFont(system, menu);
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
        if (ItemRect(font, state, i, size).Contains(p)) {
            return i;
        }
    }
    return NONE;
}

// Separators and disabled items never become current: the highlight, the arrows, the mouse
// and hot keys pass over them.
bool Selectable(const MenuItem& item) {
    return (item.flags & (MIF_SEPARATOR | MIF_DISABLED)) == 0;
}

// The next item from `from` in `step` direction that can become current, wrapping around.
int NextItem(const MenuState& state, int from, int step) {
    const int count = static_cast<int>(state.items.size());
    if (count == 0) {
        return NONE;
    }
    int i = from;
    for (int tries = 0; tries < count; ++tries) {
        // `step` must be 1 or -1. Adding `count` keeps the left side of % from going negative: in
        // a menu of 3, one step up from 0 gives (0 - 1 + 3) % 3 = 2. From NONE the search begins
        // at the first or the last item. The starting item is tried last, so a sole selectable
        // item finds itself again.
        i = i == NONE ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
        if (Selectable(state.items[static_cast<std::size_t>(i)])) {
            return i;
        }
    }
    return NONE;
}

// ---- drawing

void DrawCheckMark(Painter& painter, const Rect& gutter, Color color) {
    const int cx = gutter.left + gutter.Width() / 2;
    const int cy = gutter.top + gutter.Height() / 2;
    painter.SetColor(color);
    painter.SetLineWidth(2);
    painter.Polyline({{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}});
    // The same painter draws the rest of the menu, so the line width goes back to 1.
    painter.SetLineWidth(1);
}

void Paint(WindowSystem& system, Handle menu) {
    DrawingContext context = system.BeginPaint(menu);
    MenuState* state = State(system, menu);
    if (context.IsEmpty() || state == nullptr) {
        return;
    }
    Painter& painter = context.painter();
    const Size size{context.WindowWidth(), context.WindowHeight()};
    const Rect whole{0, 0, size.width, size.height};
    painter.SetColor(ControlBackground(system, menu, SystemColor::Menu));
    painter.FillRectangle(whole);
    if (!state->bar) {
        DrawBevel(painter, whole, Bevel::Raised);
    }
    const Font* font = ControlFont(system, menu);
    // Without a font only the background and a pop-up's bevel are drawn.
    if (font == nullptr) {
        return;
    }
    // A bar stays on the screen when it is not in use, so its highlight shows only in menu mode.
    const bool inUse = state->bar ? State(system, menu)->menuMode : true;
    for (int i = 0; i < static_cast<int>(state->items.size()); ++i) {
        const MenuItem& item = state->items[static_cast<std::size_t>(i)];
        const Rect box = ItemRect(font, *state, i, size);
        if ((item.flags & MIF_SEPARATOR) != 0) {
            // A groove made of a dark line above a light one. In a row 7 pixels high they fall on
            // pixels 2 and 3.
            const int y = box.top + box.Height() / 2;
            painter.SetColor(Theme::Get(SystemColor::ButtonShadow));
            painter.FillRectangle({box.left + 2, y - 1, box.right - 2, y});
            painter.SetColor(Theme::Get(SystemColor::ButtonLight));
            painter.FillRectangle({box.left + 2, y, box.right - 2, y + 1});
            continue;
        }
        const bool highlighted = inUse && i == state->highlight;
        const bool disabled = (item.flags & MIF_DISABLED) != 0;
        if (highlighted) {
            painter.SetColor(Theme::Get(SystemColor::MenuHighlight));
            painter.FillRectangle(box);
        }
        const Color color = highlighted ? Theme::Get(SystemColor::MenuHighlightText)
                                        : ControlForeground(system, menu, SystemColor::MenuText);
        const TextState textState = disabled ? TextState::Disabled : TextState::Normal;
        if (state->bar) {
            DrawMarkedText(painter, *font, Label(item), box, HorizontalAlign::Center,
                           VerticalAlign::Center, color, textState);
            continue;
        }
        if ((item.flags & MIF_CHECKED) != 0) {
            DrawCheckMark(painter, {box.left, box.top, box.left + CHECK_GUTTER, box.bottom}, color);
        }
        // The label and the key name are drawn into the same rectangle from opposite sides. They
        // do not meet because PopupSize made room for the widest of both and the gap.
        const Rect text{box.left + CHECK_GUTTER, box.top, box.right - ARROW_GUTTER, box.bottom};
        DrawMarkedText(painter, *font, Label(item), text, HorizontalAlign::Left,
                       VerticalAlign::Center, color, textState);
        DrawMarkedText(painter, *font, KeyName(item), text, HorizontalAlign::Right,
                       VerticalAlign::Center, color, textState);
        if (item.submenu != NO_WINDOW) {
            DrawArrow(painter, {box.right - ARROW_GUTTER, box.top, box.right, box.bottom},
                      ArrowDirection::Right,
                      disabled ? Theme::Get(SystemColor::DisabledText) : color);
        }
    }
}

// ---- menu mode

// Tells the root's owner about an item of one of its menus. False when the root is gone.
bool Notify(WindowSystem& system, Handle root, std::uint16_t code, Handle menu,
            std::uint16_t item) {
    MenuState* rootState = State(system, root);
    if (rootState == nullptr) {
        return false;
    }
    // Stored before the owner is told, because the notification carries only a code and the owner
    // asks the root for the item and menu while it handles it.
    rootState->notifyItem = item;
    rootState->notifyMenu = menu;
    NotifyOwner(system, root, code);
    // The owner may have destroyed the root while handling the notification, so it is looked up
    // once more.
    return system.IsWindow(root);
}

Handle Deepest(const MenuState& rootState) {
    return rootState.chain.empty() ? NO_WINDOW : rootState.chain.back();
}

void SetHighlight(WindowSystem& system, Handle root, Handle menu, int index) {
    MenuState* state = State(system, menu);
    // An unchanged highlight sends nothing, so moving the mouse within one item does not flood the
    // owner with MN_HIGHLIGHT.
    if (state == nullptr || state->highlight == index) {
        return;
    }
    // The state is complete before the owner hears of it, and nothing is read from it after
    // Notify, which may end the menu's life.
    state->highlight = index;
    system.Invalidate(menu);
    const std::uint16_t id = index == NONE ? static_cast<std::uint16_t>(MENU_NONE)
                                           : state->items[static_cast<std::size_t>(index)].id;
    Notify(system, root, MN_HIGHLIGHT, menu, id);
}

// Closes the open menus after `keep` (which stays open).
void CloseAfter(WindowSystem& system, Handle root, Handle keep) {
    // Works from the deepest menu back: with root, A and B open and `keep` the root, B closes
    // first and then A. `keep` must be in the chain, otherwise the loop empties it and hides the
    // root as well.
    MenuState* rootState = State(system, root);
    while (rootState != nullptr && !rootState->chain.empty() && rootState->chain.back() != keep) {
        const Handle menu = rootState->chain.back();
        // Leaves the chain before Hide and Notify, so that code run by them no longer finds this
        // menu among the open ones.
        rootState->chain.pop_back();
        if (MenuState* state = State(system, menu)) {
            state->highlight = NONE;
            state->root = NO_WINDOW;
            system.Hide(menu);
            Notify(system, root, MN_CLOSED, menu, 0);
        }
        // The owner has just been told of a closed menu and may have destroyed the root, so the
        // pointer is fetched afresh before the loop tests it.
        rootState = State(system, root);
    }
}

// Places a pop-up of `size` with its top-left corner at `corner` (desktop, y up), moving it
// back onto the screen; `altLeft` is where its right edge goes when it does not fit on the
// right (the left side of what it cascades from).
void PlacePopup(WindowSystem& system, Handle popup, Point corner, Size size, int altLeft) {
    const Size screen = system.ScreenSize();
    int x = corner.x;
    if (x + size.width > screen.width) {
        // On a screen 800 wide, a pop-up of 120 at x = 700 would end at 820. With `altLeft` 600 it
        // goes to 480 and ends at 600 instead.
        x = std::max(0, altLeft - size.width);
    }
    // Positions name the bottom left corner, so the height comes off the top. A pop-up that would
    // go below the screen is pushed up to 0, which can make it cover what it opened from. One
    // taller than the screen also stays at 0.
    int y = corner.y - size.height;
    if (y < 0) {
        y = 0;
    }
    if (y + size.height > screen.height) {
        y = std::max(0, screen.height - size.height);
    }
    system.SetPosition(popup, x, y, size.width, size.height);
    system.SetZOrder(popup, ZOrder::Top);
    system.Show(popup);
}

// Opens the submenu of item `index` of the deepest open menu `from`.
void OpenSubmenu(WindowSystem& system, Handle root, Handle from, int index, bool highlightFirst) {
    MenuState* fromState = State(system, from);
    if (fromState == nullptr || index == NONE) {
        return;
    }
    const MenuItem& item = fromState->items[static_cast<std::size_t>(index)];
    const Handle submenu = item.submenu;
    MenuState* subState = State(system, submenu);
    // Refuses a submenu that is gone, one whose item is disabled, and one that is open already.
    // The last test also keeps a ring of submenus from opening a menu a second time further down
    // its own chain.
    if (subState == nullptr || (item.flags & MIF_DISABLED) != 0 || subState->root != NO_WINDOW) {
        return;
    }
    // Copied now, because closing menus notifies the owner, which may change the items that `item`
    // refers to.
    const std::uint16_t id = item.id;
    // Leaves `from` as the last menu of the chain, so that the submenu pushed below directly
    // follows its parent.
    CloseAfter(system, root, from);
    const Size fromSize = system.QuerySize(from);
    const Rect box = ItemRect(ControlFont(system, from), *fromState, index, fromSize);
    const Point origin = system.MapPoint(from, DESKTOP, {0, 0}); // bottom left of `from`
    const int fromTop = origin.y + fromSize.height;
    const Size size = PopupSize(ControlFont(system, submenu), *subState);
    if (fromState->bar) {
        // Below the bar item, or above the bar when there is no room below.
        Point corner{origin.x + box.left, origin.y};
        if (corner.y - size.height < 0) {
            // PlacePopup takes the height off again, so the pop-up ends up standing on the bar.
            // With the bar from 80 to 102 and a pop-up of 120, the corner is 222 and the pop-up
            // covers 102 to 222.
            corner.y = fromTop + size.height;
        }
        PlacePopup(system, submenu, corner, size, origin.x + box.right);
    } else {
        // The submenu's first row lines up with the item it belongs to: for a parent whose top is
        // at 500 and an item at 31, the corner is 471, and the submenu's own border of 2 puts its
        // first row at 469 = 500 - 31. Both sides overlap the parent by the border.
        PlacePopup(system, submenu,
                   {origin.x + fromSize.width - POPUP_BORDER, fromTop - box.top + POPUP_BORDER},
                   size, origin.x + POPUP_BORDER);
    }
    subState->root = root;
    subState->highlight = NONE;
    MenuState* rootState = State(system, root);
    rootState->chain.push_back(submenu);
    // The owner hears of the open menu before anything in it is highlighted, so items it adds or
    // disables in answer count when the first selectable one is chosen below.
    if (!Notify(system, root, MN_OPENED, submenu, id)) {
        return;
    }
    // The keyboard paths ask for a first highlight. The mouse does not, as its position decides.
    if (highlightFirst) {
        SetHighlight(system, root, submenu, NextItem(*subState, NONE, 1));
    }
}

// Ends menu mode for the root in a fixed order: submenus close, capture and focus go back, and
// only then is the mode cleared and a pop-up root hidden. Does nothing when the mode is not on or
// is already ending, so callers need not check.
void EndMenuMode(WindowSystem& system, Handle root) {
    MenuState* rootState = State(system, root);
    if (rootState == nullptr || !rootState->menuMode || rootState->leaving) {
        return;
    }
    // Set before anything else, as the steps below can lead back here through MSG_CAPTURE_LOST and
    // MSG_SET_FOCUS.
    rootState->leaving = true;
    CloseAfter(system, root, root);
    rootState = State(system, root);
    if (rootState == nullptr) {
        return;
    }
    rootState->chain.clear();
    rootState->highlight = NONE;
    rootState->root = NO_WINDOW;
    if (system.QueryCapture() == root) {
        system.ReleaseCapture();
    }
    const Handle previous = rootState->previousFocus;
    // The focus is handed back only if the root still has it. When the mode ends because the user
    // went to another window, that window keeps the focus.
    if (system.QueryFocus() == root) {
        system.SetFocus(previous != NO_WINDOW && system.IsWindow(previous) ? previous : NO_WINDOW);
    }
    // Changing the focus and capture runs other windows' code, after which the root may be gone.
    rootState = State(system, root);
    if (rootState == nullptr) {
        return;
    }
    const bool popup = !rootState->bar;
    rootState->menuMode = false;
    rootState->leaving = false;
    system.Invalidate(root);
    // A bar stays visible and sends no MN_CLOSED for itself. A pop-up root does, after it is
    // hidden.
    if (popup) {
        system.Hide(root);
        Notify(system, root, MN_CLOSED, root, 0);
    }
}

// Makes `root` the first menu of a new chain and directs keys and mouse to it. Calling it again
// during menu mode changes nothing, so the remembered focus is not overwritten.
void StartMenuMode(WindowSystem& system, Handle root) {
    MenuState* state = State(system, root);
    if (state == nullptr || state->menuMode) {
        return;
    }
    state->menuMode = true;
    state->root = root;
    state->chain = {root};
    state->altAlone = false;
    // Read before SetFocus, which would make the root itself the answer.
    const Handle focus = system.QueryFocus();
    state->previousFocus = focus != root ? focus : NO_WINDOW;
    system.SetFocus(root);
    system.SetCapture(root);
    system.Invalidate(root);
}

// Chooses item `index` of `menu`: opens its submenu, or ends menu mode and tells the owner.
void Choose(WindowSystem& system, Handle root, Handle menu, int index) {
    MenuState* state = State(system, menu);
    if (state == nullptr || index == NONE) {
        return;
    }
    const MenuItem& item = state->items[static_cast<std::size_t>(index)];
    if (!Selectable(item)) {
        // The highlight passes over disabled items, but an item can be disabled while it is
        // highlighted. Enter then ends up here.
        system.Beep();
        return;
    }
    if (item.submenu != NO_WINDOW) {
        SetHighlight(system, root, menu, index);
        OpenSubmenu(system, root, menu, index, true);
        return;
    }
    // Copied because EndMenuMode notifies the owner, and `item` may no longer be valid afterwards.
    const std::uint16_t id = item.id;
    // The mode ends before the owner learns of the choice, so focus and capture are already given
    // back when it acts, for instance by opening a dialog. For a pop-up root, MN_CLOSED therefore
    // arrives before MN_ITEM_CHOSEN, and an owner that destroys the menu on MN_CLOSED never gets
    // the choice.
    EndMenuMode(system, root);
    Notify(system, root, MN_ITEM_CHOSEN, menu, id);
}

// The bar moves its highlight by `step` and opens the new item's pop-up when one was open.
void StepBar(WindowSystem& system, Handle root, int step) {
    MenuState* rootState = State(system, root);
    // Asked before CloseAfter, which leaves only the bar in the chain. If the new item has no
    // submenu, nothing opens, and the next step finds the bar closed and opens nothing either.
    const bool wasOpen = rootState->chain.size() > 1;
    CloseAfter(system, root, root);
    const int next = NextItem(*rootState, rootState->highlight, step);
    SetHighlight(system, root, root, next);
    if (wasOpen && system.IsWindow(root)) {
        OpenSubmenu(system, root, root, next, true);
    }
}

// The typed character is made lower case before it is compared, so 'F' (70) becomes 'f' (102);
// bytes outside A to Z stay as they are. A key without a character matches nothing, and of several
// items with the same hot key the first selectable one wins.
int ItemWithHotKey(const MenuState& state, std::uint8_t character) {
    const auto lower = [](std::uint8_t c) {
        return static_cast<std::uint8_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    };
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
        const MenuItem& item = state.items[static_cast<std::size_t>(i)];
        if (Selectable(item) && character != 0 && HotKeyOf(Label(item)) == lower(character)) {
            return i;
        }
    }
    return NONE;
}

// A key in menu mode, acting on the deepest open menu.
void MenuModeKey(WindowSystem& system, Handle root, const KeyInfo& key) {
    MenuState* rootState = State(system, root);
    const Handle menu = Deepest(*rootState);
    MenuState* state = State(system, menu);
    if (state == nullptr) {
        return;
    }
    const bool inBar = state->bar;
    // The menu before the deepest one in the chain, or NO_WINDOW when only the root is open.
    const Handle parent =
        rootState->chain.size() > 1 ? rootState->chain[rootState->chain.size() - 2] : NO_WINDOW;
    const bool parentIsBar = parent != NO_WINDOW && State(system, parent)->bar;
    switch (key.scanCode) {
    // Goes back one level at a time and ends menu mode only from the root.
    case SC_ESCAPE:
        if (parent == NO_WINDOW) {
            EndMenuMode(system, root);
        } else {
            CloseAfter(system, root, parent);
        }
        return;
    case SC_F10:
    case SC_ALT:
        EndMenuMode(system, root);
        return;
    case SC_F1:
        // The menus stay open while the owner shows help for the highlighted item.
        if (state->highlight != NONE) {
            Notify(system, root, MN_HELP, menu,
                   state->items[static_cast<std::size_t>(state->highlight)].id);
        }
        return;
    case SC_ENTER:
    case SC_PAD_ENTER:
        Choose(system, root, menu, state->highlight);
        return;
    case SC_LEFT:
    case SC_RIGHT: {
        // Left and Right are decided in this order: a bar steps; Right on an item with a submenu
        // opens it; in a pop-up directly below the bar, the bar steps to its neighbour; Left in a
        // deeper pop-up closes it. What remains, such as Right on a plain item two levels down,
        // does nothing.
        const int step = key.scanCode == SC_LEFT ? -1 : 1;
        if (inBar) {
            StepBar(system, root, step);
        } else if (step > 0 && state->highlight != NONE &&
                   state->items[static_cast<std::size_t>(state->highlight)].submenu != NO_WINDOW) {
            OpenSubmenu(system, root, menu, state->highlight, true);
        } else if (parentIsBar && parent == root) {
            StepBar(system, root, step);
        } else if (step < 0 && parent != NO_WINDOW) {
            CloseAfter(system, root, parent);
        }
        return;
    }
    case SC_UP:
    case SC_DOWN:
        // Down opens the pop-up of the highlighted bar item and Up does nothing there. In a pop-up
        // both move the highlight, wrapping at the ends.
        if (inBar) {
            if (key.scanCode == SC_DOWN) {
                OpenSubmenu(system, root, menu, state->highlight, true);
            }
        } else {
            SetHighlight(system, root, menu,
                         NextItem(*state, state->highlight, key.scanCode == SC_UP ? -1 : 1));
        }
        return;
    default:
        break;
    }
    const int hot = ItemWithHotKey(*state, key.character);
    if (hot != NONE) {
        SetHighlight(system, root, menu, hot);
        // SetHighlight tells the owner, which may have destroyed the menus.
        if (system.IsWindow(root)) {
            Choose(system, root, menu, hot);
        }
    }
}

// Keys a bar gets outside menu mode (passed on by the window that holds it). Answers whether
// the bar used the key.
bool BarKey(WindowSystem& system, Handle bar, MenuState& state, const KeyInfo& key) {
    if (key.scanCode == SC_ALT || key.scanCode == SC_RIGHT_ALT) {
        if (!key.up) {
            // A first press of Alt arms the flag, and a repeat only keeps it as it was. Alt, then
            // X, then a repeat of Alt leaves it cleared, so letting go of Alt does not enter the
            // bar. The press itself is reported as unused.
            state.altAlone = !key.repeat || state.altAlone;
            return false;
        }
        const bool alone = state.altAlone;
        state.altAlone = false;
        if (!alone) {
            return false;
        }
    } else if (key.up) {
        return false;
    } else if (key.scanCode != SC_F10) {
        // Any other key pressed means Alt was not used alone, even when that key is no hot key of
        // the bar.
        state.altAlone = false;
        if ((key.shift & SHIFT_ALT) == 0) {
            return false;
        }
        const int hot = ItemWithHotKey(state, key.character);
        if (hot == NONE) {
            return false;
        }
        StartMenuMode(system, bar);
        SetHighlight(system, bar, bar, hot);
        // Opens the item's pop-up with its first item highlighted. For a bar item without a
        // submenu, this ends the mode at once and reports the item as chosen.
        Choose(system, bar, bar, hot);
        return true;
    }
    // Reached by pressing F10 or by letting go of Alt when it was used alone. The first item is
    // highlighted, but no pop-up opens yet.
    StartMenuMode(system, bar);
    SetHighlight(system, bar, bar, NextItem(state, NONE, 1));
    return true;
}

// The mouse in menu mode (the root holds the capture): the open menu under the pointer.
void MenuModeMouse(WindowSystem& system, Handle root, const Message& message) {
    MenuState* rootState = State(system, root);
    // With the capture, positions arrive relative to the root even over another menu, so they go
    // through desktop coordinates before each open menu is tested.
    const Point desktop = system.MapPoint(root, DESKTOP, UnpackPoint(message.param1));
    Handle hitMenu = NO_WINDOW;
    int hitItem = NONE;
    // From the deepest menu up, because a submenu lies over the edge of its parent and must win
    // there.
    for (auto it = rootState->chain.rbegin(); it != rootState->chain.rend(); ++it) {
        const Point local = system.MapPoint(DESKTOP, *it, desktop);
        const Size size = system.QuerySize(*it);
        if (local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height) {
            hitMenu = *it;
            hitItem = ItemAt(system, *it, *State(system, *it), local);
            break;
        }
    }
    const bool down = message.message == MSG_BUTTON1_DOWN || message.message == MSG_BUTTON2_DOWN;
    const bool up = message.message == MSG_BUTTON1_UP || message.message == MSG_BUTTON2_UP;
    if (hitMenu == NO_WINDOW) {
        if (down) {
            EndMenuMode(system, root); // a click outside every open menu
        }
        return;
    }
    MenuState* state = State(system, hitMenu);
    // Over a separator or a disabled item nothing changes: the highlight stays and an open submenu
    // remains open.
    if (hitItem == NONE || !Selectable(state->items[static_cast<std::size_t>(hitItem)])) {
        return;
    }
    const MenuItem& item = state->items[static_cast<std::size_t>(hitItem)];
    if (state->bar) {
        const bool open = rootState->chain.size() > 1;
        if (down && state->highlight == hitItem && open) {
            EndMenuMode(system, root); // a second click on the open bar item closes it
            return;
        }
        // A press opens the item under it. Mere movement switches items only when a pop-up is
        // already open. If the item has no submenu, the press just highlights it and the release
        // in the next branch chooses it.
        if (down || (open && state->highlight != hitItem)) {
            CloseAfter(system, root, root);
            SetHighlight(system, root, root, hitItem);
            OpenSubmenu(system, root, root, hitItem, false);
        } else if (up && item.submenu == NO_WINDOW && state->highlight == hitItem) {
            Choose(system, root, hitMenu, hitItem);
        }
        return;
    }
    // Reaching a new item closes what was open below this menu and opens the item's own submenu,
    // if it has one. Moving back to the parent item of an open submenu finds it still highlighted,
    // so that submenu stays. A button release on an item not yet highlighted only highlights it.
    if (state->highlight != hitItem) {
        CloseAfter(system, root, hitMenu);
        SetHighlight(system, root, hitMenu, hitItem);
        if (item.submenu != NO_WINDOW && system.IsWindow(root)) {
            OpenSubmenu(system, root, hitMenu, hitItem, false);
        }
        return;
    }
    if (up && item.submenu == NO_WINDOW) {
        Choose(system, root, hitMenu, hitItem);
    }
}

// ---- items

// The menu (this one or a submenu, depth first) holding an item id, and its index.
bool FindItem(const WindowSystem& system, Handle menu, std::uint16_t id, Handle& holder, int& index,
              int depth = 0) {
    MenuState* state = State(system, menu);
    if (state == nullptr || depth > 16) {
        return false; // a cycle of submenus is cut here
    }
    // All items of this menu are looked at before any submenu, so of duplicate ids the one nearest
    // the top is found. Separators never match, whatever their id. When nothing is found, `holder`
    // and `index` are left as they were.
    for (int i = 0; i < static_cast<int>(state->items.size()); ++i) {
        const MenuItem& item = state->items[static_cast<std::size_t>(i)];
        if (item.id == id && (item.flags & MIF_SEPARATOR) == 0) {
            holder = menu;
            index = i;
            return true;
        }
    }
    for (const MenuItem& item : state->items) {
        if (item.submenu != NO_WINDOW &&
            FindItem(system, item.submenu, id, holder, index, depth + 1)) {
            return true;
        }
    }
    return false;
}

// A shown pop-up takes its new size after its items changed.
void ItemsChanged(WindowSystem& system, Handle menu) {
    MenuState* state = State(system, menu);
    // Only a visible pop-up is resized here. A hidden one is measured when it opens, and a bar
    // keeps its size and is just repainted.
    if (!state->bar && system.IsVisible(menu)) {
        const WindowRect rect = system.QueryRect(menu);
        const Size size = PopupSize(ControlFont(system, menu), *state);
        // Keep the top edge where it is.
        system.SetPosition(menu, rect.left, rect.top - size.height, size.width, size.height);
    }
    system.Invalidate(menu);
}

Param ItemMessage(WindowSystem& system, Handle menu, MenuState& state, const Message& message) {
    switch (message.message) {
    case MM_INSERT_ITEM: {
        const auto* item = reinterpret_cast<const MenuItem*>(message.param2);
        // Rejects a submenu that is not a pop-up, or that is this very menu. Longer rings are not
        // looked for; FindItem's depth limit and the open test in OpenSubmenu deal with those.
        if (item == nullptr || (item->submenu != NO_WINDOW &&
                                (!IsMenu(system, item->submenu) || item->submenu == menu))) {
            return MENU_NONE;
        }
        // An index past the end appends: with 3 items, 99 becomes 3, and 3 is answered.
        const std::size_t at = std::min<std::size_t>(message.param1, state.items.size());
        state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(at), *item);
        // Inserting at 1 while item 2 is highlighted makes the highlight 3.
        if (state.highlight != NONE && static_cast<int>(at) <= state.highlight) {
            ++state.highlight; // the highlighted item stays highlighted
        }
        ItemsChanged(system, menu);
        return at;
    }
    case MM_DELETE_ITEM: {
        Handle holder = NO_WINDOW;
        int index = NONE;
        // The parameter is an id, not an index, and the item may be in a submenu. Everything below
        // therefore works on `holder`, not on the menu that got the message.
        if (!FindItem(system, menu, static_cast<std::uint16_t>(message.param1), holder, index)) {
            return 0;
        }
        MenuState* holderState = State(system, holder);
        const Handle submenu = holderState->items[static_cast<std::size_t>(index)].submenu;
        // If the item's submenu is open, it closes along with those below it before the item goes.
        // Otherwise a menu would stay open with no item leading to it. The submenu window itself
        // is not destroyed.
        if (submenu != NO_WINDOW && holderState->root != NO_WINDOW) {
            const Handle root = holderState->root;
            MenuState* rootState = State(system, root);
            if (std::find(rootState->chain.begin(), rootState->chain.end(), submenu) !=
                rootState->chain.end()) {
                CloseAfter(system, root, holder);
            }
        }
        holderState = State(system, holder);
        holderState->items.erase(holderState->items.begin() + index);
        // Deleting the highlighted item leaves no highlight, and deleting one before it moves the
        // index down: 3 becomes 2 when item 1 goes. The owner gets no MN_HIGHLIGHT for this.
        if (holderState->highlight == index) {
            holderState->highlight = NONE;
        } else if (holderState->highlight > index) {
            --holderState->highlight;
        }
        ItemsChanged(system, holder);
        return 1;
    }
    case MM_QUERY_ITEM_COUNT:
        return state.items.size();
    case MM_QUERY_ITEM: {
        auto* item = reinterpret_cast<MenuItem*>(message.param2);
        // Goes by index within this menu alone, unlike the messages that look for an id through
        // the submenus as well.
        if (item == nullptr || message.param1 >= state.items.size()) {
            return 0;
        }
        *item = state.items[message.param1];
        return 1;
    }
    case MM_SET_ITEM_FLAGS:
    case MM_QUERY_ITEM_FLAGS:
    case MM_SET_ITEM_TEXT: {
        // MM_SET_ITEM_FLAGS packs two values into its first parameter: the id in the low half and
        // the mask of flags to change in the high half. The others pass the id alone.
        const std::uint16_t id = message.message == MM_SET_ITEM_FLAGS
                                     ? ParamLow(message.param1)
                                     : static_cast<std::uint16_t>(message.param1);
        Handle holder = NO_WINDOW;
        int index = NONE;
        if (!FindItem(system, menu, id, holder, index)) {
            // A found item may well have no flags set, so 0 cannot also stand for an unknown id in
            // the query.
            return message.message == MM_QUERY_ITEM_FLAGS ? MENU_NONE : 0;
        }
        MenuItem& item = State(system, holder)->items[static_cast<std::size_t>(index)];
        if (message.message == MM_QUERY_ITEM_FLAGS) {
            return item.flags;
        }
        if (message.message == MM_SET_ITEM_FLAGS) {
            // Only bits in the mask change: a mask of MIF_CHECKED with a value of 0 clears the
            // check mark and leaves the rest. The separator bit is taken out of the mask, so an
            // item cannot turn into a separator or back.
            const std::uint32_t mask = ParamHigh(message.param1) & ~std::uint32_t{MIF_SEPARATOR};
            item.flags = (item.flags & ~mask) | (static_cast<std::uint32_t>(message.param2) & mask);
        } else {
            const auto* text = reinterpret_cast<const char*>(message.param2);
            if (text == nullptr) {
                return 0;
            }
            item.text = text;
        }
        ItemsChanged(system, holder);
        return 1;
    }
    default:
        return 0;
    }
}

// `bar` tells which class procedure was called: a window of a class built over one of them
// (its procedure chains to the class's) is a bar or a pop-up as that class is.
Param Procedure(WindowSystem& system, const Message& message, bool bar) {
    const Handle menu = message.window;
    if (message.message == MSG_CREATE) {
        AttachState<MenuState>(system, menu)->bar = bar;
        return 0;
    }
    MenuState* state = State(system, menu);
    // Without state there is nothing to act on, so messages before MSG_CREATE and after the state
    // is detached get the default handling.
    if (state == nullptr) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_DESTROY:
        // A root ends menu mode for the whole chain. An open submenu closes those below it and
        // then takes itself out of the root's chain, which would otherwise keep the handle of a
        // destroyed window. The state is detached last, since these steps still use it.
        if (state->menuMode) {
            EndMenuMode(system, menu);
        } else if (state->root != NO_WINDOW) {
            CloseAfter(system, state->root, menu);
            if (MenuState* rootState = State(system, state->root)) {
                std::erase(rootState->chain, menu);
            }
        }
        if (system.QueryCapture() == menu) {
            system.ReleaseCapture();
        }
        DetachState<MenuState>(system, menu);
        return 0;
    case MSG_PAINT:
        Paint(system, menu);
        return 0;
    case MSG_SET_FOCUS:
        // A second parameter of 0 means the focus is being lost. The `leaving` test skips the loss
        // that EndMenuMode causes itself.
        if (message.param2 == 0 && state->menuMode && !state->leaving) {
            EndMenuMode(system, menu); // the focus went elsewhere: the menus close
        }
        return 0;
    case MSG_CAPTURE_LOST:
        if (state->menuMode && !state->leaving) {
            EndMenuMode(system, menu);
        }
        return 0;
    case MSG_KEY: {
        const KeyInfo key = UnpackKey(message.param1, message.param2);
        if (state->menuMode) {
            if (!key.up) {
                MenuModeKey(system, menu, key);
            }
            // In menu mode every key counts as used, releases included, so none reaches the window
            // behind the menus.
            return 1;
        }
        // Outside menu mode keys come from the window holding the bar: passing the unused
        // ones back would only return them to where they came from.
        return state->bar && BarKey(system, menu, *state, key) ? 1 : 0;
    }
    case MSG_PRESENTATION_CHANGED:
        // A new font changes the row heights and text widths, so a shown pop-up has to be measured
        // again.
        ItemsChanged(system, menu);
        return 0;
    default:
        break;
    }
    if (IsMouseMessage(message.message)) {
        if (state->menuMode) {
            MenuModeMouse(system, menu, message);
            return 1;
        }
        if (state->bar && message.message == MSG_BUTTON1_DOWN) {
            const int hit = ItemAt(system, menu, *state, UnpackPoint(message.param1));
            if (hit != NONE) {
                StartMenuMode(system, menu);
                // The same press is handled again as menu mode input, so a single click both
                // enters the mode and opens the item.
                MenuModeMouse(system, menu, message);
            }
        }
        return 1; // menus never activate their window on a click
    }
    if (message.message >= MSG_MENU_FIRST && message.message <= MM_LAST) {
        switch (message.message) {
        case MM_POPUP: {
            // A bar cannot be popped up, and neither can a menu that is already open, either as a
            // root or as another menu's submenu.
            if (state->bar || state->menuMode || state->root != NO_WINDOW) {
                return 0;
            }
            const Point corner = UnpackPoint(message.param1);
            // The corner also serves as the other side, so a pop-up without room on the right ends
            // at the requested point instead of starting there.
            PlacePopup(system, menu, corner, PopupSize(ControlFont(system, menu), *state),
                       corner.x);
            StartMenuMode(system, menu);
            Notify(system, menu, MN_OPENED, menu, 0);
            return 1;
        }
        case MM_START_MENU_MODE:
            if (!state->bar) {
                return 0;
            }
            StartMenuMode(system, menu);
            // Highlights the first selectable item without opening its pop-up.
            SetHighlight(system, menu, menu, NextItem(*state, NONE, 1));
            return 1;
        case MM_END_MENU_MODE:
            // May be sent to any open menu: a submenu passes it on to its root, which closes them
            // all.
            EndMenuMode(system, state->root != NO_WINDOW ? state->root : menu);
            return 1;
        case MM_QUERY_MENU_MODE:
            return state->menuMode ? 1 : 0;
        case MM_QUERY_NOTIFY_ITEM:
            return state->notifyItem;
        case MM_QUERY_NOTIFY_MENU:
            return state->notifyMenu;
        case MM_QUERY_HIGHLIGHT:
            // The highlight is reported only while the menu is in use, as a root in menu mode or
            // as an open submenu.
            return (state->menuMode || state->root != NO_WINDOW) && state->highlight != NONE
                       ? state->items[static_cast<std::size_t>(state->highlight)].id
                       : MENU_NONE;
        case MM_QUERY_OPEN_MENU:
            // Only a root can answer this, as the chain is kept there. A chain with just the root
            // in it counts as nothing open.
            return state->menuMode && state->chain.size() > 1 ? Deepest(*state) : NO_WINDOW;
        case MM_QUERY_ITEM_AT: {
            const int hit = ItemAt(system, menu, *state, UnpackPoint(message.param1));
            return hit == NONE ? MENU_NONE : static_cast<Param>(hit);
        }
        case MM_QUERY_ITEM_RECT: {
            auto* area = reinterpret_cast<WindowRect*>(message.param2);
            if (area == nullptr || message.param1 >= state->items.size()) {
                return 0;
            }
            // ItemRect measures down from the top, so the height is needed to turn its answer back
            // into window coordinates.
            const Size size = system.QuerySize(menu);
            *area = ToWindowRect(
                ItemRect(ControlFont(system, menu), *state, static_cast<int>(message.param1), size),
                size.height);
            return 1;
        }
        default:
            return ItemMessage(system, menu, *state, message);
        }
    }
    return system.DefaultProcedure(message);
}

// Each class needs a procedure of its own. It tells the shared one which kind of menu was created,
// and its address is what lets IsMenu tell a pop-up from a bar.
Param BarProcedure(WindowSystem& system, const Message& message) {
    return Procedure(system, message, true);
}

Param PopupProcedure(WindowSystem& system, const Message& message) {
    return Procedure(system, message, false);
}

} // namespace

bool RegisterMenuClasses(WindowSystem& system) {
    // Registered in a statement of its own, so that a failure of one class does not keep the other
    // from being tried. The answer is true only when both succeed.
    const bool barRegistered =
        system.RegisterClass({std::string(MENU_BAR_CLASS), BarProcedure, 0, 1});
    return system.RegisterClass({std::string(MENU_CLASS), PopupProcedure, WS_NO_ACTIVATE, 1}) &&
           barRegistered;
}

} // namespace host
