// DGN_STORAGE_SERVICE: the one save path and the one file-switch path. Every editor gives its
// file commands (6100 new, 6101 open, 6102 save, 6103 save as, 6104 close) to this service, so
// that what the open file receives before it is saved, and what happens to the editors' windows
// when it is replaced, is decided in one place for all of them.
//
// Saving (6102, 6103, and leaving, which sends 6102):
//   1. an untitled file, or a save-as, asks the directory service for a name first; the name
//      comes back as -6103;
//   2. every service stores its pending work into the open file (request 6008, through the
//      manager, in the order the services joined); the first that cannot stops the save: it is
//      reported once (message 319), nothing is written and the changed flag stays set;
//   3. SaveWithCode: code built, file saved, code written beside it;
//   4. only then is the changed flag cleared and _deferredEvent put into the queue.
// Replacing the file (6100, 6101, 6104):
//   1. with changes, one question (message 320): Yes saves through the path above and stops
//      when that did not save; Cancel stops; No gives the changes up;
//   2. the new file's name is asked of the directory service (6100, 6101);
//   3. only once the new file is open does every editor close its windows (request 6009), so
//      that a file that cannot be opened leaves everything as it was, and no editor can store
//      a window of the old file into the new one.
#include "designer/files/directory_service.hpp"
#include "designer/files/storage_service.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_manager.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <filesystem>

