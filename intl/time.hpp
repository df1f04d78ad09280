// VSK_TIME, a time of day without a date: imported from and exported to text by the time
// format flags (intl/date_text.hpp) under the value's locale, and to and from the 16-bit
// packed file-system form. Its day number stays 1, so a time is never blank by its day.
//
// The reading and writing rules are date_text's; this class adds the value's resources, the
// clock for "now" and the packed form.
#pragma once

#include "intl/utime.hpp"

class VSK_TIME : public VSK_UTIME {
public:
    // Now.
    VSK_TIME();
    VSK_TIME(const VSK_TIME& other) = default;
    // Midnight when a component is out of range.
    VSK_TIME(int hour, int minute, int second, int hundredths);
    // Imported with `flags`; blank when the text is not a time.
    VSK_TIME(const char* text, int flags);
    // Blank for 0xFFFF or a packed value that names no time.
    explicit VSK_TIME(std::uint16_t packedTime);
    VSK_TIME& operator=(const VSK_TIME& other) = default;

    // DATE_OK, or DATE_INVALID (value unchanged) outside 0-23, 0-59, 0-59, 0-99.
    int Set(int hour, int minute, int second, int hundredths);

    // DATE_OK or DATE_INVALID (value unchanged).
    int Import(const char* text, int flags);
    // DATE_OK, or DATE_INVALID for a packed value that names no time; 0xFFFF makes the value
    // blank.
    int Import(std::uint16_t packedTime);
    // As VSK_DATE::Export.
    int Export(char* text, int flags);
    // 0xFFFF for a blank value; seconds are halved.
    int Export(std::uint16_t* packedTime) const;
};
