// Character maps: the built-in tables checked against Python's codecs, mapping of characters
// and texts, the ISO 8859-1 classes and case, case-insensitive comparison, and code sets
// loaded from the character-set file (good, missing and damaged).
#include "intl/map_chars.hpp"
#include "intl_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace vesk::intltest;

// Python's view of every byte: its code page 850 form as ISO 8859-1 (-1: none), its ISO 8859-1
// form as code page 850, the Unicode name of the code page 850 character, and the case of the
// ISO 8859-1 character (a case form outside ISO 8859-1, or of several characters, counts as
// none).
const char* const PYTHON_TABLES = R"(
import unicodedata
def one(text, codec):
    try:
        b = text.encode(codec)
        return b[0] if len(b) == 1 else -1
    except UnicodeEncodeError:
        return -1
for i in range(256):
    latin = bytes([i]).decode('latin-1')
    cp = bytes([i]).decode('cp850')
    up = one(latin.upper(), 'latin-1')
    low = one(latin.lower(), 'latin-1')
    name = unicodedata.name(cp, 'NONE').replace(' ', '_')
    print(i, one(latin, 'cp850'), one(cp, 'latin-1'), name, up if up >= 0 else i,
          low if low >= 0 else i, int(latin.isupper()), int(latin.islower()))
)";

// Both code fields start at -1, the script's mark for a character with no counterpart. The script
// prints the name third, so the reading order differs from the order of the members here.
struct PYTHON_ROW {
    int toCp850 = -1, toLatin1 = -1, upper = 0, lower = 0, isUpper = 0, isLower = 0;
    std::string cp850Name;
};

class BuiltInMap : public ::testing::Test {
protected:
    // Runs the script once for the whole suite. If Python can't be run, rowsRead stays 0 and SetUp
    // skips each test instead of failing it.
    static void SetUpTestSuite() {
        std::string output;
        if (!RunPython(PYTHON_TABLES, &output))
            return;
        std::istringstream lines(output);
        int code;
        // The range check comes before the code is used as an index, so stray output ends the loop
        // instead of writing outside rows.
        while (lines >> code && code >= 0 && code < 256) {
            PYTHON_ROW& row = rows[code];
            // Reading with >> works for the name because the script turns its spaces into
            // underscores and prints NONE for a character without one. An empty or split name
            // would shift the columns after it.
            lines >> row.toCp850 >> row.toLatin1 >> row.cp850Name >> row.upper >> row.lower >>
                row.isUpper >> row.isLower;
            ++rowsRead;
        }
    }
    void SetUp() override {
        // Anything short of all 256 rows skips the test, since a row never filled in would be
        // compared by its default values.
        if (rowsRead != 256)
            GTEST_SKIP() << "python3 with the cp850 codec is needed for this check";
    }

    // Static because googletest builds a new fixture object for each test, while the rows are read
    // only once per suite.
    static inline PYTHON_ROW rows[256];
    static inline int rowsRead = 0;
    const VSK_MAP_CHARS map{"IBM_850", VSK_ISO_TO_CP850, VSK_CP850_TO_ISO, false};
};

// The frame and shading characters the library keeps in the ISO control range, by the Unicode
// name of the code page 850 character they must become.
struct FRAME_CHARACTER {
    int iso;
    const char* name;
};

