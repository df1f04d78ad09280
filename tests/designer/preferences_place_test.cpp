// Where the designer keeps its preferences: in the user's configuration folder, not in the
// working directory; an older "vesk.cfg" in the working directory is still read until the
// first store.
//
// Every test of this executable runs with XDG_CONFIG_HOME set to a scratch folder (made before
// the first test, removed after the last), so that no test, and no designer a test starts,
// ever writes into the real home.
#include "designer_session.hpp"

#include "designer/app/preferences.hpp"

#include "storage/path.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

class ScratchConfigHome {
public:
    ScratchConfigHome() { setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1); }
    DesignerTempDir folder;
};
const ScratchConfigHome scratchConfigHome;

// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            saved_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(saved_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(PreferencesPlace, FolderFollowsTheBaseDirectoryRules) {
    const struct {
        std::optional<std::string> config, home;
        std::string folder;
    } cases[] = {
        {"/c/config", "/h", "/c/config/vesk"},        {"/c/config/", "/h", "/c/config/vesk"},
        {std::nullopt, "/h", "/h/.config/vesk"},      {"", "/h", "/h/.config/vesk"},
        {"relative/config", "/h", "/h/.config/vesk"}, {std::nullopt, std::nullopt, ""},
        {std::nullopt, "relative-home", ""},
    };
    for (const auto& c : cases) {
        ScopedVariable config("XDG_CONFIG_HOME", c.config);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(PreferencesFolder(), c.folder)
            << c.config.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

// A working directory of its own, an empty search path and a configuration folder not made
// yet: what each test below starts from.
class PreferencesPlaceTest : public ::testing::Test {
protected:
    PreferencesPlaceTest() : config("XDG_CONFIG_HOME", scratch / "config"), cwd(scratch / "work") {}
    static std::string Prepare(const DesignerTempDir& dir) {
        std::filesystem::create_directory(dir / "work");
        return dir / "work";
    }
    void SetUp() override {
        saved = UI_PATH::searchPath;
        UI_PATH::searchPath = nullptr;
    }
    void TearDown() override { UI_PATH::searchPath = saved; }

    DesignerTempDir scratch;
    ScopedVariable config;
    const std::string work = Prepare(scratch);
    WorkingDirectory cwd;
    UI_PATH* saved = nullptr;
};

TEST_F(PreferencesPlaceTest, AreStoredInTheConfigurationFolderAndReadBack) {
    DGN_PREFERENCES stored;
    stored.backups = 4;
    stored.defaultExtension = ".res";
    ASSERT_TRUE(WritePreferences(stored));
    EXPECT_TRUE(std::filesystem::exists(scratch / "config/vesk/vesk.cfg"));
    EXPECT_FALSE(std::filesystem::exists(work + "/vesk.cfg")) << "not in the working directory";
    DGN_PREFERENCES read;
    ASSERT_TRUE(ReadPreferences(read));
    EXPECT_EQ(read.backups, 4);
    EXPECT_EQ(read.defaultExtension, ".res");
}

TEST_F(PreferencesPlaceTest, AnOlderFileInTheWorkingDirectoryHoldsUntilTheFirstStore) {
    DGN_PREFERENCES old;
    old.backups = 2;
    {
        // An older designer's file: the same record in the working directory.
        ScopedVariable noConfig("XDG_CONFIG_HOME", std::nullopt);
        ScopedVariable noHome("HOME", std::nullopt);
        ASSERT_TRUE(WritePreferences(old));
    }
    ASSERT_TRUE(std::filesystem::exists(work + "/vesk.cfg"));
    DGN_PREFERENCES read;
    ASSERT_TRUE(ReadPreferences(read));
    EXPECT_EQ(read.backups, 2);

    DGN_PREFERENCES changed;
    changed.backups = 6;
    ASSERT_TRUE(WritePreferences(changed));
    ASSERT_TRUE(ReadPreferences(read));
    EXPECT_EQ(read.backups, 6) << "the configuration folder's file wins";
    // The older file is left as it was.
    DGN_PREFERENCES leftAlone;
    {
        ScopedVariable noConfig("XDG_CONFIG_HOME", std::nullopt);
        ScopedVariable noHome("HOME", std::nullopt);
        ASSERT_TRUE(ReadPreferences(leftAlone));
    }
    EXPECT_EQ(leftAlone.backups, 2);
}

TEST_F(PreferencesPlaceTest, AnUnusableConfigurationFolderWritesNothingElsewhere) {
    // A file where the folder should be: the folder cannot be made.
    std::filesystem::create_directories(scratch / "config");
    { std::ofstream blocker(scratch / "config/vesk"); }
    EXPECT_FALSE(WritePreferences(DGN_PREFERENCES()));
    EXPECT_FALSE(std::filesystem::exists(work + "/vesk.cfg"));
}

} // namespace
