// DGN_WINDOW_EDITOR: the preferences window (6106), and windows to and from text and other
// resource files: the text import (-6107 with a ".txt" name) and the export (6108, -6108, then
// the window list's -6310 answers). See window_editor.hpp; the work is window_text_port.hpp's.
#include "designer/window_editor/window_editor.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window_editor/help_copy.hpp"
#include "designer/window_editor/preferences_window.hpp"
#include "designer/window_editor/window_text_port.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

struct DGN_WINDOW_EDITOR::EXPORT_STATE {
    DGN_WINDOW_EXPORT export_;
};

void DGN_WINDOW_EDITOR::DeleteExportState(EXPORT_STATE* state) {
    delete state;
}

// ---- preferences

EVENT_TYPE DGN_WINDOW_EDITOR::OpenPreferences() {
    if (!rootManager)
        return -1;
    auto* preferences = new DGN_WINDOW_PREFERENCES(serviceFile);
    if (preferences->state & ST_READ_ERROR) {
        delete preferences;
        Report(MSG_LOAD_FAILED, {DGN_WINDOW_PREFERENCES::_className});
        return -1;
    }
    rootManager->Center(preferences);
    rootManager->AddObject(preferences);
    return E_PREFERENCES;
}

// ---- text import

EVENT_TYPE DGN_WINDOW_EDITOR::ImportText(const char* name) {
    VSK_STORAGE* file = RequireFile();
    if (!file)
        return -1;
    // The import changes the stored windows: an open edit window stored afterwards would put
    // its old texts back, so each is stored first.
    std::string failed;
    if (const int error = StoreEditWindows(file, &failed)) {
        Report(MSG_STORE_FAILED, {failed.c_str(), error});
        return -1;
    }
    const DGN_WINDOW_TEXT_IMPORT result =
        DGN_ImportWindowTextFile(*file, name, DesignerObjectTable(), DesignerUserTable());
    if (!result.error.empty()) {
        Report(MSG_TEXT_FAILED, {name, result.error.c_str()});
        return -1;
    }
    if (!result.windows.empty())
        _fileModified = 1;
    // The edit windows show the texts as they are now.
    for (UIW_WINDOW* window : EditWindows()) {
        const std::string windowName = window->objectName;
        rootManager->SubtractObject(window);
        delete window;
        OpenWindow(windowName.c_str());
    }
    for (const std::string& missing : result.missing)
        Report(MSG_LOAD_FAILED, {missing.c_str()});
    return -E_IMPORT;
}

// ---- export

EVENT_TYPE DGN_WINDOW_EDITOR::StartExport() {
    return AskForFileName(OPT_FILE_EXPORT, "*.txt");
}

EVENT_TYPE DGN_WINDOW_EDITOR::BeginExport(const char* name) {
    VSK_STORAGE* file = RequireFile();
    if (!file || !name || !*name || !storageService)
        return -1;
    if (!exporting)
        exporting.reset(new EXPORT_STATE);
    const DGN_WINDOW_EXPORT::RESULT begun = exporting->export_.Begin(name, *file);
    if (!begun.ok) {
        Report(MSG_TEXT_FAILED, {name, begun.error.c_str()});
        return -1;
    }
    const EVENT_TYPE listed = ListWindows(OPT_OBJECT_EXPORT);
    return listed == OPT_OBJECT_EXPORT ? -OPT_FILE_EXPORT : listed;
}

EVENT_TYPE DGN_WINDOW_EDITOR::ExportWindow(const char* name) {
    VSK_STORAGE* file = CurrentFile();
    if (!exporting || !file)
        return -1;
    DGN_WINDOW_EXPORT::RESULT result;
    if (!name || !*name) {
        result = exporting->export_.End();
        if (!result.ok)
            Report(MSG_TEXT_FAILED,
                   {exporting->export_.TargetName().c_str(), result.error.c_str()});
        return result.ok ? -OPT_OBJECT_EXPORT : -1;
    }
    // A window of that name in the target is replaced only when the person says so.
    const auto replace = [this](const char* window) {
        return storageService && storageService->HandleEvent(
                                     UI_EVENT(-OPT_OBJECT_EXPORT, 0, const_cast<char*>(window))) ==
                                     -OPT_OBJECT_EXPORT;
    };
    const auto copyHelp = [](UI_WINDOW_OBJECT& window, VSK_STORAGE_READ_ONLY& source,
                             VSK_STORAGE& target) { DGN_HELP_COPY(source, target).Copy(window); };
    result = exporting->export_.ExportWindow(*file, name, DesignerObjectTable(),
                                             DesignerUserTable(), replace, copyHelp);
    if (!result.ok) {
        Report(MSG_TEXT_FAILED, {name, result.error.c_str()});
        return -1;
    }
    return -OPT_OBJECT_EXPORT;
}
