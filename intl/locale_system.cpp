// The platform's national settings applied to the built-in "US" locale.
//
// The platform gives a country code and the country's conventions (VSK_NATIONAL_SETTINGS);
// the country names the locale and its language, and the conventions overwrite the fixed
// fields and numbers of the "US" element in place. Its pattern texts and eras stay the static
// ones: nothing here allocates, and every text is copied only when it fits its field.
#include "intl/international.hpp"
#include "intl/language.hpp"
#include "intl/locale.hpp"
#include "intl/national_settings.hpp"

#include <cstring>
#include <optional>
#include <string>

namespace {
// Copies `text` into a field of `capacity` characters when it is given and fits; a text that
// does not fit (or holds a terminator) is ignored rather than cut.
template <std::size_t N> void SetField(char (&field)[N], const std::optional<std::string>& text) {
    if (text && text->size() < N && text->find('\0') == std::string::npos)
        std::memcpy(field, text->c_str(), text->size() + 1);
}

// (spaced, precedes) of the currency formats 0 to 4.
constexpr int CURRENCY_SPACED[] = {0, 0, 1, 1, 0};
constexpr int CURRENCY_PRECEDES[] = {1, 0, 1, 0, 1};

void ApplyConventions(VSK_LOCALE& locale, const VSK_NATIONAL_SETTINGS& settings) {
    if (settings.dateFormat >= 0 && settings.dateFormat <= 2)
        locale.defaultDateFlags = 1 << settings.dateFormat; // 1, 2, 4: MDY, DMY, YMD
    SetField(locale.currencySymbol, settings.currency);
    SetField(locale.intlCurrencySymbol,
             settings.intlCurrency ? settings.intlCurrency : settings.currency);
    SetField(locale.thousandsSeparator, settings.thousandsSeparator);
    SetField(locale.monetaryThousandsSeparator, settings.thousandsSeparator);
    SetField(locale.decimalSeparator, settings.decimalSeparator);
    SetField(locale.monetaryDecimalSeparator, settings.decimalSeparator);
    // Where the platform keeps the money separators apart, they win for money.
    SetField(locale.monetaryThousandsSeparator, settings.monetaryThousandsSeparator);
    SetField(locale.monetaryDecimalSeparator, settings.monetaryDecimalSeparator);
    SetField(locale.dateSeparator, settings.dateSeparator);
    SetField(locale.timeSeparator, settings.timeSeparator);
    locale.positiveSignPosition = 1;
    locale.negativeSignPosition = 1;
    const int format = settings.currencyFormat;
    if (format >= 0 && format <= 4) {
        locale.positiveSymbolSpaced = locale.negativeSymbolSpaced = CURRENCY_SPACED[format];
        locale.positiveSymbolPrecedes = locale.negativeSymbolPrecedes = CURRENCY_PRECEDES[format];
        // Format 4 writes the symbol in place of the decimal separator.
        if (format == 4 && std::strlen(locale.currencySymbol) <= VSK_LOCALE::SEPARATOR_LENGTH) {
            std::strcpy(locale.monetaryDecimalSeparator, locale.currencySymbol);
            locale.currencySymbol[0] = '\0';
        }
    }
    if (settings.decimals >= 0 && settings.decimals <= 9)
        locale.fractionDigits = locale.intlFractionDigits = settings.decimals;
    if (settings.timeFormat == 0 || settings.timeFormat == 1)
        locale.defaultTimeFlags = settings.timeFormat == 0 ? 16 : 32;
}
} // namespace

void VSK_LOCALE_MANAGER::ReadSystemSettings(char* languageName, char* localeName, bool force) {
    static bool done = false;
    static int lastCountry = 1;
    VSK_LOCALE* locale = VSK_INTERNATIONAL::usLocale;
    if ((done && !force) || !locale || !Holds(locale))
        return;
    done = true;

    VSK_NATIONAL_SETTINGS settings;
    const VSK_NATIONAL_PROVIDER provider = VSK_INTERNATIONAL::nationalSettings;
    const bool given = provider && provider(settings);
    if (given && settings.country != 0)
        lastCountry = settings.country;
    if (const char* country = VSK_CountryLocale(lastCountry)) {
        VSK_I18N::CopyName(localeName, country);
        VSK_I18N::CopyName(systemName, country);
        if (const char* language = VSK_LocaleLanguage(country)) {
            VSK_I18N::CopyName(languageName, language);
            VSK_I18N::CopyName(VSK_INTERNATIONAL::languageManager.systemName, language);
        }
        locale->SetName(country);
        SetCurrentName(country);
    }
    if (given)
        ApplyConventions(*locale, settings);
}
