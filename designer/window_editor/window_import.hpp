// An import of windows from another resource file, while it lasts: the file, opened read-only
// so that the import can never write into it.
// The window editor makes one when a file is chosen and drops it when the chooser's
// interaction ends.
//
// The open file stays the storage service's current file throughout: a save during an import
// writes where it always does, and the chooser lists the import file over it (request 6313).
//
// Not here: choosing the file and the windows (the window editor), the help contexts
// (help_copy.hpp).
#pragma once

#include <memory>
#include <string>

class VSK_STORAGE_READ_ONLY;

class DGN_WINDOW_IMPORT {
public:
    // Opens `fileName` read-only; Usable() says whether it opened.
    explicit DGN_WINDOW_IMPORT(const std::string& fileName);
    ~DGN_WINDOW_IMPORT();

    bool Usable() const;
    VSK_STORAGE_READ_ONLY& File() const { return *file; }
    const std::string& FileName() const { return fileName; }

private:
    std::string fileName;
    std::unique_ptr<VSK_STORAGE_READ_ONLY> file;
};