// 0x8E, 0x8F and 0x9F are left out on purpose: they have no frame character, and the test below
// expects them to become 0.
const FRAME_CHARACTER frameCharacters[] = {
    {0x80, "LIGHT_SHADE"},
    {0x81, "MEDIUM_SHADE"},
    {0x82, "DARK_SHADE"},
    {0x83, "BOX_DRAWINGS_LIGHT_VERTICAL"},
    {0x84, "BOX_DRAWINGS_LIGHT_VERTICAL_AND_LEFT"},
    {0x85, "BOX_DRAWINGS_LIGHT_DOWN_AND_LEFT"},
    {0x86, "BOX_DRAWINGS_LIGHT_UP_AND_RIGHT"},
    {0x87, "BOX_DRAWINGS_LIGHT_UP_AND_HORIZONTAL"},
    {0x88, "BOX_DRAWINGS_LIGHT_DOWN_AND_HORIZONTAL"},
    {0x89, "BOX_DRAWINGS_LIGHT_VERTICAL_AND_RIGHT"},
    {0x8A, "BOX_DRAWINGS_LIGHT_HORIZONTAL"},
    {0x8B, "BOX_DRAWINGS_LIGHT_VERTICAL_AND_HORIZONTAL"},
    {0x8C, "BOX_DRAWINGS_LIGHT_UP_AND_LEFT"},
    {0x8D, "BOX_DRAWINGS_LIGHT_DOWN_AND_RIGHT"},
    {0x90, "UPPER_HALF_BLOCK"},
    {0x91, "LOWER_HALF_BLOCK"},
    {0x92, "FULL_BLOCK"},
    {0x93, "BOX_DRAWINGS_DOUBLE_VERTICAL"},
    {0x94, "BOX_DRAWINGS_DOUBLE_VERTICAL_AND_LEFT"},
    {0x95, "BOX_DRAWINGS_DOUBLE_DOWN_AND_LEFT"},
    {0x96, "BOX_DRAWINGS_DOUBLE_UP_AND_RIGHT"},
    {0x97, "BOX_DRAWINGS_DOUBLE_UP_AND_HORIZONTAL"},
    {0x98, "BOX_DRAWINGS_DOUBLE_DOWN_AND_HORIZONTAL"},
    {0x99, "BOX_DRAWINGS_DOUBLE_VERTICAL_AND_RIGHT"},
    {0x9A, "BOX_DRAWINGS_DOUBLE_HORIZONTAL"},
    {0x9B, "BOX_DRAWINGS_DOUBLE_VERTICAL_AND_HORIZONTAL"},
    {0x9C, "BOX_DRAWINGS_DOUBLE_UP_AND_LEFT"},
    {0x9D, "BOX_DRAWINGS_DOUBLE_DOWN_AND_RIGHT"},
    {0x9E, "BLACK_SQUARE"},
};

// Covers the 256 codes in two ways: ordinary characters against the codec's byte, and the
// library's own use of 0x80 to 0x9F by character name, because the codec has no bytes for those
// controls.
TEST_F(BuiltInMap, ToHardwareIsTheCodecCorrespondenceWithTheFrameCharacters) {
    for (int c = 0; c < 256; ++c) {
        const int got = static_cast<unsigned char>(*map.MapToHardware(c));
        // Python encodes 0x7F as itself, while the map gives 0, so this code is checked separately
        // below along with the 0x80 to 0x9F range.
        if (c == 0x7F || (c >= 0x80 && c <= 0x9F))
            continue;
        // Stops the test when the codec has no byte for the character, as -1 is no byte value and
        // says nothing about the map.
        ASSERT_NE(rows[c].toCp850, -1) << "Python cannot encode " << c;
        EXPECT_EQ(got, rows[c].toCp850) << "ISO code " << c;
    }
    EXPECT_EQ(*map.MapToHardware(0x7F), 0);
    for (int c : {0x8E, 0x8F, 0x9F})
        EXPECT_EQ(*map.MapToHardware(c), 0) << c;
    // Goes from the ISO code to the mapped byte and then to Python's name for that byte. For
    // example, 0x8A becomes 0xC4, and row 0xC4 must be named BOX_DRAWINGS_LIGHT_HORIZONTAL.
    for (const FRAME_CHARACTER& frame : frameCharacters) {
        const int cp850 = static_cast<unsigned char>(*map.MapToHardware(frame.iso));
        EXPECT_EQ(rows[cp850].cp850Name, frame.name) << "ISO code " << frame.iso;
    }
}

