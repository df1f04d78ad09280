// The platform's national settings as the locale manager consumes them: a country code, the
// date, time and currency formats and the separators, each optional. On this host they come
// from the POSIX locale of the process (LC_NUMERIC, LC_MONETARY, LC_TIME, and the territory of
// LC_ALL or LANG), read through localeconv and nl_langinfo without changing the process's
// locale.
//
// Applying the settings to a locale is VSK_LOCALE_MANAGER::ReadSystemSettings's job.
#pragma once

#include <optional>
#include <string>

struct VSK_NATIONAL_SETTINGS {
    // Platform country code (the telephone code, as the country table has it); 0: unknown.
    int country = 0;
    // 0 month-day-year, 1 day-month-year, 2 year-month-day; -1: not given.
    int dateFormat = -1;
    // 0 12-hour, 1 24-hour; -1: not given.
    int timeFormat = -1;
    // Currency format 0 to 4 (symbol before, after, before with a blank, after with a blank,
    // in place of the decimal separator); -1: not given.
    int currencyFormat = -1;
    // Fraction digits of money; -1: not given.
    int decimals = -1;
    // Texts in ISO 8859-1; absent when not given.
    std::optional<std::string> currency;
    std::optional<std::string> intlCurrency;
    std::optional<std::string> decimalSeparator;
    std::optional<std::string> thousandsSeparator;
    // Separators of money where the platform keeps them apart from those of plain numbers.
    std::optional<std::string> monetaryDecimalSeparator;
    std::optional<std::string> monetaryThousandsSeparator;
    std::optional<std::string> dateSeparator;
    std::optional<std::string> timeSeparator;
};

// The settings of the POSIX locale that the environment selects. A category whose locale is
// "C" or "POSIX" (or cannot be loaded) gives nothing; false when no category gives anything.
bool VSK_ReadPosixNationalSettings(VSK_NATIONAL_SETTINGS& settings);

// ---- helpers of the POSIX reader, exposed for tests

// The country code of the territory in a locale name such as "de_DE.UTF-8@euro"; 0 when it
// has none or the territory is not in the country table.
int VSK_TerritoryCountry(const char* localeName);
// Converts text of code set `codeSet` to ISO 8859-1; nullopt when a character has no
// counterpart. Narrow and thin no-break spaces become the no-break space 0xA0.
std::optional<std::string> VSK_ToLatin1(const char* text, const char* codeSet);
// Reads a strftime date format: order (0 MDY, 1 DMY, 2 YMD, -1 unknown) and separator.
int VSK_DateOrder(const char* format, std::string* separator);
// Reads a strftime time format: 0 12-hour, 1 24-hour, -1 unknown; and the separator.
int VSK_TimeClock(const char* format, std::string* separator);
