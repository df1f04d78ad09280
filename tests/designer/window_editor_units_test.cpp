// The window editor's pure parts: an object's region in its own units (the status fields),
// the title text, the palette buttons' size and the test run's decision for each event.
#include "designer/window_editor/editor_title.hpp"
#include "designer/window_editor/object_button.hpp"
#include "designer/window_editor/object_units.hpp"
#include "designer/window_editor/test_run.hpp"
#include "framework/window_object.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

namespace {

// 8 by 20 pixel cells with 2 pixels of field spacing above and below; mini-cells of 1/10.
UI_DISPLAY_METRICS Metrics() {
    UI_DISPLAY_METRICS metrics;
    metrics.cellWidth = 8;
    metrics.cellHeight = 20;
    metrics.spaceAbove = 2;
    metrics.spaceBelow = 2;
    return metrics;
}

struct UnitCase {
    const char* what;
    UI_REGION pixels;
    DGN_UNIT unit;
    bool inPixels;
    bool fieldSpacing;
    UI_REGION expected;
};

TEST(WindowEditorUnits, RegionsReadBackAsTheyWerePlaced) {
    const UnitCase cases[] = {
        // A field of 10 by 1 cells at column 3, line 2, shown: 24..103 across, its line's
        // spacing taken off the top and bottom of 40..59.
        {"cell field", {24, 42, 103, 57}, DGN_UNIT::CELL, true, true, {3, 2, 12, 2}},
        // A window of 50 by 7 cells, no spacing.
        {"cell window", {80, 100, 479, 239}, DGN_UNIT::CELL, true, false, {10, 5, 59, 11}},
        // A region narrower than a cell still counts as one cell.
        {"thin", {16, 40, 18, 59}, DGN_UNIT::CELL, true, false, {2, 2, 2, 2}},
        // Mini-cells: 8 pixels are 10 of them across, 20 pixels 10 down.
        {"mini", {8, 20, 23, 59}, DGN_UNIT::MINICELL, true, false, {10, 10, 29, 29}},
        {"pixels", {5, 6, 7, 8}, DGN_UNIT::PIXEL, true, false, {5, 6, 7, 8}},
        // Not yet shown: the stored numbers are the units already.
        {"not shown", {3, 2, 12, 2}, DGN_UNIT::CELL, false, false, {3, 2, 12, 2}},
    };
    for (const UnitCase& c : cases) {
        const UI_REGION got =
            DGN_RegionInUnits(c.pixels, c.unit, c.inPixels, c.fieldSpacing, Metrics());
        EXPECT_EQ(got.left, c.expected.left) << c.what;
        EXPECT_EQ(got.top, c.expected.top) << c.what;
        EXPECT_EQ(got.right, c.expected.right) << c.what;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.what;
    }
}

TEST(WindowEditorUnits, AZeroScaleOrCellDividesNothing) {
    UI_DISPLAY_METRICS metrics = Metrics();
    metrics.miniDenominatorX = 0;
    metrics.miniNumeratorY = 0;
    metrics.cellWidth = 0;
    const UI_REGION got =
        DGN_RegionInUnits({8, 20, 23, 59}, DGN_UNIT::MINICELL, true, false, metrics);
    EXPECT_EQ(got.left, 8);
    EXPECT_EQ(got.right, 23);
}

TEST(WindowEditorUnits, FlagsChooseTheUnit) {
    EXPECT_EQ(DGN_UnitOf(OF_PIXEL | OF_MINICELL), DGN_UNIT::PIXEL);
    EXPECT_EQ(DGN_UnitOf(OF_MINICELL), DGN_UNIT::MINICELL);
    EXPECT_EQ(DGN_UnitOf(OF_FRAMED), DGN_UNIT::CELL);
}

TEST(WindowEditorTitle, NamesTheFileAndMarksChanges) {
    struct Case {
        DGN_TITLE_PARTS parts;
        const char* expected;
    } cases[] = {
        {{"Vesk", "Window Editor", "/home/a/demo.dat", "(none)", false, false},
         "Vesk - Window Editor - demo.dat"},
        {{"Vesk", "Window Editor", "demo.dat", "(none)", false, true},
         "Vesk - Window Editor - demo.dat *"},
        {{"Vesk", "Window Editor", "", "(none)", false, false}, "Vesk - Window Editor - (none)"},
        {{"Vesk", "Window Editor", "/x/y.dat", "", true, true},
         "Vesk - Window Editor - y.dat (D) *"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DGN_EditorTitle(c.parts), c.expected);
}

TEST(WindowEditorPalette, ButtonsAreSizedToTheLargestPicture) {
    DGN_PALETTE_SIZE size;
    EXPECT_EQ(size.ButtonWidth(), 18); // the running maxima start at 10 by 10
    EXPECT_EQ(size.ButtonHeight(), 16);
    size.Include(16, 8);
    size.Include(4, 14);
    EXPECT_EQ(size.ButtonWidth(), 24);
    EXPECT_EQ(size.ButtonHeight(), 20);
}

TEST(WindowEditorTestRun, EndsOnItsCommandOnLeavingAndOnQuit) {
    UI_EVENT quit(EV_SYSTEM);
    quit.message = host::MSG_QUIT;
    UI_EVENT key(EV_SYSTEM);
    key.message = host::MSG_KEY;
    struct Case {
        UI_EVENT event;
        DGN_TEST_STEP expected;
    } cases[] = {
        {UI_EVENT(6306), DGN_TEST_STEP::END},
        {UI_EVENT(EV_EXIT), DGN_TEST_STEP::END},
        {UI_EVENT(EV_EXIT_REQUEST), DGN_TEST_STEP::END},
        {quit, DGN_TEST_STEP::END_AND_QUIT},
        {key, DGN_TEST_STEP::PASS},
        {UI_EVENT(EV_CLOSE), DGN_TEST_STEP::PASS},
        {UI_EVENT(6300), DGN_TEST_STEP::PASS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DGN_TestRunStep(c.event), c.expected) << c.event.type;
}

} // namespace
