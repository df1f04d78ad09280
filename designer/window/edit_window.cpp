// DGN_WINDOW: construction, storing without the edit group, and the undo history; the editing
// commands are in edit_commands.cpp.
#include "designer/window/edit_window.hpp"

#include "designer/window/band_selection.hpp"
#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_classes.hpp"

#include "designer/window/constraint_cleanup.hpp"

#include "designer/objects/object_editor.hpp"

#include "designer/service/default_name.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <string>
#include <vector>

namespace {

constexpr std::uint16_t AF_EDIT_WINDOW = 0x1200;

UI_WINDOW_OBJECT* Service(std::uint16_t id) {
    return _serviceManager ? _serviceManager->FindService(id) : nullptr;
}

// The name of a new window: the first "WINDOW_n" neither the open file nor an open edit window
// holds.
std::string NewWindowName() {
    std::vector<std::string> taken;
    if (UI_WINDOW_OBJECT::rootManager)
        for (auto* window = static_cast<UI_WINDOW_OBJECT*>(UI_WINDOW_OBJECT::rootManager->First());
             window; window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
            if (window->state & ST_EDIT_MODE)
                taken.emplace_back(window->objectName);
    auto* file = static_cast<VSK_STORAGE*>(
        Service(ID_STORAGE_SERVICE) ? Service(ID_STORAGE_SERVICE)->Query(I_GET_STORAGE, nullptr, 0)
                                    : nullptr);
    if (file)
        return DGN_DefaultName(*file, UI_WINDOW_DIRECTORY, nullptr, taken);
    for (int n = 1;; ++n) {
        std::string name = "WINDOW_" + std::to_string(n);
        bool used = false;
        for (const std::string& other : taken)
            used = used || other == name;
        if (!used)
            return name;
    }
}

} // namespace

// ---- construction

DGN_WINDOW::DGN_WINDOW(int left, int top, int width, int height)
    : UIW_WINDOW(left, top, width, height) {
    const std::string name = NewWindowName();
    StringID(name.c_str());
    objectNumber = 1;
    AddObject(new DGN_BORDER());
    AddObject(new DGN_MAXIMIZE_BUTTON());
    AddObject(new DGN_MINIMIZE_BUTTON());
    AddObject(new DGN_SYSTEM_BUTTON());
    AddObject(new DGN_TITLE(name.c_str()));
    Initialize();
}

DGN_WINDOW::DGN_WINDOW(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(name, storage, stream, objects ? objects : DGN_DesignerObjectTable(),
                 objects ? users : DGN_DesignerUserTable()) {
    Initialize();
}

DGN_WINDOW::~DGN_WINDOW() {
    // The editors of its objects close: nothing may touch them once they are gone.
    DGN_OBJECT_EDITOR::TellOpenEditors(I_OBJECT_GONE, this);
    // The group is owned here; while it is in the client list the list must not delete it.
    if (editGroup && Contains(editGroup.get()))
        UIW_WINDOW::SubtractObject(editGroup.get());
}

UI_WINDOW_OBJECT* DGN_WINDOW::New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                  VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                  UI_ITEM* users) {
    if (_testMode)
        return UIW_WINDOW::New(name, storage, stream, objects, users);
    if (storage || stream)
        return new DGN_WINDOW(name, storage, stream, objects, users);
    return NewChildWindow();
}

DGN_WINDOW* DGN_WINDOW::NewChildWindow() {
    auto* window = new DGN_WINDOW(nullptr, nullptr);
    window->storedRegion = window->actualRegion = {0, 0, 19, 4};
    window->windowFlags |= WF_MULTIPLE_SELECT;
    window->state &= static_cast<std::uint16_t>(~ST_READ_ERROR);
    return window;
}

void DGN_WINDOW::Initialize() {
    // The object editors' sub-object page removes constraints the way the window does.
    DGN_OBJECT_EDITOR::constraintCleanup = [](UIW_WINDOW* container, UI_WINDOW_OBJECT* removed) {
        DGN_CleanConstraints(container, removed);
    };
    // ... and offers the sub-object class of the designer class table's row.
    DGN_OBJECT_EDITOR::defaultChildOf = [](std::int16_t container) -> std::int16_t {
        const DGN_CLASS_ENTRY* row = DGN_FindClass(std::int32_t{container});
        return row ? row->defaultChildClassID : 0;
    };
    selectedObject = this;
    // The history starts with the window as it was opened.
    if (!history.Current() && !(state & ST_READ_ERROR)) {
        DGN_SNAPSHOT opened;
        if (scratch.Take(*this, DGN_DesignerObjectTable(), DGN_DesignerUserTable(), opened) == 0)
            history.Open(std::move(opened));
    }
    windowEditor = Service(ID_WINDOW_EDITOR);
    storageService = Service(ID_STORAGE_SERVICE);
    if (!editGroup)
        editGroup = std::make_unique<DGN_EDIT_GROUP>();
    state |= ST_EDIT_MODE;
    designAdvancedFlags = advancedFlags;
    advancedFlags = AF_EDIT_WINDOW;
}

// ---- storing

int DGN_WINDOW::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                            UI_ITEM* objects, UI_ITEM* users) {
    // The window takes the name it is stored under (which may be its own objectName).
    if (name && !stream && name != objectName)
        StringID(name);
    // The members stand in the group's place for the time of the store, at their window
    // positions; only the lists change, so nothing on the screen is torn down.
    DGN_EDIT_GROUP* group = editGroup.get();
    const bool grouped = group && Contains(group);
    std::vector<UI_WINDOW_OBJECT*> members;
    if (grouped) {
        while (auto* member = group->First()) {
            group->UI_LIST::Remove(member);
            member->storedRegion = DGN_OutOfGroup(member->storedRegion, group->storedRegion);
            member->parentObject = this;
            UI_LIST::InsertBefore(group, member);
            members.push_back(member);
        }
        UI_LIST::Remove(group);
    }
    const int code = UIW_WINDOW::StoreRecord(name, storage, stream,
                                             objects ? objects : DGN_DesignerObjectTable(),
                                             objects ? users : DGN_DesignerUserTable());
    if (grouped) {
        UI_LIST::InsertBefore(members.front(), group);
        for (UI_WINDOW_OBJECT* member : members) {
            UI_LIST::Remove(member);
            member->storedRegion = DGN_IntoGroup(member->storedRegion, group->storedRegion);
            member->parentObject = group;
            group->UI_LIST::Add(member);
        }
    }
    return code;
}

int DGN_WINDOW::Store(const char* name, VSK_STORAGE* storage) {
    return StoreRecord(name ? name : objectName, storage, nullptr, DGN_DesignerObjectTable(),
                       DGN_DesignerUserTable());
}

// ---- undo

bool DGN_WINDOW::RecordEdit() {
    DGN_SNAPSHOT bytes;
    if (scratch.Take(*this, DGN_DesignerObjectTable(), DGN_DesignerUserTable(), bytes) != 0)
        return false;
    if (!history.Record(std::move(bytes)))
        return false;
    _fileModified = 1;
    return true;
}
