// The international data the languages, locales and defaults editor edits, as plain values:
// a class's message table of one language (DGN_TEXT_TABLE) and a locale (DGN_LOCALE_VALUES),
// read from a resource file's "~VSK_INTERNATIONAL" layout with the designer's defaults under
// them, and written back.
//
// Reading lays the user's file over the defaults: a class table (or locale) comes from the
// named language (locale) of the file when the file holds it, else from the defaults' own.
// Every step into the file is checked, so a name the file lacks never reads another one's
// data; a failed step leaves the storage usable (its error cleared).
//
// The records are the library's (VSK_LANGUAGE, VSK_LOCALE): nothing here knows a byte layout.
// Not here: the pages that show the values (language_window.hpp, locale_window.hpp).
#pragma once

#include "intl/language.hpp"
#include "intl/locale.hpp"

#include <string>
#include <vector>

class VSK_STORAGE_READ_ONLY;

inline constexpr const char* DGN_LANGUAGE_KIND = "LANGUAGE";
inline constexpr const char* DGN_LOCALE_KIND = "LOCALE";

// One message of a class table.
struct DGN_TEXT_ENTRY {
    VSK_NUMBERID number = 0;
    std::string constantName;
    std::string text;
};
using DGN_TEXT_TABLE = std::vector<DGN_TEXT_ENTRY>;

// The first entry numbered `number`, or null.
DGN_TEXT_ENTRY* DGN_FindEntry(DGN_TEXT_TABLE& table, VSK_NUMBERID number);
const DGN_TEXT_ENTRY* DGN_FindEntry(const DGN_TEXT_TABLE& table, VSK_NUMBERID number);

// A locale's fields with its texts held by value.
struct DGN_LOCALE_VALUES {
    // The fixed fields; its text and era pointers are not used (see below).
    VSK_LOCALE_DATA fixed;
    std::string openParenthesis, closeParenthesis, timePattern, datePattern, dateTimePattern,
        time12Pattern, digits, alternateDigits;
    std::vector<VSK_ERA> eras;

    // The values of `locale`, its texts and eras copied.
    static DGN_LOCALE_VALUES From(const VSK_LOCALE_DATA& locale);
};

// Where a language or locale is read from: `name` in `file` (none: only the defaults), else
// `defaultName` in `defaults`.
struct DGN_I18N_SOURCES {
    VSK_STORAGE_READ_ONLY* file = nullptr;
    std::string name;
    VSK_STORAGE_READ_ONLY* defaults = nullptr;
    std::string defaultName;
};

// Which of the two a value came from.
enum class DGN_ORIGIN { NONE, USER_FILE, DEFAULTS };

// Whether `file` holds the language or locale `name` of `kind` ("LANGUAGE", "LOCALE").
bool DGN_HoldsI18N(VSK_STORAGE_READ_ONLY& file, const char* kind, const char* name);

// Reads the table of `className` into `table`; NONE (and `table` empty) when neither holds it.
DGN_ORIGIN DGN_ReadTable(const DGN_I18N_SOURCES& sources, const char* className,
                         DGN_TEXT_TABLE& table);
// Reads `kind` `name` of one storage only; false when it does not hold it whole.
bool DGN_ReadTableOf(VSK_STORAGE_READ_ONLY& storage, const char* name, const char* className,
                     DGN_TEXT_TABLE& table);
// Writes `table` as the object `className` of language `name` in `file` (identifier 0,
// replacing an older one), making the directories that are missing. Answers 0 or the error.
int DGN_WriteTable(VSK_STORAGE_READ_ONLY& file, const char* name, const char* className,
                   const DGN_TEXT_TABLE& table);

// The same for the locale `name` (its one object "LOCALE").
DGN_ORIGIN DGN_ReadLocale(const DGN_I18N_SOURCES& sources, DGN_LOCALE_VALUES& values);
bool DGN_ReadLocaleOf(VSK_STORAGE_READ_ONLY& storage, const char* name, DGN_LOCALE_VALUES& values);
int DGN_WriteLocale(VSK_STORAGE_READ_ONLY& file, const char* name, const DGN_LOCALE_VALUES& values);