TEST_F(BuiltInMap, ToISOIsTheCodecCorrespondenceWithoutControlsAndFrames) {
    for (int c = 0; c < 256; ++c) {
        // Only the terminator, tab, line feed, form feed and carriage return survive. Other
        // controls become 0, even the vertical tab 0x0B, which counts as space in the character
        // classes.
        const bool keptControl = c == 0 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D;
        const bool control = c < 0x20 || c == 0x7F;
        // Three outcomes: a dropped control expects 0, 0x82 expects 0xE9 from the codec, and a
        // frame character such as 0xC4 has -1 here and is turned into 0 below.
        int expected = control && !keptControl ? 0 : rows[c].toLatin1;
        if (expected < 0)
            expected = 0; // no ISO 8859-1 counterpart
        EXPECT_EQ(map.MapToISO(c), expected) << "code page 850 code " << c;
    }
}

TEST_F(BuiltInMap, CaseAgreesWithPythonForEveryISOLetter) {
    // Python counts a few non-letters as small letters (micro sign, ordinal indicators) that
    // ISO 8859-1 files under punctuation; those have no case here.
    const int notLetters[] = {0xAA, 0xB5, 0xBA};
    // Codes whose case form doesn't fit one ISO 8859-1 byte expect themselves. The capital of 0xDF
    // is two letters and that of 0xFF lies outside the set, so the script printed the code itself
    // for both.
    for (int c = 0; c < 256; ++c) {
        if (std::find(std::begin(notLetters), std::end(notLetters), c) != std::end(notLetters)) {
            EXPECT_FALSE(VSK_MAP_CHARS::IsAlpha(c)) << c;
            continue;
        }
        // Compared with Python's 0 or 1, so the class functions must give exactly those values and
        // not just any nonzero number.
        EXPECT_EQ(VSK_MAP_CHARS::IsUpper(c), rows[c].isUpper) << c;
        EXPECT_EQ(VSK_MAP_CHARS::IsLower(c), rows[c].isLower) << c;
        EXPECT_EQ(VSK_MAP_CHARS::ToUpper(c), rows[c].upper) << c;
        EXPECT_EQ(VSK_MAP_CHARS::ToLower(c), rows[c].lower) << c;
    }
}

// Uses the library's shared map and fixed values instead of the fixture, so these checks still run
// where Python is missing.
TEST(CharacterMap, BuiltInEdgeCases) {
    const VSK_MAP_CHARS& map = *VSK_INTERNATIONAL::charMap;
    EXPECT_STREQ(map.mapName, "IBM_850");
    EXPECT_EQ(static_cast<unsigned char>(*map.MapToHardware(0xE9)), 0x82);
    EXPECT_EQ(map.MapToISO(0x82), 0xE9);
    // The frame mapping is one-way: 0x8A goes out as 0xC4, but 0xC4 comes back as 0.
    EXPECT_EQ(static_cast<unsigned char>(*map.MapToHardware(0x8A)), 0xC4);
    EXPECT_EQ(map.MapToISO(0xC4), 0) << "frame characters do not come back";
    // Characters are taken as bytes, whatever the signedness of char.
    EXPECT_EQ(map.MapToISO(static_cast<char>(0x82)), 0xE9);
}

TEST(CharacterMap, WithoutTablesNothingIsConverted) {
    const std::uint8_t zeros[256] = {};
    // Has a table for one direction only. The all-zero table would turn each code into 0, so
    // getting the codes back shows that a single missing table switches off both directions.
    const VSK_MAP_CHARS halfMap("HALF", zeros, nullptr, false);
    for (int c : {0, 0x41, 0x8A, 0xE9, 0xFF}) {
        EXPECT_EQ(static_cast<unsigned char>(*halfMap.MapToHardware(c)), c);
        EXPECT_EQ(halfMap.MapToISO(c), c);
    }
}

// ---- texts

