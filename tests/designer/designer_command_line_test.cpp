// The designer's command line: which file a name opens (".dat" is added when the name's last
// component has no '.'), the usage, and options it does not know.
#include "designer_session.hpp"

#include "designer/files/storage_service.hpp"

#include "storage/storage.hpp"

#include <filesystem>

namespace {

// Tests the command line in two ways. The file name cases start a DesignerSession inside the test
// process and ask its storage service which file it has open. The help and unknown option cases
// run the designer as a separate program and judge it by its exit status, its output and the files
// left in its folder. MakeResourceFile writes an empty storage for a name to find.
void MakeResourceFile(const std::string& path) {
    VSK_STORAGE storage(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(storage.error, 0) << path;
    ASSERT_EQ(storage.Save(0), 0);
}

struct OPEN_CASE {
    std::vector<std::string> arguments; // after the host's
    const char* file;                   // in the scratch folder, made before the start
};

TEST(DesignerCommandLine, ANameOpensItsFileWithTheExtensionAddedToItsLastComponent) {
    const OPEN_CASE cases[] = {
        {{"demo"}, "demo.dat"},
        {{"./demo"}, "demo.dat"},
        {{"sub.d/demo"}, "sub.d/demo.dat"},
        {{"./sub.d/../demo"}, "demo.dat"},
        {{"demo.res"}, "demo.res"},
        // After "--" a name starting with '-' is a file, not an option.
        {{"--", "-demo"}, "-demo.dat"},
    };
    for (const OPEN_CASE& c : cases) {
        DesignerSession session(c.arguments);
        // The folder is needed even for "./sub.d/../demo", whose path goes through it. Its dot
        // also matters: "sub.d/demo" has a '.' in the folder part and must still get ".dat".
        std::filesystem::create_directory(session.scratch / "sub.d");
        MakeResourceFile(session.scratch / c.file);
        // Starting comes last, so that the file is already there when the name is opened.
        session.Start();
        auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session.Service(ID_STORAGE_SERVICE));
        ASSERT_NE(storage->storage, nullptr) << c.arguments.back();
        std::error_code missing;
        // Compares the files themselves, not the spelling of their paths. With the error code
        // argument a missing file gives false instead of an exception.
        EXPECT_TRUE(std::filesystem::equivalent(storage->storage->HostPath(),
                                                session.scratch / c.file, missing))
            << c.arguments.back() << " opened " << storage->storage->HostPath();
    }
}

TEST(DesignerCommandLine, HelpPrintsTheUsageAndStartsNothing) {
    for (const char* help : {"--help", "-h"}) {
        DesignerTempDir folder;
        const RunResult run = RunProgramIn(folder.path, {VESK_DESIGNER, help}, folder.path);
        EXPECT_EQ(run.status, 0) << help << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        for (const char* option : {"--headless", "--script", "--screenshot", "--help"})
            EXPECT_NE(run.out.find(option), std::string::npos) << option << " in\n" << run.out;
        EXPECT_EQ(run.out.find("ready"), std::string::npos) << "the designer did not start";
        EXPECT_TRUE(FilesIn(folder.path).empty()) << FilesIn(folder.path).front();
    }
}

TEST(DesignerCommandLine, AnUnknownOptionIsAnErrorWithStatusTwo) {
    // "--help=me" begins like a known option, so matching by prefix would print the usage and end
    // with 0 instead of 2.
    for (const char* option : {"--bogus", "-x", "--help=me"}) {
        DesignerTempDir folder;
        const RunResult run =
            RunProgramIn(folder.path, {VESK_DESIGNER, "--headless", option}, folder.path);
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_NE(run.err.find(option), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("ready"), std::string::npos) << "the designer did not start";
        EXPECT_TRUE(FilesIn(folder.path).empty()) << FilesIn(folder.path).front();
    }
}

} // namespace
