// Host text files of import and export (text_file_io.hpp).
#include "designer/text/text_file_io.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk::textfile {

std::string ReadHostTextFile(const std::string& name, std::string* bytes) {
    struct stat status;
    if (::stat(name.c_str(), &status) != 0)
        return std::strerror(errno);
    // Tested before opening, since opening a pipe could block until a writer appears.
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (static_cast<std::uintmax_t>(status.st_size) > MOST_TEXT_FILE_BYTES)
        return "larger than a text file of resources may be";
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return std::strerror(errno);
    std::string read;
    char buffer[65536];
    // The last read usually comes up short and sets the fail state, so gcount decides whether its
    // bytes are still to be appended.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        read.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked again while reading, because the file may have grown since stat. `bytes` is
        // assigned only after the whole read succeeds.
        if (read.size() > MOST_TEXT_FILE_BYTES)
            return "larger than a text file of resources may be";
    }
    if (in.bad())
        return "it cannot be read";
    *bytes = std::move(read);
    return "";
}

std::string WriteHostTextFile(const std::string& name, std::string_view bytes) {
    // The temporary file lies in the same directory as `name`, so the rename stays within one file
    // system and replaces the old file in one step. mkstemp puts the real name into this string,
    // which the rename and the removal use later.
    std::string temporary = name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return std::strerror(errno);
    std::size_t written = 0;
    std::string problem;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what was taken; an
        // interrupted call is simply repeated.
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            problem = std::strerror(errno);
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    // A text file is for people: readable as any file they make.
    if (problem.empty() && ::fchmod(fd, 0644) != 0)
        problem = std::strerror(errno);
    // Closed on failure as well. close can report a delayed write error, which must stop the
    // rename, but an earlier problem is the one returned.
    if (::close(fd) != 0 && problem.empty())
        problem = std::strerror(errno);
    if (problem.empty() && std::rename(temporary.c_str(), name.c_str()) != 0)
        problem = std::strerror(errno);
    if (!problem.empty())
        std::remove(temporary.c_str());
    return problem;
}

bool IsTextFileName(const std::string& name) {
    // Keeps the subtraction below from wrapping around for short names.
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    // Only A to Z are changed, whatever the locale, so "NOTES.TXT" matches.
    for (char& c : end)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".txt";
}

} // namespace vesk::textfile
