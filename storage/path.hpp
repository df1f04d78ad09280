// Host file names and the search path. The helpers split a resource name into host directory,
// file name and the "~" object path inside a storage file, join and complete directories,
// change extensions and probe whether a file can be used. UI_PATH is the ordered list of
// directories along which storage files are looked up.
//
// On this host '/' separates directories, there are no drive letters, and file names are the
// host's bytes, never converted. This module opens no storage and reads no file content;
// finding a storage file along the path is the storage's job.
#pragma once

#include "base/list.hpp"

#include <string>
#include <utility>

// ---- file-name helpers

// Splits "DIR/FILE~PATH~NAME". `directory` is everything before the last '/' ("/" for a file
// in the root, empty without a '/'); `fileName` runs from after that '/' to the first '~'
// after it; `objectPath` from that '~' up to the last '~' (empty with fewer than two);
// `objectName` follows the last '~' (empty without one). A '~' inside the directory part is
// part of a directory name. Any output may be null, and may be the same string as `fullName`.
void SplitFileName(const std::string& fullName, std::string* directory, std::string* fileName,
                   std::string* objectName, std::string* objectPath);

// `directory` + '/' + `name` (no '/' added after an empty directory or one ending in '/'),
// then ChangeExtension with `extension` when it is not null.
std::string JoinFileName(const std::string& directory, const std::string& name,
                         const char* extension = nullptr);

// Removes the extension of the last component (from its last '.'; a '.' in a directory does
// not count), then appends `extension` (which carries its own '.') when it is not null.
void ChangeExtension(std::string& name, const char* extension);

// The file name without its directory: everything after the last '/' (all of `path` without
// one). Messages show this name, and generated source includes its header by it.
std::string BareFileName(const std::string& path);

// Makes `directory` absolute: one starting with '/' is kept; anything else is joined onto the
// current directory (so an empty one becomes the current directory with a trailing '/').
// When the current directory cannot be had, `directory` is left as it is, which the host
// still resolves against the current directory.
void MakeFullDirectory(std::string& directory);

// 1 when `name` is a regular file that can be opened for reading (forWriting 0), or for
// reading and writing, or does not exist and can be created (forWriting 1); else 0. No file is
// changed: probes open without truncating, and the creation probe is exclusive, so it only
// ever deletes the empty file it made itself.
int CanUseFile(const std::string& name, int forWriting);

// ---- search path

// One directory of the search path. An empty directory means the current directory (names
// joined onto it stay relative).
class UI_PATH_ELEMENT : public UI_ELEMENT {
public:
    explicit UI_PATH_ELEMENT(std::string pathName) : directory(std::move(pathName)) {}

    const std::string& Directory() const { return directory; }
    UI_PATH_ELEMENT* Next() const { return static_cast<UI_PATH_ELEMENT*>(UI_ELEMENT::Next()); }

private:
    std::string directory;
};

// The directories searched for storage files, in order: the current directory (when asked
// for; an empty element when the host cannot tell it), the program's directory (when a program path
// is given), each entry of "VESK_PATH", then each entry of "PATH". Entries are split on ':' and
// kept as they are, so an empty entry gives an empty element. A UI_PATH holds only
// UI_PATH_ELEMENTs.
class UI_PATH : public UI_LIST {
public:
    // `programPath` is the program's own path (argv[0]) or null. Its directory part is taken
    // up to the last '/' ("/" for a program in the root); a path without '/' (a program found
    // through "PATH") gives an empty element, so that the program's directory stays the
    // second element whenever a program path is given.
    UI_PATH(const char* programPath, bool rememberCurrentDirectory);

    UI_PATH_ELEMENT* First() const { return static_cast<UI_PATH_ELEMENT*>(UI_LIST::First()); }

    // The process-wide search path that storages search; null means none. The application
    // object sets it and clears it before destroying the path.
    static UI_PATH* searchPath;

private:
    void AddEntries(const char* variable);
};
