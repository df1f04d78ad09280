// DGN_MESSAGE_EDITOR: construction, the save path, and tables as the shell's objects: opening,
// storing, deleting, importing and exporting them. Open windows and the file agree before and
// after an import (the open windows are stored first and show the merged tables), and an
// export writes the tables as their open windows show them.
#include "designer/messages/message_editor.hpp"

#include "designer/messages/message_store.hpp"
#include "designer/messages/message_window.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/text/message_text.hpp"
#include "designer/text/text_storage.hpp"
#include "storage/storage.hpp"

const char DGN_MESSAGE_EDITOR::_className[] = "DGN_MESSAGE_EDITOR";

using namespace vesk::textfile;

namespace {

VSK_STORAGE_READ_ONLY* messageFile = nullptr;

VSK_STORAGE_READ_ONLY* MessageFile() {
    return OpenDesignerFile(messageFile, DGN_MESSAGE_EDITOR::DESIGNER_FILE);
}

UIW_MESSAGE_WINDOW* AsTable(UI_WINDOW_OBJECT* window) {
    return static_cast<UIW_MESSAGE_WINDOW*>(window);
}

} // namespace

// ---- construction

DGN_MESSAGE_EDITOR::DGN_MESSAGE_EDITOR()
    : DGN_TEXT_EDITOR(_className, MessageFile(), DESIGNER_FILE, ID_MESSAGE_EDITOR,
                      ID_MESSAGE_WINDOW, FIND_KEY_DEVICE, UIW_MESSAGE_WINDOW::OPT_FIND) {}

DGN_MESSAGE_EDITOR::~DGN_MESSAGE_EDITOR() = default;

const char* DGN_MESSAGE_EDITOR::ObjectDirectory() const {
    return VSK_MESSAGE_DIRECTORY;
}

// ---- table windows

bool DGN_MESSAGE_EDITOR::Owns(const UI_WINDOW_OBJECT& window) const {
    // The class number is the table windows' alone; other editors may own such windows too.
    return window.classNumber == ID_MESSAGE_WINDOW &&
           static_cast<const UIW_MESSAGE_WINDOW&>(window).Editor() == this;
}

bool DGN_MESSAGE_EDITOR::ObjectChanged(UI_WINDOW_OBJECT* window) {
    return AsTable(window)->Changed();
}

std::vector<UIW_MESSAGE_WINDOW*> DGN_MESSAGE_EDITOR::TableWindows() const {
    return ObjectWindowsAs<UIW_MESSAGE_WINDOW>();
}

UIW_MESSAGE_WINDOW* DGN_MESSAGE_EDITOR::TableWindow(const std::string& name) const {
    return AsTable(ObjectWindow(name));
}

UI_WINDOW_OBJECT* DGN_MESSAGE_EDITOR::MakeWindow(const std::string& name,
                                                 VSK_STORAGE_READ_ONLY* file) {
    std::optional<DGN_MESSAGE_TABLE> table = DGN_MESSAGE_TABLE();
    if (file)
        table = DGN_LoadMessageTable(*file, name);
    if (!table)
        return nullptr;
    return new UIW_MESSAGE_WINDOW(TABLE_WINDOW, designerFile_, this, name, std::move(*table),
                                  Message(MSG_NEW_ENTRY));
}

int DGN_MESSAGE_EDITOR::StoreReported(VSK_STORAGE& file, const std::string& name,
                                      const DGN_MESSAGE_TABLE& table, bool report) {
    std::string reason;
    const int error = DGN_StoreMessageTable(file, name, table, &reason);
    if (error != 0 && report) {
        if (reason.empty())
            reason = "error " + std::to_string(error);
        Report(MSG_NOT_STORED, {name.c_str(), reason.c_str()});
    }
    return error;
}

int DGN_MESSAGE_EDITOR::WriteWindow(VSK_STORAGE& file, UI_WINDOW_OBJECT* object,
                                    const std::string& name, std::string* reason) {
    UIW_MESSAGE_WINDOW* window = AsTable(object);
    if (const int error = DGN_StoreMessageTable(file, name, window->Table(), reason); error != 0)
        return error;
    window->SetTableName(name);
    window->MarkStored();
    return 0;
}

