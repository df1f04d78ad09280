// What every standard control shares: the notification message a control sends its owner, the
// blocks of message numbers each control family owns, the control font, the hot-key mark of
// control texts, and the drawing helpers (3-D bevels, focus rectangle, text with its hot key
// underlined, disabled text) in the theme's colours.
//
// Not here: any one control's state or behaviour (one header per control family), and the
// window system itself. All drawing is in painter coordinates (top left, y down).
#pragma once

#include "host/message.hpp"
#include "host/raster/color.hpp"
#include "host/raster/font.hpp"
#include "host/raster/geometry.hpp"
#include "host/raster/painter.hpp"
#include "host/window_system.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// ---- messages
//
// A control tells its owner (its parent when it has none) what happened with MSG_CONTROL:
// param1 = PackParam(control id, notification code), param2 = the control's handle. The codes
// are the control family's own. Messages a control is sent are numbered in its family's block.
enum ControlMessage : std::uint32_t {
    MSG_CONTROL = 0x0800,
    MSG_FRAME_FIRST = 0x0820,
    MSG_BUTTON_FIRST = 0x0840,
    MSG_STATIC_FIRST = 0x0860,
    MSG_SCROLL_BAR_FIRST = 0x0880,
    MSG_SLIDER_FIRST = 0x08A0,
    MSG_SPIN_BUTTON_FIRST = 0x08C0,
    MSG_DIALOG_FIRST = 0x08E0, // message box and file dialog
    MSG_ENTRY_FIELD_FIRST = 0x0900,
    MSG_EDITOR_FIRST = 0x0920,
    MSG_COMBO_BOX_FIRST = 0x0940,
    MSG_MENU_FIRST = 0x0960,
    MSG_NOTEBOOK_FIRST = 0x0980,
    MSG_CONTROL_LAST = 0x0FFF,
};

// Sends MSG_CONTROL for `control` to its owner, or to its parent when it has no owner (never
// to the desktop). Answers what the receiver answered, 0 when nobody was told.
Param NotifyOwner(WindowSystem& system, Handle control, std::uint16_t code);

// A key a control does not use goes to its notification target as the same MSG_KEY, so that
// the owner can move the focus or run its own keys. Answers what the target answered, 0 when
// there is none.
Param PassKeyToOwner(WindowSystem& system, const Message& key);

// The window that hears a control's notifications, or NO_WINDOW.
Handle NotificationTarget(const WindowSystem& system, Handle control);

// ---- per-window state
//
// A control keeps its state in an object it owns through window word 0: made at MSG_CREATE,
// deleted at MSG_DESTROY. StateOf is null before and after (and for a window of another class
// the caller must not ask). The window system does not destroy the windows left when it ends:
// programs and tests destroy theirs first, or the states leak.
template <typename State> State* StateOf(const WindowSystem& system, Handle control) {
    return reinterpret_cast<State*>(system.QueryWindowWord(control, 0));
}
template <typename State> State* AttachState(WindowSystem& system, Handle control) {
    State* state = new State;
    system.SetWindowWord(control, 0, reinterpret_cast<Param>(state));
    return state;
}
template <typename State> void DetachState(WindowSystem& system, Handle control) {
    delete StateOf<State>(system, control);
    system.SetWindowWord(control, 0, 0);
}

// ---- fonts

// The font a control draws with: its presentation font ("size.Face", size in points) or the
// system font (DejaVu Sans, 13 pixels). Fonts are opened once and kept for the process. Null
// only when no font can be opened at all; a control then draws no text.
const Font* ControlFont(const WindowSystem& system, Handle control);

// The text colour and background of a control: its presentation colours, else the theme's.
Color ControlForeground(const WindowSystem& system, Handle control, SystemColor fallback);
Color ControlBackground(const WindowSystem& system, Handle control, SystemColor fallback);

// ---- hot-key marks
//
// A control text marks its hot key with '~' before the character; "~~" is a literal tilde and a
// '~' at the end of the text is dropped. Only the first mark counts; later ones are removed.
constexpr char HOT_KEY_MARK = '~';

struct MarkedText {
    std::string text;     // without the marks
    int hotKeyIndex = -1; // index into `text` of the marked character, or -1
};
MarkedText StripHotKeyMark(std::string_view marked);
// The marked character in lower case (code page 850 letters included), 0 when none.
std::uint8_t HotKeyOf(std::string_view marked);

// Code page 850 as UTF-8, for logs and file names; control codes other than '\n' become '?'.
std::string Cp850ToUtf8(std::string_view text850);
// The text with every '~' doubled, so that it shows as it is (file names, paths).
std::string EscapeHotKeyMarks(std::string_view text);

// ---- drawing

enum class Bevel { Raised, Sunken };
// A two-pixel 3-D edge inside `rect`: light top and left, dark bottom and right when raised.
void DrawBevel(Painter& painter, const Rect& rect, Bevel bevel);
// A one-pixel edge inside `rect` (etched group-box lines, field borders).
void DrawThinBevel(Painter& painter, const Rect& rect, Bevel bevel);
// The dotted focus rectangle inside `rect`, in exclusive-or so that drawing it twice removes it.
void DrawFocusRect(Painter& painter, const Rect& rect);

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };
enum class TextState { Normal, Disabled };

// Width of a marked text without its marks.
int MarkedTextWidth(const Font& font, std::string_view marked);
// Draws a marked text in `box`, aligned, with its hot key underlined. Disabled text is drawn
// embossed in the theme's disabled colour, whatever `color` says. Nothing is drawn outside the
// painter's clip; text wider than the box is not cut (the caller clips when it matters).
void DrawMarkedText(Painter& painter, const Font& font, std::string_view marked, const Rect& box,
                    HorizontalAlign horizontal, VerticalAlign vertical, Color color,
                    TextState state);

} // namespace host
