// What the storage benchmarks share: the shape and the bytes of the comparison workload, an
// order-sensitive checksum, a scratch directory on a real disk, and the file copies that a
// save is measured against.
//
// This is benchmark support only: nothing here is used by the library, and nothing here
// checks the library's correctness beyond what a benchmark needs to trust its own numbers.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace vesk::bench {

// Concatenation without `literal + std::string`, which g++ 12 at -O3 flags with a false
// -Wrestrict.
inline std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts)
        joined.append(part);
    return joined;
}

// ---- the workload

constexpr int DIRECTORIES = 100;
constexpr int OBJECTS_PER_DIRECTORY = 100;
constexpr int OBJECT_SIZE = 300;
constexpr int OVERWRITES = 100;

// Zero-padded so that the byte order of names is the creation order: a table sorted on
// (dir, name) and the storage's directories, which keep creation order, list alike.
inline std::string DirectoryName(int d) {
    char text[16];
    std::snprintf(text, sizeof text, "D%03d", d);
    return text;
}

inline std::string ObjectName(int o) {
    char text[16];
    std::snprintf(text, sizeof text, "O%03d", o);
    return text;
}

// The object that overwrite k replaces: one per directory, at a different place in each.
inline int OverwrittenObject(int k) {
    return (k * 37 + 11) % OBJECTS_PER_DIRECTORY;
}

// Deterministic, object-specific bytes, so that a checksum also catches objects that were
// swapped or read from the wrong place. `generation` 1 is the content after the overwrite.
inline void FillObject(int d, int o, int generation, std::uint8_t* out, int size) {
    std::uint64_t x = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(d * 1000 + o + 1) +
                      static_cast<std::uint64_t>(generation) * 0xD1B54A32D192ED03ull;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        out[i] = static_cast<std::uint8_t>(x >> 24);
    }
}

// 64-bit FNV-1a: order-sensitive, so both sides must read the same bytes in the same order.
struct Checksum {
    std::uint64_t value = 0xCBF29CE484222325ull;
    void Add(const void* data, std::size_t length) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < length; ++i) {
            value ^= bytes[i];
            value *= 0x100000001B3ull;
        }
    }
};

// The checksum every correct read of the whole workload produces: each object's name, its
// length and its bytes, directory by directory.
inline std::uint64_t ExpectedChecksum(bool afterOverwrite) {
    Checksum sum;
    std::vector<std::uint8_t> data(OBJECT_SIZE);
    for (int d = 0; d < DIRECTORIES; ++d) {
        for (int o = 0; o < OBJECTS_PER_DIRECTORY; ++o) {
            const int generation = afterOverwrite && OverwrittenObject(d) == o ? 1 : 0;
            FillObject(d, o, generation, data.data(), OBJECT_SIZE);
            const std::string name = Cat({DirectoryName(d), "/", ObjectName(o)});
            const std::uint32_t length = OBJECT_SIZE;
            sum.Add(name.data(), name.size());
            sum.Add(&length, sizeof length);
            sum.Add(data.data(), data.size());
        }
    }
    return sum.value;
}

// ---- time and place

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A fresh directory, removed with its content at the end. It lies under TMPDIR (else /tmp),
// which must be a disk and not tmpfs for the fsync figures to mean anything.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const char* prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / Cat({prefix, "XXXXXX"})).string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    bool Ok() const { return !path.empty(); }
    std::string operator/(const std::string& name) const { return Cat({path, "/", name}); }

    std::string path;
};

// ---- the copy a save is measured against

enum class Durability { PLAIN, FSYNC };

// Copies `from` to a new file that then replaces `to`, as cp + mv would: read/write in
// 64 KiB chunks. With FSYNC the data and the directory entry reach the disk, the same
// guarantee a storage save gives. 0, or the errno of the first failure.
inline int CopyFile(const std::string& from, const std::string& to, Durability durability) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const std::string fresh = Cat({to, ".copying"});
    const int out = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        const int failed = errno;
        ::close(in);
        return failed;
    }
    static std::vector<char> buffer(65536);
    int failed = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            failed = got < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < got && !failed;) {
            const ssize_t put =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                failed = put < 0 ? errno : EIO;
            else
                done += put;
        }
        if (failed)
            break;
    }
    if (!failed && durability == Durability::FSYNC && ::fsync(out) != 0)
        failed = errno;
    if (::close(out) != 0 && !failed)
        failed = errno;
    ::close(in);
    if (!failed && ::rename(fresh.c_str(), to.c_str()) != 0)
        failed = errno;
    if (failed) {
        ::unlink(fresh.c_str());
        return failed;
    }
    if (durability == Durability::FSYNC) {
        const std::string directory = std::filesystem::path(to).parent_path().string();
        const int handle =
            ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle >= 0) {
            ::fsync(handle);
            ::close(handle);
        }
    }
    return 0;
}

} // namespace vesk::bench
