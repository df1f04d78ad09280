// Name indexes of directories: for a few recently searched directories, where the entry of
// each name starts, so that a lookup costs one hash probe and one entry decode, not a scan.
//
// An index is a cache of a directory's bytes, never a source of truth. Invariants:
//  1. An index answers only for the directory size it was built or last updated at; a
//     directory of any other size is searched by a scan and its index rebuilt.
//  2. A name maps to its first entry, as a scan finds it; offsets are checked by decoding the
//     entry again before use, so a stale offset costs a scan, never a wrong answer.
//  3. Memory is bounded: at most MAX_DIRECTORIES indexes and MAX_ENTRIES names in all.
// The storage updates indexes where it appends and removes entries, and drops one when its
// directory's inode is freed or handed out again. It does not read directories itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class VSK_NAME_INDEX {
public:
    static constexpr std::size_t MAX_DIRECTORIES = 16;
    static constexpr std::size_t MAX_ENTRIES = 65536;

    struct Directory {
        std::uint32_t inodeNumber = 0;
        std::uint32_t size = 0; // the directory size the offsets are right for
        // Too many names to index: lookups in this directory scan it.
        bool overflow = false;
        // Some name occurs twice (a damaged file): removing an entry may uncover another one
        // of the same name, so a removal drops the index.
        bool duplicates = false;
        std::uint64_t lastUse = 0;
        std::unordered_map<std::string, std::uint32_t> offsets;
    };

    // The index of directory `inodeNumber` when it holds `size` bytes, or null.
    Directory* Find(std::uint32_t inodeNumber, std::uint32_t size);
    // A new, empty index for the directory, replacing any older one and making room by
    // dropping the least recently used.
    Directory* Start(std::uint32_t inodeNumber, std::uint32_t size);
    // Records the entry of `name` at `offset` while an index is built; keeps the first entry
    // of a name. Turns the index into an overflow one when the name budget runs out.
    void Add(Directory& directory, const char* name, std::uint32_t offset);
    // The directory grew from `sizeBefore` by an entry `name` at its old end.
    void Appended(std::uint32_t inodeNumber, std::uint32_t sizeBefore, const char* name,
                  std::uint32_t sizeAfter);
    // The entry of `length` bytes at `offset` was cut out of a directory of `sizeBefore` bytes;
    // the later entries moved down.
    void Removed(std::uint32_t inodeNumber, std::uint32_t sizeBefore, std::uint32_t offset,
                 std::uint32_t length);
    void Drop(std::uint32_t inodeNumber);
    // Names held by all indexes (what the budget counts).
    std::size_t Entries() const { return entries; }
    std::size_t Directories() const { return directories.size(); }

private:
    std::vector<std::unique_ptr<Directory>>::iterator Locate(std::uint32_t inodeNumber);
    void Erase(std::vector<std::unique_ptr<Directory>>::iterator at);

    std::vector<std::unique_ptr<Directory>> directories;
    std::size_t entries = 0;
    std::uint64_t clock = 0;
};
