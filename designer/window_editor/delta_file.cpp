/*
 * Keeps windows as differences against the copies stored in another file, in one directory per
 * language, and reads them back. A store makes sure the base window exists, writes the differences
 * to a scratch entry, loads that entry as a test, renames it into place and last writes the size
 * and CRC of the base. A read compares that check with the base as it is now and then offers a
 * single stream, the delta or the plain base, already past the mini-cell values, from which the
 * window loads its record. Storage errors are cleared along the way, so that one failure does not
 * spoil later calls on the same file.
 */
#include "designer/window_editor/delta_file.hpp"

#include "designer/window_editor/open_file_name.hpp"
#include "framework/display.hpp"
#include "framework/window.hpp"
#include "intl/international.hpp"
#include "intl/language.hpp"
#include "intl/locale.hpp"
#include "storage/delta.hpp"
#include "storage/object.hpp"
#include "storage/output_file.hpp"
#include "storage/storage.hpp"

#include <array>
#include <filesystem>
#include <system_error>

namespace {

// Also used with NONE, for a success that still carries the window or file name.
DGN_DELTA_RESULT Fault(DGN_DELTA_FAULT fault, const std::string& name, int error = 0) {
    DGN_DELTA_RESULT result;
    result.fault = fault;
    result.name = name;
    result.error = error;
    return result;
}

// A window name usable as one entry of a directory: no "~", not empty, not "." or "..".
bool IsEntryName(const char* name) {
    if (!name || !*name)
        return false;
    const std::string text = name;
    // "~" separates the parts of a path, so a name holding one would lead to a different
    // directory.
    return text.find('~') == std::string::npos && text != "." && text != "..";
}

// Puts "~" before each part, so {"A", "B"} gives "~A~B", ready to append to a directory name.
std::string Joined(std::initializer_list<std::string> parts) {
    std::string path;
    for (const std::string& part : parts)
        path += "~" + part;
    return path;
}

// `name` must not be null, as it is turned into a string here; the callers have passed it through
// IsEntryName first.
std::string CheckPath(const std::string& language, const char* name) {
    return std::string(DGN_DELTA_DIRECTORY) + Joined({language, DGN_DELTA_CHECKS, name});
}

std::string WindowsPath(const std::string& language) {
    return std::string(DGN_DELTA_DIRECTORY) + Joined({language, DGN_DELTA_WINDOWS});
}

// Makes every directory of `path` ("~A~B~C") that is missing.
int MakeDirectories(VSK_STORAGE& storage, const std::string& path) {
    std::size_t next = 0;
    while (next != std::string::npos) {
        // Searching from `next + 1` steps over the leading "~", so "~A~B~C" gives the prefixes
        // "~A", "~A~B" and "~A~B~C". The last search finds nothing, which makes the prefix the
        // whole path and ends the loop.
        next = path.find('~', next + 1);
        const std::string prefix = path.substr(0, next);
        if (storage.ChangeDirectory(prefix.c_str()) == 0)
            continue;
        storage.error = 0;
        if (storage.MakeDirectory(prefix.c_str()) != 0) {
            // Falls back to 1 so that a failure without a storage error is not mistaken for
            // success.
            const int error = storage.error ? storage.error : 1;
            storage.error = 0;
            return error;
        }
    }
    return 0;
}

// The reflected, table-driven CRC-32. It neither seeds nor finishes the value: the caller starts
// with all ones and inverts the result, which lets a long object be fed in pieces. The table is
// built once, on the first call.
std::uint32_t Crc32Update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i;
            // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is mixed in just when the bit shifted out is 1. A value of 1 becomes
            // 0xEDB88320 after the first round.
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
            entries[i] = value;
        }
        return entries;
    }();
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// The check stored for a delta: false when there is none (or it is short).
bool ReadStoredCheck(VSK_STORAGE_READ_ONLY& deltaFile, const std::string& path, std::uint32_t* size,
                     std::uint32_t* crc) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&deltaFile, path.c_str(), 0);
    // A missing check is an ordinary outcome here, so it must not leave the file in error; the
    // stream keeps its own error for the test below.
    deltaFile.error = 0;
    // Size first and CRC second, the order in which DGN_StoreDeltaWindow writes them. Each read
    // must deliver all 4 bytes.
    return !stream.error && !stream.IsDirectory() && stream.ReadUInt32(size) == 4 &&
           stream.ReadUInt32(crc) == 4;
}

