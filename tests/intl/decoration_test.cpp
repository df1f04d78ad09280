// Decoration sets: the built-in radio-button images, lookups with and without the fallback,
// the stored record (byte for byte, and damaged records), and the manager's fallback to the
// built-in set when the international file lacks the current one.
#include "intl/decoration.hpp"
#include "intl_test_support.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vesk::intltest;

// Points `set` at the built-in images (not owned).
void UseBuiltIn(VSK_DECORATION& set) {
    // Only the image fields are set, so the set has no texts. The count leaves out the null entry
    // that ends the array at index 4.
    set.imageCount = 4;
    set.images = VSK_BUTTON_IMAGES;
}

TEST(BuiltInDecorations, RadioButtonImages) {
    struct CASE {
        int number;
        int size;
        bool selected;
    };
    // Case i is compared with VSK_BUTTON_IMAGES[i], so this order must match the array's order,
    // not just its numbers.
    const CASE cases[] = {{3, 13, false}, {4, 13, true}, {7, 16, false}, {8, 16, true}};
    ASSERT_EQ(VSK_BUTTON_TEXTS[0].data, nullptr) << "no texts";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CASE& c = cases[i];
        ASSERT_EQ(VSK_BUTTON_IMAGES[i].number, c.number);
        const auto* block = static_cast<const std::uint8_t*>(VSK_BUTTON_IMAGES[i].data);
        // Asserted, because the next lines read through the pointer.
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block[0], c.size);
        ASSERT_EQ(block[1], c.size);
        // Cells follow the two size bytes row by row: in a 13-pixel image cell(6, 12) is block[2 +
        // 12 * 13 + 6], that is block[164].
        const auto cell = [&](int x, int y) { return block[2 + y * c.size + x]; };
        std::set<int> colours;
        for (int k = 0; k < c.size * c.size; ++k)
            colours.insert(block[2 + k]);
        const std::set<int> allowed = {0, 7, 8, 15, 0xFF};
        for (int colour : colours)
            EXPECT_TRUE(allowed.count(colour)) << "image " << c.number << " colour " << colour;
        for (int corner :
             {cell(0, 0), cell(c.size - 1, 0), cell(0, c.size - 1), cell(c.size - 1, c.size - 1)})
            EXPECT_EQ(corner, 0xFF) << "image " << c.number;
        // 13 gives 6 and 16 gives 8; both fall inside the dot of a selected button.
        const int middle = c.size / 2;
        EXPECT_EQ(cell(middle, middle) == 0, c.selected) << "image " << c.number;
        EXPECT_EQ(colours.count(0) == 1, c.selected) << "only a selected button has black";
        EXPECT_EQ(cell(middle, 0), 8) << "dark grey rim at the top";
        EXPECT_EQ(cell(middle, c.size - 1), 15) << "white rim at the bottom";
        EXPECT_EQ(cell(2, middle), 7) << "light grey face";
    }
    // A null data pointer ends the array, which is how code that gets it without a length can
    // count the images.
    EXPECT_EQ(VSK_BUTTON_IMAGES[4].data, nullptr);
}

TEST(BuiltInDecorations, LookupWithAndWithoutTheFallback) {
    VSK_DECORATION set;
    UseBuiltIn(set);
    // Lookup goes by the image's number, not its index: number 4 sits at index 1.
    EXPECT_EQ(set.DecorationImage(4), VSK_BUTTON_IMAGES[1].data);
    EXPECT_EQ(set.DecorationImage(5, true), VSK_BUTTON_IMAGES[0].data) << "image 3's data";
    EXPECT_EQ(set.DecorationImage(5), nullptr);
    EXPECT_EQ(set.DecorationText(1, true), nullptr) << "a set without texts answers nothing";
    // The fallback is the first image of the set itself, so a set without images still answers
    // null.
    VSK_DECORATION empty;
    EXPECT_EQ(empty.DecorationImage(3, true), nullptr);
}

// ---- the record

class DecorationRecord : public ::testing::Test {
protected:
    // Writes `bytes` where the set will look for them and loads it. The storage closes on return,
    // so whatever the tests read afterwards must be held by the set.
    int Load(VSK_DECORATION& set, const Bytes& bytes) {
        auto storage = CreateStorage(dir / "load.dat");
        PutObject(*storage, "~VSK_INTERNATIONAL~DECORATION~fr", "UIW_BUTTON", bytes);
        // LoadI18N gets only the storage; class name and set name lead it to the object and must
        // match the path above.
        set.SetClassName("UIW_BUTTON");
        set.SetName("fr");
        return set.LoadI18N(storage.get());
    }

