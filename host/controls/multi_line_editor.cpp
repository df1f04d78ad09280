/*
 * Runs a multi-line text editor window over a text buffer, with optional word wrap and scroll
 * bars. Procedure receives each message, finds the EditorState attached to the window and passes
 * it to the key, mouse, wheel or bar handler. A handler changes the buffer or the scroll offsets
 * and then calls Refresh, which brings the offsets into range, updates the bars and asks for a
 * repaint. No layout is stored: painting, hit testing and key handling each lay the text out again
 * through LayOut, so they agree as long as text, font, size and wrap are the same. State exists
 * from MSG_CREATE to MSG_DESTROY.
 */
#include "host/controls/multi_line_editor.hpp"

#include "host/controls/scroll_bar.hpp"
#include "host/keyboard.hpp"
#include "host/system_values.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr int BORDER = 2;
constexpr int MARGIN = 2;
// The ids only name the bars at creation; Procedure recognises a bar by its handle.
constexpr std::uint32_t VERTICAL_BAR_ID = 1;
constexpr std::uint32_t HORIZONTAL_BAR_ID = 2;

// Holds the scroll position and the bars on top of the shared text-editing state. Handlers may
// leave firstLine out of range for a moment, because Refresh clamps it before it is used for
// painting.
struct EditorState : TextEditState {
    // The limit is set on construction, so it is already in force when Create loads the window's
    // first text.
    EditorState() { buffer.SetLimit(EDITOR_DEFAULT_LIMIT); }
    Wrap wrap = Wrap::Off;
    // An index into the laid-out lines, not into the lines separated by '\n': a paragraph wrapped
    // into three rows counts as three.
    int firstLine = 0;
    int scrollX = 0;   // pixels hidden left of the text area (never while wrapping)
    int desiredX = -1; // the caret's x that Up and Down keep, or -1
    Handle verticalBar = NO_WINDOW;
    Handle horizontalBar = NO_WINDOW;
};

// Gives null before Create has attached the state and after MSG_DESTROY has detached it.
EditorState* State(const WindowSystem& system, Handle window) {
    return StateOf<EditorState>(system, window);
}

// Where things go, in painter coordinates (top left, y down), with the lines laid out.
struct Layout {
    // The text area only, inside border, bars and margins.
    Rect area;
    int lineHeight = 1;
    int visibleLines = 1;
    std::vector<TextLine> lines;
};

// The returned function refers to the font and does not copy it, so it must not outlive the font.
AdvanceFunction AdvanceOf(const Font& font) {
    return [&font](std::uint8_t c) { return font.Advance(c); };
}

// InnerRect and UpdateBars both take the breadth from here, so the space kept free of text matches
// the bar placed in it.
int BarBreadth(const WindowSystem& system) {
    return system.QuerySystemValue(SystemValue::VerticalScrollBarWidth);
}

// Wrapping hides the horizontal bar but does not destroy it, so switching wrap off with
// MLM_SET_WRAP can bring it back. The handle, the wrap mode and the style must all agree.
bool ShowsHorizontalBar(const WindowSystem& system, Handle window, const EditorState& state) {
    return state.horizontalBar != NO_WINDOW && state.wrap == Wrap::Off &&
           (system.QueryStyle(window) & MLS_HORIZONTAL_SCROLL) != 0;
}

// What remains inside the border once the visible bars are taken off the right and bottom edges. A
// window 200 wide with a border and a 16-pixel vertical bar has its inner right edge at 200 - 2 -
// 16 = 182.
Rect InnerRect(const WindowSystem& system, Handle window, const EditorState& state) {
    const Size size = system.QuerySize(window);
    const int inset = (system.QueryStyle(window) & MLS_BORDER) != 0 ? BORDER : 0;
    Rect inner{inset, inset, size.width - inset, size.height - inset};
    if (state.verticalBar != NO_WINDOW) {
        inner.right -= BarBreadth(system);
    }
    if (ShowsHorizontalBar(system, window, state)) {
        inner.bottom -= system.QuerySystemValue(SystemValue::HorizontalScrollBarHeight);
    }
    return inner;
}

