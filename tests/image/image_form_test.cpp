// The text form of image records: exact forms, byte-for-byte round trips, and the records and
// forms it refuses.
#include "image_test_util.hpp"

#include "tools/textform/image_form.hpp"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using vesk::textform::DecodeImage;
using vesk::textform::EncodeImage;

TEST(ImageForm, PointerRecordAsText) {
    // Numbers are 16 bits, low byte first: width 3, height 2, hot spot 1 and FFFF, which is -1.
    // Then comes one byte per cell, written as a hex digit, or as a dot for FF: 00 0F FF gives
    // \"0F.\" and 0C 01 0A gives \"C1A\".
    const auto bytes = Hex("0300 0200 0100 FFFF 00 0F FF 0C 01 0A");
    json form;
    ASSERT_TRUE(DecodeImage(bytes, "~UI_MOUSE", &form));
    EXPECT_EQ(form, json::parse(R"({"width": 3, "height": 2, "hotSpot": [1, -1],
                                    "rows": ["0F.", "C1A"]})"));
    std::vector<std::uint8_t> again;
    std::string error;
    ASSERT_TRUE(EncodeImage(form, "~UI_MOUSE", &again, &error)) << error;
    EXPECT_EQ(again, bytes);
    // Small letters are taken too.
    form["rows"][1] = "c1a";
    // The vector still holds the first result, so this also shows that encoding replaces the
    // contents and does not append to them.
    ASSERT_TRUE(EncodeImage(form, "~UI_MOUSE", &again, &error)) << error;
    EXPECT_EQ(again, bytes);
}

TEST(ImageForm, EveryDirectoryRoundTrips) {
    for (const char* directory : {"~UI_BITMAP", "~UI_ICON", "~UI_MOUSE"}) {
        // Starts from a pointer each time and converts it to the directory's kind. The record gets
        // a hot spot for ~UI_MOUSE alone, and the text form must agree with that.
        const VSK_IMAGE image = ImageForDirectory(PatternImage(17, 5, IMAGE_POINTER), directory);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(EncodeImageRecord(image, KindOfDirectory(directory) == IMAGE_POINTER, &bytes), 0);
        json form;
        ASSERT_TRUE(DecodeImage(bytes, directory, &form)) << directory;
        EXPECT_EQ(form.contains("hotSpot"), std::string(directory) == "~UI_MOUSE");
        std::vector<std::uint8_t> again;
        std::string error;
        ASSERT_TRUE(EncodeImage(form, directory, &again, &error)) << error;
        EXPECT_EQ(again, bytes) << directory;
    }
}

TEST(ImageForm, RecordsItCannotGiveBackStayRaw) {
    // Cells must fill the record exactly, with neither a byte more nor a byte less. The pointer
    // row has 5 bytes where a 1 x 1 pointer needs 9, and the cell 10 is 16, one past the last
    // colour.
    const struct {
        const char* name;
        const char* directory;
        std::vector<std::uint8_t> bytes;
    } rows[] = {
        {"another directory", "~UIW_WINDOW", Hex("0100 0100 00")},
        {"a byte after the cells", "~UI_BITMAP", Hex("0100 0100 00 00")},
        {"a cell outside the palette", "~UI_BITMAP", Hex("0200 0100 00 10")},
        {"width 0", "~UI_ICON", Hex("0000 0100")},
        {"negative height", "~UI_ICON", Hex("0100 FFFF 00")},
        {"cells missing", "~UI_BITMAP", Hex("0200 0200 000000")},
        {"hot spot missing", "~UI_MOUSE", Hex("0100 0100 00")},
        {"empty", "~UI_BITMAP", {}},
    };
    for (const auto& row : rows) {
        // A marker value, so that a decoder which fills in part of the form before it gives up is
        // caught.
        json form = "untouched";
        EXPECT_FALSE(DecodeImage(row.bytes, row.directory, &form)) << row.name;
        EXPECT_EQ(form, "untouched") << row.name;
    }
}

TEST(ImageForm, FormsItRefuses) {
    // The 200 x 200 row has no rows at all and still reports error 14, so the size is judged
    // before the rows are counted. 70000 does not fit 16 bits and 40000 is above the signed limit
    // of 32767, so each is reported under its own key.
    const struct {
        const char* directory;
        const char* form;
        const char* words; // part of the error sentence
    } rows[] = {
        {"~UI_BITMAP", R"({"width": 1, "height": 1})", "\"rows\""},
        {"~UI_BITMAP", R"({"width": 2, "height": 1, "rows": ["0"]})", "\"width\" characters"},
        {"~UI_BITMAP", R"({"width": 1, "height": 2, "rows": ["0"]})", "\"height\" strings"},
        {"~UI_BITMAP", R"({"width": 1, "height": 1, "rows": ["G"]})", "not \"G\""},
        {"~UI_BITMAP", R"({"width": 1, "height": 1, "rows": [7]})", "\"width\" characters"},
        {"~UI_BITMAP", R"({"width": 1, "height": 1, "hotSpot": [0, 0], "rows": ["0"]})",
         "only pointers"},
        {"~UI_MOUSE", R"({"width": 1, "height": 1, "rows": ["0"]})", "\"hotSpot\""},
        {"~UI_MOUSE", R"({"width": 1, "height": 1, "hotSpot": [0, 40000], "rows": ["0"]})",
         "\"hotSpot\""},
        {"~UI_ICON", R"({"width": 0, "height": 0, "rows": []})", "error 13"},
        {"~UI_ICON", R"({"width": 200, "height": 200, "rows": []})", "error 14"},
        {"~UI_ICON", R"({"width": 70000, "height": 1, "rows": []})", "\"width\""},
        {"~OTHER", R"({"width": 1, "height": 1, "rows": ["0"]})", "~UI_MOUSE"},
        {"~UI_ICON", R"([1, 2])", "\"width\""},
    };
    for (const auto& row : rows) {
        // Filled beforehand so that the last check can tell a vector left alone from one that was
        // cleared or partly written.
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(EncodeImage(json::parse(row.form), row.directory, &bytes, &error)) << row.form;
        EXPECT_NE(error.find(row.words), std::string::npos) << row.form << ": " << error;
        EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

} // namespace
