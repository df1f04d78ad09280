// DGN_WINDOW_EDITOR: the windows of the open file: new, open, store, store as, delete, close,
// the editing commands handed to the front edit window, and the editor's part in the shared
// save and file-switch paths (6008, 6009). See window_editor.hpp.
#include "designer/window_editor/window_editor.hpp"

#include "designer/files/storage_service.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/editor_windows.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/report_or_beep.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window/edit_window.hpp"
#include "designer/window_editor/delta_file.hpp"
#include "designer/window_editor/derive_messages.hpp"
#include "designer/window_editor/file_check.hpp"
#include "framework/display.hpp"
#include "framework/error_system.hpp"
#include "framework/event_manager.hpp"
#include "framework/window_manager.hpp"
#include "intl/format.hpp"
#include "storage/storage.hpp"

#include <string>
#include <vector>

namespace {

// Where the generated-code records of a window live (a window's "~UI_CPP" directory and its
// "~UI_HPP" object bear its name).
constexpr const char* CODE_SOURCE_DIRECTORY = "~UI_CPP";
constexpr const char* CODE_HEADER_DIRECTORY = "~UI_HPP";

// A new window's size in cells.
constexpr int NEW_WINDOW_WIDTH = 50;
constexpr int NEW_WINDOW_HEIGHT = 7;

const DGN_WINDOW_TEST editWindows = [](const UI_WINDOW_OBJECT& window) {
    return DGN_WINDOW_EDITOR::IsEditWindow(window);
};

} // namespace

std::vector<UIW_WINDOW*> DGN_WINDOW_EDITOR::EditWindows() {
    std::vector<UIW_WINDOW*> windows;
    if (!rootManager)
        return windows;
    for (UI_ELEMENT* element = rootManager->First(); element; element = element->Next()) {
        auto* window = static_cast<UI_WINDOW_OBJECT*>(element);
        if (IsEditWindow(*window))
            windows.push_back(static_cast<UIW_WINDOW*>(window));
    }
    return windows;
}

int DGN_WINDOW_EDITOR::StoreEditWindow(UIW_WINDOW& window, const char* name, VSK_STORAGE* file,
                                       DGN_DELTA_RESULT* refusal) {
    if (_deltaFile && file) {
        // The edit window's own store takes its edit group apart; the delta store calls it.
        const DGN_DELTA_RESULT stored = DGN_StoreDeltaWindow(
            window, name, *file, *_deltaFile, DesignerObjectTable(), DesignerUserTable());
        file->error = 0;
        if (stored)
            return 0;
        if (refusal)
            *refusal = stored;
        return stored.error ? stored.error : -1;
    }
    if (auto* edited = dynamic_cast<DGN_WINDOW*>(&window))
        return edited->Store(name, file);
    window.StringID(name);
    return window.StoreRecord(name, file, nullptr, DesignerObjectTable(), DesignerUserTable());
}

void DGN_WINDOW_EDITOR::ReportStoreFailure(const char* name, int error,
                                           const DGN_DELTA_RESULT& refusal) {
    if (refusal)
        Report(MSG_STORE_FAILED, {name, error});
    else
        DGN_ReportOrBeep(dgn_derive_messages::Text(serviceFile, refusal).c_str());
}

EVENT_TYPE DGN_WINDOW_EDITOR::AskForFileName(EVENT_TYPE command, const char* mask) {
    if (!CurrentFile() || !directoryService) {
        ReportToDirectory();
        return -1;
    }
    directoryService->Query(I_SET_INITIAL_NAME, const_cast<char*>(mask), 0);
    directoryService->Query(I_SET_REQUESTER, this, 0);
    int mode = command;
    directoryService->Query(I_SET_MODE, &mode, 0);
    directoryService->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return command;
}

// ---- new and open

EVENT_TYPE DGN_WINDOW_EDITOR::NewWindow() {
    if (!rootManager)
        return -1;
    const UI_DISPLAY_METRICS metrics = screenDisplay
                                           ? static_cast<const UI_DISPLAY_METRICS&>(*screenDisplay)
                                           : UI_DISPLAY_METRICS{};
    const int columns = metrics.screenWidth / std::max(metrics.cellWidth, 1);
    const int lines = metrics.screenHeight / std::max(metrics.cellHeight, 1);
    auto* window = new DGN_WINDOW((columns - NEW_WINDOW_WIDTH) / 2, (lines - NEW_WINDOW_HEIGHT) / 2,
                                  NEW_WINDOW_WIDTH, NEW_WINDOW_HEIGHT);
    rootManager->AddObject(window);
    _fileModified = 1;
    ShowObject(nullptr, false);
    return OPT_OBJECT_NEW;
}

EVENT_TYPE DGN_WINDOW_EDITOR::ListWindows(EVENT_TYPE command) {
    VSK_STORAGE* file = RequireFile();
    if (!file)
        return -1;
    if (file->ChangeDirectory(UI_WINDOW_DIRECTORY) != 0) {
        file->error = 0;
        file->ChangeDirectory("~");
        file->MakeDirectory(UI_WINDOW_DIRECTORY);
        file->error = 0;
    }
    file->ChangeDirectory("~");
    return AskForObjectName(command);
}

