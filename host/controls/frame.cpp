/*
 * Implements a window that draws its own border, title bar and title buttons, places a menu bar,
 * scroll bars and a client as children, and can be moved, sized, minimized and maximized. Messages
 * enter at Procedure, which hands the frame's own number block to FrameMessageOf and deals with
 * input, painting and notifications itself. The state lives in one FrameState per window, attached
 * at MSG_CREATE and detached at MSG_DESTROY. Title buttons, Alt keys and the system menu post
 * MSG_SYSTEM_COMMAND, so their commands meet in SystemCommandMessage. Changes of flags, menu, size
 * or show state lead to UpdateControls, which works out the layout afresh and moves the children
 * to it.
 */
#include "host/controls/frame.hpp"

#include "host/controls/menu.hpp"
#include "host/controls/scroll_bar.hpp"
#include "host/controls/static.hpp"
#include "host/keyboard.hpp"
#include "host/system_values.hpp"
#include "host/window_system.hpp"

#include <algorithm>

namespace host {
namespace {

constexpr int KEYBOARD_STEP = 8; // pixels per arrow key while moving or sizing by keyboard
constexpr int MINIMIZED_WIDTH = 72;
constexpr int MINIMIZED_HEIGHT = 64;
constexpr int MINIMIZED_MARGIN = 4; // around and between minimized frames

// What the captured pointer is doing between button down and EndDrag; Button means that a title
// button is held.
enum class Drag { None, Move, Size, Button };
// Set by BeginKeyboard. While it is not None, Key takes the keys for itself and passes none to the
// owner.
enum class KeyboardMode { None, Move, Size };
enum class TitleButton { None, SystemMenu, Minimize, Maximize, Close };

// Flags, metrics and menu are what Layout works from. The drag fields mean something only while
// drag is not None, the keyboard fields only while keyboard is not None.
struct FrameState {
    // Holds only bits of FF_MASK: creation and MSG_FRAME_SET_FLAGS both mask what they store.
    std::uint32_t flags = 0;
    FrameMetrics metrics;
    // A child of this frame when it is set; UpdateControls drops the handle once that window is
    // gone.
    Handle menu = NO_WINDOW;
    PointerId icon = NO_POINTER;
    FrameShowState show = FrameShowState::Normal;
    WindowRect restoreRect; // in the parent, while minimized or maximized
    // In menu order; an item with command 0 is a separator.
    std::vector<SystemMenuItem> systemItems;

    Drag drag = Drag::None;
    std::uint8_t edges = 0;
    Point dragStart; // pointer, desktop coordinates
    // The frame's place at button down. DragTo measures from it, and EndDrag compares with it to
    // see whether there is anything to report.
    WindowRect startRect;
    TitleButton pressed = TitleButton::None;
    // Whether the pointer is over the pressed button right now; a release chooses the button only
    // then.
    bool buttonSunk = false;

    Handle systemMenu = NO_WINDOW; // the pop-up last opened; rebuilt at each opening