int DGN_MESSAGE_EDITOR::RemoveFromFile(VSK_STORAGE& file, const std::string& name) {
    return DGN_DeleteMessageTable(file, name);
}

// ---- the save path

void* DGN_MESSAGE_EDITOR::Query(int request, void* data, int classNumberWanted) {
    if (request != I_STORE_PENDING)
        return DGN_TEXT_EDITOR::Query(request, data, classNumberWanted);
    auto* store = static_cast<DGN_PENDING_STORE*>(data);
    if (!store || !store->storage)
        return nullptr;
    for (UIW_MESSAGE_WINDOW* window : TableWindows()) {
        const int error =
            DGN_StoreMessageTable(*store->storage, window->TableName(), window->Table());
        if (error != 0) {
            store->error = error;
            store->object = std::string(VSK_MESSAGE_DIRECTORY) + "~" + window->TableName();
            return nullptr;
        }
        window->MarkStored();
    }
    return data;
}

// ---- import and export

std::string DGN_MESSAGE_EDITOR::ImportText(std::string_view bytes) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file)
        return Message(MSG_NO_FILE);
    const DecodedText decoded = DecodeTextFile(bytes);
    if (!decoded.ok)
        return decoded.error;
    // The open windows are stored first, so that the merge starts from what they show.
    for (const MessageBlock& block : ReadMessageBlocks(decoded.text))
        if (UIW_MESSAGE_WINDOW* window = TableWindow(block.tableName))
            if (StoreObject(window, "", false) != 0)
                return "the open table " + block.tableName + " could not be stored first";
    file->error = 0;
    file->MakeDirectory(VSK_MESSAGE_DIRECTORY); // an existing directory stays
    file->error = 0;
    const ImportResult result = ImportMessageTables(*file, decoded.text);
    if (!result.error.empty())
        return result.error;
    _fileModified = 1;
    for (const std::string& name : result.names) {
        UIW_MESSAGE_WINDOW* window = TableWindow(name);
        if (!window)
            continue;
        if (std::optional<DGN_MESSAGE_TABLE> merged = DGN_LoadMessageTable(*file, name)) {
            window->SetTable(std::move(*merged));
            window->MarkStored();
        }
    }
    return "";
}

EVENT_TYPE DGN_MESSAGE_EDITOR::ImportObject(VSK_STORAGE_READ_ONLY& from, const std::string& name) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file)
        return 0;
    const std::optional<DGN_MESSAGE_TABLE> table = DGN_LoadMessageTable(from, name);
    if (!table) {
        Report(MSG_OPEN_FAILED, {name.c_str()});
        return 0;
    }
    const bool exists = DGN_LoadMessageTable(*file, name).has_value() || TableWindow(name);
    if (exists && link_.AskStorage(-OPT_OBJECT_IMPORT, name.c_str()) != -OPT_OBJECT_IMPORT)
        return 0;
    if (StoreReported(*file, name, *table, true) != 0)
        return 0;
    _fileModified = 1;
    if (UIW_MESSAGE_WINDOW* window = TableWindow(name)) {
        window->SetTable(*table);
        window->MarkStored();
    }
    return -OPT_OBJECT_IMPORT;
}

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

EVENT_TYPE DGN_MESSAGE_EDITOR::ExportObject(VSK_STORAGE& to, const std::string& name) {
    VSK_STORAGE* file = link_.OpenFile();
    std::optional<DGN_MESSAGE_TABLE> table;
    if (UIW_MESSAGE_WINDOW* window = TableWindow(name))
        table = window->Table();
    else if (file)
        table = DGN_LoadMessageTable(*file, name);
    if (!table)
        return 0;
    if (DGN_LoadMessageTable(to, name) &&
        link_.AskStorage(-OPT_OBJECT_EXPORT, name.c_str()) != -OPT_OBJECT_EXPORT)
        return 0;
    return StoreReported(to, name, *table, true) == 0 ? -OPT_OBJECT_EXPORT : 0;
}
