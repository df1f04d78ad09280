/*
 * Replaces a file by writing its new text to a uniquely named sibling and renaming that over the
 * target. Prepare does the creating, writing and flushing; Commit does the one rename. Both share
 * `temporary`, the sibling's path while it waits: Prepare sets it, and Commit or Discard clears
 * it. Commit therefore needs a successful Prepare before it, and the destructor removes a sibling
 * that was not committed.
 */
#include "designer/files/code_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string SystemError(const std::string& what, const std::string& path, int code) {
    return what + " \"" + path + "\": " + std::strerror(code);
}

// Writes all of `text` to `fd`; 0 or the errno of the failure.
int WriteAll(int fd, const std::string& text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than asked for, so the loop moves on by what was taken and
        // tries the rest.
        const ssize_t done = ::write(fd, at, left);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        at += done;
        left -= static_cast<std::size_t>(done);
    }
    return 0;
}

} // namespace

DGN_CODE_FILE::DGN_CODE_FILE(std::string targetPath) : target(std::move(targetPath)) {}

DGN_CODE_FILE::~DGN_CODE_FILE() {
    Discard();
}

void DGN_CODE_FILE::Discard() {
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    temporary.clear();
}

bool DGN_CODE_FILE::Prepare(const std::string& text, std::string* error) {
    Discard();
    // A rename cannot replace a directory: found now, before any caller commits anything.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        *error = SystemError("cannot replace", target, EISDIR);
        return false;
    }
    const std::size_t slash = target.rfind('/');
    std::string name = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                       ".vesk-gen-XXXXXX";
    // mkstemp replaces the six X's in place, so `name` holds the real path afterwards.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        *error = SystemError("cannot create a file beside", target, errno);
        return false;
    }
    temporary = name;
    // mkstemp makes the file private; generated source gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    int failed = ::fchmod(fd, 0666 & ~mask) != 0 ? errno : 0;
    if (!failed)
        failed = WriteAll(fd, text);
    // Flushed before any rename, so that the target's name is not given to text still waiting in
    // memory.
    if (!failed && ::fsync(fd) != 0)
        failed = errno;
    if (::close(fd) != 0 && !failed)
        failed = errno;
    if (failed) {
        *error = SystemError("cannot write", target, failed);
        Discard();
        return false;
    }
    return true;
}

bool DGN_CODE_FILE::Commit(std::string* error) {
    if (temporary.empty()) {
        *error = "\"" + target + "\": nothing was prepared to be written";
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        *error = SystemError("cannot replace", target, errno);
        Discard();
        return false;
    }
    // The rename used up this path; clearing it keeps the destructor from unlinking it.
    temporary.clear();
    return true;
}

bool DGN_CODE_FILE::Write(const std::string& text, std::string* error) {
    return Prepare(text, error) && Commit(error);
}
