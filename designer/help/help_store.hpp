// Help contexts in a resource file, as the help editor keeps them: the object of the context's
// name in "~UI_HELP", whose object identifier is its number, holding the title and the text
// as two strings; and the help constants object in "~UI_HPP" (identifier 4200), one line per
// context formatted from its name, number and title, then an empty string.
//
// The storage's current directory and error are as they were afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

struct DGN_HELP_CONTEXT {
    std::string name;
    std::uint16_t number = 0;
    std::string title;
    std::string text;
};

inline constexpr std::uint16_t DGN_HELP_CONSTANTS_ID = 4200;

// The context `name`, or nothing when it cannot be read.
std::optional<DGN_HELP_CONTEXT> DGN_LoadHelpContext(VSK_STORAGE_READ_ONLY& file,
                                                    const std::string& name);
// Stores `context` (replacing one of its name), making "~UI_HELP" when missing. 0 or the error.
int DGN_StoreHelpContext(VSK_STORAGE& file, const DGN_HELP_CONTEXT& context);
// Removes the context `name`. 0 or the error.
int DGN_DeleteHelpContext(VSK_STORAGE& file, const std::string& name);

// The help constants of every context of `file` in directory order: `format` (a printf
// format taking the name, the number and the title in this order) from each, a title left
// empty taking `noTitle`. The title stands in a comment of the header, so what would end it or
// reach the next line (control characters, backslashes, trigraphs) becomes a blank.
std::vector<std::string> DGN_HelpConstantLines(VSK_STORAGE_READ_ONLY& file, const char* format,
                                               const char* noTitle);
