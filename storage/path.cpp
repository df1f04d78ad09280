#include "storage/path.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

UI_PATH* UI_PATH::searchPath = nullptr;

namespace {

constexpr char SEPARATOR = '/';
constexpr char OBJECT_SEPARATOR = '~';

// The current directory, or false when the host cannot tell it (deleted, or unreachable).
bool CurrentDirectory(std::string& directory) {
    std::string buffer(256, '\0');
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return false;
        buffer.resize(buffer.size() * 2);
    }
    directory.assign(buffer.c_str());
    return true;
}

// Where the directory part of `name` ends and the file name begins: the directory is
// name[0, directoryEnd), the file name starts at nameStart.
struct DIRECTORY_SPLIT {
    std::string::size_type directoryEnd;
    std::string::size_type nameStart;
};

DIRECTORY_SPLIT SplitDirectory(const std::string& name) {
    const auto separator = name.rfind(SEPARATOR);
    if (separator == std::string::npos)
        return {0, 0};
    // The root keeps its separator: "/DEMO.DAT" lies in "/", not in "".
    return {separator == 0 ? 1 : separator, separator + 1};
}

// Opens `name` with `flags` and answers whether it is a regular file; nothing is written.
// O_NONBLOCK keeps a FIFO from stalling the probe.
bool OpensAsRegularFile(const std::string& name, int flags) {
    const int handle = open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat status;
    const bool regular = fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
    close(handle);
    return regular;
}

} // namespace

// ---- file-name helpers

void SplitFileName(const std::string& fullName, std::string* directory, std::string* fileName,
                   std::string* objectName, std::string* objectPath) {
    // A copy, so that an output may be the input itself.
    const std::string name = fullName;
    const DIRECTORY_SPLIT split = SplitDirectory(name);
    const auto firstTilde = name.find(OBJECT_SEPARATOR, split.nameStart);
    const auto lastTilde = name.rfind(OBJECT_SEPARATOR);
    const bool hasObject = firstTilde != std::string::npos;

    if (directory)
        *directory = name.substr(0, split.directoryEnd);
    if (fileName)
        *fileName = name.substr(split.nameStart,
                                hasObject ? firstTilde - split.nameStart : std::string::npos);
    if (objectPath)
        *objectPath = hasObject && lastTilde != firstTilde
                          ? name.substr(firstTilde, lastTilde - firstTilde)
                          : std::string();
    if (objectName)
        *objectName = hasObject ? name.substr(lastTilde + 1) : std::string();
}

std::string JoinFileName(const std::string& directory, const std::string& name,
                         const char* extension) {
    std::string result = directory;
    if (!result.empty() && result.back() != SEPARATOR)
        result += SEPARATOR;
    result += name;
    if (extension)
        ChangeExtension(result, extension);
    return result;
}

void ChangeExtension(std::string& name, const char* extension) {
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot >= SplitDirectory(name).nameStart)
        name.erase(dot);
    if (extension)
        name += extension;
}

std::string BareFileName(const std::string& path) {
    return path.substr(SplitDirectory(path).nameStart);
}

void MakeFullDirectory(std::string& directory) {
    if (!directory.empty() && directory.front() == SEPARATOR)
        return;
    std::string current;
    if (CurrentDirectory(current))
        directory = JoinFileName(current, directory);
}

int CanUseFile(const std::string& name, int forWriting) {
    if (name.empty())
        return 0;
    if (OpensAsRegularFile(name, O_RDWR))
        return 1;
    if (OpensAsRegularFile(name, O_RDONLY))
        return forWriting ? 0 : 1;
    if (!forWriting)
        return 0;
    const int handle = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (handle >= 0) {
        close(handle);
        unlink(name.c_str());
        return 1;
    }
    // Something exists under the name although neither open worked a moment ago: usable only
    // if it has become a file that opens for writing (it may have just been created).
    return errno == EEXIST && OpensAsRegularFile(name, O_RDWR) ? 1 : 0;
}

// ---- search path

UI_PATH::UI_PATH(const char* programPath, bool rememberCurrentDirectory) {
    if (rememberCurrentDirectory) {
        std::string here;
        CurrentDirectory(here);
        Add(new UI_PATH_ELEMENT(here));
    }
    if (programPath) {
        const std::string program = programPath;
        Add(new UI_PATH_ELEMENT(program.substr(0, SplitDirectory(program).directoryEnd)));
    }
    AddEntries("VESK_PATH");
    AddEntries("PATH");
}

void UI_PATH::AddEntries(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value)
        return;
    const std::string entries = value;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = entries.find(':', start);
        Add(new UI_PATH_ELEMENT(entries.substr(start, end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}
