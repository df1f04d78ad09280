// The text form of a stored window object: the mini-cell scale and the window's record with
// all its children, each field by its member name, flag words by their constant names.
//
// Every class whose whole record is known here is modelled: the framework's (UI_WINDOW_OBJECT,
// UIW_WINDOW, UI_GEOMETRY_MANAGER with its three constraints) and the controls' decorations,
// buttons, icons, menus and text fields; later classes add a row to the table of records in
// window_record.cpp. A record with any other class gives false, and the caller falls back to
// raw bytes. Encoding takes every field a form leaves out from a new object of its class (made
// with the class's ordinary constructor and stored), decoding writes every field.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::textform {

// Decodes the bytes of a "~UIW_WINDOW" object; false when they hold anything not modelled or
// end early or run on.
bool DecodeWindow(const std::vector<std::uint8_t>& bytes, nlohmann::json* form);
// Encodes the form back; false with a sentence in `error` for a form that cannot be written.
bool EncodeWindow(const nlohmann::json& form, std::vector<std::uint8_t>* bytes, std::string* error);

// Latin-1 bytes as UTF-8, and back (false for a character above U+00FF or bad UTF-8).
std::string Latin1ToUtf8(const std::string& text);
bool Utf8ToLatin1(const std::string& text, std::string* latin1);

} // namespace vesk::textform
