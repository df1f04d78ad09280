// Hostile and damaged input: images whose sizes do not match their bytes, text fields whose
// stored lengths are negative, oversized or shorter than their text, and requests with bad
// lengths. Each must leave the object sound and, for records, stop the read where the damage is.
#include "controls/controls.hpp"
#include "tests/framework/framework_test_support.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the leading fields that the records below share; each test appends the fields of its own
// class behind them. Str("") takes 2 bytes and Str("abc") takes 5, which the byte positions in the
// stored-length test rely on.
Bytes Common(std::uint16_t objectFlags = 0) {
    Bytes b;
    b.U16(0).Str("").U16(objectFlags).U16(0).U16(0).U16(0).U16(9).U16(0);
    return b.U16(0).U16(0).U16(0).Str("").Str("");
}

// Reads an object from in.stream, whose first 16 bits must be the class number. in.storage goes
// along because a button's image lies there as a separate object, outside the record. The caller
// owns the result.
std::unique_ptr<UI_WINDOW_OBJECT> Load(StreamOf& in, UI_ITEM* table) {
    return std::unique_ptr<UI_WINDOW_OBJECT>(
        UI_WINDOW_OBJECT::CreateFromStorage(nullptr, &in.storage, &in.stream, table, nullptr));
}

class HostileRecords : public ::testing::Test {
protected:
    MetricsScope scope;
    // The test framework builds a new fixture for each test, so every test passes its own vector.
    // Resizing it while a pointer from table.data() is in use would leave that pointer dangling.
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
};

// The image record of a bitmap button: 16-bit width, 16-bit height, width x height indexes.
TEST_F(HostileRecords, ImageSizesAreCheckedAgainstTheirBytes) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> image; // empty: no image object at all
        bool loads;
    } cases[] = {
        {"a whole 2 x 2 image", Bytes().U16(2).U16(2).data, true},
        {"no image object", {}, false},
        {"sizes without cells", Bytes().U16(2).U16(2).data, false},
        {"huge sizes over a few bytes", Bytes().U16(0x7FFF).U16(0x7FFF).U16(0x0101).data, false},
        {"a zero width", Bytes().U16(0).U16(4).data, false},
        {"only half a size", {3}, false},
    };
    // Adds the four cells that 2 x 2 needs, making 8 bytes with the two sizes. This goes by index,
    // so the whole image must stay the first case.
    cases[0].image.insert(cases[0].image.end(), {1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes record;
        record.U16(ID_BUTTON).Append(Common()).U16(0).U16(0).U16(2).Str("").Str("LOGO");
        StreamOf in(record.data);
        // The missing object is chosen by the label's text, not by an empty image vector, so this
        // string and the label in the table must change together.
        if (c.label != std::string("no image object")) {
            ASSERT_EQ(in.storage.MakeDirectory("~UI_BITMAP"), 0);
            // The last part of the path must equal the name at the end of the record, LOGO, or the
            // button would not find its image. The block closes this object before the load
            // begins.
            VSK_STORAGE_OBJECT image(&in.storage, "~UI_BITMAP~LOGO", UI_BITMAP_OBJECT_ID,
                                     STORAGE_WRITE | STORAGE_CREATE);
            if (!c.image.empty())
                image.WriteBytes(c.image.data(), 1, static_cast<int>(c.image.size()));
        }
        auto loaded = Load(in, table.data());
        ASSERT_NE(loaded, nullptr);
        auto* button = static_cast<UIW_BUTTON*>(loaded.get());
        // A damaged image does not count as a damaged record: the button still loads and keeps its
        // bitmap name, and just the bitmap is dropped.
        EXPECT_EQ(button->state & ST_READ_ERROR, 0);
        EXPECT_STREQ(button->bitmapName, "LOGO");
        if (c.loads) {
            ASSERT_NE(button->bitmapData, nullptr);
            EXPECT_EQ(button->bitmapWidth, 2);
            EXPECT_EQ(button->bitmapHeight, 2);
            EXPECT_EQ(button->bitmapData[3], 4);
        } else {
            EXPECT_EQ(button->bitmapData, nullptr);
            // A product of zero accepts either size being zero, so the test does not demand that
            // both are cleared.
            EXPECT_EQ(button->bitmapWidth * button->bitmapHeight, 0);
        }
        EXPECT_EQ(in.storage.error, 0);
    }
}

