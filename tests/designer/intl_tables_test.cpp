// The languages, locales and defaults editor's values apart from its windows: the designer file
// "p_i18n" holds the library's own built-in tables and locale; a language or locale of the
// user's file is laid over those defaults; what is written is read back by the library itself
// (`vesk date`, `vesk number`) under that language or locale; and the locale pages' fields and
// flag boxes pass their values as the locale record wants them.
#include "intl_test_support.hpp"

#include "controls/button.hpp"
#include "controls/prompt.hpp"
#include "designer/intl/flag_selection.hpp"
#include "designer/intl/i18n_pages.hpp"
#include "designer/intl/i18n_tables.hpp"
#include "designer/intl/language_classes.hpp"
#include "designer/intl/language_text.hpp"
#include "designer/intl/locale_fields.hpp"
#include "framework/window.hpp"
#include "intl/date_text.hpp"
#include "intl/message_tables.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The macro gives the folder of the built resources, so these tests need the resources to be built
// beforehand.
const std::string DEFAULTS_FILE = std::string(VESK_DESIGNER_RESOURCES) + "/p_i18n.vsk";

// The field of a locale page numbered `objectNumber`.
const DGN_LOCALE_FIELD& LocaleField(int page, std::uint16_t objectNumber) {
    // Page and number must both match. An unknown pair throws, because a reference has no null to
    // return, and the exception fails the test with the number in its message.
    for (const DGN_LOCALE_FIELD& candidate : DGN_LocaleFields())
        if (candidate.page == page && candidate.objectNumber == objectNumber)
            return candidate;
    throw std::runtime_error("no field " + std::to_string(objectNumber));
}

class IntlTables : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(DEFAULTS_FILE)) << "build the resources first";
        ASSERT_EQ(defaults.error, 0);
    }
    // Puts the user's file before the defaults, the order in which a read tries them. The file may
    // be null, as in the locale test below, and then the defaults alone are read.
    DGN_I18N_SOURCES Sources(VSK_STORAGE_READ_ONLY* file, const char* name,
                             const char* defaultName) {
        return {file, name, &defaults, defaultName};
    }

    DesignerTempDir dir;
    // Opened while the fixture is built, before SetUp runs. A missing file therefore shows up as
    // an error number, which SetUp checks after the clearer message about the resources.
    VSK_STORAGE_READ_ONLY defaults{DEFAULTS_FILE.c_str()};
};

TEST_F(IntlTables, TheDefaultsAreTheLibrarysBuiltInTablesAndLocale) {
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses()) {
        DGN_TEXT_TABLE table;
        ASSERT_TRUE(DGN_ReadTableOf(defaults, DGN_DEFAULT_LANGUAGE, row.className, table))
            << row.className;
        std::string difference;
        EXPECT_TRUE(SameEntries(table, BuiltInTable(row.className), &difference))
            << row.className << ": " << difference;
    }
    DGN_LOCALE_VALUES locale;
    ASSERT_TRUE(DGN_ReadLocaleOf(defaults, DGN_DEFAULT_LOCALE, locale));
    const DGN_LOCALE_VALUES us = DGN_LOCALE_VALUES::From(VSK_US_LOCALE);
    // The fields of the pages do not cover the whole record, so the flag words, the grouping bytes
    // and the eras are compared separately below. IsText decides which of the two getters a field
    // is asked through.
    for (const DGN_LOCALE_FIELD& field : DGN_LocaleFields()) {
        if (field.IsText())
            EXPECT_EQ(field.getText(locale), field.getText(us)) << field.member;
        else
            EXPECT_EQ(field.getNumber(locale), field.getNumber(us)) << field.member;
    }
    EXPECT_EQ(locale.fixed.defaultDateFlags, us.fixed.defaultDateFlags);
    EXPECT_EQ(locale.fixed.defaultTimeFlags, us.fixed.defaultTimeFlags);
    EXPECT_EQ(std::memcmp(locale.fixed.grouping, us.fixed.grouping, sizeof us.fixed.grouping), 0);
    // ASSERT, because the next lines index the list and would read past its end if an era were
    // missing.
    ASSERT_EQ(locale.eras.size(), 2u);
    EXPECT_STREQ(locale.eras[0].name, "AD");
    EXPECT_STREQ(locale.eras[1].pattern, "%Ey %EC");
}

