// The names the code generator refuses, checked against the compiler itself: every macro the
// headers of generated source define and every name they declare in the global namespace
// must be refused, and so must every short prefix of the library's own global names. The
// compiler is run here, as generated source is compiled, on <ui_win.hpp> and the standard
// headers an application commonly includes beside it; the table the build derived is not read.
#include "designer/files/code_names.hpp"

#include "framework/item.hpp"
#include "generated_program.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>

using namespace vesk::codegen;

namespace {

const char PROBED_HEADERS[] = "#include <ui_win.hpp>\n"
                              "#include <cassert>\n"
                              "#include <cmath>\n"
                              "#include <csetjmp>\n"
                              "#include <csignal>\n"
                              "#include <cstdarg>\n"
                              "#include <iostream>\n";

class HeaderNames : public testing::Test {
protected:
    void SetUp() override { std::ofstream(dir / "probed.hpp") << PROBED_HEADERS; }

    // The compiler with the arguments generated source is compiled with, warnings off (a
    // warning made an error would pass for a name not found), then `extra`.
    RunResult Compile(const std::vector<std::string>& extra) {
        std::vector<std::string> words = GeneratedCompileCommand();
        words.push_back("-w");
        words.insert(words.end(), extra.begin(), extra.end());
        return RunProgram(words, dir.path);
    }

    // The preprocessed text of the probed headers (with line markers when `markers`).
    std::string Preprocessed(bool markers) {
        std::vector<std::string> extra{"-E", "-x", "c++", dir / "probed.hpp"};
        if (!markers)
            extra.insert(extra.begin(), "-P");
        const RunResult result = Compile(extra);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    // The names of `candidates` for which `pattern` (NAME stands for the name) compiles after
    // the probed headers: one line each, and a line the compiler reports no error on holds a
    // name it found.
    std::set<std::string> Found(const std::set<std::string>& candidates,
                                const std::string& pattern) {
        std::vector<std::string> order(candidates.begin(), candidates.end());
        std::string text = "#include \"probed.hpp\"\nnamespace vsk_probe {\n";
        for (const std::string& name : order) {
            std::string line;
            for (std::size_t from = 0;;) {
                const std::size_t at = pattern.find("NAME", from);
                line += pattern.substr(from, at - from);
                if (at == std::string::npos)
                    break;
                line += name;
                from = at + 4;
            }
            text += line + "\n";
        }
        text += "}\n";
        std::ofstream(dir / "probe.cpp") << text;
        const RunResult version = RunProgram({VESK_CXX_COMPILER, "--version"}, dir.path);
        const bool clang = version.out.find("clang") != std::string::npos;
        const RunResult result = Compile(
            {clang ? "-ferror-limit=0" : "-fmax-errors=0", "-fsyntax-only", dir / "probe.cpp"});
        std::set<std::size_t> failed;
        std::istringstream errors(result.err);
        for (std::string line; std::getline(errors, line);) {
            const std::size_t at = line.find("probe.cpp:");
            if (at == std::string::npos || line.find(": error") == std::string::npos)
                continue;
            failed.insert(std::strtoul(line.c_str() + at + 10, nullptr, 10));
        }
        std::set<std::string> found;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (!failed.count(i + 3)) // the first candidate is on line 3
                found.insert(order[i]);
        return found;
    }

    DesignerTempDir dir;
};

bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsWordCharacter(char c) {
    return IsWordStart(c) || (c >= '0' && c <= '9');
}

// Every identifier of `text` (in string literals too: a few harmless extra candidates).
std::set<std::string> Identifiers(const std::string& text) {
    std::set<std::string> words;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && IsWordCharacter(text[i]))
            ++i;
        if (IsWordStart(text[start]))
            words.insert(text.substr(start, i - start));
    }
    return words;
}

// The parts of a preprocessed text (with line markers) that come from the repository's files.
std::string ProjectParts(const std::string& text) {
    std::string parts;
    bool ours = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# ", 0) == 0 && line.find('"') != std::string::npos) {
            const std::size_t quote = line.find('"');
            ours = line.compare(quote + 1, std::string(VESK_SOURCE_DIR).size() + 1,
                                std::string(VESK_SOURCE_DIR) + "/") == 0;
            continue;
        }
        if (ours)
            parts += line + "\n";
    }
    return parts;
}

TEST_F(HeaderNames, EveryMacroIsRefused) {
    // Strict and GNU mode: "linux" and "unix" are macros only in the latter.
    for (const char* mode : {"-std=c++20", "-std=gnu++20"}) {
        const RunResult result = Compile({mode, "-dM", "-E", "-x", "c++", dir / "probed.hpp"});
        ASSERT_EQ(result.status, 0) << result.err;
        std::vector<std::string> accepted;
        std::size_t macros = 0;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("#define ", 0) != 0)
                continue;
            std::size_t end = 8;
            while (end < line.size() && IsWordCharacter(line[end]))
                ++end;
            const std::string name = line.substr(8, end - 8);
            ++macros;
            if (CheckFunctionName(name).empty() || CheckConstantName(name).empty())
                accepted.push_back(name);
        }
        EXPECT_GT(macros, 0u) << mode;
        EXPECT_EQ(accepted, std::vector<std::string>{}) << mode;
    }
}

