// The import of windows from another resource file (6107, -6107, 6305, -6305): see
// window_import.hpp and window_editor.hpp.
#include "designer/window_editor/window_import.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window_editor/help_copy.hpp"
#include "designer/window_editor/window_editor.hpp"
#include "framework/error_system.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

// ---- the import's file and tables

DGN_WINDOW_IMPORT::DGN_WINDOW_IMPORT(const std::string& name)
    : fileName(name), file(std::make_unique<VSK_STORAGE_READ_ONLY>(name.c_str())) {}

DGN_WINDOW_IMPORT::~DGN_WINDOW_IMPORT() = default;

// A constructor cannot return a failure, so one met while opening the file is read from the
// storage's error here. OpenImportFile asks this before anything is listed.
bool DGN_WINDOW_IMPORT::Usable() const {
    return file && file->error == 0;
}

// ---- the editor's steps

EVENT_TYPE DGN_WINDOW_EDITOR::StartImport() {
    return AskForFileName(E_IMPORT, "*.dat");
}

// Starts an import: opens the file, then lists its windows. ImportWindow afterwards handles one
// chosen name per call, and an empty name ends the import. A file that cannot be used is reported
// and dropped at once.
EVENT_TYPE DGN_WINDOW_EDITOR::OpenImportFile(const char* name) {
    VSK_STORAGE* openFile = CurrentFile();
    if (!name || !*name || !openFile || !storageService)
        return -1;
    import = std::make_unique<DGN_WINDOW_IMPORT>(name);
    if (!import->Usable()) {
        Report(MSG_IMPORT_FAILED, {name});
        import.reset();
        return -1;
    }
    return ListImportWindows();
}

// Sets up the storage service's chooser step by step and activates it last, when source, requester
// and mode are all in place.
EVENT_TYPE DGN_WINDOW_EDITOR::ListImportWindows() {
    if (!import || !storageService)
        return -1;
    int objectsOnly = 1;
    storageService->Query(I_SET_OBJECTS_ONLY, &objectsOnly, 0);
    storageService->Query(I_SET_REQUESTER, this, 0);
    // The storage service refuses (and says so) when the chosen file is the open one.
    if (!storageService->Query(I_SET_CHOOSER_SOURCE, &import->File(), 0)) {
        import.reset();
        return -1;
    }
    // Made only once the source is accepted, so a refusal has no mapping to undo. The table is
    // kept for the loads in ImportWindow and is given up in its final call.
    importObjects = BeginDerivedImport(&import->File());
    int mode = OPT_OBJECT_IMPORT;
    storageService->Query(I_SET_MODE, &mode, 0);
    import->File().ChangeDirectory(UI_WINDOW_DIRECTORY);
    import->File().error = 0;
    storageService->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return OPT_OBJECT_IMPORT;
}

EVENT_TYPE DGN_WINDOW_EDITOR::ImportWindow(const char* name) {
    if (!import)
        return -1;
    if (!name || !*name) {
        // The end of the interaction: the chooser lists the open file again.
        if (storageService)
            storageService->Query(I_SET_CHOOSER_SOURCE, nullptr, 0);
        // The mapping was built on the import file, so it goes first and the file last;
        // importObjects may point into the mapping and is cleared with it.
        EndDerivedImport();
        importObjects = nullptr;
        import.reset();
        return -OPT_OBJECT_IMPORT;
    }
    VSK_STORAGE* openFile = CurrentFile();
    if (!openFile)
        return -1;
    // A window of that name is replaced only when the person says so.
    openFile->ChangeDirectory(UI_WINDOW_DIRECTORY);
    const bool exists = openFile->FirstObjectMatching(name) != nullptr;
    // Clears whatever the lookup left, so that it is not taken for a failure of the store later
    // on.
    openFile->error = 0;
    openFile->ChangeDirectory("~");
    if (exists && storageService &&
        storageService->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, const_cast<char*>(name))) !=
            -OPT_OBJECT_IMPORT)
        return -1;

    VSK_STORAGE_READ_ONLY& source = import->File();
    source.ChangeDirectory("~");
    // The defaults are shared by all window objects, so both are saved here and put back right
    // after the constructor, before any return. Meanwhile the window loads as busy and takes its
    // default storage from the import file.
    const std::uint16_t savedState = defaultState;
    defaultState |= ST_BUSY;
    VSK_STORAGE_READ_ONLY* savedStorage = defaultStorage;
    defaultStorage = &source;
    auto window =
        std::make_unique<UIW_WINDOW>(name, &source, nullptr, importObjects, DesignerUserTable());
    defaultStorage = savedStorage;
    defaultState = savedState;
    source.error = 0;
    // Nothing has been written to the open file yet, so a window that cannot be read leaves it
    // unchanged.
    if (window->state & ST_READ_ERROR) {
        ReportToStorage();
        return -1;
    }
    // The window was loaded with the import's table but is stored with the designer's, so its
    // derived classes must be mapped before StoreRecord.
    MapDerivedClasses(window.get());
    DGN_HELP_COPY help(source, *openFile);
    // A help error does not stop the store; it is kept and reported afterwards, unless the store
    // has an error of its own, which comes first.
    const int helpError = help.Copy(*window);
    openFile->ChangeDirectory("~");
    const int error =
        window->StoreRecord(name, openFile, nullptr, DesignerObjectTable(), DesignerUserTable());
    openFile->error = 0;
    // Set even when a step failed, since the help copy or the store may already have written
    // something.
    _fileModified = 1;
    if (error || helpError) {
        Report(MSG_STORE_FAILED, {name, error ? error : helpError});
        return -1;
    }
    return -OPT_OBJECT_IMPORT;
}