// Builds the geometry and breaks the whole text into lines, so its cost grows with the text.
// Callers index the lines without an emptiness check and so depend on LayoutLines giving at least
// one line, even for empty text.
Layout LayOut(const WindowSystem& system, Handle window, const EditorState& state,
              const Font& font) {
    Layout layout;
    const Rect inner = InnerRect(system, window, state);
    layout.area = {inner.left + MARGIN, inner.top + MARGIN / 2, inner.right - MARGIN,
                   inner.bottom - MARGIN / 2};
    layout.lineHeight = std::max(1, font.TextHeight() + font.Metrics().externalLeading);
    // Counts whole lines only: an area 98 high with lines of 16 holds 6, and the 2 pixels left
    // over show part of a seventh. The minimum of 1 keeps paging and scrolling moving in a tiny
    // window.
    layout.visibleLines = std::max(1, layout.area.Height() / layout.lineHeight);
    // Without wrapping the width is practically unlimited; half of INT_MAX leaves room to add to
    // it without overflow.
    const int width = state.wrap == Wrap::Words ? std::max(1, layout.area.Width()) : INT_MAX / 2;
    layout.lines = LayoutLines(state.buffer.Text(), width, state.wrap, AdvanceOf(font));
    return layout;
}

// The first line at which the last page is exactly full: 10 lines with 6 visible give 4. It is 0
// when everything fits.
int MaxFirstLine(const Layout& layout) {
    return std::max(0, static_cast<int>(layout.lines.size()) - layout.visibleLines);
}

// Measures every line of the text, not just the visible ones, so that the horizontal range does
// not change while scrolling vertically.
int WidestLine(const std::string& text, const Layout& layout, const Font& font) {
    int widest = 0;
    for (const TextLine& line : layout.lines) {
        widest = std::max(widest,
                          font.TextWidth(std::string_view(text).substr(line.start, line.length)));
    }
    return widest;
}

// Places the bars and tells them the range and position of what they scroll.
void UpdateBars(WindowSystem& system, Handle window, EditorState& state, const Layout& layout,
                const Font& font) {
    // SetPosition counts from the bottom left, unlike the painter coordinates of Layout, so the
    // inset and the bar sizes are applied again here instead of reusing InnerRect.
    const Size size = system.QuerySize(window);
    const int inset = (system.QueryStyle(window) & MLS_BORDER) != 0 ? BORDER : 0;
    const int breadth = BarBreadth(system);
    const int height = system.QuerySystemValue(SystemValue::HorizontalScrollBarHeight);
    const bool horizontal = ShowsHorizontalBar(system, window, state);
    if (state.verticalBar != NO_WINDOW) {
        // Window coordinates: the bar's bottom-left corner, above the horizontal bar if any.
        const int bottom = inset + (horizontal ? height : 0);
        system.SetPosition(state.verticalBar, size.width - inset - breadth, bottom, breadth,
                           std::max(0, size.height - inset - bottom));
        const int lines = static_cast<int>(layout.lines.size());
        system.SendMessage(state.verticalBar, MSG_SCROLL_BAR_SET_RANGE, 0,
                           static_cast<Param>(MaxFirstLine(layout)));
        // The thumb shows visible lines against all lines. Limiting the first to the second keeps
        // the thumb from exceeding the whole when a short text leaves empty rows.
        system.SendMessage(state.verticalBar, MSG_SCROLL_BAR_SET_THUMB_SIZE,
                           static_cast<Param>(std::min(layout.visibleLines, lines)),
                           static_cast<Param>(lines));
        system.SendMessage(state.verticalBar, MSG_SCROLL_BAR_SET_POSITION,
                           static_cast<Param>(state.firstLine));
    }
    if (state.horizontalBar != NO_WINDOW) {
        // The vertical bar is already up to date at this point, so returning early skips only the
        // horizontal one.
        if (!horizontal) {
            system.Hide(state.horizontalBar);
            return;
        }
        system.Show(state.horizontalBar);
        const int right = state.verticalBar != NO_WINDOW ? breadth : 0;
        system.SetPosition(state.horizontalBar, inset, inset,
                           std::max(0, size.width - 2 * inset - right), height);
        const int widest = WidestLine(state.buffer.Text(), layout, font);
        // One pixel more than the overhang, so that the caret after the last character still fits.
        // With a widest line of 300 and an area of 200 the range is 101, the same offset Refresh
        // reaches for a caret at x 300.
        const int hidden = std::max(0, widest - layout.area.Width() + 1);
        system.SendMessage(state.horizontalBar, MSG_SCROLL_BAR_SET_RANGE, 0,
                           static_cast<Param>(hidden));
        system.SendMessage(state.horizontalBar, MSG_SCROLL_BAR_SET_THUMB_SIZE,
                           static_cast<Param>(layout.area.Width()),
                           static_cast<Param>(std::max(widest, layout.area.Width())));
        system.SendMessage(state.horizontalBar, MSG_SCROLL_BAR_SET_POSITION,
                           static_cast<Param>(state.scrollX));
    }
}

