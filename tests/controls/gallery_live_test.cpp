// The gallery on the live SDL back end under a real X server behaves as on the headless one:
// the scripted sessions behind docs/ pictures (choices made, a menu open, a list selection, a
// table cell edited) are played on both, and the two screens must be the same pixel for pixel.
// Alt+F4 at the end of each script closes the window, which ends the program on both back
// ends. Skipped, saying why, only when Xvfb is not installed.
#include "host/raster/framebuffer.hpp"
#include "host/raster/png.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(VESK_GALLERY) && defined(VESK_SOURCE_DIR)

namespace {

namespace fs = std::filesystem;
using host::testing::Child;
using host::testing::FindProgram;
using host::testing::RunProgram;
using host::testing::XvfbServer;

constexpr int WAIT = 20000;

struct Session {
    const char* script; // docs/pictures/NAME.script
    const char* window;
};

class GalleryLiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vesk-gallery-live-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    // Plays the session on one back end and answers the screen it left.
    host::Framebuffer Play(const Session& session, const std::string& backEnd,
                           const std::string& display) {
        const std::string name = std::string(session.script) + "-" + backEnd;
        const fs::path script = directory_ / (name + ".script");
        const fs::path shot = directory_ / (name + ".png");
        std::ifstream original(fs::path(VESK_SOURCE_DIR) / "docs" / "pictures" /
                               (std::string(session.script) + ".script"));
        std::ostringstream text;
        text << original.rdbuf() << "\nscreenshot \"" << shot.string() << "\"\nkey F4 alt\n";
        std::ofstream(script) << text.str();

        Child::Options options;
        options.mergeErrors = true;
        if (!display.empty())
            options.environment = XvfbServer::ProgramEnvironment(display);
        std::string output;
        const int status = RunProgram(
            {VESK_GALLERY, "--" + backEnd, "--window", session.window, "--script", script.string()},
            options, WAIT, &output);
        EXPECT_EQ(status, 0) << backEnd << ": " << output;
        host::Framebuffer screen;
        std::string error;
        EXPECT_TRUE(host::ReadPng(shot.string(), &screen, &error)) << backEnd << ": " << error;
        return screen;
    }

    fs::path directory_;
};

TEST_F(GalleryLiveTest, EverySessionLeavesTheSameScreenOnBothBackEnds) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): the SDL back end is not "
                        "tested";
    const XvfbServer server(xvfb, "1280x1024x24", WAIT);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    const Session sessions[] = {{"gallery-chosen", "gallery"},
                                {"gallery-menu", "gallery"},
                                {"lists-selection", "LISTS"},
                                {"table-editing", "LISTS"}};
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.script);
        const host::Framebuffer still = Play(session, "headless", {});
        const host::Framebuffer live = Play(session, "sdl", server.display);
        ASSERT_GT(still.Width(), 0);
        EXPECT_TRUE(live == still) << "the live back end left another screen";
    }
}

} // namespace

#endif
