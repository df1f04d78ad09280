// Windows to and from text files, and the export of windows into another file: the window
// editor's export commands (6108, -6108, then the window list 6310 / -6310) and its text import
// (-6107 with a ".txt" name). Windows are loaded and stored here; the layout of their texts is
// designer/text/window_text.hpp's, and the bytes of the file text_encoding.hpp's (ISO 8859-1
// as written, either encoding read).
//
// Invariants:
//   1. An export writes its text file whole when it ends, or not at all; a resource target is
//      saved without backups when the export ends.
//   2. An import reads the whole text file first; a file that cannot be read or decoded
//      changes nothing. Windows are changed (in the open file's working copy, not saved) only
//      where an entry names an object; the open file is never its own export target.
//
// The caller stores (or closes) its open edit windows before an import: the import changes the
// stored windows, and an edit window stored afterwards would put its old texts back.
//
// Not here: the window list and the file dialog (the storage and directory services), copying
// help contexts of an exported window (the window editor's import does it; the export to a
// resource file takes it as a function).
#pragma once

#include "designer/text/window_text.hpp"
#include "framework/item.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UI_WINDOW_OBJECT;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

// Whether a file name selects the text form: it contains ".txt", compared in small letters.
bool DGN_IsTextFileName(const std::string& name);

// The text tree of a loaded window: names, texts (Query 11) and numbers of the window and
// everything in its support and client lists; decorations (0xFF00 and above) are left out with
// what they hold. Each node's `object` is its window object.
vesk::textfile::WindowTextNode DGN_WindowTextTree(UI_WINDOW_OBJECT& window);
// Gives every changed node's text that differs from its object's to the object (Query 12);
// answers how many were given.
int DGN_ApplyWindowTexts(const vesk::textfile::WindowTextNode& tree);

// Appends the block of window `name` of `file`'s ~UIW_WINDOW, loaded with the tables given
// (the designer object table, so that derived classes load). False, nothing appended, when
// the window cannot be loaded. The storage's current directory is ~UIW_WINDOW afterwards.
bool DGN_ExportWindowText(VSK_STORAGE_READ_ONLY& file, const char* name, UI_ITEM* objects,
                          UI_ITEM* users, std::string& out);

// The outcome of a text import.
struct DGN_WINDOW_TEXT_IMPORT {
    std::string error;                // one sentence when nothing was changed, else empty
    std::vector<std::string> windows; // the windows stored back, in file order
    std::vector<std::string> missing; // windows the text names that could not be loaded
    int texts = 0;                    // texts given to objects
};

// Merges every window block of `text` (ISO 8859-1) into the windows of `file`, which must
// have ~UIW_WINDOW: each window named is loaded, given its block's texts and stored back under
// its name. A block whose window cannot be loaded is skipped whole.
DGN_WINDOW_TEXT_IMPORT DGN_ImportWindowTexts(VSK_STORAGE& file, std::string_view text,
                                             UI_ITEM* objects, UI_ITEM* users);
// The same from the text file `fileName` (either encoding); a file that cannot be read, or
// is larger than MAX_TEXT_FILE, is refused whole.
DGN_WINDOW_TEXT_IMPORT DGN_ImportWindowTextFile(VSK_STORAGE& file, const std::string& fileName,
                                                UI_ITEM* objects, UI_ITEM* users);
inline constexpr std::size_t DGN_MAX_TEXT_FILE = 16u << 20;

// One export, from -6108 (Begin) through the -6310 answers (ExportWindow) to the -6310 without
// a name (End).
class DGN_WINDOW_EXPORT {
public:
    enum class TARGET { NONE, TEXT, RESOURCE };
    // Whether a window of the target may be replaced (the storage service's question); null:
    // every such window is skipped.
    using REPLACE_QUESTION = std::function<bool(const char* name)>;
    // Copies the help contexts of an exported window into the target, as the import does.
    using HELP_COPY = std::function<void(UI_WINDOW_OBJECT& window, VSK_STORAGE_READ_ONLY& source,
                                         VSK_STORAGE& target)>;

    struct RESULT {
        bool ok = true;
        std::string error; // one sentence for the user when !ok
    };

    // Opens the target `name` for the windows of `currentFile`: a text file (DGN_IsTextFileName)
    // is prepared, a resource file opened or made (STORAGE_WRITE | STORAGE_OPEN_OR_CREATE).
    // Refused when `name` is the current file or the resource file cannot be opened; a target
    // still open from an earlier export is dropped unsaved first.
    RESULT Begin(const std::string& name, const VSK_STORAGE_READ_ONLY& currentFile);
    // Exports window `name` of `currentFile`: its texts into the text, or the window itself
    // (loaded with the tables given, help contexts copied) stored into the resource target;
    // derived class numbers are written unchanged.
    RESULT ExportWindow(VSK_STORAGE& currentFile, const char* name, UI_ITEM* objects,
                        UI_ITEM* users, const REPLACE_QUESTION& replace = {},
                        const HELP_COPY& copyHelp = {});
    // Writes the text file, or saves the resource target without backups; then no export is
    // open. Ending with none open does nothing.
    RESULT End();

    TARGET Target() const { return target_; }
    const std::string& TargetName() const { return name_; }

private:
    TARGET target_ = TARGET::NONE;
    std::string name_;
    std::string text_;
    std::unique_ptr<VSK_STORAGE> storage_;
};
