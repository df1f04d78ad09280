// Paths inside a storage: walking them from the current directory, looking entries up,
// changing and naming the current directory, and the wildcard and object-ID scans.
#include "storage/directory.hpp"
#include "storage/directory_cursor.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace vesk::format;

// The row must already be open. The caller owns the stream and deletes it, unless it becomes the
// current directory.
VSK_STORAGE_OBJECT_READ_ONLY* VSK_STORAGE_READ_ONLY::StreamOnRow(int row, int mode) {
    VSK_STORAGE_OBJECT_READ_ONLY* stream = NewObjectStream();
    stream->Attach(this, row, mode);
    return stream;
}

// Does not check that the inode is a directory; WalkPath and CurrentDirectory test that on the
// stream they get back.
VSK_STORAGE_OBJECT_READ_ONLY* VSK_STORAGE_READ_ONLY::OpenDirectoryInode(std::uint32_t inodeNumber,
                                                                        int mode) {
    const int row = OpenInodeRow(inodeNumber);
    return row < 0 ? nullptr : StreamOnRow(row, mode);
}

// Returns 1 for a decoded entry, 0 when the offset is at or past the end, and -1 when the bytes
// cannot be read or decoded. The stream's error is cleared on a short read because LookupEntry
// answers a failure by scanning the directory.
int VSK_STORAGE_READ_ONLY::ReadEntryAt(VSK_STORAGE_OBJECT_READ_ONLY* directory,
                                       std::uint32_t offset, VSK_DIRECTORY_ENTRY* entry,
                                       int* length) {
    const std::uint32_t size = directory->Size();
    if (offset >= size)
        return 0;
    std::uint8_t bytes[VSK_DIRECTORY_CURSOR::MAX_ENTRY];
    // Capped at the directory's end, so that a short last entry does not count as a failed read:
    // with size 100 and offset 90, only 10 bytes are asked for.
    const auto want = static_cast<int>(std::min(VSK_DIRECTORY_CURSOR::MAX_ENTRY, size - offset));
    const std::uint32_t saved = directory->position;
    directory->position = offset;
    const int got = directory->TransferBytes(bytes, want, 0);
    directory->position = saved;
    if (got != want) {
        directory->error = 0;
        return -1;
    }
    const int used = DecodeEntry(bytes, static_cast<std::size_t>(want), *entry);
    if (used == 0)
        return -1;
    *length = used;
    return 1;
}

// Returns 1 when the name is there, 0 when it is not and -1 on a damaged directory. Only -1 sets
// error here; callers decide whether a missing name is a failure. The three outputs may be null
// and are filled only on 1.
int VSK_STORAGE_READ_ONLY::LookupEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory, const char* name,
                                       VSK_DIRECTORY_ENTRY* entry, std::uint32_t* offset,
                                       int* length) {
    const std::uint32_t inodeNumber = directory->InodeNumber();
    VSK_NAME_INDEX::Directory* index = nameIndex.Find(inodeNumber, directory->Size());
    VSK_DIRECTORY_ENTRY candidate;
    // A complete index answers for a missing name without reading the directory. One that
    // overflowed may lack names, so it cannot prove absence and the scan is used.
    if (index && !index->overflow) {
        const auto at = index->offsets.find(name);
        if (at == index->offsets.end())
            return 0;
        int used = 0;
        if (ReadEntryAt(directory, at->second, &candidate, &used) == 1 &&
            std::strcmp(candidate.name, name) == 0) {
            if (entry)
                *entry = candidate;
            if (offset)
                *offset = at->second;
            if (length)
                *length = used;
            return 1;
        }
        // The bytes are not what the index remembers: a damaged file. The scan below decides.
        nameIndex.Drop(inodeNumber);
        index = nullptr;
    }
    // A scan reads every entry anyway when the name is missing, and on average half of them
    // when it is there: reading the rest as well builds the index for the next lookups.
    // An overflowing directory is scanned as it always was.
    index = index ? nullptr : nameIndex.Start(inodeNumber, directory->Size());
    VSK_DIRECTORY_CURSOR cursor(directory);
    int found = 0, step;
    while ((step = cursor.Next(candidate)) == 1) {
        if (index)
            nameIndex.Add(*index, candidate.name, cursor.EntryOffset());
        // If a name occurs twice the first entry wins. After a match the loop goes on only to feed
        // the index.
        if (found || std::strcmp(candidate.name, name) != 0)
            continue;
        found = 1;
        if (entry)
            *entry = candidate;
        if (offset)
            *offset = cursor.EntryOffset();
        if (length)
            *length = cursor.EntryLength();
        // With no index to build, nothing is gained by reading further.
        if (!index)
            return 1;
    }
    if (step < 0) {
        // A damaged entry after the one found does not fail the lookup, as a scan that stopped
        // at the name would not have met it; but the index would be incomplete.
        nameIndex.Drop(inodeNumber);
        if (found)
            return 1;
        error = cursor.Error();
        return -1;
    }
    return found;
}

