// The default names of new objects, over a storage's directory alone: the first free number of
// the kind, whatever case the file's names are in, past names of windows not stored yet.
#include "designer_test_support.hpp"

#include "designer/service/default_name.hpp"

#include <gtest/gtest.h>

namespace {

// One row of the table test. `directory` is both where the `inFile` objects are written and where
// the free name is asked for, and `expected` is compared as a whole name. `name` becomes the end
// of the test's own name, so it must be unique and hold letters, digits or underscores.
struct NAME_CASE {
    const char* name;
    const char* directory;
    std::vector<std::string> inFile; // objects of `directory`
    std::vector<std::string> taken;  // open, not stored
    const char* expected;
};

class DefaultNameTest : public ::testing::TestWithParam<NAME_CASE> {};

TEST_P(DefaultNameTest, TheFirstFreeNumberOfTheKind) {
    const NAME_CASE& c = GetParam();
    MemoryStorage storage;
    // Two directories exist; the "~UI_BITMAP" row asks in one that was not made and still gets
    // number 1.
    storage.MakeDirectory("~UIW_WINDOW");
    storage.MakeDirectory("~UI_ICON");
    for (const std::string& object : c.inFile)
        PutStrings(storage, std::string(c.directory) + "~" + object, {object});
    // The search starts from a known place, for the window rows another directory than the one
    // asked about, so a move that was not undone shows below.
    storage.ChangeDirectory("~UI_ICON");
    // Cleared, so that the last check sees what the search itself left behind.
    storage.error = 0;
    EXPECT_EQ(DGN_DefaultName(storage, c.directory, nullptr, c.taken), c.expected);
    char current[64] = {};
    ASSERT_EQ(storage.CurrentDirectory(current, sizeof current), 0);
    EXPECT_STREQ(current, "~UI_ICON") << "the current directory is as it was";
    EXPECT_EQ(storage.error, 0);
}

// In OpenWindowsCount, WINDOW_2 is in the file and Window_1 is open, so 1 and 2 are gone and 3 is
// the answer. WINDOW_01 does not hold number 1, as it is another name than WINDOW_1.
INSTANTIATE_TEST_SUITE_P(
    Names, DefaultNameTest,
    ::testing::Values(
        NAME_CASE{"EmptyDirectory", "~UIW_WINDOW", {}, {}, "WINDOW_1"},
        NAME_CASE{"MissingDirectory", "~UI_BITMAP", {}, {}, "BITMAP_1"},
        NAME_CASE{"TheFirstGap", "~UIW_WINDOW", {"WINDOW_1", "WINDOW_3", "MAIN"}, {}, "WINDOW_2"},
        NAME_CASE{"CaseIsIgnored", "~UIW_WINDOW", {"window_1"}, {}, "WINDOW_2"},
        NAME_CASE{"OpenWindowsCount", "~UIW_WINDOW", {"WINDOW_2"}, {"Window_1"}, "WINDOW_3"},
        NAME_CASE{
            "OnlyTheExactNameCounts", "~UIW_WINDOW", {"WINDOW_01", "WINDOW_1X"}, {}, "WINDOW_1"},
        NAME_CASE{"IconsAreIcons", "~UI_ICON", {"ICON_1", "WINDOW_2"}, {}, "ICON_2"}),
    [](const ::testing::TestParamInfo<NAME_CASE>& param) { return param.param.name; });

TEST(DefaultPrefix, IsTheDirectorysKind) {
    // The last part of the path decides, so "~A~UI_HELP" gives HELP. A name without a prefix stays
    // whole, and an empty or null path falls back on OBJECT.
    const std::pair<const char*, const char*> cases[] = {
        {"~UIW_WINDOW", "WINDOW"},  {"~UI_ICON", "ICON"},     {"~UI_MOUSE", "MOUSE"},
        {"~UI_MESSAGE", "MESSAGE"}, {"~A~UI_HELP", "HELP"},   {"~", "OBJECT"},
        {nullptr, "OBJECT"},        {"~LANGUAGE", "LANGUAGE"}};
    for (const auto& [directory, prefix] : cases)
        EXPECT_EQ(DGN_DefaultPrefix(directory), prefix) << (directory ? directory : "(null)");
}

TEST(DefaultName, AGivenPrefixAndAFullDirectory) {
    DesignerTempDir folder;
    VSK_STORAGE storage((folder / "many.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    storage.MakeDirectory("~VSK_INTERNATIONAL");
    // Every number up to 300 is taken: the search goes on past them.
    for (int number = 1; number <= 300; ++number) {
        PutStrings(storage, "~VSK_INTERNATIONAL~LANGUAGE_" + std::to_string(number), {"x"});
        ASSERT_EQ(storage.error, 0) << number;
    }
    // The prefix is given here rather than derived from the directory, and no open names are
    // passed.
    EXPECT_EQ(DGN_DefaultName(storage, "~VSK_INTERNATIONAL", "LANGUAGE"), "LANGUAGE_301");
}

} // namespace
