// examples/hello built as an application's own build builds it: configured apart in a scratch
// folder against this build tree's exported package (find_package(vesk)), its resource file
// and generated source made by the tool at build time from a short hand-written hello.json
// (a window with a string field and a button, neither listing its code-generation objects),
// then run headless with a screenshot that PIL, a reader outside our code, opens and checks.
//
// Not under the sanitizers: the example is built with plain flags, and the sanitized libraries
// would need the sanitizer run-time at its link.
#include "designer_test_support.hpp"

#include "tests/sanitized.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

#ifdef VESK_TEST_SANITIZED
TEST(HelloExampleTest, BuildsAgainstTheBuildTreeAndShowsItsWindow) {
    GTEST_SKIP() << "built and run by the plain build";
}
#else
// Python with PIL, as Debian installs it (another python earlier on PATH may lack PIL).
constexpr const char* PYTHON = "/usr/bin/python3";

// What PIL says of the screenshot: "WIDTHxHEIGHT COLOURS", whether a window is there (pixels
// unlike the desktop's), then what its client area shows from top to bottom, one word for
// each band of rows holding dark ink: "button" when the band holds a filled face (a run of 30
// pixels of one colour that is neither the client's, the desktop's nor ink), "field" when a
// line of 100 pixels runs just above it (the frame of a string field), else "text".
const char CHECK_PNG[] = R"(import sys
from PIL import Image, ImageChops
image = Image.open(sys.argv[1]).convert("RGB")
width, height = image.size
desktop = image.getpixel((0, 0))
inside = sum(1 for x in range(0, width, 2) for y in range(0, height, 2)
             if image.getpixel((x, y)) != desktop)
colours = len(image.getcolors(width * height))
words = ["%dx%d %d %s" % (width, height, colours, "window" if inside > 1000 else "empty")]
box = ImageChops.difference(image, Image.new("RGB", image.size, desktop)).getbbox()
if box:
    left, top, right, bottom = box
    client_area = image.crop((left + 8, top + 8, right - 8, bottom - 8))
    w, h = client_area.size
    px = client_area.load()
    client = max(client_area.getcolors(w * h))[1]
    def ink(c): return max(c) < 80
    def longest_run(y, ok):
        best, run, last = 0, 0, None
        for x in range(w):
            c = px[x, y]
            run = run + 1 if c == last else 1
            last = c
            if ok(c): best = max(best, run)
        return best
    paint = lambda c: c != client and c != desktop and not ink(c)
    bands, start = [], None
    for y in range(h + 1):
        if y < h and any(ink(px[x, y]) for x in range(w)):
            start = y if start is None else start
        elif start is not None:
            bands.append((start, y - 1))
            start = None
    for first, last in bands:
        if any(longest_run(y, paint) >= 30 for y in range(first, last + 1)):
            words.append("button")
        elif any(longest_run(y, paint) >= 100 for y in range(max(0, first - 6), first)):
            words.append("field")
        else:
            words.append("text")
print(" ".join(words))
)";

TEST(HelloExampleTest, BuildsAgainstTheBuildTreeAndShowsItsWindow) {
    const std::string build = std::filesystem::path(VESK_DESIGNER_RESOURCES).parent_path();
    ASSERT_TRUE(std::filesystem::exists(build + "/vesk-config.cmake")) << build;
    DesignerTempDir dir;
    const std::string hello = dir / "build";
    const RunResult configured = RunProgram(
        {"cmake", "-S", std::string(VESK_SOURCE_DIR) + "/examples/hello", "-B", hello, "-G",
         "Ninja", "-Dvesk_DIR=" + build, std::string("-DCMAKE_CXX_COMPILER=") + VESK_CXX_COMPILER},
        dir.path);
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
    const RunResult built = RunProgram({"cmake", "--build", hello}, dir.path);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    for (const char* made : {"hello.dat", "hello.cpp", "hello.hpp", "hello"})
        EXPECT_TRUE(std::filesystem::exists(hello + "/" + made)) << made;

    const std::string png = dir / "hello.png";
    const RunResult ran =
        RunProgram({hello + "/hello", "--headless", "--screenshot", png}, dir.path);
    ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
    if (RunProgram({PYTHON, "-c", "import PIL"}, dir.path).status != 0)
        GTEST_SKIP() << "python3-pil is not installed";
    {
        std::ofstream script(dir / "check.py");
        script << CHECK_PNG;
    }
    const RunResult checked = RunProgram({PYTHON, dir / "check.py", png}, dir.path);
    ASSERT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out.substr(0, 8), "640x400 ") << checked.out;
    // The generated object table creates both stored objects: the string field above the
    // button, as hello.json places them.
    EXPECT_NE(checked.out.find(" window field button\n"), std::string::npos) << checked.out;
}
#endif

} // namespace
