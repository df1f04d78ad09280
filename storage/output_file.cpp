// See output_file.hpp.
#include "storage/output_file.hpp"

#include "storage/path.hpp"
#include "storage/scratch_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// The kernel's own limit on a chain of links.
constexpr int MAX_LINKS = 40;

// Both numbers are needed, since an inode number is unique only within its own device.
bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of `size` bytes to `handle`; 0 or the errno of the failure.
int WriteAll(int handle, const char* bytes, std::size_t size) {
    // write may accept only part of the bytes, to a pipe for example, so the loop goes on from
    // where it stopped.
    while (size > 0) {
        const ssize_t done = ::write(handle, bytes, size);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (done < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so EIO stands for it. Trying again could loop forever.
        if (done <= 0)
            return done < 0 ? errno : EIO;
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

} // namespace

// Walks the chain one link at a time. If "out/link" holds "../data/x", the next name looked at is
// "out/../data/x".
int VSK_FollowLinks(const std::string& path, std::string* resolved) {
    std::string current = path;
    for (int step = 0; step < MAX_LINKS; ++step) {
        struct stat info;
        // A name that lstat cannot find ends the walk as a success, which is how the target of a
        // dangling link is returned.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *resolved = current;
            return 0;
        }
        char target[PATH_MAX];
        // readlink adds no terminating zero, so one byte is kept free for it.
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0)
            return errno;
        target[length] = '\0';
        if (target[0] == '/') {
            current = target;
        } else {
            // A relative target counts from the directory that holds the link, not from the
            // current directory.
            std::string directory;
            SplitFileName(current, &directory, nullptr, nullptr, nullptr);
            current = JoinFileName(directory, target);
        }
    }
    // A link that names itself is looked at MAX_LINKS times before the walk gives up here.
    return ELOOP;
}

// ---- rules

VSK_OUTPUT_KIND VSK_OutputKindOf(const struct stat& info, int* refusal) {
    *refusal = 0;
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return VSK_OUTPUT_KIND::DIRECT;
    // REPLACE is returned for a refused file as well, so callers have to look at `refusal` before
    // they use the kind.
    if (S_ISDIR(info.st_mode))
        *refusal = EISDIR;
    else if (!S_ISREG(info.st_mode))
        *refusal = EINVAL;
    return VSK_OUTPUT_KIND::REPLACE;
}

int VSK_ReplaceRefusal(const struct stat& info, bool canWrite, uid_t user) {
    if (!canWrite)
        return EACCES;
    if (user != 0 && info.st_uid != user)
        return EPERM;
    return 0;
}

int VSK_ResolveOutput(const std::string& path, VSK_OUTPUT_TARGET* target) {
    *target = VSK_OUTPUT_TARGET{};
    if (path == "-") {
        target->kind = VSK_OUTPUT_KIND::STREAM;
        target->stream = STDOUT_FILENO;
        return 0;
    }
    struct stat info;
    // stat runs before the links are followed by name, because /proc/self/fd/1 may lead to a pipe
    // whose link text is not a usable path. stat still reaches the open file itself.
    if (::stat(path.c_str(), &info) == 0) {
        // Our own standard output or error under another name: written through the stream, so
        // that what the caller reads there is what it gets.
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
            struct stat open;
            if (::fstat(stream, &open) == 0 && SameInode(open, info)) {
                target->kind = VSK_OUTPUT_KIND::STREAM;
                target->stream = stream;
                return 0;
            }
        }
    }
    if (const int failed = VSK_FollowLinks(path, &target->path))
        return failed;
    // A missing file is no error: `exists` stays false and the kind stays REPLACE. ENOENT for a
    // missing directory passes here too, and shows only when the scratch file is to be created.
    if (::stat(target->path.c_str(), &target->info) != 0)
        return errno == ENOENT ? 0 : errno;
    target->exists = true;
    int refusal = 0;
    target->kind = VSK_OutputKindOf(target->info, &refusal);
    if (refusal || target->kind == VSK_OUTPUT_KIND::DIRECT)
        return refusal;
    return VSK_ReplaceRefusal(target->info, ::access(target->path.c_str(), W_OK) == 0, ::geteuid());
}

std::string VSK_OutputErrorText(const std::string& path, int code) {
    const std::string quoted = "\"" + path + "\"";
    // The named cases word the codes that the rules above refuse with; others, such as ELOOP or
    // ENOSPC, take the host's own text.
    switch (code) {
    case EACCES:
        return "cannot write " + quoted + ": it is not writable by you";
    case EPERM:
        return "cannot write " + quoted +
               ": it belongs to another user, and replacing it would make it yours";
    case EISDIR:
        return "cannot write " + quoted + ": it is a directory";
    case EINVAL:
        return "cannot write " + quoted + ": it is not a file, a FIFO or a device";
    default:
        return "cannot write " + quoted + ": " + std::strerror(code);
    }
}

// Two hard links to one file count as the same file, and a path that cannot be examined makes the
// answer false.
bool VSK_SameFile(const std::string& first, const std::string& second) {
    struct stat a, b;
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && SameInode(a, b);
}

// ---- replacing and writing in place

