// The string editor's escapes: how a text that holds characters the host cannot show is
// written in the editor's text field, and read back when the field is left.
//
// A character the host cannot show (a control code, or one the system character map sends to
// 0) is written "0x" followed by exactly two hexadecimal digits. A "0x" of the text's own is
// written with its '0' escaped ("0x30" then "x"), so that reading back gives the user's text
// as it was: only the editor's escapes are converted, and none can stand for a value above
// 0xFF. A "0x" with fewer than two hexadecimal digits after it is left as typed.
//
// Pure functions on ISO 8859-1 text; no windows.
#pragma once

#include "base/hex_digit.hpp"

#include <string>

// True when the host can show ISO character `c` (through the system character map).
bool DGN_CanShowCharacter(unsigned char c);
// `text` with every character the host cannot show, and the '0' of every "0x", escaped.
std::string DGN_EscapeText(const std::string& text);
// `shown` with every escape ("0x" and two hexadecimal digits) replaced by its character.
std::string DGN_UnescapeText(const std::string& shown);