// Returns either the current directory itself, which the caller must not delete, or a new stream
// that the caller owns. A missing component gives null without setting error, so callers such as
// RemoveDirectory supply VSK_ERROR_NOT_FOUND themselves.
VSK_STORAGE_OBJECT_READ_ONLY* VSK_STORAGE_READ_ONLY::WalkPath(const char* path,
                                                              bool stopBeforeLast) {
    if (error || !path || !*path || !currentDirectory)
        return nullptr;
    std::string walk = path;
    if (stopBeforeLast) {
        const std::size_t cut = walk.rfind('~');
        if (cut == std::string::npos)
            return nullptr;
        // "a~b~c" is cut to "a~b". For "~c" the tilde is kept, because cutting at 0 would leave an
        // empty path in place of the root.
        walk.resize(cut == 0 ? 1 : cut);
    }
    const int mode = currentDirectory->mode;
    VSK_STORAGE_OBJECT_READ_ONLY* at = currentDirectory;
    // Releases each intermediate directory as the walk leaves it, but spares the current
    // directory, which the storage still uses.
    auto moveTo = [&](VSK_STORAGE_OBJECT_READ_ONLY* next) {
        if (at != currentDirectory)
            delete at;
        at = next;
    };
    std::size_t start = 0;
    // "~a~~b" splits into an empty component, "a", another empty one and "b": the first goes to
    // the root, the third is skipped. A walk that is already at inode 0 does not open the root
    // again.
    for (bool first = true;; first = false) {
        std::size_t end = walk.find('~', start);
        if (end == std::string::npos)
            end = walk.size();
        const std::string component = walk.substr(start, end - start);
        if (component.empty()) {
            // A leading "~" starts at the root; empty components elsewhere change nothing.
            if (first && at->InodeNumber() != 0) {
                auto* root = OpenDirectoryInode(0, mode);
                moveTo(root);
                if (!root)
                    return nullptr;
            }
        } else {
            VSK_DIRECTORY_ENTRY entry;
            if (LookupEntry(at, component.c_str(), &entry) != 1) {
                moveTo(nullptr);
                return nullptr;
            }
            auto* next = OpenDirectoryInode(entry.inodeNumber, mode);
            // An entry that names something other than a directory ends the walk, even as the last
            // component.
            if (next && !next->IsDirectory()) {
                delete next;
                next = nullptr;
            }
            moveTo(next);
            if (!next)
                return nullptr;
        }
        if (end == walk.size())
            return at;
        start = end + 1;
    }
}

// Splits at the last tilde: "docs~a" gives the directory "docs" and the leaf "a". The leaf is not
// looked up, so it need not exist, and it is empty for a path ending in a tilde. On failure the
// directory is null.
int VSK_STORAGE_READ_ONLY::ResolveObjectPath(const char* path,
                                             VSK_STORAGE_OBJECT_READ_ONLY** directory,
                                             std::string* leafName) {
    *directory = nullptr;
    if (!path) {
        if (!error)
            error = VSK_ERROR_INVALID;
        return -1;
    }
    if (error || !currentDirectory)
        return -1;
    const char* lastTilde = std::strrchr(path, '~');
    // Without a tilde the current directory itself is handed out, which is why ResolvedPath asks
    // who owns the stream before deleting it.
    if (!lastTilde) {
        *directory = currentDirectory;
        *leafName = path;
        return 0;
    }
    *directory = WalkPath(path, true);
    if (!*directory)
        return -1;
    *leafName = lastTilde + 1;
    return 0;
}

// The target is opened before the old directory is let go, so a failed walk leaves the current
// directory in place. The walk can also return the current stream, as for "~" at the root, and
// deleting it then would leave a dangling pointer.
int VSK_STORAGE_READ_ONLY::ChangeDirectory(const char* path) {
    VSK_STORAGE_OBJECT_READ_ONLY* target = WalkPath(path, false);
    if (!target)
        return -1;
    if (target != currentDirectory) {
        delete currentDirectory;
        currentDirectory = target;
    }
    return 0;
}

