// The SDL back end under a real X server: starts Xvfb on a display it picks itself, runs
// host-demo on the sdl back end, clicks and types with xdotool, and checks what the program
// reported and what it drew (its own screenshot). Every wait is bounded and every child is
// killed at the end. Skipped, saying why, only when Xvfb or xdotool is not installed.
#include "host/raster/color.hpp"
#include "host/raster/png.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <cstdio>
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
    std::string StartServer(const std::string& screen = "1024x768x24", int dpi = 0) {
        server_ = std::make_unique<XvfbServer>(xvfb_, screen, WAIT, dpi);
        return server_->display;
    }

    // Starts host-demo on the live back end with `extra` arguments and waits for its window.
    std::string StartDemo(const std::vector<std::string>& extra) {
        Child::Options options;
        options.environment = XvfbServer::ProgramEnvironment(display_);
        options.captureOutput = true;
        std::vector<std::string> argv{VESK_HOST_DEMO, "--sdl"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        demo_ = Child::Start(argv, options);
        if (demo_ == nullptr) {
            return {};
        }
        std::string seen;
        if (demo_->WaitForLine("ready", WAIT, &seen) != "ready 640x480 sdl") {
            ADD_FAILURE() << "host-demo did not start: " << seen;
            return {};
        }
        return FindWindow();
    }

    // The place and size of an X window, from xdotool's "Position: X,Y" and "Geometry: WxH".
    struct Geometry {
        int x = -1, y = -1, width = 0, height = 0;
    };
    Geometry WindowGeometry(const std::string& window) {
        std::string output;
        Geometry geometry;
        if (Xdotool({"getwindowgeometry", window}, &output) == 0) {
            std::size_t position = output.find("Position: ");
            std::size_t size = output.find("Geometry: ");
            if (position != std::string::npos && size != std::string::npos) {
                std::sscanf(output.c_str() + position, "Position: %d,%d", &geometry.x, &geometry.y);
                std::sscanf(output.c_str() + size, "Geometry: %dx%d", &geometry.width,
                            &geometry.height);
            }
        }
        return geometry;
    }

    // Clicks at a point of the window and answers the click the demo reports.
    std::string ClickAt(const std::string& window, int x, int y) {
        if (Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click",
                     "1"}) != 0) {
            return "xdotool failed";
        }
        std::string seen;
        return demo_->WaitForLine("click ", WAIT, &seen);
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

// A display of 1280 x 800 and a screen of 640 x 480 asked at scale 2: the window is made as
// large as fits (1066 x 800, keeping the screen's shape) and stays on the display; a click
// lands on the screen pixel under it. Resizing the window gives the screen the window's size
// at scale 2: the window system, the desktop and the system values all say so, windows the
// smaller screen no longer holds are moved onto it, and clicks land on the new screen.
TEST_F(SdlXvfbTest, TheWindowFitsTheDisplayAndResizingItResizesTheScreen) {
    display_ = StartServer("1280x800x24");
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    const std::string shot = (directory_ / "resized.png").string();
    const std::string window = StartDemo({"--scale", "2", "--screenshot", shot});
    ASSERT_FALSE(window.empty()) << "no host-demo window on " << display_;
    const Geometry fitted = WindowGeometry(window);
    EXPECT_EQ(fitted.width, 1066);
    EXPECT_EQ(fitted.height, 800);
    EXPECT_GE(fitted.x, 0);
    EXPECT_GE(fitted.y, 0);
    EXPECT_LE(fitted.x + fitted.width, 1280);
    EXPECT_LE(fitted.y + fitted.height, 800);
    // Screen 60, 100 (the demo's point 44, 239 in the Shapes frame) is shown 5/3 as far out.
    EXPECT_EQ(ClickAt(window, 101, 168), "click Shapes 44 239");

    std::string seen;
    // Twice the screen on both axes, as a user would make it by dragging the frame: the
    // screen keeps its size and is now shown at 2. Each click is at another place, so that
    // none is taken as the second of a double click.
    ASSERT_EQ(Xdotool({"windowsize", "--sync", window, "1280", "960"}), 0);
    EXPECT_EQ(ClickAt(window, 201, 281), "click Shapes 84 199");

    // Half as high: a screen of 640 x 240. Shapes (top 20, 320 high) and Bitmaps (top 20,
    // 290 high) go to the top edge; Text (top 226, 230 high) ends at the new bottom edge.
    ASSERT_EQ(Xdotool({"windowsize", "--sync", window, "1280", "480"}), 0);
    // Each top-level window hears of it, bottom first.
    for (const char* frame : {"Shapes", "Bitmaps", "Text"}) {
        const std::string line = demo_->WaitForLine(std::string("screen ") + frame, WAIT, &seen);
        const std::string at = frame == std::string("Shapes") ? "16,0"
                               : frame == std::string("Text") ? "180,10"
                                                              : "340,0";
        EXPECT_EQ(line, std::string("screen ") + frame +
                            " 640x240 desktop 640x240 values 640x240 at " + at)
            << seen;
    }
    // Screen 80, 120 is Shapes' point 64, 199 now that its top is at 0.
    EXPECT_EQ(ClickAt(window, 161, 241), "click Shapes 64 199");
    ASSERT_EQ(Xdotool({"key", "ctrl+q"}), 0);
    EXPECT_EQ(demo_->WaitForLine("exit", WAIT, &seen), "exit 0") << seen;
    EXPECT_EQ(demo_->Wait(WAIT), 0);

    // The program's own screenshot (at its scale, 2) is of the new screen, with the click's
    // red cross and the title bar of Shapes, active now, on the top row.
    Framebuffer screen;
    std::string error;
    ASSERT_TRUE(ReadPng(shot, &screen, &error)) << error;
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_EQ(screen.Height(), 480);
    EXPECT_EQ(screen.Pixel(160, 240), 0xE02020u);
    EXPECT_EQ(screen.Pixel(200, 4), Theme::Get(SystemColor::ActiveTitle));
}

// A display of twice the ordinary density and no --scale: the screen is shown at 2.
TEST_F(SdlXvfbTest, WithoutAScaleTheDisplayDensityChoosesIt) {
    display_ = StartServer("1600x1200x24", 192);
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    const std::string window = StartDemo({});
    ASSERT_FALSE(window.empty()) << "no host-demo window on " << display_;
    const Geometry fitted = WindowGeometry(window);
    EXPECT_EQ(fitted.width, 1280);
    EXPECT_EQ(fitted.height, 960);
    EXPECT_EQ(ClickAt(window, 121, 201), "click Shapes 44 239");
}

} // namespace
} // namespace host::testing
