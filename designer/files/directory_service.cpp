// DGN_DIRECTORY_SERVICE: see directory_service.hpp. The dialog loop shows the host's file
// dialog until a usable name is accepted by the requester or the user cancels.
#include "designer/files/directory_service.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/report_or_beep.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "host/controls/file_dialog.hpp"
#include "host/window_system.hpp"
#include "storage/path.hpp"

#include <cerrno>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

const char DGN_DIRECTORY_SERVICE::_className[] = "DGN_DIRECTORY_SERVICE";

namespace {

// One file-scope variable serves all instances: each constructor hands it to OpenDesignerFile and
// keeps what the call returns in its own serviceFile.
VSK_STORAGE_READ_ONLY* directoryFile = nullptr;

// Success means only that something has this name, a directory included. False covers every
// failure of stat, so a path that cannot be searched also counts as not there.
bool FileExists(const std::string& name) {
    struct stat status;
    return ::stat(name.c_str(), &status) == 0;
}

// The folder part of a full name ("/" for a file in the root, "" without one).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& name) {
    struct stat status;
    return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The working directory, whatever its length.
std::string WorkingDirectory() {
    std::vector<char> buffer(256);
    // ERANGE means that the buffer is too small, so it doubles from 256 bytes; the last try is
    // made with 2 MiB. Any other error gives the empty text, which the destructor takes as no
    // directory to return to.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return "";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace

DGN_DIRECTORY_SERVICE::DGN_DIRECTORY_SERVICE()
    : UI_WINDOW_OBJECT(0, 0, 0, 0, OF_NO_FLAGS, AF_NO_FLAGS), startDirectory(WorkingDirectory()) {
    // The file has to be opened first, since the message table is loaded from it and Message has
    // no texts before that.
    serviceFile = OpenDesignerFile(directoryFile, DGN_DIRECTORY_FILE);
    messageTable.LoadTable("p_direct~MSG_TABLE", serviceFile, nullptr);
    objectNumber = ID_DIRECTORY_SERVICE;
    StringID(_className);
}

DGN_DIRECTORY_SERVICE::~DGN_DIRECTORY_SERVICE() {
    // Browsing in the dialog may have moved the working directory; the user's start comes
    // back. A start directory removed meanwhile leaves nothing better to go to.
    if (!startDirectory.empty())
        static_cast<void>(::chdir(startDirectory.c_str()) == 0);
}

// A number without a text gives "" rather than null, so callers can assign the result to a
// std::string or use it as a format unchecked.
const char* DGN_DIRECTORY_SERVICE::Message(int number) const {
    const char* text = messageTable.MessageText(static_cast<VSK_NUMBERID>(number));
    return text ? text : "";
}

bool DGN_DIRECTORY_SERVICE::IsWriteMode(int mode) {
    return mode == OPT_FILE_NEW || mode == OPT_FILE_SAVE_AS || mode == OPT_FILE_EXPORT;
}

std::string DGN_DIRECTORY_SERVICE::WithExtension(const std::string& name,
                                                 const std::string& extension) {
    // Only the file's own name counts: a '.' in a directory is no extension.
    return BareFileName(name).find('.') == std::string::npos ? name + extension : name;
}

void* DGN_DIRECTORY_SERVICE::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case I_SET_INITIAL_NAME:
        initialName = data ? static_cast<const char*>(data) : "";
        return this;
    case I_SET_REQUESTER:
        requester = static_cast<UI_WINDOW_OBJECT*>(data);
        return this;
    case I_SET_MODE:
        mode = data ? *static_cast<int*>(data) : 0;
        title = Message(mode ? mode - MODE_TITLE_OFFSET : MSG_TITLE_NONE);
        return this;
    case I_ACTIVATE_SERVICE:
        RunDialog();
        return this;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_DIRECTORY_SERVICE::HandleEvent(const UI_EVENT& event) {
    if (event.type != D_UNUSABLE)
        return UI_WINDOW_OBJECT::HandleEvent(event);
    Report(mode ? mode - MODE_UNUSABLE_OFFSET : MSG_UNUSABLE_NONE, BareFileName(chosenName));
    return event.type;
}

void DGN_DIRECTORY_SERVICE::Report(int messageNumber, const std::string& argument) {
    DGN_ReportOrBeep(Message(messageNumber), {argument.c_str()});
}

std::string DGN_DIRECTORY_SERVICE::DefaultExtension() const {
    std::uint16_t id = ID_STORAGE_SERVICE;
    auto* storageService =
        _serviceManager
            ? static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0))
            : nullptr;
    const char* extension = nullptr;
    if (storageService)
        storageService->Query(I_GET_DEFAULT_EXTENSION, &extension, 0);
    // Three cases: no storage service gives ".dat", a service that leaves the pointer null gives
    // no extension, and otherwise its own text is used.
    return storageService ? (extension ? extension : "") : ".dat";
}

