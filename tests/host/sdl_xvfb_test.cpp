// The SDL back end under a real X server: starts Xvfb on a display it picks itself, runs
// host-demo on the sdl back end, clicks and types with xdotool, and checks what the program
// reported and what it drew (its own screenshot). Every wait is bounded and every child is
// killed at the end. Skipped, saying why, only when Xvfb or xdotool is not installed.
#include "host/raster/color.hpp"
#include "host/raster/png.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace host::testing {
namespace {

constexpr int WAIT = 15000; // milliseconds for any one step; normally far less is needed

class SdlXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_ = FindProgram("Xvfb");
        xdotool_ = FindProgram("xdotool");
        if (xvfb_.empty() || xdotool_.empty()) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (apt-get install xvfb xdotool); "
                            "the SDL back end is not tested";
        }
        directory_ =
            std::filesystem::temp_directory_path() / ("vesk_sdl_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override {
        demo_.reset();
        server_.reset();
        if (!directory_.empty()) {
            std::filesystem::remove_all(directory_);
        }
    }

    // Starts Xvfb on a free display that the server chooses; answers ":N".
    std::string StartServer() {
        server_ = std::make_unique<XvfbServer>(xvfb_, "1024x768x24", WAIT);
        return server_->display;
    }

    int Xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr) {
        std::vector<std::string> argv{xdotool_};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Child::Options options;
        options.environment = {"DISPLAY=" + display_};
        options.quiet = true;
        return RunProgram(argv, options, WAIT, output);
    }

    // The X window of host-demo, searched for until it appears.
    std::string FindWindow() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT);
        while (std::chrono::steady_clock::now() < deadline) {
            std::string output;
            if (Xdotool({"search", "--name", "^host-demo$"}, &output) == 0 && !output.empty()) {
                return output.substr(0, output.find('\n'));
            }
            usleep(100000);
        }
        return {};
    }

    std::string xvfb_, xdotool_, display_;
    std::filesystem::path directory_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<Child> demo_;
};

TEST_F(SdlXvfbTest, TheDemoTakesRealClicksAndTypingAndShowsThem) {
    display_ = StartServer();
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    std::string shot = (directory_ / "shot.png").string();
    Child::Options options;
    // Our own code's leaks are checked by the headless runs of the demo (script_demo_test).
    options.environment = XvfbServer::ProgramEnvironment(display_);
    options.captureOutput = true;
    demo_ = Child::Start({VESK_HOST_DEMO, "--sdl", "--screenshot", shot}, options);
    ASSERT_NE(demo_, nullptr);
    std::string seen;
    ASSERT_EQ(demo_->WaitForLine("ready", WAIT, &seen), "ready 640x480 sdl") << seen;
    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no host-demo window on " << display_;

    // A click in the Shapes frame (screen 60, 100 of the demo: its point 44, 239), then on
    // the field of the Text frame, typing, and Ctrl+Q.
    ASSERT_EQ(Xdotool({"mousemove", "--window", window, "60", "100", "click", "1"}), 0);
    EXPECT_EQ(demo_->WaitForLine("click ", WAIT, &seen), "click Shapes 44 239") << seen;
    ASSERT_EQ(Xdotool({"mousemove", "--window", window, "250", "400", "click", "1"}), 0);
    EXPECT_EQ(demo_->WaitForLine("focus ", WAIT, &seen), "focus Field") << seen;
    ASSERT_EQ(Xdotool({"type", "--delay", "40", "hi"}), 0);
    EXPECT_EQ(demo_->WaitForLine("typed Field hi", WAIT, &seen), "typed Field hi") << seen;
    ASSERT_EQ(Xdotool({"key", "ctrl+q"}), 0);
    EXPECT_EQ(demo_->WaitForLine("exit", WAIT, &seen), "exit 0") << seen;
    EXPECT_EQ(demo_->Wait(WAIT), 0);

    // What it drew: the click's red cross, the active Text frame above the inactive Shapes
    // frame, and dark text ink in the field.
    Framebuffer screen;
    std::string error;
    ASSERT_TRUE(ReadPng(shot, &screen, &error)) << error;
    ASSERT_EQ(screen.Width(), 640);
    EXPECT_EQ(screen.Pixel(60, 100), 0xE02020u);
    EXPECT_EQ(screen.Pixel(300, 236), Theme::Get(SystemColor::ActiveTitle));
    EXPECT_EQ(screen.Pixel(200, 30), Theme::Get(SystemColor::InactiveTitle));
    int ink = 0;
    for (int y = 388; y < 412; ++y) {
        for (int x = 194; x < 214; ++x) {
            ink += Green(screen.Pixel(x, y)) < 0x60;
        }
    }
    EXPECT_GT(ink, 10) << "no text in the field";
}

} // namespace
} // namespace host::testing