// The four mini-cell values at the start of a stored window, into the display; false when
// they cannot be read or one is 0 or less (every later conversion divides by them).
bool ReadMiniScale(VSK_STORAGE_OBJECT_READ_ONLY& stream) {
    // Collected in a local first, so a bad value leaves the display's scale as it was. Success
    // also leaves the stream just after the four values, where the window's record begins.
    UI_DISPLAY_METRICS::MINI_SCALE scale{};
    for (std::int32_t& value : scale.values)
        if (stream.ReadInt32(&value) != 4 || value <= 0)
            return false;
    if (UI_WINDOW_OBJECT::screenDisplay)
        UI_WINDOW_OBJECT::screenDisplay->SetMiniScale(scale);
    return true;
}

} // namespace

// ---- the file

bool DGN_ObjectCheck(VSK_STORAGE_READ_ONLY& storage, const char* path, std::uint16_t objectID,
                     std::uint32_t* size, std::uint32_t* crc) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path, objectID);
    storage.error = 0;
    if (stream.error || stream.IsDirectory())
        return false;
    const std::int64_t total = stream.Size();
    // Starts at all ones and is inverted at the end, so an empty object has size 0 and CRC 0.
    std::uint32_t value = 0xFFFFFFFFu;
    std::uint8_t buffer[1024];
    std::int64_t done = 0;
    while (done < total) {
        // The last piece is cut to what remains: 2500 bytes are read as 1024, 1024 and 452.
        const int piece = static_cast<int>(std::min<std::int64_t>(sizeof buffer, total - done));
        // `size` and `crc` are not written on this path, so the caller's values stay as they were.
        if (stream.ReadBytes(buffer, 1, piece) != piece)
            return false;
        value = Crc32Update(value, buffer, static_cast<std::size_t>(piece));
        done += piece;
    }
    *size = static_cast<std::uint32_t>(total);
    *crc = ~value;
    return true;
}

