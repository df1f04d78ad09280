// Space in a writable storage: data blocks (the free-block list, else the end of the file),
// inode clusters, inodes (the free-inode chain), and inode and block I/O on the working file
// or, for memory-only storages, in memory.
#include "storage/object.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace vesk::format;

namespace {
// Fills a cluster image whose first inode is `firstInode` with free inodes chained in order,
// the last naming the first inode of the next cluster.
void ChainFreeInodes(std::uint8_t* image, std::uint32_t firstInode) {
    for (int i = 0; i < INODES_PER_CLUSTER; ++i) {
        VSK_INODE free;
        free.nextFree = firstInode + static_cast<std::uint32_t>(i) + 1;
        free.Encode(image + i * INODE_SIZE);
    }
}
} // namespace

void VSK_STORAGE::StartMemoryInodes() {
    memoryInodes = std::make_unique<std::uint8_t[]>(CLUSTER_SIZE);
    ChainFreeInodes(memoryInodes.get(), 0);
}

int VSK_STORAGE::WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) {
    if (fileHandle < 0)
        return error = VSK_ERROR_NOT_OPEN;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t put =
            ::pwrite(fileHandle, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return error = put < 0 ? errno : EIO;
        done += static_cast<std::size_t>(put);
    }
    const std::uint64_t end = (offset + length + BLOCK_SIZE - 1) / BLOCK_SIZE;
    if (end > fileBlocks)
        fileBlocks = static_cast<std::uint32_t>(end);
    return 0;
}

VSK_STORAGE_OBJECT_READ_ONLY* VSK_STORAGE::NewObjectStream() {
    return new VSK_STORAGE_OBJECT();
}

int VSK_STORAGE::TransferInode(std::uint32_t inodeNumber, VSK_INODE& record, int direction) {
    if (IsMemoryOnly()) {
        if (inodeNumber >= INODES_PER_CLUSTER) {
            error = VSK_ERROR_LIMIT; // a memory-only storage has one cluster of inodes
            return -1;
        }
        std::uint8_t* slot = memoryInodes.get() + inodeNumber * INODE_SIZE;
        if (direction == 0)
            record.Decode(slot);
        else
            record.Encode(slot);
        return 0;
    }
    if (direction == 0)
        return VSK_STORAGE_READ_ONLY::TransferInode(inodeNumber, record, 0);
    std::uint64_t offset = 0;
    if (InodeOffset(inodeNumber, &offset) != 0)
        return -1;
    const auto number = static_cast<std::uint16_t>(offset / BLOCK_SIZE);
    if (!MayWrite(number, VSK_BLOCK_OWNERS::SYSTEM))
        return -1;
    std::uint8_t* block = GetBlock(number);
    if (!block)
        return -1;
    record.Encode(block + offset % BLOCK_SIZE);
    ReleaseBlock(block, true);
    return 0;
}

// ---- block ownership

bool VSK_STORAGE::Refuse() {
    if (!error)
        error = VSK_ERROR_INVALID;
    refusedWrite = true;
    return false;
}

bool VSK_STORAGE::MayWrite(std::uint16_t block, VSK_BLOCK_OWNERS::OWNER owner) {
    return blockOwners.Of(block) == owner || Refuse();
}

bool VSK_STORAGE::MayWriteInode(std::uint32_t inodeNumber) {
    if (IsMemoryOnly())
        return true; // its inodes are not in blocks
    std::uint64_t offset = 0;
    return InodeOffset(inodeNumber, &offset) == 0 &&
           MayWrite(static_cast<std::uint16_t>(offset / BLOCK_SIZE), VSK_BLOCK_OWNERS::SYSTEM);
}

// ---- data blocks

