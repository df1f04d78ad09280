// Opening a storage file: finding it along the search path, checking the superblock, and
// setting up the cache, the open-inode table and the root as current directory.
#include "storage/object.hpp"
#include "storage/path.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vesk::format;

namespace {
std::uint32_t fixedClock = 0;

bool Exists(const std::string& name) {
    struct stat info;
    return !name.empty() && ::stat(name.c_str(), &info) == 0;
}
} // namespace

std::uint32_t VSK_StorageNow() {
    if (fixedClock != 0)
        return fixedClock;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint32_t>(now.tv_sec + (now.tv_nsec >= 500000000 ? 1 : 0));
}

void VSK_SetStorageClock(std::uint32_t fixedSeconds) {
    fixedClock = fixedSeconds;
}

VSK_STORAGE_READ_ONLY::VSK_STORAGE_READ_ONLY(const char* fileName)
    : VSK_STORAGE_READ_ONLY(fileName, STORAGE_READ, true) {
    if (error)
        return;
    // Nothing writes this file through this storage, so its reads may run ahead.
    readAhead = std::make_unique<VSK_READ_AHEAD>();
    FindFile();
    if (OpenNamedFile() != 0 || ReadAt(0, superblock, BLOCK_SIZE) != 0 || CheckSuperblock() != 0)
        return;
    StartTables();
    OpenRoot();
}

VSK_STORAGE_READ_ONLY::VSK_STORAGE_READ_ONLY(const char* fileName, int openFlags, bool)
    : flags(openFlags) {
    if (!fileName && !(openFlags & STORAGE_MEMORY)) {
        error = VSK_ERROR_INVALID;
        return;
    }
    if (fileName)
        SplitFileName(fileName, &hostDirectory, &hostFileName, nullptr, nullptr);
}

VSK_STORAGE_READ_ONLY::~VSK_STORAGE_READ_ONLY() {
    delete currentDirectory;
    if (fileHandle >= 0)
        ::close(fileHandle);
}

std::string VSK_STORAGE_READ_ONLY::HostPath() const {
    return JoinFileName(hostDirectory, hostFileName);
}

int VSK_STORAGE_READ_ONLY::OpenNamedFile() {
    fileHandle = ::open(HostPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fileHandle < 0 || CountFileBlocks() != 0) {
        error = errno;
        return -1;
    }
    return 0;
}

int VSK_STORAGE_READ_ONLY::CountFileBlocks() {
    // A trailing partial block is no block: new blocks are appended over it.
    struct stat info;
    if (::fstat(fileHandle, &info) != 0)
        return errno;
    fileBlocks = static_cast<std::uint32_t>(
        std::min<off_t>(info.st_size / BLOCK_SIZE, static_cast<off_t>(MAX_BLOCKS)));
    return 0;
}

bool VSK_STORAGE_READ_ONLY::FindFile() {
    // The name as given first, then each search-path directory in front of it. A name with an
    // absolute directory is only looked up as given.
    std::string found;
    const std::string given = HostPath();
    if (Exists(given)) {
        found = given;
    } else if (UI_PATH::searchPath && (hostDirectory.empty() || hostDirectory[0] != '/')) {
        for (auto* element = UI_PATH::searchPath->First(); element; element = element->Next()) {
            const std::string candidate =
                JoinFileName(JoinFileName(element->Directory(), hostDirectory), hostFileName);
            if (Exists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    if (!found.empty())
        SplitFileName(found, &hostDirectory, nullptr, nullptr, nullptr);
    MakeFullDirectory(hostDirectory);
    return !found.empty();
}

int VSK_STORAGE_READ_ONLY::CheckSuperblock() {
    // Files of format 3.0 are brought to 3.2 in memory; they differ only in the superblock
    // word at offset 80, which 3.0 did not define.
    if (superblock[SB_MAJOR] == 3 && superblock[SB_MINOR] == 0) {
        Put16(superblock + SB_FREE_INODE_HIGH, 0);
        superblock[SB_MINOR] = 2;
        superblock[25] = '2';
    }
    if (Get16(superblock + SB_MAGIC) != MAGIC || superblock[SB_MAJOR] < 3) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    return 0;
}

void VSK_STORAGE_READ_ONLY::StartTables() {
    Put16(superblock + SB_OPEN_COUNT,
          static_cast<std::uint16_t>(Get16(superblock + SB_OPEN_COUNT) + 1));
    cache = std::make_unique<CacheSlot[]>(CACHE_SLOTS);
    runBuffer = std::make_unique<std::uint8_t[]>(std::size_t{CACHE_SLOTS} * BLOCK_SIZE);
    for (int i = 0; i < CACHE_SLOTS; ++i)
        cacheOrder[i] = i;
    openInodes.assign(INODE_TABLE_STEP, OpenInode{});
}

int VSK_STORAGE_READ_ONLY::OpenRoot() {
    currentDirectory = OpenDirectoryInode(0, flags);
    if (!currentDirectory)
        return -1;
    // The root must be a directory whose first entry can be read: a file cut short fails here
    // rather than at the first lookup.
    if (!currentDirectory->IsDirectory() || LookupEntry(currentDirectory, ".", nullptr) != 1) {
        delete currentDirectory;
        currentDirectory = nullptr;
        if (!error)
            error = VSK_ERROR_INVALID;
        return -1;
    }
    return 0;
}

int VSK_STORAGE_READ_ONLY::FormatVersion() const {
    return superblock[SB_MAJOR] * 100 + superblock[SB_MINOR];
}

const VSK_STATUS* VSK_STORAGE_READ_ONLY::FileStatus() {
    status = VSK_STATUS{};
    struct stat info;
    if (fileHandle >= 0 && ::fstat(fileHandle, &info) == 0)
        status.size = static_cast<std::uint32_t>(info.st_size);
    status.createTime = Get32(superblock + SB_CREATED);
    status.modifyTime = Get32(superblock + SB_MODIFIED);
    status.linkWord = 1;
    status.wordA = Get16(superblock + SB_OPEN_COUNT);
    return &status;
}

int VSK_STORAGE_READ_ONLY::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) {
    if (fileHandle < 0)
        return error = VSK_ERROR_NOT_OPEN;
    const int failed = readAhead ? readAhead->Read(fileHandle, offset, buffer, length)
                                 : VSK_ReadFileAt(fileHandle, offset, buffer, length);
    if (failed == VSK_READ_PAST_END) // the file is shorter than it claims
        return error = VSK_ERROR_INVALID;
    if (failed)
        return error = failed;
    return 0;
}