    ScratchDir dir;
};

TEST_F(DecorationRecord, ALoadedImageCarriesItsSize) {
    Record record;
    // A record is a count of texts, each with number, name and text, then a count of images, each
    // with number, name, width, height and cells.
    record.U16(1).I16(2).Str("TEXT_OK").Str("OK");
    record.U16(1).I16(3).Str("RADIO").U16(3).U16(2).U8(0).U8(7).U8(8).U8(15).U8(0xFF).U8(1);
    VSK_DECORATION set;
    ASSERT_EQ(Load(set, record.bytes), 0);
    EXPECT_TRUE(set.ownsData);
    EXPECT_STREQ(set.DecorationText(2), "OK");
    ASSERT_EQ(set.imageCount, 1);
    EXPECT_STREQ(set.images[0].name, "RADIO");
    // Width and height take 16 bits each in the record but one byte each in the block, so 3 x 2
    // cells make the 8 bytes compared below.
    const std::uint8_t* block = set.DecorationImage(3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Bytes(block, block + 8), (Bytes{3, 2, 0, 7, 8, 15, 0xFF, 1}));

    // Stored back, the record is the same bytes; an absent text reads as an empty one.
    auto storage = CreateStorage(dir / "store.dat");
    ASSERT_EQ(set.StoreI18N(storage.get()), 0);
    EXPECT_EQ(ObjectBytes(*storage, "~VSK_INTERNATIONAL~DECORATION~fr~UIW_BUTTON"), record.bytes);
}

TEST_F(DecorationRecord, TheBuiltInSetCanBeStoredAndReadBack) {
    VSK_DECORATION set;
    UseBuiltIn(set);
    set.SetClassName("UIW_BUTTON");
    set.SetName("US");
    auto storage = CreateStorage(dir / "store.dat");
    ASSERT_EQ(set.StoreI18N(storage.get()), 0);
    // The sum below is 4 + 32 + 338 + 512 = 886 bytes; a header takes 8 because an empty name
    // still stores its 16-bit length.
    const Bytes stored = ObjectBytes(*storage, "~VSK_INTERNATIONAL~DECORATION~US~UIW_BUTTON");
    // Two counts, four image headers (number, empty name, width, height) and the cells.
    EXPECT_EQ(stored.size(), 2u + 2u + 4 * 8u + 2 * 13 * 13u + 2 * 16 * 16u);
    VSK_DECORATION loaded;
    // Load files the bytes under "fr" although they were stored as "US"; the record holds neither
    // name, so it fits both.
    ASSERT_EQ(Load(loaded, stored), 0);
    for (int number : {3, 4, 7, 8}) {
        const std::uint8_t* original = set.DecorationImage(static_cast<std::int16_t>(number));
        const std::uint8_t* copy = loaded.DecorationImage(static_cast<std::int16_t>(number));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Bytes(copy, copy + 2 + copy[0] * copy[1]),
                  Bytes(original, original + 2 + original[0] * original[1]));
    }
}

TEST_F(DecorationRecord, DamagedRecordsFailWhole) {
    // The size written and the number of cells are independent, so a record can claim 4 x 4 and
    // hold only 15 cells.
    const auto image = [](int width, int height, int cells) {
        Record record;
        record.U16(0).U16(1).I16(3).Str("").U16(width).U16(height);
        for (int i = 0; i < cells; ++i)
            record.U8(7);
        return record.bytes;
    };
    Record longName;
    // Everything but the length of the name is well formed, so nothing else can cause the failure.
    longName.U16(1).I16(1).Str(std::string(33, 'n')).Str("t").U16(0);
    Record manyTexts;
    manyTexts.U16(40000).I16(1).Str("").Str("t");
    Record noImageCount;
    noImageCount.U16(1).I16(1).Str("").Str("t");
    struct CASE {
        const char* what;
        Bytes record;
    };
    // In the last two cases the cells match the size, but 300 and 256 do not fit the block's size
    // bytes; cut to 8 bits they would become 44 and 0.
    const CASE cases[] = {
        {"an empty object", {}},
        {"a name of 33 characters", longName.bytes},
        {"more texts counted than the object holds", manyTexts.bytes},
        {"no image count", noImageCount.bytes},
        {"fewer cells than the size says", image(4, 4, 15)},
        {"a width beyond the size byte", image(300, 1, 300)},
        {"a height beyond the size byte", image(1, 256, 256)},
    };
    for (const CASE& c : cases) {
        VSK_DECORATION set;
        // Starting from the built-in images shows whether a failed load has touched the set.
        UseBuiltIn(set);
        EXPECT_EQ(Load(set, c.record), VSK_ERROR_INVALID) << c.what;
        EXPECT_EQ(set.images, VSK_BUTTON_IMAGES) << c.what << ": the old set stays";
        // A true flag would claim the static images as the set's own.
        EXPECT_FALSE(set.ownsData) << c.what;
    }
    // 255 is the largest width a size byte can hold, so this one must load.
    VSK_DECORATION fits;
    EXPECT_EQ(Load(fits, image(255, 1, 255)), 0);
}

