// Host files the tool reads: only regular files, and only up to a bound, so that a pipe, a
// device or a huge file named by mistake gives an error instead of a hang or a flood.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk::tool {

// The most the tool reads of a text form: far more than any resource file's text (a storage
// file holds at most 16 MiB, written as hexadecimal at most twice that).
constexpr std::size_t MAX_TEXT_FORM_FILE = std::size_t{64} << 20;

// "" when `name` may be opened as a storage file: a regular file, or no file at all (the
// command then makes it or says it is missing); else the reason, for a message after the name.
// The storage opens the file itself, so this check comes first.
std::string StorageFileProblem(const std::string& name);

// All of regular file `name` into `bytes`, refusing one larger than `limit`. "" on success,
// else the reason. The file is opened without blocking and checked after opening, so a pipe
// put in its place after a check cannot hang the reader either.
std::string ReadInputFile(const std::string& name, std::size_t limit,
                          std::vector<std::uint8_t>* bytes);

} // namespace vesk::tool
