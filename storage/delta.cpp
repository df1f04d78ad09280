// Delta objects; see delta.hpp for the stored form.
#include "storage/delta.hpp"

#include <cstring>
#include <memory>
#include <vector>

using namespace vesk::format;

// ---- the bit vector

bool VSK_BIT_VECTOR::Test(std::uint32_t bit) const {
    const std::size_t byte = bit / 8;
    // Bits past the stored bytes read as clear, so a set that was never assigned reports that
    // nothing changed.
    return byte < bits.size() && (bits[byte] & (1u << (bit % 8))) != 0;
}

void VSK_BIT_VECTOR::Set(std::uint32_t bit) {
    const std::size_t byte = bit / 8;
    // Growth stops at the byte holding the highest set bit: Set(9) on an empty set makes two bytes
    // and turns on 0x02 in the second. Later bits need no storage because Test reads them as
    // clear.
    if (byte >= bits.size())
        bits.resize(byte + 1, 0);
    bits[byte] = static_cast<std::uint8_t>(bits[byte] | (1u << (bit % 8)));
}

// ---- writing

VSK_DELTA_STORAGE_OBJECT::VSK_DELTA_STORAGE_OBJECT(VSK_STORAGE_OBJECT_READ_ONLY* baseStream,
                                                   VSK_STORAGE_READ_ONLY* owner,
                                                   const char* objectName, std::uint16_t id,
                                                   int openMode)
    : VSK_STORAGE_OBJECT(owner, objectName, id, openMode), base(baseStream) {
    // A null base becomes an error here, and that error stops the write methods before they reach
    // the base pointer.
    if (!base && !error)
        error = VSK_ERROR_INVALID;
    if (error)
        return;
    // These four bytes hold the place of the offset, so changed values start at position 4, where
    // the reader begins.
    WriteLong(0); // the change-set offset, filled in at close
    base->position = 0;
}

VSK_DELTA_STORAGE_OBJECT::~VSK_DELTA_STORAGE_OBJECT() {
    // Leaving early keeps the offset at 0, which the reader rejects, so every value then comes
    // from the base.
    if (error || !IsOpen())
        return;
    // The values end here and the change set follows them. For 32-bit values 5, 7, 9 over a base
    // of 5, 8, 9, only the 7 is stored, at 4 to 7; the change set starts at 8 with a count of 1
    // and the byte 0x02.
    const std::uint32_t changeSetAt = position;
    if (changes.Bytes() > 0xFFFF)
        return; // cannot be stored; the delta is left without a change set
    WriteWord(static_cast<std::uint16_t>(changes.Bytes()));
    WriteValue(changes.Data(), static_cast<int>(changes.Bytes()));
    // The offset goes in last, once the bytes it points to have been written.
    position = 0;
    WriteLong(changeSetAt);
}

int VSK_DELTA_STORAGE_OBJECT::WriteIfChanged(const void* value, int length) {
    if (error)
        return -1;
    // The base's value at the same place; a base that has ended counts as different. An empty
    // run of bytes is the same wherever it stands (and there is nothing to compare).
    std::vector<std::uint8_t> old(static_cast<std::size_t>(length));
    const bool same =
        base->TransferBytes(old.data(), length, 0) == length &&
        (length == 0 || std::memcmp(old.data(), value, static_cast<std::size_t>(length)) == 0);
    const std::uint32_t index = valueIndex++;
    if (same)
        return length;
    changes.Set(index);
    return WriteValue(value, length);
}

int VSK_DELTA_STORAGE_OBJECT::WriteBytes(const void* buffer, int size, int count) {
    const int bytes = ItemBytes(size, count);
    if (bytes < 0)
        return -1;
    return WriteIfChanged(buffer, bytes);
}

int VSK_DELTA_STORAGE_OBJECT::WriteInt8(std::int8_t value) {
    return WriteIfChanged(&value, 1);
}
int VSK_DELTA_STORAGE_OBJECT::WriteUInt8(std::uint8_t value) {
    return WriteIfChanged(&value, 1);
}

int VSK_DELTA_STORAGE_OBJECT::WriteInt16(std::int16_t value) {
    return WriteUInt16(static_cast<std::uint16_t>(value));
}

int VSK_DELTA_STORAGE_OBJECT::WriteUInt16(std::uint16_t value) {
    std::uint8_t bytes[2];
    // The value is encoded before the comparison because the base supplies raw stored bytes.
    Put16(bytes, value);
    return WriteIfChanged(bytes, 2);
}

int VSK_DELTA_STORAGE_OBJECT::WriteInt32(std::int32_t value) {
    return WriteUInt32(static_cast<std::uint32_t>(value));
}

int VSK_DELTA_STORAGE_OBJECT::WriteUInt32(std::uint32_t value) {
    std::uint8_t bytes[4];
    Put32(bytes, value);
    return WriteIfChanged(bytes, 4);
}

int VSK_DELTA_STORAGE_OBJECT::WriteString(const char* text) {
    if (error)
        return -1;
    char* old = nullptr;
    base->ReadNewString(&old);
    // The string read from the base belongs to this call and is freed on every return path.
    std::unique_ptr<char[]> owned(old);
    // Null and empty are the same stored value; text compares by its characters.
    const bool same = (!text || !*text) ? !old : (old && std::strcmp(old, text) == 0);
    const std::uint32_t index = valueIndex++;
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    // The result counts two bytes besides the characters, so an unchanged "abc" gives 5 and an
    // unchanged null gives 2.
    if (same)
        return length + 2;
    changes.Set(index);
    return VSK_STORAGE_OBJECT::WriteString(text);
}