TEST(CharacterMap, TextConversionBuffers) {
    const VSK_MAP_CHARS& map = *VSK_INTERNATIONAL::charMap;
    const std::string long300(300, '\xE9');
    // With neither a buffer nor the allocate flag, the result lies in a static buffer: it is cut
    // to fit and must not be deleted.
    const char* cut = map.TextToHardware(long300.c_str());
    EXPECT_EQ(std::strlen(cut), 255u) << "the static buffer holds 255 characters";
    EXPECT_EQ(std::string(cut), std::string(255, '\x82'));

    // The third argument asks for a new array sized to the text. Nothing is cut, and the caller
    // has to release it with delete[].
    char* whole = map.TextToHardware(long300.c_str(), nullptr, true);
    EXPECT_EQ(std::string(whole), std::string(300, '\x82'));
    char* back = map.TextToISO(whole, nullptr, true);
    EXPECT_EQ(std::string(back), long300);
    delete[] whole;
    delete[] back;

    char buffer[16];
    // A buffer given by the caller is filled and returned. It must have room for the text and its
    // terminator, here 4 of 16 bytes.
    EXPECT_EQ(map.TextToISO("\x82t\x82", buffer), buffer);
    EXPECT_STREQ(buffer, "\xE9t\xE9");
    EXPECT_EQ(map.TextToISO(nullptr), nullptr);
    // A null text gives null even when a buffer and the allocate flag are both passed, so there is
    // nothing to delete.
    EXPECT_EQ(map.TextToHardware(nullptr, buffer, true), nullptr);
    // A character without a counterpart becomes 0 and ends the text.
    EXPECT_STREQ(map.TextToISO("ab\xC4"
                               "cd"),
                 "ab");
}

// ---- classes and comparison

TEST(CharacterClasses, EdgesOfEachClass) {
    struct CASE {
        int code;
        const char* classes; // A alpha, D digit, H hex, S space, P punct, C control,
                             // R printable, G graphic, U upper, L lower, 7 ascii
    };
    // The codes sit on both sides of each class border, such as 0x46 and 0x47 for the last hex
    // letter. 0xD7 and 0xF7 are signs in the middle of the letters, and 0xA0 is a printable space.
    // 0x80 and 0x9F count as controls, although the map uses codes between them for frame
    // characters.
    const CASE cases[] = {
        {0x00, "C7"},     {0x09, "SC7"},   {0x0B, "SC7"},   {0x20, "SR7"},  {0x21, "PRG7"},
        {0x2F, "PRG7"},   {0x30, "DHRG7"}, {0x39, "DHRG7"}, {0x3A, "PRG7"}, {0x41, "AHRGU7"},
        {0x46, "AHRGU7"}, {0x47, "ARGU7"}, {0x5B, "PRG7"},  {0x60, "PRG7"}, {0x66, "AHRGL7"},
        {0x7E, "PRG7"},   {0x7F, "C7"},    {0x80, "C"},     {0x9F, "C"},    {0xA0, "SRG"},
        {0xA1, "PRG"},    {0xBF, "PRG"},   {0xC0, "ARGU"},  {0xD6, "ARGU"}, {0xD7, "PRG"},
        {0xDE, "ARGU"},   {0xDF, "ARGL"},  {0xF6, "ARGL"},  {0xF7, "PRG"},  {0xFF, "ARGL"},
    };
    for (const CASE& c : cases) {
        const std::string want = c.classes;
        const auto has = [&](char letter) { return want.find(letter) != std::string::npos; };
        EXPECT_EQ(VSK_MAP_CHARS::IsAlpha(c.code), has('A')) << c.code;
        // Has no letter of its own in the table, because the class is exactly letters plus digits.
        EXPECT_EQ(VSK_MAP_CHARS::IsAlphaNumeric(c.code), has('A') || has('D')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsDigit(c.code), has('D')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsHexDigit(c.code), has('H')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsSpace(c.code), has('S')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsPunctuation(c.code), has('P')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsControl(c.code), has('C')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsPrintable(c.code), has('R')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsGraphic(c.code), has('G')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsUpper(c.code), has('U')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsLower(c.code), has('L')) << c.code;
        EXPECT_EQ(VSK_MAP_CHARS::IsAscii(c.code), has('7')) << c.code;
    }
    // 0xDF and 0xFF are small letters without a capital in ISO 8859-1, so they must stay as they
    // are.
    EXPECT_EQ(VSK_MAP_CHARS::ToUpper(0xDF), 0xDF);
    EXPECT_EQ(VSK_MAP_CHARS::ToUpper(0xFF), 0xFF);
    EXPECT_EQ(VSK_MAP_CHARS::ToLower(0xD6), 0xF6);
    // The letters around 0xD7 differ from their small forms by 0x20. Applying that to this sign
    // would wrongly give 0xF7.
    EXPECT_EQ(VSK_MAP_CHARS::ToLower(0xD7), 0xD7);
}