int VSK_OpenReplacement(const VSK_OUTPUT_TARGET& target, std::string* scratch) {
    std::string directory;
    // The scratch file must share the target's directory, because rename cannot move a file to
    // another file system.
    SplitFileName(target.path, &directory, nullptr, nullptr, nullptr);
    const int handle = VSK_CreateScratchFile(directory, VSK_SCRATCH_OUTPUT, scratch);
    if (handle < 0)
        return -1;
    // The replacement keeps what the old file had; a new file gets what creating it gives.
    int failed = 0;
    if (target.exists) {
        // Failing to keep the group is tolerated when the file is the user's own; failing to keep
        // another user's ownership is not. The owner is set before the mode because fchown may
        // clear the set-user-ID and set-group-ID bits.
        if ((target.info.st_uid != ::geteuid() || target.info.st_gid != ::getegid()) &&
            ::fchown(handle, target.info.st_uid, target.info.st_gid) != 0 &&
            target.info.st_uid != ::geteuid())
            failed = errno;
        if (!failed && ::fchmod(handle, target.info.st_mode & 07777) != 0)
            failed = errno;
    } else if (::fchmod(handle, VSK_NewFileMode()) != 0) {
        failed = errno;
    }
    if (failed) {
        ::unlink(scratch->c_str());
        ::close(handle);
        scratch->clear();
        // unlink and close may have changed errno, so the first failure is put back for the
        // caller.
        errno = failed;
        return -1;
    }
    return handle;
}

int VSK_PlaceReplacement(const std::string& scratch, const VSK_OUTPUT_TARGET& target) {
    // rename swaps the name in one step: whoever opens the path gets the whole old file or the
    // whole new one.
    if (::rename(scratch.c_str(), target.path.c_str()) != 0)
        return errno;
    std::string directory;
    SplitFileName(target.path, &directory, nullptr, nullptr, nullptr);
    // Trouble here is not reported, since the new file is already in place under its name.
    VSK_SyncDirectory(directory);
    return 0;
}

int VSK_OpenInPlace(const VSK_OUTPUT_TARGET& target, bool alsoRead) {
    // A duplicate lets the caller close its descriptor while the process's own stream stays open.
    // `alsoRead` has no effect here, as the duplicate keeps the access the stream was opened with.
    if (target.kind == VSK_OUTPUT_KIND::STREAM)
        return ::fcntl(target.stream, F_DUPFD_CLOEXEC, 0);
    // Without O_CREAT, a FIFO or device that has vanished gives an error instead of leaving a
    // regular file in its place.
    return ::open(target.path.c_str(), (alsoRead ? O_RDWR : O_WRONLY) | O_NOCTTY | O_CLOEXEC);
}

// ---- writing

VSK_OUTPUT_FILE::VSK_OUTPUT_FILE(std::string outputPath) : path(std::move(outputPath)) {}

VSK_OUTPUT_FILE::~VSK_OUTPUT_FILE() {
    Discard();
}

// Brings the object back to its unprepared state and can be called repeatedly. The name is removed
// while the descriptor is still open, so the file stays locked until its name is gone.
void VSK_OUTPUT_FILE::Discard() {
    if (!scratch.empty())
        ::unlink(scratch.c_str());
    scratch.clear();
    if (scratchHandle >= 0)
        ::close(scratchHandle);
    scratchHandle = -1;
    held.clear();
    prepared = false;
}

bool VSK_OUTPUT_FILE::Prepare(const void* bytes, std::size_t size, std::string* error) {
    // Preparing again drops whatever an earlier Prepare left uncommitted.
    Discard();
    if (const int failed = VSK_ResolveOutput(path, &target)) {
        *error = VSK_OutputErrorText(path, failed);
        return false;
    }
    if (target.kind != VSK_OUTPUT_KIND::REPLACE) {
        // The bytes are copied, so the caller's buffer need not last until Commit. The stream or
        // device is not touched yet.
        held.assign(static_cast<const char*>(bytes), size);
        prepared = true;
        return true;
    }
    scratchHandle = VSK_OpenReplacement(target, &scratch);
    if (scratchHandle < 0) {
        const int failed = errno;
        *error = "cannot create a file beside \"" + path + "\": " + std::strerror(failed);
        return false;
    }
    int failed = WriteAll(scratchHandle, static_cast<const char*>(bytes), size);
    // The content is flushed before any rename, or a crash could leave the final name on an
    // incomplete file.
    if (!failed && VSK_SyncFile(scratchHandle) != 0)
        failed = errno;
    if (failed) {
        *error = VSK_OutputErrorText(path, failed);
        Discard();
        return false;
    }
    prepared = true;
    return true;
}

// Every attempt, failed or not, ends in Discard, so a second Commit needs a new Prepare.
bool VSK_OUTPUT_FILE::Commit(std::string* error) {
    if (!prepared) {
        *error = "\"" + path + "\": nothing was prepared to be written";
        return false;
    }
    int failed = 0;
    if (target.kind == VSK_OUTPUT_KIND::STREAM) {
        failed = WriteAll(target.stream, held.data(), held.size());
    } else if (target.kind == VSK_OUTPUT_KIND::DIRECT) {
        const int handle = VSK_OpenInPlace(target, false);
        if (handle < 0) {
            failed = errno;
        } else {
            failed = WriteAll(handle, held.data(), held.size());
            // close can report a write error that came late. It is called in any case, but an
            // earlier error is the one kept.
            if (::close(handle) != 0 && !failed)
                failed = errno;
        }
    } else if ((failed = VSK_PlaceReplacement(scratch, target)) == 0) {
        // The scratch name now belongs to no file of ours, so it is cleared to keep Discard from
        // unlinking it. After a failed rename it stays set, and Discard removes the file.
        scratch.clear();
    }
    if (failed)
        *error = VSK_OutputErrorText(path, failed);
    Discard();
    return failed == 0;
}

bool VSK_OUTPUT_FILE::Write(const void* bytes, std::size_t size, std::string* error) {
    return Prepare(bytes, size, error) && Commit(error);
}
