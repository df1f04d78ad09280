// docs/guide.md as a reader follows it. Every `sh` block runs, in order, as one bash script
// in a scratch folder that looks like a checkout (its build/release is this build tree), with
// a scratch home and no display: the install, the designer's headless tour, examples/hello
// built with CMake and with make against the install, and the tool on the file it made. The
// pictures it takes are read back: the window is there, and changing hello.json changed it.
// The commands of `shell` blocks, which are not run (they build for minutes or want a
// display), must name what exists: programs on PATH, the script's own commands and packages,
// and the options the programs' --help texts name. The `cmake` block is the example's own.
//
// The run is left to the plain build: the example is built with plain flags, as
// hello_example_test's.
#include "designer_test_support.hpp"

#include "host/raster/png.hpp"
#include "tests/sanitized.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One fenced block of the guide: its info word and its lines.
struct Block {
    std::string kind;
    std::vector<std::string> lines;
    int firstLine = 0;
};

std::vector<Block> GuideBlocks() {
    std::vector<Block> blocks;
    std::istringstream in(ReadWholeFile(std::string(VESK_SOURCE_DIR) + "/docs/guide.md"));
    std::string line;
    bool inside = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            if (!inside)
                blocks.push_back(Block{line.substr(3), {}, number + 1});
            inside = !inside;
        } else if (inside) {
            blocks.back().lines.push_back(line);
        }
    }
    EXPECT_FALSE(inside) << "docs/guide.md ends inside a block";
    return blocks;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string BuildTree() {
    return std::filesystem::path(VESK_DESIGNER_RESOURCES).parent_path();
}

#ifdef VESK_TEST_SANITIZED
TEST(GuideTest, EveryShBlockRunsInOrder) {
    GTEST_SKIP() << "run by the plain build";
}
#else
TEST(GuideTest, EveryShBlockRunsInOrder) {
    std::string script = "set -euxo pipefail\n";
    for (const Block& block : GuideBlocks()) {
        if (block.kind != "sh")
            continue;
        for (const std::string& line : block.lines)
            script += line + "\n";
    }
    ASSERT_NE(script.find("cmake --install"), std::string::npos) << "no sh block found";
    DesignerTempDir dir;
    const std::string checkout = dir / "checkout", home = dir / "home";
    std::filesystem::create_directories(checkout + "/build");
    std::filesystem::create_directories(home);
    std::filesystem::create_directory_symlink(BuildTree(), checkout + "/build/release");
    for (const char* folder : {"examples", "resources", "docs"})
        std::filesystem::create_directory_symlink(std::string(VESK_SOURCE_DIR) + "/" + folder,
                                                  checkout + "/" + folder);
    const std::string scriptFile = dir / "guide.sh";
    std::ofstream(scriptFile) << script;
    const RunResult ran =
        RunProgramIn(checkout,
                     {"env", "-u", "VESK_PATH", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                      "XDG_CONFIG_HOME", "-u", "PKG_CONFIG_PATH", "HOME=" + home,
                      std::string("CXX=") + VESK_CXX_COMPILER, "bash", scriptFile},
                     dir.path);
    ASSERT_EQ(ran.status, 0) << "the guide's commands stopped (the last + line failed):\n"
                             << ran.err.substr(ran.err.size() > 4000 ? ran.err.size() - 4000 : 0);

    // The window in every picture; the changed text changed the picture.
    host::Framebuffer first, changed, made, rendered;
    std::string error;
    ASSERT_TRUE(host::ReadPng(checkout + "/hello.png", &first, &error)) << error;
    ASSERT_TRUE(host::ReadPng(checkout + "/hello-changed.png", &changed, &error)) << error;
    ASSERT_TRUE(host::ReadPng(checkout + "/hello-make.png", &made, &error)) << error;
    ASSERT_TRUE(host::ReadPng(checkout + "/hello-window.png", &rendered, &error)) << error;
    EXPECT_EQ(first.Width(), 640);
    EXPECT_EQ(first.Height(), 400);
    const host::Color desktop = first.Pixel(0, 0);
    int window = 0, differ = 0;
    for (int y = 0; y < first.Height(); ++y) {
        for (int x = 0; x < first.Width(); ++x) {
            window += first.Pixel(x, y) != desktop;
            differ += first.Pixel(x, y) != changed.Pixel(x, y);
        }
    }
    EXPECT_GT(window, 20000) << "no window in hello.png";
    EXPECT_GT(differ, 0) << "changing hello.json did not change the window";
    EXPECT_EQ(ReadWholeFile(checkout + "/hello-make.png"),
              ReadWholeFile(checkout + "/hello-changed.png"))
        << "make and CMake built different programs from one hello.json";
    for (const char* file : {"tour/tour.dat", "tour/tour.cpp", "tour/end.png", "rebuilt.cpp",
                             "rebuilt.hpp", "hello-dump.json"})
        EXPECT_TRUE(std::filesystem::exists(checkout + "/" + file)) << file;
}
#endif

