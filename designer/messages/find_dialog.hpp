// The text editors' find dialog: the designer window "DGN_FIND" (a string field FIELD_TEXT,
// OK and Cancel), asked modally for the text to find among entries or contexts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class VSK_STORAGE_READ_ONLY;

inline constexpr const char* DGN_FIND_WINDOW = "DGN_FIND";
inline constexpr std::uint16_t DGN_FIND_FIELD_TEXT = 2;

// The text the person asks for, starting from `last`; nothing when cancelled, when the text is
// empty, or when `designerFile` holds no such window.
std::optional<std::string> DGN_AskFindText(VSK_STORAGE_READ_ONLY* designerFile,
                                           const std::string& last);
