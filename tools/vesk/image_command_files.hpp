// Host files for `vesk image`: the bound on an image file read (input_file.hpp reads it),
// and an image as an RGBA PNG. Writing goes through the tool's WriteOutput.
//
// Not here: the image formats themselves (image/image.hpp) and resource files.
#pragma once

#include "image/image.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::tool {

// No image file of any format we read comes near this; a larger file is refused unread.
constexpr std::size_t MAX_IMAGE_FILE = std::size_t{16} << 20;

// The image in its palette colours, alpha 0 where a cell is transparent; false with `error`.
bool EncodePng(const VSK_IMAGE& image, std::vector<std::uint8_t>* png, std::string* error);

} // namespace vesk::tool
