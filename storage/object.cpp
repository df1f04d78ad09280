// Object streams: opening, the block map and the byte transfer every typed operation uses.
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace vesk::format;

// ---- opening and closing

VSK_STORAGE_OBJECT_READ_ONLY::VSK_STORAGE_OBJECT_READ_ONLY() = default;

// Opens in steps that can each fail: resolve the path to a directory stream and a leaf name, look
// the leaf up, open its inode row, then attach. A failure returns with row still -1, so the
// destructor has no row to give back, and error says why.
VSK_STORAGE_OBJECT_READ_ONLY::VSK_STORAGE_OBJECT_READ_ONLY(VSK_STORAGE_READ_ONLY* owner,
                                                           const char* path, std::uint16_t) {
    if (!BeginOpen(owner, path))
        return;
    VSK_STORAGE_OBJECT_READ_ONLY* directory = nullptr;
    std::string leaf;
    if (owner->ResolveObjectPath(path, &directory, &leaf) != 0) {
        TakeStorageError();
        return;
    }
    VSK_DIRECTORY_ENTRY entry;
    const int found = owner->LookupEntry(directory, leaf.c_str(), &entry);
    // The directory stream is needed only for the lookup. It is released before found is examined,
    // so that a failed lookup does not leave it behind.
    if (owner->OwnsDirectory(directory))
        delete directory;
    if (found != 1) {
        TakeStorageError();
        return;
    }
    const int opened = owner->OpenInodeRow(entry.inodeNumber, entry.reserved1, entry.reserved2);
    if (opened < 0) {
        TakeStorageError();
        return;
    }
    // An entry may name an inode whose link word is 0, which counts as not found. The row is
    // closed by hand here because Attach has not yet recorded it, so Close would not give it back.
    if (owner->openInodes[static_cast<std::size_t>(opened)].inode.linkWord == 0) {
        owner->CloseInodeRow(opened);
        error = VSK_ERROR_NOT_FOUND;
        return;
    }
    objectID = entry.objectID;
    name = leaf;
    Attach(owner, opened, STORAGE_READ);
}

VSK_STORAGE_OBJECT_READ_ONLY::~VSK_STORAGE_OBJECT_READ_ONLY() {
    Close();
}

// Sets storage only when all checks pass. TakeStorageError relies on that pointer afterwards to
// fetch and clear the storage's error.
bool VSK_STORAGE_OBJECT_READ_ONLY::BeginOpen(VSK_STORAGE_READ_ONLY* owner, const char* path) {
    if (!owner || !path) {
        error = VSK_ERROR_INVALID;
        return false;
    }
    if (owner->error) {
        error = owner->error; // the storage's failure stays the storage's
        return false;
    }
    storage = owner;
    return true;
}

// Takes over a row that is already counted for this stream. The block map is emptied because its
// entries belong to one inode. A zero in mapFile marks a free slot; mapObject cannot do so, since
// 0 is a valid object block index.
void VSK_STORAGE_OBJECT_READ_ONLY::Attach(VSK_STORAGE_READ_ONLY* owner, int openRow, int openMode) {
    storage = owner;
    row = openRow;
    mode = openMode;
    position = 0;
    std::fill(std::begin(mapObject), std::end(mapObject), 0u);
    std::fill(std::begin(mapFile), std::end(mapFile), std::uint16_t{0});
}

void VSK_STORAGE_OBJECT_READ_ONLY::TakeStorageError() {
    // A missing path component leaves the storage's error at 0: that is "not found".
    error = storage && storage->error ? storage->error : VSK_ERROR_NOT_FOUND;
    // Without this reset BeginOpen would refuse every later open on the same storage.
    if (storage)
        storage->error = 0;
}

// Setting row to -1 makes a second call do nothing, so the row's use is given back once. The
// storage pointer stays, so a later transfer reports VSK_ERROR_NOT_OPEN rather than
// VSK_ERROR_NOT_FOUND.
void VSK_STORAGE_OBJECT_READ_ONLY::Close() {
    if (storage && row >= 0) {
        storage->CloseInodeRow(row);
        row = -1;
    }
}

