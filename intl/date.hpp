// VSK_DATE, a date without a time of day: imported from and exported to text by the date
// format flags (intl/date_text.hpp) under the value's locale, and to and from the 16-bit
// packed file-system form. Its milliseconds stay 0.
//
// The reading and writing rules are date_text's; this class adds the value's resources, the
// clock for "today" and the packed form.
#pragma once

#include "intl/utime.hpp"

class VSK_DATE : public VSK_UTIME {
public:
    // Today, midnight.
    VSK_DATE();
    VSK_DATE(const VSK_DATE& other) = default;
    VSK_DATE(int year, int month, int day);
    // Imported with `flags`; blank when the text is not a date.
    VSK_DATE(const char* text, int flags);
    // Blank for 0xFFFF or a packed value that names no date.
    explicit VSK_DATE(std::uint16_t packedDate);
    VSK_DATE& operator=(const VSK_DATE& other) = default;

    // The date (milliseconds 0); no check that it exists (Import checks).
    void Set(int year, int month, int day);

    // DATE_OK, DATE_INVALID (value unchanged) or DATE_AMBIGUOUS_MONTH (value blank).
    int Import(const char* text, int flags);
    // DATE_OK, or DATE_INVALID (value unchanged) for a packed value that names no date.
    // 0xFFFF makes the value blank.
    int Import(std::uint16_t packedDate);
    // Writes at most vesk::datetime::EXPORT_CAPACITY bytes; answers the length, or -1 when the
    // date does not fit or no locale can be had.
    int Export(char* text, int flags);
    // 0xFFFF for a blank value. DATE_INVALID (and 0xFFFF) for a year outside 1980 to 2107.
    int Export(std::uint16_t* packedDate) const;
};
