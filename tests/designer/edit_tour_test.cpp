// What the window-editing tour left: the window it designed, stored as the person left it after
// moving, sizing, cutting, pasting and undoing (the string two cells to the right and five
// wider, the button where it was placed), with no edit group in the file.
#include "tour.hpp"

#include "controls/controls.hpp"
#include "controls/object_table.hpp"
#include "framework/window.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WindowEditTour, StoresTheEditedWindowAsLeft) {
    const TourRun& run = PlayTour("window-edit");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    VSK_STORAGE_READ_ONLY file((run.folder + "/window-edit.dat").c_str());
    ASSERT_EQ(file.error, 0);
    UIW_WINDOW window("WINDOW_1", &file, nullptr, VSK_LibraryObjectTable(), nullptr);
    ASSERT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
    ASSERT_EQ(window.Count(), 2);
    const UI_WINDOW_OBJECT* string = window.First();
    const UI_WINDOW_OBJECT* button = static_cast<UI_WINDOW_OBJECT*>(string->Next());
    EXPECT_EQ(string->classNumber, ID_STRING);
    EXPECT_EQ(button->classNumber, ID_BUTTON);
    // Placed at column 3, moved by one and a half cells, sized five cells wider than 20.
    EXPECT_EQ(string->storedRegion.left, 5);
    EXPECT_EQ(string->storedRegion.right - string->storedRegion.left + 1, 25);
    EXPECT_EQ(button->storedRegion.left, 3);
    EXPECT_NE(string->objectNumber, button->objectNumber);
}

} // namespace
