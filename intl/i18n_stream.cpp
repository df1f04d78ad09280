// Field readers and writers of international resource records.
#include "intl/i18n_stream.hpp"

#include "storage/object.hpp"

#include <cstring>

// ---- reading

VSK_I18N_READER::VSK_I18N_READER(VSK_STORAGE_OBJECT_READ_ONLY* source) : stream(source) {
    // With a null stream the error is set from the start, and each read tests the error before
    // touching the stream, so the pointer is never followed.
    if (!stream)
        error = VSK_ERROR_NOT_OPEN;
    else if (stream->error)
        error = stream->error;
}

// Always answers false, so a read can end in "|| Fail()". The first error is kept, and the
// stream's own error goes before the general one.
bool VSK_I18N_READER::Fail() {
    if (!error)
        error = stream && stream->error ? stream->error : VSK_ERROR_INVALID;
    return false;
}

bool VSK_I18N_READER::Reject() {
    if (!error)
        error = VSK_ERROR_INVALID;
    return false;
}

bool VSK_I18N_READER::Int16(std::int16_t* value) {
    // The error is tested first, so after a failure the stream is not read again. An answer other
    // than the full 2 bytes counts as a failure.
    return !error && (stream->ReadInt16(value) == 2 || Fail());
}

bool VSK_I18N_READER::UInt16(std::uint16_t* value) {
    return !error && (stream->ReadUInt16(value) == 2 || Fail());
}

bool VSK_I18N_READER::UInt32(std::uint32_t* value) {
    return !error && (stream->ReadUInt32(value) == 4 || Fail());
}

bool VSK_I18N_READER::Bytes(void* buffer, int count) {
    return !error && (count == 0 || stream->ReadBytes(buffer, 1, count) == count || Fail());
}

bool VSK_I18N_READER::Text(char* buffer, int capacity) {
    if (error)
        return false;
    // ReadString refuses a string longer than the field without consuming it; reading on
    // would take its length word for the next field, so the record is damaged here.
    char scratch[256];
    // A capacity of 255 still fits with its NUL; 256 is refused before anything is read.
    if (capacity + 1 > static_cast<int>(sizeof scratch))
        return Fail();
    // The answer includes the two-byte length word, so an empty string gives 2 and less means
    // failure.
    if (stream->ReadString(scratch, capacity) < 2)
        return Fail();
    std::memcpy(buffer, scratch, std::strlen(scratch) + 1);
    return true;
}

bool VSK_I18N_READER::NewText(char** text, bool emptyAsNull) {
    if (error)
        return false;
    char* read = nullptr;
    if (stream->ReadNewString(&read) < 2)
        return Fail();
    // An empty string can leave the pointer null; one NUL byte stands in, which the caller must
    // delete[] too.
    if (!read && !emptyAsNull)
        read = new char[1]{'\0'};
    *text = read;
    return true;
}

std::uint32_t VSK_I18N_READER::Remaining() const {
    if (!stream)
        return 0;
    const std::uint32_t size = stream->Size();
    // A position past the end gives 0, where the unsigned subtraction would wrap to a huge count.
    return stream->position < size ? size - stream->position : 0;
}

bool VSK_I18N_READER::CheckCount(std::uint32_t count, std::uint32_t recordSize) {
    if (error)
        return false;
    // The product needs 64 bits: 0x40000000 records of 4 bytes would wrap to 0 in 32 bits and
    // pass.
    if (static_cast<std::uint64_t>(count) * recordSize > Remaining()) {
        error = VSK_ERROR_INVALID;
        return false;
    }
    return true;
}

// ---- writing

VSK_I18N_WRITER::VSK_I18N_WRITER(VSK_STORAGE_OBJECT* target) : stream(target) {
    if (!stream)
        error = VSK_ERROR_NOT_OPEN;
    else if (stream->error)
        error = stream->error;
}

// Callers test the error first, so the stream is not null here.
bool VSK_I18N_WRITER::Check(int written, int expected) {
    if (written == expected)
        return true;
    if (!error)
        error = stream->error ? stream->error : VSK_ERROR_NOT_PERMITTED;
    return false;
}

bool VSK_I18N_WRITER::Int16(std::int16_t value) {
    return !error && Check(stream->WriteInt16(value), 2);
}

bool VSK_I18N_WRITER::UInt16(std::uint16_t value) {
    return !error && Check(stream->WriteUInt16(value), 2);
}

bool VSK_I18N_WRITER::UInt32(std::uint32_t value) {
    return !error && Check(stream->WriteUInt32(value), 4);
}

bool VSK_I18N_WRITER::Bytes(const void* buffer, int count) {
    return !error && (count == 0 || Check(stream->WriteBytes(buffer, 1, count), count));
}

bool VSK_I18N_WRITER::Text(const char* text) {
    if (error)
        return false;
    const std::size_t length = text ? std::strlen(text) : 0;
    // The expected size adds the length word: "abc" must answer 5, a null text 2.
    return Check(stream->WriteString(text), static_cast<int>(length) + 2);
}

bool VSK_I18N_WRITER::Count(std::int64_t count) {
    if (error)
        return false;
    // 65535 passes; 65536 would be cut to 0 by the cast below.
    if (count < 0 || count > 0xFFFF) {
        error = VSK_ERROR_LIMIT;
        return false;
    }
    return UInt16(static_cast<std::uint16_t>(count));
}
