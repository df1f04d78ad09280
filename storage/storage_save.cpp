// The read-write storage's life with the host: the working file it edits, and Save and SaveAs,
// which make the named file equal to the working file.
//
// A save never truncates the named file. The new content goes to a fresh file in the same
// directory and is flushed to disk; only then do the backups rotate and the new file is
// renamed over the named one. The previous version becomes backup 1 through a hard link, so
// at every moment the named file exists and is either the old or the new version whole.
//
// A save follows the rules of every output (output_file.hpp): a symbolic link is followed and
// its target replaced, and a file the user could not write in place is refused. The writer's
// lock (storage_lock.hpp) is taken when an existing file is opened for writing, and passes to
// each new version a save renames into place; a save to a file another writer holds is refused.
#include "storage/object.hpp"
#include "storage/output_file.hpp"
#include "storage/path.hpp"
#include "storage/scratch_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vesk::format;

namespace {
// Copies all of `from` (from offset 0) to `to` at offset 0. 0, or the host's error.
int CopyContents(int from, int to) {
    struct stat info;
    if (::fstat(from, &info) != 0)
        return errno;
    off_t in = 0, out = 0;
    const off_t length = info.st_size;
    while (in < length) {
        const ssize_t moved =
            ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(length - in), 0);
        if (moved > 0)
            continue;
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL &&
            errno != EOPNOTSUPP)
            return errno;
        // No kernel copy between these files: plain reads and writes for the rest.
        char buffer[65536];
        while (in < length) {
            const ssize_t got = ::pread(from, buffer, sizeof buffer, in);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got < 0 ? errno : EIO;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put =
                    ::pwrite(to, buffer + done, static_cast<std::size_t>(got - done), out + done);
                if (put < 0 && errno == EINTR)
                    continue;
                if (put <= 0)
                    return put < 0 ? errno : EIO;
                done += put;
            }
            in += got;
            out += got;
        }
    }
    return 0;
}

// Renames `fresh` to `target`; with `onlyNew`, fails with EEXIST rather than replace a file
// that appeared there. 0, or -1 with errno.
int PutInPlace(const std::string& fresh, const std::string& target, bool onlyNew) {
    if (!onlyNew)
        return ::rename(fresh.c_str(), target.c_str());
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the exclusive rename: a link cannot replace a name either.
    if (::link(fresh.c_str(), target.c_str()) != 0)
        return -1;
    ::unlink(fresh.c_str());
    return 0;
}

} // namespace

// ---- construction

VSK_STORAGE::VSK_STORAGE(const char* fileName, int openFlags)
    : VSK_STORAGE_READ_ONLY(fileName, openFlags, true) {
    if (!error)
        Open();
    if (error)
        DiscardWorkingFile(); // a storage that failed to open leaves nothing behind
}

void VSK_STORAGE::Open() {
    if (IsMemoryOnly()) {
        // Nothing to open: a memory-only storage always starts empty.
        flags |= STORAGE_WRITE | STORAGE_CREATE;
        StartMemoryInodes();
    } else {
        bool found = false;
        if (flags & STORAGE_CREATE)
            MakeFullDirectory(hostDirectory);
        else
            found = FindFile();
        if (flags & STORAGE_OPEN_OR_CREATE) {
            flags |= STORAGE_WRITE | (found ? 0 : STORAGE_CREATE);
            mustMakeFile = !found;
        }
        if (flags & STORAGE_WRITE) {
            // The lock comes before the copy, so that no other writer's save falls between.
            if (found && !(flags & STORAGE_TEMPORARY) && TakeWriterLock(HostPath()) != 0)
                return;
            if (CreateWorkingFile() != 0)
                return;
        } else if (OpenNamedFile() != 0) {
            return;
        }
    }

    if (flags & STORAGE_CREATE) {
        FillTemplate(superblock);
        Put32(superblock + SB_CREATED, VSK_StorageNow());
        // Block 0 is the superblock even where it is never written, so that no data block
        // is ever numbered 0.
        fileBlocks = 1;
        blockOwners.Set(0, VSK_BLOCK_OWNERS::SYSTEM);
        if (!(flags & (STORAGE_TEMPORARY | STORAGE_MEMORY)) &&
            WriteAt(0, superblock, BLOCK_SIZE) != 0)
            return;
    } else {
        if ((flags & STORAGE_WRITE) && CopyNamedFileIn() != 0)
            return;
        if (ReadAt(0, superblock, BLOCK_SIZE) != 0 || CheckSuperblock() != 0)
            return;
        if ((flags & STORAGE_WRITE) && MapBlockOwners() != 0)
            return;
    }
    StartTables();
    if (flags & STORAGE_CREATE)
        MakeDirectory("~");
    else
        OpenRoot();
}