EVENT_TYPE DGN_WINDOW_EDITOR::AskForObjectName(EVENT_TYPE command) {
    if (!storageService)
        return -1;
    int objectsOnly = 1;
    storageService->Query(I_SET_OBJECTS_ONLY, &objectsOnly, 0);
    storageService->Query(I_SET_REQUESTER, this, 0);
    int mode = command;
    storageService->Query(I_SET_MODE, &mode, 0);
    storageService->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return command;
}

EVENT_TYPE DGN_WINDOW_EDITOR::OpenWindow(const char* name) {
    VSK_STORAGE* file = RequireFile();
    if (!file)
        return -1;
    if (!name || !*name || !rootManager)
        return -1;
    // A window already open is brought to the front: a second copy would make the last store
    // win over the other's changes.
    if (DGN_BringOpenWindowToFront(*rootManager, name, editWindows))
        return -E_OPEN_WINDOW;
    ShowPointer(DM_WAIT);
    DGN_WINDOW* window = nullptr;
    if (_deltaFile) {
        // Through its differences: a difference made against another base is refused, so
        // that a later store cannot lose it.
        DGN_DELTA_READ read(name, *file, *_deltaFile);
        file->error = 0;
        if (!read.Result()) {
            ShowPointer(DM_VIEW);
            DGN_ReportOrBeep(dgn_derive_messages::Text(serviceFile, read.Result()).c_str());
            return -1;
        }
        window = new DGN_WINDOW(nullptr, file, read.Stream(), DesignerObjectTable(),
                                DesignerUserTable());
        window->StringID(name);
    } else {
        window = new DGN_WINDOW(name, file, nullptr, DesignerObjectTable(), DesignerUserTable());
    }
    ShowPointer(DM_VIEW);
    if (window->state & ST_READ_ERROR) {
        delete window;
        file->error = 0;
        ReportToStorage();
        return -1;
    }
    rootManager->AddObject(window);
    _fileModified = 1;
    ShowObject(nullptr, false);
    return -E_OPEN_WINDOW;
}

// ---- store and delete

EVENT_TYPE DGN_WINDOW_EDITOR::StoreWindow(const char* name) {
    VSK_STORAGE* file = RequireFile();
    if (!file)
        return -1;
    UIW_WINDOW* window = CurrentEditWindow();
    if (!window || !name || !*name) {
        ReportToStorage();
        return -1;
    }
    // The name reaches the generated header: refused here, when the person gives it, rather
    // than when the code is written.
    if (!IsIdentifier(name)) {
        Report(MSG_BAD_NAME, {name});
        return -1;
    }
    ShowPointer(DM_WAIT);
    DGN_DELTA_RESULT refusal;
    const int error = StoreEditWindow(*window, name, file, &refusal);
    ShowPointer(DM_VIEW);
    if (error) {
        file->error = 0;
        ReportStoreFailure(name, error, refusal);
        return -1;
    }
    _fileModified = 1;
    ShowObject(nullptr, false);
    return -OPT_OBJECT_STORE_AS;
}

EVENT_TYPE DGN_WINDOW_EDITOR::DeleteWindow(const char* name) {
    VSK_STORAGE* file = RequireFile();
    if (!file)
        return -1;
    if (!name || !*name)
        return -1;
    file->ChangeDirectory(UI_WINDOW_DIRECTORY);
    const int removed = file->RemoveObject(name);
    file->error = 0;
    file->ChangeDirectory("~");
    if (removed != 0) {
        ReportToStorage();
        return -1;
    }
    // The generated-code records of the window go with it.
    if (auto* storage = dynamic_cast<DGN_STORAGE_SERVICE*>(storageService))
        storage->RemoveTree((std::string(CODE_SOURCE_DIRECTORY) + "~" + name).c_str());
    file->ChangeDirectory(CODE_HEADER_DIRECTORY);
    file->RemoveObject(name);
    file->error = 0;
    file->ChangeDirectory(UI_WINDOW_DIRECTORY);
    file->error = 0;
    _fileModified = 1;
    return -OPT_OBJECT_DELETE;
}

// ---- close

int DGN_WINDOW_EDITOR::StoreEditWindows(VSK_STORAGE* file, std::string* failed) {
    for (UIW_WINDOW* window : EditWindows()) {
        const char* name = window->StringID();
        const int error = StoreEditWindow(*window, name, file);
        if (error) {
            file->error = 0;
            if (failed)
                *failed = name ? name : "";
            return error;
        }
    }
    return 0;
}

