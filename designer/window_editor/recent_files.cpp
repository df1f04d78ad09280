// The recent-files list: see recent_files.hpp.
#include "designer/window_editor/recent_files.hpp"

#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cstdint>

bool DGN_RECENT_FILES::Add(const std::string& path) {
    if (path.empty() || path.size() > PATH_LENGTH)
        return false;
    // Already the newest: the false answer tells the caller that nothing changed.
    if (!entries.empty() && entries.front() == path)
        return false;
    // Removing before inserting keeps each path single: A, B, C, D with C added becomes C, A, B,
    // D, while adding E gives E, A, B, C and drops D. Paths are compared letter for letter, so two
    // spellings of one file are two entries.
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
    if (entries.size() > MOST)
        entries.resize(MOST);
    return true;
}

namespace {

// For the directory "~CONFIG" this gives "~CONFIG~RECENT_FILES".
std::string ObjectPath(const char* directory) {
    return std::string(directory) + "~" + DGN_RECENT_FILES::OBJECT_NAME;
}

} // namespace

DGN_RECENT_FILES DGN_RECENT_FILES::Read(VSK_STORAGE_READ_ONLY& storage, const char* directory) {
    DGN_RECENT_FILES list;
    // The old error is set aside and cleared so that it cannot be mistaken for one of this read.
    // The inner block destroys the stream before the error is put back, so closing it cannot
    // disturb the restored value.
    const int savedError = storage.error;
    storage.error = 0;
    {
        VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, ObjectPath(directory).c_str());
        std::uint16_t count = 0;
        if (!stream.error && stream.ReadUInt16(&count) == 2) {
            std::vector<char> buffer(PATH_LENGTH + 1);
            for (std::uint16_t i = 0; i < count && i < MOST; ++i) {
                // A string longer than the buffer, cut short or empty ends the list.
                if (stream.position >= stream.Size() ||
                    stream.ReadString(buffer.data(), static_cast<int>(PATH_LENGTH)) < 0 ||
                    stream.error || buffer[0] == '\0')
                    break;
                list.entries.emplace_back(buffer.data());
            }
        }
    }
    storage.error = savedError;
    return list;
}

int DGN_RECENT_FILES::Write(VSK_STORAGE& storage, const char* directory) const {
    if (storage.ChangeDirectory(directory) != 0) {
        // The failed change of directory only shows that the directory is missing; its error is
        // cleared so that the test below sees that of MakeDirectory alone.
        storage.error = 0;
        storage.MakeDirectory(directory);
        if (storage.error)
            return storage.error;
    }
    storage.ChangeDirectory("~");
    VSK_STORAGE_OBJECT stream(&storage, ObjectPath(directory).c_str(), 0,
                              STORAGE_WRITE | STORAGE_CREATE);
    if (stream.error)
        return stream.error;
    // The count goes first because Read uses it to know how many strings to expect.
    stream.WriteUInt16(static_cast<std::uint16_t>(entries.size()));
    for (const std::string& path : entries)
        stream.WriteString(path.c_str());
    return stream.error;
}
