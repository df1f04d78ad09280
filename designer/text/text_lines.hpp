// The line and token level of the text import and export files: reading lines, splitting a
// line into tokens, and the backslash forms that let any text travel on one line.
//
// Everything here works on text held in memory (ISO 8859-1); reading and writing host files,
// and the code page of the file, are the callers' (text_encoding.hpp converts). Lines end with
// CR LF when written; when read, CR LF is one line end and a CR or an LF alone is one too, so
// an empty line between two LF-ended lines is kept and lines may be of any length.
//
// Backslash forms. A text is written as it is unless it holds a character that the layout
// would misread; only those are written as two characters:
//
//   | In             | Written | Why                                                |
//   |----------------|---------|----------------------------------------------------|
//   | double quote   | \"      | quoted texts only: the text would end there        |
//   | CR             | \r      | the line would end there (in help texts: one that  |
//   |                |         | is not part of a CR LF line break)                 |
//   | LF             | \n      | the same                                           |
//   | blank          | \s      | help texts only: a blank that ends a written line  |
//   | "-" of "---"   | \-      | help texts only: a line starting "---" is a header |
//   | backslash      | \\      | only when the written character after it is a      |
//   |                |         | backslash or one of the letters above, or when it  |
//   |                |         | ends the quoted text or help line                  |
//
// A backslash followed by anything else is an ordinary backslash, so "C:\dir" is written and
// read as it is. Reading undoes exactly these forms, so every text reads back as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::textfile {

// Every line the writers write ends with this.
inline constexpr std::string_view LINE_END = "\r\n";

// Hands out the lines of a text one by one.
class LineReader {
public:
    explicit LineReader(std::string_view whole) : text(whole) {}

    // The next line, without its line end; false when nothing is left to read.
    bool ReadLine(std::string* line);
    // The number of the line ReadLine gave last, from 1 (0 before the first).
    int LineNumber() const { return lineNumber; }

private:
    std::string_view text;
    std::size_t position = 0;
    int lineNumber = 0;
};

// At most this many tokens are taken from a line.
inline constexpr int MOST_TOKENS = 5;

// The tokens of a line: white space (blank, tab, LF, VT, FF, CR and the no-break space 0xA0)
// separates them; a token that begins with a double quote runs to the next double quote that
// is not written as \" (or to the end of the line) and is read without its quotes and with its
// backslash forms undone; any other token runs to the next white space. At most `most` tokens.
std::vector<std::string> SplitTokens(std::string_view line, int most = MOST_TOKENS);

// A text in double quotes, with the backslash forms of quoted texts.
std::string QuoteText(std::string_view text);

// ---- the forms themselves, for the layouts
// Which characters a layout writes in backslash form.
// HELP_LINE is a line of a help text, HELP_BROKEN_LINE one that a line break of the text
// ends (the writer puts the lone backslash after it).
enum class Escapes { QUOTED, HELP_TITLE, HELP_LINE, HELP_BROKEN_LINE };

// `text` with the forms of `kind`: QUOTED (quote, CR, LF), HELP_TITLE (CR, LF), HELP_LINE (CR,
// LF, a blank at its end, a leading "---") and HELP_BROKEN_LINE (CR, LF, a leading "---"). A
// backslash at the end is doubled except for HELP_TITLE, where a lone one means nothing.
std::string EscapeText(std::string_view text, Escapes kind);

// Undoes the forms of `kind` in `written`. For the help lines, `endsWithBreak` (when given)
// tells whether the line ended with a lone backslash, which is not part of the text.
std::string UnescapeText(std::string_view written, Escapes kind, bool* endsWithBreak = nullptr);

} // namespace vesk::textfile
