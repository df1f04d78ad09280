// Leaving the designer. The branches, by the answer of "SAVE_APPLICATION":
//   - no changed file (or no storage service, or no file): leave at once, nothing asked;
//   - save (-2998), untitled file: the exit state becomes 1000 and the save (6102) goes to the
//     storage service, whose one save path asks for a name first; stay for now. Once the file
//     is written EV_EXIT is put into the queue, which ends the program;
//   - save, named file: the save goes to the storage service; leave once it has saved;
//   - either save that did not clear the changed flag (a service could not store its work or
//     the file could not be written, each said once, or the name was cancelled): the exit
//     state goes back to 0 and the program keeps running with the file still marked changed,
//     so nothing is lost and nothing claims to be saved;
//   - cancel (-2993): stay, nothing changes;
//   - anything else (don't save, -2997, or the dialog closed, 0): leave without saving.
#include "designer/service/confirm_exit.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/object_table.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <memory>
#include <string>

namespace {

UI_WINDOW_OBJECT* StorageService() {
    std::uint16_t id = ID_STORAGE_SERVICE;
    return _serviceManager
               ? static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0))
               : nullptr;
}

// The open resource file, asked of the storage service only while it is marked changed.
VSK_STORAGE* ChangedFile() {
    UI_WINDOW_OBJECT* storage = _fileModified ? StorageService() : nullptr;
    return storage ? static_cast<VSK_STORAGE*>(storage->Query(I_GET_STORAGE, nullptr, 0)) : nullptr;
}

// The dialog's answer.
EVENT_TYPE AskToSave(UI_WINDOW_MANAGER* windowManager, const std::string& fileName) {
    ScreenBeep();
    std::unique_ptr<UIW_WINDOW> dialog = MakeSaveQuestion(fileName.c_str());
    if (!dialog)
        return DIALOG_CANCEL; // the question cannot be asked: keep everything as it is
    if (windowManager)
        windowManager->Center(dialog.get());
    return DGN_RunModal(dialog.get());
}

} // namespace

std::unique_ptr<UIW_WINDOW> MakeSaveQuestion(const char* fileName) {
    auto dialog =
        std::make_unique<UIW_WINDOW>("SAVE_APPLICATION", DGN_SERVICE_MANAGER::ServiceFile(),
                                     nullptr, VSK_LibraryObjectTable(), nullptr);
    if (dialog->state & ST_READ_ERROR)
        return nullptr;
    std::uint16_t number = DGN_SERVICE_MANAGER::SAVE_APPLICATION_TEXT;
    if (auto* question = static_cast<UI_WINDOW_OBJECT*>(dialog->Query(Q_FIND_NUMBER, &number, 0))) {
        // Copied first: setting the text frees the stored one.
        const char* stored = static_cast<const char*>(question->Query(Q_GET_TEXT, nullptr, 0));
        const std::string format = stored ? stored : "";
        char text[1024];
        VSK_FormatText(text, sizeof text, format.c_str(), {fileName ? fileName : ""});
        question->Query(Q_SET_TEXT, text, 0);
    }
    return dialog;
}

EVENT_TYPE ConfirmExit(UI_DISPLAY*, UI_EVENT_MANAGER*, UI_WINDOW_MANAGER* windowManager) {
    if (_exitState == EV_EXIT)
        return EV_EXIT;
    // A request to leave that arrives while the question is up (the main window's Exit, the
    // host's quit) waits for the answer to the question already asked.
    static bool asking = false;
    if (asking)
        return EV_STAY;
    struct ASKING {
        ASKING() { asking = true; }
        ~ASKING() { asking = false; }
    } scope;
    VSK_STORAGE* file = ChangedFile();
    if (!file) {
        _exitState = EV_EXIT;
        return EV_EXIT;
    }
    std::string bareName;
    SplitFileName(file->HostFileName(), nullptr, &bareName, nullptr, nullptr);
    const EVENT_TYPE answer = AskToSave(windowManager, bareName);
    if (answer == DIALOG_CANCEL)
        return EV_STAY;
    if (answer != DIALOG_YES) {
        _exitState = EV_EXIT;
        return EV_EXIT;
    }
    const bool named = !_serviceManager || !_serviceManager->IsUntitled(bareName);
    _exitState = EV_EXIT;
    // Not the front window's save: that may be a dialog, or one editor among several whose
    // windows all hold changes. The one save path stores every service's work first.
    if (UI_WINDOW_OBJECT* storage = StorageService())
        storage->HandleEvent(UI_EVENT(OPT_FILE_SAVE));
    if (_fileModified) {
        // Not saved: the save failed (and said why), the name was not given, or the front
        // window does not save. Leaving is called off so that nothing is lost.
        _exitState = 0;
        return EV_STAY;
    }
    // An untitled file saved under its new name: the saver queued EV_EXIT, which ends the
    // program once this answer has gone back.
    if (!named)
        return EV_STAY;
    return EV_EXIT;
}
