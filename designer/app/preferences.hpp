// The designer's preferences: the object "DGN_WINDOW_EDITOR" of directory "~CONFIG" in the
// storage "vesk.cfg", kept in the user's configuration folder (PreferencesFolder). It holds the
// storage service's file settings (backups, header and source generation, default extension) and
// the display's four mini-cell metrics.
//
// Layout (object ID 0), in order:
//   16-bit  backups kept on save          16-bit  generate the header (non-zero: yes)
//   16-bit  generate the source           string  default extension (at most 64 characters)
//   16-bit  x numerator, x denominator, y numerator, y denominator of the mini-cells
//
// Also there: the window editor's recent files, the object "RECENT_FILES" (recent_files.hpp).
//
// Not here: the preferences window (the window editor's), or what the settings do.
#pragma once

#include "designer/window_editor/recent_files.hpp"

#include <string>

struct DGN_PREFERENCES {
    int backups = 0;
    int generateHeader = 1;
    int generateSource = 1;
    std::string defaultExtension = ".dat";
    int miniScale[4] = {1, 10, 1, 10};
};

// The folder of the preferences file: "$XDG_CONFIG_HOME/vesk", or "$HOME/.config/vesk" when
// XDG_CONFIG_HOME is unset, empty or relative; empty when HOME is no absolute path either.
std::string PreferencesFolder();

// Reads "vesk.cfg" from the preferences folder or, when it has none, through the search path
// (where earlier designers wrote it: the working or the program's directory). False, and
// `preferences` unchanged, when the file, the directory or the object is missing or the object
// is short or malformed: every setting then keeps its value. A mini-cell value below 1 or
// above MAX_MINI_VALUE is refused (it would divide by zero or overflow a region), the rest of
// the record still applies.
bool ReadPreferences(DGN_PREFERENCES& preferences);
// Writes "vesk.cfg" into the preferences folder, made when missing. Only when no folder is
// known: the file found through the search path, else one in the program's directory (the
// search path's second entry), else in the current directory. False when none could be
// written; nothing is reported.
bool WritePreferences(const DGN_PREFERENCES& preferences);

// The largest mini-cell numerator or denominator kept.
constexpr int MAX_MINI_VALUE = 1000;

// The window editor's recent-files list, kept beside the preferences in the same storage;
// an empty list when there is none. A list that cannot be written is dropped silently, as the
// preferences are.
DGN_RECENT_FILES ReadRecentFiles();
void WriteRecentFiles(const DGN_RECENT_FILES& list);

// Reads the preferences and hands them to the storage service (requests 6303, 6305, 6308,
// 6312) and the display; a missing file leaves every setting as it is.
void LoadPreferences();
// Asks the storage service (6302, 6304, 6307, 6311) and the display for the settings and
// writes them.
void StorePreferences();
