// See storage_lock.hpp.
#include "storage/storage_lock.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries after finding the file replaced between our open and our lock; each try means another
// writer saved in between, so a handful is plenty.
constexpr int TAKE_TRIES = 16;

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string ProgramOf(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? "a program" : name;
}

// Who holds a flock on the file of status `info`, empty when no one does: lines of /proc/locks
// read "1: FLOCK  ADVISORY  WRITE 1234 00:2a:5678 0 EOF" (pid, then device:inode).
std::string HolderOf(const struct stat& info) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, advisory, mode, where;
        long pid = 0;
        if (!(words >> number >> kind) || kind != "FLOCK" ||
            !(words >> advisory >> mode >> pid >> where))
            continue;
        const std::size_t colon = where.rfind(':');
        if (colon == std::string::npos || pid <= 0)
            continue;
        if (where.substr(colon + 1) == std::to_string(info.st_ino))
            return ProgramOf(pid) + " (process " + std::to_string(pid) + ")";
    }
    return "";
}

} // namespace

bool VSK_STORAGE_LOCK::Holds(const std::string& path) const {
    struct stat held, named;
    return handle >= 0 && ::fstat(handle, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           SameInode(held, named);
}

int VSK_STORAGE_LOCK::Take(const std::string& path) {
    holder.clear();
    if (Holds(path))
        return 0;
    for (int attempt = 0; attempt < TAKE_TRIES; ++attempt) {
        const int taken = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (taken < 0)
            return errno;
        struct stat locked, named;
        if (::fstat(taken, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            ::close(taken);
            return EINVAL;
        }
        if (::flock(taken, LOCK_EX | LOCK_NB) != 0) {
            const int failed = errno;
            ::close(taken);
            if (failed != EWOULDBLOCK)
                return failed;
            // A holder missing from the kernel's table has just let go, or saved and moved its
            // lock to the new file: look again.
            holder = HolderOf(locked);
            if (holder.empty() && attempt + 1 < TAKE_TRIES)
                continue;
            if (holder.empty())
                holder = "another program";
            return EBUSY;
        }
        if (::stat(path.c_str(), &named) == 0 && SameInode(locked, named)) {
            Adopt(taken);
            return 0;
        }
        ::close(taken); // replaced by another writer's save between our open and our lock
    }
    return EAGAIN;
}

void VSK_STORAGE_LOCK::Adopt(int lockedHandle) {
    Release();
    handle = lockedHandle;
}

void VSK_STORAGE_LOCK::Release() {
    if (handle >= 0)
        ::close(handle);
    handle = -1;
}
