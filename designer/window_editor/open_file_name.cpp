// DGN_NamesOpenFile: see open_file_name.hpp.
#include "designer/window_editor/open_file_name.hpp"

#include "storage/output_file.hpp"
#include "storage/storage.hpp"

#include <filesystem>
#include <system_error>

bool DGN_NamesOpenFile(const std::string& name, const VSK_STORAGE_READ_ONLY& openFile) {
    const std::string current = openFile.HostPath();
    std::error_code error;
    // Resolves the part of the path that exists and only normalizes the rest, so two spellings of
    // a file not yet on the disk can still be compared.
    const auto wanted = std::filesystem::weakly_canonical(name, error);
    const auto open = std::filesystem::weakly_canonical(current, error);
    return VSK_SameFile(name, current) || (!error && wanted == open);
}
