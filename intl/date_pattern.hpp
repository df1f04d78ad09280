// Date and time patterns: formatting a moment by a pattern of %-directives and parsing text by
// one, under the conventions of a locale (its patterns, separators, calendar reform and eras)
// and the day, month and clock names of a language.
//
// The conventions are plain values handed in by the caller, so that everything here runs
// without a locale manager; intl/value_locale.hpp fills them from a VSK_LOCALE and the
// "VSK_DAY", "VSK_MONTH" and "VSK_TIME" message tables. The conversions driven by flags are
// intl/date_text.hpp.
#pragma once

#include "intl/moment.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk::datetime {

// A span of years with its own numbering ("AD", "BC").
struct Era {
    int direction = 1; // 1: years count up from firstYear; 0: they count down
    int firstYear = 1;
    std::uint32_t firstDay = 0; // day numbers, both inclusive
    std::uint32_t lastDay = 0;
    std::string_view name;
    std::string_view pattern; // what %EY formats
};

// The texts of the three message tables, indexed by message number; missing entries empty.
struct DateNames {
    std::string_view day[22];   // 1-7 full names from Sunday, 8-14 three letters, 15-21 "Sun."
    std::string_view month[37]; // 1-12 full names, 13-24 three letters, 25-36 "Jan."
    std::string_view time[4];   // 1 "a.m.", 2 "p.m.", 3 the time-zone name
};

struct DateConventions {
    std::string_view timePattern;     // %X
    std::string_view datePattern;     // %x
    std::string_view dateTimePattern; // %c
    std::string_view time12Pattern;   // %r
    std::string_view dateSeparator;
    std::string_view timeSeparator;
    std::string_view decimalSeparator;
    int defaultDateFlags = -1; // -1: dates use datePattern
    int defaultTimeFlags = -1; // -1: times use timePattern
    calendar::Reform reform;
    std::vector<Era> eras;
    DateNames names;
};

// Directives that name another pattern (%c, %x, %X, %r, %D, %R, %T, %EY) may nest this deep;
// a locale whose patterns refer to each other in a circle fails instead of recursing forever.
constexpr int MAX_PATTERN_DEPTH = 4;

// Numbers read by ParsePattern are at most this, like the numbers of a date import.
constexpr int MAX_PARSED_NUMBER = 32767;

// Formats `moment` by `pattern` into `text` of `capacity` bytes (terminator included). Answers
// the characters written, or -1 when the result does not fit or the patterns nest too deep;
// `text` then holds the pieces that fitted. A blank moment gives "".
int FormatPattern(const Moment& moment, const DateConventions& conventions,
                  std::string_view pattern, char* text, int capacity);

// Parses `text` by `pattern`. Fields the pattern does not set keep their values from `moment`
// (zero when it is blank); a two-digit year (%y) takes the century of the year so far, or of
// `centuryBase` when there is none. On success `moment` is set (milliseconds 0) and the answer
// is the number of characters used; on failure `moment` is unchanged and the answer empty.
// Empty text makes the moment blank.
std::optional<std::size_t> ParsePattern(Moment* moment, int centuryBase,
                                        const DateConventions& conventions, std::string_view text,
                                        std::string_view pattern);

// The era of the locale that contains `dayNumber`, or null.
const Era* EraOf(const DateConventions& conventions, std::int64_t dayNumber);

// The year within `era` of a date in year `year`.
int EraYear(const Era& era, int year, calendar::Reform reform);

// ---- ISO 8859-1 letters (the classes and case of VSK_MAP_CHARS)

// True when `text` begins with `name`, compared without regard to case. An empty name never
// matches: a table entry a translation left empty must not match every input.
bool StartsWithNoCase(std::string_view text, std::string_view name);
// The text in capitals / in small letters, in place.
void ToCapitals(char* text);
void ToSmallLetters(char* text);
bool IsLetter(char c);
bool IsDigit(char c);
bool IsSpace(char c);

} // namespace vesk::datetime