// Requests 501 and 503 reshape a button's bitmap; the data holds width x height cells from
// when it was set, so a size that needs more cells than that (or no image at all) is refused.
// Storing then writes exactly the cells the data holds.
TEST_F(HostileRecords, BitmapSizeRequestsAreCheckedAgainstTheData) {
    // Every case starts from a 4 x 4 bitmap of 16 cells. A width of 5 needs 5 x 4 = 20 cells and
    // is refused, leaving 4 x 4; a width of 2 needs 8 and is accepted.
    struct Case {
        const char* label;
        int request;
        std::int32_t size;
        bool staticBitmap;
        std::int32_t width, height; // answered afterwards
    } cases[] = {
        {"a width far past the cells", Q_SET_BITMAP_WIDTH, 400, false, 4, 4},
        {"a height far past the cells", Q_SET_BITMAP_HEIGHT, 400, false, 4, 4},
        {"one column more than the cells", Q_SET_BITMAP_WIDTH, 5, false, 4, 4},
        {"the caller's cells, a width past them", Q_SET_BITMAP_WIDTH, 400, true, 4, 4},
        {"a negative width", Q_SET_BITMAP_WIDTH, -4, false, 4, 4},
        {"a zero height", Q_SET_BITMAP_HEIGHT, 0, false, 4, 4},
        {"a narrower view of the cells", Q_SET_BITMAP_WIDTH, 2, false, 2, 4},
        {"a lower view of the caller's cells", Q_SET_BITMAP_HEIGHT, 1, true, 4, 1},
    };
    // Static, so the cells outlive every button, including those that are given BF_STATIC_BITMAP.
    static const std::uint8_t cells[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_BUTTON button(0, 0, 10, "", c.staticBitmap ? BF_STATIC_BITMAP : 0, 0, nullptr, 0,
                          "LOGO");
        const UI_BITMAP_ARRAY array{4, 4, cells};
        // The cells must be set before the size request, because their count is the bound the
        // request is checked against.
        button.Query(Q_SET_BITMAP_ARRAY, const_cast<UI_BITMAP_ARRAY*>(&array), 0);
        std::int32_t size = c.size;
        button.Query(c.request, &size, 0);
        EXPECT_EQ(*static_cast<std::int32_t*>(button.Query(Q_GET_BITMAP_WIDTH, nullptr, 0)),
                  c.width);
        EXPECT_EQ(*static_cast<std::int32_t*>(button.Query(Q_GET_BITMAP_HEIGHT, nullptr, 0)),
                  c.height);
        // A fresh storage for each case keeps an image stored by an earlier case from being read
        // back here.
        VSK_STORAGE storage(nullptr,
                            STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
        {
            // The inner block ends the life of the record's object before the image is opened. The
            // image itself goes into the storage under the button's bitmap name.
            VSK_STORAGE_OBJECT out(&storage, "o", 1, STORAGE_WRITE | STORAGE_CREATE);
            EXPECT_EQ(button.StoreRecord(nullptr, &storage, &out, table.data(), nullptr), 0);
        }
        VSK_STORAGE_OBJECT_READ_ONLY image(&storage, "~UI_BITMAP~LOGO", UI_BITMAP_OBJECT_ID);
        std::uint16_t width = 0, height = 0;
        image.ReadUInt16(&width);
        image.ReadUInt16(&height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        std::vector<std::uint8_t> stored(static_cast<std::size_t>(width) * height);
        image.ReadBytes(stored.data(), 1, static_cast<int>(stored.size()));
        EXPECT_EQ(image.error, 0);
        // The cells are compared in storage order, so a narrower view regroups them instead of
        // cropping columns: at 2 x 4 the stored cells are 1 to 8, and the second row is 3, 4
        // rather than 5, 6.
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), cells));
    }
    UIW_BUTTON bare(0, 0, 10, "");
    std::int32_t width = 8;
    bare.Query(Q_SET_BITMAP_WIDTH, &width, 0);
    EXPECT_EQ(bare.bitmapWidth, 0) << "a button without cells takes no size";
}