// The path is built from its end: for "b" inside "a" it is first "~b", then "~a~b". The current
// directory stays open throughout, and only the parents opened on the way are deleted.
int VSK_STORAGE_READ_ONLY::CurrentDirectory(char* buffer, int size) {
    if (error || !currentDirectory || !buffer)
        return -1;
    // Climb through ".." to the root, finding each directory's name in its parent. A damaged
    // file can make the climb circular, and each step may scan a directory of megabytes: the
    // climb stops at the first directory met twice, and as soon as the path cannot fit.
    std::string path;
    std::uint32_t child = currentDirectory->InodeNumber();
    std::vector<std::uint32_t> climbed;
    VSK_STORAGE_OBJECT_READ_ONLY* at = currentDirectory;
    auto moveTo = [&](VSK_STORAGE_OBJECT_READ_ONLY* next) {
        if (at != currentDirectory)
            delete at;
        at = next;
    };
    for (std::uint32_t depth = 0; child != 0; ++depth) {
        if (std::find(climbed.begin(), climbed.end(), child) != climbed.end()) {
            moveTo(nullptr);
            error = VSK_ERROR_INVALID;
            return -1;
        }
        climbed.push_back(child);
        VSK_DIRECTORY_ENTRY entry;
        VSK_STORAGE_OBJECT_READ_ONLY* parent = nullptr;
        if (depth < MAX_INODES && LookupEntry(at, "..", &entry) == 1)
            parent = OpenDirectoryInode(entry.inodeNumber, at->mode);
        moveTo(parent);
        if (!parent || !parent->IsDirectory()) {
            moveTo(nullptr);
            // A missing ".." or a parent that is no directory sets no error by itself, so it is
            // reported here as a damaged file.
            if (!error)
                error = VSK_ERROR_INVALID;
            return -1;
        }
        VSK_DIRECTORY_CURSOR cursor(parent);
        bool named = false;
        // The name is found by inode number. The dot entries are skipped because in a damaged
        // parent they could carry the child's number too.
        while (!named && cursor.Next(entry) == 1)
            named = entry.inodeNumber == child && std::strcmp(entry.name, ".") != 0 &&
                    std::strcmp(entry.name, "..") != 0;
        if (!named) {
            moveTo(nullptr);
            if (!error)
                error = cursor.Error() ? cursor.Error() : VSK_ERROR_INVALID;
            return -1;
        }
        // No string literal is inserted or assigned here: g++ 12 at -O3 reports a false
        // -Wrestrict for that, which breaks Release builds.
        std::string component = "~";
        component += entry.name;
        path.insert(0, component);
        // The terminator needs room as well, so "~a~b" takes a buffer of 5. A size of 0 or less is
        // tested first, because the cast would turn a negative one into a huge limit.
        if (size <= 0 || path.size() + 1 > static_cast<std::size_t>(size)) {
            moveTo(nullptr);
            error = VSK_ERROR_LIMIT;
            return -1;
        }
        child = parent->InodeNumber();
    }
    moveTo(nullptr);
    if (path.empty())
        path.push_back('~');
    // The root never enters the loop, so its one-character path is measured only here.
    if (size <= 0 || path.size() + 1 > static_cast<std::size_t>(size)) {
        error = VSK_ERROR_LIMIT;
        return -1;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

// ---- scans of the current directory

const char* VSK_STORAGE_READ_ONLY::ScanDirectory() {
    // Both kinds of scan share this loop and its state, so starting one ends the other. The
    // position is an offset within the current directory, so a scan has to be started afresh after
    // ChangeDirectory.
    if (error || !currentDirectory)
        return nullptr;
    VSK_DIRECTORY_CURSOR cursor(currentDirectory, scanPosition);
    int step;
    while ((step = cursor.Next(scanEntry)) == 1) {
        // Stored before the match is tested, so the next call resumes behind the entry returned
        // now.
        scanPosition = cursor.Offset();
        const bool match = scanByID ? scanEntry.objectID == scanObjectID
                                    : MatchesPattern(scanPattern.c_str(), scanEntry.name);
        if (match)
            return scanEntry.name;
    }
    if (step < 0)
        error = cursor.Error();
    // Parks the scan at the end, after a damaged entry too, so it does not resume at the same
    // spot.
    scanPosition = currentDirectory->Size();
    return nullptr;
}

const char* VSK_STORAGE_READ_ONLY::FirstObjectMatching(const char* pattern) {
    // A std::string cannot be assigned from a null pointer, so null is replaced by an empty
    // pattern.
    scanPattern = pattern ? pattern : "";
    scanByID = false;
    scanPosition = 0;
    return ScanDirectory();
}

const char* VSK_STORAGE_READ_ONLY::NextObjectMatching() {
    // Continues whichever scan was started last, be it by pattern or by ID.
    return ScanDirectory();
}

const char* VSK_STORAGE_READ_ONLY::FirstObjectWithID(std::uint16_t objectID) {
    scanObjectID = objectID;
    scanByID = true;
    scanPosition = 0;
    return ScanDirectory();
}

const char* VSK_STORAGE_READ_ONLY::NextObjectWithID() {
    return ScanDirectory();
}

VSK_STORAGE_DIRECTORY* VSK_STORAGE_READ_ONLY::OpenDirectoryListing(const char* path) {
    if (error)
        return nullptr;
    // The stream is deleted here if it failed to open or is no directory. Otherwise it is passed
    // on to the listing object and must not be deleted here.
    auto* stream = new VSK_STORAGE_OBJECT_READ_ONLY(this, path);
    if (stream->error || !stream->IsDirectory()) {
        delete stream;
        return nullptr;
    }
    return new VSK_STORAGE_DIRECTORY(stream);
}
