// The Debian package made from this build, as a fresh Debian machine would take it: built
// with cpack into a scratch folder, unpacked with dpkg -x into a scratch root, and run from
// there. The programs answer --version, the designer plays its tour in an empty folder with
// its own files found in the package's share/vesk, and the package declares a dependency on
// the Debian package of each shared library the programs need (as dpkg -S names it).
//
// Not under the sanitizers: the package of a sanitized build is nobody's package.
#include "designer_test_support.hpp"

#include "tests/sanitized.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

#ifdef VESK_TEST_SANITIZED
TEST(DebianPackageTest, UnpacksAndRunsFromAScratchRoot) {
    GTEST_SKIP() << "packaged and run by the plain build";
}
#else
bool Installed(const std::string& program, const DesignerTempDir& dir) {
    return RunProgram({"sh", "-c", "command -v " + program}, dir.path).status == 0;
}

// The Debian packages that hold the shared libraries `program` links itself (its NEEDED
// entries, as readelf reads them), found where the dynamic linker finds them, and named by
// dpkg's record of which package installed each.
std::set<std::string> LibraryPackages(const std::string& program, const DesignerTempDir& dir) {
    const RunResult dynamic = RunProgram({"readelf", "-d", program}, dir.path);
    EXPECT_EQ(dynamic.status, 0) << dynamic.err;
    std::set<std::string> needed;
    const std::regex entry("\\(NEEDED\\) +Shared library: \\[([^\\]]+)\\]");
    for (std::sregex_iterator it(dynamic.out.begin(), dynamic.out.end(), entry), end; it != end;
         ++it)
        needed.insert((*it)[1]);
    EXPECT_FALSE(needed.empty()) << dynamic.out;
    std::set<std::string> packages;
    const RunResult found = RunProgram({"ldd", program}, dir.path);
    EXPECT_EQ(found.status, 0) << found.err;
    const std::regex line("\t([^ ]+) => (/[^ ]+) \\(");
    for (std::sregex_iterator it(found.out.begin(), found.out.end(), line), end; it != end; ++it) {
        if (!needed.count((*it)[1]))
            continue; // a library of a library: its own package declares it
        const std::string library = (*it)[2];
        const std::string real = std::filesystem::canonical(library);
        RunResult owner = RunProgram({"dpkg", "-S", real}, dir.path);
        if (owner.status != 0) // a library reached through a link of the merged /usr
            owner = RunProgram({"dpkg", "-S", library}, dir.path);
        EXPECT_EQ(owner.status, 0) << library << owner.err;
        const std::string name = owner.out.substr(0, owner.out.find_first_of(":,"));
        if (!name.empty())
            packages.insert(name);
    }
    return packages;
}

TEST(DebianPackageTest, UnpacksAndRunsFromAScratchRoot) {
    DesignerTempDir dir;
    if (!Installed("dpkg-deb", dir))
        GTEST_SKIP() << "dpkg is not installed";
    const RunResult packed = RunProgram(
        {VESK_CPACK, "-G", "DEB", "--config", VESK_CPACK_CONFIG, "-B", dir / "out"}, dir.path);
    ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
    const RunResult architecture = RunProgram({"dpkg", "--print-architecture"}, dir.path);
    const std::string arch = architecture.out.substr(0, architecture.out.find('\n'));
    const std::string package = dir / ("out/vesk_" VESK_PROJECT_VERSION "_" + arch + ".deb");
    ASSERT_TRUE(std::filesystem::exists(package)) << packed.out;

    const std::string root = dir / "root";
    const RunResult unpacked = RunProgram({"dpkg", "-x", package, root}, dir.path);
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // Libraries in the multiarch directory of the machine's architecture, as Debian's own.
    const RunResult multiarch = RunProgram({"dpkg-architecture", "-qDEB_HOST_MULTIARCH"}, dir.path);
    ASSERT_EQ(multiarch.status, 0) << multiarch.err;
    const std::string libdir = "usr/lib/" + multiarch.out.substr(0, multiarch.out.find('\n'));
    for (const std::string& file : std::vector<std::string>{
             "usr/bin/vesk", "usr/bin/vesk-designer", "usr/share/vesk/p_servic.vsk",
             "usr/share/man/man1/vesk.1.gz", "usr/share/man/man1/vesk-designer.1.gz",
             "usr/include/vesk/ui_win.hpp", libdir + "/cmake/vesk/vesk-config.cmake",
             libdir + "/pkgconfig/vesk.pc", libdir + "/vesk/vesk-sdl.so",
             "usr/share/doc/vesk/README.md"})
        EXPECT_TRUE(std::filesystem::exists(root + "/" + file)) << file;
    EXPECT_FALSE(std::filesystem::exists(root + "/usr/share/doc/vesk/man")) << "the pages' sources";

    for (const char* program : {"vesk", "vesk-designer"}) {
        const RunResult ran = RunProgram({root + "/usr/bin/" + program, "--version"}, dir.path);
        EXPECT_EQ(ran.status, 0) << program << ran.err;
        EXPECT_EQ(ran.out, std::string(program) + " " VESK_PROJECT_VERSION "\n");
    }

    // The tour, in an empty folder, with nothing pointing the designer at its files.
    const std::string tour = dir / "tour";
    std::filesystem::create_directories(tour);
    const RunResult toured = RunProgramIn(
        tour,
        {"env", "-u", "VESK_PATH", root + "/usr/bin/vesk-designer", "--headless", "--script",
         std::string(VESK_SOURCE_DIR) + "/resources/tour.script", "--screenshot", "end.png"},
        dir.path);
    EXPECT_EQ(toured.status, 0) << toured.out << toured.err;
    for (const char* made : {"tour.dat", "tour.cpp", "tour.hpp", "06-help.png", "end.png"})
        EXPECT_TRUE(std::filesystem::exists(tour + "/" + made)) << made;
    const RunResult checked =
        RunProgram({root + "/usr/bin/vesk", "check", tour + "/tour.dat"}, dir.path);
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;

    // Each package that holds a library the programs load is a declared dependency.
    const RunResult fields = RunProgram({"dpkg-deb", "-f", package, "Depends"}, dir.path);
    ASSERT_EQ(fields.status, 0) << fields.err;
    std::set<std::string> declared;
    const std::regex name("(^|, )([a-z0-9][a-z0-9.+-]*)");
    for (std::sregex_iterator it(fields.out.begin(), fields.out.end(), name), end; it != end; ++it)
        declared.insert((*it)[2]);
    for (const char* program : {"vesk", "vesk-designer"})
        for (const std::string& needed : LibraryPackages(root + "/usr/bin/" + program, dir))
            EXPECT_TRUE(declared.count(needed))
                << program << " needs " << needed << "; Depends: " << fields.out;
}
#endif

} // namespace
