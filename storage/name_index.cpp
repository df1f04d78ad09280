// Directory name indexes; see name_index.hpp for the invariants.
#include "storage/name_index.hpp"

#include <algorithm>

std::vector<std::unique_ptr<VSK_NAME_INDEX::Directory>>::iterator
VSK_NAME_INDEX::Locate(std::uint32_t inodeNumber) {
    return std::find_if(directories.begin(), directories.end(),
                        [inodeNumber](const auto& d) { return d->inodeNumber == inodeNumber; });
}

void VSK_NAME_INDEX::Erase(std::vector<std::unique_ptr<Directory>>::iterator at) {
    // Must come before the erase, which destroys the directory and its name count with it.
    entries -= (*at)->offsets.size();
    directories.erase(at);
}

VSK_NAME_INDEX::Directory* VSK_NAME_INDEX::Find(std::uint32_t inodeNumber, std::uint32_t size) {
    const auto at = Locate(inodeNumber);
    // An index built for another directory size is stale, so it is withheld, but it stays in the
    // list until it is dropped, replaced or evicted.
    if (at == directories.end() || (*at)->size != size)
        return nullptr;
    (*at)->lastUse = ++clock;
    return at->get();
}

VSK_NAME_INDEX::Directory* VSK_NAME_INDEX::Start(std::uint32_t inodeNumber, std::uint32_t size) {
    // Clears any earlier index of this inode, so Locate has at most one to find.
    Drop(inodeNumber);
    if (directories.size() >= MAX_DIRECTORIES) {
        const auto oldest =
            std::min_element(directories.begin(), directories.end(),
                             [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        Erase(oldest);
    }
    auto made = std::make_unique<Directory>();
    made->inodeNumber = inodeNumber;
    made->size = size;
    made->lastUse = ++clock;
    directories.push_back(std::move(made));
    // The unique_ptr keeps the Directory at a fixed address, so this pointer survives growth of
    // the vector and the erasing of other directories.
    return directories.back().get();
}

void VSK_NAME_INDEX::Add(Directory& directory, const char* name, std::uint32_t offset) {
    if (directory.overflow)
        return;
    // Other directories' names give way before this one overflows: the one being searched
    // now is the one worth indexing.
    while (entries >= MAX_ENTRIES) {
        // Looks for the least recently used directory that holds names. Empty ones are passed over
        // because erasing them would not lower entries.
        auto oldest = directories.end();
        for (auto at = directories.begin(); at != directories.end(); ++at)
            if (at->get() != &directory && !(*at)->offsets.empty() &&
                (oldest == directories.end() || (*at)->lastUse < (*oldest)->lastUse))
                oldest = at;
        if (oldest == directories.end()) {
            // No other directory has names left to give up, so this one drops its own, and the
            // overflow flag makes later calls return at once.
            entries -= directory.offsets.size();
            directory.offsets = {};
            directory.overflow = true;
            return;
        }
        Erase(oldest);
    }
    // A repeated name keeps its first offset; the flag records that a later entry is absent from
    // the index.
    if (directory.offsets.emplace(name, offset).second)
        ++entries;
    else
        directory.duplicates = true;
}

void VSK_NAME_INDEX::Appended(std::uint32_t inodeNumber, std::uint32_t sizeBefore, const char* name,
                              std::uint32_t sizeAfter) {
    const auto at = Locate(inodeNumber);
    if (at == directories.end())
        return;
    Directory& directory = **at;
    // A different size means the index missed a change, so its offsets cannot be relied on.
    if (directory.size != sizeBefore) {
        Erase(at);
        return;
    }
    directory.size = sizeAfter;
    // The new entry starts where the directory used to end, so the old size is its offset.
    Add(directory, name, sizeBefore);
}

void VSK_NAME_INDEX::Removed(std::uint32_t inodeNumber, std::uint32_t sizeBefore,
                             std::uint32_t offset, std::uint32_t length) {
    const auto at = Locate(inodeNumber);
    if (at == directories.end())
        return;
    Directory& directory = **at;
    // With duplicates, removing the indexed entry would hide a later one of the same name; after
    // an overflow there are no offsets to adjust. Both cases discard the index.
    if (directory.size != sizeBefore || directory.duplicates || directory.overflow) {
        Erase(at);
        return;
    }
    for (auto entry = directory.offsets.begin(); entry != directory.offsets.end();) {
        if (entry->second == offset) {
            entry = directory.offsets.erase(entry);
            --entries;
            continue;
        }
        // Entries behind the gap move down: removing 20 bytes at offset 40 turns 60 into 40, while
        // an entry at 20 stays.
        if (entry->second > offset)
            entry->second -= length;
        ++entry;
    }
    directory.size = sizeBefore - length;
}

void VSK_NAME_INDEX::Drop(std::uint32_t inodeNumber) {
    const auto at = Locate(inodeNumber);
    if (at != directories.end())
        Erase(at);
}
