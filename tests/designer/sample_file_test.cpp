// examples/sample.dat, built from examples/sample.json by `vesk build`: a sound resource file
// whose every window `vesk render` shows, each as its own window on the screen (PIL, a reader
// outside our code, finds the window's frame and its title bar in the PNG), and whose message
// table and help texts the tool reads back.
#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr const char* PYTHON = "/usr/bin/python3";

// The bounding box of everything unlike the desktop (the top-left pixel), and how many rows of
// the title bar's colour (the pixel below the frame's top-left corner) run across it.
const char WINDOW_BOX[] = R"(import sys
from PIL import Image, ImageChops
image = Image.open(sys.argv[1]).convert("RGB")
desktop = image.getpixel((0, 0))
box = ImageChops.difference(image, Image.new("RGB", image.size, desktop)).getbbox()
if not box:
    print("empty")
    sys.exit(0)
left, top, right, bottom = box
title = image.getpixel((left + 4, top + 4))
rows = sum(1 for y in range(top, bottom) if image.getpixel(((left + right) // 2, y)) == title)
print("%d %d %d %d %d" % (left, top, right, bottom, rows))
)";

// The windows the sample stores, from the tool's own listing.
std::vector<std::string> StoredWindows(const DesignerTempDir& dir) {
    const RunResult listed =
        RunProgram({VESK_TOOL, "ls", VESK_SAMPLE_DATA, "~UIW_WINDOW"}, dir.path);
    EXPECT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> windows;
    const std::regex entry("- 1007 [0-9]+ ([A-Z_]+)\n");
    for (std::sregex_iterator it(listed.out.begin(), listed.out.end(), entry), end; it != end; ++it)
        windows.push_back((*it)[1]);
    return windows;
}

TEST(SampleFileTest, IsSoundAndHoldsMessagesAndHelp) {
    DesignerTempDir dir;
    const RunResult checked = RunProgram({VESK_TOOL, "check", VESK_SAMPLE_DATA}, dir.path);
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    const RunResult exported =
        RunProgram({VESK_TOOL, "export", VESK_SAMPLE_DATA, dir / "texts.txt"}, dir.path);
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(ReadWholeFile(dir / "texts.txt").find("Save the changes before closing?"),
              std::string::npos);
    const RunResult help = RunProgram(
        {VESK_TOOL, "export", VESK_SAMPLE_DATA, dir / "help.txt", "--help-contexts"}, dir.path);
    ASSERT_EQ(help.status, 0) << help.err;
    for (const char* title : {"Introduction", "Keys"})
        EXPECT_NE(ReadWholeFile(dir / "help.txt").find(title), std::string::npos) << title;
}

TEST(SampleFileTest, RenderShowsEachWindow) {
    DesignerTempDir dir;
    const std::vector<std::string> windows = StoredWindows(dir);
    ASSERT_EQ(windows, (std::vector<std::string>{"MAIN", "ABOUT"}));
    const bool havePil = RunProgram({PYTHON, "-c", "import PIL"}, dir.path).status == 0;
    {
        std::ofstream out(dir / "box.py");
        out << WINDOW_BOX;
    }
    std::vector<std::string> boxes;
    for (const std::string& window : windows) {
        const std::string png = dir / (window + ".png");
        const RunResult shown = RunProgram(
            {VESK_TOOL, "render", VESK_SAMPLE_DATA, window, "-o", png, "--screen", "640x400"},
            dir.path);
        ASSERT_EQ(shown.status, 0) << window << shown.err;
        if (!havePil)
            continue;
        const RunResult box = RunProgram({PYTHON, dir / "box.py", png}, dir.path);
        ASSERT_EQ(box.status, 0) << box.err;
        int left = 0, top = 0, right = 0, bottom = 0, titleRows = 0;
        ASSERT_EQ(std::sscanf(box.out.c_str(), "%d %d %d %d %d", &left, &top, &right, &bottom,
                              &titleRows),
                  5)
            << window << ": " << box.out;
        // A window of a few fields: well inside the screen, with a title bar of text height.
        EXPECT_GT(right - left, 200) << window;
        EXPECT_GT(bottom - top, 80) << window;
        EXPECT_LT(right - left, 600) << window;
        EXPECT_GE(titleRows, 12) << window;
        boxes.push_back(box.out);
    }
    if (!havePil)
        GTEST_SKIP() << "PIL is not installed: the windows were rendered but not looked at";
    EXPECT_NE(boxes[0], boxes[1]) << "both windows show the same";
}

} // namespace
