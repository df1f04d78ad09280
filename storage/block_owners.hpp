// Who owns each block of a writable storage: the superblock and the inode clusters, one object
// or directory (by inode number), the free-block list, or nobody.
//
// A read-write storage maps a file this way when it opens it and keeps the map up to date as
// it allocates and frees blocks, so that it never writes through a block number read from the
// file without knowing that the block is the writer's own (FORMAT.md, invariants 1 and 6).
// A damaged file, with a block number that points into an inode cluster, another object or
// the free list, is refused instead of being made worse. The map only records ownership:
// finding and describing damage is the integrity checker's job (storage/check.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class VSK_BLOCK_OWNERS {
public:
    using OWNER = std::uint16_t;
    static constexpr OWNER NONE = 0;           // nobody: never claimed, leaked, or being handed out
    static constexpr OWNER SYSTEM = 0xFFF0;    // the superblock, an inode cluster or table
    static constexpr OWNER FREE_LIST = 0xFFF1; // a block of the free-block list itself
    static constexpr OWNER FREE = 0xFFF2;      // a block the free-block list names
    static constexpr OWNER SHARED = 0xFFF3;    // claimed more than once: nobody may write it
    // Inode numbers stay below 17,696, well under the special values.
    static OWNER Inode(std::uint32_t inodeNumber) { return static_cast<OWNER>(inodeNumber + 1); }

    // Reads `length` bytes at a file offset: 0, or an error code.
    using READER = std::function<int(std::uint64_t offset, void* buffer, std::size_t length)>;

    // Maps a whole file from its superblock: the cluster tables and clusters, every inode in
    // use with its direct and indirect blocks, then the free-block list. Numbers beyond the
    // file's end are claimed too, so that the file cannot later grow into a block that a
    // damaged record already names. Work is bounded by the file: an indirect or list block is
    // read at most once, however many records name it. 0, or the reader's error.
    int Build(const std::uint8_t* superblock, std::uint32_t fileBlocks, const READER& read);

    OWNER Of(std::uint32_t block) const { return block < owners.size() ? owners[block] : NONE; }
    void Set(std::uint32_t block, OWNER owner);

private:
    // Records `owner` for a block nobody has claimed yet (true); a second claim, by anyone,
    // leaves the block SHARED (false).
    bool Claim(std::uint32_t block, OWNER owner);
    void ClaimCluster(std::uint16_t firstBlock);
    // Claims a table of block numbers and, the first time, the numbers it holds; `levels` 2
    // for a double-indirect block. Reads nothing beyond the end of the file.
    int ClaimTable(std::uint16_t block, OWNER owner, int levels, std::uint32_t fileBlocks,
                   const READER& read);

    std::vector<OWNER> owners;
};
