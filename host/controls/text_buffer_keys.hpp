// The editing keys that the entry field, the multi-line editor and the combo box's entry share:
// caret moves (with Shift extending the selection, Ctrl moving by words), deletion, the
// clipboard keys (Ctrl+X/C/V, Shift+Delete, Ctrl+Insert, Shift+Insert), Ctrl+A and the Insert
// key toggling insert and overwrite. Pure apart from the process clipboard.
//
// Not here: typed characters (the control filters them through its owner first), keys that
// depend on lines (Up, Down, line-wise Home and End: the multi-line editor's), and keys a
// control does not use (they go to its owner).
#pragma once

#include "host/controls/text_buffer.hpp"
#include "host/keyboard.hpp"

namespace host {

enum class KeyOutcome {
    Unused,  // not an editing key: the control passes it on
    Moved,   // the caret, the selection or the typing mode changed; the text did not
    Edited,  // the text changed
    Refused, // an editing key that could not act (read-only, or no room): the control beeps
};

enum class Editable { Yes, ReadOnly };

// Applies a key press (key-up messages answer Unused). `mode` is toggled by Insert.
KeyOutcome ApplyEditingKey(TextBuffer& buffer, const KeyInfo& key, TypingMode& mode,
                           Editable editable);

// Cut, copy and paste through the process clipboard, as the keys and the controls' messages
// do them. Copy and cut of an empty selection leave the clipboard alone.
KeyOutcome CopySelection(const TextBuffer& buffer);
KeyOutcome CutSelection(TextBuffer& buffer, Editable editable);
KeyOutcome PasteClipboard(TextBuffer& buffer, Editable editable);

// Whether a key press types its character (a printable character without Ctrl or Alt).
bool TypesCharacter(const KeyInfo& key);

} // namespace host
