// VSK_FILE: a plain host file with typed little-endian reads and writes and text that crosses
// between the host code page and the library's ISO 8859-1. The text import and export files
// and the image file formats build on it.
//
// A file opened with VSK_FILE_CREATE for writing is an output, written as every output is
// (storage/output_file.hpp): "-" is standard output, a FIFO or device is written in place, a
// link is followed, and a file is replaced whole: the bytes go to a scratch file beside it,
// which takes its place (keeping its mode and owner) at Close, so the old file stays whole
// until then and a failure never leaves half of it; a file the user could not write in place
// is not opened.
//
// It is not a storage file (that is VSK_STORAGE) and knows no resource format. The character
// map itself belongs to the international layer, which installs it with SetTextConversion;
// until then text passes unchanged.
#pragma once

#include "storage/output_file.hpp"

#include <cstdint>
#include <string>

// Mode flags given to the constructor.
constexpr int VSK_FILE_READ = 0x01;           // read only (wins over VSK_FILE_READ_WRITE)
constexpr int VSK_FILE_READ_WRITE = 0x02;     // read and write
constexpr int VSK_FILE_CREATE = 0x04;         // create, or truncate an existing file
constexpr int VSK_FILE_OPEN_OR_CREATE = 0x08; // create when missing, else keep the content
constexpr int VSK_FILE_BINARY = 0x100;        // bytes pass unchanged
constexpr int VSK_FILE_TEXT = 0x200;          // the same as binary: this host has one line end

// Origins of Seek.
constexpr int VSK_FILE_SEEK_START = 0;
constexpr int VSK_FILE_SEEK_CURRENT = 1;
constexpr int VSK_FILE_SEEK_END = 2;

// The `length` of ReadText that says a 16-bit length word comes first in the file.
constexpr int VSK_FILE_STORED_LENGTH = -1;

// Converts `length` bytes of text in place, one byte at a time (a character map).
using VSK_TEXT_MAP = void (*)(char* text, int length);

// Invariants:
//   1. handle is -1 exactly when the file is closed; every read and write of a closed file
//      answers -1 and touches nothing.
//   2. A typed or text read that cannot complete (the file ends inside the value, or the
//      text does not fit) leaves the file position and the caller's variable as they were.
//   3. scratch is set only while an output that replaces a file is open; Close puts it in
//      place or removes it, so no scratch file outlives the VSK_FILE.
class VSK_FILE {
public:
    // Opens `fileName` with `fileMode` (the flags above). A failed open leaves handle -1; the
    // caller finds out through Handle() or through reads and writes that answer -1.
    VSK_FILE(const std::string& fileName, int fileMode);
    VSK_FILE(const VSK_FILE&) = delete;
    VSK_FILE& operator=(const VSK_FILE&) = delete;
    virtual ~VSK_FILE();

    // Closes the host file; 0, or -1 when the host reports an error. Closing a closed file
    // answers 0.
    virtual int Close();
    // Opens the host file when it is closed: 0 when it is open afterwards, 3 when the open
    // failed. Read-only opens never truncate, whatever the mode says.
    virtual int Open();

    // ---- reading
    // Typed reads answer the size of the value, 0 at the end of the file, or -1 (the file ends
    // inside the value, or a host error). Values are little-endian in the file.

    virtual int ReadInt8(std::int8_t* value);
    virtual int ReadUInt8(std::uint8_t* value);
    virtual int ReadInt16(std::int16_t* value);
    virtual int ReadUInt16(std::uint16_t* value);
    virtual int ReadInt32(std::int32_t* value);
    virtual int ReadUInt32(std::uint32_t* value);
    // Reads text into `buffer`, which holds `capacity` + 1 bytes, terminates it and converts it
    // from the host code page. With `length` VSK_FILE_STORED_LENGTH a 16-bit length word comes
    // first and the whole text must be there; otherwise up to `length` bytes are read (fewer
    // at the end of the file). Answers the bytes consumed from the file (length word
    // included), 0 at the end of the file. Fails with -1, an empty buffer and the position
    // unchanged when the text is longer than `capacity`, when the file ends inside the length
    // word or the stored text, or on a host error: a following ReadNewText can then read a
    // text that was only too long.
    virtual int ReadText(char* buffer, int length, int capacity);
    // Reads a 16-bit length and that many bytes of text into new[]-allocated memory of
    // length + 1 bytes (the caller delete[]s it), converted as ReadText does. Answers the bytes
    // consumed; 0 and a null *text at the end of the file; on failure -1, a null *text and
    // the position unchanged.
    virtual int ReadNewText(char** text);
    // Reads size * count bytes into `buffer`; answers the bytes read (fewer at the end of the
    // file) or -1.
    virtual int ReadBytes(void* buffer, int size, int count);

    // ---- writing
    // Writes answer the bytes written or -1.

    virtual int WriteInt8(std::int8_t value);
    virtual int WriteUInt8(std::uint8_t value);
    virtual int WriteInt16(std::int16_t value);
    virtual int WriteUInt16(std::uint16_t value);
    virtual int WriteInt32(std::int32_t value);
    virtual int WriteUInt32(std::uint32_t value);
    // Writes the characters of `text` converted to the host code page (no length word, no
    // terminator). The caller's text is not changed: a copy is converted. A character the
    // map turns into 0 ends the text. A null text writes nothing and answers 0.
    virtual int WriteText(const char* text);
    virtual int WriteBytes(const void* buffer, int size, int count);

    // ---- position and the host file

    // The file's size in bytes (the position is kept), or -1.
    std::int64_t Length() const;
    // Moves to `offset` from `origin` (VSK_FILE_SEEK_*); answers the new position or -1.
    std::int64_t Seek(std::int64_t offset, int origin);
    std::int64_t Tell() const;
    // Renames the host file and keeps the new name; 0, or -1 when the host refuses. An
    // existing file under `newName` is never replaced: the rename then fails. An output not
    // yet closed is put under the new name, and the file it would have replaced goes.
    int Rename(const std::string& newName);
    // Deletes the host file (an open handle stays usable until Close); 0 or -1. For an output
    // not yet closed, the file it would have replaced goes too.
    int Delete();

    const std::string& Name() const { return name; }
    int Mode() const { return mode; }
    int Handle() const { return handle; }
    // A code kept for the file's users; VSK_FILE itself never sets it.
    int Error() const { return error; }
    void SetError(int code) { error = code; }

    // Installs the process-wide character map used by the text operations: `toInternal`
    // converts what is read, `toHost` what is written. The international layer installs the
    // system character map at start-up; a null function passes text unchanged (the default).
    static void SetTextConversion(VSK_TEXT_MAP toInternal, VSK_TEXT_MAP toHost);

private:
    // Reads exactly `length` bytes or restores the position and answers -1; 0 at the end.
    int ReadValue(unsigned char* bytes, int length);
    template <typename T> int ReadLittleEndian(T* value);
    int WriteValue(std::uint32_t value, int length);
    int ReadFully(void* buffer, std::int64_t length);
    int WriteFully(const void* buffer, std::int64_t length);
    // Reads a stored text of a known length into `buffer` (length + 1 bytes) and converts it.
    int ReadStoredText(char* buffer, int length, std::int64_t start);
    // Opens an output (see the top of this file): 0, or 3 when it cannot be written.
    int OpenOutput();

    int error = 0;
    std::string name;
    int mode;
    int openFlags;
    int permission;
    int handle = -1;
    VSK_OUTPUT_TARGET target; // of an output
    std::string scratch;      // the replacement an output is written to, until Close
};
