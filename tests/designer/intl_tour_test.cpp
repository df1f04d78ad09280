// What the tour of the languages, locales and defaults editor left: language DE with Monday
// as "Montag" (its "g" picked from the string editor's table) and every other text the
// default, locale DE with its separators as typed and days before months; and the library
// reading them back from that file (`vesk date`, `vesk number`).
#include "intl_test_support.hpp"
#include "tour.hpp"

#include "designer/intl/language_classes.hpp"
#include "intl/date_text.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(IntlTour, LeavesLanguageAndLocaleDEThatTheLibraryReads) {
    const TourRun& run = PlayTour("intl-editors");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::string file = run.folder + "/intl-editors.dat";
    VSK_STORAGE_READ_ONLY stored(file.c_str());
    ASSERT_EQ(stored.error, 0) << file;
    ExpectDefaultsButMonday(stored, "DE", "Montag");
    DGN_LOCALE_VALUES locale;
    ASSERT_TRUE(DGN_ReadLocaleOf(stored, "DE", locale));
    EXPECT_STREQ(locale.fixed.decimalSeparator, ",");
    EXPECT_STREQ(locale.fixed.thousandsSeparator, ".");
    EXPECT_STREQ(locale.fixed.monetaryDecimalSeparator, ",");
    EXPECT_STREQ(locale.fixed.monetaryThousandsSeparator, ".");
    EXPECT_STREQ(locale.fixed.dateSeparator, ".");
    EXPECT_EQ(locale.fixed.defaultDateFlags, DATE_ORDER_DMY);

    // The file as an application's international file.
    DesignerTempDir dir;
    std::filesystem::copy_file(file, dir / "i18n.dat");
    const RunResult date = VeskUnder(dir.path, "DE_DE", {"date", "4.1.2027"});
    EXPECT_EQ(date.status, 0) << date.err;
    EXPECT_EQ(date.out, "2461410 Montag 4.1.2027\n");
    const RunResult number = VeskUnder(dir.path, "DE_DE", {"number", "1.234,5"});
    EXPECT_EQ(number.status, 0) << number.err;
    EXPECT_EQ(number.out, "1234.5 1.234,5\n");
}

} // namespace
