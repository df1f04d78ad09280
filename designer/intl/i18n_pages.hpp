// What the editor's windows and the pages of "p_i18n" agree on beyond the field tables: the
// names of the default language and locale the designer file carries, the numbers of the
// objects that show default texts, and the one user function of the locale pages.
//
// Not here: which field edits what (language_classes.hpp, locale_fields.hpp).
#pragma once

#include <cstdint>

// The language and locale "p_i18n" holds: the library's built-in ones.
inline constexpr const char* DGN_DEFAULT_LANGUAGE = "en";
inline constexpr const char* DGN_DEFAULT_LOCALE = "US";

// The longest text a language page field takes.
inline constexpr int DGN_TEXT_LENGTH = 255;

// A language page shows the default text of its field numbered n in the object numbered
// n + DGN_DEFAULTS_OFFSET (a prompt beside a single field, a list beside a list). An entry
// whose text is still the default one is marked with DGN_UNTRANSLATED_MARK before it.
inline constexpr std::uint16_t DGN_DEFAULTS_OFFSET = 1000;
inline constexpr const char* DGN_UNTRANSLATED_MARK = "* ";
constexpr std::uint16_t DGN_DefaultsNumber(std::uint16_t fieldNumber) {
    return static_cast<std::uint16_t>(fieldNumber + DGN_DEFAULTS_OFFSET);
}

// The prompts of the locale pages are numbered from here on (above every field and box).
inline constexpr std::uint16_t DGN_LOCALE_PROMPT_FIRST = 2000;

// The name under which the locale pages' choice boxes find CheckFlagSelection.
inline constexpr const char* DGN_CHECK_FLAG_SELECTION = "CheckFlagSelection";
