// The block cache: 32 write-back slots ordered from the most recently used. A slot handed out
// by GetBlock is pinned until ReleaseBlock; pinned slots are never evicted. On a memory-only
// storage the cache is the storage: its dirty slots are never evicted either.
#include "storage/storage.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace vesk::format;

VSK_STORAGE_READ_ONLY::CacheSlot* VSK_STORAGE_READ_ONLY::FindSlot(std::uint16_t blockNumber) {
    for (int i = 0; i < CACHE_SLOTS; ++i)
        if (cache[cacheOrder[i]].blockNumber == blockNumber)
            return &cache[cacheOrder[i]];
    return nullptr;
}

void VSK_STORAGE_READ_ONLY::MoveToFront(int slot) {
    int at = 0;
    while (cacheOrder[at] != slot)
        ++at;
    std::memmove(cacheOrder + 1, cacheOrder, sizeof cacheOrder[0] * at);
    cacheOrder[0] = slot;
}

bool VSK_STORAGE_READ_ONLY::IsCached(std::uint16_t blockNumber) const {
    if (IsMemoryOnly())
        return true;
    for (int i = 0; i < CACHE_SLOTS; ++i)
        if (cache[i].blockNumber == blockNumber)
            return true;
    return false;
}

int VSK_STORAGE_READ_ONLY::WriteSlot(CacheSlot& slot) {
    if (WriteAt(std::uint64_t{slot.blockNumber} * BLOCK_SIZE, slot.data, BLOCK_SIZE) != 0)
        return -1;
    slot.dirty = false;
    return 0;
}

std::uint8_t* VSK_STORAGE_READ_ONLY::GetBlock(std::uint16_t blockNumber) {
    if (error || blockNumber == 0 || !cache)
        return nullptr;
    if (!IsMemoryOnly() && blockNumber >= fileBlocks) {
        error = VSK_ERROR_INVALID;   // a block number beyond the end of the file
        return nullptr;
    }
    if (CacheSlot* hit = FindSlot(blockNumber)) {
        hit->pinned = true;
        MoveToFront(static_cast<int>(hit - cache.get()));
        return hit->data;
    }
    // The victim is the least recently used slot that may go. Taking the most recently used
    // one instead makes every read of more than one block evict its own previous block, so a
    // directory that every lookup reads again never stays cached.
    int victim = -1;
    for (int i = CACHE_SLOTS - 1; i >= 0 && victim < 0; --i) {
        const CacheSlot& slot = cache[cacheOrder[i]];
        if (!slot.pinned && !(IsMemoryOnly() && slot.dirty))
            victim = cacheOrder[i];
    }
    if (victim < 0) {
        error = VSK_ERROR_LIMIT;
        return nullptr;
    }
    CacheSlot& slot = cache[victim];
    MoveToFront(victim);
    if (slot.dirty && WriteSlot(slot) != 0)
        return nullptr;
    slot.blockNumber = 0;
    if (IsMemoryOnly())
        std::memset(slot.data, 0, BLOCK_SIZE);
    else if (ReadAt(std::uint64_t{blockNumber} * BLOCK_SIZE, slot.data, BLOCK_SIZE) != 0)
        return nullptr;
    slot.blockNumber = blockNumber;
    slot.pinned = true;
    return slot.data;
}

void VSK_STORAGE_READ_ONLY::ReleaseBlock(std::uint8_t* block, bool changed) {
    // Both faults here are programming errors inside the storage layer: no file content can
    // produce a pointer that GetBlock did not hand out.
    const auto* first = reinterpret_cast<std::uint8_t*>(cache.get());
    const auto* end = reinterpret_cast<std::uint8_t*>(cache.get() + CACHE_SLOTS);
    if (!cache || block < first || block >= end) {
        std::fputs("Fatal internal VSK_STORAGE error.\n", stderr);
        std::abort();
    }
    CacheSlot& slot = cache[static_cast<std::size_t>(block - first) / sizeof(CacheSlot)];
    if (slot.data != block || slot.blockNumber == 0) {
        std::fputs("Fatal internal VSK_STORAGE error.\n", stderr);
        std::abort();
    }
    if (changed && (flags & STORAGE_WRITE))
        slot.dirty = true;
    slot.pinned = false;
}