EVENT_TYPE DGN_WINDOW_EDITOR::CloseWindows(EVENT_TYPE command) {
    UIW_WINDOW* front = CurrentEditWindow();
    if (!front || !storageService) {
        ReportToStorage();
        return -1;
    }
    const EVENT_TYPE answer =
        storageService->HandleEvent(UI_EVENT(command, 0, const_cast<char*>(front->StringID())));
    // Only Yes and No close: a question closed without an answer (Escape, the close box)
    // keeps the windows, as Cancel does, so that no change goes without a word.
    if (answer != DIALOG_YES && answer != DIALOG_NO)
        return -1;
    std::vector<UIW_WINDOW*> closing =
        command == OPT_OBJECT_CLOSE ? std::vector<UIW_WINDOW*>{front} : EditWindows();
    if (answer == DIALOG_YES) {
        VSK_STORAGE* file = CurrentFile();
        ShowPointer(DM_WAIT);
        for (UIW_WINDOW* window : closing) {
            DGN_DELTA_RESULT refusal;
            const int error =
                file ? StoreEditWindow(*window, window->StringID(), file, &refusal) : -1;
            if (error) {
                // Nothing is lost: the window stays open, and the failure is said.
                ShowPointer(DM_VIEW);
                if (file)
                    file->error = 0;
                ReportStoreFailure(window->StringID(), error, refusal);
                return -1;
            }
            _fileModified = 1;
        }
        ShowPointer(DM_VIEW);
    }
    for (UIW_WINDOW* window : closing) {
        rootManager->SubtractObject(window);
        delete window;
    }
    ShowObject(nullptr, true);
    return command;
}

EVENT_TYPE DGN_WINDOW_EDITOR::EditCommand(const UI_EVENT& event) {
    UIW_WINDOW* window = CurrentEditWindow();
    if (!window) {
        ReportToStorage();
        return -1;
    }
    return window->HandleEvent(event);
}

// ---- the shared save and file-switch paths

void* DGN_WINDOW_EDITOR::StorePending(void* data) {
    auto* pending = static_cast<DGN_PENDING_STORE*>(data);
    if (!pending || !pending->storage)
        return nullptr;
    const int error = StoreEditWindows(pending->storage, &pending->object);
    if (error) {
        // Filled in, not reported: the save path reports it once and saves nothing.
        pending->error = error;
        return nullptr;
    }
    // The differences reach the disk with the file they were made against, never alone.
    if (_deltaFile) {
        if (const DGN_DELTA_RESULT saved = DGN_SaveDeltaFile(*_deltaFile); !saved) {
            pending->error = saved.error ? saved.error : -1;
            pending->object = DGN_DeltaFileName(*_deltaFile);
            return nullptr;
        }
    }
    // The file as it will be saved, checked once everything is in it.
    ShowFindings(DGN_CheckFile(*pending->storage, DesignerObjectTable(), DesignerUserTable()));
    return data;
}

void* DGN_WINDOW_EDITOR::CloseForSwitch(VSK_STORAGE* nextFile) {
    if (rootManager)
        DGN_CloseWindows(*rootManager, editWindows);
    // The derived classes are the next file's from now on.
    FillDerivedRows(nextFile);
    ShowObject(nullptr, true);
    return this;
}

void DGN_WINDOW_EDITOR::ShowFindings(const std::vector<DGN_FINDING>& findings) {
    if (findings.empty())
        return;
    std::string text = Message(MSG_CHECK_FOUND);
    for (const DGN_FINDING& finding : findings) {
        char line[DGN_MESSAGE_WINDOW::TEXT_LENGTH + 1];
        const char* window = finding.window.c_str();
        const char* name = finding.name.c_str();
        switch (finding.kind) {
        case DGN_FINDING_KIND::DUPLICATE_NAME:
            VSK_FormatText(line, sizeof line, Message(MSG_CHECK_NAME_TWICE), {window, name});
            break;
        case DGN_FINDING_KIND::DUPLICATE_NUMBER:
            VSK_FormatText(line, sizeof line, Message(MSG_CHECK_NUMBER_TWICE),
                           {window, finding.number});
            break;
        case DGN_FINDING_KIND::NOT_IDENTIFIER:
            VSK_FormatText(line, sizeof line, Message(MSG_CHECK_NOT_IDENTIFIER), {window, name});
            break;
        case DGN_FINDING_KIND::MISSING_TARGET:
            VSK_FormatText(line, sizeof line, Message(MSG_CHECK_MISSING_TARGET),
                           {window, finding.number});
            break;
        case DGN_FINDING_KIND::SHARED_WITH_TABLE:
            VSK_FormatText(line, sizeof line, Message(MSG_CHECK_SHARED), {window, name});
            break;
        case DGN_FINDING_KIND::UNREADABLE:
            VSK_FormatText(line, sizeof line, Message(MSG_LOAD_FAILED), {window});
            break;
        }
        text += "\n";
        text += line;
    }
    ScreenBeep();
    DGN_MESSAGE_WINDOW list(Message(MSG_SERVICE_NAME), nullptr, DGN_MESSAGE_WINDOW::BUTTON_OK,
                            DGN_MESSAGE_WINDOW::BUTTON_OK, "%s", {text.c_str()});
    list.Run();
}
