// Colours: the standard colours as palette indexes, the theme table, palettes.
#include <gtest/gtest.h>

#include <set>

#include "host/raster/bitmap.hpp"
#include "host/raster/color.hpp"

namespace host {
namespace {

TEST(ColorTest, StandardColoursAreDistinctAndReadBackToTheirIndex) {
    const Palette palette;
    std::set<Color> seen;
    for (int i = 0; i < STANDARD_COLOR_COUNT; ++i) {
        // insert reports false for a colour already in the set, so a duplicate fails here with its
        // index. Distinct colours are also what makes the lookup by colour below unambiguous.
        EXPECT_TRUE(seen.insert(StandardColor(i)).second) << i;
        EXPECT_EQ(palette[static_cast<std::uint8_t>(i)], StandardColor(i));
        EXPECT_EQ(palette.IndexOf(StandardColor(i)), i);
    }
    EXPECT_EQ(StandardColor(-1), 0x000000u);
    // Valid indexes are 0 to 15; one step beyond either end gives black.
    EXPECT_EQ(StandardColor(16), 0x000000u);
    EXPECT_EQ(palette.Size(), 16);
    EXPECT_EQ(palette[200], 0x000000u); // indexes the palette does not hold are black
    EXPECT_EQ(Rgb(0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(Red(0xABCDEF), 0xAB);
    EXPECT_EQ(Green(0xABCDEF), 0xCD);
    EXPECT_EQ(Blue(0xABCDEF), 0xEF);
}

TEST(ColorTest, PaletteLookupPrefersTheFirstExactThenTheNearest) {
    const Palette palette({0x000000, 0x808080, 0xFFFFFF, 0x808080, 0xFF0000});
    EXPECT_EQ(palette.Size(), 5);
    // Grey is held at 1 and at 3, and the lower index wins.
    EXPECT_EQ(palette.IndexOf(0x808080), 1);
    EXPECT_EQ(palette.IndexOf(0xFF0000), 4);
    // 0x70 is 16 away from grey on each channel, but 112 from black and 143 from white.
    EXPECT_EQ(palette.IndexOf(0x707070), 1);
    EXPECT_EQ(palette.IndexOf(0xF01010), 4);
    EXPECT_EQ(palette.IndexOf(0xFEFEFE), 2);
    EXPECT_EQ(palette.IndexOf(0xFF808080), 1); // the unused top byte is ignored
}

TEST(ColorTest, ThemeEntriesChangeUntilReset) {
    // The theme is static and shared by the whole process, so the test resets it first and again
    // at the end to leave nothing behind for other tests.
    Theme::Reset();
    for (int i = 0; i < SYSTEM_COLOR_COUNT; ++i) {
        const auto which = static_cast<SystemColor>(i);
        EXPECT_EQ(Theme::Get(which), Theme::Default(which));
    }
    // Text must stand out from what it is drawn on.
    EXPECT_NE(Theme::Get(SystemColor::Window), Theme::Get(SystemColor::WindowText));
    EXPECT_NE(Theme::Get(SystemColor::Highlight), Theme::Get(SystemColor::HighlightText));
    EXPECT_NE(Theme::Get(SystemColor::ButtonFace), Theme::Get(SystemColor::ButtonText));

    // The top byte is dropped when a colour is stored, so the entry reads back without it.
    Theme::Set(SystemColor::ButtonFace, 0xFF112233);
    EXPECT_EQ(Theme::Get(SystemColor::ButtonFace), 0x112233u);
    EXPECT_EQ(Theme::Get(SystemColor::Window), Theme::Default(SystemColor::Window));
    // Count is not a valid index into the table, so setting it must change nothing and reading it
    // gives black.
    Theme::Set(SystemColor::Count, 0x010101); // not an entry: ignored
    EXPECT_EQ(Theme::Get(SystemColor::Count), 0x000000u);
    Theme::Reset();
    EXPECT_EQ(Theme::Get(SystemColor::ButtonFace), Theme::Default(SystemColor::ButtonFace));
}

} // namespace
} // namespace host
