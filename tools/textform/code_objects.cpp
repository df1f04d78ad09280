/*
 * Derives a window's code objects by letting the library write them. MakeCodeObjects puts the
 * record into a temporary storage, loads a window from it, stores that window again and collects
 * what the store left under "~UI_HPP" and "~UI_CPP". The load and the store share one scratch
 * storage and one object table, so the steps must keep their order. A failing step ends the work
 * with false.
 */
#include "tools/textform/code_objects.hpp"

#include "controls/object_table.hpp"
#include "framework/window.hpp"
#include "storage/directory.hpp"
#include "storage/object.hpp"
#include "storage/scratch_file.hpp"

#include <memory>

namespace vesk::textform {

namespace {

constexpr std::uint16_t WINDOW_ID = 1007;

// Writes `bytes` as the object `path` of `storage`, making the directories above it.
bool PutObject(VSK_STORAGE& storage, const std::string& path, std::uint16_t objectID,
               const std::vector<std::uint8_t>& bytes) {
    // The search starts at 1 to pass the root's own tilde, and each later tilde ends one directory
    // prefix: "~UIW_WINDOW~W" gives just "~UIW_WINDOW", since its last part is the object.
    for (std::size_t tilde = path.find('~', 1); tilde != std::string::npos;
         tilde = path.find('~', tilde + 1))
        if (storage.ChangeDirectory(path.substr(0, tilde).c_str()) != 0) {
            // Failing to enter the directory is taken to mean that it has to be made, so that
            // error is cleared first.
            storage.error = 0;
            if (storage.MakeDirectory(path.substr(0, tilde).c_str()) != 0)
                return false;
        }
    // The loop may have moved the storage into a directory; the object is created from the root.
    storage.ChangeDirectory("~");
    VSK_STORAGE_OBJECT object(&storage, path.c_str(), objectID, STORAGE_WRITE | STORAGE_CREATE);
    const int size = static_cast<int>(bytes.size());
    return !object.error && (size == 0 || object.WriteBytes(bytes.data(), 1, size) == size);
}

// The whole of the object at `path`; false when it cannot be opened or read.
bool ReadObjectBytes(VSK_STORAGE_READ_ONLY& storage, const std::string& path,
                     std::vector<std::uint8_t>* bytes) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
    storage.error = 0;
    if (stream.error || stream.IsDirectory())
        return false;
    bytes->assign(stream.Size(), 0);
    return bytes->empty() || stream.ReadBytes(bytes->data(), 1, static_cast<int>(bytes->size())) ==
                                 static_cast<int>(bytes->size());
}

bool ReadCodeObject(VSK_STORAGE_READ_ONLY& storage, const std::string& path, std::uint16_t objectID,
                    std::vector<CODE_OBJECT>* made) {
    CODE_OBJECT object{path, objectID, {}};
    if (!ReadObjectBytes(storage, path, &object.bytes))
        return false;
    made->push_back(std::move(object));
    return true;
}

} // namespace

bool MakeCodeObjects(const std::string& windowPath, const std::vector<std::uint8_t>& record,
                     std::vector<CODE_OBJECT>* made) {
    made->clear();
    if (windowPath.rfind('~') == 0)
        return false; // a window outside any directory would be looked for in "~UIW_WINDOW"
    VSK_STORAGE scratch(VSK_ScratchStorageName("vesk-code").c_str(),
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY);
    if (scratch.error || !PutObject(scratch, windowPath, WINDOW_ID, record))
        return false;
    // A fresh table: the store marks the rows of the classes it meets and lists them.
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    UIW_WINDOW window(windowPath.c_str(), &scratch, nullptr, table.data(), nullptr);
    // The load's outcome is read from window.state; clearing the storage's error keeps anything
    // the load left there from being carried into the store.
    scratch.error = 0;
    if ((window.state & ST_READ_ERROR) ||
        window.StoreRecord(windowPath.c_str(), &scratch, nullptr, table.data(), nullptr) != 0)
        return false;
    scratch.ChangeDirectory("~");
    // The store names them after the window's name as it stored it.
    const std::string name = window.objectName;
    if (!ReadCodeObject(scratch, "~UI_HPP~" + name, WINDOW_ID, made))
        return false;
    const std::string directory = "~UI_CPP~" + name;
    std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(scratch.OpenDirectoryListing(directory.c_str()));
    if (!listing)
        return false;
    // Names and numbers are copied out first, because ReadEntry moves the listing on to another
    // entry; the objects are opened once the walk has ended.
    std::vector<std::pair<std::string, std::uint16_t>> names;
    while (listing->ReadEntry())
        if (std::string(listing->name) != "." && std::string(listing->name) != "..")
            names.emplace_back(listing->name, listing->objectID);
    for (const auto& [entry, objectID] : names)
        if (!ReadCodeObject(scratch, directory + "~" + entry, objectID, made))
            return false;
    return true;
}

bool InCodeDirectory(const std::string& path) {
    // The closing tilde is part of each prefix, so "~UI_HPP~W" matches while the bare directory
    // "~UI_HPP" does not.
    return path.rfind("~UI_HPP~", 0) == 0 || path.rfind("~UI_CPP~", 0) == 0;
}

} // namespace vesk::textform
