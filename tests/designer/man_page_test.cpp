// The manual pages as man shows them: each built page is well-formed roff by groff's own
// strictest check (every warning on), or by man(1) when groff is missing; each documents every
// command and option its program's --help names; and the converter keeps roff's special
// characters as text and refuses a faulty source, writing nothing.
#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

bool Installed(const std::string& program, const DesignerTempDir& dir) {
    return RunProgram({program, "--version"}, dir.path).status == 0;
}

// The page as text, 80 columns wide, with every roff warning reported in `warnings`. Empty
// with `skipped` set when neither groff nor man is installed.
std::string Rendered(const std::string& page, const DesignerTempDir& dir, std::string* warnings,
                     bool* skipped) {
    *skipped = false;
    RunResult ran;
    if (Installed("groff", dir)) {
        ran = RunProgram({"groff", "-man", "-Tutf8", "-ww", "-P-c", "-rLL=80n", page}, dir.path);
    } else if (Installed("man", dir)) {
        ran = RunProgram({"env", "MANWIDTH=80", "MAN_KEEP_FORMATTING=", "man", "--warnings=w", "-E",
                          "UTF-8", "-P", "cat", "-l", page},
                         dir.path);
    } else {
        *skipped = true;
        return "";
    }
    EXPECT_EQ(ran.status, 0) << page << ran.err;
    *warnings = ran.err;
    // Bold and underlined letters are overstruck in the terminal form: keep the letters.
    return std::regex_replace(ran.out, std::regex(".\b"), "");
}

std::string ManPage(const std::string& name) {
    return std::string(VESK_MAN_PAGES) + "/" + name + ".1";
}

TEST(ManPageTest, EachPageIsWellFormedAndNamesItsProgram) {
    DesignerTempDir dir;
    for (const char* name : {"vesk", "vesk-designer"}) {
        std::string warnings;
        bool skipped = false;
        const std::string text = Rendered(ManPage(name), dir, &warnings, &skipped);
        if (skipped)
            GTEST_SKIP() << "neither groff nor man is installed";
        EXPECT_EQ(warnings, "") << name;
        EXPECT_NE(text.find("NAME\n       " + std::string(name) + " - "), std::string::npos)
            << text;
        for (const char* section : {"SYNOPSIS\n", "DESCRIPTION\n", "OPTIONS\n", "SEE ALSO\n"})
            EXPECT_NE(text.find(section), std::string::npos) << name << ": " << section;
        EXPECT_NE(text.find("vesk " VESK_PROJECT_VERSION), std::string::npos) << text;
    }
}

// The words of a --help text that a page must document: the commands of the tool's usage
// (the first word of each line indented by two spaces, "image" with its second word) and
// the options of the designer's (each "--word" or "-x" that starts such a line).
std::vector<std::string> UsageWords(const std::string& usage) {
    std::vector<std::string> words;
    const std::regex line("\n  ((image )?[a-z]+|-[-a-z]*)");
    for (std::sregex_iterator it(usage.begin(), usage.end(), line), end; it != end; ++it)
        words.push_back((*it)[1]);
    return words;
}

TEST(ManPageTest, EachPageDocumentsWhatItsProgramsHelpNames) {
    DesignerTempDir dir;
    const struct {
        const char* name;
        std::string program;
    } cases[] = {{"vesk", VESK_TOOL}, {"vesk-designer", VESK_DESIGNER}};
    for (const auto& c : cases) {
        const RunResult help = RunProgram({c.program, "--help"}, dir.path);
        ASSERT_EQ(help.status, 0) << c.name << help.err;
        const std::vector<std::string> words = UsageWords(help.out);
        ASSERT_GT(words.size(), 5u) << help.out;
        std::string warnings;
        bool skipped = false;
        const std::string text = Rendered(ManPage(c.name), dir, &warnings, &skipped);
        if (skipped)
            GTEST_SKIP() << "neither groff nor man is installed";
        // A term of a tagged paragraph starts its line, indented by seven spaces.
        for (const std::string& word : words)
            EXPECT_NE(text.find("\n       " + word), std::string::npos)
                << c.name << " does not document " << word;
    }
}

// The converter run on `source`: its exit status, its error text, and the page it wrote ("" when
// it wrote none).
struct Converted {
    int status;
    std::string err;
    std::string page;
};
Converted Convert(const DesignerTempDir& dir, const std::string& source) {
    {
        std::ofstream out(dir / "page.1.txt", std::ios::binary);
        out << source;
    }
    std::filesystem::remove(dir / "page.1");
    const RunResult ran =
        RunProgram({VESK_MAN_ROFF, dir / "page.1.txt", dir / "page.1", "9.8.7"}, dir.path);
    const bool written = std::filesystem::exists(dir / "page.1");
    return {ran.status, ran.err, written ? dir / "page.1" : ""};
}

TEST(ManPageConverterTest, RoffsOwnCharactersStayText) {
    DesignerTempDir dir;
    const Converted converted = Convert(dir, "page(1) -- a page\n"
                                             "# SYNOPSIS\n"
                                             "| **page** [*FILE*]\n"
                                             "# DESCRIPTION\n"
                                             ".SH not a section\n"
                                             "'br not a request\n"
                                             "a \\fB backslash and a \\\"quote\n"
                                             ": **-x** *N*\n"
                                             "  .TP an indented dot\n"
                                             "```\n"
                                             ".nf\n"
                                             "  **kept** as written\n"
                                             "```\n"
                                             "# \"QUOTED\" TITLE\n"
                                             "end\n");
    ASSERT_EQ(converted.status, 0) << converted.err;
    ASSERT_NE(converted.page, "");
    std::string warnings;
    bool skipped = false;
    const std::string text = Rendered(converted.page, dir, &warnings, &skipped);
    if (skipped)
        GTEST_SKIP() << "neither groff nor man is installed";
    EXPECT_EQ(warnings, "");
    for (const char* shown :
         {"PAGE(1)", "page - a page", "page [FILE]", ".SH not a section 'br not a request",
          "a \\fB backslash and a \\\"quote", "-x N", ".TP an indented dot", ".nf",
          "**kept** as written", "\"QUOTED\" TITLE", "end", "vesk 9.8.7"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

TEST(ManPageConverterTest, AFaultySourceIsRefusedByLineAndWritesNothing) {
    DesignerTempDir dir;
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"", "line 1: the page is empty"},
        {"page -- no section\n", "line 1: must be \"name(SECTION) -- summary\""},
        {"page(1) -- a page\ntext **unclosed\n", "line 2: \"**\" is not closed"},
        {"page(1) -- a page\n\ntext *unclosed\n", "line 3: \"*\" is not closed"},
        {"page(1) -- a page\n  indented without a term\n",
         "line 2: an indented line belongs under"},
        {"page(1) -- a page\n```\nnever closed\n", "line 2: \"```\" is not closed"},
        {"page(1) -- a page\na\ttab\n", "line 2: a tab"},
    };
    for (const auto& c : cases) {
        const Converted converted = Convert(dir, c.source);
        EXPECT_EQ(converted.status, 1) << c.source;
        EXPECT_NE(converted.err.find(c.error), std::string::npos) << c.source << converted.err;
        EXPECT_EQ(converted.page, "") << c.source;
        EXPECT_FALSE(std::filesystem::exists(dir / "page.1.partial"));
    }
}

} // namespace
