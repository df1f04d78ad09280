// The designer's file dialog and its replace question used as a person uses them, in the
// program run headless on a script: the question answered No brings the dialog back with the
// name typed, and nothing of the main window stays grey after the dialogs are gone.
#include "designer_test_support.hpp"

#include "host/raster/png.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Save as "x" over an existing x.dat: the replace question, then `afterNo` in the dialog that
// comes back.
RunResult SaveAsOverAnExistingFile(const DesignerTempDir& folder, const std::string& afterNo) {
    std::ofstream(folder / "x.dat") << "not yet a resource file";
    std::ofstream(folder / "save.script")
        << "wait-idle\nscreenshot before.png\nkey F alt\nkey A\nwait-idle\ntype \"x\"\n"
           "key Enter\nwait-idle\nkey N alt\nwait-idle\n"
        << afterNo;
    return RunProgramIn(
        folder.path,
        {VESK_DESIGNER, "--headless", "--screen", "640x300", "--script", "save.script"},
        folder.path);
}

TEST(FileDialogSession, NoToTheReplaceQuestionKeepsTheTypedNameInTheDialog) {
    DesignerTempDir folder;
    // Enter takes the name still in the field; Yes replaces the file.
    const RunResult run = SaveAsOverAnExistingFile(folder, "key Enter\nwait-idle\nkey Y alt\n");
    ASSERT_EQ(run.status, 0) << run.err;
    VSK_STORAGE_READ_ONLY saved((folder / "x.dat").c_str());
    EXPECT_EQ(saved.error, 0) << "x.dat was saved over";
}

TEST(FileDialogSession, NothingOfTheMainWindowStaysGreyAfterTheDialogs) {
    DesignerTempDir folder;
    const RunResult run =
        SaveAsOverAnExistingFile(folder, "key Escape\nwait-idle\nscreenshot after.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    host::Framebuffer before, after;
    std::string error;
    ASSERT_TRUE(host::ReadPng(folder / "before.png", &before, &error)) << error;
    ASSERT_TRUE(host::ReadPng(folder / "after.png", &after, &error)) << error;
    ASSERT_EQ(before.Width(), after.Width());
    ASSERT_EQ(before.Height(), after.Height());
    // The screen is as it was before Save As.
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y)) {
                ADD_FAILURE() << "the pixel at " << x << ", " << y << " changed";
                return;
            }
}

} // namespace
