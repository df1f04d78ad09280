// DGN_MESSAGE_EDITOR: import and export of tables, to and from text files (the layout of
// designer/text/) and other resource files (through the storage service's chooser).
//
// Open windows and the file agree before and after: an import first stores the open windows
// of the tables it names, merges, and shows the merged tables in them; an export writes the
// tables as their open windows show them.
#include "designer/messages/message_editor.hpp"

#include "designer/messages/message_store.hpp"
#include "designer/messages/message_window.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/text/message_text.hpp"
#include "designer/text/text_file_io.hpp"
#include "designer/text/text_storage.hpp"
#include "storage/storage.hpp"

using namespace vesk::textfile;

// ---- import

std::string DGN_MESSAGE_EDITOR::ImportText(std::string_view bytes) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file)
        return Message(MSG_NO_FILE);
    const DecodedText decoded = DecodeTextFile(bytes);
    if (!decoded.ok)
        return decoded.error;
    // Every table the text names must be free to take its header constants.
    for (const MessageBlock& block : ReadMessageBlocks(decoded.text))
        if (auto conflict = DGN_TableNameConflict(*file, block.tableName))
            return *conflict;
    for (const MessageBlock& block : ReadMessageBlocks(decoded.text))
        if (UIW_MESSAGE_WINDOW* window = TableWindow(block.tableName))
            if (const int error = StoreTable(window, "", false); error != 0)
                return "the open table " + block.tableName + " could not be stored first";
    file->error = 0;
    file->MakeDirectory(VSK_MESSAGE_DIRECTORY); // an existing directory stays
    file->error = 0;
    const ImportResult result = ImportMessageTables(*file, decoded.text);
    if (!result.error.empty())
        return result.error;
    _fileModified = 1;
    for (const std::string& name : result.names) {
        const std::optional<DGN_MESSAGE_TABLE> merged = DGN_LoadMessageTable(*file, name);
        if (!merged)
            continue;
        DGN_StoreMessageTable(*file, name, *merged); // the header constants of the new entries
        if (UIW_MESSAGE_WINDOW* window = TableWindow(name)) {
            window->SetTable(*merged);
            window->MarkStored();
        }
    }
    return "";
}

EVENT_TYPE DGN_MESSAGE_EDITOR::ImportFileChosen(const char* name) {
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
    if (importFile_->error) {
        importFile_.reset();
        return -1; // the directory service says the file cannot be used
    }
    if (!link_.ShowChooser(VSK_MESSAGE_DIRECTORY, OPT_OBJECT_IMPORT, importFile_.get())) {
        importFile_.reset();
        return -1;
    }
    return OPT_IMPORT;
}

EVENT_TYPE DGN_MESSAGE_EDITOR::ImportTableChosen(const char* name) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!name || !importFile_ || !file) {
        importFile_.reset(); // the chooser closed: the other file goes
        return 0;
    }
    const std::optional<DGN_MESSAGE_TABLE> table = DGN_LoadMessageTable(*importFile_, name);
    if (!table) {
        Report(MSG_OPEN_FAILED, {name});
        return 0;
    }
    const bool exists = DGN_LoadMessageTable(*file, name).has_value() || TableWindow(name);
    if (exists && link_.AskStorage(-OPT_OBJECT_IMPORT, name) != -OPT_OBJECT_IMPORT)
        return 0;
    std::string reason;
    if (const int error = DGN_StoreMessageTable(*file, name, *table, &reason); error != 0) {
        if (reason.empty())
            reason = "error " + std::to_string(error);
        Report(MSG_NOT_STORED, {name, reason.c_str()});
        return 0;
    }
    _fileModified = 1;
    if (UIW_MESSAGE_WINDOW* window = TableWindow(name)) {
        window->SetTable(*table);
        window->MarkStored();
    }
    return -OPT_OBJECT_IMPORT;
}

// ---- export

std::string DGN_MESSAGE_EDITOR::ExportText(const std::vector<std::string>& names,
                                           Encoding encoding) {
    std::string text;
    VSK_STORAGE* file = link_.OpenFile();
    for (const std::string& name : names) {
        if (UIW_MESSAGE_WINDOW* window = TableWindow(name))
            WriteMessageBlock(text, name, window->Table().Entries());
        else if (file)
            ExportMessageTable(*file, name, text);
    }
    return EncodeTextFile(text, encoding);
}

EVENT_TYPE DGN_MESSAGE_EDITOR::ExportFileChosen(const char* name) {
    if (!name)
        return 0;
    exportName_.reset();
    exportFile_.reset();
    exportNames_.clear();
    if (IsTextFileName(name)) {
        exportName_ = name;
    } else {
        exportFile_ = std::make_unique<VSK_STORAGE>(name, STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
        if (exportFile_->error) {
            exportFile_.reset();
            return -1;
        }
    }
    if (!link_.ShowChooser(VSK_MESSAGE_DIRECTORY, OPT_OBJECT_EXPORT)) {
        exportName_.reset();
        exportFile_.reset();
        return -1;
    }
    return OPT_EXPORT;
}

EVENT_TYPE DGN_MESSAGE_EDITOR::ExportTableChosen(const char* name) {
    if (!name) {
        EndExport();
        return 0;
    }
    if (exportName_) {
        exportNames_.emplace_back(name);
        return -OPT_OBJECT_EXPORT;
    }
    VSK_STORAGE* file = link_.OpenFile();
    if (!exportFile_ || !file)
        return 0;
    std::optional<DGN_MESSAGE_TABLE> table;
    if (UIW_MESSAGE_WINDOW* window = TableWindow(name))
        table = window->Table();
    else
        table = DGN_LoadMessageTable(*file, name);
    if (!table)
        return 0;
    if (DGN_LoadMessageTable(*exportFile_, name) &&
        link_.AskStorage(-OPT_OBJECT_EXPORT, name) != -OPT_OBJECT_EXPORT)
        return 0;
    std::string reason;
    if (const int error = DGN_StoreMessageTable(*exportFile_, name, *table, &reason); error != 0) {
        if (reason.empty())
            reason = "error " + std::to_string(error);
        Report(MSG_NOT_STORED, {name, reason.c_str()});
        return 0;
    }
    return -OPT_OBJECT_EXPORT;
}

void DGN_MESSAGE_EDITOR::EndExport() {
    if (exportName_) {
        const std::string problem =
            WriteHostTextFile(*exportName_, ExportText(exportNames_, exportEncoding_));
        if (!problem.empty())
            Report(MSG_EXPORT_FAILED, {exportName_->c_str(), problem.c_str()});
    } else if (exportFile_) {
        if (exportFile_->Save(0) != 0)
            Report(MSG_EXPORT_FAILED, {exportFile_->HostFileName().c_str(), "it cannot be saved"});
    }
    exportName_.reset();
    exportFile_.reset();
    exportNames_.clear();
}
