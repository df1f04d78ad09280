/*
 * Decides which stored names and lines may become part of generated C++ text. Each check returns
 * an empty Refusal to accept, or a sentence saying what is wrong, which the generator lists or
 * gives as its error. Function, class and constant names share one set of identifier rules and add
 * their own. A header line is parsed from start to end against a single permitted form, so what
 * the form does not foresee is refused. The checks keep no state between calls.
 */
#include "designer/files/code_names.hpp"

#include "framework/window_object.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace vesk::codegen {

namespace {

// The keywords and alternative tokens of C++20, which cannot name anything, and the words
// with a meaning of their own in some places (defined, final, override, import, module).
constexpr std::string_view KEYWORDS[] = {
    "alignas",       "alignof",     "and",
    "and_eq",        "asm",         "auto",
    "bitand",        "bitor",       "bool",
    "break",         "case",        "catch",
    "char",          "char8_t",     "char16_t",
    "char32_t",      "class",       "compl",
    "concept",       "const",       "consteval",
    "constexpr",     "constinit",   "const_cast",
    "continue",      "co_await",    "co_return",
    "co_yield",      "decltype",    "default",
    "delete",        "do",          "double",
    "dynamic_cast",  "else",        "enum",
    "explicit",      "export",      "extern",
    "false",         "float",       "for",
    "friend",        "goto",        "if",
    "inline",        "int",         "long",
    "mutable",       "namespace",   "new",
    "noexcept",      "not",         "not_eq",
    "nullptr",       "operator",    "or",
    "or_eq",         "private",     "protected",
    "public",        "register",    "reinterpret_cast",
    "requires",      "return",      "short",
    "signed",        "sizeof",      "static",
    "static_assert", "static_cast", "struct",
    "switch",        "template",    "this",
    "thread_local",  "throw",       "true",
    "try",           "typedef",     "typeid",
    "typename",      "union",       "unsigned",
    "using",         "virtual",     "void",
    "volatile",      "wchar_t",     "while",
    "xor",           "xor_eq",      "defined",
    "final",         "override",    "import",
    "module",
};

// Names generated code depends on; a user's function of one of these names would hide or
// overload them.
constexpr std::string_view LIBRARY_PREFIXES[] = {"UI_", "UIW_", "UID_", "VSK_", "DGN_", "ID_"};
// Names the generated source uses that none of the prefixes above covers.
constexpr std::string_view LIBRARY_NAMES[] = {"EVENT_TYPE", "v_jump_dummy"};

bool Contains(const auto& list, std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// substr stops at the end of the text, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Makes stored bytes printable in a message: the byte 0xE9 comes out as \xE9, and quotes and
// backslashes are escaped the same way, so the end of the quoted part stays clear. The loop
// variable is unsigned because a negative char would give a negative index into HEX.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            static const char HEX[] = "0123456789ABCDEF";
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out + "\"";
}

// The rules shared by every name declared at namespace scope.
Refusal CheckIdentifier(const std::string& name, const char* what) {
    if (!IsIdentifier(name.c_str()))
        return std::string(what) + " " + Quoted(name) + " is not a C++ identifier";
    if (Contains(KEYWORDS, name))
        return std::string(what) + " " + Quoted(name) + " is a C++ keyword";
    if (name == "main")
        return std::string(what) + " \"main\" would clash with the program's main";
    if (name[0] == '_' || name.find("__") != std::string::npos)
        return std::string(what) + " " + Quoted(name) +
               " is reserved to the compiler and its library (a leading '_' or \"__\")";
    return {};
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Plain ASCII ranges, so the answer does not change with the locale and accented letters are not
// word characters.
bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A cursor over one header line.
struct Scanner {
    // A reference, so the line must outlive the scanner. `at` moves only while it is below the
    // size and never passes it, which is why AtEnd can test for equality.
    const std::string& text;
    std::size_t at = 0;

    void SkipSpaces() {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
    }
    // Gives an empty string, without moving, when no word starts here; the checks that follow
    // refuse an empty type or value.
    std::string Word() {
        const std::size_t start = at;
        while (at < text.size() && IsWordCharacter(text[at]))
            ++at;
        return text.substr(start, at - start);
    }
    // Moves only on a match, so after a false the cursor still stands at the unexpected character.
    bool Take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return at == text.size(); }
};

// The types a stored constant may have, with the largest value each holds.
struct ConstantType {
    std::string_view name;
    std::uint32_t maximum;
};
// Both types are 16 bits wide and signed, so the largest value is 32767; a larger one would not
// survive in the constant.
constexpr std::array<ConstantType, 2> CONSTANT_TYPES = {{
    {"VSK_NUMBERID", 0x7FFF},      // std::int16_t (intl/language.hpp)
    {"VSK_USER_OBJECTID", 0x7FFF}, // std::int16_t (framework/window_object.hpp)
}};

// "0", a decimal number without leading zeros (one would make it octal), or "0x" and up to
// eight hexadecimal digits. False when malformed or larger than `maximum`.
bool ParseValue(const std::string& word, std::uint32_t maximum) {
    if (word.empty())
        return false;
    std::uint64_t value = 0;
    // "0x" without digits is too short for this branch and is refused below for its leading zero.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        // The prefix and eight digits make ten characters. Eight digits fill at most 32 bits, so
        // the 64-bit sum cannot overflow.
        if (word.size() > 10)
            return false;
        for (std::size_t i = 2; i < word.size(); ++i) {
            const char c = word[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            value = value * 16 + static_cast<std::uint64_t>(digit);
        }
        return value <= maximum;
    }
    // "0" passes, while "010" is refused: a compiler would read it as 8.
    if (word.size() > 1 && word[0] == '0')
        return false;
    // Ten decimal digits can exceed 32 bits but not 64, so the comparison with `maximum` is made
    // on the true value.
    if (word.size() > 10)
        return false;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value <= maximum;
}

// The text after "//": printable ISO 8859-1 and tabs only, and nothing that splices the next
// line in.
bool IsInertComment(std::string_view comment) {
    for (unsigned char c : comment)
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c < 0xA0) || c == '\\')
            return false;
    // This sequence is the trigraph for a backslash, which at the end of a line would join the
    // next line to the comment. It is written with escapes so that it is not taken for a trigraph
    // here.
    return comment.find("\?\?/") == std::string_view::npos;
}

} // namespace

