// The keyboard tables, the key message, typed text to code page 850, pointers, beeps and
// system values.
#include "host/keyboard.hpp"
#include "host/utf8.hpp"
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

namespace host::testing {
namespace {

// Checks the input side from key tables to system state, mostly by going there and back. KeyName
// and KeyByName must undo each other, as must KeyForCharacter and LayoutCharacter, and a KeyInfo
// must survive being packed into two message parameters and unpacked. Typed UTF-8 is converted to
// code page bytes and compared with iconv's answer. The last tests use the WindowTest fixture:
// they act on system_ and read from headless_ what reached the screen backend.
TEST(KeyboardTest, ScanCodesAreSetOneWithPrefixedKeysMarked) {
    // Set-1 make codes of a PC keyboard; 0xE0-prefixed keys carry bit 0x80.
    struct Case {
        const char* name;
        int code;
    };
    // A prefixed key is its make code with 0x80 added: Up shares 0x48 with Pad8 and becomes 0xC8,
    // and PadEnter is 0x1C + 0x80 = 0x9C. The last row shows that "esc" is accepted as another
    // spelling of Escape.
    const Case cases[] = {
        {"Escape", 0x01}, {"1", 0x02},        {"Backspace", 0x0E}, {"Tab", 0x0F},
        {"Q", 0x10},      {"Enter", 0x1C},    {"A", 0x1E},         {"Shift", 0x2A},
        {"Z", 0x2C},      {"Space", 0x39},    {"F1", 0x3B},        {"F10", 0x44},
        {"Pad7", 0x47},   {"Pad8", 0x48},     {"PadPlus", 0x4E},   {"F11", 0x57},
        {"F12", 0x58},    {"PadEnter", 0x9C}, {"RightCtrl", 0x9D}, {"PadDivide", 0xB5},
        {"Home", 0xC7},   {"Up", 0xC8},       {"Delete", 0xD3},    {"esc", 0x01},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(KeyByName(c.name).has_value()) << c.name;
        EXPECT_EQ(*KeyByName(c.name), c.code) << c.name;
    }
    EXPECT_FALSE(KeyByName("NoSuchKey").has_value());
    EXPECT_FALSE(KeyByName("").has_value());
}

TEST(KeyboardTest, EveryKeyHasOneNameAndADistinctCode) {
    std::set<std::string> names;
    int keys = 0;
    for (int code = 0; code < 256; ++code) {
        // An empty name means that no key has this code.
        std::string_view name = KeyName(static_cast<std::uint8_t>(code));
        if (name.empty()) {
            continue;
        }
        ++keys;
        // insert() reports false for a name already in the set, so two codes sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(std::string(name)).second) << name;
        ASSERT_TRUE(KeyByName(name).has_value()) << name;
        EXPECT_EQ(*KeyByName(name), code) << name;
    }
    // Unnamed codes are skipped above, so an almost empty table would pass the loop; this count
    // catches it.
    EXPECT_GT(keys, 100);
    // Main and keypad keys are told apart.
    EXPECT_NE(*KeyByName("Enter"), *KeyByName("PadEnter"));
    EXPECT_NE(*KeyByName("Up"), *KeyByName("Pad8"));
    EXPECT_NE(*KeyByName("Home"), *KeyByName("Pad7"));
}

TEST(KeyboardTest, TheLayoutTypesEveryPrintableAscii) {
    for (int c = 0x20; c < 0x7F; ++c) {
        auto stroke = KeyForCharacter(static_cast<std::uint8_t>(c));
        ASSERT_TRUE(stroke.has_value()) << c;
        EXPECT_EQ(LayoutCharacter(stroke->scanCode, stroke->shift), c) << c;
        // Pad7, at 0x47, is the lowest keypad code. Staying below it picks the main key for
        // characters a keypad carries too, such as '7'.
        EXPECT_LT(stroke->scanCode, 0x47) << "main keys come first: " << c;
    }
    EXPECT_EQ(LayoutCharacter(SC_A, SHIFT_CONTROL), 'a'); // Control does not change it
    EXPECT_EQ(LayoutCharacter(SC_ENTER, SHIFT_NONE), 13);
    // 0 means that the key types no character.
    EXPECT_EQ(LayoutCharacter(SC_F1, SHIFT_NONE), 0);
    EXPECT_FALSE(KeyForCharacter(0x82).has_value()); // an accented letter has no key
}

TEST(KeyboardTest, TheKeyMessageCarriesTheRawCodeLayout) {
    KeyInfo key{SC_A, SHIFT_SHIFT, 'A', false, false};
    EXPECT_EQ(PackKeyParam1(key), 0x1E000003u); // scan code in the top byte, shift below
    EXPECT_EQ(PackKeyParam2(key), Param{'A'});
    KeyInfo up{SC_PAD_ENTER, SHIFT_CONTROL | SHIFT_ALT, 0, true, false};
    // 0x9C in the top byte is PadEnter with its prefix bit; the low byte 0x4C combines Control and
    // Alt with the flag set to true in the fourth field.
    EXPECT_EQ(PackKeyParam1(up), 0x9C00004Cu);
    // Each of the two flags is true in one of these keys and false in the others, so a lost or
    // swapped flag breaks the round trip.
    for (const KeyInfo& k : {key, up, KeyInfo{SC_UP, 0, 0, false, true}}) {
        EXPECT_EQ(UnpackKey(PackKeyParam1(k), PackKeyParam2(k)), k);
    }
}

// The reference for code page 850 is the C library's converter, not our table.
std::string ViaIconv(std::uint8_t code) {
    // iconv_open takes the target encoding first and the source second. A missing converter gives
    // an empty string, which the test below uses as its signal to skip.
    iconv_t converter = iconv_open("UTF-8", "CP850");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    char in[1] = {static_cast<char>(code)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    std::size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    // iconv moves outPointer past the last byte it wrote, so the string holds exactly the output:
    // 0x82 gives the two bytes C3 A9.
    return done == static_cast<std::size_t>(-1) ? std::string() : std::string(out, outPointer);
}

TEST(Utf8Test, TypedTextConvertsToCodePage850LikeTheCLibrary) {
    // 0x82 is an accented letter that the code page does have, so an empty answer means the
    // converter is missing, not the character.
    if (ViaIconv(0x82).empty()) {
        GTEST_SKIP() << "the C library has no CP850 converter here";
    }
    for (int code = 0x20; code < 0x100; ++code) {
        if (code == 0x7F) {
            continue;
        }
        std::string utf8 = ViaIconv(static_cast<std::uint8_t>(code));
        ASSERT_FALSE(utf8.empty()) << code;
        std::string out;
        ASSERT_TRUE(Utf8ToCp850(utf8, out, nullptr)) << code;
        EXPECT_EQ(out, std::string(1, static_cast<char>(code))) << code;
    }
}

TEST(Utf8Test, MalformedOrForeignTextIsRefusedAndNothingIsWritten) {
    const char* cases[] = {
        "\x80",             // a continuation byte first
        "\xC3",             // cut short
        "\xC3\x28",         // a bad continuation
        "\xC0\xAF",         // over-long '/'
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xE2\x82\xAC",     // the euro sign: not in code page 850
    };
    for (const char* text : cases) {
        // Text already in the output shows both a partial write and an early clear, since either
        // would change "kept".
        std::string out = "kept";
        std::string error;
        EXPECT_FALSE(Utf8ToCp850(text, out, &error)) << text;
        EXPECT_EQ(out, "kept");
        EXPECT_FALSE(error.empty());
    }
    std::string out;
    // Five bytes become three: each two-byte sequence turns into one code page byte.
    ASSERT_TRUE(Utf8ToCp850("a\xC3\xA9\xC3\x9F", out, nullptr)); // "aéß"
    EXPECT_EQ(out, "a\x82\xE1");
}

using InputPointerTest = WindowTest;

TEST_F(InputPointerTest, PointersAreMadeFromColourIndexesWithATransparentColour) {
    // One byte a cell, row by row: 0 is black, 15 white, 4 dark red, and 255 the transparent mark.
    // The first three named colours come out with alpha FF, the mark with alpha 0.
    std::vector<std::uint8_t> cells = {0, 15, 255, 4};
    std::string error;
    PointerId id = system_.CreatePointer(cells, 2, 2, {1, 1}, &error);
    ASSERT_NE(id, NO_POINTER) << error;
    const PointerShape* shape = system_.FindPointer(id);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->argb,
              (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFF800000}));
    ASSERT_TRUE(system_.SetPointer(id));
    EXPECT_EQ(system_.QueryPointer(), id);
    // Count is no real system pointer; the backend reports it while a pointer made from cells is
    // showing.
    EXPECT_EQ(headless_->LastPointer(), SystemPointer::Count);
    // Destroying the pointer in use brings back the arrow.
    EXPECT_TRUE(system_.DestroyPointer(id));
    EXPECT_EQ(system_.QueryPointer(), SystemPointerId(SystemPointer::Arrow));
    EXPECT_EQ(headless_->LastPointer(), SystemPointer::Arrow);
    // System pointers are refused here, so the fallback arrow cannot be destroyed.
    EXPECT_FALSE(system_.DestroyPointer(SystemPointerId(SystemPointer::Wait)));
    ASSERT_TRUE(system_.SetPointer(SystemPointer::Wait));
    EXPECT_EQ(headless_->LastPointer(), SystemPointer::Wait);
    for (int p = 0; p < static_cast<int>(SystemPointer::Count); ++p) {
        const PointerShape* system = system_.FindPointer(SystemPointerId(SystemPointer(p)));
        ASSERT_NE(system, nullptr) << p;
        // The hot spot counts from zero, so it must be less than the width and height to lie on
        // the shape.
        EXPECT_TRUE(system->hotSpot.x < system->width && system->hotSpot.y < system->height);
    }
}

TEST_F(InputPointerTest, BadPointerArraysAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> cells;
        int width, height;
        Point hotSpot;
    };
    // The oversized array has all its 600 cells, so only its dimensions are at fault. With a width
    // of 2 the columns are 0 and 1, which puts a hot spot at 2 just outside. Index 16 is the first
    // past the palette's 0 to 15.
    const Case cases[] = {
        {"no cells", {}, 0, 0, {0, 0}},
        {"too large", std::vector<std::uint8_t>(300 * 2, 0), 300, 2, {0, 0}},
        {"short array", {0, 0, 0}, 2, 2, {0, 0}},
        {"hot spot outside", {0, 0, 0, 0}, 2, 2, {2, 0}},
        {"index 16", {0, 16, 0, 0}, 2, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(system_.CreatePointer(c.cells, c.width, c.height, c.hotSpot, &error), NO_POINTER)
            << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_FALSE(system_.SetPointer(PointerId{0x7777}));
}

TEST_F(InputPointerTest, BeepsAreRecordedAndSystemValuesGuarded) {
    system_.Beep();
    system_.Beep();
    EXPECT_EQ(headless_->Beeps(), 2);
    EXPECT_EQ(system_.QuerySystemValue(SystemValue::ScreenWidth), SCREEN_WIDTH);
    EXPECT_EQ(system_.QuerySystemValue(SystemValue::IconWidth), 32); // not larger than 800 x 600
    // The screen size can be read but not set, even to a positive value; a border width can be
    // set, but not below zero.
    EXPECT_FALSE(system_.SetSystemValue(SystemValue::ScreenWidth, 10));
    EXPECT_FALSE(system_.SetSystemValue(SystemValue::SizeBorderWidth, -1));
    EXPECT_TRUE(system_.SetSystemValue(SystemValue::SizeBorderWidth, 6));
    EXPECT_EQ(system_.QuerySystemValue(SystemValue::SizeBorderWidth), 6);
    // Built directly for a larger screen, without a window system: the icon width follows the
    // dimensions, 40 here against 32 above.
    SystemValues large(1024, 768);
    EXPECT_EQ(large.Get(SystemValue::IconWidth), 40);
}

} // namespace
} // namespace host::testing