TEST(CharacterClasses, CompareNoCase) {
    struct CASE {
        const char* a;
        const char* b;
        int n; // -1: compare whole texts
        int sign;
    };
    // The pair "[" and "a" fixes the direction of folding: 0x5B sorts before 0x61, but after 0x41
    // if letters were folded to capitals. A count of 10 on two-letter texts must stop at their
    // ends, and a count of 0 makes any texts equal.
    const CASE cases[] = {
        {"\xC4pfel", "\xE4PFEL", -1, 0},
        {"Help Topic", "hELP tOPIC", -1, 0},
        {"abc", "abd", -1, -1},
        {"abc", "ab", -1, 1},
        {"", "", -1, 0},
        {"\xE9", "f", -1, 1}, // compared as unsigned bytes
        {"[", "a", -1, -1},
        {"abcX", "ABCy", 3, 0},
        {"abcX", "ABCy", 4, -1},
        {"x", "y", 0, 0},
        {"ab", "AB", 10, 0},
        {"\xDF", "\xDF", -1, 0},
    };
    for (const CASE& c : cases) {
        const int got = c.n < 0 ? VSK_MAP_CHARS::CompareNoCase(c.a, c.b)
                                : VSK_MAP_CHARS::CompareNoCaseN(c.a, c.b, c.n);
        // Reduces the result to -1, 0 or 1, because only its sign is checked, not its size.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " / " << c.b << " / " << c.n;
    }
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // \xDF escape.
    char text[] = "Gr\xFC\xDF"
                  "e \xD6l";
    VSK_MAP_CHARS::UpperText(text);
    EXPECT_STREQ(text, "GR\xDC\xDF"
                       "E \xD6L");
    // Works on the text already changed above, so the initial G comes back small, while 0xDF
    // passes through both calls unchanged.
    VSK_MAP_CHARS::LowerText(text);
    EXPECT_STREQ(text, "gr\xFC\xDF"
                       "e \xF6l");
}

// ---- code sets from the character-set file

class LoadedCodeSet : public ::testing::Test {
protected:
    // The file name is a static member shared by all maps, so the old one is kept here and put
    // back in TearDown, which also runs after a failed assertion.
    void SetUp() override {
        saved = VSK_MAP_CHARS::isoFileName;
        VSK_MAP_CHARS::isoFileName = dir / "iso.dat";
    }
    void TearDown() override { VSK_MAP_CHARS::isoFileName = saved; }

    // The two members hold raw object bytes, not checked tables, so a test can write damaged ones
    // too.
    struct CODE_SET {
        const char* name;
        Bytes toHardware, toISO;
    };

    // Writes the character-set file with the given code sets.
    void Write(const std::vector<CODE_SET>& sets) {
        auto storage = CreateStorage(dir / "iso.dat");
        for (const CODE_SET& set : sets) {
            const std::string path = std::string("~VSK_INTERNATIONAL~ISO~") + set.name;
            PutObject(*storage, path, "toHardware", set.toHardware);
            PutObject(*storage, path, "toISO", set.toISO);
        }
        // Saving has to succeed before a map can read the file. A failed ASSERT here leaves only
        // this helper, and the calling test goes on.
        ASSERT_EQ(storage->Save(0), 0);
    }

