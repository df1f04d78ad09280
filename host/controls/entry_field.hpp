// The entry field: a one-line text control with a caret, a selection made by mouse or keyboard,
// cut, copy and paste through the process clipboard, insert and overwrite typing, a text limit,
// read-only and hidden (password) styles and left, centred or right alignment. Before a typed
// character is taken the owner may refuse or replace it (EN_FILTER); it hears of edits and of
// the focus coming and going. The window text is always the field's text.
//
// Not here: the editing rules themselves (text_buffer.hpp, text_buffer_keys.hpp), moving the
// focus between controls (keys the field does not use go to its owner), masks and formats.
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/controls/text_buffer.hpp"
#include "host/controls/text_buffer_keys.hpp"
#include "host/window_system.hpp"

#include <cstdint>
#include <functional>
#include <string_view>

namespace host {

inline constexpr std::string_view ENTRY_FIELD_CLASS = "EntryField";

// Styles of an entry field (in the window style, above the window system's own bits).
enum EntryFieldStyle : std::uint32_t {
    ES_LEFT = 0,
    ES_CENTER = 0x00010000,
    ES_RIGHT = 0x00020000,
    ES_READ_ONLY = 0x00040000,
    ES_HIDDEN = 0x00080000, // each character shows as '*'
    ES_BORDER = 0x00100000, // a sunken border around the text
};

// Messages an entry field is sent.
enum EntryFieldMessage : std::uint32_t {
    // param1 = the largest number of characters; a shorter limit cuts the text. Answers 1.
    EM_SET_TEXT_LIMIT = MSG_ENTRY_FIELD_FIRST,
    EM_QUERY_TEXT_LIMIT,
    // param1 = PackParam(anchor, caret), clamped to the text. Answers 1.
    EM_SET_SELECTION,
    // Answers PackParam(start, end) of the selection (equal when nothing is selected).
    EM_QUERY_SELECTION,
    EM_QUERY_CARET,
    // Clipboard actions; each answers 1 when it changed the text (cut, paste, clear) or the
    // clipboard (copy).
    EM_CUT,
    EM_COPY,
    EM_PASTE,
    EM_CLEAR,         // deletes the selection
    EM_SET_READ_ONLY, // param1 = 1 read-only, 0 editable
    EM_QUERY_READ_ONLY,
    EM_SET_INSERT_MODE, // param1 = 1 insert, 0 overwrite
    EM_QUERY_INSERT_MODE,
    // Answers 1 when the user edited the text since the last query, and starts afresh.
    EM_QUERY_CHANGED,
    // During EN_FILTER: the character about to be taken (code page 850).
    EM_QUERY_FILTER_CHARACTER,
};
// How many messages the entry field shares with the multi-line editor.
inline constexpr std::uint32_t EM_SHARED_COUNT =
    std::uint32_t{EM_QUERY_FILTER_CHARACTER} + 1 - std::uint32_t{MSG_ENTRY_FIELD_FIRST};

// Notification codes (MSG_CONTROL) of an entry field.
enum EntryFieldNotification : std::uint16_t {
    EN_CHANGE = 1,     // the user changed the text
    EN_SET_FOCUS = 2,  // the field got the focus
    EN_KILL_FOCUS = 3, // the field lost the focus
    EN_FILTER = 4,     // a character is about to be taken: answer a FilterAnswer
    EN_OVERFLOW = 5,   // typing or a paste was refused because the limit was reached
};

// What the owner answers to EN_FILTER. 0 (what an owner answers that does not care) takes the
// character as it is.
enum FilterAnswer : Param {
    FILTER_ACCEPT = 0,
    FILTER_REFUSE = 0x10000,
    FILTER_REPLACE = 0x20000, // | the replacement character
};

bool RegisterEntryFieldClass(WindowSystem& system);

// ---- shared with the multi-line editor
//
// Both text controls keep a TextEditState in their state object, answer the messages above
// (the editor in its own block, in the same order) and tell their owner the same EN_ codes.

struct TextEditState {
    TextBuffer buffer;
    TypingMode mode = TypingMode::Insert;
    Editable editable = Editable::Yes;
    bool changed = false;     // edited by the user since the changed flag was last queried
    bool settingText = false; // the control itself is setting the window text
    bool selecting = false;   // button 1 went down in the control and is still held
    bool caretOff = false;    // the blinking caret is in its hidden half
    std::uint8_t filterCharacter = 0;
};

// Answers one of the shared messages, given as its offset from EM_SET_TEXT_LIMIT (so the
// editor passes its message minus its block's first). Unknown offsets answer 0.
Param HandleTextMessage(WindowSystem& system, Handle window, TextEditState& state,
                        std::uint32_t offset, Param param1);
// The user changed the text: the window text follows, the owner hears EN_CHANGE.
void TextEdited(WindowSystem& system, Handle window, TextEditState& state);
// The window text becomes what the control holds (after it was set from outside and cut to
// the limit, or cut by a lower limit).
void SyncWindowText(WindowSystem& system, Handle window, TextEditState& state);
// A typed character, shown first to the owner's filter. Answers false when the control was
// destroyed meanwhile (its state is gone).
bool TypeTextCharacter(WindowSystem& system, Handle window, TextEditState& state,
                       std::uint8_t character);
// The caret blinks on the control's timer CARET_TIMER while the control has the focus, turning
// every SystemValue::CaretBlinkTime milliseconds (0: it stays on). A key pressed or a click
// shows it at once and starts the blink afresh, so it never hides while a person works. Called
// with every message before the control handles it; answers true for the blink timer's
// message, which needs nothing more.
inline constexpr std::uint32_t CARET_TIMER = 1;
bool BlinkCaret(WindowSystem& system, const Message& message, TextEditState& state);
// Acts on what an editing key did: notifies, beeps, repaints.
void ApplyKeyOutcome(WindowSystem& system, Handle window, TextEditState& state, KeyOutcome outcome);

// The mouse over a text control: button 1 takes the focus and places the caret (Shift extends
// the selection), dragging selects, a double click selects the word under the pointer (or, with
// WordSelection::All, everything). `positionAt` gives the text position under a point in window
// coordinates. Answers Moved when the caret or selection may have changed (the caller repaints,
// after checking that the control still exists), Refused for a message taken with nothing to
// do, Unused for messages it does not handle.
enum class WordSelection { Word, All };
using PositionFunction = std::function<std::size_t(Point)>;
KeyOutcome HandleTextMouse(WindowSystem& system, const Message& message, TextEditState& state,
                           const PositionFunction& positionAt, WordSelection words);

// Draws a selected part of a line, its text starting at `x`, on the highlight colour.
void DrawSelectedText(Painter& painter, const Font& font, std::string_view text, int x, int top,
                      int baseline);
// Draws the caret at `x`: a line in insert mode, an inverted block over `under` (the character
// typing would replace; 0 at the end of a line) in overwrite mode.
void DrawTextCaret(Painter& painter, const Font& font, int x, int top, TypingMode mode,
                   std::uint8_t under, Color color);

} // namespace host
