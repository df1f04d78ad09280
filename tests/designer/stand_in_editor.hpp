// A stand-in for an editor of the designer, for the tests of what every editor stands on (the
// save path, the file-switch path): a service window that holds pending work for the open file,
// stores it when the save path asks (request 6008) or fails to on demand, and counts how often
// it was asked to close its windows (request 6009) and with which file coming next.
#pragma once

#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/menus.hpp"
#include "framework/window.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <string>

class STAND_IN_EDITOR : public UIW_WINDOW {
public:
    // `id` is its service ID; `object` the path its pending work is stored under. With a
    // display name it has a "TOOLS" item in its menu bar, and answers 6007 with that name.
    STAND_IN_EDITOR(std::uint16_t id, std::string object, std::string displayName = "")
        : UIW_WINDOW(0, 0, 30, 5), object_(std::move(object)), displayName_(displayName) {
        objectNumber = id;
        advancedFlags |= DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
        if (!displayName_.empty()) {
            auto* bar = new UIW_PULL_DOWN_MENU(0);
            auto* tools = new UIW_PULL_DOWN_ITEM("&Tools");
            tools->StringID(DGN_SERVICE_MANAGER::TOOLS_ITEM_NAME);
            bar->AddObject(tools);
            AddObject(bar);
        }
    }

    void* Query(int request, void* data, int classNumberWanted) override {
        if (request == I_STORE_PENDING) {
            ++stores;
            auto* store = static_cast<DGN_PENDING_STORE*>(data);
            if (failStore) {
                store->error = VSK_ERROR_NOT_PERMITTED;
                store->object = object_;
                return nullptr;
            }
            if (!pending.empty()) {
                VSK_STORAGE_OBJECT stream(store->storage, object_.c_str(), 0,
                                          STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
                stream.WriteString(pending.c_str());
            }
            return data;
        }
        if (request == I_CLOSE_WINDOWS) {
            ++closes;
            nextFile = static_cast<VSK_STORAGE*>(data);
            pending.clear();
            return this;
        }
        if (request == I_GET_SERVICE_NAME && !displayName_.empty())
            return const_cast<char*>(displayName_.c_str());
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }

    // The text its open window holds, not yet stored (empty: no window open).
    std::string pending;
    bool failStore = false;
    int stores = 0;
    int closes = 0;
    VSK_STORAGE* nextFile = nullptr;

private:
    std::string object_;
    std::string displayName_;
};

// The string stored in object `path` of the host file `file`; "(none)" when there is none.
inline std::string StoredText(const std::string& file, const std::string& path) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return "(no file)";
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
    char text[128] = {};
    if (stream.error || stream.ReadString(text, 127) < 0)
        return "(none)";
    return text;
}
