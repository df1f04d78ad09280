// Dates: day numbers against fixed points and an outside computation, the calendar reform and
// the years around 1 BC, imports and exports by flags, patterns with their nesting bound, eras
// and the packed form.
#include "intl/calendar.hpp"
#include "intl/date.hpp"
#include "intl/date_text.hpp"

#include "tests/intl/value_test_support.hpp"

#include <ctime>
#include <random>
#include <string>
#include <vector>

using namespace vesk;
using calendar::CivilDate;
using calendar::DateOf;
using calendar::DayNumber;

namespace {

// Integer division drops the last two digits before the multiplication restores the scale: 2024 /
// 100 * 100 gives 2000. The import table adds its two-digit years to this, so those expectations
// move with the local clock instead of being fixed numbers.
int ThisCentury() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) / 100 * 100;
}

// The length check uses EXPECT because gtest's ASSERT macros return without a value and so cannot
// stand in a function returning a string. It accepts 0, the length a blank moment gives, and
// rejects only negative results.
std::string Export(const datetime::Moment& moment, int flags, const VSK_LOCALE_DATA& locale) {
    char text[datetime::EXPORT_CAPACITY];
    EXPECT_GE(datetime::ExportDate(moment, flags, test::Conventions(locale), text), 0);
    return text;
}

// Builds the moment from its day number with a zero time, so tests using it start at midnight. The
// explicit cast is there because brace initialisation refuses an implicit narrowing to 32 bits.
datetime::Moment Day(int year, int month, int day) {
    return {static_cast<std::int32_t>(DayNumber(year, month, day)), 0};
}

// ---- day numbers

TEST(CalendarTest, FixedPointsAndWeekdays) {
    struct Case {
        int year, month, day;
        std::int64_t dayNumber;
        // Weekdays count from Monday as 1, and day 0 is a Monday. So 2451545, which leaves 5 when
        // divided by 7, lies five weekdays after Monday and gives 6, Saturday.
        int weekday;
    };
    // The rows sit where a conversion breaks most easily: both sides of the reform, both sides of
    // the missing year 0, and the origin. Neighbouring rows carry consecutive numbers, 2299160 and
    // 2299161 or 1721423 and 1721424, although their dates look far apart.
    const Case cases[] = {
        {1582, 10, 4, 2299160, 4},  // last Julian day, a Thursday
        {1582, 10, 15, 2299161, 5}, // first Gregorian day, the Friday after
        {2000, 1, 1, 2451545, 6},   // a Saturday
        {-1, 12, 31, 1721423, 5},   // 31 December 1 BC ...
        {1, 1, 1, 1721424, 6},      // ... is followed by 1 January AD 1
        {-4713, 1, 1, 0, 1},        // day 0, a Monday
        {1858, 11, 17, 2400001, 3}, // the day after the epoch of the modified Julian date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        EXPECT_EQ(DayNumber(c.year, c.month, c.day), c.dayNumber);
        EXPECT_EQ(calendar::Weekday(c.dayNumber), c.weekday);
        // The way back starts from the number in the table, not from what DayNumber returned, so
        // matching errors in the two directions cannot cancel out.
        CivilDate back = DateOf(c.dayNumber);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
    }
}

// Walks more than five million consecutive days. The round trip alone would accept a mapping that
// is consistent but out of order, so each date is also compared with the one before it. The ASSERT
// forms stop at the first bad day instead of reporting each one after it.
TEST(CalendarTest, EveryDayFromYearMinus4713To9999RoundTripsAndFollowsTheLast) {
    std::int64_t first = DayNumber(-4713, 1, 1);
    std::int64_t last = DayNumber(9999, 12, 31);
    // First is day 0, so this asks for day -1. It must fall in an earlier month, so that 1 January
    // -4713 takes the branch that demands day 1.
    CivilDate previous = DateOf(first - 1);
    for (std::int64_t j = first; j <= last; ++j) {
        CivilDate date = DateOf(j);
        ASSERT_TRUE(calendar::ValidDate(date.year, date.month, date.day)) << j;
        ASSERT_EQ(DayNumber(date.year, date.month, date.day), j);
        // The next day is the next day of the month, or the first of the next month / year.
        bool sameMonth = date.year == previous.year && date.month == previous.month;
        if (sameMonth) {
            // Within a month the day grows by one, except at the reform: day 2299160 is 4 October
            // 1582 and day 2299161 is the 15th, still in the same month.
            ASSERT_TRUE(date.day == previous.day + 1 || (j == 2299161 && date.day == 15)) << j;
        } else {
            ASSERT_EQ(date.day, 1) << j;
        }
        previous = date;
    }
}

