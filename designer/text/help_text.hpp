// The text layout of help contexts. A context is written as a block:
//
//   | Line  | Content                                                        |
//   |-------|----------------------------------------------------------------|
//   | 1     | "--- " and the context's name                                  |
//   | 2     | its title                                                      |
//   | then  | its text, wrapped at blanks (WrapHelpText); an empty text is   |
//   |       | one empty line                                                 |
//
// No line separates blocks: the next header starts the next one. A line break of the text
// (CR LF) becomes a line ending with a lone backslash. Title and text lines use the backslash
// forms of text_lines.hpp, which every text needs only when it holds a lone CR or LF, a
// backslash before one of the form letters, a blank at the end of a written line or a line
// starting "---"; other texts are written exactly as the plain layout gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk::textfile {

struct HelpContextText {
    std::string name;
    std::string title;
    std::string text;
};

// Lines break at a blank; the first at index 76 or before, each later one at most 76
// characters after the previous break. The blank at a break is not written (reading puts it
// back). A word with no blank within the width is kept whole on a longer line.
inline constexpr std::size_t HELP_LINE_WIDTH = 76;

// The text's lines as written, without line ends.
std::vector<std::string> WrapHelpText(std::string_view text);

// Appends the block of `context`.
void WriteHelpBlock(std::string& out, const HelpContextText& context);

// Every context of `text`. A header is a line of "---", optional white space and at least
// one more character, which is the name; the next line is the title (empty at the end of the
// text); the text lines run to the next header. Joining them: an empty line is a line break,
// a line ending with a lone backslash ends with a line break, any other line but the last
// that does not end with a blank is followed by one. A text of one empty line is empty (the
// writer's form of an empty text).
std::vector<HelpContextText> ReadHelpBlocks(std::string_view text);

} // namespace vesk::textfile
