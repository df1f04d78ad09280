/*
 * Wraps a host file descriptor with little-endian value transfers and text that passes through two
 * process-wide character maps. The mode picks the route at opening: an output goes through a
 * resolved target and perhaps a scratch file that Close syncs and moves into place, while other
 * files go straight to open(). Transfers end in ReadFully or WriteFully, which loop over short
 * counts. Typed and stored-text reads also remember their start, so that a failed one can seek
 * back. They all share the descriptor's single position.
 */
#include "storage/file.hpp"

#include "storage/scratch_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shared by every VSK_FILE in the process, so installing a map also affects files that are already
// open.
VSK_TEXT_MAP toInternalMap = nullptr;
VSK_TEXT_MAP toHostMap = nullptr;

void ToInternal(char* text, int length) {
    if (toInternalMap && length > 0)
        toInternalMap(text, length);
}

// A mode with neither access flag counts as read-only too: 0x04 alone gives true, 0x02 gives
// false, and 0x03 gives true because the read flag wins.
bool ReadOnly(int mode) {
    return (mode & VSK_FILE_READ) || !(mode & VSK_FILE_READ_WRITE);
}

// A file created for writing is an output (the header says how it is written).
bool IsOutput(int mode) {
    return !ReadOnly(mode) && (mode & VSK_FILE_CREATE);
}

// Renames `from` to `to` unless `to` exists: 0 or -1.
int RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so no other process can create the new name in
    // between. An existing name gives EEXIST, which skips the fallback and ends as -1.
    int result = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // File systems without the no-replace rename: a hard link fails just as surely when the
    // new name exists, and the old name then goes.
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = link(from.c_str(), to.c_str());
        if (result == 0 && unlink(from.c_str()) != 0) {
            // The old name could not be removed, so the new link is taken back rather than leaving
            // the file under two names.
            unlink(to.c_str());
            result = -1;
        }
    }
    return result == 0 ? 0 : -1;
}

// The host open flags for a mode. Read-only wins when both access flags are given, and a
// read-only file is never truncated (the host leaves that case undefined, and a reader has no
// business emptying a file).
int OpenFlags(int mode) {
    const bool readOnly = ReadOnly(mode);
    int flags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    // CREATE is tested first and so wins when both creation flags are set. Mode 0x02 with 0x08
    // gives O_RDWR, O_CREAT and O_CLOEXEC, which keeps the existing content.
    if (mode & VSK_FILE_CREATE)
        flags |= readOnly ? O_CREAT : O_CREAT | O_TRUNC;
    else if (mode & VSK_FILE_OPEN_OR_CREATE)
        flags |= O_CREAT;
    return flags;
}

} // namespace

void VSK_FILE::SetTextConversion(VSK_TEXT_MAP toInternal, VSK_TEXT_MAP toHost) {
    toInternalMap = toInternal;
    toHostMap = toHost;
}

// ---- opening and closing

VSK_FILE::VSK_FILE(const std::string& fileName, int fileMode)
    : name(fileName), mode(fileMode), openFlags(OpenFlags(fileMode)),
      permission(S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH) {
    // The result is dropped here; a failure shows only as a handle of -1.
    VSK_FILE::Open();
}

VSK_FILE::~VSK_FILE() {
    // The result of Close is lost here, so a caller that must know whether an output reached its
    // place has to call Close itself.
    VSK_FILE::Close();
}

int VSK_FILE::Close() {
    if (handle < 0)
        return 0;
    int result = 0;
    if (!scratch.empty()) {
        // Syncing comes first, so the old file gives way only to content the host has accepted as
        // written. If either step fails the scratch file is removed and the old file stays.
        if (VSK_SyncFile(handle) != 0 || VSK_PlaceReplacement(scratch, target) != 0) {
            unlink(scratch.c_str());
            result = -1;
        }
        scratch.clear();
    }
    if (close(handle) != 0)
        result = -1;
    // The handle is forgotten even when close reports an error: Linux has released the number by
    // then, and closing it again could hit a file opened since.
    handle = -1;
    return result;
}

int VSK_FILE::Open() {
    if (handle >= 0)
        return 0;
    if (IsOutput(mode))
        return OpenOutput();
    do
        handle = open(name.c_str(), openFlags, permission);
    while (handle < 0 && errno == EINTR);
    return handle < 0 ? 3 : 0;
}

int VSK_FILE::OpenOutput() {
    if (VSK_ResolveOutput(name, &target) != 0)
        return 3;
    // Only this branch passes scratch to be filled. For an in-place target it stays empty, and
    // Close then merely closes the descriptor.
    if (target.kind == VSK_OUTPUT_KIND::REPLACE)
        handle = VSK_OpenReplacement(target, &scratch);
    else
        handle = VSK_OpenInPlace(target, false);
    return handle < 0 ? 3 : 0;
}

// ---- transfers

