// What every fuzz target that reads files needs: a scratch directory for the process (in
// memory where /dev/shm allows, since inputs may be saved and saves sync to disk), removed
// when the fuzzer exits, and writing one input into it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

class FuzzScratchDirectory {
public:
    explicit FuzzScratchDirectory(const char* purpose) {
        struct stat info;
        const bool memory = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) &&
                            ::access("/dev/shm", W_OK) == 0;
        std::string pattern = memory ? "/dev/shm" : "/tmp";
        pattern += "/vesk-fuzz-";
        pattern += purpose;
        pattern += "-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~FuzzScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzScratchDirectory(const FuzzScratchDirectory&) = delete;
    FuzzScratchDirectory& operator=(const FuzzScratchDirectory&) = delete;

    std::string path;
};

// Writes the fuzzer's input to `name`; false when it could not be written whole.
inline bool WriteFuzzInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