std::uint16_t VSK_STORAGE::AllocateBlock() {
    if (error)
        return 0;
    if (IsMemoryOnly()) {
        if (memoryBlocksUsed >= MAX_BLOCKS - 1) {
            error = VSK_ERROR_LIMIT;
            return 0;
        }
        return static_cast<std::uint16_t>(++memoryBlocksUsed);
    }
    // A block handed out belongs to nobody until its caller claims it (ClaimBlock).
    const std::uint16_t head = Get16(superblock + SB_FREE_BLOCKS);
    if (head != 0) {
        if (!MayWrite(head, VSK_BLOCK_OWNERS::FREE_LIST))
            return 0;
        std::uint8_t* list = GetBlock(head);
        if (!list)
            return 0;
        for (int i = 0; i < FREE_LIST_ENTRIES; ++i) {
            const std::uint16_t block = Get16(list + 2 * i);
            if (block == 0)
                continue;
            // Only a block that nothing else names is free: the list may be damaged.
            if (block >= fileBlocks || blockOwners.Of(block) != VSK_BLOCK_OWNERS::FREE) {
                ReleaseBlock(list, false);
                Refuse();
                return 0;
            }
            Put16(list + 2 * i, 0);
            ReleaseBlock(list, true);
            blockOwners.Set(block, VSK_BLOCK_OWNERS::NONE);
            return block;
        }
        // An empty list block is handed out itself. It is cleared, so that a caller using it
        // as an indirect block does not find the next-list number in its last entry.
        const std::uint16_t next = Get16(list + 2 * FREE_LIST_NEXT);
        std::memset(list, 0, BLOCK_SIZE);
        ReleaseBlock(list, true);
        Put16(superblock + SB_FREE_BLOCKS, next);
        blockOwners.Set(head, VSK_BLOCK_OWNERS::NONE);
        return head;
    }
    if (fileBlocks >= MAX_BLOCKS) {
        error = VSK_ERROR_LIMIT;
        return 0;
    }
    // A damaged record may name the block the file grows into.
    if (blockOwners.Of(fileBlocks) != VSK_BLOCK_OWNERS::NONE) {
        Refuse();
        return 0;
    }
    // The new block lives in the cache until it is evicted or flushed, so that its data is
    // written once instead of zeros first. Every block below fileBlocks is therefore in the
    // file or in a dirty slot, and Flush writes it before a save copies the file.
    const std::uint32_t block = fileBlocks;
    if (CacheNewBlock(static_cast<std::uint16_t>(block)) != 0)
        return 0;
    fileBlocks = block + 1;
    return static_cast<std::uint16_t>(block);
}

void VSK_STORAGE::FreeBlock(std::uint16_t block) {
    if (block == 0)
        return;
    if (!IsMemoryOnly() && block >= fileBlocks) {
        // Not a block of this file (a damaged inode named it): nothing to give back, and the
        // file may grow into it again.
        blockOwners.Set(block, VSK_BLOCK_OWNERS::NONE);
        return;
    }
    if (IsMemoryOnly()) {
        // A memory block lives only in its cache slot: emptying the slot gives the space back.
        if (CacheSlot* slot = FindSlot(block))
            *slot = CacheSlot{};
        blockOwners.Set(block, VSK_BLOCK_OWNERS::NONE);
        return;
    }
    std::uint8_t* data = GetBlock(block);
    if (!data)
        return;
    std::memset(data, 0, BLOCK_SIZE);
    ReleaseBlock(data, true);
    const std::uint16_t head = Get16(superblock + SB_FREE_BLOCKS);
    if (head != 0 && head != block) {
        std::uint8_t* list = GetBlock(head);
        if (!list)
            return;
        for (int i = 0; i < FREE_LIST_ENTRIES; ++i) {
            if (Get16(list + 2 * i) == 0) {
                Put16(list + 2 * i, block);
                ReleaseBlock(list, true);
                blockOwners.Set(block, VSK_BLOCK_OWNERS::FREE);
                return;
            }
        }
        ReleaseBlock(list, false);
        // The head list block is full: the freed block becomes the new head.
        data = GetBlock(block);
        if (!data)
            return;
        Put16(data + 2 * FREE_LIST_NEXT, head);
        ReleaseBlock(data, true);
    }
    Put16(superblock + SB_FREE_BLOCKS, block);
    blockOwners.Set(block, VSK_BLOCK_OWNERS::FREE_LIST);
}

int VSK_STORAGE::OwnBlocks(std::uint32_t inodeNumber, const VSK_INODE& inode,
                           std::vector<std::uint16_t>* blocks) {
    const VSK_BLOCK_OWNERS::OWNER owner = VSK_BLOCK_OWNERS::Inode(inodeNumber);
    auto take = [&](std::uint16_t block) {
        if (block == 0)
            return true;
        if (!MayWrite(block, owner))
            return false;
        blocks->push_back(block);
        return true;
    };
    // The numbers an indirect block holds, read once it is known to be the inode's; a block
    // beyond the end of the file names nothing.
    auto numbersOf = [&](std::uint16_t table, std::uint16_t* numbers) {
        std::fill(numbers, numbers + NUMBERS_PER_BLOCK, std::uint16_t{0});
        if (table == 0 || (!IsMemoryOnly() && table >= fileBlocks))
            return true;
        if (blockOwners.Of(table) != owner)
            return Refuse();
        const std::uint8_t* bytes = GetBlock(table);
        if (!bytes)
            return false;
        for (int i = 0; i < NUMBERS_PER_BLOCK; ++i)
            numbers[i] = Get16(bytes + 2 * i);
        ReleaseBlock(const_cast<std::uint8_t*>(bytes), false);
        return true;
    };
    for (std::uint16_t block : inode.direct)
        if (!take(block))
            return -1;
    std::uint16_t numbers[NUMBERS_PER_BLOCK];
    if (!numbersOf(inode.singleIndirect, numbers))
        return -1;
    for (std::uint16_t block : numbers)
        if (!take(block))
            return -1;
    if (!take(inode.singleIndirect))
        return -1;
    std::uint16_t singles[NUMBERS_PER_BLOCK];
    if (!numbersOf(inode.doubleIndirect, singles))
        return -1;
    for (std::uint16_t single : singles) {
        if (!numbersOf(single, numbers))
            return -1;
        for (std::uint16_t block : numbers)
            if (!take(block))
                return -1;
        if (!take(single))
            return -1;
    }
    if (!take(inode.doubleIndirect))
        return -1;
    // Freeing writes into the head of the free-block list.
    const std::uint16_t head = Get16(superblock + SB_FREE_BLOCKS);
    if (!blocks->empty() && head != 0 && !MayWrite(head, VSK_BLOCK_OWNERS::FREE_LIST))
        return -1;
    return 0;
}

