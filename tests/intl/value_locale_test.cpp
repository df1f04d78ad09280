// The value conversions under a locale loaded from a storage file rather than built in: a
// day-first locale with "," as decimal separator, "." as thousands separator, a trailing
// currency symbol and, in a second variant, a date pattern instead of flags and empty signs.
#include "intl/bignum_text.hpp"
#include "intl/date_text.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include "tests/intl/value_test_support.hpp"

#include <cstring>
#include <memory>

using namespace vesk;

namespace {

const char PATTERN_DATE[] = "%d.%m.%Y";

// Stores `data` as the locale "DE" into a storage in memory and loads it back as a new
// element, the way a locale of the international file reaches the value classes.
std::unique_ptr<VSK_LOCALE> ThroughStorage(const VSK_LOCALE_DATA& data) {
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    EXPECT_EQ(storage.error, 0);
    VSK_LOCALE stored;
    static_cast<VSK_LOCALE_DATA&>(stored) = data;
    EXPECT_TRUE(stored.SetName("DE"));
    EXPECT_EQ(stored.StoreI18N(&storage), 0);
    static_cast<VSK_LOCALE_DATA&>(stored) = VSK_LOCALE_DATA{}; // the static texts stay unowned
    auto loaded = std::make_unique<VSK_LOCALE>();
    EXPECT_TRUE(loaded->SetName("DE"));
    EXPECT_EQ(loaded->LoadI18N(&storage), 0);
    return loaded;
}

VSK_LOCALE_DATA German() {
    VSK_LOCALE_DATA data = VSK_US_LOCALE;
    std::strcpy(data.decimalSeparator, ",");
    std::strcpy(data.monetaryDecimalSeparator, ",");
    std::strcpy(data.thousandsSeparator, ".");
    std::strcpy(data.monetaryThousandsSeparator, ".");
    std::strcpy(data.currencySymbol, "EUR");
    data.positiveSymbolPrecedes = data.negativeSymbolPrecedes = 0;
    data.positiveSymbolSpaced = data.negativeSymbolSpaced = 1;
    std::strcpy(data.dateSeparator, ".");
    data.defaultDateFlags = DATE_ORDER_DMY;
    data.defaultTimeFlags = TIME_24_HOUR;
    data.eraCount = 0;
    data.eras = nullptr;
    return data;
}

class FileLocaleTest : public test::ValueTest {};

TEST_F(FileLocaleTest, NumbersAndDatesUnderADayFirstLocale) {
    std::unique_ptr<VSK_LOCALE> locale = ThroughStorage(German());
    decimal::NumberConventions numbers = intl::NumberConventionsOf(*locale);
    decimal::Digits value;
    ASSERT_EQ(decimal::ImportNumber(&value, "-1.234.567,891", numbers), NUMBER_OK);
    EXPECT_EQ(decimal::ExportNumber(value, NUMBER_CURRENCY | NUMBER_GROUPING, numbers),
              "-1.234.567,89 EUR");
    EXPECT_EQ(decimal::ExportNumber(value, 0x0400, numbers), "-1234567,891");

    datetime::DateConventions dates = test::Conventions(*locale);
    datetime::Moment moment;
    int century = 0;
    ASSERT_EQ(datetime::ImportDate(&moment, &century, "4.7.1995", 0, dates, {}), DATE_OK);
    EXPECT_EQ(moment.dayNumber, calendar::DayNumber(1995, 7, 4));
    char text[datetime::EXPORT_CAPACITY];
    ASSERT_GT(datetime::ExportDate(moment, DATE_PAD_ZEROS, dates, text), 0);
    EXPECT_STREQ(text, "04.07.1995");
    ASSERT_GT(datetime::ExportTime(datetime::Compose({0, 0, 1, 21, 5, 0, 0}), 0, dates, text), 0);
    EXPECT_STREQ(text, "21:05");
    // Without eras, %EY shows the year.
    EXPECT_GT(datetime::FormatPattern(moment, dates, "%EY", text, sizeof text), 0);
    EXPECT_STREQ(text, "1995");
}

TEST_F(FileLocaleTest, PatternDatesAndEmptySigns) {
    VSK_LOCALE_DATA data = German();
    data.defaultDateFlags = -1;
    data.datePattern = PATTERN_DATE;
    data.negativeSign[0] = '\0';
    data.openParenthesis = "";
    data.closeParenthesis = "";
    std::unique_ptr<VSK_LOCALE> locale = ThroughStorage(data);

    datetime::DateConventions dates = test::Conventions(*locale);
    datetime::Moment moment;
    int century = 0;
    ASSERT_EQ(datetime::ImportDate(&moment, &century, "04.07.1995", 0, dates, {}), DATE_OK);
    EXPECT_EQ(moment.dayNumber, calendar::DayNumber(1995, 7, 4));
    EXPECT_EQ(datetime::ImportDate(&moment, &century, "4 July 1995", 0, dates, {}), DATE_INVALID);
    EXPECT_EQ(datetime::ImportDate(&moment, &century, "31.06.1995", 0, dates, {}), DATE_INVALID);
    char text[datetime::EXPORT_CAPACITY];
    ASSERT_GT(datetime::ExportDate(moment, DATE_CAPITALS, dates, text), 0);
    EXPECT_STREQ(text, "04.07.1995");

    decimal::NumberConventions numbers = intl::NumberConventionsOf(*locale);
    decimal::Digits value;
    ASSERT_EQ(decimal::ImportNumber(&value, "1234,5", numbers), NUMBER_OK);
    EXPECT_EQ(value.sign, decimal::POSITIVE); // an empty sign matches nothing
    value.sign = decimal::NEGATIVE;
    EXPECT_EQ(decimal::ExportNumber(value, NUMBER_PARENTHESES | 0x0200, numbers), "-1234,5");
}

} // namespace