    KeyboardMode keyboard = KeyboardMode::None;
    // Where the frame stood when the keyboard mode began: Escape puts it back here.
    WindowRect keyboardStart;
    // Gets the focus back when the keyboard mode ends, if it still exists.
    Handle focusBefore = NO_WINDOW;
};

// The key names after the tab are only text. Key is what answers them, so a change here needs the
// same change there.
std::vector<SystemMenuItem> DefaultSystemItems() {
    return {{SC_RESTORE_WINDOW, "~Restore"},
            {SC_MOVE_WINDOW, "~Move"},
            {SC_SIZE_WINDOW, "~Size"},
            {SC_MINIMIZE_WINDOW, "Mi~nimize\tAlt+F9"},
            {SC_MAXIMIZE_WINDOW, "Ma~ximize\tAlt+F10"},
            {0, ""},
            {SC_CLOSE_WINDOW, "~Close\tAlt+F4"}};
}

// Computed from the current size at each call rather than stored, so it cannot lag behind a change
// of flags, metrics or menu. The show state plays no part in it.
FrameLayout Layout(const WindowSystem& system, Handle frame, const FrameState& state) {
    return LayOutFrame(system.QuerySize(frame), state.flags, state.menu != NO_WINDOW,
                       state.metrics);
}

// A frame inside another window counts as active when its top-level window is. The NO_WINDOW test
// keeps a frame without a top-level window from matching when no window is active.
bool IsActive(const WindowSystem& system, Handle frame) {
    Handle top = system.QueryTopLevel(frame);
    return top != NO_WINDOW && system.QueryActiveWindow() == top;
}

// Reports an FN_ code as a MSG_CONTROL with the frame's id in the low half and the code in the
// high half. It is sent, not posted, so the receiver runs before this returns and may even destroy
// the frame.
void Notify(WindowSystem& system, Handle frame, std::uint16_t code) {
    Handle client = system.WindowFromId(frame, FID_CLIENT);
    std::uint16_t id = static_cast<std::uint16_t>(system.QueryId(frame));
    if (client != NO_WINDOW) {
        system.SendMessage(client, MSG_CONTROL, PackParam(id, code), frame);
    } else {
        NotifyOwner(system, frame, code);
    }
}

// Places a child over a painter rectangle of the frame; hides it when the rectangle is empty.
void Place(WindowSystem& system, Handle frame, Handle child, const Rect& rect) {
    if (child == NO_WINDOW) {
        return;
    }
    if (rect.IsEmpty()) {
        system.Hide(child);
        return;
    }
    // Layout rectangles count y from the top, window positions from the bottom; the frame's height
    // converts one to the other.
    WindowRect area = ToWindowRect(rect, system.QuerySize(frame).height);
    system.SetPosition(child, area.left, area.bottom, area.Width(), area.Height());
    system.Show(child);
}

// Makes the bar exist exactly when it is wanted and does nothing if that is already so, which lets
// UpdateControls call it at each update. The bar is found by its id, so no handle has to be kept.
// It is created without a place, because UpdateControls gives it one right afterwards.
void EnsureScrollBar(WindowSystem& system, Handle frame, std::uint32_t id, bool wanted) {
    Handle bar = system.WindowFromId(frame, id);
    if (wanted && bar == NO_WINDOW) {
        WindowDefinition definition;
        definition.className = SCROLL_BAR_CLASS;
        definition.parent = frame;
        definition.id = id;
        definition.style = id == FID_VERTICAL_SCROLL ? SBS_VERTICAL : SBS_HORIZONTAL;
        system.CreateWindow(definition);
    } else if (!wanted && bar != NO_WINDOW) {
        system.DestroyWindow(bar);
    }
}

// The order matters: scroll bars are made or destroyed first so that the loop over the children
// meets the right ones, and a dead menu handle is dropped before Layout, which would otherwise
// keep a strip free for it.
void UpdateControls(WindowSystem& system, Handle frame, FrameState& state) {
    EnsureScrollBar(system, frame, FID_VERTICAL_SCROLL, (state.flags & FF_VERTICAL_SCROLL) != 0);
    EnsureScrollBar(system, frame, FID_HORIZONTAL_SCROLL,
                    (state.flags & FF_HORIZONTAL_SCROLL) != 0);
    if (state.menu != NO_WINDOW && !system.IsWindow(state.menu)) {
        state.menu = NO_WINDOW; // the menu bar was destroyed by its owner
    }
    bool minimized = state.show == FrameShowState::Minimized;
    FrameLayout layout = Layout(system, frame, state);
    // While minimized every child is hidden: the frame shows only its icon.
    for (Handle child : system.QueryChildren(frame)) {
        std::uint32_t id = system.QueryId(child);
        Rect rect;
        if (child == state.menu) {
            rect = layout.menu;
        } else if (id == FID_VERTICAL_SCROLL) {
            rect = layout.verticalScroll;
        } else if (id == FID_HORIZONTAL_SCROLL) {
            rect = layout.horizontalScroll;
        } else if (id == FID_CLIENT) {
            rect = layout.client;
        } else {
            if (minimized) {
                system.Hide(child);
            }
            continue;
        }
        // The layout does not know about minimizing, so an empty rectangle stands in for it, and
        // Place hides a child that gets one.
        Place(system, frame, child, minimized ? Rect{} : rect);
    }
    system.Invalidate(frame, nullptr, ChildWindows::Exclude);
}

// ---- drawing

void DrawButtonGlyph(Painter& painter, const Rect& box, TitleButton button, bool enabled) {
    painter.SetColor(Theme::Get(enabled ? SystemColor::ButtonText : SystemColor::DisabledText));
    // Glyphs are placed by fractions of the box, so they grow with it. In a 20 by 20 box at 0,0
    // the system-menu bar runs from x 5 to 15 and from y 9 to 11.
    int w = box.Width();
    int h = box.Height();
    switch (button) {
    case TitleButton::SystemMenu:
        painter.FillRectangle(
            {box.left + w / 4, box.top + h / 2 - 1, box.right - w / 4, box.top + h / 2 + 1});
        break;
    case TitleButton::Minimize:
        painter.FillRectangle(
            {box.left + w / 4, box.bottom - h / 3 - 2, box.right - w / 4, box.bottom - h / 3});
        break;
    case TitleButton::Maximize:
        painter.SetLineWidth(1);
        painter.Rectangle(
            {box.left + w / 4, box.top + h / 4, box.right - w / 4, box.bottom - h / 4});
        // Thickens the top edge of the outline to two pixels, so the glyph looks like a small
        // window with a title bar.
        painter.FillRectangle(
            {box.left + w / 4, box.top + h / 4, box.right - w / 4, box.top + h / 4 + 2});
        break;
    case TitleButton::Close:
        painter.SetLineWidth(2);
        painter.Line({box.left + w / 4, box.top + h / 4},
                     {box.right - w / 4 - 1, box.bottom - h / 4 - 1});
        painter.Line({box.right - w / 4 - 1, box.top + h / 4},
                     {box.left + w / 4, box.bottom - h / 4 - 1});
        // The painter belongs to the caller, so the line width is put back to 1.
        painter.SetLineWidth(1);
        break;
    case TitleButton::None:
        break;
    }
}

void PaintMinimized(WindowSystem& system, Handle frame, const FrameState& state, Painter& painter,
                    Size size) {
    // Filled in the desktop's colour, so that the icon seems to lie on the desktop itself.
    painter.SetColor(Theme::Get(SystemColor::Desktop));
    painter.FillRectangle({0, 0, size.width, size.height});
    int side = system.QuerySystemValue(SystemValue::IconWidth);
    // Centred across the width, two pixels from the top. In a frame 72 wide with icons of 32, say,
    // it runs from x 20 to 52 and y 2 to 34, and the label takes what is below.
    Rect iconBox{(size.width - side) / 2, 2, (size.width - side) / 2 + side, 2 + side};
    const PointerShape* shape = system.FindPointer(state.icon);
    // With no icon set, an unknown id, or a shape whose system is anything but Count, the standard
    // application icon is drawn instead.
    if (shape != nullptr && state.icon != NO_POINTER && shape->system == SystemPointer::Count) {
        for (int y = 0; y < shape->height; ++y) {
            for (int x = 0; x < shape->width; ++x) {
                std::uint32_t argb = shape->argb[static_cast<std::size_t>(y) * shape->width + x];
                // Pixels with alpha 0 are left out so that the background shows through; with any
                // other alpha the colour is drawn solid, without blending.
                if ((argb >> 24) != 0) {
                    painter.SetColor(argb & 0xFFFFFF);
                    painter.Pixel({iconBox.left + x, iconBox.top + y});
                }
            }
        }
    } else {
        DrawSystemIcon(painter, iconBox, SystemIcon::Application, nullptr);
    }
    if (const Font* font = ControlFont(system, frame)) {
        Rect label{0, iconBox.bottom + 1, size.width, size.height};
        painter.SetColor(
            Theme::Get(IsActive(system, frame) ? SystemColor::ActiveTitle : SystemColor::Desktop));
        painter.FillRectangle(label);
        // The title is plain text. Without the escaping, DrawMarkedText would take a '~' in it for
        // a hot-key mark.
        DrawMarkedText(painter, *font, EscapeHotKeyMarks(system.QueryText(frame)), label,
                       HorizontalAlign::Center, VerticalAlign::Center,
                       Theme::Get(IsActive(system, frame) ? SystemColor::ActiveTitleText
                                                          : SystemColor::InactiveTitleText),
                       TextState::Normal);
    }
}

// The one rule for what the current state allows. Opening the menu, painting the buttons,
// releasing a button, the Alt keys and SystemCommandMessage all ask here, so they cannot disagree:
// a maximized frame, for example, can be neither moved nor sized by command.
bool CommandEnabled(const FrameState& state, std::uint16_t command) {
    switch (command) {
    case SC_RESTORE_WINDOW:
        return state.show != FrameShowState::Normal;
    case SC_MOVE_WINDOW:
        return state.show != FrameShowState::Maximized;
    case SC_SIZE_WINDOW:
        return state.show == FrameShowState::Normal && (state.flags & FF_SIZE_BORDER) != 0;
    case SC_MINIMIZE_WINDOW:
        return state.show != FrameShowState::Minimized && (state.flags & FF_MINIMIZE_BUTTON) != 0;
    case SC_MAXIMIZE_WINDOW:
        return state.show != FrameShowState::Maximized && (state.flags & FF_MAXIMIZE_BUTTON) != 0;
    // Close, and the items a program has inserted itself, are always enabled.
    default:
        return true;
    }
}

// Draws from the outside in: border, frame line, inner background, title bar, title, buttons.
// Later fills cover parts of earlier ones, so the order cannot be changed freely.
void Paint(WindowSystem& system, Handle frame, const FrameState& state) {
    DrawingContext context = system.BeginPaint(frame);
    Painter& painter = context.painter();
    Size size = system.QuerySize(frame);
    if (state.show == FrameShowState::Minimized) {
        PaintMinimized(system, frame, state, painter, size);
        return;
    }
    FrameLayout layout = Layout(system, frame, state);
    bool active = IsActive(system, frame);
    painter.SetColor(Theme::Get(active ? SystemColor::ActiveBorder : SystemColor::InactiveBorder));
    painter.FillRectangle(layout.border);
    // A border of less than two pixels has no room for the bevel.
    if (layout.borderWidth >= 2) {
        DrawThinBevel(painter, layout.border, Bevel::Raised);
    }
    painter.SetColor(Theme::Get(SystemColor::WindowFrame));
    // The line takes the innermost pixel of the border. With a border of 4 and a frame of 200 by
    // 100 the rectangle is 3, 3, 197, 97.
    painter.Rectangle({layout.borderWidth - 1, layout.borderWidth - 1,
                       size.width - layout.borderWidth + 1, size.height - layout.borderWidth + 1});
    // What no child covers (the scroll-bar corner, a frame without client) shows the dialog
    // colour.
    Rect inner{layout.borderWidth,
               layout.titleBar.IsEmpty() ? layout.borderWidth : layout.titleBar.bottom,
               size.width - layout.borderWidth, size.height - layout.borderWidth};
    painter.SetColor(Theme::Get(SystemColor::DialogBackground));
    painter.FillRectangle(inner);
    if (!layout.titleBar.IsEmpty()) {
        painter.SetColor(
            Theme::Get(active ? SystemColor::ActiveTitle : SystemColor::InactiveTitle));
        painter.FillRectangle(layout.titleBar);
        if (const Font* font = ControlFont(system, frame)) {
            // The clip region is not relative to the frame as layout.title is, so the title's
            // rectangle is first shifted by the painter's origin. Intersecting with the old clip
            // keeps the limits of this paint, and the old clip is put back because the buttons are
            // drawn after the title.
            Region clip = painter.Clip();
            Region titleClip(Rect(layout.title).Offset(painter.Origin().x, painter.Origin().y));
            titleClip.Intersect(clip);
            painter.SetClip(titleClip);
            DrawMarkedText(
                painter, *font, EscapeHotKeyMarks(system.QueryText(frame)), layout.title,
                HorizontalAlign::Center, VerticalAlign::Center,
                Theme::Get(active ? SystemColor::ActiveTitleText : SystemColor::InactiveTitleText),
                TextState::Normal);
            painter.SetClip(clip);
        }
        // The command decides whether the glyph looks enabled; 0 means that it always does. The
        // maximize button's command changes with the state just as in CommandOf, so the glyph
        // shows what a click would really do.
        struct {
            Rect rect;
            TitleButton button;
            std::uint16_t command;
        } buttons[] = {
            {layout.systemMenu, TitleButton::SystemMenu, 0},
            {layout.minimize, TitleButton::Minimize, SC_MINIMIZE_WINDOW},
            {layout.maximize, TitleButton::Maximize,
             state.show == FrameShowState::Maximized ? SC_RESTORE_WINDOW : SC_MAXIMIZE_WINDOW},
            {layout.close, TitleButton::Close, SC_CLOSE_WINDOW}};
        for (const auto& b : buttons) {
            // An empty rectangle means that the frame does not have this button.
            if (b.rect.IsEmpty()) {
                continue;
            }
            bool sunk = state.drag == Drag::Button && state.pressed == b.button && state.buttonSunk;
            painter.SetColor(Theme::Get(SystemColor::ButtonFace));
            painter.FillRectangle(b.rect);
            DrawBevel(painter, b.rect, sunk ? Bevel::Sunken : Bevel::Raised);
            DrawButtonGlyph(painter, b.rect, b.button,
                            b.command == 0 || CommandEnabled(state, b.command));
        }
    }
}

// ---- show states

void SetShowState(WindowSystem& system, Handle frame, FrameState& state, FrameShowState show) {
    // The only place where the show state changes. Asking for the present state does nothing, so
    // no notification is repeated.
    if (show == state.show) {
        return;
    }
    // Only a normal frame's place is worth coming back to. Going from maximized straight to
    // minimized keeps the rectangle saved earlier, so a later restore still finds the normal one.
    if (state.show == FrameShowState::Normal) {
        state.restoreRect = system.QueryRect(frame);
    }
    // Must come before SetPosition: a MSG_SIZE that arrives during it runs UpdateControls, which
    // has to see the new state.
    state.show = show;
    switch (show) {
    case FrameShowState::Minimized: {
        // Minimized frames line up along the bottom of their parent, left to right.
        int slot = 0;
        Handle parent = system.QueryParent(frame);
        for (Handle sibling : system.QueryChildren(parent)) {
            // Only frames answer this number (it lies in the frame's block) with non-zero.
            if (sibling != frame && system.SendMessage(sibling, MSG_FRAME_QUERY_STATE) ==
                                        static_cast<Param>(FrameShowState::Minimized)) {
                ++slot;
            }
        }
        // The slot is the number of other minimized frames under the same parent. Slot 0 starts at
        // x 4, slot 1 at 4 + 76 = 80, slot 2 at 156. The y is the margin itself, since window
        // coordinates count up from the bottom.
        system.SetPosition(frame, MINIMIZED_MARGIN + slot * (MINIMIZED_WIDTH + MINIMIZED_MARGIN),
                           MINIMIZED_MARGIN, MINIMIZED_WIDTH, MINIMIZED_HEIGHT);
        Notify(system, frame, FN_MINIMIZED);
        break;
    }
    case FrameShowState::Maximized: {
        Size parent = system.QuerySize(system.QueryParent(frame));
        system.SetPosition(frame, 0, 0, parent.width, parent.height);
        Notify(system, frame, FN_MAXIMIZED);
        break;
    }
    case FrameShowState::Normal:
        system.SetPosition(frame, state.restoreRect.left, state.restoreRect.bottom,
                           state.restoreRect.Width(), state.restoreRect.Height());
        Notify(system, frame, FN_RESTORED);
        break;
    }
    // The notification above runs the receiver's code, which may have destroyed the frame and its
    // state with it; neither may be touched then.
    if (system.IsWindow(frame)) {
        UpdateControls(system, frame, state);
    }
}

// A frame on the desktop follows a change of the screen's size: maximized it fills the new
// screen, minimized it stays on the bottom edge, and the place it is restored to keeps its
// distance from the top edge like every other window.
void FollowScreen(WindowSystem& system, Handle frame, FrameState& state, Size old, Size size) {
    // A normal frame has no special place to keep, and one inside another window does not hang on
    // the screen's size.
    if (state.show == FrameShowState::Normal || system.QueryParent(frame) != DESKTOP) {
        return;
    }
    // With y counted from the bottom, keeping the distance from the top means moving by the growth
    // in height: from 600 to 768 lines the rectangle goes up by 168.
    state.restoreRect.Offset(0, size.height - old.height);
    if (state.show == FrameShowState::Maximized) {
        system.SetPosition(frame, 0, 0, size.width, size.height);
    } else {
        system.Move(frame, system.QueryRect(frame).left, MINIMIZED_MARGIN);
    }
}

// ---- moving and sizing

Size MinimumSize(const FrameState& state) {
    // Leaves room for both borders, the title bar, and four title-bar heights across. With a
    // sizing border of 4 and a title bar of 20 that is 8 + 80 = 88 by 8 + 20 = 28. Without a
    // sizing border each side counts as 2 pixels.
    int border = 2 * (state.flags & FF_SIZE_BORDER ? state.metrics.borderWidth : 2);
    return {border + 4 * state.metrics.titleBarHeight, border + state.metrics.titleBarHeight};
}

// The rectangle `start` with the given edges moved by dx, dy (window coordinates: y up), no
// smaller than the minimum.
WindowRect SizedRect(const WindowRect& start, std::uint8_t edges, int dx, int dy, Size minimum) {
    WindowRect r = start;
    // Each moved edge is held against the opposite one, which stays where it is, so that pulling
    // too far stops the edge instead of pushing the frame along. With a start from 100 to 300 and
    // a minimum width of 88, a dx of 150 would give 250 but is held at 300 - 88 = 212. A corner is
    // simply two edges set at once.
    if (edges & EDGE_LEFT) {
        r.left = std::min(start.left + dx, start.right - minimum.width);
    }
    if (edges & EDGE_RIGHT) {
        r.right = std::max(start.right + dx, start.left + minimum.width);
    }
    if (edges & EDGE_TOP) { // the top edge in painter terms is the window's top (y up)
        r.top = std::max(start.top + dy, start.bottom + minimum.height);
    }
    if (edges & EDGE_BOTTOM) {
        r.bottom = std::min(start.bottom + dy, start.top - minimum.height);
    }
    return r;
}

void ApplyRect(WindowSystem& system, Handle frame, const WindowRect& r) {
    system.SetPosition(frame, r.left, r.bottom, r.Width(), r.Height());
}

void DragTo(WindowSystem& system, Handle frame, FrameState& state, Point pointer) {
    // Distances are taken from the start of the drag and not from the last move, so an edge held
    // at the minimum meets the pointer again at the same spot when it comes back. Desktop
    // coordinates are needed because positions relative to the frame shift as the frame moves.
    int dx = pointer.x - state.dragStart.x;
    int dy = pointer.y - state.dragStart.y;
    if (state.drag == Drag::Move) {
        system.Move(frame, state.startRect.left + dx, state.startRect.bottom + dy);
    } else if (state.drag == Drag::Size) {
        ApplyRect(system, frame,
                  SizedRect(state.startRect, state.edges, dx, dy, MinimumSize(state)));
    }
}

// The point must be in painter coordinates, y down, so callers flip the message's point first.
TitleButton ButtonAt(const FrameLayout& layout, Point p) {
    if (layout.systemMenu.Contains(p)) {
        return TitleButton::SystemMenu;
    }
    if (layout.minimize.Contains(p)) {
        return TitleButton::Minimize;
    }
    if (layout.maximize.Contains(p)) {
        return TitleButton::Maximize;
    }
    return layout.close.Contains(p) ? TitleButton::Close : TitleButton::None;
}

// The system menu is a pop-up menu made afresh at each opening from the frame's items, with
// the commands the current state does not allow disabled. The previous one is destroyed here,
// never from inside its own notifications.
void OpenMenu(WindowSystem& system, Handle frame, FrameState& state) {
    if (system.IsWindow(state.systemMenu)) {
        system.DestroyWindow(state.systemMenu);
    }
    state.systemMenu = NO_WINDOW;
    WindowDefinition definition;
    definition.className = MENU_CLASS;
    // As the owner, the frame gets the menu's MSG_CONTROL; Procedure knows it by comparing the
    // sender with state.systemMenu.
    definition.owner = frame;
    Handle menu = system.CreateWindow(definition);
    if (menu == NO_WINDOW) {
        return;
    }
    state.systemMenu = menu;
    for (const SystemMenuItem& item : state.systemItems) {
        MenuItem entry;
        entry.id = item.command;
        entry.text = item.text;
        if (item.command == 0) {
            entry.flags = MIF_SEPARATOR;
        } else if (!CommandEnabled(state, item.command)) {
            entry.flags = MIF_DISABLED;
        }
        // The entry is passed by address. That works with a local because SendMessage returns only
        // after the menu has dealt with it.
        system.SendMessage(menu, MM_INSERT_ITEM, MENU_NONE, reinterpret_cast<Param>(&entry));
    }
    FrameLayout layout = Layout(system, frame, state);
    Size size = system.QuerySize(frame);
    // Minimized, or without a system-menu button, the menu opens at the frame's top-left corner;
    // otherwise it opens under the button.
    Rect anchor = state.show == FrameShowState::Minimized || layout.systemMenu.IsEmpty()
                      ? Rect{0, 0, 1, 1}
                      : layout.systemMenu;
    Point corner =
        system.MapPoint(frame, DESKTOP, FlipPoint({anchor.left, anchor.bottom}, size.height));
    system.SendMessage(menu, MM_POPUP, PackPoint(corner));
}

// Decides what a press starts, from the most particular place to the least: the whole surface of a
// minimized frame, then the buttons, the rest of the title bar, and last the sizing border. Each
// drag takes the capture, so that moves and the release reach the frame even when the pointer has
// left it.
Param ButtonDown(WindowSystem& system, const Message& message, FrameState& state) {
    bool twice = message.message == MSG_BUTTON1_DOUBLE_CLICK;
    Handle frame = message.window;
    Size size = system.QuerySize(frame);
    Point p = FlipPoint(UnpackPoint(message.param1), size.height);
    system.Activate(frame);
    // Activating lets other code run, which may destroy the frame; its state must not be used
    // after that.
    if (!system.IsWindow(frame)) {
        return 0;
    }
    // Recorded before any drag begins, since DragTo and EndDrag both measure against these two.
    state.dragStart = message.pointer;
    state.startRect = system.QueryRect(frame);
    if (state.show == FrameShowState::Minimized) {
        if (twice) {
            SetShowState(system, frame, state, FrameShowState::Normal);
        } else {
            state.drag = Drag::Move;
            system.SetCapture(frame);
        }
        return 1;
    }
    FrameLayout layout = Layout(system, frame, state);
    TitleButton button = ButtonAt(layout, p);
    // This button acts at the press, not at the release, so it never becomes a Drag::Button. The
    // close is posted so that it is carried out only after this message is finished.
    if (button == TitleButton::SystemMenu) {
        if (twice) {
            system.PostMessage(frame, MSG_SYSTEM_COMMAND, SC_CLOSE_WINDOW);
        } else {
            OpenMenu(system, frame, state);
        }
        return 1;
    }
    if (button != TitleButton::None) {
        state.drag = Drag::Button;
        state.pressed = button;
        state.buttonSunk = true;
        system.SetCapture(frame);
        system.Invalidate(frame, nullptr, ChildWindows::Exclude);
        return 1;
    }
    if (layout.titleBar.Contains(p)) {
        // Without a maximize button a double-click falls through and starts a move like a single
        // press.
        if (twice && (state.flags & FF_MAXIMIZE_BUTTON) != 0) {
            SetShowState(system, frame, state,
                         state.show == FrameShowState::Maximized ? FrameShowState::Normal
                                                                 : FrameShowState::Maximized);
            return 1;
        }
        // A maximized frame stays put, in step with CommandEnabled; the press still counts as
        // handled.
        if (state.show == FrameShowState::Normal) {
            state.drag = Drag::Move;
            system.SetCapture(frame);
        }
        return 1;
    }
    std::uint8_t edges = EdgesAt(layout, p);
    if (edges != 0 && (state.flags & FF_SIZE_BORDER) != 0 && state.show == FrameShowState::Normal) {
        state.drag = Drag::Size;
        state.edges = edges;
        system.SetCapture(frame);
    }
    return 1;
}

// Over the sizing border the pointer shows which way the frame would size.
void ShowSizingPointer(WindowSystem& system, Handle frame, const FrameState& state, Param at) {
    std::uint8_t edges = 0;
    // The same conditions under which ButtonDown starts sizing, so the pointer does not promise
    // what a press would not do. Otherwise edges stays 0 and the arrow is shown.
    if ((state.flags & FF_SIZE_BORDER) != 0 && state.show == FrameShowState::Normal) {
        Point p = FlipPoint(UnpackPoint(at), system.QuerySize(frame).height);
        edges = EdgesAt(Layout(system, frame, state), p);
    }
    SystemPointer pointer = SystemPointer::Arrow;
    bool horizontal = (edges & (EDGE_LEFT | EDGE_RIGHT)) != 0;
    bool vertical = (edges & (EDGE_TOP | EDGE_BOTTOM)) != 0;
    if (horizontal && vertical) {
        // Top-left and bottom-right share the falling diagonal: either both left and top are set
        // or neither is. For right and bottom the test compares false with false, which gives
        // SizeNWSE; left and bottom give SizeNESW.
        bool falling = ((edges & EDGE_LEFT) != 0) == ((edges & EDGE_TOP) != 0);
        pointer = falling ? SystemPointer::SizeNWSE : SystemPointer::SizeNESW;
    } else if (horizontal) {
        pointer = SystemPointer::SizeWE;
    } else if (vertical) {
        pointer = SystemPointer::SizeNS;
    }
    system.SetPointer(pointer);
}

// What a released title button asks for. While the frame is maximized the maximize button restores
// it. The system-menu button gives 0, having done its work at the press.
std::uint16_t CommandOf(TitleButton button, const FrameState& state) {
    switch (button) {
    case TitleButton::Minimize:
        return SC_MINIMIZE_WINDOW;
    case TitleButton::Maximize:
        return state.show == FrameShowState::Maximized ? SC_RESTORE_WINDOW : SC_MAXIMIZE_WINDOW;
    case TitleButton::Close:
        return SC_CLOSE_WINDOW;
    default:
        return 0;
    }
}

// Choose for a button released, Cancel for a capture lost. It matters only to title buttons: a
// move or size keeps the place reached either way.
enum class Release { Choose, Cancel };

void EndDrag(WindowSystem& system, Handle frame, FrameState& state, Release release) {
    Drag drag = state.drag;
    // Cleared before the capture is released, because the release may bring a MSG_CAPTURE_LOST,
    // and its handler would end the same drag a second time if it still found one.
    state.drag = Drag::None;
    if (system.QueryCapture() == frame) {
        system.ReleaseCapture();
    }
    if (drag == Drag::Button) {
        system.Invalidate(frame, nullptr, ChildWindows::Exclude);
        std::uint16_t command = CommandOf(state.pressed, state);
        // Nothing is chosen when the pointer was off the button at the release or the state
        // forbids the command.
        if (release == Release::Choose && state.buttonSunk && command != 0 &&
            CommandEnabled(state, command)) {
            system.PostMessage(frame, MSG_SYSTEM_COMMAND, command);
        }
    } else if (drag == Drag::Move && !(system.QueryRect(frame) == state.startRect)) {
        // Reported once at the end, and only if the frame really moved: a mere click on the title
        // bar is silent.
        Notify(system, frame, FN_MOVED);
    } else if (drag == Drag::Size && !(system.QueryRect(frame) == state.startRect)) {
        Notify(system, frame, FN_SIZED);
    }
}

// ---- keyboard

void BeginKeyboard(WindowSystem& system, Handle frame, FrameState& state, KeyboardMode mode) {
    state.keyboard = mode;
    state.keyboardStart = system.QueryRect(frame);
    // Has to be read before SetFocus, which replaces it with the frame.
    state.focusBefore = system.QueryFocus();
    system.SetFocus(frame);
}

enum class Outcome { Keep, Undo };

void EndKeyboard(WindowSystem& system, Handle frame, FrameState& state, Outcome outcome) {
    bool keep = outcome == Outcome::Keep;
    KeyboardMode mode = state.keyboard;
    // The mode ends before the focus goes back, so that the frame's own MSG_SET_FOCUS handler
    // finds nothing left to end.
    state.keyboard = KeyboardMode::None;
    if (!keep) {
        ApplyRect(system, frame, state.keyboardStart);
    }
    // The window that had the focus may have been destroyed during the mode.
    if (system.IsWindow(state.focusBefore)) {
        system.SetFocus(state.focusBefore);
    }
    // Undo sends no notification, nor does keeping a place that has not changed.
    if (keep && !(system.QueryRect(frame) == state.keyboardStart)) {
        Notify(system, frame, mode == KeyboardMode::Move ? FN_MOVED : FN_SIZED);
    }
}

// Handles a key in three steps: releases, then the move or size mode if one is on, then the Alt
// keys. What is left goes to the owner.
Param Key(WindowSystem& system, const Message& message, FrameState& state) {
    Handle frame = message.window;
    KeyInfo key = UnpackKey(message.param1, message.param2);
    if (key.up) {
        // During the mode releases are swallowed like their presses, so the owner does not see
        // half a keystroke.
        return state.keyboard != KeyboardMode::None ? 1 : PassKeyToOwner(system, message);
    }
    if (state.keyboard != KeyboardMode::None) {
        int dx = 0;
        int dy = 0;
        switch (key.scanCode) {
        case SC_LEFT:
            dx = -KEYBOARD_STEP;
            break;
        case SC_RIGHT:
            dx = KEYBOARD_STEP;
            break;
        case SC_UP:
            // Up is positive, since window coordinates count y from the bottom.
            dy = KEYBOARD_STEP;
            break;
        case SC_DOWN:
            dy = -KEYBOARD_STEP;
            break;
        case SC_ENTER:
        case SC_PAD_ENTER:
            EndKeyboard(system, frame, state, Outcome::Keep);
            return 1;
        case SC_ESCAPE:
            EndKeyboard(system, frame, state, Outcome::Undo);
            return 1;
        default:
            // Other keys are swallowed and leave the mode on.
            return 1;
        }
        // Unlike a pointer drag, each key press steps on from where the frame is now.
        WindowRect r = system.QueryRect(frame);
        if (state.keyboard == KeyboardMode::Move) {
            system.Move(frame, r.left + dx, r.bottom + dy);
        } else {
            // Keyboard sizing moves the right and bottom edges: the top-left corner stays.
            std::uint8_t edges = EDGE_RIGHT | EDGE_BOTTOM;
            // Right and Down enlarge the frame, Left and Up shrink it as far as the minimum: Down
            // gives a dy of -8, which lowers the bottom edge by 8 while the top stays.
            ApplyRect(system, frame, SizedRect(r, edges, dx, dy, MinimumSize(state)));
        }
        return 1;
    }
    if ((key.shift & SHIFT_ALT) != 0) {
        std::uint16_t command = 0;
        if (key.scanCode == SC_F4) {
            command = SC_CLOSE_WINDOW;
        } else if (key.scanCode == SC_F9) {
            command = SC_MINIMIZE_WINDOW;
        } else if (key.scanCode == SC_F10) {
            command = SC_MAXIMIZE_WINDOW;
        } else if (key.scanCode == SC_SPACE && (state.flags & FF_SYSTEM_MENU) != 0) {
            OpenMenu(system, frame, state);
            return 1;
        }
        // A key whose command is not allowed now is not swallowed but goes on to the owner.
        if (command != 0 && CommandEnabled(state, command)) {
            system.PostMessage(frame, MSG_SYSTEM_COMMAND, command);
            return 1;
        }
    }
    return PassKeyToOwner(system, message);
}

Param SystemCommandMessage(WindowSystem& system, Handle frame, FrameState& state,
                           std::uint16_t command) {
    // Checked again although most senders have checked already: the command was posted, and the
    // state may have changed before it arrived.
    if (!CommandEnabled(state, command)) {
        return 0;
    }
    switch (command) {
    case SC_RESTORE_WINDOW:
        SetShowState(system, frame, state, FrameShowState::Normal);
        return 1;
    case SC_MINIMIZE_WINDOW:
        SetShowState(system, frame, state, FrameShowState::Minimized);
        return 1;
    case SC_MAXIMIZE_WINDOW:
        SetShowState(system, frame, state, FrameShowState::Maximized);
        return 1;
    case SC_MOVE_WINDOW:
        BeginKeyboard(system, frame, state, KeyboardMode::Move);
        return 1;
    case SC_SIZE_WINDOW:
        BeginKeyboard(system, frame, state, KeyboardMode::Size);
        return 1;
    case SC_CLOSE_WINDOW:
        // The command only asks for the close by posting MSG_CLOSE, so the frame is not destroyed
        // while it is still being handled.
        system.PostMessage(frame, MSG_CLOSE);
        return 1;
    default:
        return 0;
    }
}

// Setters answer 1 when done and 0 when they refuse, leaving the state as it was; queries answer
// the value itself.
Param FrameMessageOf(WindowSystem& system, const Message& message, FrameState& state) {
    Handle frame = message.window;
    switch (message.message) {
    case MSG_FRAME_SET_FLAGS:
        state.flags = static_cast<std::uint32_t>(message.param1) & FF_MASK;
        UpdateControls(system, frame, state);
        return 1;
    case MSG_FRAME_QUERY_FLAGS:
        return state.flags;
    case MSG_FRAME_UPDATE_CONTROLS:
        UpdateControls(system, frame, state);
        return 1;
    case MSG_FRAME_SET_BORDER_WIDTH:
        // Wider borders are refused and the old width stays.
        if (message.param1 > 32) {
            return 0;
        }
        state.metrics.borderWidth = static_cast<int>(message.param1);
        UpdateControls(system, frame, state);
        return 1;
    case MSG_FRAME_SET_MENU: {
        Handle menu = static_cast<Handle>(message.param1);
        // NO_WINDOW passes this test and takes the menu strip out of the layout.
        if (menu != NO_WINDOW && system.QueryParent(menu) != frame) {
            return 0; // the menu bar must be the frame's child to be placed in it
        }
        state.menu = menu;
        UpdateControls(system, frame, state);
        return 1;
    }
    case MSG_FRAME_SET_ICON:
        state.icon = static_cast<PointerId>(message.param1);
        system.Invalidate(frame, nullptr, ChildWindows::Exclude);
        return 1;
    case MSG_SYSTEM_COMMAND:
        return SystemCommandMessage(system, frame, state,
                                    static_cast<std::uint16_t>(message.param1));
    case MSG_FRAME_QUERY_STATE:
        return static_cast<Param>(state.show);
    case MSG_FRAME_INSERT_SYSTEM_ITEM: {
        // The item is copied into the list, so the sender's need live only for the length of the
        // call.
        const auto* item = reinterpret_cast<const SystemMenuItem*>(message.param2);
        if (item == nullptr) {
            return 0;
        }
        auto index = static_cast<std::intptr_t>(message.param1);
        // An index out of range, a negative one included, appends. With the seven default items,
        // index 2 puts the new one before Size, and -1 puts it last.
        if (index < 0 || static_cast<std::size_t>(index) > state.systemItems.size()) {
            index = static_cast<std::intptr_t>(state.systemItems.size());
        }
        state.systemItems.insert(state.systemItems.begin() + index, *item);
        return 1;
    }
    case MSG_FRAME_REMOVE_SYSTEM_ITEM: {
        auto found = std::find_if(state.systemItems.begin(), state.systemItems.end(),
                                  [&](const SystemMenuItem& item) {
                                      // Separators have command 0 and are never matched, so they
                                      // cannot be removed this way. Of several items with the same
                                      // command the first one goes.
                                      return item.command != 0 && item.command == message.param1;
                                  });
        if (found == state.systemItems.end()) {
            return 0;
        }
        state.systemItems.erase(found);
        return 1;
    }
    case MSG_FRAME_QUERY_SYSTEM_ITEMS:
        // The caller's vector receives a copy; changing it does not change the menu.
        if (auto* out = reinterpret_cast<std::vector<SystemMenuItem>*>(message.param1)) {
            *out = state.systemItems;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

Param Procedure(WindowSystem& system, const Message& message) {
    Handle frame = message.window;
    FrameState* state = StateOf<FrameState>(system, frame);
    // Messages can come before the state is attached and after it is detached. This test must stay
    // ahead of the code below, which uses the state unchecked.
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    // Relies on the frame's numbers ending where the button block begins. MSG_SYSTEM_COMMAND is
    // handled only in FrameMessageOf, so it too has to lie in this range.
    if (message.message >= MSG_FRAME_FIRST && message.message < MSG_BUTTON_FIRST) {
        return FrameMessageOf(system, message, *state);
    }
    switch (message.message) {
    case MSG_CREATE: {
        FrameState* made = AttachState<FrameState>(system, frame);
        made->flags = system.QueryStyle(frame) & FF_MASK;
        // The system values are read once, at creation; of these metrics only the border width can
        // be changed later, by MSG_FRAME_SET_BORDER_WIDTH.
        made->metrics.borderWidth = system.QuerySystemValue(SystemValue::SizeBorderWidth);
        made->metrics.titleBarHeight = system.QuerySystemValue(SystemValue::TitleBarHeight);
        made->metrics.menuHeight = system.QuerySystemValue(SystemValue::MenuHeight);
        made->metrics.scrollBarWidth = system.QuerySystemValue(SystemValue::VerticalScrollBarWidth);
        made->metrics.scrollBarHeight =
            system.QuerySystemValue(SystemValue::HorizontalScrollBarHeight);
        made->systemItems = DefaultSystemItems();
        // Comes last, as it creates the scroll bars from the flags and lays out with the metrics
        // set above.
        UpdateControls(system, frame, *made);
        return 0;
    }
    case MSG_DESTROY:
        // The system menu is a pop-up on the desktop, not the frame's child.
        if (system.IsWindow(state->systemMenu)) {
            system.DestroyWindow(state->systemMenu);
        }
        // Done after the system menu is gone, since its handle is read from this state.
        DetachState<FrameState>(system, frame);
        return 0;
    case MSG_PAINT:
        Paint(system, frame, *state);
        return 0;
    case MSG_SIZE:
        UpdateControls(system, frame, *state);
        return 0;
    case MSG_SCREEN_SIZE:
        // The first parameter holds the old screen size, the second the new one.
        FollowScreen(system, frame, *state, UnpackSize(message.param1), UnpackSize(message.param2));
        return 0;
    case MSG_ACTIVATE:
    case MSG_TEXT_CHANGED:
    case MSG_PRESENTATION_CHANGED:
        system.Invalidate(frame, nullptr, ChildWindows::Exclude);
        return 0;
    case MSG_BUTTON1_DOWN:
    case MSG_BUTTON1_DOUBLE_CLICK:
        return ButtonDown(system, message, *state);
    case MSG_MOUSE_MOVE:
        // During a drag the pointer keeps its shape, even where it runs off the border.
        if (state->drag == Drag::None) {
            ShowSizingPointer(system, frame, *state, message.param1);
        }
        if (state->drag == Drag::Move || state->drag == Drag::Size) {
            DragTo(system, frame, *state, message.pointer);
        } else if (state->drag == Drag::Button) {
            Point p = FlipPoint(UnpackPoint(message.param1), system.QuerySize(frame).height);
            // The pressed button comes up when the pointer leaves it and sinks again when it
            // returns. Only a change is repainted, not each move.
            bool sunk = ButtonAt(Layout(system, frame, *state), p) == state->pressed;
            if (sunk != state->buttonSunk) {
                state->buttonSunk = sunk;
                system.Invalidate(frame, nullptr, ChildWindows::Exclude);
            }
        }
        return 1;
    case MSG_BUTTON1_UP:
        if (state->drag != Drag::None) {
            EndDrag(system, frame, *state, Release::Choose);
        }
        return 1;
    case MSG_CAPTURE_LOST:
        if (state->drag != Drag::None) {
            // The frame stays where it was dragged to, and a held title button is let go without
            // being chosen.
            EndDrag(system, frame, *state, Release::Cancel);
        }
        return 0;
    case MSG_SET_FOCUS:
        if (message.param2 == 0 && state->keyboard != KeyboardMode::None) {
            state->keyboard = KeyboardMode::None; // the focus went elsewhere: keep where it is
        }
        return 0;
    case MSG_KEY:
        return Key(system, message, *state);
    case MSG_CONTROL: {
        // The system menu's reports end here and are not passed to the client.
        if (static_cast<Handle>(message.param2) == state->systemMenu) {
            if (ParamHigh(message.param1) == MN_ITEM_CHOSEN) {
                // The menu is asked which item was meant, and the command is posted rather than
                // sent: it may close the frame and so destroy this menu, which must not happen
                // inside the menu's own notification.
                system.PostMessage(frame, MSG_SYSTEM_COMMAND,
                                   system.SendMessage(state->systemMenu, MM_QUERY_NOTIFY_ITEM));
            }
            return 0;
        }
        // What the frame controls (scroll bars, the menu bar) report goes to the client, as if
        // they were its own; without a client, to the frame's owner.
        Handle client = system.WindowFromId(frame, FID_CLIENT);
        // What the client itself reports must not be sent back to it, so it goes on to the frame's
        // owner.
        Handle target = client != NO_WINDOW && client != static_cast<Handle>(message.param2)
                            ? client
                            : NotificationTarget(system, frame);
        return target != NO_WINDOW
                   ? system.SendMessage(target, MSG_CONTROL, message.param1, message.param2)
                   : 0;
    }
    default:
        return system.DefaultProcedure(message);
    }
}

} // namespace

// A window without a FrameState, such as one that is not a frame, gets an empty layout.
FrameLayout LayOutShownFrame(const WindowSystem& system, Handle frame) {
    const FrameState* state = StateOf<FrameState>(system, frame);
    return state != nullptr ? Layout(system, frame, *state) : FrameLayout{};
}

bool RegisterFrameClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = FRAME_CLASS;
    windowClass.procedure = Procedure;
    // Paint fills the whole inside of the frame; clipping the children out keeps that from drawing
    // over them.
    windowClass.style = WS_CLIP_CHILDREN;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
