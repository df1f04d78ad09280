/*
 * Reads byte ranges at explicit offsets with pread, so the descriptor's own position is neither
 * used nor moved. VSK_ReadFileAt insists on the whole range. VSK_READ_AHEAD::Read answers from
 * cached windows, filling one on a miss, and hands ranges that do not fit a window to
 * VSK_ReadFileAt.
 */
#include "storage/file_read.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Reads up to `length` bytes at `offset` into `buffer`, fewer only at the end of the file;
// `got` receives the count. 0, or an errno value.
int ReadUpTo(int handle, std::uint64_t offset, std::uint8_t* buffer, std::size_t length,
             std::size_t* got) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t read =
            ::pread(handle, buffer + done, length - done, static_cast<off_t>(offset + done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return errno;
        if (read == 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    *got = done;
    return 0;
}

} // namespace

int VSK_ReadFileAt(int handle, std::uint64_t offset, void* buffer, std::size_t length) {
    std::size_t got = 0;
    if (const int failed =
            ReadUpTo(handle, offset, static_cast<std::uint8_t*>(buffer), length, &got))
        return failed;
    // A short count means the file ended inside the range, which is reported apart from errno
    // values.
    return got == length ? 0 : VSK_READ_PAST_END;
}

int VSK_READ_AHEAD::Read(int handle, std::uint64_t offset, void* buffer, std::size_t length) {
    Window* window = nullptr;
    for (Window& candidate : windows_) {
        if (candidate.Holds(offset, length)) {
            window = &candidate;
            break;
        }
    }
    if (!window) {
        // Rounds down to a multiple of BACK_BYTES, so the window also holds bytes just before the
        // request.
        const std::uint64_t start = offset / BACK_BYTES * BACK_BYTES;
        if (length > WINDOW_BYTES - (offset - start))
            return VSK_ReadFileAt(handle, offset, buffer, length);
        // Picks the window with the smallest stamp, the one least recently used.
        window = &windows_[0];
        for (Window& candidate : windows_)
            if (candidate.used < window->used)
                window = &candidate;
        if (!window->bytes)
            window->bytes = std::make_unique<std::uint8_t[]>(WINDOW_BYTES);
        window->length = 0; // a failed fill leaves no stale bytes behind
        std::size_t got = 0;
        if (const int failed = ReadUpTo(handle, start, window->bytes.get(), WINDOW_BYTES, &got))
            return failed;
        window->start = start;
        window->length = got;
        // Near the end of the file the window may be short. It stays valid for later requests even
        // when this one reaches past it.
        if (!window->Holds(offset, length))
            return VSK_READ_PAST_END;
    }
    window->used = ++clock_;
    std::memcpy(buffer, window->bytes.get() + (offset - window->start), length);
    return 0;
}
