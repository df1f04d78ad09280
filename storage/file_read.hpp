// Reading a host file at given offsets, straight or through a read-ahead window.
//
// A read-only storage reads its file in small pieces (256-byte blocks, inode clusters) that
// mostly follow one another, since objects and their inodes are appended in the order they were
// written. One pread per piece costs far more in system calls than the bytes are worth, so such
// a storage reads through windows: one pread fills a window of WINDOW_BYTES around the first
// piece asked for, and the pieces near it are copied from there. Reading a directory's objects
// also goes back to a few places again and again (the root, the directory, their inodes), so
// there are a few windows, the least recently used one filled anew. Windows are only for a file
// that nothing writes through this reader: a read-write storage writes its working file and
// reads straight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// What a read answers besides 0 (done) and an errno value: the file ends before the bytes
// asked for.
constexpr int VSK_READ_PAST_END = -1;

// Reads exactly `length` bytes at `offset` of the open host file `handle`: 0, an errno value,
// or VSK_READ_PAST_END.
int VSK_ReadFileAt(int handle, std::uint64_t offset, void* buffer, std::size_t length);

class VSK_READ_AHEAD {
public:
    static constexpr std::size_t WINDOW_BYTES = 64 * 1024;
    static constexpr int WINDOWS = 4;
    // A window starts this far before the piece that fills it, at most (rounded down to a
    // multiple of it), for pieces read a little backwards.
    static constexpr std::size_t BACK_BYTES = 16 * 1024;

    // As VSK_ReadFileAt, the bytes copied from a window when one holds them all; otherwise the
    // least recently used window is filled anew around `offset` (a piece too large for a
    // window is read straight). Answers as VSK_ReadFileAt.
    int Read(int handle, std::uint64_t offset, void* buffer, std::size_t length);

private:
    struct Window {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::uint64_t start = 0; // file offset of bytes[0]
        std::size_t length = 0;  // bytes of the file held (fewer at its end)
        std::uint64_t used = 0;  // when it last served a read
        bool Holds(std::uint64_t offset, std::size_t count) const {
            return offset >= start && offset - start <= length &&
                   count <= length - (offset - start);
        }
    };
    Window windows_[WINDOWS];
    std::uint64_t clock_ = 0;
};
