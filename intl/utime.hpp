// VSK_UTIME, the library's value for a moment (a day and a time of day), and the base of
// VSK_DATE (intl/date.hpp) and VSK_TIME (intl/time.hpp).
//
// A value holds one use of a locale and of the "VSK_DAY", "VSK_MONTH" and "VSK_TIME" message
// tables for its life, and converts through them by patterns. The arithmetic and the
// conversions themselves are pure functions (intl/moment.hpp, intl/date_pattern.hpp); this
// class owns the resources and the state. It reads the clock only where "now" is asked for.
#pragma once

#include "intl/date_text.hpp"
#include "intl/international.hpp"

#include <compare>
#include <cstdint>

class VSK_LANGUAGE;

class VSK_UTIME : public VSK_INTERNATIONAL {
public:
    // ---- construction
    // The current date and time.
    VSK_UTIME();
    VSK_UTIME(const VSK_UTIME& other);
    VSK_UTIME(int year, int month, int day, int hour, int minute, int second, int milliseconds);
    // Parsed with the locale's date-and-time pattern; blank when it does not parse.
    explicit VSK_UTIME(const char* text);
    ~VSK_UTIME() override;
    // Copies the value and takes a use of the source's locale and tables instead of its own.
    VSK_UTIME& operator=(const VSK_UTIME& other);

    // Julian day number (2451545 is 1 January 2000).
    std::int32_t dayNumber = 0;
    // Since midnight, 0 to 86399999; negative means no time. Day 0 without time is blank.
    std::int32_t milliseconds = -1;
    VSK_LOCALE* locale = nullptr;
    VSK_LANGUAGE* dayNames = nullptr;
    VSK_LANGUAGE* monthNames = nullptr;
    VSK_LANGUAGE* timeWords = nullptr;
    // The current year rounded down to a multiple of 100; two-digit years fall in it.
    std::int32_t centuryBase = 0;

    // Holds the locale named `name` instead of the current one ("dgn" for values written into
    // files). False, with the old locale kept, when there is no such locale.
    bool UseLocale(const char* name);

    // ---- components
    // Year 0 with month 0 makes `day` the day number. Overflowing times carry into days; a
    // result of day 0 and time 0 is blank.
    void Set(int year, int month, int day, int hour, int minute, int second, int milliseconds);
    bool IsBlank() const { return dayNumber == 0 && milliseconds < 0; }
    int Year() const;
    int Month() const;
    int Day() const;
    // 0 Sunday to 6 Saturday.
    int DayOfWeek() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // True when the value's year has a 29 February under the locale's calendar reform.
    bool LeapYear() const;
    int DaysInMonth() const;

    // ---- comparison and arithmetic
    // By day number, then milliseconds.
    bool operator==(const VSK_UTIME& other) const;
    std::strong_ordering operator<=>(const VSK_UTIME& other) const;
    // Day numbers and milliseconds added or subtracted, then normalised; a blank operand counts
    // as zero. The result holds this value's locale.
    VSK_UTIME operator+(const VSK_UTIME& other) const;
    VSK_UTIME operator-(const VSK_UTIME& other) const;
    // This value minus `other`, in hundredths of a second (64 bits: any span fits).
    std::int64_t Difference(const VSK_UTIME& other) const;

    // ---- patterns
    // Formats into `text` of `capacity` bytes; answers the length, or -1 when it does not fit (the
    // text keeps what fitted) or no locale can be had.
    int FormatPattern(char* text, int capacity, const char* pattern);
    // Parses `text`; answers the rest of the text, or null (value unchanged) on failure.
    const char* ParsePattern(const char* text, const char* pattern);

protected:
    vesk::datetime::Moment MomentValue() const { return {dayNumber, milliseconds}; }
    void SetMoment(const vesk::datetime::Moment& moment);
    vesk::calendar::Reform CalendarReform() const;
    // The conventions of the held locale and tables, acquiring a locale first when the value
    // has none; false when none can be had.
    bool Conventions(vesk::datetime::DateConventions* conventions);
    // The current local date and time.
    static vesk::datetime::Moment Now(vesk::calendar::Reform reform);
    static int CenturyOf(const vesk::datetime::Moment& moment, vesk::calendar::Reform reform);

private:
    void AcquireResources();
    void ReleaseResources();
    void ShareResources(const VSK_UTIME& other);
};