// Typing and caret movement use Caret. Scrolling, resizing and text set from outside use No, since
// the view would otherwise jump back to the caret.
enum class Follow { Caret, No };

// After any change: the caret is brought into view when asked, the scroll stays in range, the
// bars follow and the editor is repainted.
void Refresh(WindowSystem& system, Handle window, EditorState& state, Follow follow) {
    const Font* font = ControlFont(system, window);
    // Without a font nothing can be measured, so the scroll offsets stay as they are, unclamped.
    if (font == nullptr) {
        return;
    }
    const Layout layout = LayOut(system, window, state, *font);
    const std::string& text = state.buffer.Text();
    if (follow == Follow::Caret) {
        const int caretLine = static_cast<int>(LineOfPosition(layout.lines, state.buffer.Caret()));
        if (caretLine < state.firstLine) {
            state.firstLine = caretLine;
        } else if (caretLine >= state.firstLine + layout.visibleLines) {
            state.firstLine = caretLine - layout.visibleLines + 1;
        }
        if (state.wrap == Wrap::Off) {
            const int caretX = OffsetInLine(text, layout.lines[static_cast<std::size_t>(caretLine)],
                                            state.buffer.Caret(), AdvanceOf(*font));
            const int width = layout.area.Width();
            // The left-edge test must come second. In an area of width 0 this step sets scrollX to
            // caretX + 1, just past the caret, and the next step pulls it back to caretX.
            if (caretX - state.scrollX > width - 1) {
                state.scrollX = caretX - width + 1;
            }
            if (caretX < state.scrollX) {
                state.scrollX = caretX;
            }
        }
    }
    // Needed even when the caret was followed: deleted text, a taller window or a new wrap mode
    // can leave fewer lines below than the view needs.
    state.firstLine = std::clamp(state.firstLine, 0, MaxFirstLine(layout));
    if (state.wrap == Wrap::Words) {
        state.scrollX = 0;
    }
    state.scrollX = std::max(0, state.scrollX);
    // The bars are told only after the offsets are final, so they show the position that will be
    // painted.
    UpdateBars(system, window, state, layout, *font);
    system.Invalidate(window, nullptr, ChildWindows::Exclude);
}