// ---- state

bool VSK_STORAGE_OBJECT_READ_ONLY::IsOpen() const {
    return storage && row >= 0 && static_cast<std::size_t>(row) < storage->openInodes.size() &&
           storage->openInodes[static_cast<std::size_t>(row)].useCount > 0;
}

std::uint32_t VSK_STORAGE_OBJECT_READ_ONLY::Size() const {
    return IsOpen() ? storage->openInodes[static_cast<std::size_t>(row)].inode.size : 0;
}

bool VSK_STORAGE_OBJECT_READ_ONLY::IsDirectory() const {
    return IsOpen() && storage->openInodes[static_cast<std::size_t>(row)].inode.IsDirectory();
}

std::uint32_t VSK_STORAGE_OBJECT_READ_ONLY::InodeNumber() const {
    return IsOpen() ? storage->openInodes[static_cast<std::size_t>(row)].inodeNumber : 0;
}

// Fills the stream's own status member and returns its address: a snapshot that the next call
// overwrites and that ends with the stream.
const VSK_STATUS* VSK_STORAGE_OBJECT_READ_ONLY::ObjectStatus() {
    if (!IsOpen())
        return nullptr;
    const auto& open = storage->openInodes[static_cast<std::size_t>(row)];
    status = VSK_STATUS{open.inode.size,     open.inode.createTime, open.inode.modifyTime,
                        open.inode.linkWord, open.reserved1,        open.reserved2,
                        open.inodeNumber};
    return &status;
}

// ---- the block map

std::uint16_t VSK_STORAGE_OBJECT_READ_ONLY::AllocateOwnBlock() {
    // A read-only storage refuses to allocate; a writable one records the new block as this
    // object's, so that the object may write through it.
    const std::uint16_t block = storage->AllocateBlock();
    if (VSK_STORAGE* writable = storage->Writable(); block != 0 && writable)
        writable->ClaimBlock(block, OwnerOfBlocks());
    return block;
}

// On a storage without a writable side this is false for every block.
bool VSK_STORAGE_OBJECT_READ_ONLY::MayWrite(std::uint16_t block) {
    VSK_STORAGE* writable = storage->Writable();
    return writable && writable->MayWrite(block, OwnerOfBlocks());
}

// Ownership goes by inode number, not by stream, so two streams open on the same inode have the
// same owner. The row is used unchecked; callers must hold an open one.
VSK_BLOCK_OWNERS::OWNER VSK_STORAGE_OBJECT_READ_ONLY::OwnerOfBlocks() const {
    return VSK_BLOCK_OWNERS::Inode(storage->openInodes[static_cast<std::size_t>(row)].inodeNumber);
}

// Looks up one number in a table of 128 block numbers. tableBlock is both input and output: when
// it is 0 and allocate is set, a new table block is made and its number stored there. Returns 0
// when there is no block or a step fails.
std::uint16_t VSK_STORAGE_OBJECT_READ_ONLY::IndirectEntry(std::uint16_t* tableBlock, int entry,
                                                          bool allocate) {
    auto& open = storage->openInodes[static_cast<std::size_t>(row)];
    if (*tableBlock == 0) {
        if (!allocate)
            return 0;
        // New blocks are zero: appended at the end of the file or zeroed when freed.
        *tableBlock = AllocateOwnBlock();
        if (*tableBlock == 0)
            return 0;
        // Only a table number held in the inode can be 0 here, because MapBlock passes its local
        // copy only when that is nonzero. So a new table always means a changed inode.
        open.changed = true;
    }
    std::uint8_t* table = storage->GetBlock(*tableBlock);
    if (!table)
        return 0;
    // Each number takes two bytes, so entry 5 is at byte 10 of the table.
    std::uint16_t block = Get16(table + 2 * entry);
    bool changed = false;
    if (block == 0 && allocate) {
        // The table receives a number: it must be this object's own.
        if (MayWrite(*tableBlock))
            block = AllocateOwnBlock();
        if (block != 0) {
            Put16(table + 2 * entry, block);
            changed = true;
        }
    }
    // Every path after a successful GetBlock comes through here, also when no block could be
    // allocated. The flag is true only if a number was put into the table.
    storage->ReleaseBlock(table, changed);
    return block;
}

