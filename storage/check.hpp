// The integrity checker of storage files: an independent reading of the on-disk format that
// reports, one sentence each, every way a file departs from it.
//
// It decodes the raw bytes itself (superblock, inode-cluster tables, inodes, block maps,
// directories, the free-block list and the free-inode chain) and never goes through
// VSK_STORAGE, so that it can catch faults of the engine as well as damage. It changes
// nothing and repairs nothing. Work and memory are bounded for any input: a hostile file gets
// problems reported, never a crash, a hang or a read outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// At most this many problems are listed; a last sentence then counts the rest.
constexpr std::size_t VSK_CHECK_MAX_PROBLEMS = 1000;

// Checks the bytes of a whole storage file. An empty result means the file is sound.
std::vector<std::string> VSK_CheckStorageImage(const std::uint8_t* bytes, std::size_t length);

// Reads the host file `fileName` (at most the 65,536 blocks the format addresses) and checks
// it. Returns 0 with the problems in `problems` (empty when sound), or the host's errno when
// the file cannot be read.
int VSK_CheckStorageFile(const char* fileName, std::vector<std::string>* problems);