// Draws from the offsets that Refresh left and changes none of them. The order matters: background
// and border first, then the corner, then the text inside a narrower clip.
void Paint(WindowSystem& system, Handle window) {
    DrawingContext context = system.BeginPaint(window);
    EditorState* state = State(system, window);
    if (context.IsEmpty() || state == nullptr) {
        return;
    }
    Painter& painter = context.painter();
    const Rect whole{0, 0, context.WindowWidth(), context.WindowHeight()};
    // The background is painted even without a font, so the window never shows stale pixels where
    // the text would be.
    painter.SetColor(ControlBackground(system, window, SystemColor::Field));
    painter.FillRectangle(whole);
    if ((system.QueryStyle(window) & MLS_BORDER) != 0) {
        DrawBevel(painter, whole, Bevel::Sunken);
    }
    if (state->verticalBar != NO_WINDOW && ShowsHorizontalBar(system, window, *state)) {
        // The corner the two bars leave free.
        const Rect inner = InnerRect(system, window, *state);
        const int inset = (system.QueryStyle(window) & MLS_BORDER) != 0 ? BORDER : 0;
        painter.SetColor(Theme::Get(SystemColor::ButtonFace));
        painter.FillRectangle(
            {inner.right, inner.bottom, whole.right - inset, whole.bottom - inset});
    }
    const Font* font = ControlFont(system, window);
    if (font == nullptr) {
        return;
    }
    const Layout layout = LayOut(system, window, *state, *font);
    const Region saved = painter.Clip();
    Region clip = saved;
    // The clip region is in device coordinates, so the area is shifted by the painter's origin
    // first. Intersecting with the old clip keeps the limits of the current paint; without it,
    // scrolled text would run over margins and border.
    Rect deviceArea = layout.area;
    deviceArea.Offset(painter.Origin().x, painter.Origin().y);
    clip.Intersect(deviceArea);
    painter.SetClip(clip);

    const std::string_view text(state->buffer.Text());
    const bool focused = system.QueryFocus() == window;
    const Color foreground = system.IsEnabled(window)
                                 ? ControlForeground(system, window, SystemColor::FieldText)
                                 : Theme::Get(SystemColor::DisabledText);
    const std::size_t selectionStart = state->buffer.SelectionStart();
    const std::size_t selectionEnd = state->buffer.SelectionEnd();
    const std::size_t caretLine = LineOfPosition(layout.lines, state->buffer.Caret());
    const int ascender = font->Metrics().maxAscender;
    const auto advance = AdvanceOf(*font);
    // Runs one row past the whole lines, for the part of a line that may show at the bottom; the
    // clip cuts off the rest.
    for (int row = 0; row <= layout.visibleLines; ++row) {
        const std::size_t index = static_cast<std::size_t>(state->firstLine + row);
        if (index >= layout.lines.size()) {
            break;
        }
        const TextLine& line = layout.lines[index];
        const int top = layout.area.top + row * layout.lineHeight;
        const int left = layout.area.left - state->scrollX;
        painter.SetColor(foreground);
        painter.Text({left, top + ascender}, text.substr(line.start, line.length), *font);
        // Cuts the selection down to this line: for a line at 10 with length 5 and a selection
        // from 12 to 20, the part drawn is 12 to 15. Lines outside the selection get from >= to
        // and are skipped.
        const std::size_t from = std::max(selectionStart, line.start);
        const std::size_t to = std::min(selectionEnd, line.start + line.length);
        // Drawn over the plain text already painted, and only with the focus, which is why a focus
        // change has to repaint the editor.
        if (focused && from < to) {
            DrawSelectedText(painter, *font, text.substr(from, to - from),
                             left + OffsetInLine(text, line, from, advance), top, top + ascender);
        }
        // The caret goes last so that neither text nor selection covers it. At the end of a line
        // there is no character under it, and 0 is passed instead.
        if (focused && !state->caretOff && index == caretLine) {
            const std::size_t caret = state->buffer.Caret();
            DrawTextCaret(
                painter, *font, left + OffsetInLine(text, line, caret, advance), top, state->mode,
                caret < line.start + line.length ? static_cast<std::uint8_t>(text[caret]) : 0,
                foreground);
        }
    }
    painter.SetClip(saved);
}

// The text position under a point in window coordinates.
std::size_t PositionAt(const WindowSystem& system, Handle window, const EditorState& state,
                       Point point) {
    const Font* font = ControlFont(system, window);
    if (font == nullptr) {
        return 0;
    }
    const Layout layout = LayOut(system, window, state, *font);
    // Turns the upward y of window coordinates into the downward y of the layout: in a window 100
    // high, point 99 is the top row and becomes 0.
    const int y = system.QuerySize(window).height - 1 - point.y;
    const int row = (y - layout.area.top) / layout.lineHeight;
    // Integer division rounds towards zero, so a point 2 pixels above the area would still give
    // row 0. The explicit -1 picks the line above the view, so dragging over the top edge scrolls
    // up. Points below the text end on the last line.
    const int index = std::clamp(state.firstLine + (y < layout.area.top ? -1 : row), 0,
                                 static_cast<int>(layout.lines.size()) - 1);
    return PositionInLine(state.buffer.Text(), layout.lines[static_cast<std::size_t>(index)],
                          point.x - layout.area.left + state.scrollX, AdvanceOf(*font));
}

