// Whether a file name the person chose names the designer's open file: a file that must not be
// deleted, nor become its own difference file.
#pragma once

#include <string>

class VSK_STORAGE_READ_ONLY;

// True when `name` is `openFile` by its links, or by its name (an open file that was not
// written yet has no file on the disk to compare with).
bool DGN_NamesOpenFile(const std::string& name, const VSK_STORAGE_READ_ONLY& openFile);
