// Calendar arithmetic: day numbers, civil dates, weekdays and the 16-bit packed forms.
//
// A day number counts days from 1 January 4713 BC (Julian), so that day 2451545 is
// 1 January 2000. Dates before the Gregorian reform of a locale are Julian, later ones
// Gregorian. Years are historical: there is no year 0, year -1 is 1 BC and directly precedes
// year 1. Everything here is pure arithmetic without locale or text; the value classes
// (intl/utime.hpp) and the conversions (intl/date_text.hpp) are built on it.
#pragma once

#include <cstdint>

namespace vesk::calendar {

// Where the Gregorian calendar begins. A date is reckoned Gregorian when its Julian-reckoned
// day number is at least start + shift; a day number above start is shown as Gregorian. The
// defaults are those of the built-in locales (4 October 1582 is followed by 15 October).
struct Reform {
    std::uint32_t start = 2299160;
    std::uint16_t shift = 11;
};

struct CivilDate {
    int year = 0; // never 0 for a real date: -1 is 1 BC
    int month = 0;
    int day = 0;
};

// The day number of a date. Components outside their usual ranges are used as they are (day
// 0 is the last day of the previous month); year 0 is read as year -1. The caller validates
// (ValidDate) when it needs a real date. The result wraps for years beyond about +-5.8 million.
std::int64_t DayNumber(int year, int month, int day, Reform reform = {});

// The date of a day number; any day number with |dayNumber| < 2^33 gives exact results.
CivilDate DateOf(std::int64_t dayNumber, Reform reform = {});

// 0 Sunday to 6 Saturday.
int Weekday(std::int64_t dayNumber);

// True when 29 February exists in `year` under `reform`: the Julian rule before the reform,
// the Gregorian one after it, so that every date DateOf can produce is a valid date.
bool LeapYear(int year, Reform reform = {});

// Days of `month` (1 to 12) in `year`; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month, Reform reform = {});

// True when the date exists: year not 0, month 1 to 12, day within the month, and not one of
// the days the reform skipped (5 to 14 October 1582 with the default reform).
bool ValidDate(int year, int month, int day, Reform reform = {});

// 1 for 1 January.
int DayOfYear(std::int64_t dayNumber, Reform reform = {});

// Floor division and modulo, the only kind calendar arithmetic may use for negative numbers.
constexpr std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
constexpr std::int64_t FloorModulo(std::int64_t a, std::int64_t b) {
    return a - FloorDivide(a, b) * b;
}

// ---- packed forms (the 16-bit file-system date and time)
//
//   date: bits 15-9 year - 1980, bits 8-5 month, bits 4-0 day
//   time: bits 15-11 hour, bits 10-5 minute, bits 4-0 seconds / 2
// 0xFFFF (-1 as a signed word) stands for no value in both.

constexpr std::uint16_t PACKED_BLANK = 0xFFFF;

// False when the date cannot be packed (years 1980 to 2107 only).
bool PackDate(int year, int month, int day, std::uint16_t* packed);
// False for 0xFFFF and for fields that name no date.
bool UnpackDate(std::uint16_t packed, CivilDate* date);
bool PackTime(int hour, int minute, int second, std::uint16_t* packed);
bool UnpackTime(std::uint16_t packed, int* hour, int* minute, int* second);

} // namespace vesk::calendar
