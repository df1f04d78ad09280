// Dates and times as a user types and reads them: text driven by the date and time format
// flags that the date and time fields store, under the conventions of a locale.
//
// Export builds a pattern from the flags and formats it (intl/date_pattern.hpp); Import reads
// the parts of a typed date or time without a pattern, tolerant of separators and month words.
// Both take "today" and "now" from the caller, so nothing here reads the clock or a locale.
#pragma once

#include "intl/date_pattern.hpp"

#include <cstdint>

// Date format flags (a 16-bit word).
constexpr int DATE_ORDER_MDY = 0x0001;
constexpr int DATE_ORDER_DMY = 0x0002;
constexpr int DATE_ORDER_YMD = 0x0004;
constexpr int DATE_BLANKS_DMY = 0x0008;
constexpr int DATE_DASHES = 0x0010;
constexpr int DATE_SLASHES = 0x0020;
constexpr int DATE_NAMED_MONTH = 0x0040;
constexpr int DATE_WITH_WEEKDAY = 0x0080;
constexpr int DATE_CAPITALS = 0x0100;
constexpr int DATE_TWO_DIGIT_YEAR = 0x0200;
constexpr int DATE_ABBREVIATED_MONTH = 0x0400;
constexpr int DATE_ABBREVIATED_WEEKDAY = 0x0800;
constexpr int DATE_PAD_ZEROS = 0x1000;
constexpr int DATE_TODAY_WHEN_EMPTY = 0x4000;

// Time format flags (a 16-bit word).
constexpr int TIME_WITH_SECONDS = 0x0001;
constexpr int TIME_WITH_HUNDREDTHS = 0x0002;
constexpr int TIME_NO_HOUR = 0x0004;
constexpr int TIME_NO_MINUTE = 0x0008;
constexpr int TIME_12_HOUR = 0x0010;
constexpr int TIME_24_HOUR = 0x0020;
constexpr int TIME_PAD_ZEROS = 0x0040;
constexpr int TIME_COLONS = 0x0080;
constexpr int TIME_NO_SEPARATOR = 0x0100;
constexpr int TIME_CAPITALS = 0x0200;
constexpr int TIME_SMALL_LETTERS = 0x0400;
constexpr int TIME_NOW_WHEN_EMPTY = 0x0800;

// Results of an import.
constexpr int DATE_OK = 0;
constexpr int DATE_INVALID = 1;
constexpr int DATE_AMBIGUOUS_MONTH = 2;

namespace vesk::datetime {

// The capacity of the text an Export writes, terminator included.
constexpr int EXPORT_CAPACITY = 128;

// The date of `moment` by `flags` into `text` (EXPORT_CAPACITY bytes). Answers the length, or
// -1 when it does not fit (the text then holds what fitted).
int ExportDate(const Moment& moment, int flags, const DateConventions& conventions, char* text);

// Reads a typed date. `today` is what empty text gives with DATE_TODAY_WHEN_EMPTY, and its
// year's century is stored in `centuryBase` for two-digit years. On DATE_OK `moment` holds the
// date (time 0); on DATE_AMBIGUOUS_MONTH it is blank; on DATE_INVALID it is unchanged.
int ImportDate(Moment* moment, int* centuryBase, const char* text, int flags,
               const DateConventions& conventions, const Moment& today);

// The time of `moment` by `flags`; as ExportDate.
int ExportTime(const Moment& moment, int flags, const DateConventions& conventions, char* text);

// Reads a typed time. `now` is what empty text gives with TIME_NOW_WHEN_EMPTY. On DATE_OK
// `moment` holds day 1 and the time; on DATE_INVALID it is unchanged.
int ImportTime(Moment* moment, const char* text, int flags, const DateConventions& conventions,
               const Moment& now);

// A time of day as a time value (day 1); DATE_INVALID outside 0-23, 0-59, 0-59, 0-99.
int SetTime(Moment* moment, int hour, int minute, int second, int hundredths);

} // namespace vesk::datetime
