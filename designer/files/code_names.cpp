/*
 * These checks decide which stored names and header lines may appear in generated C++, and each
 * answers with a refusal text that is empty on acceptance. Names pass through layers:
 * CheckIdentifier applies the language's rules, CheckGlobalName adds the header names, the
 * generated source's names and the reserved prefixes, and the public checks add what their kind of
 * name needs. CheckHeaderLine reads a line with a Scanner, then hands the name to those checks,
 * the number to ParseValue and the trailing comment to IsInertComment. The shared state is
 * constant: fixed lists and a map of header names built on first use.
 */
#include "designer/files/code_names.hpp"

#include "controls/object_table.hpp"
#include "framework/window_object.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace vesk::codegen {

namespace {

// The keywords of C++20, which cannot name anything.
constexpr std::string_view KEYWORDS[] = {
    "alignas",       "alignof",     "asm",       "auto",      "bool",         "break",
    "case",          "catch",       "char",      "char8_t",   "char16_t",     "char32_t",
    "class",         "concept",     "const",     "consteval", "constexpr",    "constinit",
    "const_cast",    "continue",    "co_await",  "co_return", "co_yield",     "decltype",
    "default",       "delete",      "do",        "double",    "dynamic_cast", "else",
    "enum",          "explicit",    "export",    "extern",    "false",        "float",
    "for",           "friend",      "goto",      "if",        "inline",       "int",
    "long",          "mutable",     "namespace", "new",       "noexcept",     "nullptr",
    "operator",      "private",     "protected", "public",    "register",     "reinterpret_cast",
    "requires",      "return",      "short",     "signed",    "sizeof",       "static",
    "static_assert", "static_cast", "struct",    "switch",    "template",     "this",
    "thread_local",  "throw",       "true",      "try",       "typedef",      "typeid",
    "typename",      "union",       "unsigned",  "using",     "virtual",      "void",
    "volatile",      "wchar_t",     "while",
};

// The alternative tokens: spellings of operators, never identifiers.
constexpr std::string_view ALTERNATIVE_TOKENS[] = {
    "and", "and_eq", "bitand", "bitor", "compl", "not", "not_eq", "or", "or_eq", "xor", "xor_eq",
};

// Identifiers with a meaning of their own in some places: in #if, after a declarator, at the
// start of a line of a module.
constexpr std::string_view SPECIAL_WORDS[] = {"defined", "final", "override", "import", "module"};

// The prefixes of the library's classes and of its global constants (one per flag word or
// family of numbers). A test checks, against the compiler, that every short prefix the
// library's global names use is here.
constexpr std::string_view LIBRARY_PREFIXES[] = {
    "UI_", "UIW_", "UID_", "VSK_",   "DGN_",                                 // classes
    "ID_", "EV_",  "Q_",   "NUMID_",                                         // numbers
    "AF_", "AT_",  "BF_",  "BS_",    "DC_",  "DM_",  "FNT_", "IF_",  "KEY_", // flags
    "MI_", "OF_",  "PM_",  "PS_",    "RC_",  "SBF_", "ST_",  "SYF_", "TF_",  "TH_", "WF_", "WS_",
};
// The prefix of the header's section guards: "#if defined(USE_MAIN)".
constexpr std::string_view GUARD_PREFIX = "USE_";
// Names the generated source declares itself.
constexpr std::string_view GENERATED_NAMES[] = {"v_jump_dummy"};

// Where a name of the headers comes from, by the letters header_names.cmake writes.
enum HeaderNameKind : char {
    COMPILER_MACRO = 'c',
    SYSTEM_MACRO = 'm',
    LIBRARY_MACRO = 'M',
    SYSTEM_NAMESPACE = 'n',
    LIBRARY_NAMESPACE = 'N',
    SYSTEM_NAME = 's',
    // CheckLibraryClassName accepts a class and its ID_ constant only under this kind, so a name
    // that is listed first under another letter is refused there.
    LIBRARY_NAME = 'L',
};

// The text completes a sentence that begins with the quoted name, so each reason starts with a
// verb. LIBRARY_NAME has no case of its own and shares the default with any letter not listed
// here.
const char* HeaderNameReason(char kind) {
    switch (kind) {
    case COMPILER_MACRO:
        return "is a macro the compiler defines";
    case SYSTEM_MACRO:
        return "is a macro of the C and C++ library headers";
    case LIBRARY_MACRO:
        return "is a macro of the library's headers";
    case SYSTEM_NAMESPACE:
        return "is a namespace of the C and C++ library";
    case LIBRARY_NAMESPACE:
        return "is a namespace of the library";
    case SYSTEM_NAME:
        return "is a name of the C and C++ library";
    default:
        return "is the library's own name";
    }
}

// The names of the headers, each with the first kind it is listed under.
const std::unordered_map<std::string_view, char>& HeaderNames() {
    struct Row {
        std::string_view name;
        char kind;
    };
    static constexpr Row ROWS[] = {
#include "designer/files/header_names.inc"
    };
    // Built once, on the first call. The keys are views of the text the rows refer to, not copies,
    // so that text has to live as long as the map; ROWS is static for this reason. When a name
    // occurs twice, emplace leaves the earlier entry alone, which makes the order of the rows
    // significant.
    static const std::unordered_map<std::string_view, char> names = [] {
        std::unordered_map<std::string_view, char> map;
        for (const Row& row : ROWS)
            map.emplace(row.name, row.kind);
        return map;
    }();
    return names;
}

// Compares whole names, with case: "Class" does not match the keyword "class".
bool Contains(const auto& list, std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// substr shortens the count to what the text has, so a text shorter than the prefix compares
// unequal instead of reading past its end: "UI" against "UI_" is false.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Makes any stored bytes printable inside a one-line message. A line feed becomes \x0A, and the
// quote and backslash are escaped too, so the end of the quoted text stays recognisable.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The bytes are taken as unsigned because they index HEX below: 0xE9 gives HEX[14] and HEX[9],
    // "E9", where a negative char would index before the array.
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

// The rules of the language itself.
Refusal CheckIdentifier(const std::string& name, const char* what) {
    const std::string subject = std::string(what) + " " + Quoted(name);
    if (!IsIdentifier(name.c_str()))
        return subject + " is not a C++ identifier";
    if (Contains(KEYWORDS, name))
        return subject + " is a C++ keyword";
    if (Contains(ALTERNATIVE_TOKENS, name))
        return subject + " is an alternative token of C++ (the spelling of an operator)";
    if (Contains(SPECIAL_WORDS, name))
        return subject + " has a meaning of its own in C++";
    if (name == "main")
        return subject + " would clash with the program's main";
    // The double underscore is refused at any position, so "a__b" fails as "_a" does.
    if (name[0] == '_' || name.find("__") != std::string::npos)
        return subject + " is reserved to the compiler and its library (a leading '_' or \"__\")";
    return {};
}

// The rules of CheckFunctionName: the language's, then the names of the headers, the generated
// source's and the library's prefixes.
Refusal CheckGlobalName(const std::string& name, const char* what) {
    // The language's rules come first, so a keyword or malformed name is reported as such before
    // any lookup.
    if (Refusal refusal = CheckIdentifier(name, what); !refusal.empty())
        return refusal;
    const std::string subject = std::string(what) + " " + Quoted(name);
    const auto& headerNames = HeaderNames();
    // Looked up before the prefixes, so a name the library really declares is reported as taken,
    // and the prefix message is left for names that merely look like the library's.
    if (const auto found = headerNames.find(name); found != headerNames.end())
        return subject + " " + HeaderNameReason(found->second);
    if (Contains(GENERATED_NAMES, name))
        return subject + " is a name of the generated source itself";
    for (std::string_view prefix : LIBRARY_PREFIXES)
        if (StartsWith(name, prefix))
            return subject + " uses the library's prefix " + std::string(prefix);
    // An application selects a section by defining a macro such as USE_MAIN. A function or
    // constant of that name would then be replaced by the preprocessor wherever it is written.
    if (StartsWith(name, GUARD_PREFIX))
        return subject + " uses the prefix USE_ of the header's section guards";
    return {};
}

// Only these two separate words. A carriage return or line feed is not skipped, so one between the
// words or after the ';' makes the line malformed.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A cursor over one header line.
struct Scanner {
    // A reference, not a copy: the line must outlive the scanner. `at` never passes text.size(),
    // because every step forward tests it first.
    const std::string& text;
    std::size_t at = 0;

    void SkipSpaces() {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
    }
    // Returns an empty string, without moving, when no word character is next. It does not tell
    // letters from digits, so the same call reads keywords, names and numbers, and the caller
    // judges the result.
    std::string Word() {
        const std::size_t start = at;
        while (at < text.size() && IsWordCharacter(text[at]))
            ++at;
        return text.substr(start, at - start);
    }
    // Moves on only when the character matches; after a false result the cursor is where it was.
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
// The maximum keeps a value from changing sign when the constant is compiled: 32767 and 0x7FFF
// pass, while 32768 and 0xFFFF do not fit 16 signed bits and are refused.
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
    // A bare "0x" is too short for this branch and is refused below as a number with a leading
    // zero.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        // Ten characters are the prefix and eight digits, so the value stays within 32 bits and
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
            // For "0x7FFF" the value runs 7, 127, 2047, 32767.
            value = value * 16 + static_cast<std::uint64_t>(digit);
        }
        return value <= maximum;
    }
    if (word.size() > 1 && word[0] == '0')
        return false;
    // Ten digits give at most 9999999999, which 64 bits hold, so a number too large for the type
    // is compared with the maximum as it is and cannot wrap round to a small one.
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
    // The question marks are escaped so that this literal is not itself read as a trigraph.
    return comment.find("\?\?/") == std::string_view::npos;
}

