// What the derived classes, the preferences window and the difference file tell the user: the
// message table "DERIVE_MESSAGES" of the window editor's resource file, each refusal turned
// into its message, for DGN_ReportOrBeep to show.
//
// Not here: deciding what is refused (derive_table.hpp, preferences_window.hpp,
// delta_file.hpp).
#pragma once

#include "designer/window_editor/delta_file.hpp"
#include "designer/window_editor/derive_table.hpp"
#include "designer/window_editor/preferences_window.hpp"

#include <string>

class VSK_STORAGE_READ_ONLY;

namespace dgn_derive_messages {

// The table "DERIVE_MESSAGES" of "p_window", as a message table is named for loading.
inline constexpr const char* TABLE_REFERENCE = "p_window~DERIVE_MESSAGES";

// Message numbers of the table.
constexpr int MSG_BACKUPS = 1;
constexpr int MSG_EXTENSION = 2;
constexpr int MSG_MINI_SCALE = 3;
constexpr int MSG_DELTA_OWN_FILE = 10;
constexpr int MSG_DELTA_CANNOT_OPEN = 11;
constexpr int MSG_DELTA_NO_BASE = 12;
constexpr int MSG_DELTA_BASE_CHANGED = 13;
constexpr int MSG_DELTA_NO_CHECK = 14;
constexpr int MSG_DELTA_CANNOT_READ = 15;
constexpr int MSG_DELTA_CANNOT_WRITE = 16;
constexpr int MSG_DELTA_UNREADABLE = 17;
constexpr int MSG_DELTA_CANNOT_SAVE = 18;
constexpr int MSG_DERIVE_NUMBER_OUT_OF_RANGE = 20;
constexpr int MSG_DERIVE_NUMBER_TWICE = 21;
constexpr int MSG_DERIVE_UNKNOWN_BASE = 22;
constexpr int MSG_DERIVE_BAD_NAME = 23;
constexpr int MSG_DERIVE_NAME_TWICE = 24;
constexpr int MSG_DERIVE_OTHER_BASE = 25;
constexpr int MSG_DERIVE_NO_FREE_ROW = 26;
constexpr int MSG_DERIVE_TABLE_TOO_LONG = 27;

// The message of each refusal, 0 for none.
int MessageOf(DGN_PREFERENCE_FAULT fault);
int MessageOf(DGN_DELTA_FAULT fault);
int MessageOf(DGN_DERIVE_FAULT fault);

// The text of a refusal, formatted from the table of `ownFile` (the window editor's file);
// empty for none, or when the table lacks the message.
std::string Text(VSK_STORAGE_READ_ONLY* ownFile, DGN_PREFERENCE_FAULT fault);
std::string Text(VSK_STORAGE_READ_ONLY* ownFile, const DGN_DELTA_RESULT& result);
std::string Text(VSK_STORAGE_READ_ONLY* ownFile, const DGN_DERIVE_REFUSAL& refusal);

} // namespace dgn_derive_messages
