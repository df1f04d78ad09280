// The process-wide international state: the international storage file, the code set the
// environment names, the system character map, the language, locale and decoration managers,
// and the start-up routine that chooses the language, locale and character map of the run.
//
// This module holds the state and runs the start-up order; the kinds of resource live in their
// own modules (i18n.hpp for the common element and manager, language.hpp, locale.hpp,
// decoration.hpp, map_chars.hpp). Everything here is used from the one thread of the library.
#pragma once

#include <string>

class VSK_STORAGE_READ_ONLY;
class VSK_MAP_CHARS;
class VSK_LANGUAGE_MANAGER;
class VSK_LOCALE_MANAGER;
class VSK_DECORATION_MANAGER;
class VSK_LOCALE;
struct VSK_NATIONAL_SETTINGS;

// Fills `settings` with the platform's national settings; false when the platform gives none.
using VSK_NATIONAL_PROVIDER = bool (*)(VSK_NATIONAL_SETTINGS& settings);

// A mix-in for classes that use the process-wide international state. The storage classes do
// not derive from it: the storage layer sits below this one and must not depend on it, so the
// path and storage classes reach the character map only through VSK_FILE::SetTextConversion,
// which StartUp installs.
class VSK_INTERNATIONAL {
public:
    virtual ~VSK_INTERNATIONAL() = default;

    // Longest code-set name; the same bound as a character map's name.
    static constexpr int CODE_SET_LENGTH = 11;

    // Name of the international storage file; may be changed before StartUp. Empty at StartUp
    // means "i18n.dat".
    static std::string i18nFileName;
    // The international storage file, opened read-only by StartUp and closed by ShutDown. It
    // may be in its error state (file missing); every lookup in it then fails. Null outside
    // StartUp..ShutDown.
    static VSK_STORAGE_READ_ONLY* i18nStorage;
    // The code set named by VESK_LANG; "ISO8859-1" by default.
    static char codeSetName[CODE_SET_LENGTH + 1];
    // The system character map. Points at the built-in code page 850 map from static
    // initialization on; StartUp may replace it with one loaded from "iso.dat".
    static VSK_MAP_CHARS* charMap;

    static VSK_LANGUAGE_MANAGER languageManager;
    static VSK_LOCALE_MANAGER localeManager;
    static VSK_DECORATION_MANAGER decorationManager;

    // The two built-in locales StartUp registers ("US" is renamed after the system's country).
    static VSK_LOCALE* usLocale;
    static VSK_LOCALE* dgnLocale;

    // Where ReadSystemSettings takes the platform's national settings from: the POSIX locale of
    // the process by default. Tests install their own.
    static VSK_NATIONAL_PROVIDER nationalSettings;

    // ---- start-up and shut-down

    // Runs the start-up order once per process (later calls do nothing until ShutDown):
    // built-in locales, the international file, VESK_LANG, the character map, the platform's
    // national settings, VESK_LANG again, then the current locale and language by name.
    static void StartUp();
    // Closes the international file and returns the system map to the built-in one (freeing a
    // loaded map). The managers and their elements stay: values may still hold them.
    static void ShutDown();

    // Splits a VESK_LANG value into its language, locale and code set. A part that holds "~"
    // or is longer than its field is ignored (its output is left as it was); an absent or empty
    // value changes nothing. Outputs hold NAME_LENGTH + 1 (language, locale) and
    // CODE_SET_LENGTH + 1 bytes.
    static void ApplyLanguageVariable(const char* value, char* language, char* locale,
                                      char* codeSet);
};
