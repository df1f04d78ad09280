// The locale window's field table: see locale_fields.hpp.
#include "designer/intl/locale_fields.hpp"

#include "intl/date_text.hpp"

#include <algorithm>
#include <cstring>

namespace {

// ---- how values pass

// A text into a fixed buffer of the locale, cut to the buffer's size less one.
template <auto Member> std::string GetBuffer(const DGN_LOCALE_VALUES& values) {
    // The text ends at the buffer's first zero byte, so this relies on the zero that SetBuffer
    // leaves at the end.
    return values.fixed.*Member;
}
template <auto Member> void SetBuffer(DGN_LOCALE_VALUES& values, const std::string& text) {
    // The reference keeps the array type, so sizeof below gives the size of the buffer; a plain
    // auto would decay to a pointer and give the size of that.
    auto& buffer = values.fixed.*Member;
    const std::size_t length = std::min(text.size(), sizeof buffer - 1);
    std::memcpy(buffer, text.data(), length);
    // Clears the whole rest, not just one byte, so nothing of a longer earlier text stays behind.
    // The length is at most the size less one, so at least one zero is written: "ABCDE" into 4
    // bytes leaves "ABC" and a zero.
    std::memset(buffer + length, 0, sizeof buffer - length);
}
template <auto Member> constexpr int BufferLength() {
    // The same limit that SetBuffer cuts to, so a page field made with this length accepts no more
    // than the locale keeps. The operand of sizeof is not evaluated: no locale is built.
    return static_cast<int>(sizeof(VSK_LOCALE_DATA{}.*Member)) - 1;
}

// A text of any length, owned by the locale.
template <auto Member> std::string GetOwned(const DGN_LOCALE_VALUES& values) {
    return values.*Member;
}
template <auto Member> void SetOwned(DGN_LOCALE_VALUES& values, const std::string& text) {
    values.*Member = text;
}

template <auto Member> std::int32_t GetNumber(const DGN_LOCALE_VALUES& values) {
    return values.fixed.*Member;
}
template <auto Member> void SetNumber(DGN_LOCALE_VALUES& values, std::int32_t number) {
    values.fixed.*Member = number;
}

// The grouping field's 32-bit value is the first four group sizes, low byte first; the other
// six stay as they were.
std::int32_t GetGrouping(const DGN_LOCALE_VALUES& values) {
    std::uint32_t word = 0;
    // Runs from the fourth size down to the first, so that the first ends up in the low byte:
    // sizes 3, 2, 0, 0 give 2 * 256 + 3 = 515. A fourth size of 128 or more makes the number
    // negative; SetGrouping turns it back into the same bytes.
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | values.fixed.grouping[i];
    return static_cast<std::int32_t>(word);
}
void SetGrouping(DGN_LOCALE_VALUES& values, std::int32_t number) {
    // Unsigned, so that the shifts bring in zeros for a negative number too. 515 is taken apart
    // low byte first into 3, 2, 0, 0.
    auto word = static_cast<std::uint32_t>(number);
    for (int i = 0; i < 4; ++i, word >>= 8)
        values.fixed.grouping[i] = static_cast<std::uint8_t>(word & 0xFF);
}
// Only the first group size of money is edited: its low byte.
std::int32_t GetMonetaryGrouping(const DGN_LOCALE_VALUES& values) {
    return values.fixed.monetaryGrouping[0];
}
// Bits above the low byte are dropped: 259 stores 3, and -1 stores 255. Any further sizes keep
// what `values` already held.
void SetMonetaryGrouping(DGN_LOCALE_VALUES& values, std::int32_t number) {
    values.fixed.monetaryGrouping[0] = static_cast<std::uint8_t>(number & 0xFF);
}

// Macros rather than functions, because #member makes the field's name and label from the same
// token that picks the member, so the two cannot differ. The number functions are left out and
// stay null.
#define BUFFER_FIELD(page, number, member)                                                         \
    DGN_LOCALE_FIELD {                                                                             \
        page, number, #member, BufferLength<&VSK_LOCALE_DATA::member>(),                           \
            GetBuffer<&VSK_LOCALE_DATA::member>, SetBuffer<&VSK_LOCALE_DATA::member>               \
    }
// Points at a member of DGN_LOCALE_VALUES itself, not of its `fixed` part, and passes length 0
// because the string has no size limit of its own.
#define OWNED_FIELD(page, number, member)                                                          \
    DGN_LOCALE_FIELD {                                                                             \
        page, number, #member, 0, GetOwned<&DGN_LOCALE_VALUES::member>,                            \
            SetOwned<&DGN_LOCALE_VALUES::member>                                                   \
    }
// The values are positional, so the two nulls must stand in the text slots; a null getText is also
// what makes IsText() answer false.
#define NUMBER_FIELD(page, number, member)                                                         \
    DGN_LOCALE_FIELD {                                                                             \
        page, number, #member, 0, nullptr, nullptr, GetNumber<&VSK_LOCALE_DATA::member>,           \
            SetNumber<&VSK_LOCALE_DATA::member>                                                    \
    }

} // namespace

