// man-roff SOURCE OUTPUT VERSION: turns a manual page written in the small text form of
// docs/man/*.1.txt into roff for man(1). The form:
//
//   name(1) -- what the program does      the first line: the page's name, section and summary
//   # TITLE                               a section;  ## TITLE  a subsection
//   text lines                            a paragraph (a blank line ends it)
//   : TERM                                a tagged paragraph: TERM, then the indented lines
//     indented lines                      below it as its text
//   | line                                a line kept as it is (a synopsis, say)
//   ```  ...  ```                         a block shown as written, without markup
//
// In text, **word** is bold and *word* italic. Everything else is text: roff's own escape
// character, a dot or quote at the start of a line and "-" are written so that roff shows
// them instead of acting on them. A fault in the source (an unclosed mark, a line outside
// the form) is reported with its line number, and OUTPUT is then not written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `text` with roff's special characters made plain.
std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// `text` as a macro's quoted argument, in which a quote would end it.
std::string Quoted(const std::string& text) {
    std::string out;
    for (char c : Plain(text))
        out += c == '"' ? std::string("\\(dq") : std::string(1, c);
    return out;
}

// An output line of text: a dot or quote at its start would make it a request.
std::string TextLine(const std::string& text) {
    if (text.empty())
        return "\\&";
    return (text[0] == '.' || text[0] == '\'' ? "\\&" : "") + text;
}

// `text` with its **bold** and *italic* marks turned into font changes.
std::string Marked(const std::string& text, int line) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t mark = text.find('*', at);
        if (mark == std::string::npos) {
            out += Plain(text.substr(at));
            break;
        }
        out += Plain(text.substr(at, mark - at));
        const bool bold = text.compare(mark, 2, "**") == 0;
        const std::string closing = bold ? "**" : "*";
        const std::size_t start = mark + closing.size();
        const std::size_t end = text.find(closing, start);
        if (end == std::string::npos || end == start)
            throw SourceError("line " + std::to_string(line) + ": \"" + closing +
                              "\" is not closed");
        out += (bold ? "\\fB" : "\\fI") + Plain(text.substr(start, end - start)) + "\\fR";
        at = end + closing.size();
    }
    return TextLine(out);
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string Roff(const std::vector<std::string>& lines, const std::string& version) {
    if (lines.empty())
        throw SourceError("line 1: the page is empty");
    const std::string& first = lines[0];
    const std::size_t open = first.find('('), close = first.find(')'), dash = first.find(" -- ");
    if (open == std::string::npos || open == 0 || close != open + 2 || dash != close + 1)
        throw SourceError("line 1: must be \"name(SECTION) -- summary\"");
    const std::string name = first.substr(0, open), section = first.substr(open + 1, 1);
    std::ostringstream out;
    out << ".TH " << Plain(Upper(name)) << ' ' << section << " \"\" \"vesk " << Plain(version)
        << "\" \"Vesk manual\"\n.SH NAME\n"
        << Plain(name) << " \\- " << Marked(first.substr(dash + 4), 1) << '\n';

    enum class Block { NONE, TEXT, TERM, KEPT } block = Block::NONE;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i + 1);
        if (line.find('\t') != std::string::npos)
            throw SourceError("line " + std::to_string(number) + ": a tab; use spaces");
        if (block == Block::KEPT && line.rfind("| ", 0) != 0 && line != "|") {
            out << ".fi\n";
            block = Block::NONE;
        }
        if (line.empty()) {
            if (block == Block::TEXT)
                block = Block::NONE;
        } else if (line.rfind("## ", 0) == 0 || line.rfind("# ", 0) == 0) {
            const bool sub = line[1] == '#';
            out << (sub ? ".SS \"" : ".SH \"") << Quoted(line.substr(sub ? 3 : 2)) << "\"\n";
            block = Block::NONE;
        } else if (line == "```") {
            out << ".PP\n.RS 4\n.nf\n";
            std::size_t j = i + 1;
            for (; j < lines.size() && lines[j] != "```"; ++j)
                out << TextLine(Plain(lines[j])) << '\n';
            if (j == lines.size())
                throw SourceError("line " + std::to_string(number) + ": \"```\" is not closed");
            out << ".fi\n.RE\n";
            i = j;
            block = Block::NONE;
        } else if (line.rfind(": ", 0) == 0) {
            out << ".TP\n" << Marked(line.substr(2), number) << '\n';
            block = Block::TERM;
        } else if (line.rfind("| ", 0) == 0 || line == "|") {
            if (block != Block::KEPT)
                out << ".PP\n.nf\n";
            out << Marked(line.size() > 2 ? line.substr(2) : "", number) << '\n';
            block = Block::KEPT;
        } else if (line[0] == ' ') {
            if (block != Block::TERM)
                throw SourceError("line " + std::to_string(number) +
                                  ": an indented line belongs under a \": TERM\" line");
            out << Marked(line.substr(line.find_first_not_of(' ')), number) << '\n';
        } else {
            if (block != Block::TEXT)
                out << ".PP\n";
            out << Marked(line, number) << '\n';
            block = Block::TEXT;
        }
    }
    if (block == Block::KEPT)
        out << ".fi\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: man-roff SOURCE OUTPUT VERSION\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "man-roff: %s: cannot be read\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string roff;
    try {
        roff = Roff(lines, argv[3]);
    } catch (const SourceError& error) {
        std::fprintf(stderr, "man-roff: %s: %s\n", argv[1], error.what());
        return 1;
    }
    // Written under another name and renamed, so that a failed write leaves no half page.
    const std::string partial = std::string(argv[2]) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << roff;
        if (!out.flush()) {
            std::fprintf(stderr, "man-roff: %s: cannot be written\n", partial.c_str());
            std::remove(partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "man-roff: %s: cannot be written\n", argv[2]);
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