// ---- the manager

class DecorationManager : public ::testing::Test {
protected:
    void SetUp() override {
        Record french;
        // One image of a single cell; colour 9 does not occur in the built-in images, so it proves
        // that the file was read.
        french.U16(0).U16(1).I16(3).Str("").U16(1).U16(1).U8(9);
        auto storage = CreateStorage(dir / "i18n.dat");
        PutObject(*storage, "~VSK_INTERNATIONAL~DECORATION~fr", "UIW_BUTTON", french.bytes);
        ASSERT_EQ(storage->Save(0), 0);
        // The writer is closed before the same file is opened for reading.
        storage.reset();
        file = std::make_unique<VSK_STORAGE_READ_ONLY>((dir / "i18n.dat").c_str());
        scope = std::make_unique<I18nFileScope>(file.get());
    }

    // Members are destroyed in reverse order: the manager, the scope that restores the old file
    // pointer, the file, and last the directory.
    ScratchDir dir;
    std::unique_ptr<VSK_STORAGE_READ_ONLY> file;
    std::unique_ptr<I18nFileScope> scope;
    VSK_DECORATION_MANAGER manager;
};

TEST_F(DecorationManager, TheBuiltInSetIsRegisteredOnce) {
    manager.RegisterBuiltIn("UIW_BUTTON", VSK_BUTTON_TEXTS, VSK_BUTTON_IMAGES);
    manager.RegisterBuiltIn("UIW_BUTTON", VSK_BUTTON_TEXTS, VSK_BUTTON_IMAGES);
    EXPECT_STREQ(manager.currentName, "US");
    EXPECT_EQ(manager.Count(), 1);
    VSK_DECORATION* set = manager.Acquire("UIW_BUTTON");
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->name, "US");
    // RegisterBuiltIn gets no lengths, so both counts must come from the null entries that end the
    // arrays.
    EXPECT_EQ(set->imageCount, 4);
    EXPECT_EQ(set->textCount, 0);
    EXPECT_FALSE(set->ownsData);
}

TEST_F(DecorationManager, ASetTheFileLacksFallsBackToTheBuiltInOne) {
    // The name is set before registration; the file from SetUp holds only "fr".
    std::strcpy(manager.currentName, "de");
    manager.RegisterBuiltIn("UIW_BUTTON", VSK_BUTTON_TEXTS, VSK_BUTTON_IMAGES);
    VSK_DECORATION* set = manager.Acquire("UIW_BUTTON");
    ASSERT_NE(set, nullptr) << "never null for a registered class";
    EXPECT_STREQ(set->name, "US");
    EXPECT_EQ(set->images, VSK_BUTTON_IMAGES);
}

TEST_F(DecorationManager, ASetTheFileHasBecomesCurrent) {
    std::strcpy(manager.currentName, "fr");
    manager.RegisterBuiltIn("UIW_BUTTON", VSK_BUTTON_TEXTS, VSK_BUTTON_IMAGES);
    VSK_DECORATION* set = manager.Acquire("UIW_BUTTON");
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->name, "fr");
    const std::uint8_t* block = set->DecorationImage(3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Bytes(block, block + 3), (Bytes{1, 1, 9}));
    manager.Release(set);
    // The release above gave back the only use, yet the same element must come back.
    EXPECT_EQ(manager.Acquire("UIW_BUTTON"), set) << "the current set is not deleted";
}

} // namespace
