/*
 * Edits a length-limited text with a caret and an anchor, and breaks text into lines for display
 * and pointer lookup. Typing goes through Insert except when it overwrites in place, and a
 * successful insertion or deletion leaves caret and anchor equal, so no selection remains. The
 * layout functions keep no state: LayoutLines produces the line list, and the others convert
 * between positions, lines and pixel offsets. Lines are stored as offsets into the text, so they
 * must be laid out again after an edit.
 */
#include "host/controls/text_buffer.hpp"

#include <algorithm>
#include <iterator>

namespace host {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
// Punctuation counts as part of a word, so "end," is one word for the word moves.
bool IsWordChar(char c) {
    return !IsBlank(c) && c != '\n';
}

} // namespace

bool TextBuffer::SetText(std::string_view text) {
    const bool cut = text.size() > limit_;
    text_.assign(text.substr(0, std::min(text.size(), limit_)));
    caret_ = anchor_ = 0;
    return cut;
}

void TextBuffer::SetLimit(std::size_t limit) {
    limit_ = limit;
    if (text_.size() > limit_) {
        text_.resize(limit_);
    }
    // Pulls back each end of the selection separately: with anchor 4 and caret 9, a limit of 6
    // leaves 4 to 6 selected.
    Clamp();
}

std::string TextBuffer::SelectedText() const {
    return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextBuffer::MoveCaret(std::size_t position, Extend extend) {
    caret_ = std::min(position, text_.size());
    if (extend == Extend::No) {
        anchor_ = caret_;
    }
}

void TextBuffer::Select(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

std::size_t TextBuffer::PreviousWord(std::size_t position) const {
    std::size_t p = std::min(position, text_.size());
    // Separators are skipped first, then the word itself. In "one two" position 4 goes back over
    // the blank and on to 0, while position 6 stops at 4.
    while (p > 0 && !IsWordChar(text_[p - 1])) {
        --p;
    }
    while (p > 0 && IsWordChar(text_[p - 1])) {
        --p;
    }
    return p;
}

std::size_t TextBuffer::NextWord(std::size_t position) const {
    std::size_t p = std::min(position, text_.size());
    // The reverse order of PreviousWord, to land on a word's start: in "one two" position 1 runs
    // to 3, then over the blank to 4.
    while (p < text_.size() && IsWordChar(text_[p])) {
        ++p;
    }
    while (p < text_.size() && !IsWordChar(text_[p])) {
        ++p;
    }
    return p;
}

bool TextBuffer::Type(char character, TypingMode mode) {
    if (HasSelection()) {
        return Insert(std::string_view(&character, 1)) == 1;
    }
    // Overwriting keeps the length, so it works in a full buffer. At the end of the text or at a
    // line break the character is inserted instead and needs room.
    if (mode == TypingMode::Overwrite && caret_ < text_.size() && text_[caret_] != '\n' &&
        character != '\n') {
        text_[caret_] = character;
        anchor_ = ++caret_;
        return true;
    }
    return Insert(std::string_view(&character, 1)) == 1;
}

std::size_t TextBuffer::Insert(std::string_view offered) {
    std::string text;
    if (lines_ == Lines::Single) {
        // With no line break the search gives npos, and substr then takes the whole text.
        text = offered.substr(0, offered.find_first_of("\r\n"));
    } else {
        std::copy_if(offered.begin(), offered.end(), std::back_inserter(text),
                     [](char c) { return c != '\r'; });
    }
    const std::size_t start = SelectionStart();
    const std::size_t removed = SelectionEnd() - start;
    // Cannot wrap below zero, because the text never exceeds the limit. The selection's space
    // counts as free: limit 10, 9 characters and 3 of them selected leave room for 4.
    const std::size_t room = limit_ - (text_.size() - removed);
    const std::size_t taken = std::min(room, text.size());
    if (taken == 0) {
        return 0; // the selection is kept: nothing was lost
    }
    text_.replace(start, removed, std::string_view(text).substr(0, taken));
    caret_ = anchor_ = start + taken;
    return taken;
}

bool TextBuffer::DeleteSelection() {
    if (!HasSelection()) {
        return false;
    }
    const std::size_t start = SelectionStart();
    text_.erase(start, SelectionEnd() - start);
    caret_ = anchor_ = start;
    return true;
}

bool TextBuffer::DeleteBackward() {
    if (HasSelection()) {
        return DeleteSelection();
    }
    if (caret_ == 0) {
        return false;
    }
    // The caret steps back first, so from caret 3 the character at index 2 is erased.
    text_.erase(--caret_, 1);
    anchor_ = caret_;
    return true;
}

bool TextBuffer::DeleteForward() {
    if (HasSelection()) {
        return DeleteSelection();
    }
    if (caret_ >= text_.size()) {
        return false;
    }
    // The caret stays put and the following text moves up to it; the anchor already equals it
    // here.
    text_.erase(caret_, 1);
    return true;
}

bool TextBuffer::CheckInvariants() const {
    return text_.size() <= limit_ && caret_ <= text_.size() && anchor_ <= text_.size();
}

void TextBuffer::Clamp() {
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
}

// ---- line layout

std::vector<TextLine> LayoutLines(std::string_view text, int width, Wrap wrap,
                                  const AdvanceFunction& advance) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        // A break at the very end starts one more, empty paragraph: "a\n" gives the lines {0, 1}
        // and {2, 0}.
        std::size_t end = text.find('\n', start);
        const bool lastParagraph = end == std::string_view::npos;
        if (lastParagraph) {
            end = text.size();
        }
        // Wrap the paragraph [start, end) into lines.
        std::size_t lineStart = start;
        // Emits every line of the paragraph but the last, which is pushed after the loop; with
        // Wrap::Off that is the whole paragraph.
        while (wrap == Wrap::Words) {
            int used = 0;
            std::size_t p = lineStart;
            std::size_t lastBreak = std::string_view::npos; // first position after blanks
            while (p < end) {
                const char c = text[p];
                if (IsBlank(c)) {
                    // Blanks take room but never force a wrap: they may hang past the width.
                    used += advance(static_cast<std::uint8_t>(c));
                    ++p;
                    if (p < end && !IsBlank(text[p])) {
                        lastBreak = p;
                    }
                    continue;
                }
                // The cast keeps character codes above 127 from turning negative where char is
                // signed.
                const int w = advance(static_cast<std::uint8_t>(c));
                // The first character of a line is taken even if it is wider than `width`;
                // otherwise the loop would never advance.
                if (used + w > width && p > lineStart) {
                    break;
                }
                used += w;
                ++p;
            }
            if (p >= end) {
                break;
            }
            // Breaks before the last word begun, or inside the word if the line has no earlier
            // break. With 1-pixel characters, "ab cdef" at width 5 overflows at e and gives {0, 3}
            // and {3, 4}; "abcdef" at width 4 gives {0, 4} and {4, 2}.
            const std::size_t breakAt =
                lastBreak != std::string_view::npos && lastBreak > lineStart ? lastBreak : p;
            lines.push_back({lineStart, breakAt - lineStart});
            lineStart = breakAt;
        }
        lines.push_back({lineStart, end - lineStart});
        if (lastParagraph) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

std::size_t LineOfPosition(const std::vector<TextLine>& lines, std::size_t position) {
    std::size_t line = 0;
    // Only line starts are compared, so the position of a '\n' belongs to the line it ends. An
    // empty list answers 0.
    while (line + 1 < lines.size() && lines[line + 1].start <= position) {
        ++line;
    }
    return line;
}

std::size_t PositionInLine(std::string_view text, const TextLine& line, int x,
                           const AdvanceFunction& advance) {
    int used = 0;
    for (std::size_t i = 0; i < line.length; ++i) {
        const int w = advance(static_cast<std::uint8_t>(text[line.start + i]));
        // The middle of a character decides: at a width of 8, x from 0 to 3 gives the position
        // before it and 4 or more moves on.
        if (x < used + (w + 1) / 2) {
            return line.start + i;
        }
        used += w;
    }
    return line.start + line.length;
}

int OffsetInLine(std::string_view text, const TextLine& line, std::size_t position,
                 const AdvanceFunction& advance) {
    int used = 0;
    // A position past the line measures the whole line, and one before its start gives 0.
    const std::size_t end = std::min(position, line.start + line.length);
    for (std::size_t i = line.start; i < end; ++i) {
        used += advance(static_cast<std::uint8_t>(text[i]));
    }
    return used;
}

} // namespace host
