// Lines, tokens and backslash forms of the text files (text_lines.hpp).
#include "designer/text/text_lines.hpp"

namespace vesk::textfile {

namespace {

// 0xA0 is the no-break space of ISO 8859-1. The cast matters where char is signed, as that byte
// would otherwise be negative and match no case.
bool IsWhiteSpace(char c) {
    switch (static_cast<unsigned char>(c)) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0xA0:
        return true;
    default:
        return false;
    }
}

// The characters that may follow a backslash to make a form, per layout.
std::string_view FormLetters(Escapes kind) {
    // Escaping, unescaping and token splitting all take their letters from here, so a letter
    // changed for one layout changes for writing and reading together.
    switch (kind) {
    case Escapes::QUOTED:
        return "\"\\rn";
    case Escapes::HELP_TITLE:
    case Escapes::HELP_LINE:
    case Escapes::HELP_BROKEN_LINE:
        return "\\rns-";
    }
    return "";
}

// What `c` stands for after a backslash.
char FormCharacter(char letter) {
    switch (letter) {
    case 'r':
        return '\r';
    case 'n':
        return '\n';
    case 's':
        return ' ';
    default:
        return letter; // the quote, the backslash and the dash stand for themselves
    }
}

// A backslash before any other character is no form and stands for itself: in quoted text "\d"
// remains two characters.
bool StartsForm(std::string_view written, std::size_t at, std::string_view letters) {
    return written[at] == '\\' && at + 1 < written.size() &&
           letters.find(written[at + 1]) != std::string_view::npos;
}

} // namespace

// ---- lines

bool LineReader::ReadLine(std::string* line) {
    // A line end closing the text starts no further line: "a" and LF give one line, while a lone
    // LF gives one empty line.
    if (position >= text.size())
        return false;
    const std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        line->assign(text.substr(position));
        position = text.size();
    } else {
        line->assign(text.substr(position, end - position));
        position = end + 1;
        // CR LF counts as one end. LF CR counts as two, with an empty line between them.
        if (text[end] == '\r' && position < text.size() && text[position] == '\n')
            ++position;
    }
    ++lineNumber;
    return true;
}

// ---- tokens

std::vector<std::string> SplitTokens(std::string_view line, int most) {
    const std::string_view letters = FormLetters(Escapes::QUOTED);
    std::vector<std::string> tokens;
    std::size_t at = 0;
    // Once `most` tokens are found, the rest of the line is left unread.
    while (static_cast<int>(tokens.size()) < most) {
        while (at < line.size() && IsWhiteSpace(line[at]))
            ++at;
        if (at >= line.size())
            break;
        const std::size_t start = at;
        // A quote opens a quoted token only where a token starts; within a bare word it is an
        // ordinary character.
        if (line[at] == '"') {
            ++at;
            // Stepping over a whole form keeps \" from ending the token: "a\"b" gives a"b.
            // StartsForm requires a character after the backslash, so a step of two cannot pass
            // the end of the line. With no closing quote the token takes the rest of the line.
            while (at < line.size() && line[at] != '"')
                at += StartsForm(line, at, letters) ? 2 : 1;
            tokens.push_back(UnescapeText(line.substr(start + 1, at - start - 1), Escapes::QUOTED));
            if (at < line.size())
                ++at; // the closing quote
        } else {
            while (at < line.size() && !IsWhiteSpace(line[at]))
                ++at;
            tokens.emplace_back(line.substr(start, at - start));
        }
    }
    return tokens;
}

std::string QuoteText(std::string_view text) {
    return '"' + EscapeText(text, Escapes::QUOTED) + '"';
}

// ---- backslash forms

std::string EscapeText(std::string_view text, Escapes kind) {
    const std::string_view letters = FormLetters(kind);
    // What each character becomes, the backslashes decided afterwards: whether one must be
    // doubled depends on what is written after it.
    std::vector<std::string> written(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r')
            written[i] = "\\r";
        else if (c == '\n')
            written[i] = "\\n";
        else if (c == '"' && kind == Escapes::QUOTED)
            written[i] = "\\\"";
        else
            written[i] = std::string(1, c);
    }
    const bool helpLine = kind == Escapes::HELP_LINE || kind == Escapes::HELP_BROKEN_LINE;
    if (helpLine) {
        // HELP_BROKEN_LINE needs no such form, because WrapHelpText puts a backslash after the
        // blank, which is then not at the end of the line.
        if (kind == Escapes::HELP_LINE && !text.empty() && text.back() == ' ')
            written.back() = "\\s";
        // Escaping the first dash is enough: "--- x" is written "\--- x", which ReadHelpBlocks
        // does not take for a header.
        if (text.substr(0, 3) == "---")
            written.front() = "\\-";
    }
    // A single backslash at the end would turn the closing quote into a form, read as a line break
    // on a help line, or pair with the one WrapHelpText adds. Nothing follows a title, so there it
    // may stay single.
    const bool doubleAtEnd = kind != Escapes::HELP_TITLE;
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The next character is judged as written, since an escaped one begins with a backslash
        // itself. In a quoted text C:\new becomes C:\\new, because \n would read as a line feed,
        // while C:\dir stays as it is.
        if (text[i] == '\\') {
            const bool last = i + 1 == text.size();
            const bool beforeForm =
                !last && (written[i + 1][0] == '\\' ||
                          letters.find(written[i + 1][0]) != std::string_view::npos);
            out += (beforeForm || (last && doubleAtEnd)) ? "\\\\" : "\\";
        } else {
            out += written[i];
        }
    }
    return out;
}

std::string UnescapeText(std::string_view written, Escapes kind, bool* endsWithBreak) {
    const std::string_view letters = FormLetters(kind);
    std::string text;
    text.reserve(written.size());
    bool lineBreak = false;
    for (std::size_t at = 0; at < written.size(); ++at) {
        // Forms are tried first, so a doubled backslash at the end yields a backslash and no line
        // break. With three at the end, the first two give a backslash and the third is the break.
        if (StartsForm(written, at, letters)) {
            // The increment consumes the form's letter, so the loop does not read it again as
            // text.
            text += FormCharacter(written[++at]);
        } else if (kind != Escapes::QUOTED && kind != Escapes::HELP_TITLE && written[at] == '\\' &&
                   at + 1 == written.size()) {
            lineBreak = true;
        } else {
            text += written[at];
        }
    }
    // The break is not added to the text, only reported here; JoinHelpLines appends the CR LF.
    // Without a pointer the closing backslash is still dropped.
    if (endsWithBreak)
        *endsWithBreak = lineBreak;
    return text;
}

} // namespace vesk::textfile
