/*
 * Turns a key press into calls on a TextBuffer and sums up the result as one KeyOutcome.
 * ApplyEditingKey sorts out releases and Alt combinations first, then goes by scan code, and looks
 * at Ctrl with a letter last. Cut, copy and paste have functions of their own; the two that change
 * text check for read-only themselves. The text changes solely through the buffer's methods, which
 * keep its limit and caret rules.
 */
#include "host/controls/text_buffer_keys.hpp"

#include "host/controls/clipboard.hpp"

namespace host {

namespace {

constexpr std::uint32_t SHIFT_OR_CONTROL_OR_ALT = SHIFT_SHIFT | SHIFT_CONTROL | SHIFT_ALT;

// A deletion that found nothing to delete, such as Backspace at position 0, counts as Moved: the
// key is used up and the control does not beep.
KeyOutcome Deleted(bool deleted) {
    return deleted ? KeyOutcome::Edited : KeyOutcome::Moved;
}

} // namespace

bool TypesCharacter(const KeyInfo& key) {
    return !key.up && key.character >= 32 && key.character != 127 &&
           (key.shift & (SHIFT_CONTROL | SHIFT_ALT)) == 0;
}

KeyOutcome CopySelection(const TextBuffer& buffer) {
    if (buffer.HasSelection()) {
        Clipboard::SetText(buffer.SelectedText());
    }
    return KeyOutcome::Moved;
}

KeyOutcome CutSelection(TextBuffer& buffer, Editable editable) {
    // Tested before read-only, so a cut with nothing selected is no refusal even in read-only
    // text.
    if (!buffer.HasSelection()) {
        return KeyOutcome::Moved;
    }
    if (editable == Editable::ReadOnly) {
        return KeyOutcome::Refused;
    }
    // The copy comes first because deleting takes the selected text away.
    Clipboard::SetText(buffer.SelectedText());
    buffer.DeleteSelection();
    return KeyOutcome::Edited;
}

KeyOutcome PasteClipboard(TextBuffer& buffer, Editable editable) {
    if (!Clipboard::HasText()) {
        return KeyOutcome::Moved;
    }
    if (editable == Editable::ReadOnly) {
        return KeyOutcome::Refused;
    }
    // With a limit of 32 and 30 characters present, pasting 5 with no selection takes 2 and counts
    // as Edited.
    const std::size_t taken = buffer.Insert(Clipboard::Text());
    if (taken == 0) {
        return KeyOutcome::Refused;
    }
    // A paste cut short by the limit still changed the text; the owner hears of the change and
    // the control beeps for the rest only when nothing at all fitted.
    return KeyOutcome::Edited;
}

KeyOutcome ApplyEditingKey(TextBuffer& buffer, const KeyInfo& key, TypingMode& mode,
                           Editable editable) {
    if (key.up) {
        return KeyOutcome::Unused;
    }
    const std::uint32_t shift = key.shift & SHIFT_OR_CONTROL_OR_ALT;
    const Extend extend = (shift & SHIFT_SHIFT) != 0 ? Extend::Yes : Extend::No;
    const bool control = (shift & SHIFT_CONTROL) != 0;
    if ((shift & SHIFT_ALT) != 0) {
        return KeyOutcome::Unused;
    }
    const bool canEdit = editable == Editable::Yes;
    switch (key.scanCode) {
    case SC_LEFT:
    case SC_PAD_4:
        if (key.scanCode == SC_PAD_4 && key.character != 0) {
            break; // Num Lock on: the keypad types a digit
        }
        // With a selection of 3 to 7, plain Left goes to 3 and plain Right to 7, wherever the
        // caret stood; Shift or Ctrl moves from the caret.
        if (!control && extend == Extend::No && buffer.HasSelection()) {
            buffer.MoveCaret(buffer.SelectionStart(), Extend::No);
        } else {
            const std::size_t caret = buffer.Caret();
            // The caret is unsigned, so 0 - 1 would wrap to a huge position and be pulled to the
            // end.
            buffer.MoveCaret(control     ? buffer.PreviousWord(caret)
                             : caret > 0 ? caret - 1
                                         : 0,
                             extend);
        }
        return KeyOutcome::Moved;
    case SC_RIGHT:
    case SC_PAD_6:
        if (key.scanCode == SC_PAD_6 && key.character != 0) {
            break;
        }
        if (!control && extend == Extend::No && buffer.HasSelection()) {
            buffer.MoveCaret(buffer.SelectionEnd(), Extend::No);
        } else {
            const std::size_t caret = buffer.Caret();
            // At the end, caret + 1 lies beyond the text and MoveCaret pulls it back.
            buffer.MoveCaret(control ? buffer.NextWord(caret) : caret + 1, extend);
        }
        return KeyOutcome::Moved;
    case SC_HOME:
        buffer.MoveCaret(0, extend);
        return KeyOutcome::Moved;
    case SC_END:
        buffer.MoveCaret(buffer.Text().size(), extend);
        return KeyOutcome::Moved;
    case SC_BACKSPACE:
        if (!canEdit) {
            return KeyOutcome::Refused;
        }
        return Deleted(buffer.DeleteBackward());
    case SC_DELETE:
        // Ahead of the canEdit test, since CutSelection answers for read-only text itself.
        if (extend == Extend::Yes) {
            return CutSelection(buffer, editable);
        }
        if (!canEdit) {
            return KeyOutcome::Refused;
        }
        return Deleted(buffer.DeleteForward());
    case SC_INSERT:
        if (control) {
            return CopySelection(buffer);
        }
        if (extend == Extend::Yes) {
            return PasteClipboard(buffer, editable);
        }
        mode = mode == TypingMode::Insert ? TypingMode::Overwrite : TypingMode::Insert;
        return KeyOutcome::Moved;
    default:
        break;
    }
    if (control) {
        switch (key.scanCode) {
        case SC_A:
            buffer.SelectAll();
            return KeyOutcome::Moved;
        case SC_C:
            return CopySelection(buffer);
        case SC_X:
            return CutSelection(buffer, editable);
        case SC_V:
            return PasteClipboard(buffer, editable);
        default:
            break;
        }
    }
    // Keypad digits typed with Num Lock on end here too, left for the control to type.
    return KeyOutcome::Unused;
}

} // namespace host
