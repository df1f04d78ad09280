// The recent-files list of the window editor's File menu: the resource files opened or saved
// last, the newest first, each once, at most DGN_RECENT_FILES::MOST. Kept in the preferences
// storage beside the preferences themselves, as the object "RECENT_FILES" of "~CONFIG":
//
//   16-bit  count (at most MOST)
//   string  each file's path, the newest first (at most PATH_LENGTH characters)
//
// A stored list is read as hostile: a count beyond MOST, a cut record, an empty or an
// over-long path ends the list there, and what was read whole is kept.
//
// Not here: where the preferences storage lives (the application's), the menu items.
#pragma once

#include <string>
#include <vector>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

class DGN_RECENT_FILES {
public:
    static constexpr std::size_t MOST = 4;
    static constexpr std::size_t PATH_LENGTH = 1024;
    static constexpr const char* OBJECT_NAME = "RECENT_FILES";

    // `path` becomes the newest; an earlier entry of the same path goes, and the oldest beyond
    // MOST. An empty path, or one longer than PATH_LENGTH, changes nothing. True when the list
    // changed.
    bool Add(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries; }

    // The list of `storage`'s `directory` (none: empty). The storage's current directory and
    // error are as they were.
    static DGN_RECENT_FILES Read(VSK_STORAGE_READ_ONLY& storage, const char* directory);
    // Writes the list into `directory` of `storage` (made when missing): 0 or the error.
    int Write(VSK_STORAGE& storage, const char* directory) const;

private:
    std::vector<std::string> entries;
};
