// Times and moments: imports and exports by flags under both built-in locales, the 12-hour
// clock's edge cases, packed times, and the arithmetic of VSK_UTIME with its 64-bit sums.
#include "intl/time.hpp"
#include "intl/utime.hpp"

#include "tests/intl/value_test_support.hpp"

#include <array>
#include <string>

using namespace vesk;

namespace {

class TimeTest : public test::ValueTest {
protected:
    // Works on a copy, so choosing a locale doesn't change the caller's value. The local array is
    // returned as a std::string, which copies the text before the array goes away.
    static std::string Export(const VSK_TIME& value, int flags, const char* locale) {
        VSK_TIME time(value);
        EXPECT_TRUE(time.UseLocale(locale));
        char text[datetime::EXPORT_CAPACITY];
        EXPECT_GE(time.Export(text, flags), 0);
        return text;
    }
};

TEST_F(TimeTest, ExportByFlags) {
    struct Case {
        const char* locale;
        int flags;
        const char* expected;
    };
    // Flags of 0 leave the choice to the locale: a 24-hour clock for DGN and a 12-hour clock for
    // US. When both letter flags are given, capitals win.
    const Case cases[] = {
        {test::DGN, 0, "21:05"},
        {test::US, 0, "9:05 p.m."},
        {test::US, TIME_CAPITALS, "9:05 P.M."},
        {test::US, TIME_12_HOUR | TIME_PAD_ZEROS | TIME_WITH_SECONDS, "09:05:07 p.m."},
        {test::US, TIME_24_HOUR | TIME_PAD_ZEROS | TIME_WITH_SECONDS, "21:05:07"},
        {test::US, TIME_24_HOUR | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, "21:05:07.25"},
        {test::US, TIME_24_HOUR | TIME_NO_SEPARATOR, "2105"},
        {test::US, TIME_24_HOUR | TIME_NO_HOUR | TIME_WITH_SECONDS, "05:07"},
        {test::US, TIME_12_HOUR | TIME_24_HOUR, "21:05"}, // the 24-hour clock wins
        {test::DGN, TIME_12_HOUR | TIME_SMALL_LETTERS, "9:05 p.m."},
        {test::DGN, TIME_12_HOUR | TIME_CAPITALS | TIME_SMALL_LETTERS, "9:05 P.M."},
    };
    // The fourth argument counts hundredths, so 25 is stored as 250 milliseconds and written as
    // ".25".
    VSK_TIME time(21, 5, 7, 25);
    for (const Case& c : cases)
        EXPECT_EQ(Export(time, c.flags, c.locale), c.expected) << c.locale << " " << c.flags;
    // Hours 0 and 12 are both written as 12 and differ only in the a.m. or p.m. mark.
    EXPECT_EQ(Export(VSK_TIME(0, 0, 0, 0), 0, test::US), "12:00 a.m.");
    EXPECT_EQ(Export(VSK_TIME(12, 0, 0, 0), 0, test::US), "12:00 p.m.");
}

TEST_F(TimeTest, ImportByFlags) {
    struct Case {
        const char* text;
        int flags;
        int result;
        // Compared only when the result is DATE_OK. Rejected texts carry zeros that are never
        // looked at.
        int hour, minute, second, millisecond;
    };
    // Packed digits are split from the right, so "930" is 9:30 and "90000.00" is 9:00:00. The
    // fraction is read as a decimal, which makes ".5" 500 milliseconds, while a third digit as in
    // ".100" is rejected.
    const Case cases[] = {
        {"12:30 p.m.", 0, DATE_OK, 12, 30, 0, 0},
        {"12:30 a.m.", 0, DATE_OK, 0, 30, 0, 0},
        {"9:05 PM", 0, DATE_OK, 21, 5, 0, 0},
        {"9 pm", 0, DATE_OK, 21, 0, 0, 0},
        {"at 7:45", 0, DATE_OK, 7, 45, 0, 0},
        {"0930", TIME_NO_SEPARATOR, DATE_OK, 9, 30, 0, 0},
        {"093015", TIME_NO_SEPARATOR | TIME_WITH_SECONDS, DATE_OK, 9, 30, 15, 0},
        {"930", TIME_NO_SEPARATOR, DATE_OK, 9, 30, 0, 0}, // an unpadded hour
        {"90000.00", TIME_NO_SEPARATOR | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, DATE_OK, 9, 0, 0,
         0},
        {"9:30:16", TIME_NO_SEPARATOR | TIME_COLONS | TIME_WITH_SECONDS, DATE_OK, 9, 30, 16, 0},
        // Hundredths follow the decimal separator even when the rest is packed.
        {"124214.92 p.m.", TIME_NO_SEPARATOR | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, DATE_OK,
         12, 42, 14, 920},
        {"9:05:30", TIME_24_HOUR, DATE_OK, 9, 5, 0, 0}, // seconds not shown, not kept
        {"9:05:30", TIME_24_HOUR | TIME_WITH_SECONDS, DATE_OK, 9, 5, 30, 0},
        {"9:05:30.25", TIME_24_HOUR | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, DATE_OK, 9, 5, 30,
         250},
        {"9:05:30.5", TIME_24_HOUR | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, DATE_OK, 9, 5, 30,
         500},
        {"23:59", TIME_24_HOUR, DATE_OK, 23, 59, 0, 0},
        {"13:00 p.m.", 0, DATE_INVALID, 0, 0, 0, 0},
        {"13:00 a.m.", 0, DATE_INVALID, 0, 0, 0, 0},
        {"24:00", TIME_24_HOUR, DATE_INVALID, 0, 0, 0, 0},
        {"9:60", TIME_24_HOUR, DATE_INVALID, 0, 0, 0, 0},
        {"9:05:59", TIME_24_HOUR | TIME_WITH_SECONDS, DATE_OK, 9, 5, 59, 0},
        {"9:05:60", TIME_24_HOUR | TIME_WITH_SECONDS, DATE_INVALID, 0, 0, 0, 0},
        {"9:05:30.99", TIME_24_HOUR | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, DATE_OK, 9, 5, 30,
         990},
        {"9:05:30.100", TIME_24_HOUR | TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, DATE_INVALID, 0, 0,
         0, 0},
        {"9:05 xm", 0, DATE_INVALID, 0, 0, 0, 0},
        {"no digits", 0, DATE_INVALID, 0, 0, 0, 0},
        {"99999999999", TIME_24_HOUR, DATE_INVALID, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a nonzero time, so seconds that should be cleared can't pass as 0 by luck,
        // and a failed import has something to preserve.
        VSK_TIME time(1, 2, 3, 4);
        ASSERT_TRUE(time.UseLocale(test::US));
        VSK_TIME before(time);
        ASSERT_EQ(time.Import(c.text, c.flags), c.result);
        if (c.result != DATE_OK) {
            // A rejected text must leave the old value whole, with no fields already overwritten.
            EXPECT_EQ(time, before);
            continue;
        }
        // A time without a date is stored under day number 1.
        EXPECT_EQ(time.dayNumber, 1);
        EXPECT_EQ(time.Hour(), c.hour);
        EXPECT_EQ(time.Minute(), c.minute);
        EXPECT_EQ(time.Second(), c.second);
        EXPECT_EQ(time.Millisecond(), c.millisecond);
    }
}

TEST_F(TimeTest, EmptyTextAndLocalesThatParseByPattern) {
    VSK_TIME time(1, 2, 3, 4);
    // Empty text is a valid import that makes the value blank, and a blank value exports as a text
    // of length 0.
    EXPECT_EQ(time.Import("", 0), DATE_OK);
    EXPECT_TRUE(time.IsBlank());
    char text[datetime::EXPORT_CAPACITY];
    EXPECT_EQ(time.Export(text, 0), 0);
    // With this flag a missing text means the current time. The clock can't be predicted, so only
    // the day number and the sign are checked.
    EXPECT_EQ(time.Import(nullptr, TIME_NOW_WHEN_EMPTY), DATE_OK);
    EXPECT_EQ(time.dayNumber, 1);
    EXPECT_GE(time.milliseconds, 0);

    // A locale whose time flags are -1 reads and writes its time pattern only.
    datetime::DateConventions byPattern = test::Conventions(VSK_DGN_LOCALE);
    // Changes a copy of the conventions, leaving the built-in locale as it is for other tests.
    byPattern.defaultTimeFlags = -1;
    datetime::Moment moment;
    ASSERT_EQ(datetime::ImportTime(&moment, "21:05:07.250", 0, byPattern, {}), DATE_OK);
    EXPECT_EQ(moment.dayNumber, 1);
    // The pattern reads the ".250", but the moment keeps whole seconds: 75907 seconds give
    // 75907000 milliseconds.
    EXPECT_EQ(moment.milliseconds, (21 * 3600 + 5 * 60 + 7) * 1000);
    // The pattern must match in full, so a text without seconds fails. The export below still
    // shows 21:05:07, so the failure left the moment alone.
    EXPECT_EQ(datetime::ImportTime(&moment, "21:05", 0, byPattern, {}), DATE_INVALID);
    ASSERT_GE(datetime::ExportTime(moment, 0, byPattern, text), 0);
    EXPECT_STREQ(text, "21:05:07.000");
}

TEST_F(TimeTest, SetChecksRanges) {
    VSK_TIME time(10, 0, 0, 0);
    EXPECT_EQ(time.Set(23, 59, 59, 99), DATE_OK);
    // The last hundredth of a day: 86399 seconds and 990 milliseconds.
    EXPECT_EQ(time.milliseconds, 86399990);
    // Each row breaks one limit by a single step. Set must refuse it and keep the earlier time
    // instead of carrying over, as the VSK_UTIME constructor does.
    for (auto [h, m, s, c] :
         {std::array{24, 0, 0, 0}, std::array{0, 60, 0, 0}, std::array{0, 0, 60, 0},
          std::array{0, 0, 0, 100}, std::array{-1, 0, 0, 0}}) {
        EXPECT_EQ(time.Set(h, m, s, c), DATE_INVALID);
        EXPECT_EQ(time.milliseconds, 86399990);
    }
}

TEST_F(TimeTest, PackedTimesRoundTripEveryTwoSeconds) {
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            for (int second = 0; second < 60; second += 2) {
                VSK_TIME time(hour, minute, second, 0);
                std::uint16_t packed = 0;
                ASSERT_EQ(time.Export(&packed), DATE_OK);
                // Hours start at bit 11, minutes at bit 5, and the low five bits count pairs of
                // seconds, which is why the loop steps by 2. For 21:05:06 this gives 43008 + 160 +
                // 3 = 43171.
                ASSERT_EQ(packed, (hour << 11) | (minute << 5) | (second / 2));
                ASSERT_EQ(VSK_TIME(packed), time);
            }
    VSK_TIME time(1, 2, 3, 0);
    EXPECT_EQ(time.Import(std::uint16_t(24 << 11)), DATE_INVALID);
    EXPECT_EQ(time.Hour(), 1);
    // The seconds field counts pairs: 30 of them would be second 60, and 60 minutes none.
    EXPECT_EQ(time.Import(std::uint16_t(30)), DATE_INVALID);
    EXPECT_EQ(time.Import(std::uint16_t(60 << 5)), DATE_INVALID);
    EXPECT_EQ(time.Hour(), 1);
    // The largest packed time is 23:59:58, as an odd second has no packed form.
    EXPECT_EQ(time.Import(std::uint16_t((23 << 11) | (59 << 5) | 29)), DATE_OK);
    EXPECT_EQ(time.Second(), 58);
    EXPECT_EQ(time.Import(calendar::PACKED_BLANK), DATE_OK);
    EXPECT_TRUE(time.IsBlank());
}

// ---- moments

class MomentTest : public test::ValueTest {};

TEST_F(MomentTest, SetNormalisesIn64Bits) {
    struct Case {
        int hour, minute, second, millisecond;
        std::int64_t dayOffset;
        std::int32_t milliseconds;
    };
    // Offsets are rounded down so that the milliseconds never go negative. Minus 2e9 minutes is
    // 1388888.9 days back, so the day moves by -1388889 and 160 minutes remain. The sums in
    // milliseconds go far beyond 32 bits.
    const Case cases[] = {
        {0, 1500, 0, 0, 1, 60 * 60000},                // 25 hours
        {0, 0, 0, -1, -1, 86399999},                   // borrows a day
        {-48, 0, 0, 0, -2, 0},                         // two days back
        {0, 0, 2000000000, 0, 23148, 12800 * 1000},    // 2e9 seconds
        {0, 2000000000, 0, 0, 1388888, 1280 * 60000},  // 2e9 minutes
        {2000000000, 0, 0, 0, 83333333, 8 * 3600000},  // 2e9 hours
        {0, -2000000000, 0, 0, -1388889, 160 * 60000}, // and back
    };
    for (const Case& c : cases) {
        VSK_UTIME moment(2000, 1, 1, c.hour, c.minute, c.second, c.millisecond);
        // 2451545 is the day number of 1 January 2000, the date each case starts from.
        EXPECT_EQ(moment.dayNumber, 2451545 + c.dayOffset) << c.hour << " " << c.minute;
        EXPECT_EQ(moment.milliseconds, c.milliseconds) << c.hour << " " << c.minute;
    }
    VSK_UTIME blank(0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(blank.IsBlank());
    // With year and month 0 the day is a plain day count, so this is day number 1 at midnight. It
    // isn't blank, although its time part is 0.
    VSK_UTIME dayOne(0, 0, 1, 0, 0, 0, 0);
    EXPECT_FALSE(dayOne.IsBlank());
    EXPECT_EQ(dayOne.dayNumber, 1);
}

TEST_F(MomentTest, ComparisonArithmeticAndComponents) {
    VSK_UTIME a(2000, 2, 28, 23, 0, 0, 0);
    VSK_UTIME b(2000, 3, 1, 1, 30, 0, 0);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a != b);
    // Differences count hundredths of a second. 29 February lies between the two moments, so they
    // are 26 hours and 30 minutes apart, or 9540000 hundredths.
    EXPECT_EQ(b.Difference(a), (26 * 3600 + 30 * 60) * 100);
    EXPECT_EQ(a.Difference(b), -(26 * 3600 + 30 * 60) * 100);
    // A span of about 136 years in hundredths of a second: far beyond 32 bits.
    VSK_UTIME early(1900, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(b.Difference(early), ((b.dayNumber - early.dayNumber) * 86400LL + 5400) * 100);

    VSK_UTIME span(0, 0, 1, 2, 0, 0, 0); // one day and two hours
    // 23:00 plus two hours passes midnight, so a day is carried on top of the one added: 28
    // February becomes 1 March at 01:00. Subtracting the span has to borrow that day again.
    VSK_UTIME later = a + span;
    EXPECT_EQ(later.Year(), 2000);
    EXPECT_EQ(later.Month(), 3);
    EXPECT_EQ(later.Day(), 1);
    EXPECT_EQ(later.Hour(), 1);
    EXPECT_TRUE(later - span == a);
    EXPECT_TRUE(a.LeapYear());
    EXPECT_EQ(a.DaysInMonth(), 29);
    EXPECT_EQ(b.DayOfWeek(), 3); // 1 March 2000 was a Wednesday

    VSK_UTIME copy(b);
    copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(copy.locale, a.locale);
}

TEST_F(MomentTest, TextConstructorUsesTheDateAndTimePattern) {
    VSK_UTIME now;
    ASSERT_NE(now.locale, nullptr);
    // The current locale's own format of a moment reads back as that moment (to the second).
    VSK_UTIME moment(1995, 7, 4, 21, 5, 9, 0);
    char text[datetime::EXPORT_CAPACITY];
    // The "%c" pattern stands for the locale's own date and time format, the one the text
    // constructor below reads.
    ASSERT_GT(moment.FormatPattern(text, sizeof text, "%c"), 0);
    VSK_UTIME back(text);
    // A two-digit year loses the century, so for such a locale only the month is compared.
    if (std::string(now.locale->dateTimePattern).find("%y") == std::string::npos)
        EXPECT_TRUE(back == moment) << text;
    else
        EXPECT_EQ(back.Month(), 7) << text;
    // The constructor can't return a result code, so unreadable text shows as a blank moment.
    VSK_UTIME nothing("not a time");
    EXPECT_TRUE(nothing.IsBlank());
}

} // namespace
