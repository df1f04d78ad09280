// The text form of international resources kept in "~VSK_INTERNATIONAL": locales field by
// field, and the paths under which language tables (the message-table record) are found.
//
// The record itself is the locale class's: decoding loads the bytes with VSK_LOCALE and
// encoding stores with it, so the form can never disagree with the library on the layout. The
// caller keeps an object raw when its fields would not give back its exact bytes.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::textform {

// True for an object of a language: ~VSK_INTERNATIONAL~LANGUAGE~<name>~<class>.
bool IsLanguagePath(const std::string& path);
// True for an object of a locale: ~VSK_INTERNATIONAL~LOCALE~<name>~LOCALE.
bool IsLocalePath(const std::string& path);

// A locale record as its fields; false when the bytes do not load as a locale.
bool DecodeLocale(const std::vector<std::uint8_t>& bytes, nlohmann::json* form);
// The record of a locale's fields; false with a sentence in `error`.
bool EncodeLocale(const nlohmann::json& form, std::vector<std::uint8_t>* bytes, std::string* error);

} // namespace vesk::textform
