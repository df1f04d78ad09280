// DGN_TEXT_EDITOR: import and export, to and from text files (".txt", the layouts of
// designer/text/) and other resource files through the storage service's chooser. The flows
// are the same for every text editor; what is read and written is the editor's.
#include "designer/messages/text_editor.hpp"

#include "designer/service/service_protocol.hpp"
#include "designer/text/text_file_io.hpp"

using namespace vesk::textfile;

// ---- import

EVENT_TYPE DGN_TEXT_EDITOR::ImportFileChosen(const char* name) {
    if (!name)
        return 0; // the end of the file dialog's interaction
    if (IsTextFileName(name)) {
        std::string bytes;
        std::string problem = ReadHostTextFile(name, &bytes);
        if (problem.empty())
            problem = ImportText(bytes);
        if (!problem.empty())
            Report(MSG_IMPORT_FAILED, {name, problem.c_str()});
        return OPT_IMPORT;
    }
    importFile_ = std::make_unique<VSK_STORAGE_READ_ONLY>(name);
    if (importFile_->error ||
        !link_.ShowChooser(ObjectDirectory(), OPT_OBJECT_IMPORT, importFile_.get())) {
        importFile_.reset();
        return -1; // the directory service says the file cannot be used
    }
    return OPT_IMPORT;
}

EVENT_TYPE DGN_TEXT_EDITOR::ImportObjectChosen(const char* name) {
    if (!name || !importFile_) {
        importFile_.reset(); // the chooser closed: the other file goes
        return 0;
    }
    return ImportObject(*importFile_, name);
}

// ---- export

EVENT_TYPE DGN_TEXT_EDITOR::ExportFileChosen(const char* name) {
    if (!name)
        return 0;
    EndTransfers();
    if (IsTextFileName(name)) {
        exportName_ = name;
    } else {
        exportFile_ = std::make_unique<VSK_STORAGE>(name, STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
        if (exportFile_->error) {
            exportFile_.reset();
            return -1;
        }
    }
    if (!link_.ShowChooser(ObjectDirectory(), OPT_OBJECT_EXPORT)) {
        EndTransfers();
        return -1;
    }
    return OPT_FILE_EXPORT;
}

EVENT_TYPE DGN_TEXT_EDITOR::ExportObjectChosen(const char* name) {
    if (!name) {
        EndExport();
        return 0;
    }
    if (exportName_) {
        exportNames_.emplace_back(name);
        return -OPT_OBJECT_EXPORT;
    }
    return exportFile_ ? ExportObject(*exportFile_, name) : 0;
}

void DGN_TEXT_EDITOR::EndExport() {
    if (exportName_) {
        const std::string problem =
            WriteHostTextFile(*exportName_, ExportText(exportNames_, exportEncoding_));
        if (!problem.empty())
            Report(MSG_EXPORT_FAILED, {exportName_->c_str(), problem.c_str()});
    } else if (exportFile_ && exportFile_->Save(0) != 0) {
        const std::string why = "error " + std::to_string(exportFile_->error);
        Report(MSG_EXPORT_FAILED, {exportFile_->HostFileName().c_str(), why.c_str()});
    }
    EndTransfers();
}

void DGN_TEXT_EDITOR::EndTransfers() {
    importFile_.reset();
    exportFile_.reset();
    exportName_.reset();
    exportNames_.clear();
}