// Up, Down, Page Up, Page Down and the line-wise Home and End: answers whether the key was one.
bool LineKey(WindowSystem& system, Handle window, EditorState& state, const KeyInfo& key) {
    // Combinations with Ctrl or Alt are left to ApplyEditingKey. These keys are handled here
    // because they depend on the laid-out lines, which the buffer does not know.
    if ((key.shift & (SHIFT_CONTROL | SHIFT_ALT)) != 0) {
        return false;
    }
    int step = 0;
    const Font* font = ControlFont(system, window);
    if (font == nullptr) {
        return false;
    }
    const Layout layout = LayOut(system, window, state, *font);
    switch (key.scanCode) {
    case SC_UP:
        step = -1;
        break;
    case SC_DOWN:
        step = 1;
        break;
    case SC_PAGE_UP:
        step = -layout.visibleLines;
        break;
    case SC_PAGE_DOWN:
        step = layout.visibleLines;
        break;
    case SC_HOME:
    case SC_END:
        break;
    default:
        return false;
    }
    const Extend extend = (key.shift & SHIFT_SHIFT) != 0 ? Extend::Yes : Extend::No;
    const std::string& text = state.buffer.Text();
    const auto advance = AdvanceOf(*font);
    const std::size_t caretLine = LineOfPosition(layout.lines, state.buffer.Caret());
    const TextLine& line = layout.lines[caretLine];
    // Home and End are the keys that leave step at 0. They go to the ends of the laid-out line,
    // which under wrapping may lie inside a paragraph, and they forget the kept column.
    if (step == 0) {
        state.desiredX = -1;
        state.buffer.MoveCaret(key.scanCode == SC_HOME ? line.start : line.start + line.length,
                               extend);
        return true;
    }
    if (state.desiredX < 0) {
        state.desiredX = OffsetInLine(text, line, state.buffer.Caret(), advance);
    }
    const int target = std::clamp(static_cast<int>(caretLine) + step, 0,
                                  static_cast<int>(layout.lines.size()) - 1);
    state.buffer.MoveCaret(PositionInLine(text, layout.lines[static_cast<std::size_t>(target)],
                                          state.desiredX, advance),
                           extend);
    if (key.scanCode == SC_PAGE_UP || key.scanCode == SC_PAGE_DOWN) {
        state.firstLine += step;
    }
    return true;
}

// Tries the line keys, then typing, then the shared editing keys; what none of them uses goes to
// the owner, as key releases do. The line keys come first so that Home and End act on laid-out
// lines.
Param Key(WindowSystem& system, const Message& message) {
    const Handle window = message.window;
    EditorState* state = State(system, window);
    const KeyInfo key = UnpackKey(message.param1, message.param2);
    if (key.up) {
        return PassKeyToOwner(system, message);
    }
    if (LineKey(system, window, *state, key)) {
        Refresh(system, window, *state, Follow::Caret);
        return 1;
    }
    if (ModifierOfKey(key.scanCode) == SHIFT_NONE) {
        state->desiredX = -1; // pressing Shift for the next Up must not forget the column
    }
    // Enter types '\n', also with Shift; with Ctrl or Alt it is not treated as typing here.
    const bool enter = (key.scanCode == SC_ENTER || key.scanCode == SC_PAD_ENTER) &&
                       (key.shift & (SHIFT_CONTROL | SHIFT_ALT)) == 0;
    if (enter || TypesCharacter(key)) {
        // The key counts as used even when the character was not accepted, so a refused character
        // does not reach the owner.
        if (TypeTextCharacter(system, window, *state, enter ? '\n' : key.character)) {
            Refresh(system, window, *state, Follow::Caret);
        }
        return 1;
    }
    const KeyOutcome outcome = ApplyEditingKey(state->buffer, key, state->mode, state->editable);
    if (outcome == KeyOutcome::Unused) {
        return PassKeyToOwner(system, message);
    }
    ApplyKeyOutcome(system, window, *state, outcome);
    // Carrying out the outcome can reach code outside the editor, and the state goes with the
    // window, so it may be touched again only while the window still exists.
    if (system.IsWindow(window)) {
        Refresh(system, window, *state, Follow::Caret);
    }
    return 1;
}

