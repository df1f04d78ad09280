// examples/hello built as an application's own build builds it: configured apart in a scratch
// folder against this build tree's exported package (find_package(vesk)), its resource file
// and generated source made by vesk_add_resources at build time from a short hand-written
// hello.json (a window with a string field and a button, neither listing its code-generation
// objects), then run headless with a screenshot that PIL, a reader outside our code, opens and
// checks. Then the same against an install in a scratch prefix: a scratch CMake project, and
// the example's Makefile with pkg-config; and the install's layout and its programs.
//
// Not under the sanitizers: the example is built with plain flags, and the sanitized libraries
// would need the sanitizer run-time at its link.
#include "designer_test_support.hpp"

#include "tests/sanitized.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#ifdef VESK_TEST_SANITIZED
TEST(HelloExampleTest, BuildsAgainstTheBuildTreeAndShowsItsWindow) {
    GTEST_SKIP() << "built and run by the plain build";
}
TEST(InstalledVeskTest, AScratchCMakeProjectBuildsAndShowsItsWindow) {
    GTEST_SKIP() << "built and run by the plain build";
}
TEST(InstalledVeskTest, TheMakefileBuildsWithPkgConfigAndShowsItsWindow) {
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

// The library's build tree, where its package files are.
std::string BuildTree() {
    return std::filesystem::path(VESK_DESIGNER_RESOURCES).parent_path();
}

// A copy of examples/hello in `folder`, so that a test may change its files.
void CopyExample(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const char* name : {"CMakeLists.txt", "main.cpp", "hello.json", "Makefile"})
        std::filesystem::copy_file(std::string(VESK_SOURCE_DIR) + "/examples/hello/" + name,
                                   folder + "/" + name);
}

void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

RunResult Configure(const DesignerTempDir& dir, const std::string& source, const std::string& build,
                    const std::string& packageOption) {
    return RunProgram({"cmake", "-S", source, "-B", build, "-G", "Ninja", packageOption,
                       std::string("-DCMAKE_CXX_COMPILER=") + VESK_CXX_COMPILER},
                      dir.path);
}

// Runs `program` headless with a screenshot and answers what PIL reads from it (see
// CHECK_PNG), or "" after a failure it has reported. `skipped` is set when PIL is missing.
std::string ShowAndRead(const DesignerTempDir& dir, const std::string& program, bool* skipped) {
    const std::string png = dir / "hello.png";
    const RunResult ran = RunProgram({program, "--headless", "--screenshot", png}, dir.path);
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    *skipped = RunProgram({PYTHON, "-c", "import PIL"}, dir.path).status != 0;
    if (ran.status != 0 || *skipped)
        return "";
    WriteFile(dir / "check.py", CHECK_PNG);
    const RunResult checked = RunProgram({PYTHON, dir / "check.py", png}, dir.path);
    EXPECT_EQ(checked.status, 0) << checked.err;
    std::filesystem::remove(png);
    return checked.out;
}

// The window hello.json describes: the string field above the button, on a 640x400 screen.
void ExpectHelloWindow(const std::string& seen) {
    EXPECT_EQ(seen.substr(0, 8), "640x400 ") << seen;
    EXPECT_NE(seen.find(" window field button\n"), std::string::npos) << seen;
}