int VSK_FILE::ReadFully(void* buffer, std::int64_t length) {
    // The count is returned as an int, so longer requests are refused before anything is read.
    if (handle < 0 || length < 0 || length > INT_MAX)
        return -1;
    auto* bytes = static_cast<char*>(buffer);
    std::int64_t done = 0;
    while (done < length) {
        const ssize_t count = read(handle, bytes + done, static_cast<size_t>(length - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        // The end of the file is not an error here; callers see it as a count below `length`.
        if (count == 0)
            break;
        done += count;
    }
    return static_cast<int>(done);
}

int VSK_FILE::WriteFully(const void* buffer, std::int64_t length) {
    if (handle < 0 || length < 0 || length > INT_MAX)
        return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    std::int64_t done = 0;
    while (done < length) {
        const ssize_t count = write(handle, bytes + done, static_cast<size_t>(length - done));
        if (count < 0 && errno == EINTR)
            continue;
        // A count of zero is treated as failure, since retrying it could loop forever. Bytes
        // written before the failure stay written.
        if (count <= 0)
            return -1;
        done += count;
    }
    return static_cast<int>(done);
}

int VSK_FILE::ReadValue(unsigned char* bytes, int length) {
    const std::int64_t start = Tell();
    if (start < 0)
        return -1;
    const int count = ReadFully(bytes, length);
    if (count == 0)
        return 0;
    // Covers both a host error and a partial value: with 3 bytes left, a 4-byte read gets 3, seeks
    // back and answers -1.
    if (count != length) {
        lseek(handle, start, SEEK_SET);
        return -1;
    }
    return length;
}

int VSK_FILE::WriteValue(std::uint32_t value, int length) {
    unsigned char bytes[4];
    // The lowest byte goes first, so 0x1234 with length 2 is stored as 34 12. `length` must not
    // exceed the 4 bytes of the array.
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return WriteFully(bytes, length);
}

namespace {

// Assembles a little-endian value of `length` bytes.
std::uint32_t LittleEndian(const unsigned char* bytes, int length) {
    std::uint32_t value = 0;
    // Starts from the last byte, the most significant: 34 12 gives 0x12, then 0x1234.
    for (int i = length - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

// Stores into `value` only when the whole value was read.
template <typename T> int VSK_FILE::ReadLittleEndian(T* value) {
    if (!value)
        return -1;
    unsigned char bytes[sizeof(T)];
    const int count = ReadValue(bytes, sizeof(T));
    // The cast restores the sign: bytes FF FF assemble to 65535, which becomes -1 for a 16-bit
    // signed value.
    if (count == static_cast<int>(sizeof(T)))
        *value = static_cast<T>(LittleEndian(bytes, sizeof(T)));
    return count;
}

int VSK_FILE::ReadInt8(std::int8_t* value) {
    return ReadLittleEndian(value);
}
int VSK_FILE::ReadUInt8(std::uint8_t* value) {
    return ReadLittleEndian(value);
}
int VSK_FILE::ReadInt16(std::int16_t* value) {
    return ReadLittleEndian(value);
}
int VSK_FILE::ReadUInt16(std::uint16_t* value) {
    return ReadLittleEndian(value);
}
int VSK_FILE::ReadInt32(std::int32_t* value) {
    return ReadLittleEndian(value);
}
int VSK_FILE::ReadUInt32(std::uint32_t* value) {
    return ReadLittleEndian(value);
}

int VSK_FILE::WriteInt8(std::int8_t value) {
    return WriteValue(static_cast<std::uint8_t>(value), 1);
}
int VSK_FILE::WriteUInt8(std::uint8_t value) {
    return WriteValue(value, 1);
}
int VSK_FILE::WriteInt16(std::int16_t value) {
    return WriteValue(static_cast<std::uint16_t>(value), 2);
}
int VSK_FILE::WriteUInt16(std::uint16_t value) {
    return WriteValue(value, 2);
}
int VSK_FILE::WriteInt32(std::int32_t value) {
    return WriteValue(static_cast<std::uint32_t>(value), 4);
}
int VSK_FILE::WriteUInt32(std::uint32_t value) {
    return WriteValue(value, 4);
}

int VSK_FILE::ReadBytes(void* buffer, int size, int count) {
    if (!buffer || size < 0 || count < 0)
        return -1;
    // Widened before multiplying, so 65536 times 32768 gives 2147483648, which ReadFully refuses,
    // instead of overflowing an int.
    return ReadFully(buffer, static_cast<std::int64_t>(size) * count);
}

int VSK_FILE::WriteBytes(const void* buffer, int size, int count) {
    if (!buffer || size < 0 || count < 0)
        return -1;
    return WriteFully(buffer, static_cast<std::int64_t>(size) * count);
}

// ---- text

int VSK_FILE::ReadStoredText(char* buffer, int length, std::int64_t start) {
    // `start` lies before the length word, so seeking there undoes the word as well as the text.
    if (ReadFully(buffer, length) != length) {
        buffer[0] = '\0';
        lseek(handle, start, SEEK_SET);
        return -1;
    }
    buffer[length] = '\0';
    ToInternal(buffer, length);
    // The 2 counts the length word. An empty stored text therefore answers 2, distinct from the 0
    // that means end of file.
    return length + 2;
}

int VSK_FILE::ReadText(char* buffer, int length, int capacity) {
    if (!buffer || capacity < 0)
        return -1;
    // Emptied before the remaining checks, so the early failures below also leave a terminated
    // string.
    buffer[0] = '\0';
    if (handle < 0 || length < VSK_FILE_STORED_LENGTH)
        return -1;
    const std::int64_t start = Tell();
    if (start < 0)
        return -1;
    if (length != VSK_FILE_STORED_LENGTH) {
        // Refused before any byte is read, so there is no position to restore.
        if (length > capacity)
            return -1;
        const int count = ReadFully(buffer, length);
        if (count < 0) {
            buffer[0] = '\0';
            lseek(handle, start, SEEK_SET);
            return -1;
        }
        buffer[count] = '\0';
        ToInternal(buffer, count);
        return count;
    }
    unsigned char word[2];
    const int count = ReadValue(word, 2);
    if (count <= 0)
        return count;
    const int textLength = static_cast<int>(LittleEndian(word, 2));
    if (textLength > capacity) {
        lseek(handle, start, SEEK_SET);
        return -1;
    }
    return ReadStoredText(buffer, textLength, start);
}

int VSK_FILE::ReadNewText(char** text) {
    if (!text)
        return -1;
    *text = nullptr;
    const std::int64_t start = Tell();
    if (start < 0)
        return -1;
    unsigned char word[2];
    const int count = ReadValue(word, 2);
    if (count <= 0)
        return count;
    // The length word bounds the allocation to 64 KiB, whatever the file says.
    const int textLength = static_cast<int>(LittleEndian(word, 2));
    char* buffer = new (std::nothrow) char[textLength + 1];
    // The length word has been consumed by now, so running out of memory must also seek back.
    if (!buffer) {
        lseek(handle, start, SEEK_SET);
        return -1;
    }
    const int result = ReadStoredText(buffer, textLength, start);
    if (result < 0)
        delete[] buffer;
    else
        *text = buffer;
    return result;
}

int VSK_FILE::WriteText(const char* text) {
    if (handle < 0)
        return -1;
    if (!text)
        return 0;
    std::string copy = text;
    if (toHostMap && !copy.empty())
        toHostMap(copy.data(), static_cast<int>(copy.size()));
    // Measured after the conversion and up to the first zero byte: if the map turns the b of "abc"
    // into 0, only one byte is written.
    return WriteFully(copy.data(), static_cast<std::int64_t>(std::strlen(copy.c_str())));
}

// ---- position and the host file

std::int64_t VSK_FILE::Length() const {
    struct stat status;
    if (handle < 0 || fstat(handle, &status) != 0)
        return -1;
    return status.st_size;
}

std::int64_t VSK_FILE::Seek(std::int64_t offset, int origin) {
    // Indexed by the VSK_FILE_SEEK_ values 0, 1 and 2, which is why the origin is range-checked
    // before use.
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (handle < 0 || origin < VSK_FILE_SEEK_START || origin > VSK_FILE_SEEK_END)
        return -1;
    return lseek(handle, static_cast<off_t>(offset), whence[origin]);
}

std::int64_t VSK_FILE::Tell() const {
    // Seeking by 0 reports the position without moving it. It fails on a pipe, and reads that
    // begin with Tell then answer -1.
    return handle < 0 ? -1 : lseek(handle, 0, SEEK_CUR);
}

int VSK_FILE::Rename(const std::string& newName) {
    if (!scratch.empty()) {
        // The new content is not in place yet: it takes the new name, and the old file goes
        // as a rename would have taken it away.
        if (RenameNoReplace(scratch, newName) != 0)
            return -1;
        // With scratch empty, Close no longer tries to place anything. The open descriptor follows
        // the file through the rename, so later writes still reach it.
        scratch.clear();
        unlink(name.c_str());
    } else if (RenameNoReplace(name, newName) != 0) {
        return -1;
    }
    name = newName;
    return 0;
}

int VSK_FILE::Delete() {
    if (!scratch.empty()) {
        // Neither the new content nor the old file is left.
        const int result = unlink(scratch.c_str());
        // Cleared so that Close does not try to place a file that is gone.
        scratch.clear();
        unlink(name.c_str());
        // Only the scratch file's removal decides the result, because the output may be new and
        // have no old file to delete.
        return result == 0 ? 0 : -1;
    }
    return unlink(name.c_str()) == 0 ? 0 : -1;
}
