// Exact decimal arithmetic on 40 digits: 32 before and 8 after the decimal point, with a sign.
// A number is five base-100000000 groups, most significant first; group 4 holds the fraction.
//
// These are the operations of VSK_BIGNUM (intl/bignum.hpp) as free functions on plain values,
// without locale or text (intl/bignum_text.hpp converts). Nothing here allocates. A result
// that does not fit sets errno to ERANGE and keeps its low 40 digits, as the value type
// promises; operands are never changed.
#pragma once

#include <cstdint>

namespace vesk::decimal {

constexpr std::uint32_t GROUP_BASE = 100000000;
constexpr int GROUP_COUNT = 5;
constexpr int INTEGER_DIGITS = 32;
constexpr int FRACTION_DIGITS = 8;
constexpr int TOTAL_DIGITS = INTEGER_DIGITS + FRACTION_DIGITS;

// The nine powers of ten from 1 to 100000000, by which digits are placed within a group.
extern const std::uint32_t POWERS_OF_TEN[9];

// Sign values.
constexpr std::int32_t POSITIVE = 0;
constexpr std::int32_t NEGATIVE = 1;
constexpr std::int32_t BLANK = -1;

// Invariants: every group is below GROUP_BASE; a zero value has sign POSITIVE; a blank value
// (no value at all) has sign BLANK and all groups 0. Blank operands count as zero.
struct Digits {
    std::int32_t sign = POSITIVE;
    std::uint32_t groups[GROUP_COUNT] = {};
};

bool IsZero(const Digits& value);
Digits FromInteger(std::int32_t value);
// The low eight integer digits with the sign: what fits a 32-bit integer of the value.
std::int32_t ToInteger(const Digits& value);

Digits Add(const Digits& a, const Digits& b);
Digits Subtract(const Digits& a, const Digits& b);
// Exact product rounded half away from zero to 8 fraction digits.
Digits Multiply(const Digits& a, const Digits& b);
Digits Negate(const Digits& value);
Digits Absolute(const Digits& value);

// `greater`, `less` or `equal` for a against b.
int Compare(const Digits& a, const Digits& b, int greater, int less, int equal);

// Keep `places` fraction digits (negative: round to tens, hundreds, ...). Truncate drops the
// rest; Round adds one unit in the last kept place when the dropped part was at least half a
// unit. 8 places or more change nothing.
Digits Truncate(const Digits& value, int places);
Digits Round(const Digits& value, int places);
Digits Floor(const Digits& value);
Digits Ceiling(const Digits& value);

} // namespace vesk::decimal
