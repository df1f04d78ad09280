// The pure arithmetic of the number, date and time fields: the range text ("1..10/20..30")
// split into pieces, the integer reading and stepping that saturate at the 32-bit bounds, and
// the text of a real number under the real flags. The fields (value_field.hpp) compare values
// against the pieces; this module knows no value type and no window.
//
// Not here: how a bound is read into a value (each field's import), messages, the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One piece of a range: low..high, low.., ..high or a single value v (low = high = v). An
// empty bound is no bound on that side.
struct FIELD_RANGE_PIECE {
    std::string low;
    std::string high;
};

// The pieces of a range text, separated by '/'; an empty or null text has none. A piece
// without ".." is a single value. Empty pieces ("1..2//5") are skipped.
std::vector<FIELD_RANGE_PIECE> ParseFieldRanges(const char* range);

// A decimal integer as the integer field reads it: leading blanks, an optional sign, digits;
// reading stops at the first other character and no digits give 0. A value beyond the 32-bit
// range saturates at its bound rather than wrapping.
std::int32_t ParseFieldInteger(const char* text);

// `value` moved by `count`, held at the 32-bit bounds.
std::int32_t SaturatingStep(std::int32_t value, std::int64_t count);

// The real flag: the value in exponent form.
constexpr std::uint16_t NUMBER_EXPONENT = 0x0020;
// The most significant digits a real field shows: more would not fit its 64-character text
// ("-d." + 56 digits + "e-308").
constexpr int REAL_MAX_PRECISION = 56;

// The text of a real number under the real flags: "%e" with NUMBER_EXPONENT, the general form
// with n significant digits for a high byte n (capped at REAL_MAX_PRECISION), else "%g".
std::string RealFieldText(double value, std::uint16_t realFlags);
