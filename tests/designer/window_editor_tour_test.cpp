// What the window editor's tour left: the window it designed, with the button, string and check
// box placed from the palette under their default names (the button moved three cells to the
// right), stored in the file saved as window-editor.dat, and their constants in the header.
#include "tour.hpp"

#include "controls/button.hpp"
#include "designer/window/designer_tables.hpp"
#include "framework/window.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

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
