// See scratch_file.hpp.
#include "storage/scratch_file.hpp"

#include "storage/path.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* SCRATCH_PREFIXES[] = {VSK_SCRATCH_WORKING, VSK_SCRATCH_SAVE,
                                            VSK_SCRATCH_OUTPUT, VSK_SCRATCH_OLD_GENERATED};
// Random names so rarely collide that a few tries always find a free one.
constexpr int CREATE_TRIES = 8;

bool IsScratchName(const char* name) {
    for (const char* prefix : SCRATCH_PREFIXES)
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

// Removes `path` when no one holds its lock. The lock is taken on what the name names now and
// the name is checked to still name that file, so a file made anew under the same name in the
// meantime stays.
void RemoveWhenUnowned(const std::string& path) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat held, named;
    if (::fstat(handle, &held) == 0 && S_ISREG(held.st_mode) &&
        ::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(path.c_str());
    ::close(handle);
}

} // namespace

void VSK_RemoveStaleScratchFiles(const std::string& directory) {
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing)
        return;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing))
        if (IsScratchName(entry->d_name))
            found.push_back(JoinFileName(directory, entry->d_name));
    ::closedir(listing);
    for (const std::string& path : found)
        RemoveWhenUnowned(path);
}

int VSK_CreateScratchFile(const std::string& directory, const char* prefix, std::string* name) {
    VSK_RemoveStaleScratchFiles(directory);
    for (int attempt = 0; attempt < CREATE_TRIES; ++attempt) {
        std::string pattern = JoinFileName(directory, prefix) + "XXXXXX";
        const int handle = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (handle < 0)
            return -1;
        // Another process's clean-up may have found the file between its creation and the lock
        // and removed it: then the file has no name any more and another is made.
        struct stat info;
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(handle, &info) == 0 &&
            info.st_nlink > 0) {
            *name = pattern;
            return handle;
        }
        ::close(handle);
    }
    errno = EAGAIN;
    return -1;
}

unsigned VSK_NewFileMode() {
    // The umask can only be read by setting it, so it is set back at once; the library is
    // single-threaded, so nothing sees the moment between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string VSK_ScratchStorageName(const char* name) {
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(failed);
    return ((failed ? std::filesystem::path("/tmp") : folder) / name).string();
}

int VSK_SyncFile([[maybe_unused]] int handle) {
#ifdef VESK_SAVE_WITHOUT_SYNC
    return 0;
#else
    return ::fsync(handle);
#endif
}

void VSK_SyncDirectory([[maybe_unused]] const std::string& directory) {
#ifndef VESK_SAVE_WITHOUT_SYNC
    const int handle = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
#endif
}