// True when the library's object table has a row that creates class `name`.
bool InLibraryObjectTable(const std::string& name) {
    // The row with ID_END closes the table. Rows without data or text are passed over, and the
    // test of text must come before the comparison, since a string cannot be compared with a null
    // pointer.
    for (const UI_ITEM* row = VSK_LibraryObjectTable(); row->value != ID_END; ++row)
        if (row->data && row->text && name == row->text)
            return true;
    return false;
}

} // namespace

Refusal CheckFunctionName(const std::string& name) {
    return CheckGlobalName(name, "the name");
}

Refusal CheckLibraryClassName(const std::string& name) {
    // Only the language's rules are applied here: CheckGlobalName would refuse the very prefixes
    // and header names that a library class must have.
    if (Refusal refusal = CheckIdentifier(name, "the class name"); !refusal.empty())
        return refusal;
    const std::string shortName = ShortClassName(name);
    // An unchanged name had neither prefix; an empty one was the prefix alone, such as "UI_".
    if (shortName == name || shortName.empty())
        return "the class name " + Quoted(name) + " is not named as the library's classes are";
    const auto& headerNames = HeaderNames();
    // For "UIW_X" the two names looked up are "UIW_X" and "ID_X". Both must be listed, and as
    // plain library names: a macro or namespace of that spelling does not count.
    for (const std::string& declared : {name, "ID_" + shortName}) {
        const auto found = headerNames.find(declared);
        if (found == headerNames.end() || found->second != LIBRARY_NAME)
            return "the class name " + Quoted(name) + ": the library's headers declare no " +
                   declared;
    }
    // The row is written as NAME::New: only a class the library's object table creates has
    // one (an abstract class such as UI_LAYOUT_CONSTRAINT has none).
    if (!InLibraryObjectTable(name))
        return "the class name " + Quoted(name) +
               " is not a class the library creates (it is not in the library's object table)";
    return {};
}

