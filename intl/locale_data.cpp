// The built-in locales "US" and "dgn", and the tables that turn a platform country code into a
// locale name and a locale name into a language.
#include "intl/locale.hpp"

#include <cstring>

namespace {
// The two spans meet without a gap or overlap: day 1721423 is the last of BC and day 1721424 the
// first of AD, and together they cover every 32-bit day number. AD counts up from year 1, BC
// counts down from 4713. When one boundary moves, the other must move with it.
const VSK_ERA usEras[] = {
    {.direction = 1,
     .firstYear = 1,
     .firstDay = 1721424,
     .lastDay = 4294967295u,
     .name = "AD",
     .pattern = "%EC %Ey"},
    {.direction = 0,
     .firstYear = 4713,
     .firstDay = 0,
     .lastDay = 1721423,
     .name = "BC",
     .pattern = "%Ey %EC"},
};

// One row of the country table. The locale text is a literal, so a pointer handed out from here
// stays valid for the whole run and is not freed.
struct COUNTRY {
    int code;
    const char* locale;
};

// Searched from the top; the first match wins (Taiwan has two codes).
const COUNTRY countries[] = {
    {1, "US"},   {2, "CA"},   {3, "AR"},   {31, "NL"}, {32, "BE"},  {33, "FR"},  {34, "ES"},
    {36, "HU"},  {38, "YU"},  {39, "IT"},  {41, "CH"}, {42, "CZ"},  {44, "GB"},  {45, "DK"},
    {46, "SE"},  {47, "NO"},  {48, "PL"},  {49, "DE"}, {55, "BR"},  {61, "AU"},  {81, "JP"},
    {82, "KR"},  {86, "CN"},  {88, "TW"},  {90, "TR"}, {351, "PT"}, {354, "IS"}, {358, "FI"},
    {785, "SA"}, {886, "TW"}, {972, "IL"},
};

struct LANGUAGE_OF {
    const char* locale;
    const char* language;
};

// Every locale in the country table has a row here, so a known country also yields a language.
// Some rows, such as GR and RU, have no country code and are found only by locale name.
const LANGUAGE_OF languages[] = {
    {"AR", "es"}, {"AU", "en"}, {"BE", "fr"}, {"BR", "pt"}, {"CA", "fr"}, {"CH", "de"},
    {"CN", "zh"}, {"CY", "el"}, {"CZ", "cs"}, {"DE", "de"}, {"DK", "da"}, {"EE", "et"},
    {"ES", "es"}, {"FI", "fi"}, {"FO", "fo"}, {"FR", "fr"}, {"GB", "en"}, {"GR", "el"},
    {"HU", "hu"}, {"IE", "ga"}, {"IL", "iw"}, {"IN", "hi"}, {"IR", "fa"}, {"IS", "is"},
    {"IT", "it"}, {"JP", "ja"}, {"KR", "ko"}, {"LT", "lt"}, {"LV", "lv"}, {"MT", "mt"},
    {"NL", "nl"}, {"NO", "no"}, {"PK", "ar"}, {"PL", "pl"}, {"PT", "pt"}, {"RU", "ru"},
    {"SA", "ar"}, {"SE", "sv"}, {"TH", "th"}, {"TR", "tr"}, {"TW", "zh"}, {"US", "en"},
    {"YU", "sh"},
};
} // namespace

// The grouping {3} leaves the other sizes 0, which repeats the 3: 1234567 is grouped as 1,234,567.
// The international symbol "USD " fills its four characters, space included. eraCount must equal
// the number of rows in usEras.
const VSK_LOCALE_DATA VSK_US_LOCALE = {
    .decimalSeparator = ".",
    .monetaryDecimalSeparator = ".",
    .thousandsSeparator = ",",
    .monetaryThousandsSeparator = ",",
    .currencySymbol = "$",
    .grouping = {3},
    .monetaryGrouping = {3},
    .intlCurrencySymbol = "USD ",
    .positiveSymbolPrecedes = 1,
    .negativeSymbolPrecedes = 1,
    .fractionDigits = 2,
    .intlFractionDigits = 2,
    .positiveSign = "",
    .positiveSignPosition = 1,
    .positiveSymbolSpaced = 0,
    .negativeSign = "-",
    .negativeSignPosition = 1,
    .negativeSymbolSpaced = 0,
    .openParenthesis = "(",
    .closeParenthesis = ")",
    .timePattern = "%I:%M:%S %p",
    .datePattern = "%m/%d/%y",
    .dateTimePattern = "%m/%d/%y %I:%M:%S %p",
    .time12Pattern = "%I:%M:%S %p",
    .digits = "0123456789",
    .alternateDigits = "0123456789",
    .timeSeparator = ":",
    .dateSeparator = "-",
    .defaultDateFlags = 1,
    .defaultTimeFlags = 16,
    .gregorianStart = 2299160,
    .gregorianShift = 11,
    .eraCount = 2,
    .eras = usEras,
};

// Nothing here depends on a country: a first group size of 0 turns grouping off, and the patterns
// run from year to day on a 24-hour clock, matching the flags 4 and 32.
const VSK_LOCALE_DATA VSK_DGN_LOCALE = {
    .decimalSeparator = ".",
    .monetaryDecimalSeparator = ".",
    .thousandsSeparator = "",
    .monetaryThousandsSeparator = "",
    .currencySymbol = "",
    .grouping = {0},
    .monetaryGrouping = {0},
    .intlCurrencySymbol = "",
    .positiveSymbolPrecedes = 1,
    .negativeSymbolPrecedes = 1,
    .fractionDigits = 2,
    .intlFractionDigits = 2,
    .positiveSign = "",
    .positiveSignPosition = 1,
    .positiveSymbolSpaced = 0,
    .negativeSign = "-",
    .negativeSignPosition = 1,
    .negativeSymbolSpaced = 0,
    .openParenthesis = "",
    .closeParenthesis = "",
    .timePattern = "%H:%M:%S.%K",
    .datePattern = "%Y-%m-%d",
    .dateTimePattern = "%Y-%m-%d %H:%M:%S.%K",
    .time12Pattern = "%H:%M:%S.%K",
    .digits = "0123456789",
    .alternateDigits = "0123456789",
    .timeSeparator = ":",
    .dateSeparator = "-",
    .defaultDateFlags = 4,
    .defaultTimeFlags = 32,
    .gregorianStart = 2299160,
    .gregorianShift = 11,
    .eraCount = 0,
    .eras = nullptr,
};

// A linear search by code; ReadSystemSettings leaves the names as they are when it answers null.
const char* VSK_CountryLocale(int countryCode) {
    for (const COUNTRY& row : countries)
        if (row.code == countryCode)
            return row.locale;
    return nullptr;
}

// The comparison is exact, so "us" finds nothing. The way back need not give the same code: 886
// leads to "TW", but "TW" leads to 88, the earlier row.
int VSK_LocaleCountry(const char* localeName) {
    for (const COUNTRY& row : countries)
        if (localeName && std::strcmp(row.locale, localeName) == 0)
            return row.code;
    // No row uses code 0, so 0 can only mean not found; a null name ends here too.
    return 0;
}

// Exact, case-sensitive search; a null name matches no row and gives null.
const char* VSK_LocaleLanguage(const char* localeName) {
    for (const LANGUAGE_OF& row : languages)
        if (localeName && std::strcmp(row.locale, localeName) == 0)
            return row.language;
    return nullptr;
}
