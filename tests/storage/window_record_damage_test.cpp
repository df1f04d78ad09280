// Damaged window records, as `vesk render` meets them: a sound window is built from its text
// form, then one value its reader checks is changed in the stored record and put back, and the
// render must refuse with that check's own message and write nothing. Each case fails when its
// check is left out of the reader (tried by loosening each check in turn): a scale of 0 would
// divide by zero later, a negative count would read the window's flags as its objects, an
// unknown class would be taken for a short record. A name's length is bounded twice, by the
// stream's string read and by the record's reader: its case holds while either does.
//
// The record (identifier 1007): the mini-cell scale as four 32-bit values, then the window's
// own record: number, name, flags, advanced flags, region (four values), help topic, the
// application's flags and status, the data and function names (a string is a 16-bit length
// and its bytes), the count of objects, and each object as its class number and record.
#include "tests/storage/run_tool.hpp"
#include "tests/storage/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char WINDOW_JSON[] = R"({
  "format": "vesk-resource-file",
  "version": 1,
  "entries": [
    { "path": "~UIW_WINDOW", "directory": true },
    {
      "path": "~UIW_WINDOW~W",
      "objectID": 1007,
      "window": {
        "window": {
          "objectName": "W",
          "region": [2, 2, 30, 8],
          "objects": [
            { "class": "UIW_BORDER" },
            { "class": "UIW_STRING", "objectName": "FIELD", "region": [1, 1, 20, 1],
              "maxLength": 16, "text": "sound" }
          ]
        }
      }
    }
  ]
}
)";

using Bytes = std::vector<std::uint8_t>;

// Offsets of the checked values in a record, found by walking its fields.
struct Layout {
    std::size_t scale = 0; // the first of the four scale values
    std::size_t name = 0;  // the name's length word
    std::size_t count = 0; // the count of objects
    std::size_t firstClass = 0;
};

std::uint16_t Word(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

Layout Walk(const Bytes& record) {
    Layout layout;
    std::size_t at = 16; // past the scale
    at += 2;             // number
    layout.name = at;
    at += 2 + Word(record, at);
    at += 2 + 2 + 8 + 2 + 2 + 2; // flags, advanced flags, region, help, application words
    at += 2 + Word(record, at);  // data name
    at += 2 + Word(record, at);  // function name
    layout.count = at;
    layout.firstClass = at + 2;
    return layout;
}

void Put16(Bytes* bytes, std::size_t at, std::uint16_t value) {
    bytes->at(at) = static_cast<std::uint8_t>(value);
    bytes->at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes* bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes->at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

struct Damage {
    const char* name;
    void (*change)(Bytes* record, const Layout& layout);
    const char* refusal; // what the render says after "vesk: FILE: W: "
};

const Damage DAMAGE[] = {
    {"an x numerator of 0", [](Bytes* r, const Layout& l) { Put32(r, l.scale, 0); },
     "the window cannot be read"},
    {"a negative x denominator",
     [](Bytes* r, const Layout& l) { Put32(r, l.scale + 4, 0xFFFFFFFF); },
     "the window cannot be read"},
    {"a y numerator of 0", [](Bytes* r, const Layout& l) { Put32(r, l.scale + 8, 0); },
     "the window cannot be read"},
    {"a y denominator of 0", [](Bytes* r, const Layout& l) { Put32(r, l.scale + 12, 0); },
     "the window cannot be read"},
    {"a name longer than a name may be", [](Bytes* r, const Layout& l) { Put16(r, l.name, 70); },
     "the window cannot be read"},
    {"a negative count of objects", [](Bytes* r, const Layout& l) { Put16(r, l.count, 0xFFFF); },
     "the window cannot be read"},
    {"an object of an unknown class",
     [](Bytes* r, const Layout& l) { Put16(r, l.firstClass, 0x7FFF); }, "Unknown window object."},
    {"one object more than are stored",
     [](Bytes* r, const Layout& l) { Put16(r, l.count, Word(*r, l.count) + 1); },
     "Unknown window object."},
};

TEST(WindowRecordDamage, EachCheckedValueChangedGivesItsRefusal) {
    TempDir dir;
    const std::string source = dir / "w.json", sound = dir / "w.dat";
    std::ofstream(source) << WINDOW_JSON;
    const Result built = RunTool({"build", source, "-o", sound});
    ASSERT_EQ(built.status, 0) << built.err;
    const Result shown = RunTool({"render", sound, "W", "-o", dir / "sound.png"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const Result record = RunTool({"cat", sound, "~UIW_WINDOW~W"});
    ASSERT_EQ(record.status, 0) << record.err;
    const Bytes whole(record.out.begin(), record.out.end());
    const Layout layout = Walk(whole);
    ASSERT_EQ(Word(whole, layout.count), 2u) << "the walk lost its way";
    ASSERT_EQ(Word(whole, layout.firstClass), 1u) << "the first object is not the border";

    for (const Damage& damage : DAMAGE) {
        SCOPED_TRACE(damage.name);
        const std::string file = dir / "damaged.dat", png = dir / "damaged.png";
        std::filesystem::copy_file(sound, file, std::filesystem::copy_options::overwrite_existing);
        Bytes changed = whole;
        damage.change(&changed, layout);
        ASSERT_NE(changed, whole);
        const Result put = RunTool({"put", file, "~UIW_WINDOW~W", "--id", "1007"},
                                   std::string(changed.begin(), changed.end()));
        ASSERT_EQ(put.status, 0) << put.err;
        const Result rendered = RunTool({"render", file, "W", "-o", png});
        EXPECT_EQ(rendered.status, 1);
        EXPECT_EQ(rendered.err, "vesk: " + file + ": W: " + damage.refusal + "\n");
        EXPECT_FALSE(std::filesystem::exists(png)) << "a picture was written";
    }
}

} // namespace
