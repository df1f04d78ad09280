// The designer's main routine, and the file commands of the service manager's own window.
//
// The services join in a fixed order: the directory service, then the storage service (the
// order of the tools menus). Editors join as they are written; each is made and added here.
#include "designer/app/application.hpp"

#include "designer/files/directory_service.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "framework/event_manager.hpp"
#include "intl/map_chars.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

namespace {

template <typename SERVICE> SERVICE* Service(std::uint16_t id) {
    if (!_serviceManager)
        return nullptr;
    return static_cast<SERVICE*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0));
}

bool IsUntitled(const VSK_STORAGE& file) {
    std::string bareName;
    SplitFileName(file.HostFileName(), nullptr, &bareName, nullptr, nullptr);
    const char* untitled = _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_UNTITLED);
    return *untitled && VSK_MAP_CHARS::CompareNoCase(bareName.c_str(), untitled) == 0;
}

// Asks the directory service for a name; its answer comes back as -6103 with the name.
EVENT_TYPE AskForName() {
    auto* directory = Service<DGN_DIRECTORY_SERVICE>(ID_DIRECTORY_SERVICE);
    if (!directory) {
        _exitState = 0;
        return OPT_FILE_SAVE_AS;
    }
    int mode = static_cast<int>(OPT_FILE_SAVE_AS);
    directory->Query(I_SET_REQUESTER, _serviceManager, 0);
    directory->Query(I_SET_MODE, &mode, 0);
    directory->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return OPT_FILE_SAVE_AS;
}

// The manager's window has no data of its own to store first: a save is the open file's, with
// its generated code. With no file open, the storage service says why nothing is saved.
EVENT_TYPE FileCommand(EVENT_TYPE command) {
    auto* storage = Service<DGN_STORAGE_SERVICE>(ID_STORAGE_SERVICE);
    if (!storage)
        return command;
    if (storage->storage && (command == OPT_FILE_SAVE_AS || IsUntitled(*storage->storage)))
        return AskForName();
    if (storage->SaveWithCode() != 0)
        return -1; // reported by the storage service; the file stays marked changed
    if (_exitState == EV_EXIT && UI_WINDOW_OBJECT::eventQueue)
        UI_WINDOW_OBJECT::eventQueue->Put(UI_EVENT(EV_EXIT), Q_END);
    return command;
}

// The name chosen for a save-as (-6103 with the name): -1 tells the directory service that it
// could not be used, so that it says so (the one report of the failure) and asks again.
EVENT_TYPE SaveUnder(const char* name) {
    auto* storage = Service<DGN_STORAGE_SERVICE>(ID_STORAGE_SERVICE);
    if (!storage || !storage->storage || !name)
        return 0;
    if (storage->SaveWithCode(name, DGN_STORAGE_SERVICE::SAVE_FAILURE::LEFT_TO_CALLER) != 0)
        return -1;
    return -OPT_FILE_SAVE_AS;
}

EVENT_TYPE ManagerFileCommand(const UI_EVENT& event) {
    // -6103 without a name ends the interaction: nothing to do.
    if (event.type == -OPT_FILE_SAVE_AS)
        return event.data ? SaveUnder(static_cast<const char*>(event.data)) : 0;
    return FileCommand(event.type);
}

} // namespace

DGN_SERVICE_MANAGER* UI_APPLICATION::StartServices() {
    _exitState = 0;
    DGN_SERVICE_MANAGER::fileCommand = ManagerFileCommand;
    auto* manager = new DGN_SERVICE_MANAGER;
    auto* storage = new DGN_STORAGE_SERVICE(argc, argv.data());
    auto* directory = new DGN_DIRECTORY_SERVICE();
    // The chooser opens when an editor asks for it, not at start.
    storage->advancedFlags |= DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
    manager->AddObject(directory);
    manager->AddObject(storage);
    manager->BuildToolsMenus();
    return manager;
}

void UI_APPLICATION::StopServices(DGN_SERVICE_MANAGER* manager) {
    delete manager;
    DGN_SERVICE_MANAGER::fileCommand = nullptr;
}

int UI_APPLICATION::Main() {
    DGN_SERVICE_MANAGER* manager = StartServices();
    // The mouse shows the wait pointer from its start until the designer is ready.
    eventManager->DeviceState(EV_MOUSE, DM_VIEW);
    hostSystem->PaintAll();
    host::ReportLine("ready");
    RunEventLoop();
    WriteScreenshot();
    StopServices(manager);
    return 0;
}
