// The block cache: 32 write-back slots ordered from the most recently used. A slot handed out
// by GetBlock is pinned until ReleaseBlock; pinned slots are never evicted. On a memory-only
// storage the cache is the storage: its dirty slots are never evicted either.
//
// Blocks appended to a file (data blocks, inode clusters) start as dirty slots and reach the
// file only when evicted or flushed, so the working file may be shorter than fileBlocks, or
// have holes, until Flush. What keeps that safe: every block below fileBlocks that lies past
// the file's old end is either in a dirty slot or already written, so no read of such a block
// goes to the file before its bytes are there; Flush writes them all, so the file is then
// fileBlocks long (plus any partial block it ended with when opened and never got appended).
// Dirty slots are written in runs of consecutive blocks, one write per run.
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

int VSK_STORAGE_READ_ONLY::WriteRun(CacheSlot& slot) {
    // New blocks are appended in the order they are filled, so a dirty block's neighbours are
    // mostly dirty too: one write for the run instead of one per block. A neighbour written
    // early and changed again is written again, which costs less than the calls saved.
    auto runs = [this](std::uint32_t block) {
        CacheSlot* next =
            block < MAX_BLOCKS ? FindSlot(static_cast<std::uint16_t>(block)) : nullptr;
        return next && next->dirty && !next->pinned ? next : nullptr;
    };
    std::uint32_t first = slot.blockNumber;
    while (first > 1 && slot.blockNumber - first < CACHE_SLOTS - 1 && runs(first - 1))
        --first;
    CacheSlot* run[CACHE_SLOTS];
    int count = 0;
    for (std::uint32_t block = first; count < CACHE_SLOTS; ++block) {
        CacheSlot* next = block == slot.blockNumber ? &slot : runs(block);
        if (!next)
            break;
        run[count++] = next;
    }
    const std::uint8_t* bytes = slot.data;
    if (count > 1) {
        std::uint8_t* joined = runBuffer.get();
        for (int i = 0; i < count; ++i)
            std::memcpy(joined + i * BLOCK_SIZE, run[i]->data, BLOCK_SIZE);
        bytes = joined;
    }
    if (WriteAt(std::uint64_t{first} * BLOCK_SIZE, bytes,
                static_cast<std::size_t>(count) * BLOCK_SIZE) != 0)
        return -1;
    for (int i = 0; i < count; ++i)
        run[i]->dirty = false;
    return 0;
}

std::uint8_t* VSK_STORAGE_READ_ONLY::GetBlock(std::uint16_t blockNumber) {
    if (error || blockNumber == 0 || !cache)
        return nullptr;
    if (!IsMemoryOnly() && blockNumber >= fileBlocks) {
        error = VSK_ERROR_INVALID; // a block number beyond the end of the file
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
    CacheSlot* victim = TakeVictim();
    if (!victim)
        return nullptr;
    CacheSlot& slot = *victim;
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

VSK_STORAGE_READ_ONLY::CacheSlot* VSK_STORAGE_READ_ONLY::TakeVictim() {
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
    if (slot.dirty && WriteRun(slot) != 0)
        return nullptr;
    slot.blockNumber = 0;
    return &slot;
}

int VSK_STORAGE_READ_ONLY::CacheNewBlock(std::uint16_t blockNumber, const std::uint8_t* image) {
    CacheSlot* slot = TakeVictim();
    if (!slot)
        return -1;
    if (image)
        std::memcpy(slot->data, image, BLOCK_SIZE);
    else
        std::memset(slot->data, 0, BLOCK_SIZE);
    slot->blockNumber = blockNumber;
    slot->dirty = true;
    return 0;
}
