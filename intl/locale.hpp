// Locales: the conventions by which numbers, money, dates and times are written and read
// (separators, grouping, currency, signs, date and time patterns, the Gregorian start, eras).
// VSK_LOCALE is the "LOCALE" kind of international resource; VSK_LOCALE_MANAGER hands locales
// out and fills the built-in "US" locale from the platform's national settings.
//
// The conversions that use these fields are the date, time and number modules'. This module
// only holds, loads and stores the fields; the two built-in locales are "US" and the neutral
// "dgn", in which the library writes values into resource files.
#pragma once

#include "intl/i18n.hpp"

#include <cstdint>

// One era: a span of day numbers with its own year count.
struct VSK_ERA {
    static constexpr int NAME_LENGTH = 5;
    static constexpr int PATTERN_LENGTH = 7;

    // 1: years count up from firstYear; 0: they count down.
    std::int16_t direction = 1;
    std::int16_t firstYear = 1;
    std::uint32_t firstDay = 0;
    std::uint32_t lastDay = 0;
    char name[NAME_LENGTH + 1] = {};
    char pattern[PATTERN_LENGTH + 1] = {};
};

// The fields of a locale, in stored order. Fixed texts hold at most size - 1 characters. The
// pointer texts and `eras` are owned by the element when its `ownsData` is set, else static.
struct VSK_LOCALE_DATA {
    static constexpr int SEPARATOR_LENGTH = 3;
    static constexpr int CURRENCY_LENGTH = 7;
    static constexpr int INTL_CURRENCY_LENGTH = 4;
    static constexpr int GROUPING_SIZE = 10;

    char decimalSeparator[SEPARATOR_LENGTH + 1] = {};
    char monetaryDecimalSeparator[SEPARATOR_LENGTH + 1] = {};
    char thousandsSeparator[SEPARATOR_LENGTH + 1] = {};
    char monetaryThousandsSeparator[SEPARATOR_LENGTH + 1] = {};
    char currencySymbol[CURRENCY_LENGTH + 1] = {};
    // Group sizes from the decimal point leftwards; 0 repeats the previous size, a first 0
    // means no grouping.
    std::uint8_t grouping[GROUPING_SIZE] = {};
    std::uint8_t monetaryGrouping[GROUPING_SIZE] = {};
    char intlCurrencySymbol[INTL_CURRENCY_LENGTH + 1] = {};
    std::int32_t positiveSymbolPrecedes = 1;
    std::int32_t negativeSymbolPrecedes = 1;
    std::int32_t fractionDigits = 2;
    std::int32_t intlFractionDigits = 2;
    char positiveSign[SEPARATOR_LENGTH + 1] = {};
    std::int32_t positiveSignPosition = 1; // 0 to 4, as the number conversions define them
    std::int32_t positiveSymbolSpaced = 0;
    char negativeSign[SEPARATOR_LENGTH + 1] = {};
    std::int32_t negativeSignPosition = 1;
    std::int32_t negativeSymbolSpaced = 0;
    // Never null once a locale is registered or loaded (an empty text is "").
    const char* openParenthesis = nullptr;
    const char* closeParenthesis = nullptr;
    const char* timePattern = nullptr;     // %X
    const char* datePattern = nullptr;     // %x
    const char* dateTimePattern = nullptr; // %c
    const char* time12Pattern = nullptr;   // %r
    const char* digits = nullptr;
    const char* alternateDigits = nullptr;
    char timeSeparator[SEPARATOR_LENGTH + 1] = {};
    char dateSeparator[SEPARATOR_LENGTH + 1] = {};
    // Date flags used when a field gives no order; -1: use datePattern.
    std::int32_t defaultDateFlags = 1;
    // Time flags used when a field gives no clock; -1: use timePattern.
    std::int32_t defaultTimeFlags = 16;
    // Day numbers above gregorianStart are Gregorian; a Julian-reckoned date is Gregorian when
    // its day number exceeds gregorianStart + gregorianShift.
    std::uint32_t gregorianStart = 2299160;
    std::uint16_t gregorianShift = 11;
    std::uint16_t eraCount = 0;
    const VSK_ERA* eras = nullptr;
};

// The built-in data of "US" and "dgn" (static; registered by StartUp).
extern const VSK_LOCALE_DATA VSK_US_LOCALE;
extern const VSK_LOCALE_DATA VSK_DGN_LOCALE;

class VSK_LOCALE : public VSK_I18N, public VSK_LOCALE_DATA {
public:
    // An empty locale: no texts, no eras (what the manager loads into).
    VSK_LOCALE();
    ~VSK_LOCALE() override;

    int LoadData(VSK_STORAGE_OBJECT_READ_ONLY* stream) override;
    int StoreData(VSK_STORAGE_OBJECT* stream) override;
    // Copies the whole data block; the owned texts and eras by pointer.
    void AssignData(const VSK_I18N& other) override;
    void FreeData() override;

    // Length of `field` when `text` starts with it, else 0. An empty field never matches, so a
    // locale with an empty sign or separator (from a file, or "dgn") cannot swallow input.
    static int MatchText(const char* text, const char* field);
};

class VSK_LOCALE_MANAGER : public VSK_I18N_MANAGER {
public:
    VSK_I18N* CreateElement() override;

    // The locale named `name`, or the current locale without a name; null when the manager
    // holds none or is disabled. Give it back with Release.
    VSK_LOCALE* Acquire(const char* name = nullptr);

    // Appends a locale over a copy of `data` (not owned). The first one registered becomes
    // current and gives the manager its current name.
    VSK_LOCALE* RegisterBuiltIn(const char* name, const VSK_LOCALE_DATA& data);

    // Fills the built-in "US" locale from the platform's national settings and renames it
    // after the system's country (when the country is known), making that the current name.
    // The language and locale names of the country go into the two buffers (each of
    // VSK_I18N::NAME_LENGTH + 1 bytes) and into the managers' systemName. Runs once per
    // process unless `force` is set; does nothing before StartUp has registered "US".
    void ReadSystemSettings(char* languageName, char* localeName, bool force);
};

// The country table: the locale name of a platform country code, or null.
const char* VSK_CountryLocale(int countryCode);
// The first country code whose locale name is `localeName`, or 0.
int VSK_LocaleCountry(const char* localeName);
// The language table: the language of a locale name, or null.
const char* VSK_LocaleLanguage(const char* localeName);
