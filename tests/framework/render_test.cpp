// `vesk render`: a window built with `vesk build` from the JSON fixture is shown and written as
// PNG, which an outside reader (PIL) checks; bad input writes nothing; and the same window on
// the live SDL back end under Xvfb gives the same picture (skipped when Xvfb is missing).
#include "host/raster/color.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/png.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using host::testing::Child;
using host::testing::FindProgram;
using host::testing::RunProgram;
using host::testing::XvfbServer;

constexpr const char* PYTHON = "/usr/bin/python3";
constexpr int WAIT = 20000;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("vesk_render_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        file_ = (directory_ / "window.dat").string();
        ASSERT_EQ(
            Tool({"build", std::string(VESK_TEST_FIXTURES) + "/render/window.json", "-o", file_}),
            0);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    int Tool(std::vector<std::string> arguments, std::vector<std::string> environment = {},
             std::string* output = nullptr) {
        arguments.insert(arguments.begin(), VESK_TOOL);
        Child::Options options;
        options.environment = std::move(environment);
        options.mergeErrors = true;
        return RunProgram(arguments, options, WAIT, output);
    }

    std::filesystem::path directory_;
    std::string file_;
};

// The size and some pixels of a PNG as PIL reads them: "W H" then "R G B" per point.
std::string ReadWithPil(const std::string& png, const std::vector<host::Point>& points) {
    std::string script = "from PIL import Image; im = Image.open('" + png +
                         "').convert('RGB'); print(im.size[0], im.size[1]); ";
    for (const host::Point& p : points)
        script +=
            "print(*im.getpixel((" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")));";
    std::string output;
    Child::Options options;
    if (RunProgram({PYTHON, "-c", script}, options, WAIT, &output) != 0)
        return {};
    return output;
}

std::string Rgb(host::Color color) {
    return std::to_string(host::Red(color)) + " " + std::to_string(host::Green(color)) + " " +
           std::to_string(host::Blue(color));
}

TEST_F(RenderTest, TheStoredWindowIsWrittenAsPng) {
    const std::string png = (directory_ / "window.png").string();
    ASSERT_EQ(Tool({"render", file_, "main", "-o", png, "--screen", "640x480"}), 0);
    if (std::system((std::string(PYTHON) + " -c 'import PIL' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "python3-pil is not installed: the PNG is not checked from outside";
    // The window's stored region (4, 3) to (43, 14) in cells of the host display: the desktop
    // around it, the client's background inside, the inner window's too.
    const std::string seen = ReadWithPil(png, {{1, 1}, {200, 200}, {639, 479}});
    std::istringstream lines(seen);
    std::string size, desktop, client, corner;
    std::getline(lines, size);
    std::getline(lines, desktop);
    std::getline(lines, client);
    std::getline(lines, corner);
    EXPECT_EQ(size, "640 480");
    EXPECT_EQ(desktop, Rgb(host::Theme::Get(host::SystemColor::Desktop)));
    EXPECT_EQ(client, Rgb(host::Theme::Get(host::SystemColor::Window)));
    EXPECT_EQ(corner, Rgb(host::Theme::Get(host::SystemColor::Desktop)));
}

TEST_F(RenderTest, BadInputIsReportedAndWritesNothing) {
    const std::string png = (directory_ / "none.png").string();
    std::string output;
    EXPECT_EQ(Tool({"render", file_, "missing", "-o", png}, {}, &output), 1);
    EXPECT_NE(output.find("missing"), std::string::npos) << output;
    EXPECT_EQ(Tool({"render", (directory_ / "nothing.dat").string(), "main", "-o", png}), 1);
    EXPECT_EQ(Tool({"render", file_, "main", "-o", png, "--screen", "10x10"}, {}, &output), 1);
    EXPECT_EQ(Tool({"render", file_, "main"}), 1);
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(png + ".tmp"));
}

// A window whose stored advanced flags hold AF_NO_DESTROY (0x0010) is not deleted by the window
// manager; the command that made it deletes it, so nothing leaks (the sanitized build's leak
// checker fails the run otherwise) and the run says nothing.
TEST_F(RenderTest, AWindowTheManagerKeepsIsDeletedByTheCommand) {
    std::ifstream in(std::string(VESK_TEST_FIXTURES) + "/render/window.json");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string none = "\"advancedFlags\": []";
    ASSERT_NE(text.find(none), std::string::npos);
    text.replace(text.find(none), none.size(), "\"advancedFlags\": 16");
    const std::string json = (directory_ / "kept.json").string();
    const std::string kept = (directory_ / "kept.dat").string();
    std::ofstream(json) << text;
    ASSERT_EQ(Tool({"build", json, "-o", kept}), 0);
    std::string output;
    EXPECT_EQ(Tool({"render", kept, "main", "-o", (directory_ / "kept.png").string()}, {}, &output),
              0);
    EXPECT_EQ(output, "");
}

TEST_F(RenderTest, TheSameWindowShowsOnTheLiveBackEndUnderXvfb) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): the SDL back end is not "
                        "tested";
    const XvfbServer server(xvfb, "1024x768x24", WAIT);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";

    const std::string live = (directory_ / "live.png").string();
    const std::string still = (directory_ / "still.png").string();
    std::string output;
    ASSERT_EQ(Tool({"render", file_, "main", "-o", live, "--screen", "640x480", "--sdl"},
                   XvfbServer::ProgramEnvironment(server.display), &output),
              0)
        << output;
    ASSERT_EQ(Tool({"render", file_, "main", "-o", still, "--screen", "640x480"}), 0);
    host::Framebuffer a, b;
    std::string error;
    ASSERT_TRUE(host::ReadPng(live, &a, &error)) << error;
    ASSERT_TRUE(host::ReadPng(still, &b, &error)) << error;
    EXPECT_EQ(a.Width(), 640);
    EXPECT_TRUE(a == b) << "the live back end drew another picture";
}

} // namespace
