// Every tour in resources/tours/ plays to its end and leaves what a user's session leaves: the
// resource file, sound by `vesk check`, its generated source and header, and a screenshot for
// each step; what it left is kept under the build's tour/ folder.
#include "tour.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

std::vector<std::string> TourNames() {
    std::vector<std::string> names;
    const std::string folder = std::string(VESK_SOURCE_DIR) + "/resources/tours";
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".script")
                names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The files the script's screenshot commands name.
std::vector<std::string> ScreenshotsOf(const std::string& name) {
    std::ifstream script(std::string(VESK_SOURCE_DIR) + "/resources/tours/" + name + ".script");
    const std::regex screenshot(R"re(^\s*screenshot\s+"?([^"\s]+)"?\s*$)re");
    std::vector<std::string> files;
    std::smatch match;
    for (std::string line; std::getline(script, line);)
        if (std::regex_match(line, match, screenshot))
            files.push_back(match[1]);
    return files;
}

class Tour : public testing::TestWithParam<std::string> {};

TEST_P(Tour, PlaysToItsEndAndLeavesASoundFileItsCodeAndAScreenshotPerStep) {
    const std::string& name = GetParam();
    const TourRun& run = PlayTour(name);
    KeepTour(name, run);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::string file = run.folder + "/" + name;
    for (const char* extension : {".dat", ".cpp", ".hpp"})
        EXPECT_TRUE(std::filesystem::exists(file + extension)) << name << extension;
    DesignerTempDir scratch;
    const RunResult check = RunProgram({VESK_TOOL, "check", file + ".dat"}, scratch.path);
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    const std::vector<std::string> screenshots = ScreenshotsOf(name);
    EXPECT_FALSE(screenshots.empty()) << "a tour shows each of its steps";
    for (const std::string& png : screenshots)
        EXPECT_TRUE(std::filesystem::exists(run.folder + "/" + png)) << png;
}

INSTANTIATE_TEST_SUITE_P(Tours, Tour, testing::ValuesIn(TourNames()),
                         [](const testing::TestParamInfo<std::string>& tour) {
                             std::string name = tour.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Tour);

} // namespace