// The shared mouse code does the selecting; this supplies the mapping from point to text position,
// laid out afresh for each call, so it stays right while a drag scrolls the view.
Param Mouse(WindowSystem& system, const Message& message, EditorState& state) {
    const Handle window = message.window;
    const KeyOutcome outcome = HandleTextMouse(
        system, message, state,
        [&](Point point) { return PositionAt(system, window, state, point); }, WordSelection::Word);
    if (outcome == KeyOutcome::Unused) {
        return system.DefaultProcedure(message);
    }
    // A caret placed with the mouse starts a new column for Up and Down.
    if (outcome == KeyOutcome::Moved && system.IsWindow(window)) {
        state.desiredX = -1;
        Refresh(system, window, state, Follow::Caret);
    }
    return 1;
}

// A scroll bar of the editor reported what the person did with it.
void BarNotification(WindowSystem& system, Handle window, EditorState& state, Handle bar,
                     std::uint16_t code) {
    const Font* font = ControlFont(system, window);
    if (font == nullptr) {
        return;
    }
    const Layout layout = LayOut(system, window, state, *font);
    const bool vertical = bar == state.verticalBar;
    // A reference, so the cases below change the state itself, whichever bar reported.
    int& position = vertical ? state.firstLine : state.scrollX;
    const int line = vertical ? 1 : std::max(1, font->Metrics().averageCharWidth);
    // A page keeps one line, or one average character, of the old view for orientation: with 6
    // visible lines it moves by 5.
    const int page =
        vertical ? std::max(1, layout.visibleLines - 1) : std::max(1, layout.area.Width() - line);
    switch (code) {
    case SB_LINE_UP:
        position -= line;
        break;
    case SB_LINE_DOWN:
        position += line;
        break;
    case SB_PAGE_UP:
        position -= page;
        break;
    case SB_PAGE_DOWN:
        position += page;
        break;
    case SB_SLIDER_TRACK:
    case SB_SLIDER_POSITION:
        // The position is asked from the bar, which holds where the slider now stands.
        position =
            static_cast<std::int16_t>(system.SendMessage(bar, MSG_SCROLL_BAR_QUERY_POSITION));
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        // Deliberately far too large; the clamping that follows brings it down to the real end.
        position = INT_MAX / 2;
        break;
    default:
        return;
    }
    // Refresh only keeps scrollX from going below 0, so the right-hand limit is applied here, with
    // the same formula UpdateBars uses for the range. The vertical position needs nothing, as
    // Refresh clamps it at both ends.
    if (!vertical) {
        const int hidden = WidestLine(state.buffer.Text(), layout, *font) - layout.area.Width() + 1;
        state.scrollX = std::clamp(state.scrollX, 0, std::max(0, hidden));
    }
    Refresh(system, window, state, Follow::No);
}