// BC years are stored without a year 0, so the divisibility rule applies to the year plus one: -1
// counts as 0 and -5 as -4, both leap, while -4 counts as -3 and is not. The century rule holds
// only after the reform, which is why 1500 has a 29 February and 1700 has none.
TEST(CalendarTest, LeapYearsFollowTheCalendarInForce) {
    EXPECT_TRUE(calendar::LeapYear(2000));
    EXPECT_FALSE(calendar::LeapYear(1900));
    EXPECT_TRUE(calendar::LeapYear(1500)); // Julian: every fourth year
    EXPECT_TRUE(calendar::LeapYear(-1));   // 1 BC is the year before AD 1, a leap year
    EXPECT_FALSE(calendar::LeapYear(-4));
    EXPECT_TRUE(calendar::LeapYear(-5));
    EXPECT_EQ(calendar::DaysInMonth(1500, 2), 29);
    EXPECT_EQ(calendar::DaysInMonth(1700, 2), 28);
    EXPECT_FALSE(calendar::ValidDate(1582, 10, 10)); // skipped by the reform
    EXPECT_FALSE(calendar::ValidDate(0, 1, 1));      // there is no year 0
}

// Thousands of random dates against python3: the standard Julian-day formula for Julian dates
// and date.toordinal() + 1721425 for Gregorian ones.
TEST(CalendarTest, RandomDatesAgreeWithPython) {
    // The fixed seed makes the engine repeat its sequence from run to run, so a failing case
    // number can be found again with the same standard library. The distributions may map that
    // sequence differently in another library.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> yearOf(-4713, 9999);
    std::uniform_int_distribution<int> monthOf(1, 12);
    std::string input;
    std::vector<std::int64_t> ours;
    while (ours.size() < 5000) {
        int year = yearOf(random);
        int month = monthOf(random);
        // This runs before ValidDate has seen the year, and the year drawn may be 0. DaysInMonth
        // must still return at least 1 then, because the distribution requires its lower bound not
        // to exceed its upper one.
        int day = std::uniform_int_distribution<int>(1, calendar::DaysInMonth(year, month))(random);
        // Drops year 0 and the ten days skipped in October 1582. The loop counts accepted dates,
        // not draws, so 5000 cases remain whatever is dropped.
        if (!calendar::ValidDate(year, month, day))
            continue;
        // The number and its input line are added together, so index i in ours matches line i of
        // the script's output.
        ours.push_back(DayNumber(year, month, day));
        input +=
            std::to_string(year) + " " + std::to_string(month) + " " + std::to_string(day) + "\n";
    }
    // The Julian branch counts January and February as months 13 and 14 of the year before, which
    // puts the leap day at the end of the counted year. For 4 October 1582: 1461 * 6298 // 4 is
    // 2300344, 306001 * 11 // 10000 is 336, and 2300344 + 336 + 4 - 1524 is 2299160. Python's
    // datetime has no years below 1 and applies Gregorian rules throughout, so it serves only
    // dates from the reform on.
    const char* script = R"(
import sys, datetime
for line in sys.stdin:
    y, m, d = map(int, line.split())
    if (y, m, d) >= (1582, 10, 15):
        print(datetime.date(y, m, d).toordinal() + 1721425)
    else:
        a = y + 1 if y < 0 else y          # astronomical year
        if m <= 2:
            a, m = a - 1, m + 12
        print((1461 * (a + 4716)) // 4 + (306001 * (m + 1)) // 10000 + d - 1524)
)";
    // An empty result means the interpreter could not be used, and the test is then skipped, not
    // failed.
    std::optional<std::string> output = test::RunPython(script, input);
    if (!output)
        GTEST_SKIP() << "python3 is not available";
    std::istringstream lines(*output);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        std::int64_t expected = 0;
        // Extraction fails when the script printed fewer lines than it was given, so a script that
        // stops halfway fails the test here.
        ASSERT_TRUE(lines >> expected);
        ASSERT_EQ(ours[i], expected) << "case " << i;
    }
}

