// DGN_IMAGE_EDITOR: images from and to other files. A name with an image file's extension is
// an image file (image_editor_files.cpp); any other name is a resource file, whose images the
// storage service's chooser lists: for an import the chooser lists the other file (lent to it,
// request 6313), for an export the open file. Each chosen name comes back as -6305 or -6310;
// the null name that ends the interaction closes the other file (an export target is saved
// first, without backups).
#include "designer/image_editor/image_editor.hpp"

#include "designer/image_editor/image_window.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "image/image.hpp"
#include "storage/storage.hpp"

namespace {

// Whether `file` holds an image `name` in `directory`, leaving its error clear.
bool HoldsImage(VSK_STORAGE_READ_ONLY& file, const char* directory, const char* name) {
    VSK_IMAGE image;
    const bool holds = ReadImageRecord(file, directory, name, &image) == 0;
    file.error = 0;
    return holds;
}

} // namespace

EVENT_TYPE DGN_IMAGE_EDITOR::AskForTransfer(const UI_EVENT& event) {
    if (!OpenFile()) {
        Report(MSG_NO_FILE);
        return -1;
    }
    listKind = KindOf(event);
    AskForFileName(event.type);
    return event.type;
}

EVENT_TYPE DGN_IMAGE_EDITOR::ImportFrom(const char* fileName) {
    if (!fileName)
        return 0;
    if (ChooseImportFormat(fileName).format)
        return ImportImage(fileName) == 0 ? -E_IMPORT : -1;
    auto source = std::make_unique<VSK_STORAGE_READ_ONLY>(fileName);
    if (source->error) {
        Report(MSG_FILE_FAILED, {fileName, source->error});
        return -1;
    }
    if (!ShowChooser(*source, OPT_OBJECT_IMPORT, source.get()))
        return -1;
    importSource = std::move(source);
    return -E_IMPORT;
}

EVENT_TYPE DGN_IMAGE_EDITOR::ImportNamed(const char* name) {
    VSK_STORAGE* file = OpenFile();
    if (!name || !importSource || !file) {
        // The end of the import: the chooser lists the open file again before the source goes.
        if (importSource && storageService)
            storageService->Query(I_SET_CHOOSER_SOURCE, nullptr, 0);
        importSource.reset();
        return 0;
    }
    const char* directory = DirectoryOfKind(listKind);
    VSK_IMAGE image;
    if (const int failed = ReadImageRecord(*importSource, directory, name, &image)) {
        importSource->error = 0;
        Report(MSG_OPEN_FAILED, {name, failed});
        return -1;
    }
    if (HoldsImage(*file, directory, name) && storageService &&
        storageService->HandleEvent(UI_EVENT(-OPT_OBJECT_IMPORT, 0, const_cast<char*>(name))) !=
            -OPT_OBJECT_IMPORT)
        return -1;
    if (const int failed = WriteImageRecord(*file, directory, name, image)) {
        file->error = 0;
        Report(MSG_STORE_FAILED, {name, failed});
        return -1;
    }
    _fileModified = 1;
    return -OPT_OBJECT_IMPORT;
}

EVENT_TYPE DGN_IMAGE_EDITOR::ExportTo(const char* fileName) {
    VSK_STORAGE* file = OpenFile();
    if (!fileName || !file)
        return 0;
    if (ChooseExportFormat(fileName).format)
        return ExportImage(fileName) == 0 ? -E_EXPORT : -1;
    auto target = std::make_unique<VSK_STORAGE>(fileName, STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
    if (target->error) {
        Report(MSG_FILE_FAILED, {fileName, target->error});
        return -1;
    }
    if (!ShowChooser(*file, OPT_OBJECT_EXPORT, nullptr))
        return -1;
    exportTarget = std::move(target);
    return -E_EXPORT;
}

EVENT_TYPE DGN_IMAGE_EDITOR::ExportNamed(const char* name) {
    VSK_STORAGE* file = OpenFile();
    if (!exportTarget)
        return 0;
    if (!name || !file) {
        // The end of the export: what went into the target is kept.
        if (exportTarget->Save(0) != 0)
            Report(MSG_FILE_FAILED, {exportTarget->HostPath().c_str(), exportTarget->error});
        exportTarget.reset();
        return 0;
    }
    const char* directory = DirectoryOfKind(listKind);
    VSK_IMAGE image;
    if (const int failed = ReadImageRecord(*file, directory, name, &image)) {
        file->error = 0;
        Report(MSG_OPEN_FAILED, {name, failed});
        return -1;
    }
    if (HoldsImage(*exportTarget, directory, name) && storageService &&
        storageService->HandleEvent(UI_EVENT(-OPT_OBJECT_EXPORT, 0, const_cast<char*>(name))) !=
            -OPT_OBJECT_EXPORT)
        return -1;
    if (const int failed = WriteImageRecord(*exportTarget, directory, name, image)) {
        exportTarget->error = 0;
        Report(MSG_STORE_FAILED, {name, failed});
        return -1;
    }
    return -OPT_OBJECT_EXPORT;
}
