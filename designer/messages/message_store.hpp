// Message tables in a resource file as the message editor keeps them: each table is the object
// of its name in "~UI_MESSAGE" (VSK_LANGUAGE's record, identifier 4100) and beside it the
// object of the same name in "~UI_HPP" (identifier 1007), its header constants: one string per
// entry with a constant name, "const VSK_NUMBERID NAME = 0xNNNN;", then an empty string.
//
// A table's name is also a section of the generated header, which every "~UI_HPP" object
// owns by its name: a window's constants, the help constants and the code generator's
// "DERIVED_OBJECTS" live there too. A table may not take a name whose section is another
// kind's, since storing or deleting the one would replace or delete the other's constants.
//
// The storage's current directory and error are as they were afterwards.
#pragma once

#include "designer/messages/message_table.hpp"

#include <cstdint>
#include <optional>
#include <string>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

inline constexpr const char* DGN_HEADER_DIRECTORY = "~UI_HPP";
inline constexpr std::uint16_t DGN_HEADER_OBJECT_ID = 1007;

// The table `name` of "~UI_MESSAGE", or nothing when it cannot be read.
std::optional<DGN_MESSAGE_TABLE> DGN_LoadMessageTable(VSK_STORAGE_READ_ONLY& file,
                                                      const std::string& name);

// Why a table may not be named `name` in `file`: not a header section name, or a section that
// a window, the help constants or the code generator own (a "~UI_HPP" object with no table of
// that name, or a window of that name). Nothing when the name is free or the table's own.
std::optional<std::string> DGN_TableNameConflict(VSK_STORAGE_READ_ONLY& file,
                                                 const std::string& name);

// Stores `table` under `name` and its header constants beside it, after DGN_TableNameConflict
// (refused: error 6, not permitted, and `reason` says why). 0, or the storage's error.
int DGN_StoreMessageTable(VSK_STORAGE& file, const std::string& name,
                          const DGN_MESSAGE_TABLE& table, std::string* reason = nullptr);

// Removes the table `name` and its header constants. 0, or the error of removing the table
// (the constants are removed only with it).
int DGN_DeleteMessageTable(VSK_STORAGE& file, const std::string& name);

// Writes `lines` and the ending empty string as object `name` of "~UI_HPP" with `objectID`,
// replacing an older one. 0, or the storage's error. The help constants are written so too.
int DGN_WriteHeaderObject(VSK_STORAGE& file, const std::string& name, std::uint16_t objectID,
                          const std::vector<std::string>& lines);
