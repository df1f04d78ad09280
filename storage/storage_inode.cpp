// The open-inode table and inode I/O: where inode n lies in the file (the cluster tables of
// the superblock, allocated on first use by writable storages) and how rows are shared by the
// streams open on one inode.
#include "storage/object.hpp"

using namespace vesk::format;

namespace {
// A cluster or indirection table of four blocks must lie wholly inside the file, after the
// superblock.
bool ClusterFits(std::uint32_t firstBlock, std::uint32_t fileBlocks) {
    return firstBlock != 0 && firstBlock + CLUSTER_BLOCKS <= fileBlocks;
}
} // namespace

// ---- the read-only storage allocates nothing
// A damaged file can still ask for allocation (a missing cluster, a zero block inside an
// object's size); on a read-only storage that is a damaged file, error 9.

std::uint16_t VSK_STORAGE_READ_ONLY::AllocateBlock() {
    if (!error)
        error = VSK_ERROR_INVALID;
    return 0;
}

std::uint16_t VSK_STORAGE_READ_ONLY::AllocateInodeCluster(std::int32_t) {
    if (!error)
        error = VSK_ERROR_INVALID;
    return 0;
}

int VSK_STORAGE_READ_ONLY::WriteAt(std::uint64_t, const void*, std::size_t) {
    if (!error)
        error = VSK_ERROR_NOT_PERMITTED;
    return error;
}

VSK_STORAGE_OBJECT_READ_ONLY* VSK_STORAGE_READ_ONLY::NewObjectStream() {
    return new VSK_STORAGE_OBJECT_READ_ONLY();
}

