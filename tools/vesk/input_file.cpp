// See input_file.hpp.
#include "tools/vesk/input_file.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk::tool {

namespace {

// Vets host files by name and reads them whole into memory under a size limit. Both public
// functions answer with a string that is empty on success and otherwise holds the reason, ready to
// follow a file name in a message. One looks at a path without opening it; the other checks the
// descriptor it has opened and then reads through it.
const char NOT_REGULAR[] = "not a regular file (pipes, devices and directories are refused)";

// The shift drops any fraction: 16777216 bytes give "16 MiB", and a limit below 1048576 would read
// as "0 MiB".
std::string MebibytesOf(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

} // namespace

std::string StorageFileProblem(const std::string& name) {
    if (name.empty())
        return "the file name is empty";
    struct stat status;
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(name.c_str(), &status) != 0)
        return errno == ENOENT ? "" : std::strerror(errno);
    return S_ISREG(status.st_mode) ? "" : NOT_REGULAR;
}

std::string ReadInputFile(const std::string& name, std::size_t limit,
                          std::vector<std::uint8_t>* bytes) {
    if (name.empty())
        return "the file name is empty";
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::strerror(errno);
    std::string problem;
    struct stat status;
    // Asking the descriptor rather than the name means the file checked is the file read.
    if (::fstat(fd, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = NOT_REGULAR;
    else if (static_cast<std::uintmax_t>(status.st_size) > limit)
        problem = "larger than the " + MebibytesOf(limit) + " an input may be";
    std::vector<std::uint8_t> read;
    std::uint8_t buffer[65536];
    // A problem found above skips the loop, so each path after the open reaches the one close
    // below.
    while (problem.empty()) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = std::strerror(errno);
        } else if (got == 0) {
            break;
        } else if (read.size() + static_cast<std::size_t>(got) > limit) {
            // The file grew while it was read.
            problem = "larger than the " + MebibytesOf(limit) + " an input may be";
        } else {
            read.insert(read.end(), buffer, buffer + got);
        }
    }
    ::close(fd);
    // On failure the caller's vector keeps what it held.
    if (problem.empty())
        *bytes = std::move(read);
    return problem;
}

} // namespace vesk::tool