Refusal CheckFunctionName(const std::string& name) {
    if (Refusal refusal = CheckIdentifier(name, "the name"); !refusal.empty())
        return refusal;
    // Only functions are held to the prefixes. Class names may carry them, since the table also
    // lists the library's own classes.
    for (std::string_view prefix : LIBRARY_PREFIXES)
        if (StartsWith(name, prefix))
            return "the name " + Quoted(name) + " starts with the library's prefix \"" +
                   std::string(prefix) + "\"";
    if (Contains(LIBRARY_NAMES, name))
        return "the name " + Quoted(name) + " is used by the generated source itself";
    return {};
}

Refusal CheckClassName(const std::string& name) {
    if (Refusal refusal = CheckIdentifier(name, "the class name"); !refusal.empty())
        return refusal;
    // "UIW_" alone is a valid identifier, but it would leave the generated constant as a bare ID_.
    if (ShortClassName(name).empty())
        return "the class name " + Quoted(name) + " has no name after its prefix";
    return {};
}

// UIW_BUTTON gives BUTTON, UI_DATE gives DATE, and a name with neither prefix is returned whole.
std::string ShortClassName(const std::string& className) {
    if (StartsWith(className, "UIW_"))
        return className.substr(4);
    if (StartsWith(className, "UI_"))
        return className.substr(3);
    return className;
}

// Digits may come first, because the name is only used behind USE_: "2ND" gives USE_2ND.
Refusal CheckSectionName(const std::string& name) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsWordCharacter))
        return "the header object name " + Quoted(name) +
               " cannot follow \"USE_\" in a C++ identifier";
    return {};
}

Refusal CheckConstantName(const std::string& name) {
    return CheckIdentifier(name, "the constant name");
}

// Follows the line from left to right. For const VSK_NUMBERID NUM_A = 0x10; // note the words are
// the type VSK_NUMBERID, the name NUM_A and the value 0x10, which is 16 and fits; the comment is
// then checked on its own. Spaces or tabs are needed after const and after the type, and are
// optional elsewhere.
Refusal CheckHeaderLine(const std::string& line, HeaderConstant* constant) {
    const Refusal malformed =
        "the line " + Quoted(line) + " is not a constant definition (const TYPE NAME = VALUE;)";
    Scanner scan{line};
    if (scan.Word() != "const" || (!scan.AtEnd() && !IsSpace(line[scan.at])))
        return malformed;
    scan.SkipSpaces();
    const std::string type = scan.Word();
    const auto known = std::find_if(CONSTANT_TYPES.begin(), CONSTANT_TYPES.end(),
                                    [&](const ConstantType& t) { return t.name == type; });
    // AtEnd is tested before line[scan.at] is read, so a line that stops after its type is refused
    // without looking past its end.
    if (known == CONSTANT_TYPES.end() || scan.AtEnd() || !IsSpace(line[scan.at]))
        return malformed;
    scan.SkipSpaces();
    const std::string name = scan.Word();
    scan.SkipSpaces();
    if (!scan.Take('='))
        return malformed;
    scan.SkipSpaces();
    const std::string value = scan.Word();
    scan.SkipSpaces();
    if (!scan.Take(';'))
        return malformed;
    // The name is judged once the line has its shape up to the semicolon, so a line of another
    // kind gets the general message, not one about its name.
    if (Refusal refusal = CheckConstantName(name); !refusal.empty())
        return refusal;
    if (!ParseValue(value, known->maximum))
        return "the line " + Quoted(line) + " has a value that is not a number " + type + " holds";
    scan.SkipSpaces();
    // After the semicolon only a // comment may follow, so a second statement on the same line is
    // refused.
    if (!scan.AtEnd()) {
        if (!scan.Take('/') || !scan.Take('/'))
            return malformed;
        if (!IsInertComment(std::string_view(line).substr(scan.at)))
            return "the line " + Quoted(line) +
                   " has a comment with a control character, a backslash or \"\?\?/\"";
    }
    // Filled only for an accepted line, and null is allowed. AppendSection uses the name to find
    // constants defined twice.
    if (constant)
        *constant = {type, name};
    return {};
}

Refusal CheckIncludeName(const std::string& name) {
    if (name.empty())
        return "the header file has no name";
    // Bytes from 0x80 up pass, so a file name with accented letters is accepted.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\')
            return "the header file name " + Quoted(name) +
                   " cannot be written in an #include line (a quote, backslash or control "
                   "character)";
    // The C++ standard leaves the meaning of these sequences inside an include name to the
    // compiler.
    if (name.find("//") != std::string::npos || name.find("/*") != std::string::npos)
        return "the header file name " + Quoted(name) + " cannot be written in an #include line";
    return {};
}

} // namespace vesk::codegen
