// Reading and writing the preferences object.
#include "designer/app/preferences.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "framework/window_object.hpp"
#include "storage/object.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Both ReadPreferences and WritePreferences open the object by this name, inside the directory
// PreferencesDirectory() gives. Changing it leaves values already stored unread.
constexpr const char* OBJECT_NAME = "DGN_WINDOW_EDITOR";
// Counts characters without the ending null. The writer cuts the extension to this length and the
// reader's buffer holds one more, so a stored extension fits when it is read back.
constexpr int EXTENSION_LENGTH = 64;

// Null means there is no service manager yet, or that it answered the query with null. Both
// callers test for it and then skip their queries.
UI_WINDOW_OBJECT* StorageService() {
    if (!_serviceManager)
        return nullptr;
    std::uint16_t id = ID_STORAGE_SERVICE;
    return static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0));
}

// Changes `value` only when both bytes were read. The number is signed 16-bit, so a stored 0xFFFF
// comes back as -1.
bool Read16(VSK_STORAGE_OBJECT_READ_ONLY& stream, int& value) {
    std::int16_t read = 0;
    if (stream.ReadInt16(&read) != 2)
        return false;
    value = read;
    return true;
}

// Turns a storage that opened with an error into null, so that callers need only test the pointer.
std::unique_ptr<VSK_STORAGE> OpenStorage(const std::string& name, int flags) {
    auto storage = std::make_unique<VSK_STORAGE>(name.c_str(), flags);
    return storage->error ? nullptr : std::move(storage);
}

// A read-write storage for the preferences, or null. With a preferences folder known, the file
// there, the folder made when missing; else the file found through the search path, then one
// beside the program (the search path's second entry), then one in the working directory.
std::unique_ptr<VSK_STORAGE> OpenForWriting() {
    const std::string name = DGN_SERVICE_MANAGER::PreferencesFileName();
    const int create = STORAGE_WRITE | STORAGE_OPEN_OR_CREATE;
    if (const std::string folder = PreferencesFolder(); !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // Once a folder is known there is no falling back to the search path: a folder that cannot
        // be made, or a file that cannot be opened in it, gives null. A folder that already exists
        // is no error.
        return error ? nullptr : OpenStorage(JoinFileName(folder, name), create);
    }
    // Opened without the create flag, so that an existing file is found before a new one is made
    // anywhere.
    if (auto found = OpenStorage(name, STORAGE_WRITE))
        return found;
    if (UI_PATH* path = UI_PATH::searchPath)
        if (UI_PATH_ELEMENT* first = path->First())
            if (UI_PATH_ELEMENT* program = first->Next(); program && !program->Directory().empty())
                if (auto beside = OpenStorage(JoinFileName(program->Directory(), name), create))
                    return beside;
    return OpenStorage(name, create);
}

// The preferences file to read: the one in the preferences folder when it is there, else the
// plain name, looked up through the search path, where earlier designers kept it (the working
// or the program's directory): those preferences hold until the first store.
std::string FileToRead() {
    const std::string name = DGN_SERVICE_MANAGER::PreferencesFileName();
    if (const std::string folder = PreferencesFolder(); !folder.empty()) {
        const std::string inFolder = JoinFileName(folder, name);
        std::error_code error;
        // The overload with an error code does not throw; a file that cannot be examined counts as
        // absent and the plain name is used.
        if (std::filesystem::exists(inFolder, error))
            return inFolder;
    }
    return name;
}

} // namespace

std::string PreferencesFolder() {
    // A relative XDG_CONFIG_HOME is to be ignored, as an unset one.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return JoinFileName(config, "vesk");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return JoinFileName(JoinFileName(home, ".config"), "vesk");
    // An empty answer tells OpenForWriting and FileToRead that no folder is known.
    return "";
}

// The caller fills `preferences` with its defaults first. On false they are untouched; on true,
// mini scale values out of range still hold the caller's.
bool ReadPreferences(DGN_PREFERENCES& preferences) {
    VSK_STORAGE_READ_ONLY storage(FileToRead().c_str());
    if (storage.error || storage.ChangeDirectory(DGN_SERVICE_MANAGER::PreferencesDirectory()) != 0)
        return false;
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, OBJECT_NAME);
    if (stream.error)
        return false;
    // Read into a copy, so that an object that ends too early cannot leave the caller with a
    // mixture of old and new values.
    DGN_PREFERENCES read = preferences;
    char extension[EXTENSION_LENGTH + 1] = {};
    // The object has no field names, only an order: backups, header, source, extension, then four
    // scale values. WritePreferences must write the same order and widths.
    if (!Read16(stream, read.backups) || !Read16(stream, read.generateHeader) ||
        !Read16(stream, read.generateSource) || stream.ReadString(extension, EXTENSION_LENGTH) < 0)
        return false;
    read.defaultExtension = extension;
    int scale[4] = {};
    for (int& value : scale)
        if (!Read16(stream, value))
            return false;
    // Each scale value is judged alone. If the caller came with 8 and the file holds 0, the 8
    // stays, while valid neighbours are still taken.
    for (int i = 0; i < 4; ++i)
        if (scale[i] >= 1 && scale[i] <= MAX_MINI_VALUE)
            read.miniScale[i] = scale[i];
    preferences = read;
    return true;
}

