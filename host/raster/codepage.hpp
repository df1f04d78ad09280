// Code page 850, the host's code page: the mapping of its 256 codes to Unicode, for glyph lookup,
// and back, for text typed as Unicode (the SDL back end gets UTF-8).
//
// Not here: the library's own character maps between ISO 8859-1 and the host code page; they live
// above the host layer.
#pragma once

#include <cstdint>

namespace host {

// The Unicode character of a code; 0x00-0x1F and 0x7F are the control characters of the same
// numbers.
char32_t Cp850ToUnicode(std::uint8_t code);

// The code of a Unicode character, or -1 when code page 850 has none for it.
int UnicodeToCp850(char32_t character);

} // namespace host
