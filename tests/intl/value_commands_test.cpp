// `vesk date` and `vesk number` run as a user runs them: the printed day number, weekday and
// texts, and exit status 1 with the numbered error for texts that are not values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

// Runs the vesk tool as a child process and compares what it prints and its exit status with fixed
// expectations. Each test passes a word list to Vesk, which quotes the words into one shell
// command, reads the pipe to its end and only then collects the status. The fixture skips its
// tests when the tool cannot be found. Two tests walk tables of cases under LC_ALL=C, and the last
// takes its separators from a German environment instead of a --locale option.
struct ToolRun {
    // Stays -1 when the pipe cannot be opened or the tool does not exit normally; no exit status
    // equals it, so either case fails the status checks.
    int status = -1;
    std::string output; // standard output and standard error together
};

// A single quote inside the word closes the quoting, adds an escaped quote and reopens it: it's
// becomes 'it'\''s'. An empty word becomes '', so the blank date still arrives as an argument.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the tool with `words` under `environment` (assignments put before the command).
ToolRun Vesk(const std::vector<std::string>& words, const std::string& environment = "LC_ALL=C") {
    // The environment text goes in unquoted, so spaces separate assignments and a value must not
    // contain one.
    std::string command = "env -u VESK_LANG " + environment + " " + Quoted(VESK_TOOL);
    for (const std::string& word : words)
        command += " " + Quoted(word);
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ValueCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat info {};
        if (std::string(VESK_TOOL).empty() || stat(VESK_TOOL, &info) != 0)
            GTEST_SKIP() << "the vesk tool is not built";
    }
};

TEST_F(ValueCommandsTest, ValuesAreReadAndWrittenBack) {
    struct Case {
        std::vector<std::string> words;
        const char* output;
    };
    // The weekday follows from the day number modulo 7, with 0 for Monday: 2451545 leaves 5,
    // Saturday.
    const Case cases[] = {
        {{"date", "2000-01-01", "--locale", "dgn"}, "2451545 Saturday 2000-1-1\n"},
        {{"date", "4 July 1995", "--locale", "dgn", "--flags", "2"}, "2449903 Tuesday 4-7-1995\n"},
        {{"date", "1582-10-15", "--pattern", "%Y-%m-%d"}, "2299161 Friday 1582-10-15\n"},
        {{"date", "", "--locale", "dgn"}, "blank\n"},
        {{"number", "1234.5", "--locale", "dgn"}, "1234.5 1234.5\n"},
        {{"number", "--locale", "dgn", "--", "-0.25"}, "-0.25 -0.25\n"},
        // A lone negative number is the text to read, not an option.
        {{"number", "-6,525.65", "--locale", "US"}, "-6525.65 -6,525.65\n"},
        {{"number", "--locale", "US", "-.5"}, "-0.5 -0.5\n"},
        {{"number", "-,5", "--locale", "dgn"}, "-5 -5\n"},
        {{"number", "12", "--locale", "dgn"}, "12 12\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = Vesk(c.words);
        EXPECT_EQ(run.status, 0) << c.words[1];
        EXPECT_EQ(run.output, c.output) << c.words[1];
    }
}

TEST_F(ValueCommandsTest, InvalidTextsExitWithTheirNumberedError) {
    struct Case {
        std::vector<std::string> words;
        const char* expected; // part of the message
    };
    const Case cases[] = {
        {{"date", "Ma 5 1999", "--flags", "1"}, "(error 2)"},
        {{"date", "31/2/2000", "--flags", "2"}, "(error 1)"},
        {{"date", "1995-07-04 and more", "--pattern", "%Y-%m-%d"}, "(error 1)"},
        {{"date", "1/1/2000", "--locale", "NOSUCH"}, "no locale named"},
        {{"date", "1/1/2000", "--flags", "70000"}, "--flags"},
        {{"number", std::string(31, '7')}, "(error 2)"},
        {{"number", "none"}, "holds no digits"},
        {{"number", "-x5"}, "unknown option -x5"},
        {{"number", "-6", "-7"}, "too many arguments"},
    };
    for (const Case& c : cases) {
        ToolRun run = Vesk(c.words);
        EXPECT_EQ(run.status, 1) << c.words[1];
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        // Searching backwards from position 0 can match only at the start, so nothing may be
        // printed ahead of the prefix.
        EXPECT_EQ(run.output.rfind("vesk: ", 0), 0u) << run.output;
    }
}

// A user under a German POSIX locale types German separators.
TEST_F(ValueCommandsTest, GermanSettingsOfTheProcess) {
    FILE* locales = popen("locale -a 2>/dev/null", "r");
    std::string names;
    char buffer[256];
    while (locales != nullptr && std::fgets(buffer, sizeof buffer, locales) != nullptr)
        names += buffer;
    if (locales != nullptr)
        pclose(locales);
    // The list spells the codeset utf8, while the runs below request UTF-8.
    if (names.find("de_DE.utf8") == std::string::npos)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated on this machine";
    ToolRun run = Vesk({"number", "1.234,5"}, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "1234.5 1.234,5\n");
    run = Vesk({"date", "4.7.1995"}, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(run.status, 0);
    // Sixteen characters cover the day number, the weekday and both spaces; the date text after
    // them is left unchecked.
    EXPECT_EQ(run.output.substr(0, 16), "2449903 Tuesday ");
}

} // namespace
