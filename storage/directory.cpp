// Directory listings; see directory.hpp.
#include "storage/directory.hpp"

#include <cstring>

VSK_STORAGE_DIRECTORY::VSK_STORAGE_DIRECTORY(VSK_STORAGE_OBJECT_READ_ONLY* directory)
    : stream(directory) {
    // The listing is loaded at once, so `error` can already be set before the first ReadEntry.
    Rewind();
}

VSK_STORAGE_DIRECTORY::~VSK_STORAGE_DIRECTORY() = default;

void VSK_STORAGE_DIRECTORY::Rewind() {
    bytes.assign(stream->Size(), 0);
    stream->position = 0;
    const int got = stream->TransferBytes(bytes.data(), static_cast<int>(bytes.size()), 0);
    // A partial read is dropped entirely, so ReadEntry never decodes a cut-off listing.
    if (got != static_cast<int>(bytes.size())) {
        error = stream->error ? stream->error : VSK_ERROR_INVALID;
        bytes.clear();
    }
    at = 0;
}

VSK_STORAGE_DIRECTORY* VSK_STORAGE_DIRECTORY::ReadEntry() {
    if (error || at >= bytes.size())
        return nullptr;
    VSK_DIRECTORY_ENTRY entry;
    const int used = vesk::format::DecodeEntry(bytes.data() + at, bytes.size() - at, entry);
    // A length of 0 means the entry could not be decoded. Stopping here matters because `at` would
    // otherwise never advance.
    if (used == 0) {
        error = VSK_ERROR_INVALID;
        return nullptr;
    }
    at += static_cast<std::size_t>(used);
    inodeNumber = entry.inodeNumber;
    objectID = entry.objectID;
    reserved1 = entry.reserved1;
    reserved2 = entry.reserved2;
    std::memcpy(name, entry.name, sizeof name);
    // The result is the listing itself, so the next successful call overwrites the fields the
    // caller sees.
    return this;
}
