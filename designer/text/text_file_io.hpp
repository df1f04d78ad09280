// Text files on the host for the editors' import and export: read whole (regular files only,
// at most a bound) and written whole through a temporary file renamed into place, so that a
// failed export leaves an older file of that name as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk::textfile {

// Far more than the texts of any resource file (a storage holds at most 16 MiB).
inline constexpr std::size_t MOST_TEXT_FILE_BYTES = std::size_t{32} << 20;

// The bytes of `name` into `bytes`: "" on success, else why not (a sentence part).
std::string ReadHostTextFile(const std::string& name, std::string* bytes);

// Writes `bytes` as `name`: "" on success, else why not; nothing is left behind on failure.
std::string WriteHostTextFile(const std::string& name, std::string_view bytes);

// Whether `name` ends in ".txt", compared in small letters: the text form of import and
// export.
bool IsTextFileName(const std::string& name);

} // namespace vesk::textfile
