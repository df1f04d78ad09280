// Palette choice by class chain and drawing state, the standard colour table, and the
// subtraction of rectangles from region lists.
#include "framework_test_support.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PaletteFor, ChoosesByClassChainAndState) {
    struct Case {
        const char* label;
        // Order matters: the vertical list chain 1007, 1001, 1010 must give background -47, as the
        // list item does, and not the -20 that 1007 gives when it stands alone.
        std::vector<int> chain; // most derived last, as AddClassNumber builds it
        std::uint16_t flags;
        std::uint16_t state;
        EVENT_TYPE ccode;
        std::int32_t foreground;
        std::int32_t background;
    } cases[] = {
        {"selected list item", {1012}, 0, ST_SELECTED, 0, -33, -32},
        {"list item", {1012}, 0, 0, 0, -27, -47},
        {"non-selectable button", {2}, OF_NON_SELECTABLE, 0, 0, -46, -40},
        {"button", {2}, 0, 0, 0, -27, -40},
        {"window client", {1007}, 0, 0, 0, -27, -20},
        {"vertical list falls to its base", {1007, 1001, 1010}, 0, 0, 0, -27, -47},
        {"current icon", {5}, 0, ST_CURRENT, EV_CURRENT, -33, -32},
        {"unknown class takes the base rows", {77}, 0, 0, 0, -27, -42},
        {"selected unknown class", {77}, 0, ST_SELECTED, 0, -33, -32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh object for each row keeps class numbers and state from leaking into the next
        // case.
        UI_WINDOW_OBJECT object(0, 0, 1, 1, c.flags, 0);
        for (int number : c.chain)
            object.AddClassNumber(number);
        object.state = c.state;
        const UI_PALETTE* palette = object.PaletteFor(c.ccode, 0);
        // The fatal form is needed because the next lines dereference the pointer; a null ends the
        // whole test, so later rows do not run.
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->colorForeground, c.foreground);
        EXPECT_EQ(palette->colorBackground, c.background);
        // The lookup also has a side effect: the object remembers the palette it was last given.
        EXPECT_EQ(object.currentPalette, palette);
    }
}

TEST(PaletteFor, ShadingPalettesByNumber) {
    UI_WINDOW_OBJECT object(0, 0, 1, 1, 0, 0);
    const std::int32_t shades[] = {8, 15, 7, 8, 0};
    // The shade is picked by number alone, with no class number added: i = 2 asks for 2102 and
    // expects foreground 7.
    for (int i = 0; i < 5; ++i) {
        const UI_PALETTE* palette = object.PaletteFor(0, 2100 + i);
        EXPECT_EQ(palette->colorMode, 1);
        EXPECT_EQ(palette->colorForeground, shades[i]);
    }
}

TEST(ColorTable, StandardColoursMapToHostIndexes) {
    const std::int32_t expected[16] = {-1, 9, 12, 13, 10, 11, 14, 15, 8, 1, 4, 5, 2, 3, 6, -2};
    // Entries are compared by position, so colour 1 must map to 9; entries past the sixteenth
    // would go unnoticed.
    EXPECT_TRUE(std::equal(expected, expected + 16, colorTable));
}

TEST(RegionList, SubtractLeavesThePiecesOutside) {
    struct Case {
        const char* label;
        // Right and bottom are inclusive: cutting rows 0 to 19 leaves a piece that starts at row
        // 20.
        UI_REGION cut;
        bool keep;
        // Pieces are compared in list order: above, below, left, right. Those above and below span
        // the full width, while the side pieces cover only the cut's rows, so none overlap. A cut
        // reaching outside is clipped: 90 to 120 across and -10 to 50 down leaves rows 51 to 99,
        // then columns 0 to 89 of rows 0 to 50.
        std::vector<UI_REGION> left;
    } cases[] = {
        {"top rows", {0, 0, 99, 19}, false, {{0, 20, 99, 99}}},
        {"the middle",
         {40, 40, 59, 59},
         false,
         {{0, 0, 99, 39}, {0, 60, 99, 99}, {0, 40, 39, 59}, {60, 40, 99, 59}}},
        {"nothing in common", {200, 200, 210, 210}, false, {{0, 0, 99, 99}}},
        {"everything", {0, 0, 99, 99}, false, {}},
        {"everything, kept", {-5, -5, 120, 120}, true, {{-5, 130, 120, 140}}},
        {"the right edge", {90, -10, 120, 50}, false, {{0, 51, 99, 99}, {0, 0, 89, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UI_REGION_LIST list;
        list.Add(new UI_REGION_ELEMENT(7, {0, 0, 99, 99}));
        list.Subtract(c.cut, c.keep);
        std::vector<UI_REGION> regions;
        for (UI_REGION_ELEMENT* e = list.First(); e; e = e->Next())
            regions.push_back(e->region);
        EXPECT_EQ(regions, c.left);
        // The walk above follows only the forward links, so the list's own consistency is checked
        // separately after elements were replaced.
        EXPECT_TRUE(list.CheckLinks());
    }
}

} // namespace
