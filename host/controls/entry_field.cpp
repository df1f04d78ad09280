/*
 * Window messages enter through Procedure, which keeps a state object in window word 0 from
 * MSG_CREATE to MSG_DESTROY and hands keys, mouse and edit messages to helpers working on its text
 * buffer. Edits run from the buffer to the window text and then to the owner as EN_CHANGE, while
 * text set from outside runs from the window text into the buffer; the settingText flag keeps the
 * two directions from feeding each other. Painting and hit testing share one layout step, which
 * also moves the horizontal scroll so that the caret stays in view. Notifying the owner or moving
 * the focus can destroy the control, so code that runs after such a call must check IsWindow
 * before it touches the state.
 */
#include "host/controls/entry_field.hpp"

#include "host/controls/text_buffer.hpp"
#include "host/controls/text_buffer_keys.hpp"
#include "host/keyboard.hpp"

#include <algorithm>
#include <string>

namespace host {

namespace {

constexpr int BORDER = 2; // the sunken bevel of ES_BORDER
constexpr int MARGIN = 2; // between the border (or the edge) and the text

// Derives from TextEditState so that the functions shared with the multi-line editor can work on
// it directly. The scroll is not fixed by the editing code: LayOut corrects it on the next paint
// or hit test.
struct EntryFieldState : TextEditState {
    int scroll = 0; // pixels of the text hidden left of the text area
};

EntryFieldState* State(const WindowSystem& system, Handle window) {
    return StateOf<EntryFieldState>(system, window);
}

// What the field shows: the text, or as many '*' for a hidden field.
std::string Shown(const WindowSystem& system, Handle window, const EntryFieldState& state) {
    // One '*' stands for one char of the buffer, so caret, selection and hit-test positions mean
    // the same in the shown string as in the real text. The style is read at each call, unlike
    // ES_READ_ONLY, which is read at creation.
    if ((system.QueryStyle(window) & ES_HIDDEN) != 0) {
        return std::string(state.buffer.Text().size(), '*');
    }
    return state.buffer.Text();
}

// Where the text goes, in painter coordinates (top left of the window, y down).
struct Layout {
    Rect area;     // the text area (inside the border and margin)
    int textX = 0; // painter x of the first character's left edge
    int baseline = 0;
};

// Measures the shown text and places it, updating state.scroll on the way. Paint and PositionAt
// both go through here, so a click is resolved against the same geometry that is drawn.
Layout LayOut(WindowSystem& system, Handle window, EntryFieldState& state, const Font& font) {
    const Size size = system.QuerySize(window);
    const std::uint32_t style = system.QueryStyle(window);
    // With a border the inset is 2 + 2 = 4 pixels left and right and the text area starts 2 pixels
    // down; without one it is 2 and 0. The tests for inset > MARGIN below therefore ask whether
    // there is a border.
    const int inset = ((style & ES_BORDER) != 0 ? BORDER : 0) + MARGIN;
    Layout layout;
    layout.area = {inset, inset > MARGIN ? BORDER : 0, size.width - inset,
                   size.height - (inset > MARGIN ? BORDER : 0)};
    // A window narrower than its insets gives a negative width; zero keeps the arithmetic below
    // valid.
    const int areaWidth = std::max(0, layout.area.Width());
    const std::string shown = Shown(system, window, state);
    const int textWidth = font.TextWidth(shown);
    const int caretX = font.TextWidth(std::string_view(shown).substr(0, state.buffer.Caret()));
    // Text exactly as wide as the area takes the scrolling branch, because a caret at its end
    // needs one pixel more. Alignment styles count only while the text fits.
    if (textWidth < areaWidth) {
        state.scroll = 0;
        const int free = areaWidth - textWidth;
        // Right alignment stops one pixel short so that the caret after the last character still
        // falls inside the area. As free is at least 1 here, the shift cannot be negative.
        // ES_RIGHT wins when both alignment bits are set.
        const int shift = (style & ES_RIGHT) != 0    ? free - 1
                          : (style & ES_CENTER) != 0 ? free / 2
                                                     : 0;
        layout.textX = layout.area.left + shift;
    } else {
        // Keep the caret (one pixel wide) inside the area, and no empty room after the text.
        if (caretX - state.scroll > areaWidth - 1) {
            // The caret lands on the last pixel of the area: with an area of 100 and the caret at
            // 150 the scroll becomes 51, and 150 - 51 = 99.
            state.scroll = caretX - areaWidth + 1;
        }
        if (caretX < state.scroll) {
            state.scroll = caretX;
        }
        // Takes back room left by deleted text: if the text shrinks from 150 to 120 pixels in an
        // area of 100, a scroll of 51 drops to 21. The upper bound is at least 1 in this branch,
        // as std::clamp requires a range that is not reversed.
        state.scroll = std::clamp(state.scroll, 0, textWidth - areaWidth + 1);
        layout.textX = layout.area.left - state.scroll;
    }
    const int textHeight = font.TextHeight();
    // Centres the line vertically, then goes down by the ascender, since text is placed by its
    // baseline. Paint subtracts the same ascender to get back to the top of the line.
    layout.baseline =
        layout.area.top + (layout.area.Height() - textHeight) / 2 + font.Metrics().maxAscender;
    return layout;
}

// The text position nearest to a window x coordinate.
std::size_t PositionAt(WindowSystem& system, Handle window, EntryFieldState& state, int x) {
    const Font* font = ControlFont(system, window);
    if (font == nullptr) {
        return 0;
    }
    const Layout layout = LayOut(system, window, state, *font);
    const std::string shown = Shown(system, window, state);
    // The whole shown text is one line starting at position 0. Subtracting textX accounts for the
    // inset, alignment and scroll together.
    const TextLine line{0, shown.size()};
    return PositionInLine(shown, line, x - layout.textX,
                          [font](std::uint8_t c) { return font->Advance(c); });
}

// Draws from back to front: background, border, text, selection, caret. Without a font it stops
// after the border.
void Paint(WindowSystem& system, Handle window) {
    DrawingContext context = system.BeginPaint(window);
    EntryFieldState* state = State(system, window);
    if (context.IsEmpty() || state == nullptr) {
        return;
    }
    Painter& painter = context.painter();
    const Rect whole{0, 0, context.WindowWidth(), context.WindowHeight()};
    painter.SetColor(ControlBackground(system, window, SystemColor::Field));
    painter.FillRectangle(whole);
    if ((system.QueryStyle(window) & ES_BORDER) != 0) {
        DrawBevel(painter, whole, Bevel::Sunken);
    }
    const Font* font = ControlFont(system, window);
    if (font == nullptr) {
        return;
    }
    const Layout layout = LayOut(system, window, *state, *font);
    const std::string shown = Shown(system, window, *state);

    // Scrolled text starts left of the area and may run past its right edge, so the clip is
    // narrowed to keep it off the border and margin. The clip is in device coordinates, hence the
    // offset by the painter's origin; the saved one is put back at the end.
    const Region saved = painter.Clip();
    Region clip = saved;
    Rect deviceArea = layout.area;
    deviceArea.Offset(painter.Origin().x, painter.Origin().y);
    clip.Intersect(deviceArea);
    painter.SetClip(clip);

    const bool enabled = system.IsEnabled(window);
    painter.SetColor(enabled ? ControlForeground(system, window, SystemColor::FieldText)
                             : Theme::Get(SystemColor::DisabledText));
    painter.Text({layout.textX, layout.baseline}, shown, *font);

    const bool focused = system.QueryFocus() == window;
    const std::string_view view(shown);
    const int top = layout.baseline - font->Metrics().maxAscender;
    auto xOf = [&](std::size_t position) {
        return layout.textX + font->TextWidth(view.substr(0, position));
    };
    // The selected part is drawn a second time over the normal text. A field without the focus
    // keeps its selection but does not show it.
    if (focused && state->buffer.HasSelection()) {
        const std::size_t start = state->buffer.SelectionStart();
        const std::size_t end = state->buffer.SelectionEnd();
        DrawSelectedText(painter, *font, view.substr(start, end - start), xOf(start), top,
                         layout.baseline);
    }
    if (focused && !state->caretOff) {
        const std::size_t caret = state->buffer.Caret();
        DrawTextCaret(painter, *font, xOf(caret), top, state->mode,
                      caret < shown.size() ? static_cast<std::uint8_t>(shown[caret]) : 0,
                      ControlForeground(system, window, SystemColor::FieldText));
    }
    painter.SetClip(saved);
}

// Typed characters take the route through the owner's filter; other keys go to the shared editing
// rules, and what those leave unused goes to the owner. Both the filter and EN_CHANGE may end the
// control, so the state is not used after either call.
Param Key(WindowSystem& system, const Message& message) {
    EntryFieldState* state = State(system, message.window);
    const KeyInfo key = UnpackKey(message.param1, message.param2);
    if (TypesCharacter(key)) {
        TypeTextCharacter(system, message.window, *state, key.character);
        return 1;
    }
    const KeyOutcome outcome = ApplyEditingKey(state->buffer, key, state->mode, state->editable);
    if (outcome == KeyOutcome::Unused) {
        return PassKeyToOwner(system, message);
    }
    ApplyKeyOutcome(system, message.window, *state, outcome);
    return 1;
}

Param Mouse(WindowSystem& system, const Message& message, EntryFieldState& state) {
    const Handle window = message.window;
    // A hidden field has no words to find: a double click selects all of it.
    const WordSelection words =
        (system.QueryStyle(window) & ES_HIDDEN) != 0 ? WordSelection::All : WordSelection::Word;
    const KeyOutcome outcome = HandleTextMouse(
        system, message, state,
        [&](Point point) { return PositionAt(system, window, state, point.x); }, words);
    if (outcome == KeyOutcome::Unused) {
        return system.DefaultProcedure(message);
    }
    // Moved is also the answer when taking the focus destroyed the window, and `state` then refers
    // to a deleted object; hence the check.
    if (outcome == KeyOutcome::Moved && system.IsWindow(window)) {
        system.Invalidate(window);
    }
    return 1;
}

Param Procedure(WindowSystem& system, const Message& message) {
    const Handle window = message.window;
    if (message.message == MSG_CREATE) {
        // The state must exist before the other messages can be handled; until then, and after
        // MSG_DESTROY, they go to the default procedure. The buffer is made single-line before it
        // receives the window's initial text, and the sync afterwards writes back whatever the
        // buffer made of it.
        EntryFieldState* state = AttachState<EntryFieldState>(system, window);
        state->buffer.SetLines(Lines::Single);
        if ((system.QueryStyle(window) & ES_READ_ONLY) != 0) {
            state->editable = Editable::ReadOnly;
        }
        state->buffer.SetText(system.QueryText(window));
        SyncWindowText(system, window, *state);
        return 0;
    }
    EntryFieldState* state = State(system, window);
    if (state == nullptr) {
        return system.DefaultProcedure(message);
    }
    // Runs before the switch because focus, key and click messages also steer the blink. It
    // answers false for those, so they still reach their cases below.
    if (BlinkCaret(system, message, *state)) {
        return 0;
    }
    switch (message.message) {
    case MSG_DESTROY:
        // The capture goes first, while the state still exists, so that a MSG_CAPTURE_LOST caused
        // by the release can still clear its flag.
        if (system.QueryCapture() == window) {
            system.ReleaseCapture();
        }
        DetachState<EntryFieldState>(system, window);
        return 0;
    case MSG_PAINT:
        Paint(system, window);
        return 0;
    case MSG_TEXT_CHANGED:
        // Text the control sets itself is already in the buffer and is skipped. Text from outside
        // replaces the buffer and starts unscrolled, without EN_CHANGE and without setting the
        // changed flag.
        if (!state->settingText) {
            state->buffer.SetText(system.QueryText(window));
            state->scroll = 0;
            SyncWindowText(system, window, *state);
        }
        return 0;
    case MSG_SET_FOCUS:
        system.Invalidate(window);
        // The owner may destroy the control in answer, so this comes last and the state is not
        // used afterwards.
        NotifyOwner(system, window, message.param2 != 0 ? EN_SET_FOCUS : EN_KILL_FOCUS);
        return 0;
    case MSG_CAPTURE_LOST:
        // Ends a drag when the capture goes elsewhere, so that later mouse moves do not extend the
        // selection.
        state->selecting = false;
        return 0;
    case MSG_SIZE:
    case MSG_ENABLE:
    case MSG_PRESENTATION_CHANGED:
        system.Invalidate(window);
        return system.DefaultProcedure(message);
    case MSG_KEY:
        return Key(system, message);
    default:
        break;
    }
    if (IsMouseMessage(message.message)) {
        return Mouse(system, message, *state);
    }
    // The block runs from 0x0900 to 0x091F. Numbers in it that have no meaning are answered with 0
    // and do not reach the default procedure.
    if (message.message >= MSG_ENTRY_FIELD_FIRST && message.message < MSG_EDITOR_FIRST) {
        return HandleTextMessage(system, window, *state, message.message - MSG_ENTRY_FIELD_FIRST,
                                 message.param1);
    }
    return system.DefaultProcedure(message);
}

} // namespace

// ---- shared with the multi-line editor

void TextEdited(WindowSystem& system, Handle window, TextEditState& state) {
    // The flag stays set until EM_QUERY_CHANGED reads it. The notification is the last step
    // because the owner may destroy the control while handling it, which leaves `state` dangling
    // for the caller too.
    state.changed = true;
    state.settingText = true;
    system.SetText(window, state.buffer.Text());
    state.settingText = false;
    system.Invalidate(window);
    NotifyOwner(system, window, EN_CHANGE);
}

void SyncWindowText(WindowSystem& system, Handle window, TextEditState& state) {
    // Equal texts are not set again, which saves a round of MSG_TEXT_CHANGED. The repaint happens
    // either way, since the buffer may have been reloaded. The owner is not told, as this is no
    // edit by the user.
    if (system.QueryText(window) != state.buffer.Text()) {
        state.settingText = true;
        system.SetText(window, state.buffer.Text());
        state.settingText = false;
    }
    system.Invalidate(window);
}

bool BlinkCaret(WindowSystem& system, const Message& message, TextEditState& state) {
    const Handle window = message.window;
    // Makes the caret visible and begins a full blink period from now. With a blink time of 0, or
    // without the focus, the timer is stopped and the caret stays in its visible phase.
    auto showSteady = [&] {
        if (state.caretOff) {
            state.caretOff = false;
            system.Invalidate(window, nullptr, ChildWindows::Exclude);
        }
        const int blink = system.QuerySystemValue(SystemValue::CaretBlinkTime);
        if (blink > 0 && system.QueryFocus() == window) {
            system.StartTimer(window, CARET_TIMER, static_cast<std::uint32_t>(blink));
        } else {
            system.StopTimer(window, CARET_TIMER);
        }
    };
    switch (message.message) {
    case MSG_SET_FOCUS:
        // Gaining it, the caret shows at once; losing it, it is not drawn and stops blinking.
        state.caretOff = false;
        if (message.param2 != 0) {
            showSteady();
        } else {
            system.StopTimer(window, CARET_TIMER);
        }
        return false;
    case MSG_KEY:
        // Releasing a key does not restart the blink.
        if (!UnpackKey(message.param1, message.param2).up) {
            showSteady();
        }
        return false;
    case MSG_BUTTON1_DOWN:
    case MSG_BUTTON1_DOUBLE_CLICK:
        showSteady();
        return false;
    case MSG_TIMER:
        if (message.param1 != CARET_TIMER) {
            return false;
        }
        // A tick that arrives after the focus has gone stops the timer and resets the phase, so
        // the caret is visible when the focus returns.
        if (system.QueryFocus() != window) {
            system.StopTimer(window, CARET_TIMER);
            state.caretOff = false;
            return true;
        }
        state.caretOff = !state.caretOff;
        system.Invalidate(window, nullptr, ChildWindows::Exclude);
        return true;
    default:
        return false;
    }
}

namespace {

void Overflow(WindowSystem& system, Handle window) {
    system.Beep();
    NotifyOwner(system, window, EN_OVERFLOW);
}

} // namespace

// The sequence is read-only check, owner's filter, buffer, notification. Callers must not touch
// `state` after an answer of false.
bool TypeTextCharacter(WindowSystem& system, Handle window, TextEditState& state,
                       std::uint8_t character) {
    if (state.editable == Editable::ReadOnly) {
        system.Beep();
        return true;
    }
    // The notification carries just the control id and the code, so the character is parked here
    // for the owner to fetch with EM_QUERY_FILTER_CHARACTER before it answers.
    state.filterCharacter = character;
    const Param answer = NotifyOwner(system, window, EN_FILTER);
    if (!system.IsWindow(window)) {
        return false; // the owner destroyed the control while it looked at the character
    }
    state.filterCharacter = 0;
    // Refusal is tested first and so wins over a replacement. It is silent: no beep and no
    // EN_OVERFLOW.
    if ((answer & FILTER_REFUSE) != 0) {
        return true;
    }
    if ((answer & FILTER_REPLACE) != 0) {
        // The low byte is the new character: an answer of 0x20041 types 0x41, 'A'.
        character = static_cast<std::uint8_t>(answer & 0xFF);
    }
    if (!state.buffer.Type(static_cast<char>(character), state.mode)) {
        Overflow(system, window);
        return system.IsWindow(window);
    }
    TextEdited(system, window, state);
    return system.IsWindow(window);
}

void ApplyKeyOutcome(WindowSystem& system, Handle window, TextEditState& state,
                     KeyOutcome outcome) {
    switch (outcome) {
    case KeyOutcome::Edited:
        // Repaints as well as notifying, so the case needs no Invalidate of its own.
        TextEdited(system, window, state);
        break;
    case KeyOutcome::Refused:
        if (state.editable == Editable::Yes) {
            Overflow(system, window); // an editable control refuses only for want of room
        } else {
            system.Beep();
        }
        break;
    case KeyOutcome::Moved:
        system.Invalidate(window);
        break;
    case KeyOutcome::Unused:
        break;
    }
}

KeyOutcome HandleTextMouse(WindowSystem& system, const Message& message, TextEditState& state,
                           const PositionFunction& positionAt, WordSelection words) {
    const Handle window = message.window;
    const Point point = UnpackPoint(message.param1);
    TextBuffer& buffer = state.buffer;
    switch (message.message) {
    case MSG_BUTTON1_DOWN: {
        system.SetFocus(window);
        if (!system.IsWindow(window)) {
            return KeyOutcome::Moved; // the focus change destroyed the control
        }
        const Extend extend = (message.param2 & SHIFT_SHIFT) != 0 ? Extend::Yes : Extend::No;
        buffer.MoveCaret(positionAt(point), extend);
        state.selecting = true;
        // With the capture, the drag goes on when the pointer leaves the window; the button-up or
        // MSG_CAPTURE_LOST ends it.
        system.SetCapture(window);
        return KeyOutcome::Moved;
    }
    case MSG_MOUSE_MOVE:
        // Both the flag and the held button are required: the drag must have begun in this
        // control, and a move with the button already up must not select.
        if (!state.selecting || (message.param2 & MOUSE_BUTTON1_HELD) == 0) {
            return KeyOutcome::Refused; // taken, nothing to do
        }
        buffer.MoveCaret(positionAt(point), Extend::Yes);
        return KeyOutcome::Moved;
    case MSG_BUTTON1_UP:
        if (state.selecting) {
            // Cleared before the release, so that the flag is already down if the release brings a
            // MSG_CAPTURE_LOST.
            state.selecting = false;
            system.ReleaseCapture();
        }
        return KeyOutcome::Refused;
    case MSG_BUTTON1_DOUBLE_CLICK: {
        if (words == WordSelection::All) {
            buffer.SelectAll();
        } else {
            const std::size_t at = positionAt(point);
            const std::size_t end = buffer.NextWord(at);
            // The backward search starts one position after the click so that a click on a word's
            // first character can find that word: for at = 4 and end = 8 it starts from 5. The
            // minimum keeps it from passing the end, as when at and end are both 5.
            buffer.Select(buffer.PreviousWord(std::min(at + 1, end)), end);
        }
        return KeyOutcome::Moved;
    }
    default:
        return KeyOutcome::Unused;
    }
}

void DrawSelectedText(Painter& painter, const Font& font, std::string_view text, int x, int top,
                      int baseline) {
    painter.SetColor(Theme::Get(SystemColor::Highlight));
    // Covers the full line height, hiding the normally coloured text beneath before the same
    // characters are drawn again in the highlight text colour.
    painter.FillRectangle({x, top, x + font.TextWidth(text), top + font.TextHeight()});
    painter.SetColor(Theme::Get(SystemColor::HighlightText));
    painter.Text({x, baseline}, text, font);
}

void DrawTextCaret(Painter& painter, const Font& font, int x, int top, TypingMode mode,
                   std::uint8_t under, Color color) {
    const int bottom = top + font.TextHeight();
    // The line is one pixel wide, which is the room LayOut reserves after the text.
    if (mode == TypingMode::Insert) {
        painter.SetColor(color);
        painter.FillRectangle({x, top, x + 1, bottom});
        return;
    }
    const int width = under != 0 ? font.Advance(under) : font.Metrics().averageCharWidth;
    // Exclusive-or with white flips the colour bits beneath, so the covered character stays
    // readable; `color` plays no part here. The painter is left in Overpaint, whatever mix it had
    // before.
    painter.SetMix(Mix::Xor);
    painter.SetColor(0xFFFFFF);
    painter.FillRectangle({x, top, x + std::max(1, width), bottom});
    painter.SetMix(Mix::Overpaint);
}

Param HandleTextMessage(WindowSystem& system, Handle window, TextEditState& state,
                        std::uint32_t offset, Param param1) {
    TextBuffer& buffer = state.buffer;
    // Turns the offset back into an entry-field message number, so one switch serves both
    // controls: offset 2 becomes 0x0902, EM_SET_SELECTION.
    switch (offset + EM_SET_TEXT_LIMIT) {
    case EM_SET_TEXT_LIMIT:
        buffer.SetLimit(param1);
        // A lower limit may have cut the buffer, so the window text is brought into line. The
        // owner gets no EN_CHANGE for it.
        SyncWindowText(system, window, state);
        return 1;
    case EM_QUERY_TEXT_LIMIT:
        return buffer.Limit();
    case EM_SET_SELECTION:
        buffer.Select(ParamLow(param1), ParamHigh(param1));
        system.Invalidate(window);
        return 1;
    case EM_QUERY_SELECTION:
        return PackParam(static_cast<std::uint16_t>(buffer.SelectionStart()),
                         static_cast<std::uint16_t>(buffer.SelectionEnd()));
    case EM_QUERY_CARET:
        return buffer.Caret();
    case EM_CUT:
    case EM_PASTE:
    case EM_CLEAR: {
        const std::uint32_t which = offset + EM_SET_TEXT_LIMIT;
        // EM_CLEAR on a read-only control, or with nothing selected, counts as Moved: it repaints,
        // without a beep or a notification. For cut and paste the helpers decide the outcome.
        const KeyOutcome outcome = which == EM_CUT     ? CutSelection(buffer, state.editable)
                                   : which == EM_PASTE ? PasteClipboard(buffer, state.editable)
                                   : state.editable == Editable::Yes && buffer.DeleteSelection()
                                       ? KeyOutcome::Edited
                                       : KeyOutcome::Moved;
        ApplyKeyOutcome(system, window, state, outcome);
        // Judged from the local outcome, because the owner may have destroyed the control, and
        // with it `state` and `buffer`, during the notification.
        return outcome == KeyOutcome::Edited ? 1 : 0;
    }
    case EM_COPY:
        CopySelection(buffer);
        // Copying takes no editable flag, so it works in a read-only control too.
        return buffer.HasSelection() ? 1 : 0;
    case EM_SET_READ_ONLY:
        state.editable = param1 != 0 ? Editable::ReadOnly : Editable::Yes;
        return 1;
    case EM_QUERY_READ_ONLY:
        return state.editable == Editable::ReadOnly ? 1 : 0;
    case EM_SET_INSERT_MODE:
        state.mode = param1 != 0 ? TypingMode::Insert : TypingMode::Overwrite;
        system.Invalidate(window);
        return 1;
    case EM_QUERY_INSERT_MODE:
        return state.mode == TypingMode::Insert ? 1 : 0;
    case EM_QUERY_CHANGED: {
        const bool changed = state.changed;
        // Reading resets the flag, so two queries in a row answer 1 and then 0 when no edit falls
        // between them.
        state.changed = false;
        return changed ? 1 : 0;
    }
    case EM_QUERY_FILTER_CHARACTER:
        // Zero outside EN_FILTER, since TypeTextCharacter clears it once the owner has answered.
        return state.filterCharacter;
    default:
        return 0;
    }
}

bool RegisterEntryFieldClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = std::string(ENTRY_FIELD_CLASS);
    windowClass.procedure = Procedure;
    // The one word, number 0, holds the state pointer that AttachState stores; without it the
    // control would have nowhere to keep its state.
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