TEST_F(IntlTables, ANewLanguageWithMondayChangedDiffersOnlyThereAndTheLibraryReadsIt) {
    const std::string file = dir / "i18n.dat";
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses()) {
            DGN_TEXT_TABLE table;
            // The answer is DEFAULTS in each round, not just the first. After one round DE exists
            // in the file with one class, but the class now asked for is still missing, and the
            // origin is decided for each class.
            ASSERT_EQ(
                DGN_ReadTable(Sources(&storage, "DE", DGN_DEFAULT_LANGUAGE), row.className, table),
                DGN_ORIGIN::DEFAULTS)
                << "a language the file lacks starts as the defaults";
            if (std::strcmp(row.className, "VSK_DAY") == 0)
                DGN_FindEntry(table, 2)->text = "Montag";
            ASSERT_EQ(DGN_WriteTable(storage, "DE", row.className, table), 0);
        }
        // Saved inside the block, which then closes the storage, so that the file can be opened
        // again below for reading.
        ASSERT_EQ(storage.Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY stored(file.c_str());
    ExpectDefaultsButMonday(stored, "DE", "Montag");
    // 4 January 2027 is a Monday.
    const RunResult german = VeskUnder(dir.path, "DE", {"date", "2027-01-04", "--flags", "4"});
    EXPECT_EQ(german.status, 0) << german.err;
    EXPECT_NE(german.out.find(" Montag "), std::string::npos) << german.out;
    // The same file under another language: it holds nothing for "en", so the German text must not
    // show up there.
    const RunResult english = VeskUnder(dir.path, "en", {"date", "2027-01-04", "--flags", "4"});
    EXPECT_NE(english.out.find(" Monday "), std::string::npos) << english.out;
}