Refusal CheckDerivedClassName(const std::string& name) {
    if (Refusal refusal = CheckGlobalName(name, "the class name"); !refusal.empty())
        return refusal;
    // Without a library prefix the short name is the name itself.
    const std::string constant = "ID_" + name;
    // The class name can be free while its constant is not: if the headers declare ID_X, a derived
    // class X is refused, because its constant would define ID_X again.
    const auto& headerNames = HeaderNames();
    if (const auto found = headerNames.find(constant); found != headerNames.end())
        return "the class name " + Quoted(name) + " gives the constant " + constant + ", which " +
               HeaderNameReason(found->second);
    return {};
}

// At most one prefix is removed, and the two tests cannot both match, since they differ in the
// third character. "UI_" alone gives an empty string, which callers have to expect.
std::string ShortClassName(const std::string& className) {
    if (StartsWith(className, "UIW_"))
        return className.substr(4);
    if (StartsWith(className, "UI_"))
        return className.substr(3);
    return className;
}

Refusal CheckSectionName(const std::string& name) {
    // The empty name needs its own test, as all_of is true for an empty range. A leading digit is
    // allowed because USE_ stands before it: "3D" gives USE_3D.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsWordCharacter))
        return "the header object name " + Quoted(name) +
               " cannot follow \"USE_\" in a C++ identifier";
    return {};
}

