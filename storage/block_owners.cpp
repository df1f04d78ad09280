// The block-ownership map; see block_owners.hpp.
#include "storage/block_owners.hpp"

#include "storage/format.hpp"

#include <algorithm>

using namespace vesk::format;

namespace {
// A cluster or table of four blocks lies wholly inside the file, after the superblock.
bool Fits(std::uint32_t firstBlock, std::uint32_t fileBlocks) {
    return firstBlock != 0 && firstBlock + CLUSTER_BLOCKS <= fileBlocks;
}
} // namespace

void VSK_BLOCK_OWNERS::Set(std::uint32_t block, OWNER owner) {
    if (block >= MAX_BLOCKS)
        return;
    if (block >= owners.size())
        owners.resize(block + 1, NONE);
    owners[block] = owner;
}

bool VSK_BLOCK_OWNERS::Claim(std::uint32_t block, OWNER owner) {
    if (block >= owners.size())
        owners.resize(block + 1, NONE);
    if (owners[block] == NONE) {
        owners[block] = owner;
        return true;
    }
    owners[block] = SHARED;
    return false;
}

void VSK_BLOCK_OWNERS::ClaimCluster(std::uint16_t firstBlock) {
    for (std::uint32_t i = 0; i < CLUSTER_BLOCKS && firstBlock + i < MAX_BLOCKS; ++i)
        Claim(firstBlock + i, SYSTEM);
}

int VSK_BLOCK_OWNERS::ClaimTable(std::uint16_t block, OWNER owner, int levels,
                                 std::uint32_t fileBlocks, const READER& read) {
    // A table claimed before is not read again: its numbers belong to the first claimant, and
    // a file cannot make the map read a block twice.
    if (block == 0 || !Claim(block, owner) || block >= fileBlocks)
        return 0;
    std::uint8_t table[BLOCK_SIZE];
    if (const int failed = read(std::uint64_t{block} * BLOCK_SIZE, table, BLOCK_SIZE))
        return failed;
    for (int i = 0; i < NUMBERS_PER_BLOCK; ++i) {
        const std::uint16_t number = Get16(table + 2 * i);
        if (number == 0)
            continue;
        if (levels == 1)
            Claim(number, owner);
        else if (const int failed = ClaimTable(number, owner, levels - 1, fileBlocks, read))
            return failed;
    }
    return 0;
}

int VSK_BLOCK_OWNERS::Build(const std::uint8_t* superblock, std::uint32_t fileBlocks,
                            const READER& read) {
    owners.assign(std::max<std::uint32_t>(fileBlocks, 1), NONE);
    Claim(0, SYSTEM);

    // ---- the clusters, and the tables that name clusters 82 and up
    struct Cluster {
        std::uint32_t index;
        std::uint16_t firstBlock;
    };
    std::vector<Cluster> clusters;
    auto addCluster = [&](std::uint32_t index, std::uint16_t firstBlock) {
        if (firstBlock == 0)
            return;
        ClaimCluster(firstBlock);
        clusters.push_back({index, firstBlock});
    };
    for (int k = 0; k < DIRECT_CLUSTERS; ++k)
        addCluster(static_cast<std::uint32_t>(k), Get16(superblock + SB_CLUSTERS + 2 * k));
    std::uint8_t table[CLUSTER_SIZE];
    // Reads the table of cluster numbers at `first`: 1 when it was read, 0 when it is missing
    // or does not fit in the file, or minus the reader's error.
    auto readTable = [&](std::uint16_t first) -> int {
        if (first == 0)
            return 0;
        ClaimCluster(first);
        if (!Fits(first, fileBlocks))
            return 0;
        const int failed = read(std::uint64_t{first} * BLOCK_SIZE, table, CLUSTER_SIZE);
        return failed ? -failed : 1;
    };
    int got = readTable(Get16(superblock + SB_SINGLE_CLUSTERS));
    for (int i = 0; got > 0 && i < NUMBERS_PER_CLUSTER; ++i)
        addCluster(static_cast<std::uint32_t>(SINGLE_CLUSTERS_FIRST + i), Get16(table + 2 * i));
    if (got < 0)
        return -got;
    got = readTable(Get16(superblock + SB_DOUBLE_CLUSTERS));
    if (got > 0)
        got = readTable(Get16(table)); // only entry 0 of the double-indirect table is used
    for (int i = 0; got > 0 && i < NUMBERS_PER_CLUSTER; ++i)
        addCluster(static_cast<std::uint32_t>(DOUBLE_CLUSTERS_FIRST + i), Get16(table + 2 * i));
    if (got < 0)
        return -got;

    // ---- every inode in use: its data and indirect blocks
    for (const Cluster& cluster : clusters) {
        if (!Fits(cluster.firstBlock, fileBlocks))
            continue;
        if (const int failed =
                read(std::uint64_t{cluster.firstBlock} * BLOCK_SIZE, table, CLUSTER_SIZE))
            return failed;
        for (int slot = 0; slot < INODES_PER_CLUSTER; ++slot) {
            VSK_INODE inode;
            inode.Decode(table + slot * INODE_SIZE);
            if (inode.linkWord == 0)
                continue; // free: whatever numbers it still holds are nobody's
            const OWNER owner = Inode(cluster.index * INODES_PER_CLUSTER + slot);
            for (const std::uint16_t block : inode.direct)
                if (block != 0)
                    Claim(block, owner);
            if (const int failed = ClaimTable(inode.singleIndirect, owner, 1, fileBlocks, read))
                return failed;
            if (const int failed = ClaimTable(inode.doubleIndirect, owner, 2, fileBlocks, read))
                return failed;
        }
    }

    // ---- the free-block list: its own blocks, and the blocks it names
    for (std::uint16_t list = Get16(superblock + SB_FREE_BLOCKS); list != 0;) {
        if (!Claim(list, FREE_LIST) || list >= fileBlocks)
            break; // a loop, or a list block that is something else too
        std::uint8_t entries[BLOCK_SIZE];
        if (const int failed = read(std::uint64_t{list} * BLOCK_SIZE, entries, BLOCK_SIZE))
            return failed;
        for (int i = 0; i < FREE_LIST_ENTRIES; ++i)
            if (const std::uint16_t block = Get16(entries + 2 * i))
                Claim(block, FREE);
        list = Get16(entries + 2 * FREE_LIST_NEXT);
    }
    return 0;
}
