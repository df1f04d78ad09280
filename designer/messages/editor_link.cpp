// DGN_EDITOR_LINK: see editor_link.hpp.
#include "designer/messages/editor_link.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/text/kept_directory.hpp"
#include "storage/storage.hpp"

namespace {

// The class names of the file services, by which they are found when their number is not
// theirs any more: the storage service's chooser numbers its new list items from the
// service's own objectNumber, which then moves on.
constexpr struct {
    std::uint16_t id;
    const char* className;
} FILE_SERVICES[] = {{ID_STORAGE_SERVICE, "DGN_STORAGE_SERVICE"},
                     {ID_DIRECTORY_SERVICE, "DGN_DIRECTORY_SERVICE"}};

} // namespace

// Looks the service up by number first, then, for the two file services, by class name, so a
// renumbered one can still be found. Any other id that the number lookup misses gives null.
UI_WINDOW_OBJECT* DGN_EDITOR_LINK::Service(std::uint16_t id) const {
    if (!_serviceManager)
        return nullptr;
    if (auto* service =
            static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0)))
        return service;
    for (const auto& known : FILE_SERVICES)
        if (known.id == id)
            return static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(
                I_GET_SERVICE_BY_NAME, const_cast<char*>(known.className), 0));
    return nullptr;
}

// Asks the service on each call and keeps no pointer, so callers get its current answer.
VSK_STORAGE* DGN_EDITOR_LINK::OpenFile() const {
    UI_WINDOW_OBJECT* storage = Service(ID_STORAGE_SERVICE);
    return storage ? static_cast<VSK_STORAGE*>(storage->Query(I_GET_STORAGE, nullptr, 0)) : nullptr;
}

// The service, file and directory are checked before the chooser is configured, so a failure there
// leaves its settings alone. Requester and mode go in before activation, since they decide where
// the chosen names return and under which event.
bool DGN_EDITOR_LINK::ShowChooser(const char* directory, int mode, VSK_STORAGE_READ_ONLY* source) {
    UI_WINDOW_OBJECT* storageService = Service(ID_STORAGE_SERVICE);
    VSK_STORAGE* file = OpenFile();
    VSK_STORAGE_READ_ONLY* listed = source ? source : file;
    if (!storageService || !listed)
        return false;
    // Without a source, the listed file is the open one, so file is not null here. A given source
    // is read-only and gets no new directory.
    if (!source) {
        file->error = 0;
        file->MakeDirectory(directory); // an existing directory stays
    }
    if (!vesk::textfile::EnterDirectory(*listed, directory))
        return false;
    int objectsOnly = 1;
    storageService->Query(I_SET_OBJECTS_ONLY, &objectsOnly, 0);
    storageService->Query(I_SET_REQUESTER, editor_, 0);
    // Sent only for a given source; a null answer stops before the chooser is activated.
    if (source && !storageService->Query(I_SET_CHOOSER_SOURCE, source, 0))
        return false;
    storageService->Query(I_SET_MODE, &mode, 0);
    storageService->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return true;
}

// True means that the dialog ran, not that a name was chosen: cancelling gives true as well.
bool DGN_EDITOR_LINK::AskFileName(int mode, const char* initialName) {
    UI_WINDOW_OBJECT* directory = Service(ID_DIRECTORY_SERVICE);
    if (!directory)
        return false;
    // A null name sends no request, so this call leaves the service's initial name as it was.
    if (initialName)
        directory->Query(I_SET_INITIAL_NAME, const_cast<char*>(initialName), 0);
    directory->Query(I_SET_REQUESTER, editor_, 0);
    directory->Query(I_SET_MODE, &mode, 0);
    // The dialog runs until a name was taken or the person cancelled.
    directory->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return true;
}

EVENT_TYPE DGN_EDITOR_LINK::AskStorage(EVENT_TYPE type, const char* name) const {
    UI_WINDOW_OBJECT* storage = Service(ID_STORAGE_SERVICE);
    return storage ? storage->HandleEvent(UI_EVENT(type, 0, const_cast<char*>(name))) : 0;
}

// Without a storage service the answer is EV_NOT_HANDLED, not the 0 of AskStorage.
EVENT_TYPE DGN_EDITOR_LINK::FileCommand(const UI_EVENT& event) const {
    UI_WINDOW_OBJECT* storage = Service(ID_STORAGE_SERVICE);
    return storage ? storage->HandleEvent(event) : EV_NOT_HANDLED;
}

void DGN_EDITOR_LINK::ReportFailure(std::uint16_t id) const {
    if (UI_WINDOW_OBJECT* service = Service(id))
        service->HandleEvent(UI_EVENT(-1));
}
