// The default name of a new object: "WINDOW_1", "ICON_1", ..., the first of its kind that no
// object of the open file's directory holds yet, shared by every editor so that all of them name
// new windows, images, tables and contexts the same way. Pure logic over a storage's directory:
// no window is involved.
//
// Not here: asking the person for a name (the storage service's chooser).
#pragma once

#include <string>
#include <vector>

class VSK_STORAGE_READ_ONLY;

// The prefix of a directory's default names: its name without "~" and without the class
// prefix "UIW_" or "UI_" ("~UIW_WINDOW" gives "WINDOW", "~UI_ICON" gives "ICON", "~A~B" gives
// "B"); "OBJECT" when nothing is left.
std::string DGN_DefaultPrefix(const char* directory);

// The first name prefix + "_" + N, N = 1, 2, ..., that neither an entry of `directory` in
// `storage` nor `taken` (names in use in windows not stored yet) holds, compared without
// regard to case. A missing directory holds nothing. `prefix` null: DGN_DefaultPrefix. The
// storage's current directory and error are as they were.
std::string DGN_DefaultName(VSK_STORAGE_READ_ONLY& storage, const char* directory,
                            const char* prefix = nullptr,
                            const std::vector<std::string>& taken = {});
