// The editing logic of the entry field and the multi-line editor: a text (code page 850) with a
// caret, a selection anchor, insert and overwrite typing, a text limit, and the layout of the
// text into lines, with or without word wrap. Pure: it knows no windows, fonts or clipboard.
//
// Invariants (CheckInvariants):
//   1. Text().size() <= Limit().
//   2. Caret() and Anchor() are within 0..Text().size(); the selection is the range between
//      them (empty when they are equal).
// An edit that would break the limit takes what fits and answers how much it took; an edit
// that takes nothing changes nothing (the selection survives a refused paste).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class TypingMode { Insert, Overwrite };
// A single-line buffer takes no line breaks: a paste stops before the first one. A buffer of
// several lines keeps '\n' and drops the '\r' of pasted "\r\n" pairs.
enum class Lines { Single, Multiple };
enum class Extend { No, Yes }; // whether a caret move extends the selection

class TextBuffer {
public:
    static constexpr std::size_t DEFAULT_LIMIT = 32;

    explicit TextBuffer(std::size_t limit = DEFAULT_LIMIT, Lines lines = Lines::Multiple)
        : limit_(limit), lines_(lines) {}
    void SetLines(Lines lines) { lines_ = lines; }

    const std::string& Text() const { return text_; }
    // Replaces the whole text, cut at the limit; the caret goes to the start and nothing is
    // selected. Answers whether the text had to be cut.
    bool SetText(std::string_view text);
    std::size_t Limit() const { return limit_; }
    // A smaller limit cuts the text (and pulls the caret and anchor back with it).
    void SetLimit(std::size_t limit);

    // ---- caret and selection
    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::string SelectedText() const;
    // Positions beyond the text are pulled back to its end.
    void MoveCaret(std::size_t position, Extend extend);
    void Select(std::size_t anchor, std::size_t caret);
    void SelectAll() { Select(0, text_.size()); }
    // Word boundaries for Ctrl+Left / Ctrl+Right: the start of the word before the position,
    // and the start of the word after it (or the end).
    std::size_t PreviousWord(std::size_t position) const;
    std::size_t NextWord(std::size_t position) const;

    // ---- editing
    // Types one character at the caret. A selection is replaced (in either mode); otherwise
    // Overwrite replaces the character under the caret (a line break is never overwritten).
    // False, and no change, when the limit leaves no room.
    bool Type(char character, TypingMode mode);
    // Inserts text at the caret in place of the selection; answers how many characters were
    // taken (fewer than offered when the limit is reached or a single line ends; 0 means nothing
    // changed).
    std::size_t Insert(std::string_view text);
    // Each answers whether something was deleted.
    bool DeleteSelection();
    bool DeleteBackward(); // the selection, or the character before the caret
    bool DeleteForward();  // the selection, or the character at the caret

    bool CheckInvariants() const;

private:
    void Clamp();

    std::string text_;
    std::size_t limit_;
    Lines lines_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

// ---- line layout

// One line of laid-out text: the characters [start, start + length) without the line break
// that may end it.
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

enum class Wrap { Off, Words };

// The width in pixels of one character.
using AdvanceFunction = std::function<int(std::uint8_t)>;

// Breaks text at '\n' and, with Wrap::Words, also after the last blank that lets a line fit
// `width` (a word wider than the whole width is broken between characters; a line always holds
// at least one character, so any width makes progress). Blanks at a wrap stay at the end of the
// line they follow. Always at least one line (an empty text has one empty line).
std::vector<TextLine> LayoutLines(std::string_view text, int width, Wrap wrap,
                                  const AdvanceFunction& advance);

// The line that holds a text position: a position at a wrap point belongs to the next line.
std::size_t LineOfPosition(const std::vector<TextLine>& lines, std::size_t position);

// The position in a line nearest to x pixels from the line's start.
std::size_t PositionInLine(std::string_view text, const TextLine& line, int x,
                           const AdvanceFunction& advance);

// Pixels from the line's start to a position within it.
int OffsetInLine(std::string_view text, const TextLine& line, std::size_t position,
                 const AdvanceFunction& advance);

} // namespace host
