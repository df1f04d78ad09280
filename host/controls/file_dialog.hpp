// The file dialog: a modal dialog owned by a window for choosing a file to open (it must
// exist) or a name to save as. It lists the current directory's parent, subdirectories and the
// files matching the mask (hidden names, those beginning with '.', left out) in a list with a
// scroll bar that also turns with the wheel, and has a name field for a name, a mask or a
// directory, which takes the focus after a folder is entered by double-click. It answers
// the full name, or that it was cancelled; asking before overwriting is the caller's business.
// Directory contents are hostile: names code page 850 cannot show appear with '?' but are chosen
// by their real bytes, and at most MAX_LISTED entries are read. Masks, the listing and the rest
// of the pure logic are free functions for tests.
#pragma once

#include "host/controls/control_paint.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class WindowSystem;

enum class FileDialogStyle { Open, SaveAs };

struct FileDialogRequest {
    FileDialogStyle style = FileDialogStyle::Open;
    std::string title; // code page 850
    // A name, a mask ("*.dat", several joined by ';'), or either after a directory; relative
    // to the working directory. Empty: all files of the working directory.
    std::string initial;
    // Open answers only a file that exists, and either style only a name in an existing
    // directory, unless the caller completes and checks the name itself (adding a default
    // extension, say, and telling the user what is wrong): then any name that is no directory.
    bool mustExist = true;
};

struct FileDialogResult {
    bool chosen = false; // false: cancelled (or the program is quitting)
    std::string path;    // the full name, as the file system spells it
};

// With `help`, the dialog has a Help button; it and F1 call `help` while the dialog waits.
FileDialogResult ShowFileDialog(WindowSystem& system, Handle owner,
                                const FileDialogRequest& request,
                                const std::function<void()>& help = {});

// The FileDialogRequest::initial that starts a dialog in the folder of a chosen `path` with its
// name in the name field (for a name code page 850 cannot show, in its folder alone).
std::string InitialNameFor(const std::string& path);

// ---- pure parts

inline constexpr std::size_t MAX_LISTED = 10000;
// The longest name the name field takes: a whole path on this host.
inline constexpr std::size_t MAX_NAME_LENGTH = 4096;

// Whether a name matches a mask: '*' any run, '?' any one character, ';' separates masks.
bool MatchesMask(std::string_view name, std::string_view mask);

struct DirectoryEntry {
    std::string name;  // the file system's bytes
    std::string shown; // code page 850 for the list: "[name]" for a directory
    bool directory = false;
};

// The parent ("[..]", unless `directory` is the root), the subdirectories, then the files that
// match `mask`, each group sorted by name; names beginning with '.' are hidden. False with `error`
// set when the directory cannot be read; nothing is thrown.
bool ListDirectory(const std::string& directory, std::string_view mask,
                   std::vector<DirectoryEntry>& out, std::string* error);

bool RegisterFileDialogClasses(WindowSystem& system);

} // namespace host
