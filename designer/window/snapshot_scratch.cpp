// Snapshots of an edit window through a scratch storage; see snapshot_scratch.hpp.
#include "designer/window/snapshot_scratch.hpp"

#include "framework/window.hpp"
#include "storage/object.hpp"
#include "storage/scratch_file.hpp"

#include <string>

namespace {

// A null name counts as empty, which leaves the directory followed by "~".
std::string WindowPath(const char* name) {
    return std::string(UI_WINDOW_DIRECTORY) + "~" + (name ? name : "");
}

} // namespace

DGN_SNAPSHOT_SCRATCH::DGN_SNAPSHOT_SCRATCH()
    : storage(VSK_ScratchStorageName("vesk-undo").c_str(),
              STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY) {}

int DGN_SNAPSHOT_SCRATCH::Take(UIW_WINDOW& window, UI_ITEM* objects, UI_ITEM* users,
                               DGN_SNAPSHOT& bytes) {
    bytes.clear();
    const std::string name = window.objectName;
    // Starts at the root so that the result does not depend on the directory an earlier call left
    // current.
    storage.ChangeDirectory("~");
    if (const int code = window.StoreRecord(name.c_str(), &storage, nullptr, objects, users)) {
        // The code is already held, and an error left on the shared storage would be found by the
        // next call.
        storage.error = 0;
        return code;
    }
    VSK_STORAGE_OBJECT stream(&storage, WindowPath(name.c_str()).c_str(), UI_WINDOW_OBJECT_ID,
                              STORAGE_READ);
    if (stream.error)
        return stream.error;
    bytes.resize(stream.Size());
    if (!bytes.empty() && stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
                              static_cast<int>(bytes.size())) {
        // A caller gets all the bytes or none. A short read that set no stream error still answers
        // a code other than 0.
        bytes.clear();
        return stream.error ? stream.error : VSK_ERROR_INVALID;
    }
    return 0;
}

VSK_STORAGE* DGN_SNAPSHOT_SCRATCH::Hold(const char* name, const DGN_SNAPSHOT& bytes) {
    storage.ChangeDirectory("~");
    // Changing into the directory doubles as the test for its existence; a storage in which no
    // window was stored yet may lack it, so the failure is cleared and the directory made.
    if (storage.ChangeDirectory(UI_WINDOW_DIRECTORY) != 0) {
        storage.error = 0;
        if (storage.MakeDirectory(UI_WINDOW_DIRECTORY) != 0) {
            storage.error = 0;
            return nullptr;
        }
    }
    storage.ChangeDirectory("~");
    VSK_STORAGE_OBJECT stream(&storage, WindowPath(name).c_str(), UI_WINDOW_OBJECT_ID,
                              STORAGE_WRITE | STORAGE_CREATE);
    if (stream.error ||
        (!bytes.empty() && stream.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
                               static_cast<int>(bytes.size()))) {
        storage.error = 0;
        return nullptr;
    }
    // Points at the member, so it stays owned by this object, and a later Take or Hold can change
    // what it holds.
    return &storage;
}
