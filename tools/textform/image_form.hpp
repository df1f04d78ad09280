// The text form of an image record ("~UI_BITMAP", "~UI_ICON", "~UI_MOUSE"): its size, its
// rows as strings of one character per cell (a hexadecimal digit per palette index, "." for
// a transparent cell) and, in "~UI_MOUSE" only, its hot spot.
//
// The directory says whether the record holds a hot spot; the record itself is
// image/image.hpp's. Anything the form cannot give back byte for byte (another directory,
// cells outside the palette, bytes after the cells) gives false, and the caller keeps it raw.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::textform {

// Decodes the bytes of an image record stored in `directory`; false when they are not one.
bool DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& directory,
                 nlohmann::json* form);
// Encodes the form back for `directory`; false with a sentence in `error`.
bool EncodeImage(const nlohmann::json& form, const std::string& directory,
                 std::vector<std::uint8_t>* bytes, std::string* error);

} // namespace vesk::textform