std::unique_ptr<VSK_STORAGE> DGN_OpenDeltaFile(const std::string& name,
                                               const VSK_STORAGE_READ_ONLY* currentFile,
                                               DGN_DELTA_RESULT* result) {
    // Stands in when the caller passes no result, so the code below can write the outcome without
    // testing for null.
    DGN_DELTA_RESULT local;
    DGN_DELTA_RESULT& outcome = result ? *result : local;
    outcome = Fault(DGN_DELTA_FAULT::NONE, name);
    if (name.empty()) {
        outcome.fault = DGN_DELTA_FAULT::CANNOT_OPEN;
        return nullptr;
    }
    // Tested before the open, which would otherwise open the current file a second time for
    // writing.
    if (currentFile && DGN_NamesOpenFile(name, *currentFile)) {
        outcome.fault = DGN_DELTA_FAULT::OWN_FILE;
        return nullptr;
    }
    auto storage =
        std::make_unique<VSK_STORAGE>(name.c_str(), STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
    if (storage->error) {
        outcome.fault = DGN_DELTA_FAULT::CANNOT_OPEN;
        outcome.error = storage->error;
        return nullptr;
    }
    return storage;
}

std::string DGN_DeltaFileName(const VSK_STORAGE_READ_ONLY& deltaFile) {
    std::error_code error;
    // The form with an error code does not throw for a path that cannot be resolved; the host path
    // is then returned unchanged.
    const auto full = std::filesystem::absolute(deltaFile.HostPath(), error);
    return error ? deltaFile.HostPath() : full.lexically_normal().string();
}

std::string DGN_DeltaWriteDirectory() {
    const char* language = VSK_INTERNATIONAL::languageManager.currentName;
    // An empty current name selects the default directory. The pointer is read without a test, so
    // it must not be null.
    return *language ? language : DGN_DELTA_DEFAULT_LANGUAGE;
}

std::string DGN_DeltaReadDirectory(VSK_STORAGE_READ_ONLY& deltaFile) {
    const std::string language = DGN_DeltaWriteDirectory();
    const std::string withLocale = language + "_" + VSK_INTERNATIONAL::localeManager.currentName;
    const std::string path = std::string(DGN_DELTA_DIRECTORY) + "~" + withLocale;
    // With language "en" and locale "US", "en_US" is chosen if that directory exists and "en" if
    // not. The test moves the file's current directory, so a caller has to change to the one it
    // needs afterwards.
    const bool found = deltaFile.ChangeDirectory(path.c_str()) == 0;
    deltaFile.error = 0;
    return found ? withLocale : language;
}

DGN_DELTA_RESULT DGN_SaveDeltaFile(VSK_STORAGE& deltaFile) {
    if (deltaFile.Save(0) != 0) {
        // Copied out before the error is cleared, as the result is built after that.
        const int error = deltaFile.error;
        deltaFile.error = 0;
        return Fault(DGN_DELTA_FAULT::CANNOT_SAVE, deltaFile.HostPath(), error);
    }
    return {};
}

// ---- windows

DGN_DELTA_READ::DGN_DELTA_READ(const char* name, VSK_STORAGE_READ_ONLY& file,
                               VSK_STORAGE_READ_ONLY& deltaFile) {
    const std::string windowName = name ? name : "";
    result_ = Fault(DGN_DELTA_FAULT::NONE, windowName);
    // The name is tested first, so an unusable one does not touch the file. The change of
    // directory matters later too: the base is opened by its bare name.
    if (!IsEntryName(name) || file.ChangeDirectory(UI_WINDOW_DIRECTORY) != 0) {
        file.error = 0;
        result_.fault = DGN_DELTA_FAULT::NO_BASE;
        return;
    }
    base_ = std::make_unique<VSK_STORAGE_OBJECT_READ_ONLY>(&file, name, UI_WINDOW_OBJECT_ID);
    file.error = 0;
    if (base_->error || base_->IsDirectory()) {
        result_.fault = DGN_DELTA_FAULT::NO_BASE;
        return;
    }
    const std::string language = DGN_DeltaReadDirectory(deltaFile);
    // No directory for the language is not a fault: the window is then read from its base alone.
    if (deltaFile.ChangeDirectory(WindowsPath(language).c_str()) == 0) {
        delta_ = std::make_unique<VSK_DELTA_STORAGE_OBJECT_READ_ONLY>(base_.get(), &deltaFile, name,
                                                                      UI_WINDOW_OBJECT_ID);
        // An entry that does not open counts as no delta, and Stream() falls back to the base.
        if (delta_->error || delta_->IsDirectory())
            delta_.reset();
    }
    deltaFile.error = 0;
    if (delta_) {
        // Invariant 1: differences apply only to the base they were made against.
        std::uint32_t storedSize = 0, storedCrc = 0, size = 0, crc = 0;
        const std::string basePath = std::string(UI_WINDOW_DIRECTORY) + "~" + windowName;
        if (!ReadStoredCheck(deltaFile, CheckPath(language, name), &storedSize, &storedCrc))
            result_.fault = DGN_DELTA_FAULT::NO_CHECK;
        else if (!DGN_ObjectCheck(file, basePath.c_str(), UI_WINDOW_OBJECT_ID, &size, &crc))
            result_ = Fault(DGN_DELTA_FAULT::CANNOT_READ, windowName, file.error);
        else if (size != storedSize || crc != storedCrc)
            result_.fault = DGN_DELTA_FAULT::BASE_CHANGED;
        // Stops before ReadMiniScale, so differences that do not fit their base leave the
        // display's scale alone.
        if (!result_)
            return;
        result_.fromDelta = true;
    }
    // Base and delta both begin with the mini-cell values, so one call serves for either and
    // leaves the stream at the record.
    if (!ReadMiniScale(*Stream()))
        result_ = Fault(DGN_DELTA_FAULT::CANNOT_READ, windowName, Stream()->error);
}

DGN_DELTA_READ::~DGN_DELTA_READ() = default;

// The delta was built on the base stream, so both must stay alive while it is read. Null when the
// constructor stopped before it opened the base.
VSK_STORAGE_OBJECT_READ_ONLY* DGN_DELTA_READ::Stream() const {
    if (delta_)
        return delta_.get();
    return base_.get();
}

DGN_DELTA_RESULT DGN_LoadDeltaWindow(UI_WINDOW_OBJECT& window, const char* name,
                                     VSK_STORAGE_READ_ONLY& file, VSK_STORAGE_READ_ONLY& deltaFile,
                                     UI_ITEM* objects, UI_ITEM* users) {
    // Owns the streams the window loads from, so it has to outlive LoadRecord and the look at the
    // stream's error after it.
    DGN_DELTA_READ read(name, file, deltaFile);
    DGN_DELTA_RESULT result = read.Result();
    if (!result) {
        // Nothing was loaded; the mark lets code that looks only at the window's state see that as
        // well.
        window.MarkReadError();
        return result;
    }
    window.LoadRecord(nullptr, &file, read.Stream(), objects, users);
    file.error = 0;
    if (window.state & ST_READ_ERROR)
        return Fault(DGN_DELTA_FAULT::CANNOT_READ, result.name, read.Stream()->error);
    return result;
}

DGN_DELTA_RESULT DGN_StoreDeltaWindow(UI_WINDOW_OBJECT& window, const char* name, VSK_STORAGE& file,
                                      VSK_STORAGE& deltaFile, UI_ITEM* objects, UI_ITEM* users) {
    const std::string windowName = name ? name : "";
    if (!IsEntryName(name))
        return Fault(DGN_DELTA_FAULT::CANNOT_WRITE, windowName);
    // From the copy: `name` may be the window's own objectName, which StringID overwrites.
    window.StringID(windowName.c_str());
    const std::string basePath = std::string(UI_WINDOW_DIRECTORY) + "~" + windowName;
    std::uint32_t size = 0, crc = 0;
    if (!DGN_ObjectCheck(file, basePath.c_str(), UI_WINDOW_OBJECT_ID, &size, &crc)) {
        // A new window: stored whole into the open file, it is its own base.
        if (const int error = window.StoreRecord(name, &file, nullptr, objects, users); error != 0)
            return Fault(DGN_DELTA_FAULT::CANNOT_WRITE, windowName, error);
        // Checked again because the size and CRC needed below are those of the base just stored.
        if (!DGN_ObjectCheck(file, basePath.c_str(), UI_WINDOW_OBJECT_ID, &size, &crc))
            return Fault(DGN_DELTA_FAULT::NO_BASE, windowName, file.error);
    }
    VSK_STORAGE_OBJECT_READ_ONLY base(&file, basePath.c_str(), UI_WINDOW_OBJECT_ID);
    file.error = 0;
    if (base.error)
        return Fault(DGN_DELTA_FAULT::NO_BASE, windowName, base.error);

    const std::string language = DGN_DeltaWriteDirectory();
    const std::string windows = WindowsPath(language);
    const std::string checks =
        std::string(DGN_DELTA_DIRECTORY) + Joined({language, DGN_DELTA_CHECKS});
    // Both directories exist before a delta is written, so a failure here leaves an earlier delta
    // untouched.
    for (const std::string& directory : {windows, checks})
        if (const int error = MakeDirectories(deltaFile, directory); error != 0)
            return Fault(DGN_DELTA_FAULT::CANNOT_WRITE, windowName, error);
    // Written beside the old delta first ("." is in no window name), and put in its place only
    // once it reads back: the old differences stay until the new ones are known to be good.
    const std::string scratch = windowName + ".new";
    deltaFile.ChangeDirectory(windows.c_str());
    int error = 0;
    {
        // The inner block ends the delta stream before the file's error is examined and the entry
        // is opened again for reading.
        VSK_DELTA_STORAGE_OBJECT delta(&base, &deltaFile, scratch.c_str(), UI_WINDOW_OBJECT_ID,
                                       STORAGE_WRITE | STORAGE_CREATE);
        error = delta.error;
        const UI_DISPLAY_METRICS::MINI_SCALE scale =
            UI_WINDOW_OBJECT::screenDisplay ? UI_WINDOW_OBJECT::screenDisplay->MiniScale()
                                            : UI_DISPLAY_METRICS().MiniScale();
        // These go ahead of the record because ReadMiniScale expects them there. Without a
        // display, the values of a default UI_DISPLAY_METRICS are written.
        for (std::int32_t value : scale.values)
            if (!error)
                delta.WriteInt32(value);
        if (!error)
            error = window.StoreRecord(nullptr, &deltaFile, &delta, objects, users);
        // The store can answer 0 while the stream has noted an error, so both are asked.
        if (!error)
            error = delta.error;
    }
    if (!error)
        error = deltaFile.error;
    deltaFile.error = 0;
    DGN_DELTA_FAULT fault = error ? DGN_DELTA_FAULT::CANNOT_WRITE : DGN_DELTA_FAULT::NONE;
    if (!error) {
        VSK_DELTA_STORAGE_OBJECT_READ_ONLY written(&base, &deltaFile, scratch.c_str(),
                                                   UI_WINDOW_OBJECT_ID);
        // A throwaway window: it goes through the same two steps as a real load, the scale and
        // then the record, and its read-error state is the only thing taken from it.
        UIW_WINDOW readBack(0, 0, 0, 0);
        if (!written.error && ReadMiniScale(written))
            readBack.LoadRecord(nullptr, &file, &written, objects, users);
        file.error = 0;
        if (written.error || (readBack.state & ST_READ_ERROR))
            fault = DGN_DELTA_FAULT::UNREADABLE;
    }
    // The calls above may have changed the current directory, and the removal and renaming below
    // use bare names.
    deltaFile.ChangeDirectory(windows.c_str());
    if (fault == DGN_DELTA_FAULT::NONE) {
        deltaFile.RemoveObject(windowName.c_str());
        // The first store of a window has no old delta to remove, so a failure of the removal is
        // ignored.
        deltaFile.error = 0;
        if (deltaFile.RenameObject(scratch.c_str(), windowName.c_str()) != 0) {
            fault = DGN_DELTA_FAULT::CANNOT_WRITE;
            error = deltaFile.error;
        }
    }
    if (fault != DGN_DELTA_FAULT::NONE) {
        // The code to report is already in `error`, so clearing the file's error before and after
        // the clean-up loses nothing.
        deltaFile.error = 0;
        deltaFile.RemoveObject(scratch.c_str());
        deltaFile.error = 0;
        return Fault(fault, windowName, error);
    }
    // Written once the delta has its final name. It describes the base and not the delta, which is
    // how a read can tell that the base has changed since.
    VSK_STORAGE_OBJECT check(&deltaFile, CheckPath(language, name).c_str(), 0,
                             STORAGE_WRITE | STORAGE_CREATE);
    check.WriteUInt32(size);
    check.WriteUInt32(crc);
    // The two writes above are not tested one by one; a failure in either is picked up here from
    // the stream or the file.
    error = check.error ? check.error : deltaFile.error;
    deltaFile.error = 0;
    if (error)
        return Fault(DGN_DELTA_FAULT::CANNOT_WRITE, windowName, error);
    // Neither storage is saved by this function; for the delta file that is the job of
    // DGN_SaveDeltaFile.
    return Fault(DGN_DELTA_FAULT::NONE, windowName);
}
