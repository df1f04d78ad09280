// host-demo driven headless by the fixture script: the whole program, as a person would use
// it, without a display. Also a failing check, which must name its line and fail the run.
#include "host/raster/png.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host::testing {
namespace {

// Runs the demo as a child process and judges it from outside, by exit status, printed lines and,
// after the full run, the pixels of its screenshot. RunDemo waits for the program to end, for
// about WAIT milliseconds at most, so the PNG can be read straight afterwards. The fixture's
// directory holds the screenshots and the scripts written by a test, and is removed after each
// test.
constexpr int WAIT = 30000;

class ScriptDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("vesk_script_demo_" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Standard error goes into the same pipe as standard output, so error lines turn up in
    // `output` too. Text is appended to `output`, not put in its place.
    int RunDemo(const std::string& script, const std::string& screenshot, std::string* output) {
        Child::Options options;
        options.mergeErrors = true;
        return RunProgram(
            {VESK_HOST_DEMO, "--headless", "--script", script, "--screenshot", screenshot}, options,
            WAIT, output);
    }

    std::filesystem::path directory_;
};

// Whether `lines` appear in `output` in this order (other lines may come between).
bool InOrder(const std::string& output, const std::vector<std::string>& lines) {
    std::istringstream in(output);
    std::string line;
    std::size_t next = 0;
    while (next < lines.size() && std::getline(in, line)) {
        // Adds 1 on an exact match, so `next` is the first line still to be found: output a, b, c
        // against a, c takes it through 1, 1, 2. The loop tests `next` first, so lines[next] stays
        // in range.
        next += line == lines[next];
    }
    return next == lines.size();
}

TEST_F(ScriptDemoTest, TheFixtureScriptPlaysThroughTheDemo) {
    std::string shot = (directory_ / "demo.png").string();
    std::string output;
    ASSERT_EQ(RunDemo(VESK_TEST_FIXTURES "/script_demo.txt", shot, &output), 0) << output;
    EXPECT_TRUE(InOrder(output, {"ready 640x480 headless", "activate Shapes", "click Shapes 44 239",
                                 "activate Text", "focus Field", "typed Field Hall\xC3\xB6",
                                 "typed Field Hall", "typed Field Hallo!", "moved Text 180 124",
                                 "activate Bitmaps", "click Bitmaps 160 109",
                                 "double-click Bitmaps 160 109", "quit", "exit 0"}))
        << output;
    Framebuffer screen;
    std::string error;
    ASSERT_TRUE(ReadPng(shot, &screen, &error)) << error;
    EXPECT_EQ(screen.Width(), 640);
    EXPECT_EQ(screen.Pixel(500, 200), 0x0050FFu); // the double click's mark
}

TEST_F(ScriptDemoTest, AFailedCheckNamesItsLineAndFailsTheRun) {
    std::string script = (directory_ / "bad.txt").string();
    std::ofstream(script) << "# wrong on purpose\nexpect-pixel 5 5 123456\nclick 60 100\n";
    std::string output;
    EXPECT_EQ(RunDemo(script, (directory_ / "bad.png").string(), &output), 1);
    EXPECT_NE(output.find(script + ":2: expect-pixel 5 5: expected 123456, found 3A6EA5"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("click Shapes"), std::string::npos) << "the script went on";
    std::ofstream(script) << "move 1 2\nfly 3 4\n";
    // RunProgram appends, so the first run's text would otherwise still be searched.
    output.clear();
    EXPECT_EQ(RunDemo(script, (directory_ / "bad.png").string(), &output), 1);
    EXPECT_NE(output.find(script + ":2: unknown command \"fly\""), std::string::npos) << output;
}

} // namespace
} // namespace host::testing