// ---- reading

VSK_DELTA_STORAGE_OBJECT_READ_ONLY::VSK_DELTA_STORAGE_OBJECT_READ_ONLY(
    VSK_STORAGE_OBJECT_READ_ONLY* baseStream, VSK_STORAGE_READ_ONLY* owner, const char* objectName,
    std::uint16_t id)
    : VSK_STORAGE_OBJECT_READ_ONLY(owner, objectName, id), base(baseStream) {
    if (error)
        return;
    // A change set that cannot be read leaves every value to the base.
    std::uint32_t changeSetAt = 0;
    std::uint16_t bytes = 0;
    // The offset must lie past its own four bytes and inside the object. A delta without changes
    // still passes: its offset is 4 and its change set is just a zero count.
    if (ReadLong(&changeSetAt) == 4 && changeSetAt >= 4 && changeSetAt < Size()) {
        position = changeSetAt;
        std::vector<std::uint8_t> data;
        if (ReadWord(&bytes) == 2) {
            data.resize(bytes);
            // The bits are taken over only when all of them arrived; a partial set would send some
            // values to the wrong source.
            if (TransferBytes(data.data(), bytes, 0) == bytes)
                changes.Assign(data.data(), data.size());
        }
    }
    // Only a failure to read the change set can be cleared here, since an error from opening has
    // already returned above.
    error = 0;
    position = 4;
    if (base)
        base->position = 0;
}

// The base is read even for a changed value, because that moves it on to the next one. The delta's
// own position moves only for changed values, which are stored back to back.
int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadFixed(void* value, int length) {
    // The base gives the value; the delta replaces it where it changed. Without a base the
    // result is the value's size, as if it had been read.
    int result = length;
    if (base)
        result = base->TransferBytes(value, length, 0);
    if (NextChanged())
        result = VSK_STORAGE_OBJECT_READ_ONLY::TransferBytes(value, length, 0);
    return result;
}

// The caller's variable is the read buffer itself, so with no base and no change it keeps its old
// content. The wider integers go through a zeroed local buffer and give 0 in that case.
int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadInt8(std::int8_t* value) {
    return ReadFixed(value, 1);
}
int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadUInt8(std::uint8_t* value) {
    return ReadFixed(value, 1);
}

int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadInt16(std::int16_t* value) {
    std::uint8_t bytes[2] = {};
    const int got = ReadFixed(bytes, 2);
    // After a short read the caller's variable is left untouched and the count tells of the
    // failure.
    if (got == 2)
        *value = static_cast<std::int16_t>(Get16(bytes));
    return got;
}

int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadUInt16(std::uint16_t* value) {
    std::uint8_t bytes[2] = {};
    const int got = ReadFixed(bytes, 2);
    if (got == 2)
        *value = Get16(bytes);
    return got;
}

int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadInt32(std::int32_t* value) {
    std::uint8_t bytes[4] = {};
    const int got = ReadFixed(bytes, 4);
    if (got == 4)
        *value = static_cast<std::int32_t>(Get32(bytes));
    return got;
}

int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadUInt32(std::uint32_t* value) {
    std::uint8_t bytes[4] = {};
    const int got = ReadFixed(bytes, 4);
    if (got == 4)
        *value = Get32(bytes);
    return got;
}

int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadBytes(void* buffer, int size, int count) {
    const int bytes = ItemBytes(size, count);
    if (bytes < 0)
        return -1;
    return ReadFixed(buffer, bytes);
}

VSK_DELTA_STORAGE_OBJECT_READ_ONLY::BASE_STRING
VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadBaseString() {
    // The writer read the base's string the same way and took whatever did not come whole (a
    // base that has ended, or that ends inside what it takes for a string) as the null string:
    // an unchanged value there is the null string, stored in 2 bytes.
    char* text = nullptr;
    const int got = base ? base->ReadNewString(&text) : 0;
    BASE_STRING fromBase{std::unique_ptr<char[]>(text), got};
    if (got < 2) {
        fromBase.text.reset();
        fromBase.bytes = 2;
    }
    return fromBase;
}

int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadString(char* buffer, int capacity) {
    if (!buffer)
        return -1;
    // All or nothing: a string too long for the buffer moves neither stream nor the counter,
    // so that ReadNewString can read the same value instead.
    const std::uint32_t basePosition = base ? base->position : 0;
    const std::uint32_t ownPosition = position;
    const BASE_STRING fromBase = ReadBaseString();
    int result = -1;
    if (changes.Test(valueIndex)) {
        result = VSK_STORAGE_OBJECT_READ_ONLY::ReadString(buffer, capacity);
    } else {
        const char* text = fromBase.text ? fromBase.text.get() : "";
        const std::size_t length = std::strlen(text);
        if (capacity >= 0 && length <= static_cast<std::size_t>(capacity)) {
            std::memcpy(buffer, text, length + 1);
            result = fromBase.bytes;
        }
    }
    if (result < 0) {
        if (base)
            base->position = basePosition;
        position = ownPosition;
        buffer[0] = '\0';
        return -1;
    }
    ++valueIndex;
    return result;
}

int VSK_DELTA_STORAGE_OBJECT_READ_ONLY::ReadNewString(char** text) {
    if (!text)
        return -1;
    BASE_STRING fromBase = ReadBaseString();
    if (NextChanged())
        return VSK_STORAGE_OBJECT_READ_ONLY::ReadNewString(text);
    *text = fromBase.text.release();
    return fromBase.bytes;
}
