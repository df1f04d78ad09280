// Object streams: one open object of a storage file, read and written with typed operations.
//
// Every persistent class stores itself through these operations, so their encoding is the
// encoding of every object: integers little-endian, raw bytes as they are, strings as a 16-bit
// length and the characters (no terminator, no code-page translation). A stream maps object
// block indexes to file blocks through the inode held in the storage's open-inode table; it
// owns none of the storage's state. Delta streams (storage/delta.hpp) override the typed
// operations, which is why they are all virtual.
#pragma once

#include "storage/storage.hpp"

#include <cstdint>
#include <string>

// The bytes in `count` items of `size` bytes, or -1 when either is negative or the product
// does not fit an int: every stream's ReadBytes and WriteBytes bound their arguments here.
inline int ItemBytes(int size, int count) {
    if (size < 0 || count < 0 || (count != 0 && size > INT32_MAX / count))
        return -1;
    return size * count;
}

class VSK_STORAGE_OBJECT_READ_ONLY {
public:
    // An empty stream with no storage; storages use it for directory streams.
    VSK_STORAGE_OBJECT_READ_ONLY();
    // Opens an existing object for reading; `objectID` is not used.
    VSK_STORAGE_OBJECT_READ_ONLY(VSK_STORAGE_READ_ONLY* storage, const char* path,
                                 std::uint16_t objectID = 0);
    virtual ~VSK_STORAGE_OBJECT_READ_ONLY();
    VSK_STORAGE_OBJECT_READ_ONLY(const VSK_STORAGE_OBJECT_READ_ONLY&) = delete;
    VSK_STORAGE_OBJECT_READ_ONLY& operator=(const VSK_STORAGE_OBJECT_READ_ONLY&) = delete;

    int error = 0;
    std::uint16_t objectID = 0;
    std::string name;
    // Offset of the next transfer; callers set it to 0 to read back what they wrote.
    std::uint32_t position = 0;
    int mode = STORAGE_READ;

    // ---- typed reads (each returns the bytes moved, or -1)
    virtual int ReadInt16(std::int16_t* value);
    virtual int ReadUInt16(std::uint16_t* value);
    virtual int ReadInt32(std::int32_t* value);
    virtual int ReadUInt32(std::uint32_t* value);
    virtual int ReadInt8(std::int8_t* value);
    virtual int ReadUInt8(std::uint8_t* value);
    virtual int ReadBytes(void* buffer, int size, int count);
    // `buffer` holds capacity + 1 bytes. A longer stored string fails with -1 and leaves
    // `position` at its length word, so ReadNewString can read it instead.
    virtual int ReadString(char* buffer, int capacity);
    // Allocates with new[] (the caller deletes[]); an empty string gives null.
    virtual int ReadNewString(char** text);
    virtual int WriteBytes(const void* buffer, int size, int count);
    virtual int WriteDirectoryEntry(const VSK_DIRECTORY_ENTRY& entry);

    int ReadDirectoryEntry(VSK_DIRECTORY_ENTRY* entry);
    int TransferBytes(void* buffer, int length, int direction);
    const VSK_STATUS* ObjectStatus();

    // Size of the object in bytes (0 when not open).
    std::uint32_t Size() const;
    bool IsOpen() const;
    bool IsDirectory() const;
    std::uint32_t InodeNumber() const;
    VSK_STORAGE_READ_ONLY* Storage() const { return storage; }

    static constexpr int BLOCK_MAP_SIZE = 20;

protected:
    friend class VSK_STORAGE_READ_ONLY;
    friend class VSK_STORAGE;

    // Shared by both constructors of VSK_STORAGE_OBJECT and this class: attaches the stream to
    // the open-inode row (already counted for this stream).
    void Attach(VSK_STORAGE_READ_ONLY* owner, int row, int openMode);
    // The checks both opening constructors start with; false (with `error` set) on failure.
    bool BeginOpen(VSK_STORAGE_READ_ONLY* owner, const char* path);
    // Copies the storage's error into the stream and clears it there (constructor failures).
    void TakeStorageError();
    int ReadValue(void* value, int length);
    int ReadWord(std::uint16_t* value);
    int ReadLong(std::uint32_t* value);
    // The file block of object block `index`, allocating missing blocks when writing;
    // 0 on failure with `error` set.
    std::uint16_t MapBlock(std::uint32_t index, bool allocate);
    std::uint16_t IndirectEntry(std::uint16_t* tableBlock, int entry, bool allocate);
    // A new block, claimed for this object in the storage's ownership map; 0 on failure.
    std::uint16_t AllocateOwnBlock();
    // The storage's check that this object may write through `block` (VSK_STORAGE::MayWrite).
    bool MayWrite(std::uint16_t block);
    VSK_BLOCK_OWNERS::OWNER OwnerOfBlocks() const;
    // The last user of a row writes its changed inode back; called by the destructor.
    void Close();

    VSK_STORAGE_READ_ONLY* storage = nullptr;
    int row = -1;
    std::uint32_t mapObject[BLOCK_MAP_SIZE] = {};
    std::uint16_t mapFile[BLOCK_MAP_SIZE] = {};
    VSK_STATUS status;
};

class VSK_STORAGE_OBJECT : public VSK_STORAGE_OBJECT_READ_ONLY {
public:
    VSK_STORAGE_OBJECT();
    // Opens or creates an object. `mode` combines STORAGE_READ, STORAGE_WRITE, STORAGE_CREATE
    // (replace an existing object by an empty one) and STORAGE_OPEN_OR_CREATE. On a read-only
    // storage the stream only reads, and asking it to create fails with error 6.
    VSK_STORAGE_OBJECT(VSK_STORAGE_READ_ONLY* storage, const char* path, std::uint16_t objectID,
                       int mode);
    ~VSK_STORAGE_OBJECT() override;

    int WriteBytes(const void* buffer, int size, int count) override;
    int WriteDirectoryEntry(const VSK_DIRECTORY_ENTRY& entry) override;
    virtual int WriteInt16(std::int16_t value);
    virtual int WriteUInt16(std::uint16_t value);
    virtual int WriteInt32(std::int32_t value);
    virtual int WriteUInt32(std::uint32_t value);
    virtual int WriteInt8(std::int8_t value);
    virtual int WriteUInt8(std::uint8_t value);
    // At most 32,767 characters; a null text is stored as the empty string.
    virtual int WriteString(const char* text);

    int SetCreationTime(std::uint32_t time);
    int SetModificationTime(std::uint32_t time);
    int Touch();

protected:
    // Not virtual, for the same reason as the read helpers: a string is one value.
    int WriteValue(const void* value, int length);
    int WriteWord(std::uint16_t value);
    int WriteLong(std::uint32_t value);
    int SetTime(std::uint32_t time, bool creation);
};
