// The open file's help contexts, for the editors' help-context fields.
#include "designer/objects/editor_help.hpp"

#include "designer/objects/object_editor.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/text/text_storage.hpp"

#include "storage/object.hpp"
#include "storage/storage.hpp"

namespace {

// Collects the names and object numbers of the help objects in the file that the storage service
// holds open. OpenFile reaches that file through the service manager and gives null when the
// manager or the service is absent, which makes the list empty. HelpContextsOfOpenFile then opens
// each name in the help directory, because the number is known only from the opened object.
VSK_STORAGE_READ_ONLY* OpenFile() {
    if (!_serviceManager)
        return nullptr;
    std::uint16_t id = ID_STORAGE_SERVICE;
    auto* service =
        static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0));
    return service ? static_cast<VSK_STORAGE_READ_ONLY*>(service->Query(I_GET_STORAGE, nullptr, 0))
                   : nullptr;
}

} // namespace

std::vector<std::pair<std::string, long>> HelpContextsOfOpenFile() {
    std::vector<std::pair<std::string, long>> contexts;
    VSK_STORAGE_READ_ONLY* file = OpenFile();
    if (!file)
        return contexts;
    const char* directory = vesk::textfile::HELP_DIRECTORY;
    for (const std::string& name : vesk::textfile::ObjectNames(*file, directory)) {
        if (name.empty() || name[0] == '.')
            continue;
        const std::string path = std::string(directory) + "~" + name;
        VSK_STORAGE_OBJECT_READ_ONLY stream(file, path.c_str());
        if (stream.error == 0 && !stream.IsDirectory())
            contexts.emplace_back(name, stream.objectID);
        // The storage outlives this loop, so an error left on it by one name must not carry over
        // to the next name or to later users of the file.
        file->error = 0;
    }
    return contexts;
}

std::string NoHelpText() {
    return DGN_OBJECT_EDITOR::MessageOf(DGN_OBJECT_EDITOR::MSG_NO_HELP_CONTEXT);
}
