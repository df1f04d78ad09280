// docs/make-pictures.sh, run over this build tree into a fresh directory, writes every picture
// it names as a PNG, and names every picture docs/ holds, so that each of them can be made
// again from the current code. What the pictures show is not compared: they change with every
// drawing change, and the lead regenerates them after a merge.
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(VESK_BUILD_DIR) && defined(VESK_SOURCE_DIR)

namespace {

namespace fs = std::filesystem;

int RunShell(const std::vector<std::string>& argv, std::string* output) {
    host::testing::Child::Options options;
    options.mergeErrors = true;
    return host::testing::RunProgram(argv, options, 60000, output);
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    return in && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(DocPicturesTest, TheScriptWritesEveryPictureItNamesAndNamesEveryPictureOfDocs) {
    const fs::path docs = fs::path(VESK_SOURCE_DIR) / "docs";
    const std::string script = (docs / "make-pictures.sh").string();
    std::string listed;
    ASSERT_EQ(RunShell({"/bin/sh", script, "--list"}, &listed), 0) << listed;
    std::set<std::string> names;
    std::istringstream lines(listed);
    for (std::string name; std::getline(lines, name);)
        if (!name.empty())
            names.insert(name);
    ASSERT_FALSE(names.empty());

    char directory[] = "/tmp/vesk_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string output;
    const int status = RunShell({"/bin/sh", script, VESK_BUILD_DIR, directory}, &output);
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        EXPECT_TRUE(IsPng(entry.path())) << entry.path();
        written.insert(entry.path().filename().string());
    }
    fs::remove_all(directory);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(written, names);

    for (const fs::directory_entry& entry : fs::directory_iterator(docs)) {
        if (entry.path().extension() == ".png") {
            EXPECT_TRUE(names.count(entry.path().filename().string()))
                << entry.path().filename() << " is not made by make-pictures.sh";
        }
    }
}

} // namespace

#endif
