// The whole-file check on save: each kind of finding from a window built for it, a clean
// window that gives none, and the message tables' constants read from "~UI_HPP".
#include "designer_test_support.hpp"

#include "controls/button.hpp"
#include "controls/object_table.hpp"
#include "designer/window_editor/file_check.hpp"
#include "framework/geometry.hpp"
#include "framework/window.hpp"

#include <gtest/gtest.h>

namespace {

// Builds small windows and storage files holding one known defect or several, runs the save check
// over them and compares the complete list of findings. Because whole vectors and sets are
// compared, an extra finding, a lost one or a different order fails a test as well. This helper
// supplies the children, pairing a name with a number, so that a case can repeat either one
// without the other. DGN_CheckWindow is tested on windows in memory, DGN_TableConstants and
// DGN_CheckFile on a file in a scratch folder.
UIW_BUTTON* Button(const char* name, std::uint16_t number) {
    auto* button = new UIW_BUTTON(1, 1, 8, "B");
    button->StringID(name);
    button->objectNumber = number;
    return button;
}

TEST(WindowEditorFileCheck, FindsWhatTheHeaderOrTheApplicationWouldTripOver) {
    UIW_WINDOW window(0, 0, 30, 8);
    window.StringID("ORDERS");
    window.AddObject(Button("OK", 1));
    // The two OK buttons have different numbers, so the pair yields one name finding and no number
    // finding.
    window.AddObject(Button("OK", 2));         // a name twice
    window.AddObject(Button("CANCEL", 2));     // a number twice
    window.AddObject(Button("2nd", 3));        // no identifier
    window.AddObject(Button("TITLE_TEXT", 4)); // a message table's constant too
    auto* geometry = new UI_GEOMETRY_MANAGER();
    geometry->AddConstraint(new UI_ATTACHMENT(window.First(), AT_LEFT, 1));
    auto* dangling = new UI_ATTACHMENT(nullptr, AT_TOP, 1);
    // The target is given by number alone, with no object pointer; the buttons hold 1 to 4, so 9
    // finds none.
    dangling->targetNumber = 9; // no object 9
    geometry->AddConstraint(dangling);
    window.AddObject(geometry);

    // Findings about names come first, then those about numbers, then targets. A name finding
    // carries 0 as its number, and a number finding an empty name.
    const std::vector<DGN_FINDING> expected = {
        {DGN_FINDING_KIND::DUPLICATE_NAME, "W", "OK", 0},
        {DGN_FINDING_KIND::NOT_IDENTIFIER, "W", "2nd", 0},
        {DGN_FINDING_KIND::SHARED_WITH_TABLE, "W", "TITLE_TEXT", 0},
        {DGN_FINDING_KIND::DUPLICATE_NUMBER, "W", "", 2},
        {DGN_FINDING_KIND::MISSING_TARGET, "W", "", 9},
    };
    EXPECT_EQ(DGN_CheckWindow("W", window, {"TITLE_TEXT"}), expected);
}

TEST(WindowEditorFileCheck, AWindowOfDefaultNamesIsClean) {
    UIW_WINDOW window(0, 0, 30, 8);
    window.StringID("WINDOW_1");
    window.AddObject(Button("FIELD_1", 1));
    window.AddObject(Button("FIELD_2", 2));
    auto* geometry = new UI_GEOMETRY_MANAGER();
    geometry->AddConstraint(new UI_ATTACHMENT(window.First(), AT_LEFT, 1));
    window.AddObject(geometry);
    EXPECT_TRUE(DGN_CheckWindow("WINDOW_1", window, {"TITLE_TEXT"}).empty());
}

TEST(WindowEditorFileCheck, TheTablesConstantsComeFromTheirHeaderObjects) {
    DesignerTempDir scratch;
    VSK_STORAGE file((scratch / "f.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    PutStrings(file, "~UI_HPP~MSG_TABLE",
               {"const VSK_NUMBERID TITLE_TEXT = 1;", "#define EVIL 1", "", "after the end"});
    // WINDOW_1 is passed as a window's name below, so FIELD_1 from its header must stay out of the
    // set.
    PutStrings(file, "~UI_HPP~WINDOW_1", {"const VSK_NUMBERID FIELD_1 = 1;", ""});
    EXPECT_EQ(DGN_TableConstants(file, {"WINDOW_1"}), (std::set<std::string>{"TITLE_TEXT"}));
}

TEST(WindowEditorFileCheck, AWindowThatCannotBeLoadedIsNamed) {
    DesignerTempDir scratch;
    VSK_STORAGE file((scratch / "f.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    PutStrings(file, "~UIW_WINDOW~BROKEN", {"not a window"});
    const std::vector<DGN_FINDING> expected = {{DGN_FINDING_KIND::UNREADABLE, "BROKEN", "", 0}};
    EXPECT_EQ(DGN_CheckFile(file, VSK_LibraryObjectTable(), nullptr), expected);
}

} // namespace