TEST_F(IntlTables, ANameTheFileLacksReadsTheDefaultsWhereverTheFileStands) {
    VSK_STORAGE storage((dir / "other.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    DGN_TEXT_TABLE french = BuiltInTable("VSK_DAY");
    DGN_FindEntry(french, 2)->text = "Lundi";
    ASSERT_EQ(DGN_WriteTable(storage, "FR", "VSK_DAY", french), 0);
    // Standing inside another language's directory, as a previous read may have left it.
    ASSERT_EQ(storage.ChangeDirectory("~VSK_INTERNATIONAL~LANGUAGE~FR"), 0);
    DGN_TEXT_TABLE table;
    // DE is not in the file, but the file stands in FR's directory, where a VSK_DAY exists. A read
    // that looked on from the current place would wrongly answer USER_FILE with "Lundi".
    EXPECT_EQ(DGN_ReadTable(Sources(&storage, "DE", DGN_DEFAULT_LANGUAGE), "VSK_DAY", table),
              DGN_ORIGIN::DEFAULTS);
    ASSERT_NE(DGN_FindEntry(table, 2), nullptr);
    EXPECT_EQ(DGN_FindEntry(table, 2)->text, "Monday");
    EXPECT_EQ(storage.error, 0) << "the failed step left the file usable";
    char where[256] = {};
    storage.CurrentDirectory(where, sizeof where);
    EXPECT_STREQ(where, "~VSK_INTERNATIONAL~LANGUAGE~FR") << "and where it stood";
    // The same call from the same place, now with a name the file does have: the user's table wins
    // over the defaults.
    EXPECT_EQ(DGN_ReadTable(Sources(&storage, "FR", DGN_DEFAULT_LANGUAGE), "VSK_DAY", table),
              DGN_ORIGIN::USER_FILE);
    EXPECT_EQ(DGN_FindEntry(table, 2)->text, "Lundi");
    // A class the file's language lacks still comes from the defaults.
    EXPECT_EQ(DGN_ReadTable(Sources(&storage, "FR", DGN_DEFAULT_LANGUAGE), "VSK_MONTH", table),
              DGN_ORIGIN::DEFAULTS);
}

TEST_F(IntlTables, ALocaleWithADotBetweenThousandsMakesTheLibraryReadThem) {
    DGN_LOCALE_VALUES values;
    // With no file given there is nothing but the defaults to read, so the record starts as the
    // default locale and is changed in four fields.
    ASSERT_EQ(DGN_ReadLocale(Sources(nullptr, "DE", DGN_DEFAULT_LOCALE), values),
              DGN_ORIGIN::DEFAULTS);
    // As in Germany: a decimal comma and a dot between thousands, for money too (whose
    // decimal separator the library also takes as one).
    LocaleField(LOCALE_NUMBER_PAGE, 4).setText(values, ",");
    LocaleField(LOCALE_NUMBER_PAGE, 6).setText(values, ".");
    LocaleField(LOCALE_CURRENCY_PAGE, 43).setText(values, ",");
    LocaleField(LOCALE_CURRENCY_PAGE, 45).setText(values, ".");
    {
        VSK_STORAGE storage((dir / "i18n.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(DGN_WriteLocale(storage, "DE", values), 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    const RunResult german = VeskUnder(dir.path, "de_DE", {"number", "1.234,5"});
    EXPECT_EQ(german.status, 0) << german.err;
    // The dots between thousands are dropped and the comma becomes the decimal point, so 1.234,5
    // is printed as 1234.5, followed by a space and more text.
    EXPECT_EQ(german.out.substr(0, german.out.find(' ')), "1234.5") << german.out;
}

TEST(LocaleFields, EachFieldPassesItsValueAsTheRecordWantsIt) {
    DGN_LOCALE_VALUES values = DGN_LOCALE_VALUES::From(VSK_US_LOCALE);
    // Gives each byte its own value, 10 to 19 and 20 to 29, so that the checks below can tell
    // which bytes a setter wrote and which it left alone.
    for (int i = 0; i < VSK_LOCALE_DATA::GROUPING_SIZE; ++i) {
        values.fixed.grouping[i] = static_cast<std::uint8_t>(10 + i);
        values.fixed.monetaryGrouping[i] = static_cast<std::uint8_t>(20 + i);
    }
    for (const DGN_LOCALE_FIELD& field : DGN_LocaleFields()) {
        if (field.IsText()) {
            // A buffer keeps its size less one; any other text is kept whole.
            field.setText(values, "abcdefghij");
            const std::string kept = field.getText(values);
            // A length of 0 means no limit. Otherwise the text is cut to that many characters: a
            // length of 4 turns "abcdefghij" into "abcd".
            EXPECT_EQ(kept, field.length ? std::string("abcdefghij").substr(0, field.length)
                                         : "abcdefghij")
                << field.member;
        }
    }
    // Both symbols were filled by the loop above with ten letters, so their lengths now show how
    // much each buffer keeps: 7 and 4 characters.
    EXPECT_EQ(std::strlen(values.fixed.currencySymbol), 7u);
    EXPECT_EQ(std::strlen(values.fixed.intlCurrencySymbol), 4u);
    // This field writes four bytes, the lowest first: 3 becomes 3, 0, 0, 0. The bytes from the
    // fifth on keep the 14 to 19 set above.
    LocaleField(LOCALE_NUMBER_PAGE, 8).setNumber(values, 3);
    const std::uint8_t grouping[] = {3, 0, 0, 0, 14, 15, 16, 17, 18, 19};
    EXPECT_EQ(std::memcmp(values.fixed.grouping, grouping, sizeof grouping), 0);
    // The field for money writes one byte: of 0x103, which is 259, the low byte 3 is kept, and the
    // neighbour still holds 21.
    LocaleField(LOCALE_CURRENCY_PAGE, 49).setNumber(values, 0x103);
    const std::uint8_t money[] = {3, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    EXPECT_EQ(std::memcmp(values.fixed.monetaryGrouping, money, sizeof money), 0);
    LocaleField(LOCALE_NUMBER_PAGE, 16).setNumber(values, 3);
    EXPECT_EQ(values.fixed.fractionDigits, 3);
    // Read back after the fraction digits were set, so it also shows that this did not disturb the
    // grouping.
    EXPECT_EQ(LocaleField(LOCALE_NUMBER_PAGE, 8).getNumber(values), 3);
}

TEST(LocaleFlagBoxes, TheOwnSeparatorBoxStandsForNeitherSeparatorFlag) {
    // The page is part of the search because the same number stands on both pages: 491, 492, 507
    // and 508 are boxes for the date as well as for the time. The return type is spelled out to
    // give a reference and not a copy.
    const auto box = [](int page, std::uint16_t number) -> const DGN_FLAG_BOX& {
        for (const DGN_FLAG_BOX& candidate : DGN_FlagBoxes())
            if (candidate.page == page && candidate.objectNumber == number)
                return candidate;
        throw std::runtime_error("no box " + std::to_string(number));
    };
    // Each row asks whether one box is ticked for a given flag word. Box 491 has no bit of its
    // own: it is ticked for DATE_ORDER_DMY, which holds neither separator, and not for
    // DATE_DASHES. The last rows check boxes that stand for a bit.
    struct Case {
        int page;
        std::int32_t word;
        std::uint16_t box;
        bool checked;
    } cases[] = {
        {LOCALE_DATE_PAGE, DATE_ORDER_DMY, 491, true},
        {LOCALE_DATE_PAGE, DATE_DASHES, 491, false},
        {LOCALE_DATE_PAGE, DATE_SLASHES | DATE_ORDER_YMD, 491, false},
        {LOCALE_DATE_PAGE, DATE_SLASHES, 498, true},
        {LOCALE_DATE_PAGE, DATE_ORDER_YMD, 508, true},
        {LOCALE_TIME_PAGE, TIME_COLONS, 491, false},
        {LOCALE_TIME_PAGE, TIME_24_HOUR, 491, true},
        {LOCALE_TIME_PAGE, TIME_12_HOUR, 508, true},
        {LOCALE_TIME_PAGE, TIME_CAPITALS, 575, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DGN_BoxChecked(box(c.page, c.box), c.word), c.checked)
            << c.box << " with " << c.word;
    // The way back, from ticked boxes to the word. Box 491 adds no bit, so the word is made by the
    // other two boxes alone.
    EXPECT_EQ(DGN_WordOfBoxes(LOCALE_DATE_PAGE, {491, 507, 170}),
              DATE_ORDER_DMY | DATE_NAMED_MONTH);
    // On the time page the same number 507 goes into a different word, together with the colons of
    // box 492.
    EXPECT_EQ(DGN_WordOfBoxes(LOCALE_TIME_PAGE, {492, 507}), TIME_COLONS | TIME_24_HOUR);
}

TEST(CheckFlagSelection, TickingABoxClearsTheTickedBoxesOfItsChoiceOnly) {
    // A prompt, the three separator boxes, a prompt, an independent box: as the date page
    // lays them out.
    UIW_WINDOW page(0, 0, 40, 10);
    // The boxes before and after the two prompts are given no callback. They are there to be left
    // alone, one on each side of the choice.
    auto* before = new UIW_BUTTON(0, 0, 10, "other", BF_CHECK_BOX);
    auto* prompt = new UIW_PROMPT(0, 1, 10, "Separator");
    auto* own = new UIW_BUTTON(0, 2, 10, "own", BF_CHECK_BOX, 0, DGN_CheckFlagSelection);
    auto* dashes = new UIW_BUTTON(0, 3, 10, "dashes", BF_CHECK_BOX, 0, DGN_CheckFlagSelection);
    auto* slashes = new UIW_BUTTON(0, 4, 10, "slashes", BF_CHECK_BOX, 0, DGN_CheckFlagSelection);
    auto* after = new UIW_PROMPT(0, 5, 10, "Flags");
    auto* alone = new UIW_BUTTON(0, 6, 10, "alone", BF_CHECK_BOX);
    // The order in this list is the order on the page, and the test depends on it: the prompts on
    // either side mark where the choice begins and ends.
    const std::vector<UI_WINDOW_OBJECT*> children = {before,  prompt, own,  dashes,
                                                     slashes, after,  alone};
    for (UI_WINDOW_OBJECT* object : children)
        page.AddObject(object);
    for (UI_WINDOW_OBJECT* box : std::vector<UI_WINDOW_OBJECT*>{before, own, slashes, alone})
        box->state |= ST_SELECTED;
    UI_EVENT select(EV_SELECT);
    // Called directly and not through a click, so no button code has set the dashes box
    // beforehand. It was left out of the ticked boxes above, which shows that the function ticks
    // the given box as well as clearing the others.
    DGN_CheckFlagSelection(dashes, select, EV_SELECT);
    EXPECT_TRUE(dashes->state & ST_SELECTED);
    EXPECT_FALSE(own->state & ST_SELECTED);
    EXPECT_FALSE(slashes->state & ST_SELECTED);
    // A box cleared by another one's selection is also marked as changed, though the user never
    // touched it.
    EXPECT_TRUE(own->state & ST_CHANGED);
    EXPECT_TRUE(before->state & ST_SELECTED) << "behind the choice's prompt";
    EXPECT_TRUE(alone->state & ST_SELECTED);
    // Anything but the selection leaves the boxes alone.
    DGN_CheckFlagSelection(own, select, EV_DOUBLE_CLICK);
    // The call names the own box, so had it acted on the double click, the dashes would have been
    // cleared.
    EXPECT_TRUE(dashes->state & ST_SELECTED);
}

TEST(LanguageText, ALanguageGoesOutAndComesBackWithOnlyItsTextsChanged) {
    std::vector<DGN_CLASS_TEXTS> tables = {{"VSK_DAY", BuiltInTable("VSK_DAY")},
                                           {"UIW_WINDOW", BuiltInTable("UIW_WINDOW")}};
    // With a constant name set, this message is written and looked up by that name; the others,
    // without one, go by MESSAGE_ and their number.
    DGN_FindEntry(tables[1].table, 2)->constantName = "MSG_NO_OBJECT";
    const std::string text = DGN_WriteLanguageText(tables);
    // Lines are written with a carriage return and a line feed, and an entry with an empty text is
    // written too.
    EXPECT_NE(text.find("VSK_DAY\r\n{\r\n    MESSAGE_-1 = \"\"\r\n    MESSAGE_1 = \"Sunday\"\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    MSG_NO_OBJECT = \"Object %s was not found.\""), std::string::npos);
    // A translator's file: two texts changed, the rest left out.
    std::vector<DGN_CLASS_TEXTS> read = tables;
    // The reader takes plain line feeds as well, and an empty answer means success. It starts from
    // a copy of the tables, because the texts the file leaves out have to keep their values.
    EXPECT_EQ(DGN_ReadLanguageText("VSK_DAY\n{\n    MESSAGE_2 = \"Montag\"\n}\n"
                                   "UIW_WINDOW\n{\n    MSG_NO_OBJECT = \"%s fehlt.\"\n}\n",
                                   read),
              "");
    DGN_TEXT_TABLE expected = tables[0].table;
    DGN_FindEntry(expected, 2)->text = "Montag";
    std::string difference;
    EXPECT_TRUE(SameEntries(read[0].table, expected, &difference)) << difference;
    EXPECT_EQ(DGN_FindEntry(read[1].table, 2)->text, "%s fehlt.");
    // The file gives a name and a text but no number, so the number has to stay as the table had
    // it.
    EXPECT_EQ(DGN_FindEntry(read[1].table, 2)->number, 2);
    // What no message carries refuses the whole text, and nothing changes.
    const struct {
        const char* text;
        const char* reason;
    } refused[] = {
        {"VSK_DAY\n{\n    MESSAGE_2 = \"Montag\"\n}\nUIW_DATE\n{\n    MESSAGE_1 = \"x\"\n}\n",
         "\"UIW_DATE\" is no class a language translates."},
        {"VSK_DAY\n{\n    MESSAGE_2 = \"Montag\"\n    MESSAGE_99 = \"x\"\n}\n",
         "\"MESSAGE_99\" names no message of VSK_DAY."},
        {"UIW_WINDOW\n{\n    MESSAGE_2 = \"x\"\n}\n",
         "\"MESSAGE_2\" names no message of UIW_WINDOW."},
    };
    // The first two texts put a valid "Montag" before the faulty part, so a reader that stored
    // texts as it went would leave it behind. The third fails because message 2 of UIW_WINDOW now
    // has a constant name, and MESSAGE_2 no longer names it.
    for (const auto& bad : refused) {
        std::vector<DGN_CLASS_TEXTS> untouched = tables;
        EXPECT_EQ(DGN_ReadLanguageText(bad.text, untouched), bad.reason) << bad.text;
        // Compares the VSK_DAY table, where a half-applied text would show as "Montag" in place of
        // "Monday".
        EXPECT_TRUE(SameEntries(untouched[0].table, tables[0].table, &difference)) << difference;
    }
}

} // namespace