// The wheel moves the view by WHEEL_LINES a notch (away from the person: towards the top) and
// leaves the caret; an editor with nothing to scroll gives the wheel to the window around it.
Param Wheel(WindowSystem& system, const Message& message, EditorState& state) {
    const Handle window = message.window;
    // The count is signed and sits in the low 32 bits, so 0xFFFFFFFF means one notch backwards.
    const auto notches = static_cast<std::int32_t>(static_cast<std::uint32_t>(message.param2));
    const Font* font = ControlFont(system, window);
    if (font == nullptr || notches == 0) {
        return 0;
    }
    const Layout layout = LayOut(system, window, state, *font);
    // At either end of a longer text the wheel is still consumed, though the view stays put; only
    // a text that fits entirely passes it on.
    if (static_cast<int>(layout.lines.size()) <= layout.visibleLines) {
        return system.DefaultProcedure(message);
    }
    // Computed in 64 bits so that an extreme notch count cannot overflow before it is clamped.
    const std::int64_t wanted =
        static_cast<std::int64_t>(state.firstLine) - std::int64_t{notches} * WHEEL_LINES;
    state.firstLine = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, INT_MAX / 2));
    Refresh(system, window, state, Follow::No);
    return 1;
}

// The bar is a child of the editor, which therefore receives its MSG_CONTROL reports.
Handle MakeBar(WindowSystem& system, Handle window, std::uint32_t style, std::uint32_t id) {
    WindowDefinition definition;
    definition.className = SCROLL_BAR_CLASS;
    definition.parent = window;
    definition.style = style | WS_VISIBLE;
    definition.id = id;
    return system.CreateWindow(definition);
}

// The state is attached before the bars are made, so messages that arrive during their creation
// already find it. The bars must exist before Refresh, since they narrow the text area and with it
// the wrapping.
Param Create(WindowSystem& system, Handle window) {
    EditorState* state = AttachState<EditorState>(system, window);
    const std::uint32_t style = system.QueryStyle(window);
    // Read-only and wrap are copied into the state, where messages can change them later; border
    // and bar styles are read from the window each time.
    state->editable = (style & MLS_READ_ONLY) != 0 ? Editable::ReadOnly : Editable::Yes;
    state->wrap = (style & MLS_WORD_WRAP) != 0 ? Wrap::Words : Wrap::Off;
    // Without the scroll-bar class the editor still scrolls with the caret, just without bars.
    if ((style & MLS_VERTICAL_SCROLL) != 0 && system.FindClass(SCROLL_BAR_CLASS) != nullptr) {
        state->verticalBar = MakeBar(system, window, SBS_VERTICAL, VERTICAL_BAR_ID);
    }
    if ((style & MLS_HORIZONTAL_SCROLL) != 0 && system.FindClass(SCROLL_BAR_CLASS) != nullptr) {
        state->horizontalBar = MakeBar(system, window, SBS_HORIZONTAL, HORIZONTAL_BAR_ID);
    }
    state->buffer.SetText(system.QueryText(window));
    // Gives the window the text as the buffer holds it, so that both agree from the start.
    SyncWindowText(system, window, *state);
    Refresh(system, window, *state, Follow::No);
    return 0;
}

