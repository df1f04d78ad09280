// Damaged text files, as `vesk import` meets them: the message tables and help contexts of the
// sample resource file are exported, one value the reader checks is changed in the text, and
// the import must refuse with that check's exact reason and leave the resource file byte for
// byte as it was. Each limit is tried at its boundary too: the longest name and text a file
// may hold are taken. Each refused case fails when its check is loosened in the reader (tried
// for every check in turn).
#include "tests/storage/run_tool.hpp"
#include "tests/storage/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

std::string SampleJson() {
    return (std::filesystem::path(VESK_TEST_FIXTURES).parent_path().parent_path().parent_path() /
            "examples/sample.json")
        .string();
}

void ReplaceFirst(std::string* text, const std::string& from, const std::string& to) {
    const std::size_t at = text->find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text->replace(at, from.size(), to);
}

struct TextDamage {
    const char* name;
    bool help; // a help-context file, else a message-table file
    std::function<void(std::string*)> change;
    const char* refusal; // empty: the changed file is taken
};

const std::string LONGEST_NAME(64, 'N');
const std::string LONGEST_TEXT(32767, 't');

const TextDamage DAMAGE[] = {
    // Table names.
    {"a table name of 64 characters", false,
     [](std::string* t) { ReplaceFirst(t, "SAMPLE\r\n", LONGEST_NAME + "\r\n"); }, ""},
    {"a table name of 65 characters", false,
     [](std::string* t) { ReplaceFirst(t, "SAMPLE\r\n", LONGEST_NAME + "N\r\n"); },
     "the table name \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\" cannot "
     "name an object (1 to 64 characters without ~ / \\ : or NUL)"},
    {"a table name leading out of its directory", false,
     [](std::string* t) { ReplaceFirst(t, "SAMPLE\r\n", "~UIW_WINDOW~MAIN\r\n"); },
     "the table name \"~UIW_WINDOW~MAIN\" cannot name an object (1 to 64 characters without ~ "
     "/ \\ : or NUL)"},
    {"a table named ..", false, [](std::string* t) { ReplaceFirst(t, "SAMPLE\r\n", "..\r\n"); },
     "the table name \"..\" cannot name an object (1 to 64 characters without ~ / \\ : or NUL)"},
    // Message texts.
    {"a message of 32,767 characters", false,
     [](std::string* t) {
         ReplaceFirst(t, "\"Hello, and welcome to Vesk.\"", "\"" + LONGEST_TEXT + "\"");
     },
     ""},
    {"a message of 32,768 characters", false,
     [](std::string* t) {
         ReplaceFirst(t, "\"Hello, and welcome to Vesk.\"", "\"" + LONGEST_TEXT + "t\"");
     },
     "a text of the table \"SAMPLE\" is longer than 32767 characters"},
    {"a message holding a NUL", false,
     [](std::string* t) { ReplaceFirst(t, "welcome", std::string("wel\0come", 8)); },
     "a text of the table \"SAMPLE\" holds a NUL character, which no stored text can"},
    // Help contexts.
    {"a help context named with a slash", true,
     [](std::string* t) { ReplaceFirst(t, "--- KEYS\r\n", "--- KEYS/ALL\r\n"); },
     "the help context name \"KEYS/ALL\" cannot name an object (1 to 64 characters without ~ / "
     "\\ : or NUL)"},
    {"a help title of 32,768 characters", true,
     [](std::string* t) { ReplaceFirst(t, "\r\nKeys\r\n", "\r\n" + LONGEST_TEXT + "t\r\n"); },
     "a text of the help context \"KEYS\" is longer than 32767 characters"},
    // The encoding: UTF-8 is taken as such, with its faults named by line.
    {"bytes that are not UTF-8 in a UTF-8 file", false,
     [](std::string* t) {
         t->insert(0, "\xEF\xBB\xBF");
         ReplaceFirst(t, "MSG_NOT_FOUND", "MSG_NOT_\xC3\xBF\xC3");
     },
     "line 4: the bytes are not valid UTF-8"},
    {"a character beyond ISO 8859-1", false,
     [](std::string* t) {
         t->insert(0, "\xEF\xBB\xBF");
         ReplaceFirst(t, "closing?", "closing\xC4\x80");
     },
     "line 5: the character U+0100 is not in ISO 8859-1, so no text can hold it"},
};

TEST(TextFileDamage, EachCheckedValueChangedGivesItsRefusal) {
    TempDir dir;
    const std::string sound = dir / "sample.dat";
    const Result built = RunTool({"build", SampleJson(), "-o", sound});
    ASSERT_EQ(built.status, 0) << built.err;
    const Result messages = RunTool({"export", sound, "-"});
    const Result help = RunTool({"export", sound, "-", "--help-contexts"});
    ASSERT_EQ(messages.status, 0) << messages.err;
    ASSERT_EQ(help.status, 0) << help.err;
    const std::vector<std::uint8_t> before = ReadFileBytes(sound);

    for (const TextDamage& damage : DAMAGE) {
        SCOPED_TRACE(damage.name);
        const std::string file = dir / "damaged.dat", text = dir / "changed.txt";
        std::filesystem::copy_file(sound, file, std::filesystem::copy_options::overwrite_existing);
        std::string changed = damage.help ? help.out : messages.out;
        damage.change(&changed);
        std::ofstream(text, std::ios::binary) << changed;
        const Result imported = RunTool({"import", file, text});
        if (*damage.refusal == '\0') {
            EXPECT_EQ(imported.status, 0) << imported.err;
            continue;
        }
        EXPECT_EQ(imported.status, 1);
        const bool decoding = std::string(damage.refusal).rfind("line ", 0) == 0;
        EXPECT_EQ(imported.err, "vesk: " + text + ": " + damage.refusal +
                                    (decoding ? "" : "; " + file + " is unchanged") + "\n");
        EXPECT_EQ(ReadFileBytes(file), before) << "the resource file changed";
    }
}

} // namespace
