// Locale fields to conventions. Fixed-size fields are read up to their size even when a
// loaded locale left them unterminated; pointer texts may be null in an empty locale.
#include "intl/value_locale.hpp"

#include "intl/language.hpp"
#include "intl/locale.hpp"

#include <cstring>

namespace vesk::intl {

namespace {

// Taking the array by reference keeps its size N, which a pointer would lose. A char[4] holding
// "ab" and a zero gives a view of 2 characters; one filled with 4 nonzero characters gives all 4.
template <std::size_t N> std::string_view Field(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// Building a string_view from a null pointer is undefined, so null becomes an empty view here.
std::string_view Text(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Message number i fills names[i], so an array of 8 takes messages 1 to 7 and names[0] is left as
// it was. A null table ends the loop before its first step.
template <std::size_t N> void Names(const VSK_LANGUAGE* table, std::string_view (&names)[N]) {
    for (std::size_t i = 1; i < N && table != nullptr; ++i)
        names[i] = Text(table->MessageText(static_cast<VSK_NUMBERID>(i)));
}

} // namespace

datetime::DateConventions DateConventionsOf(const VSK_LOCALE_DATA& locale,
                                            const VSK_LANGUAGE* dayNames,
                                            const VSK_LANGUAGE* monthNames,
                                            const VSK_LANGUAGE* timeWords) {
    datetime::DateConventions c;
    c.timePattern = Text(locale.timePattern);
    c.datePattern = Text(locale.datePattern);
    c.dateTimePattern = Text(locale.dateTimePattern);
    c.time12Pattern = Text(locale.time12Pattern);
    // Array fields must go through Field: Text would also accept them, but would read on past an
    // unterminated one.
    c.dateSeparator = Field(locale.dateSeparator);
    c.timeSeparator = Field(locale.timeSeparator);
    c.decimalSeparator = Field(locale.decimalSeparator);
    c.defaultDateFlags = locale.defaultDateFlags;
    c.defaultTimeFlags = locale.defaultTimeFlags;
    c.reform.start = locale.gregorianStart;
    c.reform.shift = locale.gregorianShift;
    // The pointer is tested before the count, so a null era array adds no eras whatever eraCount
    // says.
    for (int i = 0; locale.eras != nullptr && i < locale.eraCount; ++i) {
        // This must stay a reference: the views of name and pattern stored below would dangle if
        // they pointed into a copy local to the loop.
        const VSK_ERA& era = locale.eras[i];
        datetime::Era e;
        e.direction = era.direction;
        e.firstYear = era.firstYear;
        e.firstDay = era.firstDay;
        e.lastDay = era.lastDay;
        e.name = Field(era.name);
        e.pattern = Field(era.pattern);
        c.eras.push_back(e);
    }
    Names(dayNames, c.names.day);
    Names(monthNames, c.names.month);
    Names(timeWords, c.names.time);
    return c;
}

decimal::NumberConventions NumberConventionsOf(const VSK_LOCALE_DATA& locale) {
    decimal::NumberConventions c;
    c.decimalSeparator = Field(locale.decimalSeparator);
    c.monetaryDecimalSeparator = Field(locale.monetaryDecimalSeparator);
    c.thousandsSeparator = Field(locale.thousandsSeparator);
    c.monetaryThousandsSeparator = Field(locale.monetaryThousandsSeparator);
    c.currencySymbol = Field(locale.currencySymbol);
    // Both sizes must agree, because the copy below takes its length from the destination and
    // would otherwise read past the source.
    static_assert(sizeof c.grouping == sizeof locale.grouping);
    // Grouping is copied as raw bytes in full, where Field would stop at the first zero byte.
    std::memcpy(c.grouping, locale.grouping, sizeof c.grouping);
    std::memcpy(c.monetaryGrouping, locale.monetaryGrouping, sizeof c.monetaryGrouping);
    c.positiveSymbolPrecedes = locale.positiveSymbolPrecedes;
    c.negativeSymbolPrecedes = locale.negativeSymbolPrecedes;
    c.fractionDigits = locale.fractionDigits;
    c.positiveSign = Field(locale.positiveSign);
    c.positiveSignPosition = locale.positiveSignPosition;
    c.positiveSymbolSpaced = locale.positiveSymbolSpaced;
    c.negativeSign = Field(locale.negativeSign);
    c.negativeSignPosition = locale.negativeSignPosition;
    c.negativeSymbolSpaced = locale.negativeSymbolSpaced;
    c.openParenthesis = Text(locale.openParenthesis);
    c.closeParenthesis = Text(locale.closeParenthesis);
    return c;
}

} // namespace vesk::intl