// Keeps the last 20 translations, most recent first, so that sequential transfers seldom walk the
// tables. On a miss the index selects the level: 0 to 20 direct, 21 to 148 single indirect, 149 to
// 16,532 double indirect.
std::uint16_t VSK_STORAGE_OBJECT_READ_ONLY::MapBlock(std::uint32_t index, bool allocate) {
    for (int i = 0; i < BLOCK_MAP_SIZE; ++i) {
        if (mapObject[i] == index && mapFile[i] != 0) {
            const std::uint16_t block = mapFile[i];
            // Moves the hit to the front. A hit in slot 3 shifts slots 0 to 2 into 1 to 3,
            // overwriting slot 3, which is why its block number was saved first.
            std::memmove(mapObject + 1, mapObject, sizeof mapObject[0] * i);
            std::memmove(mapFile + 1, mapFile, sizeof mapFile[0] * i);
            mapObject[0] = index;
            mapFile[0] = block;
            return block;
        }
    }
    auto& open = storage->openInodes[static_cast<std::size_t>(row)];
    std::uint16_t block = 0;
    if (index < SINGLE_FIRST) {
        block = open.inode.direct[index];
        if (block == 0 && allocate) {
            block = AllocateOwnBlock();
            // A failed allocation stores the 0 that was already there, and the check for block 0
            // below reports it.
            open.inode.direct[index] = block;
            open.changed = true;
        }
    } else if (index < DOUBLE_FIRST) {
        block = IndirectEntry(&open.inode.singleIndirect, static_cast<int>(index - SINGLE_FIRST),
                              allocate);
    } else if (index < MAX_OBJECT_BLOCKS) {
        // Object block 300 gives rest 151: entry 1 of the outer table (151 / 128) names the inner
        // table, and entry 23 of that (151 % 128) names the block.
        const std::uint32_t rest = index - DOUBLE_FIRST;
        std::uint16_t single = IndirectEntry(&open.inode.doubleIndirect,
                                             static_cast<int>(rest / NUMBERS_PER_BLOCK), allocate);
        if (single != 0)
            block = IndirectEntry(&single, static_cast<int>(rest % NUMBERS_PER_BLOCK), allocate);
    }
    if (block == 0) {
        // A zero block inside the object's size, or an index past the largest object.
        error = storage->error ? storage->error : VSK_ERROR_INVALID;
        storage->error = 0;
        return 0;
    }
    // Only successful translations are remembered, so a block that was missing on a read is looked
    // up afresh when a write allocates it. The oldest slot falls out.
    std::memmove(mapObject + 1, mapObject, sizeof mapObject[0] * (BLOCK_MAP_SIZE - 1));
    std::memmove(mapFile + 1, mapFile, sizeof mapFile[0] * (BLOCK_MAP_SIZE - 1));
    mapObject[0] = index;
    mapFile[0] = block;
    return block;
}

// ---- transfer