// ---- inodes

std::uint16_t VSK_STORAGE::AllocateInodeCluster(std::int32_t firstInode) {
    if (error)
        return 0;
    if (IsMemoryOnly()) {
        error = VSK_ERROR_LIMIT;
        return 0;
    }
    std::uint8_t image[CLUSTER_SIZE] = {};
    if (firstInode != -1)
        ChainFreeInodes(image, static_cast<std::uint32_t>(firstInode));
    const std::uint32_t block = fileBlocks;
    if (block + CLUSTER_BLOCKS > MAX_BLOCKS) {
        error = VSK_ERROR_LIMIT;
        return 0;
    }
    for (std::uint32_t i = 0; i < CLUSTER_BLOCKS; ++i)
        if (blockOwners.Of(block + i) != VSK_BLOCK_OWNERS::NONE) {
            Refuse(); // a damaged record names a block the file would grow into
            return 0;
        }
    // Cached like any new block: the inodes are read back at once, and written with their
    // neighbours later.
    for (std::uint32_t i = 0; i < CLUSTER_BLOCKS; ++i) {
        if (CacheNewBlock(static_cast<std::uint16_t>(block + i), image + i * BLOCK_SIZE) != 0)
            return 0;
        fileBlocks = block + i + 1;
        blockOwners.Set(block + i, VSK_BLOCK_OWNERS::SYSTEM);
    }
    if (firstInode != 0 && firstInode != -1)
        SetFreeInodeHead(superblock, static_cast<std::uint32_t>(firstInode));
    return static_cast<std::uint16_t>(block);
}

int VSK_STORAGE::AllocateInode(std::uint32_t* inodeNumber) {
    if (error)
        return -1;
    // Memory-only storages keep the chain in their one cluster, as files do (a removal puts
    // the freed inode at its head), and refuse the inodes beyond it with error 14.
    const std::uint32_t head = FreeInodeHead(superblock);
    if (head >= MAX_INODES) {
        error = VSK_ERROR_LIMIT; // the chain has run past the last inode the format holds
        return -1;
    }
    VSK_INODE inode;
    if (TransferInode(head, inode, 0) != 0)
        return -1;
    // A free inode has no links; anything else means the chain was damaged, and handing the
    // inode out would give two objects one inode.
    if (inode.linkWord != 0 || (head == 0 && currentDirectory)) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    SetFreeInodeHead(superblock, inode.nextFree);
    *inodeNumber = head;
    return 0;
}

int VSK_STORAGE::RegisterNewInode(std::uint32_t inodeNumber, const VSK_INODE& inode) {
    // Whatever the inode held before, its names are gone.
    nameIndex.Drop(inodeNumber);
    const int index = AddOpenInode();
    OpenInode& row = openInodes[static_cast<std::size_t>(index)];
    row = OpenInode{};
    row.useCount = 1;
    row.changed = true;
    row.inodeNumber = inodeNumber;
    row.inode = inode;
    return index;
}

int VSK_STORAGE::AdjustLinks(std::uint32_t inodeNumber, int delta) {
    // Through the open row when there is one, so that its copy stays the one true inode.
    OpenInode* open = OpenRowOf(inodeNumber);
    VSK_INODE inode;
    if (open)
        inode = open->inode;
    else if (TransferInode(inodeNumber, inode, 0) != 0)
        return -1;
    const int count = inode.LinkCount() + delta;
    if (count < 0 || count > LINK_COUNT_MASK) {
        error = count < 0 ? VSK_ERROR_INVALID : VSK_ERROR_LIMIT;
        return -1;
    }
    inode.SetLinkCount(count);
    if (!open)
        return TransferInode(inodeNumber, inode, 1);
    open->inode = inode;
    open->changed = true;
    return 0;
}