TEST(CalendarTest, PackedDates) {
    std::uint16_t packed = 0;
    ASSERT_TRUE(calendar::PackDate(1995, 7, 4, &packed));
    // The year since 1980 sits above four bits of month and five of day: 15 << 9 is 7680, 7 << 5
    // is 224, and with day 4 the sum is 7908.
    EXPECT_EQ(packed, ((1995 - 1980) << 9) | (7 << 5) | 4);
    CivilDate back;
    ASSERT_TRUE(calendar::UnpackDate(packed, &back));
    EXPECT_EQ(back.year, 1995);
    EXPECT_EQ(back.month, 7);
    EXPECT_EQ(back.day, 4);
    // Seven bits remain for the year, so 1980 to 1980 + 127 = 2107 is the whole range. The dates
    // just outside either end must be refused, not wrapped.
    EXPECT_FALSE(calendar::PackDate(1979, 12, 31, &packed));
    EXPECT_FALSE(calendar::PackDate(2108, 1, 1, &packed));
    // At this level the blank marker is not a date and is refused. The value class handles it
    // separately and turns it into a blank value.
    EXPECT_FALSE(calendar::UnpackDate(calendar::PACKED_BLANK, &back));
    // Month 13 fits in four bits and day 30 in five, so unpacking has to check the calendar and
    // not just split the fields. The year here is 1980 + 20 = 2000, a leap year, and 30 February
    // is still refused.
    EXPECT_FALSE(calendar::UnpackDate((20 << 9) | (13 << 5) | 1, &back)); // month 13
    EXPECT_FALSE(calendar::UnpackDate((20 << 9) | (2 << 5) | 30, &back)); // 30 February
}

// ---- export by flags

