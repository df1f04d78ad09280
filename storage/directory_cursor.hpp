// Reading a directory's entries in order without loading the whole directory: the cursor
// keeps a window of the directory's bytes and refills it as entries are decoded. Used by
// lookups, scans and the current-directory path; internal to the storage layer.
#pragma once

#include "storage/object.hpp"

#include <cstdint>

class VSK_DIRECTORY_CURSOR {
public:
    VSK_DIRECTORY_CURSOR(VSK_STORAGE_OBJECT_READ_ONLY* directory, std::uint32_t start = 0);

    // 1 when an entry was decoded, 0 at the end of the directory, -1 when the directory is
    // damaged or cannot be read (Error() says which code).
    int Next(VSK_DIRECTORY_ENTRY& entry);

    std::uint32_t EntryOffset() const { return entryOffset; } // of the entry just read
    int EntryLength() const { return static_cast<int>(offset - entryOffset); }
    std::uint32_t Offset() const { return offset; } // after the entry just read
    int Error() const { return error; }

    // The longest entry: 6 bytes of inode number, 6 of words, 2 of length, 64 wide characters.
    static constexpr std::uint32_t MAX_ENTRY = 6 + 6 + 2 + 2 * vesk::format::MAX_NAME_LENGTH;

private:
    static constexpr std::uint32_t WINDOW = 4096;

    int Fill();

    VSK_STORAGE_OBJECT_READ_ONLY* directory;
    std::uint32_t size;
    std::uint32_t offset;
    std::uint32_t entryOffset = 0;
    std::uint32_t windowStart = 0;
    std::uint32_t windowLength = 0;
    std::uint8_t window[WINDOW];
    int error = 0;
};
