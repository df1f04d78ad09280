// What the window editor's tour left: the window it designed, with the button, string and check
// box placed from the palette under their default names (the button moved three cells to the
// right), stored in the file saved as window-editor.dat, and their constants in the header.
#include "generated_program.hpp"
#include "tour.hpp"

#include "controls/button.hpp"
#include "designer/window/designer_tables.hpp"
#include "framework/window.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(WindowEditorTour, StoresThePlacedObjectsUnderTheirDefaultNames) {
    const TourRun& run = PlayTour("window-editor");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    VSK_STORAGE_READ_ONLY file((run.folder + "/window-editor.dat").c_str());
    ASSERT_EQ(file.error, 0);
    UIW_WINDOW window("WINDOW_1", &file, nullptr, DGN_DesignerObjectTable(),
                      DGN_DesignerUserTable());
    ASSERT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
    const struct {
        const char* name;
        std::uint16_t number;
        bool checkBox;
        int left;
    } placed[] = {
        {"FIELD_1", 1, false, 13}, // placed at column 10, then dragged three cells
        {"FIELD_2", 2, false, 10},
        {"FIELD_3", 3, true, 10},
    };
    ASSERT_EQ(window.Count(), 3);
    const UI_WINDOW_OBJECT* object = window.First();
    for (const auto& expected : placed) {
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->objectName, expected.name);
        EXPECT_EQ(object->objectNumber, expected.number) << expected.name;
        EXPECT_EQ(object->storedRegion.left, expected.left) << expected.name;
        if (expected.checkBox) {
            ASSERT_TRUE(object->IsA(ID_BUTTON)) << expected.name;
            EXPECT_TRUE(static_cast<const UIW_BUTTON*>(object)->buttonFlags & BF_CHECK_BOX);
        }
        object = static_cast<const UI_WINDOW_OBJECT*>(object->Next());
    }
    EXPECT_TRUE(window.First()->IsA(ID_BUTTON));
    EXPECT_TRUE(static_cast<const UI_WINDOW_OBJECT*>(window.First()->Next())->IsA(ID_STRING));
    // The window's own number is its next free one.
    EXPECT_EQ(window.objectNumber, 4);
    const std::string header = ReadWholeFile(run.folder + "/window-editor.hpp");
    for (const char* name : {"FIELD_1", "FIELD_2", "FIELD_3"})
        EXPECT_NE(header.find(name), std::string::npos) << name;
}

} // namespace

namespace {

// An application of the tour's file: the window the tour designed, loaded through the
// generated tables, shown headless on an 800 x 600 screen (as `vesk render` shows a window)
// and written as a screenshot.
const char SHOW_APPLICATION[] = R"(#define USE_WINDOW_1
#include <ui_win.hpp>
#include "window-editor.hpp"

#include "host/startup.hpp"

#include <cstdio>
#include <fstream>
#include <string>

int main(int, char **argv) {
    VSK_STORAGE_READ_ONLY storage(argv[1]);
    host::HostOptions options;
    options.screen = {800, 600};
    options.backend = host::HostOptions::BackendKind::Headless;
    std::string note, error;
    auto system = host::OpenHost(options, &note, &error);
    if (storage.error || !system)
        return 10;
    VSK_INTERNATIONAL::StartUp();
    UI_HOST_DISPLAY display(system.get());
    UI_WINDOW_MANAGER manager(&display, nullptr);
    auto *window = new UIW_WINDOW("WINDOW_1", &storage, nullptr, UI_WINDOW_OBJECT::objectTable,
                                  UI_WINDOW_OBJECT::userTable);
    if (window->state & ST_READ_ERROR) {
        std::printf("%s\n", window->ReadErrorText().c_str());
        return 11;
    }
    manager.AddObject(window);
    host::Message message;
    while (!system->IsIdle() && system->PeekMessage(message, host::Removal::Remove))
        manager.HandleEvent(EventFromHostMessage(message, *system));
    system->Present();
    system->PaintAll();
    return system->Screenshot(argv[2], 1, &error) ? 0 : 12;
}
)";

// The file the tour saved reads as the window it designed (`vesk dump` models every object),
// and the application an application's build makes from its generated source and header shows
// the window exactly as `vesk render` does.
TEST(WindowEditorTour, TheGeneratedCodeShowsTheWindowAsTheToolRendersIt) {
    const TourRun& run = PlayTour("window-editor");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    DesignerTempDir dir;
    const std::string file = run.folder + "/window-editor.dat";
    const RunResult dump = RunProgram({VESK_TOOL, "dump", file}, dir.path);
    ASSERT_EQ(dump.status, 0) << dump.err;
    for (const char* modelled : {"\"objectName\": \"FIELD_1\"", "\"objectName\": \"FIELD_2\"",
                                 "\"objectName\": \"FIELD_3\"", "\"BF_CHECK_BOX\""})
        EXPECT_NE(dump.out.find(modelled), std::string::npos) << modelled;

    const RunResult render =
        RunProgram({VESK_TOOL, "render", file, "WINDOW_1", "-o", dir / "render.png"}, dir.path);
    ASSERT_EQ(render.status, 0) << render.err;

    for (const char* made : {"window-editor.cpp", "window-editor.hpp"})
        std::filesystem::copy_file(run.folder + "/" + made, dir / made);
    {
        std::ofstream out(dir / "application.cpp");
        out << SHOW_APPLICATION;
    }
    std::vector<std::string> compile = GeneratedCompileCommand();
    compile.insert(compile.end(), {"-Wall", "-Wextra", "-Werror", dir / "window-editor.cpp",
                                   dir / "application.cpp"});
    for (const std::string& word : LinesOf(VESK_GENERATED_LINK_ARGS))
        compile.push_back(word);
    compile.insert(compile.end(), {"-o", dir / "application"});
    const RunResult built = RunProgram(compile, dir.path);
    ASSERT_EQ(built.status, 0) << built.err;
    const RunResult shown =
        RunProgram({dir / "application", file, dir / "application.png"}, dir.path);
    ASSERT_EQ(shown.status, 0) << shown.out << shown.err;
    EXPECT_EQ(ReadWholeFile(dir / "application.png"), ReadWholeFile(dir / "render.png"))
        << "the application's screen differs from vesk render's";
}

} // namespace
