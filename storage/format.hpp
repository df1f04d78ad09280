// The on-disk format of storage files: sizes, offsets and the little-endian codecs of the
// superblock, inodes and directory entries. The byte layouts are documented in
// storage/FORMAT.md; this header is their single source in code.
//
// Everything here is pure: no I/O and no storage state. Decoders take a buffer and a length
// and never read past it; callers decide what a bad value means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vesk::format {

// ---- geometry

constexpr int BLOCK_SIZE = 256;
constexpr int INODE_SIZE = 64;
constexpr int INODES_PER_CLUSTER = 16;
constexpr int CLUSTER_SIZE = INODE_SIZE * INODES_PER_CLUSTER; // 1,024 bytes, four blocks
constexpr int CLUSTER_BLOCKS = CLUSTER_SIZE / BLOCK_SIZE;
constexpr std::uint32_t MAX_BLOCKS = 65536; // block 0 plus 65,535 others

constexpr int DIRECT_BLOCKS = 21;
constexpr int NUMBERS_PER_BLOCK = BLOCK_SIZE / 2;     // 128 block numbers per block
constexpr std::uint32_t SINGLE_FIRST = DIRECT_BLOCKS; // object block 21
constexpr std::uint32_t DOUBLE_FIRST = SINGLE_FIRST + NUMBERS_PER_BLOCK; // 149
constexpr std::uint32_t MAX_OBJECT_BLOCKS =
    DOUBLE_FIRST + NUMBERS_PER_BLOCK * NUMBERS_PER_BLOCK;                 // 16,533
constexpr std::uint32_t MAX_OBJECT_SIZE = MAX_OBJECT_BLOCKS * BLOCK_SIZE; // 4,232,448

constexpr int DIRECT_CLUSTERS = 82;                    // in the superblock
constexpr int NUMBERS_PER_CLUSTER = CLUSTER_SIZE / 2;  // 512 per indirection table
constexpr int SINGLE_CLUSTERS_FIRST = DIRECT_CLUSTERS; // cluster index 82
constexpr int DOUBLE_CLUSTERS_FIRST = SINGLE_CLUSTERS_FIRST + NUMBERS_PER_CLUSTER; // 594
constexpr int MAX_CLUSTERS = DOUBLE_CLUSTERS_FIRST + NUMBERS_PER_CLUSTER;          // 1,106
constexpr std::uint32_t MAX_INODES = MAX_CLUSTERS * INODES_PER_CLUSTER;            // 17,696

constexpr int MAX_NAME_LENGTH = 64;
constexpr int MAX_STRING_LENGTH = 32767;

// ---- superblock

constexpr int SB_SIGNATURE = 0;
constexpr int SB_MAJOR = 64;
constexpr int SB_MINOR = 65;
constexpr int SB_MAGIC = 66;
constexpr int SB_CREATED = 68;
constexpr int SB_MODIFIED = 72;
constexpr int SB_RESERVED = 76;
constexpr int SB_FREE_INODE_HIGH = 80;
constexpr int SB_OPEN_COUNT = 82;
constexpr int SB_FREE_INODE_LOW = 84;
constexpr int SB_FREE_BLOCKS = 86;
constexpr int SB_CLUSTERS = 88;
constexpr int SB_SINGLE_CLUSTERS = 252;
constexpr int SB_DOUBLE_CLUSTERS = 254;

constexpr std::uint16_t MAGIC = 0x05AF;
constexpr std::uint8_t MAJOR_VERSION = 4;
constexpr std::uint8_t MINOR_VERSION = 0;
constexpr int TEMPLATE_SIZE = 68;
constexpr char SIGNATURE[] = "Vesk Data File Version 4.0";

// The fixed first 68 bytes of every new file: signature, 0x1A, zeros, version 4.0, magic.
void FillTemplate(std::uint8_t* superblock);

// ---- free-block list

constexpr int FREE_LIST_ENTRIES = 127; // entries 0..126 name free blocks
constexpr int FREE_LIST_NEXT = 127;    // entry 127 names the next list block

// ---- little-endian codecs

inline std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The head of the free-inode chain, split over two superblock words.
inline std::uint32_t FreeInodeHead(const std::uint8_t* superblock) {
    return (static_cast<std::uint32_t>(Get16(superblock + SB_FREE_INODE_HIGH)) << 16) |
           Get16(superblock + SB_FREE_INODE_LOW);
}
inline void SetFreeInodeHead(std::uint8_t* superblock, std::uint32_t head) {
    Put16(superblock + SB_FREE_INODE_HIGH, static_cast<std::uint16_t>(head >> 16));
    Put16(superblock + SB_FREE_INODE_LOW, static_cast<std::uint16_t>(head));
}

// ---- inodes

constexpr std::uint16_t LINK_DIRECTORY = 0x8000;
constexpr std::uint16_t LINK_COUNT_MASK = 0x7FFF;

} // namespace vesk::format

// One inode as the storage keeps it in memory; Decode and Encode move it to and from the
// 64-byte record (offsets in storage/FORMAT.md).
struct VSK_INODE {
    std::uint32_t size = 0;
    std::uint32_t createTime = 0;
    std::uint32_t modifyTime = 0;
    std::uint16_t direct[vesk::format::DIRECT_BLOCKS] = {};
    std::uint16_t singleIndirect = 0;
    std::uint16_t doubleIndirect = 0;
    std::uint32_t nextFree = 0; // meaningful only while the inode is free
    std::uint16_t linkWord = 0; // bit 15: directory; bits 0..14: link count

    bool IsDirectory() const { return (linkWord & vesk::format::LINK_DIRECTORY) != 0; }
    int LinkCount() const { return linkWord & vesk::format::LINK_COUNT_MASK; }
    void SetLinkCount(int count) {
        linkWord = static_cast<std::uint16_t>((linkWord & vesk::format::LINK_DIRECTORY) |
                                              (count & vesk::format::LINK_COUNT_MASK));
    }

    void Decode(const std::uint8_t* record);
    void Encode(std::uint8_t* record) const;
};

// A directory entry in memory. On disk: inode number (16 bits, or 0xFFFF and 32 bits), object
// ID, two reserved words, the name as a counted string.
struct VSK_DIRECTORY_ENTRY {
    std::uint32_t inodeNumber = 0;
    std::uint16_t objectID = 0;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    char name[vesk::format::MAX_NAME_LENGTH + 1] = {};
};

namespace vesk::format {

// Bytes that EncodeEntry writes for an entry with a name of `nameLength` characters.
int EntrySize(std::uint32_t inodeNumber, std::size_t nameLength);

// Writes `entry` to `out` (at least EntrySize bytes) and returns the bytes written.
int EncodeEntry(const VSK_DIRECTORY_ENTRY& entry, std::uint8_t* out);

// Decodes one entry from `data` (of `length` bytes). Returns the bytes consumed, 0 when the
// entry runs past `length` or its name is longer than MAX_NAME_LENGTH (a damaged directory).
// A name stored two bytes per character keeps the first byte of each pair.
int DecodeEntry(const std::uint8_t* data, std::size_t length, VSK_DIRECTORY_ENTRY& entry);

// Wildcard match of the directory scans: '*' any run, '?' any one character, case-sensitive.
bool MatchesPattern(const char* pattern, const char* name);

} // namespace vesk::format
