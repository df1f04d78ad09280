// Frame windows: a border (sizing, of settable width, or a thin dialog border), a title bar
// with the window text, the system-menu (a pop-up of menu.hpp), minimize, maximize and close
// buttons, a menu-bar slot, frame scroll bars and the client, which fills the rest. A frame
// moves by its title bar, sizes by its border, does both from the keyboard through its system
// menu, and minimized shows only its icon and title (titles show '~' as it is: no hot key).
// Not here: the menu bar itself (a menu window the frame is given), what the client shows, and
// what closing means (MSG_CLOSE is posted to the frame; whoever subclasses it decides).
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/pointer.hpp"
#include "host/window_rect.hpp"

#include <string>
#include <vector>

namespace host {

class WindowSystem;

inline constexpr const char* FRAME_CLASS = "Frame";

// Frame flags: the window style's frame part, changed later by MSG_FRAME_SET_FLAGS.
inline constexpr std::uint32_t FF_TITLE_BAR = 0x00010000;
inline constexpr std::uint32_t FF_SYSTEM_MENU = 0x00020000;
inline constexpr std::uint32_t FF_MINIMIZE_BUTTON = 0x00040000;
inline constexpr std::uint32_t FF_MAXIMIZE_BUTTON = 0x00080000;
inline constexpr std::uint32_t FF_CLOSE_BUTTON = 0x00100000;
inline constexpr std::uint32_t FF_SIZE_BORDER = 0x00200000;
inline constexpr std::uint32_t FF_DIALOG_BORDER = 0x00400000;
inline constexpr std::uint32_t FF_VERTICAL_SCROLL = 0x00800000;
inline constexpr std::uint32_t FF_HORIZONTAL_SCROLL = 0x01000000;
inline constexpr std::uint32_t FF_MASK = 0x01FF0000;
inline constexpr std::uint32_t FF_STANDARD = FF_TITLE_BAR | FF_SYSTEM_MENU | FF_MINIMIZE_BUTTON |
                                             FF_MAXIMIZE_BUTTON | FF_CLOSE_BUTTON | FF_SIZE_BORDER;

// Ids of the frame's own children.
enum FrameId : std::uint32_t {
    FID_MENU = 0x8005,
    FID_VERTICAL_SCROLL = 0x8006,
    FID_HORIZONTAL_SCROLL = 0x8007,
    FID_CLIENT = 0x8008,
};

// System commands: the system menu's items, and what the frame buttons do.
enum SystemCommand : std::uint16_t {
    SC_RESTORE_WINDOW = 0x8001,
    SC_MOVE_WINDOW = 0x8002,
    SC_SIZE_WINDOW = 0x8003,
    SC_MINIMIZE_WINDOW = 0x8004,
    SC_MAXIMIZE_WINDOW = 0x8005,
    SC_CLOSE_WINDOW = 0x8006,
};

struct SystemMenuItem {
    std::uint16_t command = 0; // 0: a separator
    std::string text;          // "~Move" or "~Close\tAlt+F4": the key's name after a tab
};

enum FrameMessage : std::uint32_t {
    MSG_FRAME_SET_FLAGS = MSG_FRAME_FIRST, // param1 = FrameFlag bits; then updates the controls
    MSG_FRAME_QUERY_FLAGS,
    MSG_FRAME_UPDATE_CONTROLS,  // re-creates and rearranges the frame controls from the flags
    MSG_FRAME_SET_BORDER_WIDTH, // param1 = pixels of the sizing border (0..32)
    MSG_FRAME_SET_MENU,         // param1 = a window to place as the menu bar (NO_WINDOW: none)
    MSG_FRAME_SET_ICON,         // param1 = PointerId shown when minimized
    MSG_SYSTEM_COMMAND,         // param1 = a SystemCommand (posted by the system menu and buttons)
    MSG_FRAME_QUERY_STATE,      // answers a FrameShowState
    // param1 = index (-1: at the end), param2 = const SystemMenuItem*; answers 1 when inserted
    MSG_FRAME_INSERT_SYSTEM_ITEM,
    MSG_FRAME_REMOVE_SYSTEM_ITEM, // param1 = command; answers 1 when an item was removed
    MSG_FRAME_QUERY_SYSTEM_ITEMS, // param1 = std::vector<SystemMenuItem>* filled with the items
};

enum class FrameShowState : std::uint8_t { Normal, Minimized, Maximized };

// Notifications (MSG_CONTROL to the client, or to the owner when there is no client).
enum FrameNotification : std::uint16_t {
    FN_MINIMIZED = 1,
    FN_MAXIMIZED = 2,
    FN_RESTORED = 3,
    FN_MOVED = 4, // a move by mouse or keyboard ended
    FN_SIZED = 5, // a size change by mouse or keyboard ended
};

// ---- layout

// Where the frame's parts go, in painter coordinates of the frame (top left, y down). Empty
// rectangles for parts the flags leave out.
struct FrameLayout {
    Rect border; // the whole frame; the ring of `borderWidth` inside it is the border
    int borderWidth = 0;
    Rect titleBar, systemMenu, minimize, maximize, close, title;
    Rect menu, verticalScroll, horizontalScroll, client;
};

struct FrameMetrics {
    int borderWidth = 4; // sizing border; a dialog border is 2, no border flag is 1
    int titleBarHeight = 22;
    int menuHeight = 22;
    int scrollBarWidth = 16;
    int scrollBarHeight = 16;
};

FrameLayout LayOutFrame(Size size, std::uint32_t flags, bool hasMenu, const FrameMetrics& metrics);
// The layout of a frame window as it paints itself (its own flags, menu and metrics); empty
// parts for a window that is no frame.
FrameLayout LayOutShownFrame(const WindowSystem& system, Handle frame);

// The edges a point on the border sizes: bits of FrameEdge, 0 when the point is not on it.
enum FrameEdge : std::uint8_t { EDGE_LEFT = 1, EDGE_RIGHT = 2, EDGE_TOP = 4, EDGE_BOTTOM = 8 };
std::uint8_t EdgesAt(const FrameLayout& layout, Point point);

bool RegisterFrameClass(WindowSystem& system);

} // namespace host