int VSK_STORAGE_READ_ONLY::TransferInode(std::uint32_t inodeNumber, VSK_INODE& record,
                                         int direction) {
    if (direction != 0) {
        error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    // Through the cache: four inodes share a block, and objects read in order use them in
    // order. Every access to inode blocks and cluster tables goes through the cache, so the
    // cached copy is the only one that may be newer than the file.
    std::uint64_t offset = 0;
    if (InodeOffset(inodeNumber, &offset) != 0)
        return -1;
    std::uint8_t* block = GetBlock(static_cast<std::uint16_t>(offset / BLOCK_SIZE));
    if (!block)
        return -1;
    record.Decode(block + offset % BLOCK_SIZE);
    ReleaseBlock(block, false);
    return 0;
}

// ---- cluster addressing

std::uint16_t VSK_STORAGE_READ_ONLY::ClusterBlock(int k) {
    // Reads entry `entry` of the 512-number table at `table`, allocating what is missing.
    auto tableEntry = [this](std::uint16_t table, int entry,
                             std::int32_t firstInode) -> std::uint16_t {
        if (!ClusterFits(table, fileBlocks)) {
            error = VSK_ERROR_INVALID;
            return 0;
        }
        const std::uint32_t at = 2u * static_cast<std::uint32_t>(entry);
        const auto tableBlock = static_cast<std::uint16_t>(table + at / BLOCK_SIZE);
        std::uint8_t* words = GetBlock(tableBlock);
        if (!words)
            return 0;
        std::uint16_t block = Get16(words + at % BLOCK_SIZE);
        ReleaseBlock(words, false);
        if (block == 0) {
            // Only a writable storage allocates, and it writes only into a table it knows.
            VSK_STORAGE* writable = Writable();
            if (writable && !writable->MayWrite(tableBlock, VSK_BLOCK_OWNERS::SYSTEM))
                return 0;
            block = AllocateInodeCluster(firstInode);
            if (block == 0)
                return 0;
            words = GetBlock(tableBlock);
            if (!words)
                return 0;
            Put16(words + at % BLOCK_SIZE, block);
            ReleaseBlock(words, true);
        }
        return block;
    };
    // The superblock word at `offset`, allocating a cluster or table when it is 0.
    auto superEntry = [this](int offset, std::int32_t firstInode) -> std::uint16_t {
        std::uint16_t block = Get16(superblock + offset);
        if (block == 0) {
            block = AllocateInodeCluster(firstInode);
            if (block != 0)
                Put16(superblock + offset, block);
        }
        return block;
    };

    const std::int32_t firstInode = k * INODES_PER_CLUSTER;
    std::uint16_t block = 0;
    if (k < DIRECT_CLUSTERS) {
        block = superEntry(SB_CLUSTERS + 2 * k, firstInode);
    } else if (k < DOUBLE_CLUSTERS_FIRST) {
        const std::uint16_t table = superEntry(SB_SINGLE_CLUSTERS, -1);
        block = table ? tableEntry(table, k - SINGLE_CLUSTERS_FIRST, firstInode) : 0;
    } else if (k < MAX_CLUSTERS) {
        // Only entry 0 of the double-indirect table is used: it names one more table.
        const std::uint16_t outer = superEntry(SB_DOUBLE_CLUSTERS, -1);
        const std::uint16_t inner = outer ? tableEntry(outer, 0, -1) : 0;
        block = inner ? tableEntry(inner, k - DOUBLE_CLUSTERS_FIRST, firstInode) : 0;
    } else {
        error = VSK_ERROR_INVALID;
        return 0;
    }
    if (block != 0 && !ClusterFits(block, fileBlocks)) {
        error = VSK_ERROR_INVALID;
        return 0;
    }
    if (block == 0 && !error)
        error = VSK_ERROR_INVALID;
    return block;
}

int VSK_STORAGE_READ_ONLY::InodeOffset(std::uint32_t inodeNumber, std::uint64_t* offset) {
    if (inodeNumber >= MAX_INODES) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    const std::uint16_t block = ClusterBlock(static_cast<int>(inodeNumber / INODES_PER_CLUSTER));
    if (block == 0)
        return -1;
    *offset = std::uint64_t{block} * BLOCK_SIZE + (inodeNumber % INODES_PER_CLUSTER) * INODE_SIZE;
    return 0;
}

// ---- the open-inode table

int VSK_STORAGE_READ_ONLY::FindOpenInode(std::uint32_t inodeNumber) {
    if (const OpenInode* open = OpenRowOf(inodeNumber))
        return static_cast<int>(open - openInodes.data());
    error = VSK_ERROR_NOT_PERMITTED;
    return -1;
}

int VSK_STORAGE_READ_ONLY::AddOpenInode() {
    for (std::size_t i = 0; i < openInodes.size(); ++i)
        if (openInodes[i].useCount <= 0)
            return static_cast<int>(i);
    openInodes.resize(openInodes.size() + INODE_TABLE_STEP);
    return static_cast<int>(openInodes.size() - INODE_TABLE_STEP);
}

VSK_STORAGE_READ_ONLY::OpenInode* VSK_STORAGE_READ_ONLY::OpenRowOf(std::uint32_t inodeNumber) {
    for (auto& row : openInodes)
        if (row.useCount > 0 && row.inodeNumber == inodeNumber)
            return &row;
    return nullptr;
}

int VSK_STORAGE_READ_ONLY::OpenInodeRow(std::uint32_t inodeNumber, std::uint16_t reserved1,
                                        std::uint16_t reserved2) {
    if (OpenInode* open = OpenRowOf(inodeNumber)) {
        ++open->useCount;
        return static_cast<int>(open - openInodes.data());
    }
    VSK_INODE inode;
    if (TransferInode(inodeNumber, inode, 0) != 0)
        return -1;
    if (inode.size > MAX_OBJECT_SIZE) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    const int index = AddOpenInode();
    OpenInode& row = openInodes[static_cast<std::size_t>(index)];
    row = OpenInode{};
    row.useCount = 1;
    row.inodeNumber = inodeNumber;
    row.inode = inode;
    row.reserved1 = reserved1;
    row.reserved2 = reserved2;
    return index;
}

void VSK_STORAGE_READ_ONLY::CloseInodeRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= openInodes.size())
        return;
    OpenInode& row = openInodes[static_cast<std::size_t>(index)];
    if (row.useCount <= 0)
        return;
    // The last user writes a changed inode back, whatever mode it was opened in: another
    // stream may have written through the shared row and closed first.
    if (row.useCount == 1 && (row.dirty || row.changed) && Writable()) {
        if (row.dirty)
            row.inode.modifyTime = VSK_StorageNow();
        const int saved = error;
        error = 0;
        TransferInode(row.inodeNumber, row.inode, 1);
        if (saved)
            error = saved;
        row.dirty = row.changed = false;
    }
    --row.useCount;
}