int VSK_STORAGE_OBJECT_READ_ONLY::TransferBytes(void* buffer, int length, int direction) {
    // The error is sticky: once set, every transfer fails until someone clears it. Direction 0
    // reads, any other value writes. The result is the number of bytes moved, which for a read may
    // be fewer than asked.
    if (error)
        return -1;
    if (!storage) {
        error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    if (!IsOpen()) {
        error = VSK_ERROR_NOT_OPEN;
        return -1;
    }
    const bool writing = direction != 0;
    // Refused arguments return -1 but leave error alone, so the stream remains usable.
    if ((writing && !(mode & STORAGE_WRITE)) || length < 0 || (length > 0 && !buffer))
        return -1;
    if (length == 0)
        return 0;
    auto& open = storage->openInodes[static_cast<std::size_t>(row)];
    std::uint32_t count = static_cast<std::uint32_t>(length);
    if (writing) {
        // Position is tested first so that the subtraction cannot wrap below zero. In the gap loop
        // that follows, an object of 300 bytes written at position 1000 has blocks 0 and 1, so
        // block 2 is allocated there and block 3 by the transfer loop.
        if (position > MAX_OBJECT_SIZE || count > MAX_OBJECT_SIZE - position) {
            error = VSK_ERROR_INVALID; // beyond the largest object the format can address
            return -1;
        }
        // Writing past the end: give the gap blocks first, so that an object never has holes.
        for (std::uint32_t gap = (open.inode.size + BLOCK_SIZE - 1) / BLOCK_SIZE;
             gap < position / BLOCK_SIZE; ++gap)
            if (MapBlock(gap, true) == 0)
                return -1;
    } else {
        // Reading at or past the end is no error but gives 0, which ReadDirectoryEntry uses to
        // recognise the end of a directory.
        if (position >= open.inode.size)
            return 0;
        count = std::min(count, open.inode.size - position);
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::uint32_t moved = 0;
    while (moved < count) {
        const std::uint32_t offset = position % BLOCK_SIZE;
        // A step never crosses a block boundary. Ten bytes at position 250 go as 6 bytes at offset
        // 250 of block 0, then 4 at offset 0 of block 1.
        const std::uint32_t step = std::min<std::uint32_t>(BLOCK_SIZE - offset, count - moved);
        const std::uint16_t block = MapBlock(position / BLOCK_SIZE, writing);
        if (block == 0)
            return -1;
        if (writing && !MayWrite(block)) {
            // A block number from a damaged file that is not this object's: refused, and the
            // storage keeps the refusal (it saves nothing now).
            error = storage->error ? storage->error : VSK_ERROR_INVALID;
            storage->error = 0;
            return -1;
        }
        // Whole blocks that are not cached go straight between the caller and the file, except
        // those of a directory that fits well in the cache: every lookup reads its directory
        // again, so those blocks are worth keeping.
        const bool keep = open.inode.IsDirectory() &&
                          open.inode.size <= VSK_STORAGE_READ_ONLY::CACHE_SLOTS / 2 * BLOCK_SIZE;
        // A cached block must go through the cache: a direct read could miss changes held there,
        // and a direct write would leave the cached copy out of date.
        if (step == BLOCK_SIZE && !keep && !storage->IsCached(block)) {
            const std::uint64_t at = std::uint64_t{block} * BLOCK_SIZE;
            // A block number at or beyond the end of the file is refused before any direct read or
            // write.
            const int failed = block >= storage->FileBlocks() ? VSK_ERROR_INVALID
                               : writing ? storage->WriteAt(at, bytes + moved, BLOCK_SIZE)
                                         : storage->ReadAt(at, bytes + moved, BLOCK_SIZE);
            if (failed) {
                error = failed;
                storage->error = 0;
                return -1;
            }
        } else {
            // Partial blocks need the whole block in memory, so that a write keeps the bytes
            // around the part it replaces.
            std::uint8_t* cached = storage->GetBlock(block);
            if (!cached) {
                error = storage->error ? storage->error : VSK_ERROR_INVALID;
                storage->error = 0;
                return -1;
            }
            if (writing)
                std::memcpy(cached + offset, bytes + moved, step);
            else
                std::memcpy(bytes + moved, cached + offset, step);
            storage->ReleaseBlock(cached, writing);
        }
        position += step;
        moved += step;
    }
    if (writing) {
        // Overwriting inside the object keeps its size; only a write that ends beyond it grows it.
        // With size 1000, ten bytes at 995 give 1005, ten bytes at 100 leave 1000.
        open.inode.size = std::max(open.inode.size, position);
        open.dirty = true;
        storage->modified = true;
    }
    return static_cast<int>(moved);
}

// ---- typed reads

int VSK_STORAGE_OBJECT_READ_ONLY::ReadValue(void* value, int length) {
    // The local buffer limits length to 4. It also leaves the caller's value untouched on a short
    // read, although position has then moved to the object's end.
    std::uint8_t bytes[4];
    const int got = TransferBytes(bytes, length, 0);
    if (got == length)
        std::memcpy(value, bytes, static_cast<std::size_t>(length));
    return got;
}

int VSK_STORAGE_OBJECT_READ_ONLY::ReadInt8(std::int8_t* value) {
    return ReadValue(value, 1);
}
int VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt8(std::uint8_t* value) {
    return ReadValue(value, 1);
}

// The helpers below are not virtual: the string and entry reads use them, so that a delta
// stream overriding the typed reads still counts a string as one value.
int VSK_STORAGE_OBJECT_READ_ONLY::ReadWord(std::uint16_t* value) {
    std::uint8_t bytes[2];
    const int got = ReadValue(bytes, 2);
    // Get16 puts the value together from single bytes, so the host's byte order does not matter:
    // 0x34 0x12 gives 0x1234.
    if (got == 2)
        *value = Get16(bytes);
    return got;
}

int VSK_STORAGE_OBJECT_READ_ONLY::ReadLong(std::uint32_t* value) {
    std::uint8_t bytes[4];
    const int got = ReadValue(bytes, 4);
    if (got == 4)
        *value = Get32(bytes);
    return got;
}

int VSK_STORAGE_OBJECT_READ_ONLY::ReadInt16(std::int16_t* value) {
    // The bits are kept as they are, so a stored 0xFFFF reads as -1.
    return ReadWord(reinterpret_cast<std::uint16_t*>(value));
}
int VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt16(std::uint16_t* value) {
    return ReadWord(value);
}
int VSK_STORAGE_OBJECT_READ_ONLY::ReadInt32(std::int32_t* value) {
    return ReadLong(reinterpret_cast<std::uint32_t*>(value));
}
int VSK_STORAGE_OBJECT_READ_ONLY::ReadUInt32(std::uint32_t* value) {
    return ReadLong(value);
}

// Returns bytes, not items. Ten items of 4 bytes with only 25 bytes left give 25, which ends
// inside an item.
int VSK_STORAGE_OBJECT_READ_ONLY::ReadBytes(void* buffer, int size, int count) {
    const int bytes = ItemBytes(size, count);
    if (bytes < 0)
        return -1;
    return TransferBytes(buffer, bytes, 0);
}

namespace {
// Reads the characters of a string whose length word has been read: `count` characters, two
// bytes each when `wide`. Returns the bytes consumed, or -1 when the object ends first.
int ReadCharacters(VSK_STORAGE_OBJECT_READ_ONLY& stream, char* text, int count, bool wide) {
    if (!wide)
        return stream.TransferBytes(text, count, 0) == count ? count : -1;
    // The count comes from 15 bits, so twice the count is at most 65,534 and fits an int.
    std::vector<std::uint8_t> pairs(static_cast<std::size_t>(count) * 2);
    if (stream.TransferBytes(pairs.data(), count * 2, 0) != count * 2)
        return -1;
    for (int i = 0; i < count; ++i)
        text[i] = static_cast<char>(pairs[static_cast<std::size_t>(i) * 2]);
    return count * 2;
}
} // namespace

// Returns the bytes consumed, including the two of the length word. At the object's end the short
// result of ReadWord is passed on and buffer holds an empty string.
int VSK_STORAGE_OBJECT_READ_ONLY::ReadString(char* buffer, int capacity) {
    if (!buffer)
        return -1;
    buffer[0] = '\0';
    std::uint16_t word = 0;
    const int got = ReadWord(&word);
    if (got != 2)
        return got;
    // Bit 15 marks two-byte characters and the other bits count characters, not bytes. 0x8005
    // means five characters in 10 bytes, and the call returns 12.
    const int count = word & 0x7FFF;
    if (count > capacity) {
        // Error is left unset here, because TransferBytes would otherwise refuse the second
        // attempt.
        position -= 2; // consume nothing: the caller may read it with ReadNewString
        return -1;
    }
    const int used = ReadCharacters(*this, buffer, count, (word & 0x8000) != 0);
    if (used < 0) {
        buffer[0] = '\0';
        // An error that TransferBytes already set is more exact and is kept; a merely short read
        // sets none.
        if (!error)
            error = VSK_ERROR_INVALID; // the object ends inside the string
        return -1;
    }
    buffer[count] = '\0';
    return used + 2;
}

// Writes to the caller's pointer only when a string was read, the empty one included. At the
// object's end or on failure the pointer keeps its old value, so the result must be checked before
// it is used.
int VSK_STORAGE_OBJECT_READ_ONLY::ReadNewString(char** text) {
    if (!text)
        return -1;
    std::uint16_t word = 0;
    const int got = ReadWord(&word);
    if (got != 2)
        return got;
    const int count = word & 0x7FFF;
    if (count == 0) {
        *text = nullptr;
        return 2;
    }
    char* fresh = new char[static_cast<std::size_t>(count) + 1];
    const int used = ReadCharacters(*this, fresh, count, (word & 0x8000) != 0);
    if (used < 0) {
        // The buffer has not been handed to the caller yet, so it must be freed here.
        delete[] fresh;
        if (!error)
            error = VSK_ERROR_INVALID;
        return -1;
    }
    fresh[count] = '\0';
    *text = fresh;
    return used + 2;
}

// Returns the bytes consumed, 0 at the end of the directory, or -1 on failure. The caller's entry
// is filled only after all parts are read. Inode 5 with the name "root" takes 2 + 6 + 2 + 4 = 14
// bytes.
int VSK_STORAGE_OBJECT_READ_ONLY::ReadDirectoryEntry(VSK_DIRECTORY_ENTRY* entry) {
    if (!entry)
        return -1;
    std::uint16_t inode16 = 0;
    std::uint32_t inode32 = 0;
    std::uint16_t words[3] = {};
    int total = ReadWord(&inode16);
    if (total != 2)
        return total < 0 ? -1 : 0;
    // 0xFFFF is not an inode number but announces a 32-bit one in the next four bytes.
    if (inode16 == 0xFFFF) {
        if (ReadLong(&inode32) != 4)
            return -1;
        total += 4;
    } else {
        inode32 = inode16;
    }
    for (auto& word : words) {
        if (ReadWord(&word) != 2)
            return -1;
        total += 2;
    }
    char nameBuffer[MAX_NAME_LENGTH + 1];
    // The qualified call bypasses any override, so a derived stream's ReadString does not take
    // part in reading an entry.
    const int used = VSK_STORAGE_OBJECT_READ_ONLY::ReadString(nameBuffer, MAX_NAME_LENGTH);
    if (used < 0) {
        if (!error)
            error = VSK_ERROR_INVALID; // a name longer than any name can be
        return -1;
    }
    entry->inodeNumber = inode32;
    entry->objectID = words[0];
    entry->reserved1 = words[1];
    entry->reserved2 = words[2];
    // Both arrays have 65 bytes. Those after the terminator carry no meaning, so names must be
    // compared as strings, not as whole arrays.
    std::memcpy(entry->name, nameBuffer, sizeof nameBuffer);
    return total + used;
}

// Plain read-only streams refuse to write.
int VSK_STORAGE_OBJECT_READ_ONLY::WriteBytes(const void*, int, int) {
    // Error stays unset, so a refused write does not block later reads.
    return -1;
}
int VSK_STORAGE_OBJECT_READ_ONLY::WriteDirectoryEntry(const VSK_DIRECTORY_ENTRY&) {
    return -1;
}