TEST_F(HeaderNames, EveryGlobalNameIsRefused) {
    const std::string text = Preprocessed(false);
    std::set<std::string> accepted;
    for (const std::string& word : Identifiers(text))
        if (CheckFunctionName(word).empty())
            accepted.insert(word);
    ASSERT_FALSE(accepted.empty());
    // A namespace is declared, or aliased, by "namespace NAME".
    std::set<std::string> acceptedAfterNamespace;
    for (std::size_t at = text.find("namespace"); at != std::string::npos;
         at = text.find("namespace", at + 1)) {
        std::size_t start = at + 9;
        while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
            ++start;
        std::size_t end = start;
        while (end < text.size() && IsWordCharacter(text[end]))
            ++end;
        if (accepted.count(text.substr(start, end - start)))
            acceptedAfterNamespace.insert(text.substr(start, end - start));
    }
    // Names the probe must find, so that finding none of the accepted ones means something.
    const std::set<std::string> declared = {"printf", "FILE", "UI_WINDOW_OBJECT", "EV_EXIT",
                                            "IsIdentifier"};
    const std::set<std::string> namespaces = {"std", "vesk"};
    std::set<std::string> candidates = accepted;
    candidates.insert(declared.begin(), declared.end());
    EXPECT_EQ(Found(candidates, "using ::NAME;"), declared);
    candidates = acceptedAfterNamespace;
    candidates.insert(namespaces.begin(), namespaces.end());
    EXPECT_EQ(Found(candidates, "namespace vsk_probe_NAME = ::NAME;"), namespaces);
}

// A prefix of at most three capitals or digits before '_' that one of the library's global
// names uses marks a family of the library's names: a name of that family that does not exist
// yet is refused too.
TEST_F(HeaderNames, TheLibrarysShortPrefixesAreRefused) {
    std::set<std::string> prefixed;
    for (const std::string& word : Identifiers(ProjectParts(Preprocessed(true)))) {
        const std::size_t cut = word.find('_');
        if (cut == 0 || cut > 3 || cut == std::string::npos)
            continue;
        if (std::all_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(cut),
                        [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
            prefixed.insert(word);
    }
    const std::set<std::string> globals = Found(prefixed, "using ::NAME;");
    ASSERT_TRUE(globals.count("EV_EXIT") && globals.count("WF_NO_FLAGS"));
    std::set<std::string> prefixes;
    for (const std::string& name : globals)
        prefixes.insert(name.substr(0, name.find('_') + 1));
    std::vector<std::string> open;
    for (const std::string& prefix : prefixes)
        if (CheckFunctionName(prefix + "NOT_YET_A_NAME").find("library's prefix " + prefix) ==
            std::string::npos)
            open.push_back(prefix);
    EXPECT_EQ(open, std::vector<std::string>{});
}

// `vesk gen` prints each refusal as one warning that says why; the files are written without
// the names. These sentences are what the designer shows too.
TEST(GenReport, EachRefusedNameIsAWarningThatSaysWhy) {
    DesignerTempDir dir;
    const std::string resource = dir / "Demo.dat";
    {
        VSK_STORAGE storage(resource.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        PutWindowCode(storage, "MAIN", {"printf", "OnOk"}, {"std"}, {ID_WINDOW});
        PutStrings(storage, "~UI_HPP~MAIN",
                   {"const VSK_NUMBERID EOF = 0x0001;", "const VSK_NUMBERID ID_BUTTON = 0x0002;",
                    "const VSK_NUMBERID OK_BUTTON = 0x0003;", ""});
        ASSERT_EQ(storage.Save(0), 0);
    }
    const RunResult result = RunProgram({VESK_TOOL, "gen", resource}, dir.path);
    EXPECT_EQ(result.status, 0);
    const std::string warning = "vesk: " + resource + ": warning: ";
    EXPECT_EQ(result.err, warning +
                              "user function of window MAIN: the name \"printf\" is a name "
                              "of the C and C++ library; left out\n" +
                              warning +
                              "compare function of window MAIN: the name \"std\" is a "
                              "namespace of the C and C++ library; left out\n" +
                              warning +
                              "~UI_HPP~MAIN: the constant name \"EOF\" is a macro of "
                              "the C and C++ library headers; the line is left out\n" +
                              warning +
                              "~UI_HPP~MAIN: the constant name \"ID_BUTTON\" is the "
                              "library's own name; the line is left out\n");
    EXPECT_NE(ReadWholeFile(dir / "Demo.cpp").find(" OnOk("), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir / "Demo.hpp").find(" OK_BUTTON "), std::string::npos);
}

} // namespace
