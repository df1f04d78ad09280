// Message tables and help contexts of a resource file to and from the text layouts: the
// export writes one resource's block; the import reads a whole text and merges every block
// into the file. The window editor does the same for window texts with window_text.hpp, as
// only it can load and store windows.
//
// The storage's current directory and error are as they were afterwards. An import first
// checks the whole text (names that cannot be object names, texts too long to store) and
// then changes nothing when it finds a fault; the storage is changed but not saved.
#pragma once

#include "designer/text/help_text.hpp"
#include "designer/text/message_text.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VSK_LANGUAGE;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

namespace vesk::textfile {

inline constexpr const char* HELP_DIRECTORY = "~UI_HELP";
inline constexpr const char* HEADER_DIRECTORY = "~UI_HPP";
// The object identifier of a table's header constants.
inline constexpr std::uint16_t HEADER_OBJECT_ID = 1007;

// Writes `lines` and the ending empty string as object `name` of "~UI_HPP" with `objectID`,
// replacing an older one (tables' constants, the help constants). 0, or the storage's error.
int WriteHeaderObject(VSK_STORAGE& storage, const std::string& name, std::uint16_t objectID,
                      const std::vector<std::string>& lines);

// A table's name is also a section of the generated header, which every "~UI_HPP" object owns
// by its name: a window's constants, the help constants and the code generator's
// "DERIVED_OBJECTS" live there too. Why a table may not be named `name`: not a section name,
// or a section that another kind owns (a "~UI_HPP" object with no table of that name, or a
// window of that name), since storing or deleting the one would replace or delete the other's
// constants. Nothing when the name is free or the table's own.
std::optional<std::string> TableNameConflict(VSK_STORAGE_READ_ONLY& storage,
                                             const std::string& name);

// The entries of a loaded table, in its order (a null text as an empty one).
std::vector<MessageEntry> TableEntries(const VSK_LANGUAGE& table);
// Gives `table` copies of `entries`, owned by it (constant names cut to 32 characters).
void SetTableEntries(VSK_LANGUAGE& table, const std::vector<MessageEntry>& entries);

// The object names of a directory of the storage ("." and ".." left out), in directory order;
// empty when it cannot be read.
std::vector<std::string> ObjectNames(VSK_STORAGE_READ_ONLY& storage, const char* directory);

// Appends the block of the table `name` of "~UI_MESSAGE"; false (nothing appended) when the
// directory or the table cannot be read.
bool ExportMessageTable(VSK_STORAGE_READ_ONLY& storage, const std::string& name, std::string& out);

// The help context `name` of "~UI_HELP" and its number (when `number` is given), or nothing
// when it cannot be read.
std::optional<HelpContextText> ReadHelpContext(VSK_STORAGE_READ_ONLY& storage,
                                               const std::string& name,
                                               std::uint16_t* number = nullptr);

// Appends the block of the help context `name` of "~UI_HELP"; false (nothing appended) when
// it cannot be read.
bool ExportHelpContext(VSK_STORAGE_READ_ONLY& storage, const std::string& name, std::string& out);

// The outcome of an import: empty `error` when it was done, else one sentence saying why
// nothing was changed.
struct ImportResult {
    std::string error;
    std::vector<std::string> names; // the tables or contexts written, in file order
};

// Merges every table block of `text` (ISO 8859-1) into "~UI_MESSAGE", which must exist: each
// table is loaded (empty when new), each entry line merged (message_text.hpp), and the table
// stored back with its header constants. A table name that TableNameConflict refuses stops
// the import before anything is changed.
ImportResult ImportMessageTables(VSK_STORAGE& storage, std::string_view text);

// A new help context number; the help editor hands them out (it remembers the numbers given
// while a file is open).
using HelpNumberSource = std::function<std::uint16_t()>;

// Writes every context of `text` into "~UI_HELP" (made when missing): a context keeps the
// number of the existing one of its name, or takes `newNumber()`; without a source the
// numbers go on from the largest in the directory. The object is replaced by the title and
// the text. Names are compared and stored as they are written.
ImportResult ImportHelpContexts(VSK_STORAGE& storage, std::string_view text,
                                const HelpNumberSource& newNumber = {});

} // namespace vesk::textfile
