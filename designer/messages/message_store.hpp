// Message tables in a resource file as the message editor keeps them: each table is the object
// of its name in "~UI_MESSAGE" (VSK_LANGUAGE's record, identifier 4100) and beside it the
// object of the same name in "~UI_HPP" (identifier 1007), its header constants: one string per
// entry with a constant name, "const VSK_NUMBERID NAME = 0xNNNN;", then an empty string.
//
// A table may not take a name whose header section is another kind's (TableNameConflict of
// text_storage.hpp).
//
// The storage's current directory and error are as they were afterwards.
#pragma once

#include "designer/messages/message_table.hpp"

#include <cstdint>
#include <optional>
#include <string>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

// The table `name` of "~UI_MESSAGE", or nothing when it cannot be read.
std::optional<DGN_MESSAGE_TABLE> DGN_LoadMessageTable(VSK_STORAGE_READ_ONLY& file,
                                                      const std::string& name);

// Stores `table` under `name` and its header constants beside it, after TableNameConflict
// of text_storage.hpp (refused: error 6, not permitted, and `reason` says why). 0, or the storage's
// error.
int DGN_StoreMessageTable(VSK_STORAGE& file, const std::string& name,
                          const DGN_MESSAGE_TABLE& table, std::string* reason = nullptr);

// Removes the table `name` and its header constants. 0, or the error of removing the table
// (the constants are removed only with it).
int DGN_DeleteMessageTable(VSK_STORAGE& file, const std::string& name);
