// Windowed reading of directory entries; see directory_cursor.hpp.
#include "storage/directory_cursor.hpp"

#include <algorithm>

// The size is taken once, so entries added beyond it later are not visited. `start` must fall on
// the first byte of an entry.
VSK_DIRECTORY_CURSOR::VSK_DIRECTORY_CURSOR(VSK_STORAGE_OBJECT_READ_ONLY* dir, std::uint32_t start)
    : directory(dir), size(dir->Size()), offset(start) {}

int VSK_DIRECTORY_CURSOR::Fill() {
    // The stream's position belongs to whoever else uses the directory; keep it.
    const std::uint32_t saved = directory->position;
    windowStart = offset;
    // Next has already checked that offset is below size, which keeps this unsigned subtraction
    // from wrapping.
    const std::uint32_t want = std::min(WINDOW, size - offset);
    directory->position = offset;
    const int got = directory->TransferBytes(window, static_cast<int>(want), 0);
    directory->position = saved;
    if (got != static_cast<int>(want)) {
        error = directory->error ? directory->error : VSK_ERROR_INVALID;
        // The failure now belongs to the cursor, and its own error stops further calls to Next.
        directory->error = 0;
        return -1;
    }
    windowLength = want;
    return 0;
}

int VSK_DIRECTORY_CURSOR::Next(VSK_DIRECTORY_ENTRY& entry) {
    if (error)
        return -1;
    if (offset >= size)
        return 0;
    const bool inWindow = offset >= windowStart && offset < windowStart + windowLength;
    // An entry might be cut by the window's end, so the window is reloaded from the current entry.
    // With the longest entry at 142 bytes, offset 4000 in a window of 0 to 4096 leaves 96 and
    // triggers this, unless the directory ends there too.
    const bool tailIsShort =
        windowStart + windowLength - offset < MAX_ENTRY && windowStart + windowLength < size;
    if ((!inWindow || tailIsShort) && Fill() != 0)
        return -1;
    const std::uint32_t at = offset - windowStart;
    const int used = vesk::format::DecodeEntry(window + at, windowLength - at, entry);
    if (used == 0) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    entryOffset = offset;
    offset += static_cast<std::uint32_t>(used);
    return 1;
}