VSK_STORAGE::~VSK_STORAGE() {
    // The working file is thrown away, so nothing is flushed into it: unsaved changes are
    // discarded by design. The current directory goes first, while this class's overrides
    // still answer its close.
    delete currentDirectory;
    currentDirectory = nullptr;
    DiscardWorkingFile();
}

void VSK_STORAGE::DiscardWorkingFile() {
    if (fileHandle >= 0) {
        ::close(fileHandle);
        fileHandle = -1;
    }
    if (!workingFile.empty()) {
        ::unlink(workingFile.c_str());
        workingFile.clear();
    }
}

int VSK_STORAGE::CreateWorkingFile() {
    fileHandle = VSK_CreateScratchFile(hostDirectory, VSK_SCRATCH_WORKING, &workingFile);
    if (fileHandle < 0) {
        error = errno;
        return -1;
    }
    return 0;
}

int VSK_STORAGE::TakeWriterLock(const std::string& path) {
    std::string resolved;
    int failed = VSK_FollowLinks(path, &resolved);
    if (!failed)
        failed = writerLock.Take(resolved);
    if (failed)
        error = failed;
    return failed ? -1 : 0;
}

int VSK_STORAGE::MapBlockOwners() {
    const int failed = blockOwners.Build(
        superblock, fileBlocks, [this](std::uint64_t offset, void* buffer, std::size_t length) {
            return ReadAt(offset, buffer, length);
        });
    if (failed && !error)
        error = failed;
    return failed ? -1 : 0;
}