namespace {

// Sets a flag for a scope.
class FLAG_SCOPE {
public:
    explicit FLAG_SCOPE(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FLAG_SCOPE() { flag_ = saved_; }
    FLAG_SCOPE(const FLAG_SCOPE&) = delete;
    FLAG_SCOPE& operator=(const FLAG_SCOPE&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace

bool DGN_STORAGE_SERVICE::IsSameFile(const VSK_STORAGE_READ_ONLY& a,
                                     const VSK_STORAGE_READ_ONLY& b) {
    if (&a == &b)
        return true;
    if (a.IsMemoryOnly() || b.IsMemoryOnly() || a.HostFileName().empty() ||
        b.HostFileName().empty())
        return false;
    std::error_code error;
    const std::filesystem::path first = a.HostPath(), second = b.HostPath();
    if (std::filesystem::equivalent(first, second, error))
        return true;
    // Not on disk yet (an untitled file never saved): the same name is the same file. A name
    // that cannot be resolved is no evidence either way: not the same.
    std::error_code firstError, secondError;
    const std::filesystem::path firstName = std::filesystem::weakly_canonical(first, firstError);
    const std::filesystem::path secondName = std::filesystem::weakly_canonical(second, secondError);
    return !firstError && !secondError && firstName == secondName;
}

// ---- saving

int DGN_STORAGE_SERVICE::StorePendingWork(const char* newName) {
    DGN_PENDING_STORE pending;
    pending.storage = storage;
    const bool stored = !_serviceManager || _serviceManager->StorePendingWork(pending);
    storage->error = 0;
    storage->ChangeDirectory("~");
    storage->error = 0;
    if (stored)
        return 0;
    // The file on disk is untouched; what the other services stored so far waits in the
    // working copy for the next save.
    const std::string file = BareFileName(newName ? newName : storage->HostPath());
    Report(MSG_NOT_STORED, {pending.object.c_str(), file.c_str(), pending.error});
    return pending.error;
}

void DGN_STORAGE_SERVICE::PostDeferredEvent() {
    if (!_deferredEvent)
        return;
    const EVENT_TYPE deferred = _deferredEvent;
    _deferredEvent = 0;
    if (eventQueue)
        eventQueue->Put(UI_EVENT(deferred), Q_END);
}

int DGN_STORAGE_SERVICE::SaveEverything(const char* newName, SAVE_FAILURE failure) {
    if (!storage)
        return Save(newName, failure);
    if (const int failed = StorePendingWork(newName); failed != 0)
        return failed;
    if (const int saved = SaveWithCode(newName, failure); saved != 0)
        return saved;
    PostDeferredEvent();
    return 0;
}

bool DGN_STORAGE_SERVICE::AskForName(EVENT_TYPE command) {
    std::uint16_t id = ID_DIRECTORY_SERVICE;
    auto* directory =
        _serviceManager
            ? static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0))
            : nullptr;
    if (!directory)
        return false;
    FLAG_SCOPE asking(askingForName);
    int asked = static_cast<int>(command);
    directory->Query(I_SET_REQUESTER, this, 0);
    directory->Query(I_SET_MODE, &asked, 0);
    // The dialog runs until a name was taken or the person cancelled.
    directory->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return true;
}

EVENT_TYPE DGN_STORAGE_SERVICE::SaveCommand(EVENT_TYPE command) {
    if (!storage) {
        _deferredEvent = 0;
        Save(); // says that no file is open
        return -1;
    }
    std::string bareName;
    SplitFileName(storage->HostFileName(), nullptr, &bareName, nullptr, nullptr);
    const bool untitled = _serviceManager && _serviceManager->IsUntitled(bareName);
    EVENT_TYPE answer = command;
    if (command == OPT_FILE_SAVE_AS || untitled) {
        if (!AskForName(OPT_FILE_SAVE_AS))
            _exitState = 0; // no name can be asked: a leave that waited for one is called off
    } else if (SaveEverything() != 0) {
        answer = -1; // reported; the file stays marked changed
    }
    // What waited for this save has had its chance.
    _deferredEvent = 0;
    return answer;
}

EVENT_TYPE DGN_STORAGE_SERVICE::SaveUnder(const char* name) {
    if (!name || !storage)
        return 0; // the end of the name interaction, or nothing to save
    if (StorePendingWork(name) != 0) {
        // Reported; another name would not help, so the interaction ends, and a leave that
        // waited for this save is called off.
        _exitState = 0;
        return 0;
    }
    // -1: the file could not be written under that name; the directory service says so (the
    // one report) and asks again.
    if (SaveWithCode(name, SAVE_FAILURE::LEFT_TO_CALLER) != 0)
        return -1;
    PostDeferredEvent();
    return -OPT_FILE_SAVE_AS;
}

// ---- replacing the open file

EVENT_TYPE DGN_STORAGE_SERVICE::AskBeforeSwitch() {
    if (!_fileModified || !storage)
        return DIALOG_NO;
    ScreenBeep();
    const std::string file = BareFileName(storage->HostPath());
    DGN_MESSAGE_WINDOW question(Message(MSG_SWITCH_TITLE), nullptr,
                                DGN_MESSAGE_WINDOW::BUTTON_YES | DGN_MESSAGE_WINDOW::BUTTON_NO |
                                    DGN_MESSAGE_WINDOW::BUTTON_CANCEL,
                                DGN_MESSAGE_WINDOW::BUTTON_YES, Message(MSG_SWITCH_QUESTION),
                                {file.c_str()});
    return question.Run();
}

EVENT_TYPE DGN_STORAGE_SERVICE::SwitchCommand(EVENT_TYPE command, const char* name) {
    const EVENT_TYPE answer = AskBeforeSwitch();
    if (answer == DIALOG_CANCEL)
        return -1;
    if (answer == DIALOG_YES) {
        SaveCommand(OPT_FILE_SAVE);
        if (_fileModified)
            return -1; // not saved (reported, or the name was not given): nothing goes
    }
    if (command == OPT_FILE_CLOSE) {
        std::unique_ptr<VSK_STORAGE> untitled = MakeUntitledFile();
        if (!untitled) {
            Report(MSG_NO_FILE, {});
            return -1;
        }
        SwitchTo(std::move(untitled), true);
        return command;
    }
    if (name) // the name is known already (a file dropped on an editor): no dialog
        return (command == OPT_FILE_NEW ? CreateFile(name) : OpenFile(name)) == -1 ? -1 : command;
    if (!AskForName(command))
        return -1;
    return command;
}

EVENT_TYPE DGN_STORAGE_SERVICE::CreateFile(const char* given) {
    if (!given)
        return 0; // the end of the name interaction
    const std::string name = DGN_DIRECTORY_SERVICE::WithExtension(given, defaultExtension);
    auto made = std::make_unique<VSK_STORAGE>(name.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (made->error) {
        if (!askingForName)
            Report(MSG_OPEN_FAILED, {name.c_str()});
        return -1;
    }
    SwitchTo(std::move(made), true);
    return -OPT_FILE_NEW;
}

void DGN_STORAGE_SERVICE::SwitchTo(std::unique_ptr<VSK_STORAGE> nextFile, bool complete) {
    if (_serviceManager)
        _serviceManager->CloseEditorWindows(nextFile.get());
    delete storage;
    storage = nextFile.release();
    chooserSource = nullptr;
    storage->ChangeDirectory("~");
    storage->error = 0;
    if (complete)
        CompleteFile();
    currentPath.assign(1, '~');
    // What is open now has no changes of its own yet.
    _fileModified = 0;
}