TEST(HelloExampleTest, BuildsAgainstTheBuildTreeAndShowsItsWindow) {
    const std::string build = BuildTree();
    ASSERT_TRUE(std::filesystem::exists(build + "/vesk-config.cmake")) << build;
    DesignerTempDir dir;
    const std::string source = dir / "source", hello = dir / "build";
    CopyExample(source);
    const RunResult configured = Configure(dir, source, hello, "-Dvesk_DIR=" + build);
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
    const RunResult built = RunProgram({"cmake", "--build", hello}, dir.path);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    // vesk_add_resources: the resource file beside the program, the generated files in the
    // target's own folder.
    for (const char* made : {"hello", "hello.dat", "vesk_resources/hello/hello.dat",
                             "vesk_resources/hello/hello.cpp", "vesk_resources/hello/hello.hpp"})
        EXPECT_TRUE(std::filesystem::exists(hello + "/" + made)) << made;
    bool skipped = false;
    const std::string seen = ShowAndRead(dir, hello + "/hello", &skipped);
    if (!skipped)
        ExpectHelloWindow(seen);
    // Installed, the program finds its resource file beside itself.
    const std::string installedHello = dir / "prefix";
    const RunResult installed =
        RunProgram({"cmake", "--install", hello, "--prefix", installedHello}, dir.path);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    EXPECT_TRUE(std::filesystem::exists(installedHello + "/bin/hello.dat"));
    const RunResult ranInstalled =
        RunProgram({installedHello + "/bin/hello", "--headless"}, dir.path);
    EXPECT_EQ(ranInstalled.status, 0) << ranInstalled.out << ranInstalled.err;

    // Nothing runs again while the input stays; a changed input builds and generates again.
    const RunResult again = RunProgram({"cmake", "--build", hello}, dir.path);
    EXPECT_NE(again.out.find("no work to do"), std::string::npos) << again.out;
    std::string json = ReadWholeFile(source + "/hello.json");
    json.replace(json.find("Hello from Vesk!"), 16, "Changed");
    WriteFile(source + "/hello.json", json);
    const RunResult changed = RunProgram({"cmake", "--build", hello}, dir.path);
    ASSERT_EQ(changed.status, 0) << changed.out << changed.err;
    EXPECT_NE(changed.out.find("Building hello.dat"), std::string::npos) << changed.out;
    EXPECT_EQ(ReadWholeFile(hello + "/hello.dat"),
              ReadWholeFile(hello + "/vesk_resources/hello/hello.dat"));

    // A resource file itself (.dat) serves as well as its text form.
    std::filesystem::copy_file(hello + "/hello.dat", source + "/hello.dat");
    std::string lists = ReadWholeFile(source + "/CMakeLists.txt");
    lists.replace(lists.find("(hello hello.json"), 17, "(hello hello.dat");
    WriteFile(source + "/CMakeLists.txt", lists);
    std::filesystem::remove(source + "/hello.json");
    const RunResult fromData = RunProgram({"cmake", "--build", hello}, dir.path);
    ASSERT_EQ(fromData.status, 0) << fromData.out << fromData.err;
    EXPECT_EQ(RunProgram({hello + "/hello", "--headless"}, dir.path).status, 0);
}

// ---- against an install
// One install into a scratch prefix for the whole suite, as `cmake --install` makes it.
class InstalledVeskTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new DesignerTempDir;
        installed =
            RunProgram({"cmake", "--install", BuildTree(), "--prefix", Prefix()}, dir->path);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override { ASSERT_EQ(installed.status, 0) << installed.out << installed.err; }
    static std::string Prefix() { return *dir / "prefix"; }

    static DesignerTempDir* dir;
    static RunResult installed;
};
DesignerTempDir* InstalledVeskTest::dir = nullptr;
RunResult InstalledVeskTest::installed;

TEST_F(InstalledVeskTest, FollowsTheGnuInstallDirectories) {
    for (const char* file :
         {"bin/vesk", "bin/vesk-designer", "share/vesk/p_servic.vsk", "share/vesk/p_store.vsk",
          "include/vesk/ui_win.hpp", "include/vesk/host/startup.hpp",
          "include/vesk/controls/controls.hpp", "share/doc/vesk/README.md",
          VESK_INSTALL_LIBDIR "/cmake/vesk/vesk-config.cmake",
          VESK_INSTALL_LIBDIR "/cmake/vesk/vesk-resources.cmake",
          VESK_INSTALL_LIBDIR "/pkgconfig/vesk.pc", VESK_INSTALL_LIBDIR "/vesk/vesk-sdl.so",
          "share/man/man1/vesk.1.gz", "share/man/man1/vesk-designer.1.gz"})
        EXPECT_TRUE(std::filesystem::exists(Prefix() + "/" + file)) << file;
    EXPECT_FALSE(std::filesystem::exists(Prefix() + "/bin/p_servic.vsk"));
}