TEST(DateExportTest, FlagsUnderTheBuiltInLocales) {
    struct Case {
        const VSK_LOCALE_DATA* locale;
        int flags;
        const char* expected;
    };
    // Flags of 0 take the locale's own layout: month first under US, year first under DGN.
    // DATE_BLANKS_DMY wins over order and separator flags given with it, as the row with
    // DATE_ORDER_YMD and DATE_DASHES shows. The two kinds of layout also shorten July differently:
    // the ordered one keeps "July", the blank one prints "Jul".
    const Case cases[] = {
        {&VSK_US_LOCALE, 0, "7-4-1995"},
        {&VSK_US_LOCALE, DATE_ORDER_DMY | DATE_NAMED_MONTH, "4 July, 1995"},
        {&VSK_US_LOCALE, DATE_BLANKS_DMY | DATE_TWO_DIGIT_YEAR | DATE_CAPITALS, "4 JUL 95"},
        {&VSK_US_LOCALE, DATE_BLANKS_DMY | DATE_ORDER_YMD | DATE_DASHES, "4 July 1995"},
        {&VSK_US_LOCALE, DATE_ORDER_MDY | DATE_SLASHES | DATE_PAD_ZEROS, "07/04/1995"},
        {&VSK_US_LOCALE, DATE_ORDER_YMD | DATE_NAMED_MONTH, "1995-July-4"},
        {&VSK_US_LOCALE, DATE_ORDER_MDY | DATE_NAMED_MONTH | DATE_WITH_WEEKDAY,
         "Tuesday July 4, 1995"},
        {&VSK_US_LOCALE,
         DATE_ORDER_DMY | DATE_ABBREVIATED_MONTH | DATE_ABBREVIATED_WEEKDAY | DATE_TWO_DIGIT_YEAR,
         "Tues. 4 July, 95"},
        // The blank layout keeps no weekday, and its abbreviated month brings the short year.
        {&VSK_US_LOCALE, DATE_BLANKS_DMY | DATE_ABBREVIATED_WEEKDAY, "4 July 1995"},
        {&VSK_US_LOCALE, DATE_BLANKS_DMY | DATE_ABBREVIATED_MONTH, "4 Jul 95"},
        {&VSK_DGN_LOCALE, 0, "1995-7-4"},
        {&VSK_DGN_LOCALE, DATE_ORDER_DMY | DATE_SLASHES | DATE_PAD_ZEROS, "04/07/1995"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Export(Day(1995, 7, 4), c.flags, *c.locale), c.expected) << c.flags;
}

TEST(DateExportTest, BlankAndPatternLocales) {
    EXPECT_EQ(Export(datetime::Compose({0, 0, 0, 0, 0, 0, 0}), 0, VSK_US_LOCALE), "");
    // A copy is changed here, so the built-in locale the other tests share stays as it was.
    VSK_LOCALE_DATA byPattern = VSK_US_LOCALE;
    // With default flags of -1, an export with flags 0 goes through the locale's date pattern and
    // gives the padded 07/04/95. Flags other than 0 still build their own layout, as the
    // DATE_ORDER_DMY line checks.
    byPattern.defaultDateFlags = -1;
    EXPECT_EQ(Export(Day(1995, 7, 4), 0, byPattern), "07/04/95");
    EXPECT_EQ(Export(Day(1995, 7, 4), DATE_ORDER_DMY, byPattern), "4-7-1995");
}

// ---- import by flags

struct ImportCase {
    const char* text;
    int flags;
    int result;
    int year, month, day; // expected date when the result is DATE_OK
};

// Adds nothing to ValueTest; it gives these tests their own suite name on top of the shared
// fixture.
class DateImportTest : public test::ValueTest {};

TEST_F(DateImportTest, TextsUnderUS) {
    int century = ThisCentury();
    // A month given by name settles its own place, so "Jan 15 1999" is read even under day-first
    // flags. "Ma" could be March or May and "Ju" June or July, which has its own result code.
    // 4294967297 is 2^32 + 1 and would turn into year 1 if the digits were gathered in 32 bits
    // without a bound.
    const ImportCase cases[] = {
        {"15 Jan 1999", DATE_ORDER_DMY, DATE_OK, 1999, 1, 15},
        {"15.1.1999", DATE_ORDER_DMY, DATE_OK, 1999, 1, 15},
        {"15/1/99", DATE_ORDER_DMY, DATE_OK, century + 99, 1, 15},
        {"Jan 15 1999", DATE_ORDER_DMY, DATE_OK, 1999, 1, 15},
        {"7-4-1995", 0, DATE_OK, 1995, 7, 4}, // the locale's order: month first
        {"July 4, 1995", 0, DATE_OK, 1995, 7, 4},
        {"Sept. 5 2001", DATE_ORDER_MDY, DATE_OK, 2001, 9, 5},
        {"1995-7-4", DATE_ORDER_YMD, DATE_OK, 1995, 7, 4},
        {"Saturday 1 January 2000", DATE_ORDER_DMY, DATE_OK, 2000, 1, 1},
        {"4 jul 95", DATE_BLANKS_DMY, DATE_OK, century + 95, 7, 4},
        {"29/2/2000", DATE_ORDER_DMY, DATE_OK, 2000, 2, 29},
        {"Ma 5 1999", DATE_ORDER_MDY, DATE_AMBIGUOUS_MONTH, 0, 0, 0},
        {"Ju 5 1999", DATE_ORDER_MDY, DATE_AMBIGUOUS_MONTH, 0, 0, 0},
        {"Jan Feb 3", DATE_ORDER_MDY, DATE_INVALID, 0, 0, 0},
        {"1/2/", DATE_ORDER_MDY, DATE_INVALID, 0, 0, 0},
        {"31/2/2000", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0},
        {"29/2/1900", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0},
        {"13/13/2000", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0},
        {"0/1/2000", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0},
        {"10/10/1582", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0}, // skipped by the reform
        {"1/1/99999", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0},  // beyond 32767
        {"1/1/4294967297", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0},
        {"nothing here", DATE_ORDER_DMY, DATE_INVALID, 0, 0, 0},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 15 June 1980, so a successful import that stored nothing would show up,
        // and a failed one can be checked for leaving this day in place.
        VSK_DATE date(1980, 6, 15);
        ASSERT_TRUE(date.UseLocale(test::US));
        std::int32_t before = date.dayNumber;
        EXPECT_EQ(date.Import(c.text, c.flags), c.result);
        if (c.result == DATE_OK) {
            EXPECT_EQ(date.Year(), c.year);
            EXPECT_EQ(date.Month(), c.month);
            EXPECT_EQ(date.Day(), c.day);
            EXPECT_EQ(date.milliseconds, 0);
        } else if (c.result == DATE_AMBIGUOUS_MONTH) {
            // An ambiguous month clears the value, unlike DATE_INVALID, which keeps it. A caller
            // who needs the old date after this result must have saved it.
            EXPECT_TRUE(date.IsBlank());
        } else {
            EXPECT_EQ(date.dayNumber, before); // a failed import keeps the value
        }
    }
}

TEST_F(DateImportTest, EmptyTextAndTheNeutralLocale) {
    VSK_DATE date(1980, 6, 15);
    ASSERT_TRUE(date.UseLocale(test::DGN));
    EXPECT_EQ(date.Import("", 0), DATE_OK);
    EXPECT_TRUE(date.IsBlank());
    char text[datetime::EXPORT_CAPACITY];
    // A blank value exports as length 0 with a terminated empty string, so the buffer can be read
    // without looking at the result first.
    EXPECT_EQ(date.Export(text, 0), 0);
    EXPECT_STREQ(text, "");

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(date.Import("", DATE_TODAY_WHEN_EMPTY), DATE_OK);
    // Today is taken in local time, not UTC. The tm structure counts years from 1900 and months
    // from 0, hence the two additions.
    EXPECT_EQ(date.dayNumber, DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
    EXPECT_EQ(date.milliseconds, 0);

    EXPECT_EQ(date.Import("1995-7-4", 0), DATE_OK);
    EXPECT_EQ(date.dayNumber, DayNumber(1995, 7, 4));
    // The result is the number of characters without the terminator: "1995-7-4" has 8.
    EXPECT_EQ(date.Export(text, 0), 8);
    EXPECT_STREQ(text, "1995-7-4");
}

TEST_F(DateImportTest, ExportThenImportGivesTheSameDayUnderEveryLayout) {
    // None of these layouts shortens the year. A two-digit year is imported into the current
    // century, so days from other centuries could not come back unchanged.
    const int layouts[] = {
        DATE_ORDER_MDY,
        DATE_ORDER_DMY | DATE_NAMED_MONTH | DATE_WITH_WEEKDAY,
        DATE_ORDER_YMD | DATE_ABBREVIATED_MONTH,
        DATE_BLANKS_DMY,
        DATE_ORDER_DMY | DATE_SLASHES | DATE_PAD_ZEROS | DATE_ABBREVIATED_WEEKDAY,
    };
    for (const char* name : {test::US, test::DGN})
        for (int layout : layouts)
            for (std::int32_t day = DayNumber(1900, 1, 1); day < DayNumber(2100, 1, 1); day += 97) {
                // The step of 97 days is not a multiple of 7, so successive samples fall on
                // different weekdays and the layouts that print a weekday meet each name.
                VSK_DATE date;
                ASSERT_TRUE(date.UseLocale(name));
                date.dayNumber = day;
                char text[datetime::EXPORT_CAPACITY];
                ASSERT_GT(date.Export(text, layout), 0);
                // Starts from a day that is not among the samples, so an import that left the
                // value alone could not pass.
                VSK_DATE back(1980, 1, 1);
                ASSERT_TRUE(back.UseLocale(name));
                // The import gets the same locale and layout as the export. Text such as
                // 04/07/1995 does not tell by itself which number is the month.
                ASSERT_EQ(back.Import(text, layout), DATE_OK) << text;
                ASSERT_EQ(back.dayNumber, day) << name << " " << text;
            }
}

TEST_F(DateImportTest, PackedDates) {
    VSK_DATE date(1995, 7, 4);
    std::uint16_t packed = 0;
    EXPECT_EQ(date.Export(&packed), DATE_OK);
    VSK_DATE back(packed);
    EXPECT_EQ(back, date);
    // Here the blank marker is a successful import that empties the value, and exporting a blank
    // value writes the same marker back.
    EXPECT_EQ(back.Import(calendar::PACKED_BLANK), DATE_OK);
    EXPECT_TRUE(back.IsBlank());
    EXPECT_EQ(back.Export(&packed), DATE_OK);
    EXPECT_EQ(packed, calendar::PACKED_BLANK);
    VSK_DATE early(1900, 1, 1);
    EXPECT_EQ(early.Export(&packed), DATE_INVALID);
    // The braces give the argument the packed type; a plain 0 is an int and also a null pointer
    // constant. Packed zero is not the blank marker but an impossible date, so the import fails
    // and 1995 stays.
    EXPECT_EQ(date.Import(std::uint16_t{0}), DATE_INVALID); // month 0, day 0
    EXPECT_EQ(date.Year(), 1995);
}

// ---- patterns

std::string Format(const datetime::Moment& moment, const char* pattern,
                   const VSK_LOCALE_DATA& locale = VSK_US_LOCALE) {
    char text[256];
    int length =
        datetime::FormatPattern(moment, test::Conventions(locale), pattern, text, sizeof text);
    // The returned length must match the terminated text. This also catches a failed format, since
    // -1 can equal no string size.
    EXPECT_EQ(length, static_cast<int>(std::string(text).size())) << pattern;
    return text;
}

TEST(DatePatternTest, EveryDirective) {
    // Saturday 1 January 2000, 13:05:09.123
    datetime::Moment moment = datetime::Compose({2000, 1, 1, 13, 5, 9, 123});
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // The running counts are exact: 2451545 * 24 + 13 is 58837093, times 60 plus 5 is 3530225585,
    // and times 60 plus 9 is 211813535109, so they need 64 bits. %Lm is 2000 * 12 + 1. %J, %k and
    // %K cut 123 milliseconds to one, two and three digits. Week numbers are 00 because this
    // Saturday comes before the year's first Sunday and first Monday. Unknown directives such as
    // %q, and a lone % at the end, write nothing.
    const Case cases[] = {
        {"%a|%A|%G", "Sat.|Saturday|Sat"},
        {"%b|%B|%g", "Jan.|January|Jan"},
        {"%C|%y|%Y", "20|00|2000"},
        {"%m|%v|%d|%e|%j", "01|1|01|1|001"},
        {"%H|%h|%I|%i", "13|13|01|1"},
        {"%M|%V|%S|%s", "05|5|09|9"},
        {"%J|%k|%K", "1|12|123"},
        {"%p|%Z|%u|%w", "p.m.|xxxx|6|6"},
        {"%U|%W", "00|00"},
        {"%D|%R|%T", "01/01/00|13:05|13:05:09"},
        {"%x|%X", "01/01/00|01:05:09 p.m."},
        {"%c", "01/01/00 01:05:09 p.m."},
        {"%r", "01:05:09 p.m."},
        // Running counts pass 2^31 (minutes and seconds since day 0).
        {"%Ld|%LH", "2451545|58837093"},
        {"%LM|%lS", "3530225585|211813535109"},
        {"%Lm|%Lq", "24001|"},
        {"%EC|%Ey|%EY|%Eq", "AD|2000|AD 2000|"},
        {"a%n%tb%%c%q", "a\n\tb%c"},
        {"%", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(moment, c.pattern), c.expected) << c.pattern;
}

TEST(DatePatternTest, WeeksEraYearsAndTheNeutralLocale) {
    // 31 December 2001 is a Monday, day 365 of a year that began on a Monday.
    datetime::Moment monday = Day(2001, 12, 31);
    // %U counts Sundays and %W Mondays. Mondays fall on days 1, 8 and so on up to 365, which makes
    // 53; Sundays run from day 7 to day 364, which makes 52.
    EXPECT_EQ(Format(monday, "%j %U %W %u %w"), "365 52 53 1 1");
    EXPECT_EQ(Format(Day(-1, 12, 31), "%EY"), "1 BC");
    EXPECT_EQ(Format(Day(-4713, 1, 1), "%EY"), "4713 BC");
    EXPECT_EQ(Format(Day(1, 1, 1), "%EY"), "AD 1");
    EXPECT_EQ(Format(Day(-5000, 1, 1), "%EC"), "-50"); // before every era: as %C
    // This locale prints no era, so the era directives fall back to %Y, %C and %y.
    EXPECT_EQ(Format(Day(1995, 7, 4), "%EY|%EC|%Ey", VSK_DGN_LOCALE), "1995|19|95");
    EXPECT_EQ(Format(datetime::Compose({1995, 7, 4, 21, 5, 0, 7}), "%c", VSK_DGN_LOCALE),
              "1995-07-04 21:05:00.007");
    EXPECT_EQ(Format(datetime::Compose({1995, 7, 4, 0, 5, 0, 0}), "%I %p"), "12 a.m.");
}

TEST(DatePatternTest, CapacityAndNestingAreBounded) {
    datetime::Moment moment = Day(2000, 1, 1);
    datetime::DateConventions us = test::Conventions(VSK_US_LOCALE);
    char text[8];
    // "2000-01" needs 8 bytes with its terminator. With 5, the part that fits is kept and
    // terminated, but the result is still -1, so a caller must test the result and not the text.
    // Capacity 0 has no room even for the terminator and fails too.
    EXPECT_EQ(datetime::FormatPattern(moment, us, "%Y-%m", text, 5), -1);
    EXPECT_STREQ(text, "2000");
    EXPECT_EQ(datetime::FormatPattern(moment, us, "%Y-%m", text, 8), 7);
    EXPECT_EQ(datetime::FormatPattern(moment, us, "%Y", text, 0), -1);

    // Patterns that name each other in a circle end in failure, in both directions.
    datetime::DateConventions circular = us;
    // Now %x expands to %c and %c back to %x. Without a limit on the depth, formatting and parsing
    // would recurse until the stack ran out.
    circular.datePattern = "%c";
    circular.dateTimePattern = "%x";
    char wide[256];
    EXPECT_EQ(datetime::FormatPattern(moment, circular, "%x", wide, sizeof wide), -1);
    datetime::Moment parsed = moment;
    EXPECT_FALSE(datetime::ParsePattern(&parsed, 2000, circular, "01/01/00", "%x"));
    // A parse that gives up inside nested patterns must not leave a partly changed moment behind.
    EXPECT_EQ(parsed.dayNumber, moment.dayNumber);
    // An era carries a pattern of its own, and this one names %EY again, so the limit has to cover
    // that route as well.
    circular.eras = {{1, 1, 0, 4000000, "X", "%EY"}};
    EXPECT_EQ(datetime::FormatPattern(moment, circular, "%EY", wide, sizeof wide), -1);
}

TEST(DatePatternTest, Parsing) {
    struct Case {
        const char* text;
        const char* pattern;
        bool parses;
        int year, month, day, hour, minute;
        // The tail of the text that the pattern did not consume. It is null in failing rows, which
        // leave the loop before it is compared.
        const char* rest;
    };
    // The value parsed into is 4 July 1995, 10:20; fields a pattern leaves alone keep it, and
    // two-digit years fall in its century.
    const Case cases[] = {
        {"March 5, 2001", "%B %d, %Y", true, 2001, 3, 5, 10, 20, ""},
        {"mar. 5 2001", "%b %d %Y", true, 2001, 3, 5, 10, 20, ""},
        {"Tuesday 12/25/01", "%A %D", true, 1901, 12, 25, 10, 20, ""},
        {"12/25/01", "%x", true, 1901, 12, 25, 10, 20, ""},
        {"12/25/01 09:30:00 p.m.", "%c", true, 1901, 12, 25, 21, 30, ""},
        {"12:30 a.m.", "%I:%M %p", true, 1995, 7, 4, 0, 30, ""},
        {"12:30 P.M.", "%I:%M %p", true, 1995, 7, 4, 12, 30, ""},
        {"15:45", "%R", true, 1995, 7, 4, 15, 45, ""},
        {"  2001   rest", " %Y", true, 2001, 7, 4, 10, 20, "   rest"},
        {"-44-3-15", "%Y-%m-%d", true, -44, 3, 15, 10, 20, ""},
        {"19 99", "%C %y", true, 1999, 7, 4, 10, 20, ""},
        {"2001 100%", "%Y %j%%", true, 2001, 7, 4, 10, 20, ""},
        {"31.02.2000", "%d.%m.%Y", false, 0, 0, 0, 0, 0, nullptr}, // day beyond its month
        {"25:00", "%H:%M", false, 0, 0, 0, 0, 0, nullptr},
        // %S takes leap seconds, 60 and 61, which carry into the next minute.
        {"23:59:60", "%H:%M:%S", true, 1995, 7, 5, 0, 0, ""},
        {"10:20:61", "%H:%M:%S", true, 1995, 7, 4, 10, 21, ""},
        {"10:20:59", "%H:%M:%S", true, 1995, 7, 4, 10, 20, ""},
        {"10:20:62", "%H:%M:%S", false, 0, 0, 0, 0, 0, nullptr},
        {"99999", "%Y", false, 0, 0, 0, 0, 0, nullptr}, // beyond the import bound
        {"4294967297", "%Y", false, 0, 0, 0, 0, 0, nullptr},
        {"Ma 5", "%b %d", false, 0, 0, 0, 0, 0, nullptr},     // March or May
        {"Tu", "%a", false, 0, 0, 0, 0, 0, nullptr},          // neither a name nor unique
        {"2001/1", "%Y-%m", false, 0, 0, 0, 0, 0, nullptr},   // literal mismatch
        {"0-1-1", "%Y-%m-%d", false, 0, 0, 0, 0, 0, nullptr}, // no year 0
        {"13", "%m", false, 0, 0, 0, 0, 0, nullptr},
        {"x", "%d", false, 0, 0, 0, 0, 0, nullptr},
    };
    datetime::DateConventions us = test::Conventions(VSK_US_LOCALE);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " by " + c.pattern);
        datetime::Moment moment = datetime::Compose({1995, 7, 4, 10, 20, 0, 0});
        datetime::Moment before = moment;
        // The century base of 2000 has no effect here because the moment already holds a date:
        // "01" becomes 1901, not 2001. A weekday is read but not compared with the date, since 25
        // December 1901 was no Tuesday, and %j is read without moving the day.
        auto used = datetime::ParsePattern(&moment, 2000, us, c.text, c.pattern);
        // This must be an ASSERT: the last check of the loop dereferences used, which is undefined
        // for an empty optional.
        ASSERT_EQ(used.has_value(), c.parses);
        if (!c.parses) {
            // Failure is all or nothing. In "31.02.2000" each number is acceptable alone and only
            // the combination is wrong, yet neither the day nor the time may change.
            EXPECT_EQ(moment.dayNumber, before.dayNumber);
            EXPECT_EQ(moment.milliseconds, before.milliseconds);
            continue;
        }
        datetime::Components got = datetime::Decompose(moment);
        EXPECT_EQ(got.year, c.year);
        EXPECT_EQ(got.month, c.month);
        EXPECT_EQ(got.day, c.day);
        EXPECT_EQ(got.hour, c.hour);
        EXPECT_EQ(got.minute, c.minute);
        EXPECT_STREQ(c.text + *used, c.rest);
    }
}

TEST(DatePatternTest, TwoDigitYearsOfABlankValueUseTheCenturyBase) {
    datetime::DateConventions us = test::Conventions(VSK_US_LOCALE);
    datetime::Moment moment;
    // A default moment is blank and has no century to lend, so the base passed in counts: 2100 +
    // 95 is 2195.
    ASSERT_TRUE(datetime::ParsePattern(&moment, 2100, us, "07/04/95", "%x"));
    EXPECT_EQ(datetime::Decompose(moment).year, 2195);
    // Empty text parses successfully and clears the moment, which still held the 2195 date from
    // the step before.
    ASSERT_TRUE(datetime::ParsePattern(&moment, 2100, us, "", "%x"));
    EXPECT_TRUE(moment.Blank());
}

class DateValueTest : public test::ValueTest {};

TEST_F(DateValueTest, PatternsThroughTheValue) {
    VSK_DATE date(2000, 1, 1);
    ASSERT_TRUE(date.UseLocale(test::US));
    char text[64];
    EXPECT_EQ(date.FormatPattern(text, sizeof text, "%A %EY"), 16);
    EXPECT_STREQ(text, "Saturday AD 2000");
    // At the value level, success returns a non-null pointer and failure returns null. Day 2451544
    // is the one before 1 January 2000.
    ASSERT_NE(date.ParsePattern("1999-12-31 and so on", "%Y-%m-%d"), nullptr);
    EXPECT_EQ(date.dayNumber, 2451544);
    EXPECT_EQ(date.ParsePattern("1999-13-31", "%Y-%m-%d"), nullptr);
    EXPECT_EQ(date.dayNumber, 2451544);
    // An unknown locale name is refused and the current one stays in force. The length shows it:
    // "AD 2000" has 7 characters, while a locale without eras would print only the year.
    EXPECT_FALSE(date.UseLocale("NOSUCH"));
    EXPECT_EQ(date.FormatPattern(text, sizeof text, "%EY"), 7); // still the US locale
}

} // namespace