TEST_F(HostileRecords, BadStoredLengthsAreReadErrorsAndStopTheRead) {
    // After the damaged field comes a marker the reader must not reach.
    struct Case {
        const char* label;
        std::int16_t classNumber;
        Bytes record;
        // Counted from behind the class number, which is why the check below adds 2.
        std::size_t stopsAt;   // bytes of the record consumed
        const char* text = ""; // what the field holds: the fields read before the damage
    };
    const Bytes common = Common(OF_FRAMED);
    const std::size_t c = common.data.size();
    // A bad length or count is consumed before the read stops: 0xFFFF is -1 as a signed 16-bit
    // value, and the string case ends at c + 4, behind two 16-bit fields. A text too long for its
    // bound is left wholly unread, its own length included: "abcdef" against 3 also ends at c + 4.
    // In the negative count case, 2 bytes of length, 5 of "abc" and 2 of count give c + 9.
    const Case cases[] = {
        {"string with a negative length", ID_STRING,
         Bytes().Append(common).U16(0).U16(0xFFFF).Str("abc"), c + 4},
        {"text with a negative length", ID_TEXT,
         Bytes().Append(common).U16(0x8000).Str("abc").U16(0).U16(0), c + 2},
        {"formatted string longer than its masks", ID_FORMATTED_STRING,
         Bytes().Append(common).U16(0).U16(65).Str("x").Str("x").Str("X").Str(" "), c + 4},
        {"string whose text exceeds its length", ID_STRING,
         Bytes().Append(common).U16(0).U16(3).Str("abcdef").U16(0x4242), c + 4},
        {"text whose text exceeds its length", ID_TEXT,
         Bytes().Append(common).U16(2).Str("abc").U16(0).U16(0), c + 2},
        {"text with a negative count", ID_TEXT,
         Bytes().Append(common).U16(5).Str("abc").U16(0xFFFF).U16(0), c + 2 + 5 + 2, "abc"},
        {"compressed text longer than 64", ID_FORMATTED_STRING,
         Bytes().Append(common).U16(0).U16(64).Str("").Str(std::string(65, 'X')).Str("").Str(""),
         c + 4 + 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Bytes child;
        child.U16(static_cast<std::uint16_t>(k.classNumber)).Append(k.record);
        StreamOf in(child.data);
        auto loaded = Load(in, table.data());
        // Damage does not make the load return null; the object comes back marked with
        // ST_READ_ERROR and must still answer queries.
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(loaded->state & ST_READ_ERROR, 0);
        EXPECT_EQ(in.stream.position, 2 + k.stopsAt);
        const char* text = static_cast<const char*>(loaded->Query(Q_GET_TEXT, nullptr, 0));
        // A field that was never reached must answer with an empty string, not null.
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, k.text);
    }
}

TEST_F(HostileRecords, LengthRequestsKeepTheBufferSound) {
    UIW_STRING field(0, 0, 10, "abcdef", 6);
    // A negative length is refused and leaves both the limit and the text as they were. A smaller
    // one is accepted and cuts the text, so 3 turns "abcdef" into "abc".
    std::int32_t length = -5;
    field.Query(Q_SET_MAX_LENGTH, &length, 0);
    EXPECT_EQ(field.maxLength, 6);
    EXPECT_STREQ(field.text, "abcdef");
    length = 3;
    field.Query(Q_SET_MAX_LENGTH, &length, 0);
    EXPECT_EQ(field.maxLength, 3);
    EXPECT_STREQ(field.text, "abc");
    length = 40;
    field.Query(Q_SET_MAX_LENGTH, &length, 0);
    // Exactly 40 characters fill the new limit to its end, which shows that the buffer grew along
    // with maxLength.
    const std::string long_(40, 'z');
    field.Query(Q_SET_TEXT, const_cast<char*>(long_.c_str()), 0);
    EXPECT_EQ(field.text, long_);
    std::int32_t answered = 0;
    field.Query(Q_GET_MAX_LENGTH, &answered, 0);
    EXPECT_EQ(answered, 40);

    UIW_TEXT text(0, 0, 10, 2, "hello", 5);
    // The refused -1 must leave the limit of 5 in force, so the later text is cut to its first
    // five characters, "a lon".
    length = -1;
    text.Query(Q_SET_MAX_LENGTH, &length, 0);
    EXPECT_EQ(text.maxLength, 5);
    text.Query(Q_SET_TEXT, const_cast<char*>("a longer text"), 0);
    EXPECT_STREQ(text.text, "a lon");
}

TEST_F(HostileRecords, MasksLongerThan64AreCut) {
    const std::string mask(80, 'X');
    const std::string literal(70, '_');
    const std::string compressed(90, 'q');
    // All three inputs exceed 64 by different amounts, so each has to be cut by itself. The
    // constructor shortens them, whereas the reader treats a stored length of 65 as an error.
    UIW_FORMATTED_STRING field(0, 0, 20, compressed.c_str(), mask.c_str(), literal.c_str());
    EXPECT_EQ(std::string(field.editMask), std::string(64, 'X'));
    EXPECT_EQ(std::string(field.literalMask), std::string(64, '_'));
    EXPECT_EQ(std::string(field.text), std::string(64, 'q'));
    EXPECT_EQ(field.maxLength, 64);
    // What it stores loads back, since every field is within its bound.
    const std::vector<std::uint8_t> bytes = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
        // The class number is written ahead of the record because Load expects it first in the
        // stream.
        o->WriteInt16(ID_FORMATTED_STRING);
        field.StoreRecord(nullptr, s, o, table.data(), nullptr);
    });
    StreamOf in(bytes);
    auto loaded = Load(in, table.data());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->state & ST_READ_ERROR, 0);
}

} // namespace
