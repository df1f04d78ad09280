// Directory listings: a snapshot of one directory's entries, decoded one at a time.
//
// A listing reads the whole directory when it opens (and on Rewind), so changes made to the
// directory afterwards are not seen until the next Rewind. It owns its object stream; it must
// be destroyed before its storage.
#pragma once

#include "storage/object.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class VSK_STORAGE_DIRECTORY {
public:
    // Use VSK_STORAGE_READ_ONLY::OpenDirectoryListing; `stream` is open on a directory.
    explicit VSK_STORAGE_DIRECTORY(VSK_STORAGE_OBJECT_READ_ONLY* stream);
    ~VSK_STORAGE_DIRECTORY();
    VSK_STORAGE_DIRECTORY(const VSK_STORAGE_DIRECTORY&) = delete;
    VSK_STORAGE_DIRECTORY& operator=(const VSK_STORAGE_DIRECTORY&) = delete;

    // The next entry into the fields below; null at the end or at a damaged entry (then
    // `error` is 9).
    VSK_STORAGE_DIRECTORY* ReadEntry();
    void Rewind();

    int error = 0;
    std::uint32_t inodeNumber = 0;
    std::uint16_t objectID = 0;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    char name[vesk::format::MAX_NAME_LENGTH + 1] = {};

private:
    std::unique_ptr<VSK_STORAGE_OBJECT_READ_ONLY> stream;
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
};
