// Decimal arithmetic. Magnitudes are added and subtracted group by group with carries;
// products are accumulated exactly in 64-bit columns of base-100000000 groups and rounded once;
// rounding to a number of places works on the forty decimal digits one by one.
#include "intl/bignum_math.hpp"

#include <cerrno>

namespace vesk::decimal {

// The extern declaration in the header gives this table external linkage, which a const at
// namespace scope would otherwise lack. Entry 8 equals GROUP_BASE; digits inside a group use
// entries 0 to 7.
const std::uint32_t POWERS_OF_TEN[9] = {1,      10,      100,      1000,     10000,
                                        100000, 1000000, 10000000, 100000000};

namespace {

using Groups = std::uint32_t[GROUP_COUNT];

bool Negative(const Digits& value) {
    // A blank sign fails this test, so blank operands take the path of positive numbers.
    return value.sign == NEGATIVE;
}

// The value with the sign fixed: zero is positive, a blank operand's result is a number.
Digits Signed(Digits value, bool negative) {
    // Results pass through here so that -1 + 1 or a truncated -0.004 cannot end up as a negative
    // zero.
    value.sign = negative && !IsZero(value) ? NEGATIVE : POSITIVE;
    return value;
}

int CompareMagnitude(const Groups& a, const Groups& b) {
    // Groups run from most to least significant, so the first difference decides.
    for (int i = 0; i < GROUP_COUNT; ++i)
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    return 0;
}

// a + b into `sum`; false when a carry leaves group 0.
bool AddMagnitude(const Groups& a, const Groups& b, Groups& sum) {
    std::uint32_t carry = 0;
    for (int i = GROUP_COUNT - 1; i >= 0; --i) {
        // At most 99999999 + 99999999 + 1 = 199999999, which fits 32 bits and carries no more than
        // 1. A carry out of group 0 is dropped, leaving the low 40 digits.
        std::uint32_t s = a[i] + b[i] + carry;
        carry = s >= GROUP_BASE ? 1 : 0;
        sum[i] = s - carry * GROUP_BASE;
    }
    return carry == 0;
}

// a - b into `difference`, for a >= b.
void SubtractMagnitude(const Groups& a, const Groups& b, Groups& difference) {
    std::uint32_t borrow = 0;
    for (int i = GROUP_COUNT - 1; i >= 0; --i) {
        std::uint32_t subtrahend = b[i] + borrow;
        borrow = a[i] < subtrahend ? 1 : 0;
        // The base is added before subtracting, so the unsigned value never goes below zero. If a
        // were smaller than b, the last borrow would be lost unnoticed.
        difference[i] = a[i] + borrow * GROUP_BASE - subtrahend;
    }
}

// Adds one unit of group `group` (4: one hundred-millionth, 3: one); false on overflow.
bool AddUnit(Groups& groups, int group) {
    for (int i = group; i >= 0; --i) {
        // A group at 99999999 becomes 0 and passes the unit to the next more significant one. If
        // all of them are full, the number wraps to zero.
        if (++groups[i] < GROUP_BASE)
            return true;
        groups[i] = 0;
    }
    return false;
}

// Digit k of the value, 0 being the last fraction digit.
int DigitAt(const Groups& groups, int k) {
    // k must be 0 to 39. For 12.5, k = 7 gives 5, k = 8 gives 2 and k = 9 gives 1.
    return static_cast<int>(groups[GROUP_COUNT - 1 - k / 8] / POWERS_OF_TEN[k % 8] % 10);
}

void ClearBelow(Groups& groups, int digits) {
    // The bound lets callers ask for more than 40 digits, which clears the whole number.
    for (int k = 0; k < digits && k < TOTAL_DIGITS; ++k) {
        std::uint32_t& group = groups[GROUP_COUNT - 1 - k / 8];
        group -= static_cast<std::uint32_t>(DigitAt(groups, k)) * POWERS_OF_TEN[k % 8];
    }
}

// Adds 10^k of the last fraction digit's unit; false on overflow.
bool AddPower(Groups& groups, int k) {
    if (k >= TOTAL_DIGITS)
        return false;
    std::uint32_t& group = groups[GROUP_COUNT - 1 - k / 8];
    // Below twice GROUP_BASE, so one subtraction restores the range. Rounding 99999995 to tens
    // adds 10 to 99999990, leaving 0 here and a carry of 1 for the next group.
    group += POWERS_OF_TEN[k % 8];
    if (group < GROUP_BASE)
        return true;
    group -= GROUP_BASE;
    return GROUP_COUNT - 1 - k / 8 == 0 ? false : AddUnit(groups, GROUP_COUNT - 2 - k / 8);
}

void SetRangeError() {
    // errno is set on overflow but not cleared on success, so a caller that tests it must zero it
    // first.
    errno = ERANGE;
}

} // namespace

bool IsZero(const Digits& value) {
    for (std::uint32_t group : value.groups)
        if (group != 0)
            return false;
    return true;
}

Digits FromInteger(std::int32_t value) {
    // Widened before negating, since -2147483648 has no positive 32-bit counterpart; it becomes
    // groups 21 and 47483648.
    std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
    Digits result;
    result.groups[3] = static_cast<std::uint32_t>(magnitude % GROUP_BASE);
    result.groups[2] = static_cast<std::uint32_t>(magnitude / GROUP_BASE);
    return Signed(result, value < 0);
}

std::int32_t ToInteger(const Digits& value) {
    // Higher digits and the fraction are ignored: 123456789.5 gives 23456789. A group is below
    // 100000000, so neither the cast nor the negation can overflow.
    auto low = static_cast<std::int32_t>(value.groups[3]);
    return Negative(value) ? -low : low;
}

Digits Add(const Digits& a, const Digits& b) {
    Digits result;
    if (Negative(a) == Negative(b)) {
        if (!AddMagnitude(a.groups, b.groups, result.groups))
            SetRangeError();
        return Signed(result, Negative(a));
    }
    int order = CompareMagnitude(a.groups, b.groups);
    // Opposite signs and equal magnitudes cancel to the default value, a positive zero.
    if (order == 0)
        return result;
    const Digits& larger = order > 0 ? a : b;
    const Digits& smaller = order > 0 ? b : a;
    SubtractMagnitude(larger.groups, smaller.groups, result.groups);
    return Signed(result, Negative(larger));
}

Digits Subtract(const Digits& a, const Digits& b) {
    return Add(a, Negate(b));
}

Digits Multiply(const Digits& a, const Digits& b) {
    // Little-endian columns in units of 10^-16; each column sums at most five products below
    // 10^16, well inside 64 bits.
    std::uint64_t columns[2 * GROUP_COUNT] = {};
    for (int i = 0; i < GROUP_COUNT; ++i)
        for (int j = 0; j < GROUP_COUNT; ++j)
            columns[i + j] +=
                std::uint64_t{a.groups[GROUP_COUNT - 1 - i]} * b.groups[GROUP_COUNT - 1 - j];
    // Carries must be settled from the lowest column up before any column is read as a group. For
    // 0.5 * 0.5, column 0 holds 2500000000000000 and passes 25000000 to column 1, the fraction
    // 0.25.
    for (int k = 0; k + 1 < 2 * GROUP_COUNT; ++k) {
        columns[k + 1] += columns[k] / GROUP_BASE;
        columns[k] %= GROUP_BASE;
    }
    bool overflow = columns[2 * GROUP_COUNT - 1] >= GROUP_BASE;
    Digits result;
    // Column 0 lies below the eighth fraction digit, so the result starts at column 1; anything in
    // column 6 or above does not fit.
    for (int g = 0; g < GROUP_COUNT; ++g)
        result.groups[GROUP_COUNT - 1 - g] = static_cast<std::uint32_t>(columns[g + 1]);
    for (int k = GROUP_COUNT + 1; k < 2 * GROUP_COUNT; ++k)
        overflow = overflow || columns[k] != 0;
    // Rounding works on the magnitude, so halves move away from zero for both signs: 0.00000001 *
    // 0.5 leaves 50000000 here and gives 0.00000001.
    if (columns[0] >= GROUP_BASE / 2 && !AddUnit(result.groups, GROUP_COUNT - 1))
        overflow = true;
    if (overflow)
        SetRangeError();
    return Signed(result, Negative(a) != Negative(b));
}

Digits Negate(const Digits& value) {
    return Signed(value, !Negative(value));
}

Digits Absolute(const Digits& value) {
    return Signed(value, false);
}

int Compare(const Digits& a, const Digits& b, int greater, int less, int equal) {
    // Tested with IsZero so that zero compares equal to zero whatever its sign field says; a blank
    // value equals zero too.
    bool negativeA = Negative(a) && !IsZero(a);
    bool negativeB = Negative(b) && !IsZero(b);
    if (negativeA != negativeB)
        return negativeA ? less : greater;
    int order = CompareMagnitude(a.groups, b.groups);
    if (order == 0)
        return equal;
    // Between two negatives the larger magnitude is the smaller number: for -3 and -2 the order is
    // 1, and the answer is less.
    return (order > 0) != negativeA ? greater : less;
}

Digits Truncate(const Digits& value, int places) {
    if (places >= FRACTION_DIGITS)
        return value;
    Digits result = value;
    ClearBelow(result.groups, FRACTION_DIGITS - places);
    return Signed(result, Negative(value));
}

Digits Round(const Digits& value, int places) {
    if (places >= FRACTION_DIGITS)
        return value;
    int removed = FRACTION_DIGITS - places;
    Digits result = value;
    // The highest removed digit alone tells whether the removed part is at least half. For 2.345
    // to 2 places, removed is 6 and digit 5 is a 5, so 34000000 becomes 35000000. It must be read
    // from the untouched value, before clearing.
    bool roundUp = removed <= TOTAL_DIGITS && DigitAt(value.groups, removed - 1) >= 5;
    ClearBelow(result.groups, removed);
    if (roundUp && !AddPower(result.groups, removed))
        SetRangeError();
    return Signed(result, Negative(value));
}

Digits Floor(const Digits& value) {
    Digits result = value;
    bool fraction = result.groups[GROUP_COUNT - 1] != 0;
    result.groups[GROUP_COUNT - 1] = 0;
    // Dropping the fraction moves towards zero, so only negative values need another unit: -0.5
    // becomes -1.
    if (fraction && Negative(value) && !AddUnit(result.groups, GROUP_COUNT - 2))
        SetRangeError();
    return Signed(result, Negative(value));
}

Digits Ceiling(const Digits& value) {
    Digits result = value;
    bool fraction = result.groups[GROUP_COUNT - 1] != 0;
    result.groups[GROUP_COUNT - 1] = 0;
    // The mirror of Floor: 0.5 becomes 1, while -0.5 is cut to zero and loses its sign.
    if (fraction && !Negative(value) && !AddUnit(result.groups, GROUP_COUNT - 2))
        SetRangeError();
    return Signed(result, Negative(value));
}

} // namespace vesk::decimal
