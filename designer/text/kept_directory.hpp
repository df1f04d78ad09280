// KeptDirectory: keeps a storage's current directory and error for as long as it lives, so
// that code which walks a resource file leaves it where its caller had it; and entering a
// directory without leaving an error behind.
#pragma once

#include "storage/storage.hpp"

#include <cstring>

namespace vesk::textfile {

class KeptDirectory {
public:
    explicit KeptDirectory(VSK_STORAGE_READ_ONLY& kept) : storage(kept), keptError(kept.error) {
        storage.error = 0;
        if (storage.CurrentDirectory(keptPath, sizeof keptPath) != 0)
            std::strcpy(keptPath, "~");
        storage.error = 0;
    }
    ~KeptDirectory() {
        storage.error = 0;
        storage.ChangeDirectory(keptPath);
        storage.error = keptError;
    }
    KeptDirectory(const KeptDirectory&) = delete;
    KeptDirectory& operator=(const KeptDirectory&) = delete;

private:
    VSK_STORAGE_READ_ONLY& storage;
    int keptError;
    char keptPath[1024];
};

// Changes to `directory`; false when it cannot be entered. The storage's error is cleared
// either way.
inline bool EnterDirectory(VSK_STORAGE_READ_ONLY& storage, const char* directory) {
    storage.error = 0;
    const bool entered = storage.ChangeDirectory(directory) == 0 && !storage.error;
    storage.error = 0;
    return entered;
}

} // namespace vesk::textfile