const char* DGN_LocalePageName(int page) {
    // Indexed by DGN_LOCALE_PAGE, so the names must keep the order of that enum.
    static const char* const names[DGN_LOCALE_PAGE_COUNT] = {"LOC_DATE", "LOC_NUMBER", "LOC_TIME",
                                                             "LOC_CURRENCY"};
    return page >= 0 && page < DGN_LOCALE_PAGE_COUNT ? names[page] : nullptr;
}

const std::vector<DGN_LOCALE_FIELD>& DGN_LocaleFields() {
    // Object numbers are unique only within a page (35 is datePattern on the date page and
    // negativeSymbolSpaced on the number page), so a lookup needs both page and number. The order
    // within a page is also the order in which the resource maker lays the fields out, left to
    // right in two columns.
    static const std::vector<DGN_LOCALE_FIELD> fields = {
        BUFFER_FIELD(LOCALE_DATE_PAGE, 22, dateSeparator),
        OWNED_FIELD(LOCALE_DATE_PAGE, 35, datePattern),
        OWNED_FIELD(LOCALE_DATE_PAGE, 37, dateTimePattern),
        BUFFER_FIELD(LOCALE_NUMBER_PAGE, 4, decimalSeparator),
        BUFFER_FIELD(LOCALE_NUMBER_PAGE, 6, thousandsSeparator),
        {LOCALE_NUMBER_PAGE, 8, "grouping", 0, nullptr, nullptr, GetGrouping, SetGrouping},
        OWNED_FIELD(LOCALE_NUMBER_PAGE, 13, openParenthesis),
        OWNED_FIELD(LOCALE_NUMBER_PAGE, 14, closeParenthesis),
        OWNED_FIELD(LOCALE_NUMBER_PAGE, 9, digits),
        OWNED_FIELD(LOCALE_NUMBER_PAGE, 11, alternateDigits),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 16, fractionDigits),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 18, intlFractionDigits),
        BUFFER_FIELD(LOCALE_NUMBER_PAGE, 32, positiveSign),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 28, positiveSymbolPrecedes),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 30, positiveSignPosition),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 26, positiveSymbolSpaced),
        BUFFER_FIELD(LOCALE_NUMBER_PAGE, 41, negativeSign),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 37, negativeSymbolPrecedes),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 39, negativeSignPosition),
        NUMBER_FIELD(LOCALE_NUMBER_PAGE, 35, negativeSymbolSpaced),
        BUFFER_FIELD(LOCALE_TIME_PAGE, 29, timeSeparator),
        OWNED_FIELD(LOCALE_TIME_PAGE, 40, timePattern),
        OWNED_FIELD(LOCALE_TIME_PAGE, 42, time12Pattern),
        BUFFER_FIELD(LOCALE_CURRENCY_PAGE, 39, currencySymbol),
        BUFFER_FIELD(LOCALE_CURRENCY_PAGE, 41, intlCurrencySymbol),
        BUFFER_FIELD(LOCALE_CURRENCY_PAGE, 43, monetaryDecimalSeparator),
        BUFFER_FIELD(LOCALE_CURRENCY_PAGE, 45, monetaryThousandsSeparator),
        {LOCALE_CURRENCY_PAGE, 49, "monetaryGrouping", 0, nullptr, nullptr, GetMonetaryGrouping,
         SetMonetaryGrouping},
    };
    return fields;
}

