// Big numbers as text. Import finds the first decimal separator, then takes every digit of the
// text in order; Export writes the digits and assembles the sign, currency symbol and
// separators around them in the order the sign positions define.
#include "intl/bignum_text.hpp"

#include "intl/map_chars.hpp"

#include <cerrno>

namespace vesk::decimal {

namespace {

// Fraction digits an export writes at most (the high byte of the flags allows 254).
constexpr int MAX_EXPORTED_FRACTION = 254;

bool StartsWith(std::string_view text, std::string_view prefix) {
    // An empty prefix matches nothing. ImportNumber relies on this for its unused second separator
    // and for locales without an opening parenthesis; otherwise every text would match at once.
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool IsDigit(char c) {
    // char may be signed, so bytes from 0x80 up would reach the classifier as negative numbers
    // without the cast.
    return VSK_MAP_CHARS::IsDigit(static_cast<unsigned char>(c)) != 0;
}

// The integer digits of a value without leading zeros, at least "0".
std::string IntegerDigits(const Digits& value) {
    std::string digits;
    // Walks the 32 integer digits from the top and starts keeping them at the first nonzero one,
    // so inner zeros stay: 105 gives "105".
    for (int g = 0; g < GROUP_COUNT - 1; ++g)
        for (int power = 7; power >= 0; --power) {
            char digit = static_cast<char>('0' + value.groups[g] / POWERS_OF_TEN[power] % 10);
            if (!digits.empty() || digit != '0')
                digits += digit;
        }
    return digits.empty() ? "0" : digits;
}

// Separators inserted counting leftwards; each grouping byte gives the next group's size and
// a 0 byte (or the end of the bytes) repeats the last size.
std::string Grouped(const std::string& digits, std::string_view separator,
                    const std::uint8_t* grouping) {
    if (grouping[0] == 0 || separator.empty())
        return digits;
    std::string result;
    int index = 0;
    int size = grouping[0];
    int inGroup = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        // A separator goes in only when another digit follows to the left, so the text never
        // begins with one. With grouping bytes 3, 2, 0, "1234567" becomes "12,34,567": 567 fills
        // the 3, then 34 fills the 2, which repeats.
        if (inGroup == size) {
            result.insert(0, separator);
            inGroup = 0;
            if (index + 1 < NumberConventions::GROUPING_SIZE && grouping[index + 1] != 0)
                size = grouping[++index];
        }
        result.insert(result.begin(), digits[i]);
        ++inGroup;
    }
    return result;
}

} // namespace

int ImportNumber(Digits* value, const char* text, const NumberConventions& conventions,
                 const char* decimalSeparator, const char* negativeSign) {
    *value = Digits{};
    // The value was already reset to zero, so a rejected text leaves zero behind, and only the
    // sign has to change for a blank.
    if (text == nullptr) {
        value->sign = BLANK;
        return NUMBER_OK;
    }
    std::string_view all(text);
    std::string_view separators[2];
    // A separator from the caller replaces both of the locale's. If it is empty, nothing matches
    // and all digits count as integer digits.
    if (decimalSeparator != nullptr) {
        separators[0] = decimalSeparator;
    } else {
        separators[0] = conventions.decimalSeparator;
        separators[1] = conventions.monetaryDecimalSeparator.empty()
                            ? conventions.decimalSeparator
                            : conventions.monetaryDecimalSeparator;
    }
    std::string_view sign = negativeSign != nullptr ? negativeSign : conventions.negativeSign;
    // The sign may stand anywhere, so "5-" is as negative as "-5". A leading "(" counts even if
    // the locale defines no parentheses, and no closing one is required.
    bool negative = StartsWith(all, "(") || StartsWith(all, conventions.openParenthesis) ||
                    (!sign.empty() && all.find(sign) != std::string_view::npos);

    std::size_t decimalAt = all.size();
    std::size_t decimalLength = 0;
    // The earliest match in the text wins, whichever separator it is. Length 0 doubles as "not
    // found", which works because an empty separator cannot match; decimalAt then stays at the end
    // and the fraction is empty.
    for (std::size_t p = 0; p < all.size() && decimalLength == 0; ++p)
        for (std::string_view separator : separators)
            if (StartsWith(all.substr(p), separator)) {
                decimalAt = p;
                decimalLength = separator.size();
                break;
            }
    // Everything but digits is skipped, so with "." as separator "$1,234.50" gives "1234" and
    // "50".
    std::string integer;
    std::string fraction;
    for (std::size_t p = 0; p < decimalAt; ++p)
        if (IsDigit(all[p]))
            integer += all[p];
    // Leading zeros count towards the limit. It also keeps the group index below from going under
    // 0, so it must not be raised past INTEGER_DIGITS.
    if (static_cast<int>(integer.size()) > MAX_IMPORTED_DIGITS)
        return NUMBER_TOO_LONG;
    for (std::size_t p = decimalAt + decimalLength; p < all.size(); ++p)
        if (IsDigit(all[p]) && fraction.size() < FRACTION_DIGITS)
            fraction += all[p];

    // k counts from the units digit: k = 0 lands in group 3, k = 8 in the units of group 2.
    for (std::size_t k = 0; k < integer.size(); ++k) {
        auto digit = static_cast<std::uint32_t>(integer[integer.size() - 1 - k] - '0');
        value->groups[GROUP_COUNT - 2 - k / 8] += digit * POWERS_OF_TEN[k % 8];
    }
    // The first fraction digit is worth 10000000 in the last group, so ".5" gives 50000000 without
    // padding.
    for (std::size_t i = 0; i < fraction.size(); ++i)
        value->groups[GROUP_COUNT - 1] +=
            static_cast<std::uint32_t>(fraction[i] - '0') * POWERS_OF_TEN[7 - i];
    // Decided after the digits are in place, so that "-0" becomes a positive zero.
    value->sign = negative && !IsZero(*value) ? NEGATIVE : POSITIVE;
    return NUMBER_OK;
}

std::string ExportNumber(const Digits& value, int flags, const NumberConventions& conventions,
                         const char* decimalSeparator, const char* negativeSign) {
    // A blank value gives no text at all, whereas zero is written out with its digits.
    if (value.sign == BLANK)
        return "";
    bool currency = flags & NUMBER_CURRENCY;
    // The high byte holds the number of fraction digits plus one, so that 0 can mean the default:
    // 0x300 asks for 2 digits, 0x100 for none.
    int high = (flags >> 8) & 0xFF;
    int fractionDigits = high != 0 ? high - 1 : (currency ? conventions.fractionDigits : 8);
    if (fractionDigits < 0)
        fractionDigits = 0;
    if (fractionDigits > MAX_EXPORTED_FRACTION)
        fractionDigits = MAX_EXPORTED_FRACTION;
    std::string_view monetaryDecimal = conventions.monetaryDecimalSeparator.empty()
                                           ? conventions.decimalSeparator
                                           : conventions.monetaryDecimalSeparator;
    std::string_view decimal = decimalSeparator != nullptr ? decimalSeparator
                               : currency                  ? monetaryDecimal
                                                           : conventions.decimalSeparator;
    bool negative = value.sign == NEGATIVE && !IsZero(value);

    // Without the currency flag the symbol is empty, and with it both the leading and trailing
    // parts and their spaces vanish.
    std::string_view symbol = currency ? conventions.currencySymbol : std::string_view();
    bool precedes =
        (negative ? conventions.negativeSymbolPrecedes : conventions.positiveSymbolPrecedes) != 0;
    bool spaced =
        (negative ? conventions.negativeSymbolSpaced : conventions.positiveSymbolSpaced) != 0;
    std::string_view leadingSymbol = precedes ? symbol : std::string_view();
    std::string_view trailingSymbol = precedes ? std::string_view() : symbol;

    std::string_view signText = conventions.positiveSign;
    int position = conventions.positiveSignPosition;
    if (negative) {
        signText = negativeSign != nullptr ? negativeSign : conventions.negativeSign;
        position = (flags & NUMBER_PARENTHESES) ? 0 : conventions.negativeSignPosition;
    }
    // Other positions would index outside signAt. A negative value falls back to a sign in front,
    // a positive one to no sign; errno reports it although a text is still returned.
    if (position < 0 || position > 4) {
        errno = EINVAL;
        position = 1;
        if (!negative)
            signText = {};
    }
    // A negative value must never read as a positive one: parentheses the locale leaves empty
    // give way to the sign, and an empty sign to "-".
    if (negative && position == 0 && conventions.openParenthesis.empty() &&
        conventions.closeParenthesis.empty())
        position = 1;
    // Must follow the fallback above, which can turn position 0 into 1 with an empty sign text.
    if (negative && position != 0 && signText.empty())
        signText = "-";

    // The position picks the one slot that receives the sign; the others stay empty and add
    // nothing below. Position 0 fills no slot, so a positive value then shows neither sign nor
    // parentheses.
    std::string_view signAt[5];
    if (position != 0)
        signAt[position] = signText;
    std::string_view open = negative && position == 0 ? conventions.openParenthesis : "";
    std::string_view close = negative && position == 0 ? conventions.closeParenthesis : "";

    std::string fraction;
    // Digits past the requested count are cut, not rounded: 1.999 with 2 digits gives "1.99".
    // Beyond the eight stored digits zeros are added, which also keeps the table index from going
    // negative.
    for (int i = 0; i < fractionDigits; ++i)
        fraction +=
            i < FRACTION_DIGITS
                ? static_cast<char>('0' + value.groups[GROUP_COUNT - 1] / POWERS_OF_TEN[7 - i] % 10)
                : '0';
    std::string integer = IntegerDigits(value);
    if (flags & NUMBER_GROUPING)
        integer = Grouped(integer,
                          currency ? conventions.monetaryThousandsSeparator
                                   : conventions.thousandsSeparator,
                          currency ? conventions.monetaryGrouping : conventions.grouping);

    // For -1234.5 with position 1, a leading "$" without space, groups of 3 and two fraction
    // digits, the pieces join to "-$1,234.50".
    std::string text;
    text += open;
    text += signAt[1];
    text += leadingSymbol;
    if (spaced && !leadingSymbol.empty())
        text += ' ';
    text += signAt[3];
    text += integer;
    // With no fraction digits the separator is left out too.
    if (!fraction.empty()) {
        text += decimal;
        text += fraction;
    }
    text += signAt[4];
    if (spaced && !trailingSymbol.empty())
        text += ' ';
    text += trailingSymbol;
    // Only the character is added; the number is not multiplied by 100.
    if (flags & NUMBER_PERCENT)
        text += '%';
    text += signAt[2];
    text += close;
    return text;
}

} // namespace vesk::decimal