    // Builds an object as first code, last code and one entry per code between them. Table(0x80,
    // 0xFF, 1) gives 0x80, 0xFF, then 0x81 up to 0xFF and finally 0x00, as the mask wraps 0x100:
    // 130 bytes in all.
    static Bytes Table(int first, int last, int shift) {
        Record table;
        table.U8(first).U8(last);
        for (int c = first; c <= last; ++c)
            table.U8((c + shift) & 0xFF);
        return table.bytes;
    }

    ScratchDir dir;
    std::string saved;
};

TEST_F(LoadedCodeSet, MapsItsRangeAndLeavesTheRestAlone) {
    // The two shifts are opposite, so 0x80 goes out as 0x81 and 0x81 comes back as 0x80. Using the
    // wrong table for a direction would show at once.
    Write({{"TEST_SET", Table(0x80, 0xFF, 1), Table(0x80, 0xFF, -1)}});
    const VSK_MAP_CHARS map("TEST_SET");
    ASSERT_EQ(map.error, 0);
    EXPECT_TRUE(map.ownsTables);
    EXPECT_STREQ(map.mapName, "TEST_SET");
    EXPECT_EQ(map.firstCode, 0x80);
    EXPECT_EQ(map.lastCode, 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(*map.MapToHardware(0x80)), 0x81);
    EXPECT_EQ(static_cast<unsigned char>(*map.MapToHardware(0xFE)), 0xFF);
    EXPECT_EQ(map.MapToISO(0x81), 0x80);
    EXPECT_EQ(*map.MapToHardware('A'), 'A') << "below the range a code maps to itself";
    EXPECT_EQ(map.MapToISO('A'), 'A');
}

TEST_F(LoadedCodeSet, ProblemsLeaveAMapThatConvertsNothing) {
    // RANGES and SHORT have a usable first table and a second that doesn't fit it, so a loader
    // that kept the first would turn 'A' into 'B' and fail the checks below.
    Write({
        {"GOOD", Table(0, 255, 1), Table(0, 255, -1)},
        {"RANGES", Table(0, 127, 1), Table(0, 255, -1)},
        {"SHORT", Table(0, 255, 1), Bytes{0x00, 0xFF, 0x01, 0x02}},
        {"BACKWARDS", Bytes{0x90, 0x80}, Bytes{0x90, 0x80}},
        {"EMPTY", Bytes{}, Bytes{}},
    });
    struct CASE {
        const char* name;
        int error;
    };
    const CASE cases[] = {
        {"MISSING", VSK_ERROR_NOT_FOUND},     // no such code set
        {"RANGES", VSK_ERROR_INVALID},        // one table would be read past its end
        {"SHORT", VSK_ERROR_INVALID},         // the object ends inside the entries
        {"BACKWARDS", VSK_ERROR_INVALID},     // last code before the first
        {"EMPTY", VSK_ERROR_INVALID},         // no range at all
        {"~GOOD", VSK_ERROR_INVALID},         // a path, not a name
        {"..", VSK_ERROR_INVALID},            // would climb out of the code sets
        {"", VSK_ERROR_INVALID},              //
        {"GOOD_BUT_LONG", VSK_ERROR_INVALID}, // longer than a map's name
    };
    for (const CASE& c : cases) {
        const VSK_MAP_CHARS map(c.name);
        EXPECT_EQ(map.error, c.error) << c.name;
        EXPECT_EQ(*map.MapToHardware('A'), 'A') << c.name;
        EXPECT_EQ(map.MapToISO(0xE9), 0xE9) << c.name;
    }
    // Shows that the errors above come from the single code sets and names, not from a file that
    // can't be read.
    EXPECT_EQ(VSK_MAP_CHARS("GOOD").error, 0) << "the file itself is sound";
}

// Never calls Write, so there is no file to open. The map must not fall back to the built-in
// tables, which would turn 0x82 into 0xE9.
TEST_F(LoadedCodeSet, MissingFileGivesItsError) {
    const VSK_MAP_CHARS map("ANY");
    EXPECT_NE(map.error, 0);
    EXPECT_EQ(map.MapToISO(0x82), 0x82);
}

} // namespace
