// Help-context blocks of the text files (help_text.hpp).
#include "designer/text/help_text.hpp"

#include "designer/text/text_lines.hpp"

#include <cctype>
#include <optional>

namespace vesk::textfile {

namespace {

// A line break of the text: the LF of a CR LF pair. A lone CR or LF is an ordinary character
// written in backslash form.
bool IsBreakAt(std::string_view text, std::size_t at, std::size_t start) {
    return text[at] == '\n' && at > start && text[at - 1] == '\r';
}

// Where the piece from `start` ends, given the break position `limit` (text_lines' layout).
std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t limit) {
    const std::size_t length = text.size();
    std::size_t end = length - 1;
    if (limit < length) {
        // The last blank at or before the limit, but after the start: a blank at the start
        // itself would give an empty line, which reads as a line break.
        end = limit;
        while (end > start && text[end] != ' ')
            --end;
        if (end == start) {
            // No blank within the width: the word goes whole, up to the next blank.
            end = text.find(' ', limit);
            if (end == std::string_view::npos)
                end = length - 1;
        }
    }
    for (std::size_t at = start; at < end; ++at)
        if (IsBreakAt(text, at, start))
            return at;
    return end;
}

std::optional<std::string> HeaderName(const std::string& line) {
    if (line.compare(0, 3, "---") != 0)
        return std::nullopt;
    std::size_t at = 3;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
        ++at;
    if (at >= line.size())
        return std::nullopt;
    return line.substr(at);
}

// Joins the text lines of one context.
std::string JoinHelpLines(const std::vector<std::string>& lines) {
    if (lines.size() == 1 && lines[0].empty())
        return std::string();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) {
            text += "\r\n";
            continue;
        }
        bool lineBreak = false;
        text += UnescapeText(line, Escapes::HELP_LINE, &lineBreak);
        if (lineBreak)
            text += "\r\n";
        else if (i + 1 < lines.size() && line.back() != ' ')
            text += ' ';
    }
    return text;
}

} // namespace

std::vector<std::string> WrapHelpText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t limit = HELP_LINE_WIDTH;
    while (start < text.size()) {
        const std::size_t end = PieceEnd(text, start, limit);
        const bool last = end == text.size() - 1;
        if (IsBreakAt(text, end, start)) {
            lines.push_back(
                EscapeText(text.substr(start, end - 1 - start), Escapes::HELP_BROKEN_LINE) + "\\");
        } else if (text[end] == ' ' && !last) {
            lines.push_back(EscapeText(text.substr(start, end - start), Escapes::HELP_LINE));
        } else {
            lines.push_back(EscapeText(text.substr(start, end + 1 - start), Escapes::HELP_LINE));
        }
        start = end + 1;
        limit = end + HELP_LINE_WIDTH;
    }
    return lines;
}

void WriteHelpBlock(std::string& out, const HelpContextText& context) {
    out.append("--- ").append(context.name).append(LINE_END);
    out.append(EscapeText(context.title, Escapes::HELP_TITLE)).append(LINE_END);
    const std::vector<std::string> lines = WrapHelpText(context.text);
    if (lines.empty())
        out.append(LINE_END);
    for (const std::string& line : lines)
        out.append(line).append(LINE_END);
}

std::vector<HelpContextText> ReadHelpBlocks(std::string_view text) {
    std::vector<HelpContextText> contexts;
    std::vector<std::string> lines;
    LineReader reader(text);
    std::string line;
    bool inContext = false;
    bool wantTitle = false;
    const auto finish = [&] {
        if (inContext)
            contexts.back().text = JoinHelpLines(lines);
        lines.clear();
    };
    while (reader.ReadLine(&line)) {
        // The line after a header is the title, even one that looks like a header.
        if (wantTitle) {
            contexts.back().title = UnescapeText(line, Escapes::HELP_TITLE);
            wantTitle = false;
        } else if (const std::optional<std::string> name = HeaderName(line)) {
            finish();
            contexts.push_back({*name, std::string(), std::string()});
            inContext = true;
            wantTitle = true;
        } else if (inContext) {
            lines.push_back(line);
        }
    }
    finish();
    return contexts;
}

} // namespace vesk::textfile