// The Debian packages vesk.sh installs, from its packages=( ... ) list.
std::set<std::string> ScriptPackages() {
    const std::string text = ReadWholeFile(std::string(VESK_SOURCE_DIR) + "/vesk.sh");
    std::smatch list;
    EXPECT_TRUE(std::regex_search(text, list, std::regex(R"(packages=\(([^)]*)\))")));
    const std::vector<std::string> words = Words(list[1]);
    return {words.begin(), words.end()};
}

TEST(GuideTest, CommandsNotRunNameWhatExists) {
    DesignerTempDir dir;
    const std::set<std::string> packages = ScriptPackages();
    const RunResult scriptHelp =
        RunProgram({std::string(VESK_SOURCE_DIR) + "/vesk.sh", "help"}, dir.path);
    ASSERT_EQ(scriptHelp.status, 0) << scriptHelp.err;
    const std::string tool = BuildTree() + "/tools/vesk";
    const std::string designer = BuildTree() + "/designer/vesk-designer";
    const RunResult toolHelp = RunProgram({tool, "--help"}, dir.path);
    const RunResult designerHelp = RunProgram({designer, "--help"}, dir.path);
    for (const Block& block : GuideBlocks()) {
        if (block.kind != "shell")
            continue;
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            std::vector<std::string> words = Words(block.lines[i]);
            const std::string where = "docs/guide.md:" + std::to_string(block.firstLine + i);
            if (!words.empty() && words[0] == "sudo")
                words.erase(words.begin());
            if (words.empty())
                continue;
            const std::string& program = words[0];
            if (program == "./vesk.sh") {
                ASSERT_GE(words.size(), 2u) << where;
                EXPECT_TRUE(std::regex_search(scriptHelp.out, std::regex("\\n  " + words[1] + " ")))
                    << where << ": vesk.sh has no command " << words[1];
            } else if (program == "apt-get") {
                for (std::size_t w = 2; w < words.size(); ++w) {
                    if (words[w][0] != '-') {
                        EXPECT_TRUE(packages.count(words[w]))
                            << where << ": " << words[w] << " is not in vesk.sh's packages";
                    }
                }
            } else if (program == "vesk" || program == "vesk-designer") {
                const std::string& help = program == "vesk" ? toolHelp.out : designerHelp.out;
                for (const std::string& word : words) {
                    if (word.rfind("--", 0) == 0) {
                        EXPECT_NE(help.find(word + " "), std::string::npos)
                            << where << ": " << program << " --help names no " << word;
                    }
                }
            } else {
                EXPECT_EQ(RunProgram({"sh", "-c", "command -v " + program}, dir.path).status, 0)
                    << where << ": no program " << program;
            }
        }
    }
}

TEST(GuideTest, TheCMakeLinesAreTheExamplesOwn) {
    const std::string lists =
        ReadWholeFile(std::string(VESK_SOURCE_DIR) + "/examples/hello/CMakeLists.txt");
    for (const Block& block : GuideBlocks()) {
        if (block.kind != "cmake")
            continue;
        for (const std::string& line : block.lines) {
            EXPECT_NE(lists.find("\n" + line + "\n"), std::string::npos)
                << line << " is not a line of examples/hello/CMakeLists.txt";
        }
    }
}

} // namespace