Refusal CheckConstantName(const std::string& name) {
    return CheckGlobalName(name, "the constant name");
}

Refusal CheckDerivedConstantName(const std::string& name) {
    if (!StartsWith(name, "ID_"))
        return "the constant name " + Quoted(name) + " is not the ID_ constant of a derived class";
    // The rest after "ID_" is checked as a class name, since CheckGlobalName would refuse the
    // whole constant for its prefix. CheckDerivedClassName puts the "ID_" back and looks that up,
    // so the full constant is still compared with the header names.
    if (Refusal refusal = CheckDerivedClassName(name.substr(3)); !refusal.empty())
        return "the constant name " + Quoted(name) + ": " + refusal;
    return {};
}

// The shape up to the ';' is checked first, then the name, the value and last what follows the
// ';'. A line with several faults therefore reports the first in that order.
Refusal CheckHeaderLine(const std::string& line, HeaderConstant* constant, HeaderSection section) {
    const Refusal malformed =
        "the line " + Quoted(line) + " is not a constant definition (const TYPE NAME = VALUE;)";
    Scanner scan{line};
    // AtEnd is tested before line[scan.at] is read. A line that is just "const" gets past this
    // test and fails at the type, which is then empty.
    if (scan.Word() != "const" || (!scan.AtEnd() && !IsSpace(line[scan.at])))
        return malformed;
    scan.SkipSpaces();
    const std::string type = scan.Word();
    const auto known = std::find_if(CONSTANT_TYPES.begin(), CONSTANT_TYPES.end(),
                                    [&](const ConstantType& t) { return t.name == type; });
    if (known == CONSTANT_TYPES.end() || scan.AtEnd() || !IsSpace(line[scan.at]))
        return malformed;
    scan.SkipSpaces();
    const std::string name = scan.Word();
    scan.SkipSpaces();
    if (!scan.Take('='))
        return malformed;
    scan.SkipSpaces();
    // Word stops at the first character that is not a letter, digit or '_'. For "-1" it returns
    // nothing and for "1+2" just "1", so the missing ';' refuses both; "10L" is read whole and
    // refused by ParseValue.
    const std::string value = scan.Word();
    scan.SkipSpaces();
    if (!scan.Take(';'))
        return malformed;
    // The section decides which names are allowed: ID_ constants are required in DERIVED_OBJECTS
    // and refused in every other section, where ID_ is a reserved prefix.
    if (Refusal refusal = section == HeaderSection::DERIVED_OBJECTS ? CheckDerivedConstantName(name)
                                                                    : CheckConstantName(name);
        !refusal.empty())
        return refusal;
    if (!ParseValue(value, known->maximum))
        return "the line " + Quoted(line) + " has a value that is not a number " + type + " holds";
    scan.SkipSpaces();
    if (!scan.AtEnd()) {
        if (!scan.Take('/') || !scan.Take('/'))
            return malformed;
        if (!IsInertComment(std::string_view(line).substr(scan.at)))
            return "the line " + Quoted(line) +
                   " has a comment with a control character, a backslash or \"\?\?/\"";
    }
    // Written only once the whole line is accepted; after a refusal the caller's structure is
    // unchanged.
    if (constant)
        *constant = {type, name};
    return {};
}

Refusal CheckIncludeName(const std::string& name) {
    if (name.empty())
        return "the header file has no name";
    // Bytes from 0x80 up pass, so file names with accented letters are accepted.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\')
            return "the header file name " + Quoted(name) +
                   " cannot be written in an #include line (a quote, backslash or control "
                   "character)";
    if (name.find("//") != std::string::npos || name.find("/*") != std::string::npos)
        return "the header file name " + Quoted(name) + " cannot be written in an #include line";
    return {};
}

} // namespace vesk::codegen