bool WritePreferences(const DGN_PREFERENCES& preferences) {
    std::unique_ptr<VSK_STORAGE> storage = OpenForWriting();
    if (!storage)
        return false;
    const char* directory = DGN_SERVICE_MANAGER::PreferencesDirectory();
    if (storage->ChangeDirectory(directory) != 0) {
        // The failed change of directory may have left its error set; it is cleared so that the
        // test after MakeDirectory does not take it for a new failure.
        storage->error = 0;
        storage->MakeDirectory(directory);
        if (storage->error || storage->ChangeDirectory(directory) != 0)
            return false;
    }
    {
        // The enclosing block destroys the stream before Save is called on its storage.
        VSK_STORAGE_OBJECT stream(storage.get(), OBJECT_NAME, 0, STORAGE_WRITE | STORAGE_CREATE);
        if (stream.error)
            return false;
        const std::string extension = preferences.defaultExtension.substr(0, EXTENSION_LENGTH);
        stream.WriteInt16(static_cast<std::int16_t>(preferences.backups));
        stream.WriteInt16(static_cast<std::int16_t>(preferences.generateHeader));
        stream.WriteInt16(static_cast<std::int16_t>(preferences.generateSource));
        stream.WriteString(extension.c_str());
        for (int value : preferences.miniScale)
            stream.WriteInt16(static_cast<std::int16_t>(value));
        // The writes are not tested one by one; this single test stands for them all, and on an
        // error the function returns without Save.
        if (stream.error)
            return false;
    }
    return storage->Save(0) == 0;
}

// A file that cannot be opened gives an empty list.
DGN_RECENT_FILES ReadRecentFiles() {
    VSK_STORAGE_READ_ONLY storage(FileToRead().c_str());
    if (storage.error)
        return {};
    return DGN_RECENT_FILES::Read(storage, DGN_SERVICE_MANAGER::PreferencesDirectory());
}

// StartServices hands this to the window editor as a hook. It returns nothing, so a failure goes
// unreported, and Save is called only when the list was written.
void WriteRecentFiles(const DGN_RECENT_FILES& list) {
    std::unique_ptr<VSK_STORAGE> storage = OpenForWriting();
    if (storage && list.Write(*storage, DGN_SERVICE_MANAGER::PreferencesDirectory()) == 0)
        storage->Save(0);
}

// Must run after the storage service has been added to the manager, since StorageService looks it
// up there.
void LoadPreferences() {
    DGN_PREFERENCES preferences;
    UI_DISPLAY* display = UI_WINDOW_OBJECT::screenDisplay;
    if (display) {
        // The display's present scale serves as the default, so a value ReadPreferences rejects is
        // set back to what it already was.
        const UI_DISPLAY_METRICS::MINI_SCALE scale = display->MiniScale();
        for (int i = 0; i < 4; ++i)
            preferences.miniScale[i] = scale.values[i];
    }
    // Without readable preferences, neither the service nor the display is touched.
    if (!ReadPreferences(preferences))
        return;
    if (UI_WINDOW_OBJECT* storage = StorageService()) {
        storage->Query(I_SET_BACKUPS, &preferences.backups, 0);
        storage->Query(I_SET_GENERATE_HEADER, &preferences.generateHeader, 0);
        storage->Query(I_SET_GENERATE_SOURCE, &preferences.generateSource, 0);
        storage->Query(I_SET_DEFAULT_EXTENSION,
                       const_cast<char*>(preferences.defaultExtension.c_str()), 0);
    }
    if (display)
        display->SetMiniScale({{preferences.miniScale[0], preferences.miniScale[1],
                                preferences.miniScale[2], preferences.miniScale[3]}});
}

// Gathers the values now in force from the storage service and the display. Where one of them is
// absent, the defaults of DGN_PREFERENCES are written instead.
void StorePreferences() {
    DGN_PREFERENCES preferences;
    if (UI_WINDOW_OBJECT* storage = StorageService()) {
        storage->Query(I_GET_BACKUPS, &preferences.backups, 0);
        storage->Query(I_GET_GENERATE_HEADER, &preferences.generateHeader, 0);
        storage->Query(I_GET_GENERATE_SOURCE, &preferences.generateSource, 0);
        // The query gets the address of this pointer, not a buffer; if it is still null
        // afterwards, the default extension stays.
        const char* extension = nullptr;
        storage->Query(I_GET_DEFAULT_EXTENSION, &extension, 0);
        if (extension)
            preferences.defaultExtension = extension;
    }
    if (UI_DISPLAY* display = UI_WINDOW_OBJECT::screenDisplay) {
        const UI_DISPLAY_METRICS::MINI_SCALE scale = display->MiniScale();
        for (int i = 0; i < 4; ++i)
            preferences.miniScale[i] = scale.values[i];
    }
    WritePreferences(preferences);
}
