// Field readers and writers for the records of international resources (message tables,
// locales, decoration sets): typed values over an object stream with one sticky error.
//
// A record read from a file is hostile: a value the object ends inside, or a string longer
// than the field it goes into, fails the read with error 9 and stops it, so a bad field never
// shifts the fields after it. What a record means is the resource classes' business.
#pragma once

#include <cstdint>

class VSK_STORAGE_OBJECT_READ_ONLY;
class VSK_STORAGE_OBJECT;

class VSK_I18N_READER {
public:
    explicit VSK_I18N_READER(VSK_STORAGE_OBJECT_READ_ONLY* stream);

    // Each answers false once any read has failed; the value is then left as it was.
    bool Int16(std::int16_t* value);
    bool UInt16(std::uint16_t* value);
    bool UInt32(std::uint32_t* value);
    bool Bytes(void* buffer, int count);
    // A string into `buffer` of `capacity` + 1 bytes; a longer one fails.
    bool Text(char* buffer, int capacity);
    // A string into new[] memory the caller delete[]s; an empty one gives an empty text, or a
    // null one with `emptyAsNull`.
    bool NewText(char** text, bool emptyAsNull = false);

    // Bytes left in the object: a count is checked against it before anything is allocated.
    std::uint32_t Remaining() const;
    // Fails the read (error 9) unless `count` records of at least `recordSize` bytes fit.
    bool CheckCount(std::uint32_t count, std::uint32_t recordSize);

    // Fails the read as damaged (9): for a value the record cannot hold.
    bool Reject();

    // 0, or the first failure: the stream's error, or 9 for a short or over-long value.
    int Error() const { return error; }

private:
    bool Fail();

    VSK_STORAGE_OBJECT_READ_ONLY* stream;
    int error = 0;
};

class VSK_I18N_WRITER {
public:
    explicit VSK_I18N_WRITER(VSK_STORAGE_OBJECT* stream);

    bool Int16(std::int16_t value);
    bool UInt16(std::uint16_t value);
    bool UInt32(std::uint32_t value);
    bool Bytes(const void* buffer, int count);
    // A null text is written as the empty string.
    bool Text(const char* text);
    // Fails with error 14 when `count` does not fit a 16-bit count.
    bool Count(std::int64_t count);

    // 0, or the first failure: the stream's error, or 14 for a value beyond the format.
    int Error() const { return error; }

private:
    bool Check(int written, int expected);

    VSK_STORAGE_OBJECT* stream;
    int error = 0;
};