int VSK_STORAGE::CopyNamedFileIn() {
    const int named = ::open(HostPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (named < 0) {
        error = errno;
        return -1;
    }
    int failed = CopyContents(named, fileHandle);
    ::close(named);
    if (!failed)
        failed = CountFileBlocks();
    if (failed) {
        error = failed;
        return -1;
    }
    return 0;
}

// ---- saving

int VSK_STORAGE::Save(int backups) {
    if (error)
        return -1;
    if (refusedWrite) {
        // The working file may hold a change that stopped half way.
        error = VSK_ERROR_INVALID;
        return -1;
    }
    if (flags & STORAGE_TEMPORARY)
        return 0;
    if (!(flags & STORAGE_WRITE) || IsMemoryOnly()) {
        error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    if (modified)
        Put32(superblock + SB_MODIFIED, VSK_StorageNow());
    if (Flush() != 0)
        return -1;
    const std::string target = HostPath();
    if (SaveTo(target, std::clamp(backups, 0, MAX_BACKUPS)) != 0)
        return -1;
    saveAs = false;
    return 0;
}

int VSK_STORAGE::SaveAs(const char* fileName, int backups) {
    if (error)
        return -1;
    if (!(flags & STORAGE_WRITE) || !fileName) {
        error = fileName ? VSK_ERROR_NOT_PERMITTED : VSK_ERROR_INVALID;
        return -1;
    }
    const std::string oldDirectory = hostDirectory, oldName = hostFileName;
    const bool oldSaveAs = saveAs;
    SplitFileName(fileName, &hostDirectory, &hostFileName, nullptr, nullptr);
    if (hostFileName.empty()) {
        hostDirectory = oldDirectory;
        hostFileName = oldName;
        error = VSK_ERROR_INVALID;
        return -1;
    }
    saveAs = true;
    if (Save(backups) == 0)
        return 0;
    // A failed save-as leaves the storage bound to the file it had (and its lock).
    hostDirectory = oldDirectory;
    hostFileName = oldName;
    saveAs = oldSaveAs;
    return -1;
}

void VSK_STORAGE::RotateBackups(const std::string& target, int backups) {
    // Backup k of "NAME.EXT" is "NAME.bkk". Failures of single steps are ignored, as an
    // unrotated backup is no reason to refuse the save.
    if (backups <= 0)
        return;
    std::string base = target;
    ChangeExtension(base, ".bk0");
    auto backup = [&base](int k) {
        std::string name = base;
        name.back() = static_cast<char>('0' + k);
        return name;
    };
    ::unlink(backup(backups).c_str());
    for (int k = backups - 1; k >= 1; --k)
        ::rename(backup(k).c_str(), backup(k + 1).c_str());
    const std::string first = backup(1);
    ::unlink(first.c_str());
    if (::link(target.c_str(), first.c_str()) == 0 || errno == ENOENT)
        return;
    // No hard links here: copy the old version instead, so that the named file stays in place.
    const int from = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(first.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (from >= 0 && to >= 0 && CopyContents(from, to) != 0)
        ::unlink(first.c_str());
    if (from >= 0)
        ::close(from);
    if (to >= 0)
        ::close(to);
}

int VSK_STORAGE::SaveTo(const std::string& named, int backups) {
    lockHolder.clear();
    VSK_OUTPUT_TARGET target;
    int refused = VSK_ResolveOutput(named, &target);
    // A resource file is a regular file: a stream or device cannot take the rename.
    if (!refused && target.kind != VSK_OUTPUT_KIND::REPLACE)
        refused = EINVAL;
    if (refused) {
        error = refused;
        return -1;
    }
    // Another file than the one this storage holds (a save-as, or the first save of a new
    // storage over an existing file) must not be another writer's. Its lock is held until the
    // new version replaces it.
    VSK_STORAGE_LOCK replaced;
    if (target.exists && mustMakeFile) {
        error = EEXIST;
        return -1;
    }
    if (target.exists && !writerLock.Holds(target.path)) {
        if (const int busy = replaced.Take(target.path)) {
            error = busy;
            lockHolder = replaced.Holder();
            return -1;
        }
    }
    std::string directory, fresh;
    SplitFileName(target.path, &directory, nullptr, nullptr, nullptr);
    const int handle = VSK_CreateScratchFile(directory, VSK_SCRATCH_SAVE, &fresh);
    if (handle < 0) {
        error = errno;
        return -1;
    }
    // The new file takes the old one's permissions and owner (only root can give it another
    // owner, and only root gets this far with another's file). mkstemp made it the owner's
    // alone; a file saved for the first time gets what creating it would have given.
    int failed = 0;
    if (target.exists && target.info.st_uid != ::geteuid() &&
        ::fchown(handle, target.info.st_uid, target.info.st_gid) != 0)
        failed = errno;
    if (!failed &&
        ::fchmod(handle, target.exists ? target.info.st_mode & 07777 : VSK_NewFileMode()) != 0)
        failed = errno;
    if (!failed)
        failed = CopyContents(fileHandle, handle);
    if (!failed && VSK_SyncFile(handle) != 0)
        failed = errno;
    if (failed) {
        ::close(handle);
        ::unlink(fresh.c_str());
        error = failed;
        return -1;
    }
    if (saveAs)
        RotateBackups(target.path, backups);
    // The new file is locked from birth; once it has its name, its lock is the writer's lock.
    if (PutInPlace(fresh, target.path, mustMakeFile) != 0) {
        error = errno;
        ::unlink(fresh.c_str());
        ::close(handle);
        return -1;
    }
    writerLock.Adopt(handle);
    mustMakeFile = false;
    VSK_SyncDirectory(directory);
    return 0;
}
