// The live back end is a module loaded on demand: no program on the host links SDL, so a
// program that runs headless starts without loading SDL and the many libraries behind it. The
// dynamic loader itself (ldd) says what each program needs; the Xvfb tests show that the live
// back end still opens when it is chosen.
#include "tests/host/script_process.hpp"

#include <gtest/gtest.h>

namespace {

using host::testing::Child;
using host::testing::FindProgram;

constexpr int WAIT = 20000;

// The shared libraries the dynamic loader would load for `program`, one ldd line each.
std::vector<std::string> LoadedLibraries(const std::string& ldd, const std::string& program) {
    Child::Options options;
    options.captureOutput = true;
    std::unique_ptr<Child> child = Child::Start({ldd, program}, options);
    std::vector<std::string> lines;
    if (child == nullptr) {
        return lines;
    }
    std::string line;
    while (child->ReadLine(line, WAIT)) {
        lines.push_back(line);
    }
    EXPECT_EQ(child->Wait(WAIT), 0) << "ldd " << program;
    return lines;
}

TEST(LiveBackendTest, NoProgramLinksSdl) {
    const std::string ldd = FindProgram("ldd");
    if (ldd.empty()) {
        GTEST_SKIP() << "ldd is not installed";
    }
    std::vector<std::string> programs = {VESK_HOST_DEMO, VESK_HOST_GALLERY};
#ifdef VESK_TOOL
    programs.push_back(VESK_TOOL);
#endif
    for (const std::string& program : programs) {
        const std::vector<std::string> libraries = LoadedLibraries(ldd, program);
        EXPECT_FALSE(libraries.empty()) << program;
        for (const std::string& library : libraries) {
            EXPECT_EQ(library.find("libSDL2"), std::string::npos) << program << ": " << library;
        }
    }
}

} // namespace