Param Procedure(WindowSystem& system, const Message& message) {
    const Handle window = message.window;
    // Comes before the lookup, because no state exists yet.
    if (message.message == MSG_CREATE) {
        return Create(system, window);
    }
    EditorState* state = State(system, window);
    if (state == nullptr) {
        return system.DefaultProcedure(message);
    }
    // Sees every message before the switch; what it takes for the caret's blinking goes no
    // further.
    if (BlinkCaret(system, message, *state)) {
        return 0;
    }
    switch (message.message) {
    case MSG_DESTROY:
        // A window destroyed in the middle of a drag must not keep the mouse captured.
        if (system.QueryCapture() == window) {
            system.ReleaseCapture();
        }
        DetachState<EditorState>(system, window);
        return 0;
    case MSG_PAINT:
        Paint(system, window);
        return 0;
    case MSG_TEXT_CHANGED:
        // settingText marks a change the editor itself is making. Loading that back would reset
        // the scroll position while the person types.
        if (!state->settingText) {
            state->buffer.SetText(system.QueryText(window));
            state->firstLine = 0;
            state->scrollX = 0;
            SyncWindowText(system, window, *state);
            Refresh(system, window, *state, Follow::No);
        }
        return 0;
    case MSG_SET_FOCUS:
        system.Invalidate(window, nullptr, ChildWindows::Exclude);
        NotifyOwner(system, window, message.param2 != 0 ? EN_SET_FOCUS : EN_KILL_FOCUS);
        return 0;
    case MSG_CAPTURE_LOST:
        state->selecting = false;
        return 0;
    // A new size or font can change both the line breaks and the number of visible lines, so
    // everything is laid out again.
    case MSG_SIZE:
    case MSG_PRESENTATION_CHANGED:
        Refresh(system, window, *state, Follow::No);
        return 0;
    case MSG_ENABLE:
        system.Invalidate(window);
        return 0;
    case MSG_KEY:
        return Key(system, message);
    case MSG_MOUSE_WHEEL:
        return Wheel(system, message, *state);
    case MSG_CONTROL: {
        const auto bar = static_cast<Handle>(message.param2);
        // An absent bar is also stored as NO_WINDOW, so a message with no sender would match it
        // without the first test.
        if (bar != NO_WINDOW && (bar == state->verticalBar || bar == state->horizontalBar)) {
            BarNotification(system, window, *state, bar, ParamHigh(message.param1));
        }
        return 0;
    }
    default:
        break;
    }
    if (IsMouseMessage(message.message)) {
        return Mouse(system, message, *state);
    }
    if (message.message >= MSG_EDITOR_FIRST && message.message < MSG_COMBO_BOX_FIRST) {
        const std::uint32_t offset = message.message - MSG_EDITOR_FIRST;
        // The first EM_SHARED_COUNT messages are handled by shared code, which is given the offset
        // and so does not depend on where this editor's message range begins.
        if (offset < EM_SHARED_COUNT) {
            const Param answer = HandleTextMessage(system, window, *state, offset, message.param1);
            // Messages that leave the view unchanged skip the layout and repaint. Copying belongs
            // here too, since it alters neither text nor selection.
            const bool query =
                message.message == MLM_QUERY_TEXT_LIMIT || message.message == MLM_QUERY_SELECTION ||
                message.message == MLM_QUERY_CARET || message.message == MLM_COPY ||
                message.message == MLM_QUERY_READ_ONLY ||
                message.message == MLM_QUERY_INSERT_MODE || message.message == MLM_QUERY_CHANGED ||
                message.message == MLM_QUERY_FILTER_CHARACTER;
            if (!query && system.IsWindow(window)) {
                Refresh(system, window, *state,
                        message.message == MLM_SET_SELECTION ? Follow::Caret : Follow::No);
            }
            return answer;
        }
        const Font* font = ControlFont(system, window);
        switch (message.message) {
        case MLM_SET_WRAP:
            state->wrap = message.param1 != 0 ? Wrap::Words : Wrap::Off;
            Refresh(system, window, *state, Follow::Caret);
            return 1;
        case MLM_QUERY_WRAP:
            return state->wrap == Wrap::Words ? 1 : 0;
        case MLM_QUERY_LINE_COUNT:
            // Counts lines as laid out, so with wrapping the answer depends on the window's width.
            return font != nullptr ? LayOut(system, window, *state, *font).lines.size() : 0;
        case MLM_QUERY_FIRST_LINE:
            return static_cast<Param>(state->firstLine);
        case MLM_SET_FIRST_LINE:
            // Limited before the conversion to int, so a huge parameter cannot turn negative;
            // Refresh then lowers it to the last full page.
            state->firstLine = static_cast<int>(std::min<Param>(message.param1, INT_MAX / 2));
            Refresh(system, window, *state, Follow::No);
            return 1;
        case MLM_QUERY_CARET_LINE:
            return font != nullptr ? LineOfPosition(LayOut(system, window, *state, *font).lines,
                                                    state->buffer.Caret())
                                   : 0;
        default:
            return 0;
        }
    }
    return system.DefaultProcedure(message);
}

} // namespace

// Must succeed before an editor can be created. WS_CLIP_CHILDREN keeps Paint, which fills the
// whole window, from drawing over the scroll bars.
bool RegisterMultiLineEditorClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = std::string(MULTI_LINE_EDITOR_CLASS);
    windowClass.procedure = Procedure;
    windowClass.style = WS_CLIP_CHILDREN;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
