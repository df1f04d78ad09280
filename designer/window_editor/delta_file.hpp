// The difference file: a resource file, chosen in the window editor's preferences, into which
// edited windows are stored as their differences from the windows of the open file (delta
// objects, storage/delta.hpp), so that a variant of the windows (another language's texts) is
// kept without copying them. While one is chosen, edit windows are loaded and stored through
// this module.
//
// Layout inside the difference file, per language directory L (the current language's name
// when writing; when reading, L_LOCALE when that directory exists, else L):
//   ~VSK_DELTA~L~UIW_WINDOW~NAME  (object ID 1007) the delta object of window NAME against
//                                 the open file's ~UIW_WINDOW~NAME: the four mini-cell values
//                                 and the window's record, as a plain store writes them
//   ~VSK_DELTA~L~BASE_CHECK~NAME  (object ID 0) the base it was made against: 32-bit byte
//                                 count and 32-bit CRC-32 of the base object's bytes
//
// Invariants:
//   1. A delta is read only against the base it was made against: a base whose check differs
//      (or a delta without a check) refuses the load with a message; nothing is read from it.
//   2. The difference file is saved only with the open file (DGN_SaveDeltaFile, called on the
//      save path), never on a store alone.
//   3. The open file is never its own difference file.
//
// Not here: choosing the file in the preferences window, the edit group (the edit window takes
// it apart before a store and restores it after).
#pragma once

#include "framework/item.hpp"

#include <cstdint>
#include <memory>
#include <string>

class UI_WINDOW_OBJECT;
class VSK_DELTA_STORAGE_OBJECT_READ_ONLY;
class VSK_STORAGE;
class VSK_STORAGE_OBJECT_READ_ONLY;
class VSK_STORAGE_READ_ONLY;

inline constexpr const char* DGN_DELTA_DIRECTORY = "~VSK_DELTA";
inline constexpr const char* DGN_DELTA_WINDOWS = "UIW_WINDOW";
inline constexpr const char* DGN_DELTA_CHECKS = "BASE_CHECK";
// The language directory while no language is chosen (the built-in language's name).
inline constexpr const char* DGN_DELTA_DEFAULT_LANGUAGE = "US";

// What went wrong; every fault but NONE is reported to the user by the caller.
enum class DGN_DELTA_FAULT {
    NONE,
    OWN_FILE,     // the open file chosen as its own difference file
    CANNOT_OPEN,  // the difference file cannot be opened or made (`error`)
    NO_BASE,      // the open file has no window of that name
    BASE_CHANGED, // the window of the open file is not the one the delta was made against
    NO_CHECK,     // a delta without the check of its base
    CANNOT_READ,  // the delta or the window cannot be read (`error`)
    CANNOT_WRITE, // a directory or object of the difference file cannot be written (`error`)
    UNREADABLE,   // the differences written do not read back (the old ones are kept)
    CANNOT_SAVE,  // the difference file cannot be saved (`error`)
};

struct DGN_DELTA_RESULT {
    DGN_DELTA_FAULT fault = DGN_DELTA_FAULT::NONE;
    int error = 0;          // the storage's or stream's error code, when one was given
    std::string name;       // the window or file concerned
    bool fromDelta = false; // a load: the window was read through its delta
    explicit operator bool() const { return fault == DGN_DELTA_FAULT::NONE; }
};

// Opens (or makes) the difference file `name` for writing (STORAGE_WRITE |
// STORAGE_OPEN_OR_CREATE). Refused, with nothing opened, when it names the open file
// `currentFile` (null: none) or cannot be opened.
std::unique_ptr<VSK_STORAGE> DGN_OpenDeltaFile(const std::string& name,
                                               const VSK_STORAGE_READ_ONLY* currentFile,
                                               DGN_DELTA_RESULT* result);

// The full name the preferences show for a difference file.
std::string DGN_DeltaFileName(const VSK_STORAGE_READ_ONLY& deltaFile);

// The language directory a load reads: "L_LOCALE" when the difference file has it, else "L"
// (L and LOCALE: the current language and locale names).
std::string DGN_DeltaReadDirectory(VSK_STORAGE_READ_ONLY& deltaFile);
// The language directory a store writes: the current language's name (while none is chosen,
// DGN_DELTA_DEFAULT_LANGUAGE).
std::string DGN_DeltaWriteDirectory();

// One read of window `name` through its differences, for a window class that loads itself from
// a stream (an edit window): opens the base in the open file's ~UIW_WINDOW and, when the
// difference file has one, the delta over it, checked against the base (invariant 1), and reads
// the four mini-cell values into the display. When Result() is good, Stream() stands at the
// window's record; it lives as long as this object.
class DGN_DELTA_READ {
public:
    DGN_DELTA_READ(const char* name, VSK_STORAGE_READ_ONLY& file, VSK_STORAGE_READ_ONLY& deltaFile);
    ~DGN_DELTA_READ();
    DGN_DELTA_READ(const DGN_DELTA_READ&) = delete;
    DGN_DELTA_READ& operator=(const DGN_DELTA_READ&) = delete;

    const DGN_DELTA_RESULT& Result() const { return result_; }
    VSK_STORAGE_OBJECT_READ_ONLY* Stream() const;

private:
    std::unique_ptr<VSK_STORAGE_OBJECT_READ_ONLY> base_;
    std::unique_ptr<VSK_DELTA_STORAGE_OBJECT_READ_ONLY> delta_;
    DGN_DELTA_RESULT result_;
};

// Loads `window` (made without a record, for example UIW_WINDOW(0, 0, 0, 0) or an edit window
// before its load) as `name`: the base from the open file's ~UIW_WINDOW, through the delta of
// that name when the difference file has one. The four mini-cell values go into the display
// before the record is read. Without a base the window and its parents get ST_READ_ERROR and
// nothing is read. A delta that does not match its base (invariant 1) is refused: nothing is
// read and the window gets ST_READ_ERROR, so that no difference is lost by a later store.
DGN_DELTA_RESULT DGN_LoadDeltaWindow(UI_WINDOW_OBJECT& window, const char* name,
                                     VSK_STORAGE_READ_ONLY& file, VSK_STORAGE_READ_ONLY& deltaFile,
                                     UI_ITEM* objects, UI_ITEM* users);

// Stores `window` as `name` (the window takes it as its objectName) into the difference file:
// the display's mini-cell values and the record, as differences from the open file's window of
// that name, with the base's check. A window the open file does not have yet (a new window) is
// first stored whole into the open file, which then is its base. The new differences replace
// the old ones only once they read back; otherwise the old ones stay (UNREADABLE). The
// difference file is not saved (invariant 2).
DGN_DELTA_RESULT DGN_StoreDeltaWindow(UI_WINDOW_OBJECT& window, const char* name, VSK_STORAGE& file,
                                      VSK_STORAGE& deltaFile, UI_ITEM* objects, UI_ITEM* users);

// Saves the difference file without backups: the save path calls it once the windows were
// stored, so that the differences reach the disk with the file they were made against.
DGN_DELTA_RESULT DGN_SaveDeltaFile(VSK_STORAGE& deltaFile);

// The byte count and CRC-32 (the polynomial of zlib and PNG) of object `path`. False when it
// cannot be read whole.
bool DGN_ObjectCheck(VSK_STORAGE_READ_ONLY& storage, const char* path, std::uint16_t objectID,
                     std::uint32_t* size, std::uint32_t* crc);