bool DGN_DIRECTORY_SERVICE::ReportedMissingFolder() {
    const std::string folder = FolderOf(chosenName);
    if (!IsWriteMode(mode) || folder.empty() || IsFolder(folder))
        return false;
    Report(MSG_NO_FOLDER, folder);
    return true;
}

bool DGN_DIRECTORY_SERVICE::AskReplace(const std::string& bareName) {
    ScreenBeep();
    DGN_MESSAGE_WINDOW question(Message(mode - MODE_TITLE_OFFSET), nullptr,
                                DGN_MESSAGE_WINDOW::BUTTON_YES | DGN_MESSAGE_WINDOW::BUTTON_NO,
                                DGN_MESSAGE_WINDOW::BUTTON_YES, Message(MSG_REPLACE_QUESTION),
                                {bareName.c_str()});
    return question.Run() == DIALOG_YES;
}

void DGN_DIRECTORY_SERVICE::ShowHelp() {
    if (!helpProvider)
        return;
    helpProvider->SetHelpStorage(serviceFile, false);
    helpProvider->DisplayHelp(rootManager, helpTopic);
    // The dialog waits in its own loop: the help window gets one of the library's until the
    // person closes it.
    auto* window = dynamic_cast<UIW_WINDOW*>(helpProvider);
    if (window && rootManager && rootManager->IndexOf(window) >= 0)
        DGN_RunModal(window);
}

void DGN_DIRECTORY_SERVICE::RunDialog() {
    host::WindowSystem* system = ScreenHost();
    const bool writing = IsWriteMode(mode);
    host::FileDialogRequest request;
    // Save-as asks with the save-as dialog, every other command with the open dialog. The
    // dialog takes any name: the default extension is added and the name checked here.
    request.style =
        mode == OPT_FILE_SAVE_AS ? host::FileDialogStyle::SaveAs : host::FileDialogStyle::Open;
    request.mustExist = false;
    request.title = title;
    request.initial = initialName;
    host::Handle owner = host::DESKTOP;
    if (rootManager && rootManager->First()) {
        auto* front = static_cast<UIW_WINDOW*>(rootManager->First());
        owner = front->frameHandle ? front->frameHandle : front->systemHandle;
    }
    for (;;) {
        // Without a host screen there is no dialog to show: the interaction ends as a cancel.
        const host::FileDialogResult result =
            system ? host::ShowFileDialog(*system, owner, request, [this] { ShowHelp(); })
                   : host::FileDialogResult{};
        if (!result.chosen) {
            _exitState = 0;
            mode = 0;
            return;
        }
        chosenName = WithExtension(result.path, DefaultExtension());
        if (ReportedMissingFolder())
            continue;
        if (writing && FileExists(chosenName) && !AskReplace(BareFileName(chosenName))) {
            // The dialog comes back with the name as typed, to be changed rather than retyped.
            request.initial = host::InitialNameFor(result.path);
            continue;
        }
        if (!CanUseFile(chosenName, writing ? 1 : 0)) {
            HandleEvent(UI_EVENT(D_UNUSABLE));
            continue;
        }
        if (!requester)
            continue;
        if (eventQueue)
            eventQueue->DeviceState(EV_MOUSE, DM_WAIT);
        const EVENT_TYPE answer =
            requester->HandleEvent(UI_EVENT(-mode, 0, const_cast<char*>(chosenName.c_str())));
        if (eventQueue)
            eventQueue->DeviceState(EV_MOUSE, DM_VIEW);
        if (answer == -1) {
            HandleEvent(UI_EVENT(D_UNUSABLE));
            continue;
        }
        requester->HandleEvent(UI_EVENT(-mode, 0, nullptr));
        if (_exitState && eventQueue)
            eventQueue->Put(UI_EVENT(_exitState), Q_END);
        return;
    }
}