// Boxes of one choice must stay neighbours, because the resource maker starts a new prompt
// whenever the choice changes from one box to the next. As with the fields, a number counts only
// together with its page: 508 is DATE_ORDER_YMD on the date page and TIME_12_HOUR on the time
// page.
const std::vector<DGN_FLAG_BOX>& DGN_FlagBoxes() {
    // Choices: 1 the order of a date's parts, 2 a date's separator, 3 the clock, 4 a time's
    // separator.
    static const std::vector<DGN_FLAG_BOX> boxes = {
        {LOCALE_DATE_PAGE, 510, "DATE_ORDER_MDY", DATE_ORDER_MDY, 1},
        {LOCALE_DATE_PAGE, 507, "DATE_ORDER_DMY", DATE_ORDER_DMY, 1},
        {LOCALE_DATE_PAGE, 508, "DATE_ORDER_YMD", DATE_ORDER_YMD, 1},
        {LOCALE_DATE_PAGE, 491, "DATE_OWN_SEPARATOR", 0, 2},
        {LOCALE_DATE_PAGE, 492, "DATE_DASHES", DATE_DASHES, 2},
        {LOCALE_DATE_PAGE, 498, "DATE_SLASHES", DATE_SLASHES, 2},
        {LOCALE_DATE_PAGE, 509, "DATE_BLANKS_DMY", DATE_BLANKS_DMY},
        {LOCALE_DATE_PAGE, 170, "DATE_NAMED_MONTH", DATE_NAMED_MONTH},
        {LOCALE_DATE_PAGE, 169, "DATE_WITH_WEEKDAY", DATE_WITH_WEEKDAY},
        {LOCALE_DATE_PAGE, 541, "DATE_CAPITALS", DATE_CAPITALS},
        {LOCALE_DATE_PAGE, 452, "DATE_TWO_DIGIT_YEAR", DATE_TWO_DIGIT_YEAR},
        {LOCALE_DATE_PAGE, 463, "DATE_ABBREVIATED_MONTH", DATE_ABBREVIATED_MONTH},
        {LOCALE_DATE_PAGE, 171, "DATE_ABBREVIATED_WEEKDAY", DATE_ABBREVIATED_WEEKDAY},
        {LOCALE_DATE_PAGE, 542, "DATE_PAD_ZEROS", DATE_PAD_ZEROS},
        {LOCALE_DATE_PAGE, 553, "DATE_TODAY_WHEN_EMPTY", DATE_TODAY_WHEN_EMPTY},
        {LOCALE_TIME_PAGE, 508, "TIME_12_HOUR", TIME_12_HOUR, 3},
        {LOCALE_TIME_PAGE, 507, "TIME_24_HOUR", TIME_24_HOUR, 3},
        {LOCALE_TIME_PAGE, 491, "TIME_OWN_SEPARATOR", 0, 4},
        {LOCALE_TIME_PAGE, 492, "TIME_COLONS", TIME_COLONS, 4},
        {LOCALE_TIME_PAGE, 498, "TIME_NO_SEPARATOR", TIME_NO_SEPARATOR, 4},
        {LOCALE_TIME_PAGE, 169, "TIME_WITH_SECONDS", TIME_WITH_SECONDS},
        {LOCALE_TIME_PAGE, 171, "TIME_WITH_HUNDREDTHS", TIME_WITH_HUNDREDTHS},
        {LOCALE_TIME_PAGE, 170, "TIME_NO_HOUR", TIME_NO_HOUR},
        {LOCALE_TIME_PAGE, 463, "TIME_NO_MINUTE", TIME_NO_MINUTE},
        {LOCALE_TIME_PAGE, 542, "TIME_PAD_ZEROS", TIME_PAD_ZEROS},
        {LOCALE_TIME_PAGE, 575, "TIME_CAPITALS", TIME_CAPITALS},
        {LOCALE_TIME_PAGE, 541, "TIME_SMALL_LETTERS", TIME_SMALL_LETTERS},
        {LOCALE_TIME_PAGE, 553, "TIME_NOW_WHEN_EMPTY", TIME_NOW_WHEN_EMPTY},
    };
    return boxes;
}

// Returns a reference so that a caller can assign the word as well as read it. Every page other
// than the time page gets the date flags, so pass only the date or time page.
std::int32_t& DGN_FlagWord(DGN_LOCALE_VALUES& values, int page) {
    return page == LOCALE_TIME_PAGE ? values.fixed.defaultTimeFlags : values.fixed.defaultDateFlags;
}

bool DGN_BoxChecked(const DGN_FLAG_BOX& box, std::int32_t word) {
    if (box.flag != 0)
        return (word & box.flag) != 0;
    // Only a box of flag 0 comes here; the test for a non-zero flag passes over the box itself.
    // DATE_OWN_SEPARATOR thus shows checked for word 0 and clear once DATE_DASHES or DATE_SLASHES
    // is set.
    for (const DGN_FLAG_BOX& other : DGN_FlagBoxes())
        if (other.page == box.page && other.choice == box.choice && other.flag != 0 &&
            (word & other.flag) != 0)
            return false;
    return true;
}

// The word comes from the boxes alone; the locale's earlier word plays no part, and an empty list
// gives 0. The page test is needed because both pages share object numbers. Exclusion within a
// choice is not enforced here: two checked boxes of one choice would both add their bits.
std::int32_t DGN_WordOfBoxes(int page, const std::vector<std::uint16_t>& checkedBoxes) {
    std::int32_t word = 0;
    for (const DGN_FLAG_BOX& box : DGN_FlagBoxes())
        if (box.page == page && std::find(checkedBoxes.begin(), checkedBoxes.end(),
                                          box.objectNumber) != checkedBoxes.end())
            word |= box.flag;
    return word;
}
