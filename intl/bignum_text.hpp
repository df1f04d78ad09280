// Big numbers as text: reading a typed number and writing one by the export flags, under the
// number and money conventions of a locale (separators, grouping, currency symbol and its
// place, sign texts and their positions).
//
// The conventions are plain values from the caller (intl/value_locale.hpp fills them from a
// VSK_LOCALE), so this runs without a locale manager. The arithmetic is intl/bignum_math.hpp.
#pragma once

#include "intl/bignum_math.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// Export flags (a 16-bit word). The high byte is the number of fraction digits plus one;
// 0 there means the default (8, or the monetary fraction digits with NUMBER_CURRENCY).
constexpr int NUMBER_CURRENCY = 0x0002;
constexpr int NUMBER_PARENTHESES = 0x0004;
constexpr int NUMBER_GROUPING = 0x0008;
constexpr int NUMBER_PERCENT = 0x0010;

// Results of an import.
constexpr int NUMBER_OK = 0;
constexpr int NUMBER_NO_LOCALE = 1;
constexpr int NUMBER_TOO_LONG = 2;

namespace vesk::decimal {

// More integer digits than this are refused by an import.
constexpr int MAX_IMPORTED_DIGITS = 30;

struct NumberConventions {
    static constexpr int GROUPING_SIZE = 10;

    std::string_view decimalSeparator;
    std::string_view monetaryDecimalSeparator;
    std::string_view thousandsSeparator;
    std::string_view monetaryThousandsSeparator;
    std::string_view currencySymbol;
    // Group sizes from the decimal point leftwards; 0 repeats the previous size, a first 0
    // means no grouping.
    std::uint8_t grouping[GROUPING_SIZE] = {};
    std::uint8_t monetaryGrouping[GROUPING_SIZE] = {};
    int positiveSymbolPrecedes = 1;
    int negativeSymbolPrecedes = 1;
    int fractionDigits = 2;
    std::string_view positiveSign;
    int positiveSignPosition = 1;
    int positiveSymbolSpaced = 0;
    std::string_view negativeSign;
    int negativeSignPosition = 1;
    int negativeSymbolSpaced = 0;
    std::string_view openParenthesis;
    std::string_view closeParenthesis;
};

// Reads `text` into `value`: NUMBER_OK, or NUMBER_TOO_LONG (value zero) for more than
// MAX_IMPORTED_DIGITS integer digits. Null text makes the value blank. `decimalSeparator`
// and `negativeSign` override the locale's when not null. Every character other than digits,
// the decimal separator and the sign is skipped; fraction digits past the eighth are dropped.
// A value is negative when the text begins with "(" or holds the negative sign. Empty
// separators and signs never match.
int ImportNumber(Digits* value, const char* text, const NumberConventions& conventions,
                 const char* decimalSeparator = nullptr, const char* negativeSign = nullptr);

// The text of `value` by `flags`. A negative value always shows that it is negative: in the
// locale's parentheses, or with its sign text, or with "-" when the locale gives neither. A
// sign position above 4 sets errno to EINVAL (a negative value then shows its sign first).
std::string ExportNumber(const Digits& value, int flags, const NumberConventions& conventions,
                         const char* decimalSeparator = nullptr,
                         const char* negativeSign = nullptr);

} // namespace vesk::decimal
