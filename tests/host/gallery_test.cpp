// host-gallery driven headless by a script on the pages with an open combo-box list and an
// open cascading menu: the script checks the open state on the screen, chooses as a person
// would, and the run must reach its end with the notifications heard and the screen changed.
#include "host/raster/color.hpp"
#include "host/raster/png.hpp"
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host::testing {
namespace {

constexpr int WAIT = 30000;

// "RRGGBB" as scripts write a colour.
std::string Hex(SystemColor which) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(Theme::Default(which)));
    return text;
}

struct Pixel {
    int x;
    int y;
    SystemColor color;
};

struct GalleryCase {
    const char* name;
    const char* page;
    std::vector<Pixel> before;        // checked by the script while the list or menu is open
    std::vector<std::string> actions; // script lines: what the person does
    std::vector<std::string> heard;   // standard output lines, in this order
    std::vector<Pixel> after;         // in the screenshot at the end
};

void PrintTo(const GalleryCase& test, std::ostream* out) {
    *out << test.name;
}

const GalleryCase CASES[] = {
    {"ComboListAndNotebook",
     "2",
     {{580, 180, SystemColor::Highlight}, {330, 353, SystemColor::Window}},
     {"click 500 200", "wait-idle", "click 253 288", "wait-idle"},
     {"ready headless", "control 72 2", "control 72 3", "control 80 1", "exit 0"},
     // The list closed; the field of the page turned away from is hidden.
     {{580, 180, SystemColor::DialogBackground}, {330, 353, SystemColor::DialogBackground}}},
    {"CascadingMenu",
     "3",
     {{255, 147, SystemColor::MenuHighlight}, {120, 124, SystemColor::MenuHighlight}},
     {"key Enter", "wait-idle"},
     {"ready headless", "control 32773 1 item 302", "exit 0"},
     // Both menus closed over the client.
     {{255, 147, SystemColor::DialogBackground}, {120, 124, SystemColor::DialogBackground}}},
};

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ =
            std::filesystem::temp_directory_path() / ("vesk_gallery_" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    int Run(const std::vector<std::string>& arguments, std::string* output) {
        std::vector<std::string> argv{VESK_HOST_GALLERY, "--headless"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Child::Options options;
        options.mergeErrors = true;
        return RunProgram(argv, options, WAIT, output);
    }

    std::filesystem::path directory_;
};

class GalleryPageTest : public GalleryTest, public ::testing::WithParamInterface<GalleryCase> {};

// Whether `lines` appear in `output` in this order (other lines may come between).
bool InOrder(const std::string& output, const std::vector<std::string>& lines) {
    std::istringstream in(output);
    std::string line;
    std::size_t next = 0;
    while (next < lines.size() && std::getline(in, line)) {
        next += line == lines[next];
    }
    return next == lines.size();
}

TEST_P(GalleryPageTest, AScriptChoosesInTheOpenControlAndRunsToTheEnd) {
    const GalleryCase& test = GetParam();
    const std::string script = (directory_ / "script.txt").string();
    const std::string shot = (directory_ / "gallery.png").string();
    {
        std::ofstream out(script);
        for (const Pixel& pixel : test.before) {
            out << "expect-pixel " << pixel.x << ' ' << pixel.y << ' ' << Hex(pixel.color) << '\n';
        }
        for (const std::string& action : test.actions) {
            out << action << '\n';
        }
    }
    std::string output;
    ASSERT_EQ(Run({"--page", test.page, "--script", script, "--screenshot", shot}, &output), 0)
        << output;
    EXPECT_TRUE(InOrder(output, test.heard)) << output;
    Framebuffer screen;
    std::string error;
    ASSERT_TRUE(ReadPng(shot, &screen, &error)) << error;
    ASSERT_EQ(screen.Width(), 640);
    for (const Pixel& pixel : test.after) {
        EXPECT_EQ(screen.Pixel(pixel.x, pixel.y), Theme::Default(pixel.color))
            << "at " << pixel.x << ", " << pixel.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, GalleryPageTest, ::testing::ValuesIn(CASES),
                         [](const auto& page) { return std::string(page.param.name); });

TEST_F(GalleryTest, APageThatDoesNotExistIsRefused) {
    for (const char* page : {"0", "4", "12", ""}) {
        std::string output;
        EXPECT_EQ(Run({"--page", page}, &output), 2) << page;
        EXPECT_NE(output.find("--page needs a page from 1 to 3"), std::string::npos) << output;
    }
    std::string output;
    EXPECT_EQ(Run({"--page"}, &output), 2);
    EXPECT_NE(output.find("--page needs a page"), std::string::npos) << output;
}

} // namespace
} // namespace host::testing