TEST_F(InstalledVeskTest, ProgramsTellTheirVersion) {
    const struct {
        const char* program;
        const char* line;
    } cases[] = {{"vesk", "vesk "}, {"vesk-designer", "vesk-designer "}};
    for (const auto& c : cases) {
        const RunResult ran = RunProgram({Prefix() + "/bin/" + c.program, "--version"}, dir->path);
        EXPECT_EQ(ran.status, 0) << c.program << ran.err;
        EXPECT_EQ(ran.out.rfind(c.line, 0), 0u) << ran.out;
        EXPECT_TRUE(ran.out.size() > std::strlen(c.line) + 1 && ran.out.back() == '\n' &&
                    std::isdigit(static_cast<unsigned char>(ran.out[std::strlen(c.line)])))
            << ran.out;
    }
}

// The designer, run from elsewhere with no VESK_PATH, finds its resource files in the data
// directory of its own prefix: named by its path, and found through PATH (its path then names
// no directory).
TEST_F(InstalledVeskTest, DesignerFindsItsFilesInItsPrefix) {
    DesignerTempDir elsewhere;
    const char* path = std::getenv("PATH");
    const std::vector<std::vector<std::string>> cases = {
        {"env", "-u", "VESK_PATH", Prefix() + "/bin/vesk-designer", "--headless"},
        {"env", "-u", "VESK_PATH", "PATH=" + Prefix() + "/bin:" + (path ? path : ""),
         "vesk-designer", "--headless"},
    };
    for (const auto& words : cases) {
        const RunResult ran = RunProgramIn(elsewhere.path, words, dir->path);
        EXPECT_EQ(ran.status, 0) << words[3] << ran.out << ran.err;
        EXPECT_NE(ran.out.find("ready"), std::string::npos) << words[3] << ran.out << ran.err;
    }
}

// A scratch project of a few lines, built with CMake against the install, shows the window.
TEST_F(InstalledVeskTest, AScratchCMakeProjectBuildsAndShowsItsWindow) {
    DesignerTempDir work;
    const std::string source = work / "source";
    CopyExample(source);
    WriteFile(source + "/CMakeLists.txt", "cmake_minimum_required(VERSION 3.20)\n"
                                          "project(hello LANGUAGES CXX)\n"
                                          "set(CMAKE_CXX_STANDARD 20)\n"
                                          "find_package(vesk REQUIRED)\n"
                                          "add_executable(hello main.cpp)\n"
                                          "vesk_add_resources(hello hello.json)\n"
                                          "target_link_libraries(hello PRIVATE vesk::vesk)\n");
    const std::string cmakeBuild = work / "cmake-build";
    const RunResult configured =
        Configure(work, source, cmakeBuild, "-DCMAKE_PREFIX_PATH=" + Prefix());
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
    const RunResult built = RunProgram({"cmake", "--build", cmakeBuild}, work.path);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    bool skipped = false;
    const std::string seen = ShowAndRead(work, cmakeBuild + "/hello", &skipped);
    if (!skipped)
        ExpectHelloWindow(seen);
}

// The example's Makefile, with pkg-config finding the install, builds a program that shows
// the window.
TEST_F(InstalledVeskTest, TheMakefileBuildsWithPkgConfigAndShowsItsWindow) {
    DesignerTempDir work;
    if (RunProgram({"make", "--version"}, work.path).status != 0)
        GTEST_SKIP() << "make is not installed";
    const std::string source = work / "source";
    CopyExample(source);
    const std::string makeBuild = work / "make-build";
    std::filesystem::create_directories(makeBuild);
    const RunResult made =
        RunProgramIn(makeBuild,
                     {"env", "PKG_CONFIG_PATH=" + Prefix() + "/" VESK_INSTALL_LIBDIR "/pkgconfig",
                      "make", "-f", source + "/Makefile", "VESK=" + Prefix() + "/bin/vesk",
                      std::string("CXX=") + VESK_CXX_COMPILER},
                     work.path);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("-lvesk_controls"), std::string::npos) << made.out;
    bool skipped = false;
    const std::string seen = ShowAndRead(work, makeBuild + "/hello", &skipped);
    if (!skipped)
        ExpectHelloWindow(seen);
}
#endif

} // namespace
