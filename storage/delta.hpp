// Delta objects: a variant of a stored object kept as its differences from a base object.
//
// The caller stores (or loads) the variant exactly as it would a full object, through a delta
// stream instead of a plain one; the delta stream reads the base object in step and keeps a
// bit per value transferred saying whether the variant's value differs. Stored form: a 32-bit
// offset of the change set, the changed values in transfer order, then the change set (a
// 16-bit byte count and the bits). The base stream belongs to the caller and must be positioned
// on the same sequence of values; it must outlive the delta stream. A variant may run past its
// base, or hold other kinds of values where the base holds something else (a window with one
// more object): where the base gives no whole value, every value counts as changed except the
// empty string, which is what such a base reads as, and the reader gives it back the same way.
#pragma once

#include "storage/object.hpp"

#include <cstdint>
#include <memory>
#include <vector>

// A growable set of bits; its size is a whole number of bytes.
class VSK_BIT_VECTOR {
public:
    bool Test(std::uint32_t bit) const;
    void Set(std::uint32_t bit);
    std::size_t Bytes() const { return bits.size(); }
    const std::uint8_t* Data() const { return bits.data(); }
    void Assign(const std::uint8_t* data, std::size_t length) { bits.assign(data, data + length); }

private:
    std::vector<std::uint8_t> bits;
};

class VSK_DELTA_STORAGE_OBJECT : public VSK_STORAGE_OBJECT {
public:
    VSK_DELTA_STORAGE_OBJECT(VSK_STORAGE_OBJECT_READ_ONLY* baseStream,
                             VSK_STORAGE_READ_ONLY* storage, const char* name,
                             std::uint16_t objectID, int mode);
    // Writes the change set and its offset, then closes as a plain object.
    ~VSK_DELTA_STORAGE_OBJECT() override;

    int WriteBytes(const void* buffer, int size, int count) override;
    int WriteInt16(std::int16_t value) override;
    int WriteUInt16(std::uint16_t value) override;
    int WriteInt32(std::int32_t value) override;
    int WriteUInt32(std::uint32_t value) override;
    int WriteInt8(std::int8_t value) override;
    int WriteUInt8(std::uint8_t value) override;
    int WriteString(const char* text) override;

private:
    // Compares `length` bytes of the new value with the base's and writes them when they differ.
    int WriteIfChanged(const void* value, int length);

    VSK_STORAGE_OBJECT_READ_ONLY* base;
    VSK_BIT_VECTOR changes;
    std::uint16_t valueIndex = 0;
};

class VSK_DELTA_STORAGE_OBJECT_READ_ONLY : public VSK_STORAGE_OBJECT_READ_ONLY {
public:
    VSK_DELTA_STORAGE_OBJECT_READ_ONLY(VSK_STORAGE_OBJECT_READ_ONLY* baseStream,
                                       VSK_STORAGE_READ_ONLY* storage, const char* name,
                                       std::uint16_t objectID = 0);

    int ReadInt16(std::int16_t* value) override;
    int ReadUInt16(std::uint16_t* value) override;
    int ReadInt32(std::int32_t* value) override;
    int ReadUInt32(std::uint32_t* value) override;
    int ReadInt8(std::int8_t* value) override;
    int ReadUInt8(std::uint8_t* value) override;
    int ReadBytes(void* buffer, int size, int count) override;
    int ReadString(char* buffer, int capacity) override;
    int ReadNewString(char** text) override;

private:
    // Reads a fixed-size value from the base, then from the delta when it changed.
    int ReadFixed(void* value, int length);
    bool NextChanged() { return changes.Test(valueIndex++); }
    // The base's string at the next value and the bytes it took; where the base holds no whole
    // string (it has ended, or there is no base) the null string in 2 bytes, as the writer
    // compared it.
    struct BASE_STRING {
        std::unique_ptr<char[]> text;
        int bytes = 0;
    };
    BASE_STRING ReadBaseString();

    VSK_STORAGE_OBJECT_READ_ONLY* base;
    VSK_BIT_VECTOR changes;
    std::uint16_t valueIndex = 0;
};
