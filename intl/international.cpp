// The process-wide international state and the start-up order that chooses the language,
// the locale and the character map of the run.
#include "intl/international.hpp"

#include "intl/decoration.hpp"
#include "intl/language.hpp"
#include "intl/locale.hpp"
#include "intl/map_chars.hpp"
#include "intl/national_settings.hpp"
#include "storage/file.hpp"
#include "storage/storage.hpp"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
// The built-in system map is constant-initialized, so the map is usable before any dynamic
// initializer runs (the program's arguments are converted through it).
constinit VSK_MAP_CHARS builtInMap("IBM_850", VSK_ISO_TO_CP850, VSK_CP850_TO_ISO, false);
bool started = false;

void TextToInternal(char* text, int length) {
    for (int i = 0; i < length; ++i)
        text[i] = static_cast<char>(VSK_INTERNATIONAL::charMap->MapToISO(text[i]));
}

void TextToHost(char* text, int length) {
    for (int i = 0; i < length; ++i)
        text[i] = *VSK_INTERNATIONAL::charMap->MapToHardware(text[i]);
}

// Copies a bounded part of a VESK_LANG value when it is a usable name of `length` characters.
void CopyPart(std::string_view part, char* target, int length) {
    const std::string text(part);
    if (target && VSK_I18N::IsValidName(text.c_str(), length))
        std::memcpy(target, text.c_str(), text.size() + 1);
}

// The system map for `codeSetName`: the current one stays for its own name and for
// "ISO8859-1"; a code set that cannot be loaded leaves it too.
void ChooseCharacterMap() {
    const char* wanted = VSK_INTERNATIONAL::codeSetName;
    if (std::strcmp(wanted, VSK_INTERNATIONAL::charMap->mapName) == 0 ||
        std::strcmp(wanted, "ISO8859-1") == 0)
        return;
    auto* loaded = new VSK_MAP_CHARS(wanted);
    if (loaded->error) {
        delete loaded;
        return;
    }
    if (VSK_INTERNATIONAL::charMap != &builtInMap)
        delete VSK_INTERNATIONAL::charMap;
    VSK_INTERNATIONAL::charMap = loaded;
}

} // namespace

std::string VSK_INTERNATIONAL::i18nFileName = "i18n.dat";
VSK_STORAGE_READ_ONLY* VSK_INTERNATIONAL::i18nStorage = nullptr;
char VSK_INTERNATIONAL::codeSetName[CODE_SET_LENGTH + 1] = "ISO8859-1";
VSK_MAP_CHARS* VSK_INTERNATIONAL::charMap = &builtInMap;
VSK_LANGUAGE_MANAGER VSK_INTERNATIONAL::languageManager;
VSK_LOCALE_MANAGER VSK_INTERNATIONAL::localeManager;
VSK_DECORATION_MANAGER VSK_INTERNATIONAL::decorationManager;
VSK_LOCALE* VSK_INTERNATIONAL::usLocale = nullptr;
VSK_LOCALE* VSK_INTERNATIONAL::dgnLocale = nullptr;
VSK_NATIONAL_PROVIDER VSK_INTERNATIONAL::nationalSettings = VSK_ReadPosixNationalSettings;

void VSK_INTERNATIONAL::ApplyLanguageVariable(const char* value, char* language, char* locale,
                                              char* codeSet) {
    if (!value || !*value)
        return;
    const std::string_view text(value);
    const std::size_t underscore = text.find('_');
    // A "_" after the first "." belongs to the code set of a value without a locale
    // ("de.IBM_850" is all language), so only one before the "." splits.
    if (underscore == std::string_view::npos || text.find('.') < underscore) {
        CopyPart(text, language, VSK_I18N::NAME_LENGTH);
        return;
    }
    CopyPart(text.substr(0, underscore), language, VSK_I18N::NAME_LENGTH);
    const std::string_view rest = text.substr(underscore + 1);
    const std::size_t dot = rest.find('.');
    CopyPart(rest.substr(0, dot), locale, VSK_I18N::NAME_LENGTH);
    if (dot != std::string_view::npos)
        CopyPart(rest.substr(dot + 1), codeSet, CODE_SET_LENGTH);
}

void VSK_INTERNATIONAL::StartUp() {
    if (started)
        return;
    started = true;
    // A later start-up (after ShutDown) keeps the locales it registered: values may hold them.
    const bool registering = !usLocale || localeManager.IndexOf(usLocale) < 0;
    if (registering) {
        usLocale = localeManager.RegisterBuiltIn("US", VSK_US_LOCALE);
        dgnLocale = localeManager.RegisterBuiltIn("dgn", VSK_DGN_LOCALE);
    }
    i18nStorage =
        new VSK_STORAGE_READ_ONLY(i18nFileName.empty() ? "i18n.dat" : i18nFileName.c_str());

    char locale[VSK_I18N::NAME_LENGTH + 1] = "";
    char language[VSK_I18N::NAME_LENGTH + 1] = "";
    VSK_I18N::CopyName(locale, localeManager.currentName);
    VSK_I18N::CopyName(language, languageManager.currentName);
    const char* variable = std::getenv("VESK_LANG");
    ApplyLanguageVariable(variable, language, locale, codeSetName);
    if (variable && *variable) {
        VSK_I18N::CopyName(languageManager.systemName, language);
        VSK_I18N::CopyName(localeManager.systemName, locale);
    }

    ChooseCharacterMap();
    VSK_FILE::SetTextConversion(TextToInternal, TextToHost);

    // The system settings get buffers of their own: the built-in locale they fill is renamed
    // after the system's country, not after a locale the environment names, so that the
    // environment's locale can still be loaded from the international file below.
    char systemLanguage[VSK_I18N::NAME_LENGTH + 1] = "";
    char systemLocale[VSK_I18N::NAME_LENGTH + 1] = "";
    // A freshly registered "US" has yet to receive the settings, whatever an earlier run did.
    localeManager.ReadSystemSettings(systemLanguage, systemLocale, registering);
    if (*systemLocale)
        VSK_I18N::CopyName(locale, systemLocale);
    if (*systemLanguage)
        VSK_I18N::CopyName(language, systemLanguage);
    ApplyLanguageVariable(variable, language, locale, codeSetName);

    localeManager.SelectName(locale);
    languageManager.SelectName(language);
    // A directory for the pair (within the name bound) wins over the language alone.
    const std::string pair = std::string(language) + "_" + locale;
    localeManager.SelectName(pair.c_str());
    languageManager.SelectName(pair.c_str());
}

void VSK_INTERNATIONAL::ShutDown() {
    delete i18nStorage;
    i18nStorage = nullptr;
    VSK_FILE::SetTextConversion(nullptr, nullptr);
    if (charMap != &builtInMap)
        delete charMap;
    charMap = &builtInMap;
    started = false;
}
