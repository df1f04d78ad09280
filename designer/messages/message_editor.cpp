// DGN_MESSAGE_EDITOR: construction, the service protocol, table windows and their commands.
// Import and export are in message_editor_files.cpp.
#include "designer/messages/message_editor.hpp"

#include "designer/messages/message_store.hpp"
#include "designer/messages/message_window.hpp"
#include "designer/service/default_name.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/editor_windows.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

const char DGN_MESSAGE_EDITOR::_className[] = "DGN_MESSAGE_EDITOR";

namespace {

VSK_STORAGE_READ_ONLY* messageFile = nullptr;

VSK_STORAGE_READ_ONLY* MessageFile() {
    return OpenDesignerFile(messageFile, DGN_MESSAGE_EDITOR::DESIGNER_FILE);
}

} // namespace

// ---- construction

DGN_MESSAGE_EDITOR::DGN_MESSAGE_EDITOR()
    : DGN_TEXT_EDITOR(_className, MessageFile(), DESIGNER_FILE, ID_MESSAGE_EDITOR,
                      ID_MESSAGE_WINDOW, FIND_KEY_DEVICE, UIW_MESSAGE_WINDOW::OPT_FIND) {}

DGN_MESSAGE_EDITOR::~DGN_MESSAGE_EDITOR() = default;

// ---- table windows

bool DGN_MESSAGE_EDITOR::Owns(const UI_WINDOW_OBJECT& window) const {
    // The class number is the table windows' alone; other editors may own such windows too.
    return window.classNumber == ID_MESSAGE_WINDOW &&
           static_cast<const UIW_MESSAGE_WINDOW&>(window).Editor() == this;
}

std::vector<UIW_MESSAGE_WINDOW*> DGN_MESSAGE_EDITOR::TableWindows() const {
    std::vector<UIW_MESSAGE_WINDOW*> windows;
    for (UI_WINDOW_OBJECT* window : ObjectWindows())
        windows.push_back(static_cast<UIW_MESSAGE_WINDOW*>(window));
    return windows;
}

UIW_MESSAGE_WINDOW* DGN_MESSAGE_EDITOR::TableWindow(const std::string& name) const {
    for (UIW_MESSAGE_WINDOW* window : TableWindows())
        if (window->TableName() == name)
            return window;
    return nullptr;
}

std::vector<std::string> DGN_MESSAGE_EDITOR::OpenNames() const {
    std::vector<std::string> names;
    for (UIW_MESSAGE_WINDOW* window : TableWindows())
        names.push_back(window->TableName());
    return names;
}

UIW_MESSAGE_WINDOW* DGN_MESSAGE_EDITOR::OpenTable(const std::string& name) {
    if (!rootManager)
        return nullptr;
    if (auto* open = DGN_BringOpenWindowToFront(
            *rootManager, name.c_str(),
            [this](const UI_WINDOW_OBJECT& window) { return Owns(window); }))
        return static_cast<UIW_MESSAGE_WINDOW*>(open);
    VSK_STORAGE* file = link_.OpenFile();
    std::optional<DGN_MESSAGE_TABLE> table;
    if (file)
        table = DGN_LoadMessageTable(*file, name);
    if (!table) {
        Report(MSG_OPEN_FAILED, {name.c_str()});
        return nullptr;
    }
    auto* window = new UIW_MESSAGE_WINDOW(TABLE_WINDOW, designerFile_, this, name,
                                          std::move(*table), Message(MSG_NEW_ENTRY));
    rootManager->AddObject(window);
    return window;
}

UIW_MESSAGE_WINDOW* DGN_MESSAGE_EDITOR::NewTable() {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file || !rootManager) {
        Report(MSG_NO_FILE, {});
        return nullptr;
    }
    const std::string name = DGN_DefaultName(*file, VSK_MESSAGE_DIRECTORY, nullptr, OpenNames());
    auto* window = new UIW_MESSAGE_WINDOW(TABLE_WINDOW, designerFile_, this, name,
                                          DGN_MESSAGE_TABLE(), Message(MSG_NEW_ENTRY));
    rootManager->AddObject(window);
    _fileModified = 1;
    return window;
}

int DGN_MESSAGE_EDITOR::StoreTable(UIW_MESSAGE_WINDOW* window, const std::string& name,
                                   bool report) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!window)
        return VSK_ERROR_NOT_FOUND;
    const std::string storedName = name.empty() ? window->TableName() : name;
    if (!file) {
        if (report)
            Report(MSG_NO_FILE, {});
        return VSK_ERROR_NOT_OPEN;
    }
    std::string reason;
    const int error = DGN_StoreMessageTable(*file, storedName, window->Table(), &reason);
    if (error != 0) {
        if (report) {
            if (reason.empty())
                reason = "error " + std::to_string(error);
            Report(MSG_NOT_STORED, {storedName.c_str(), reason.c_str()});
        }
        return error;
    }
    window->SetTableName(storedName);
    window->MarkStored();
    _fileModified = 1;
    return 0;
}

int DGN_MESSAGE_EDITOR::DeleteTable(const std::string& name) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file)
        return VSK_ERROR_NOT_OPEN;
    // The open window would store the table back.
    if (UIW_MESSAGE_WINDOW* window = TableWindow(name))
        CloseTable(window, false);
    const int error = DGN_DeleteMessageTable(*file, name);
    if (error != 0) {
        link_.ReportFailure(ID_STORAGE_SERVICE);
        return error;
    }
    _fileModified = 1;
    return 0;
}

bool DGN_MESSAGE_EDITOR::CloseTable(UIW_MESSAGE_WINDOW* window, bool ask) {
    if (!window || !rootManager)
        return true;
    if (ask && window->Changed()) {
        const EVENT_TYPE answer = link_.AskStorage(OPT_OBJECT_CLOSE, window->TableName().c_str());
        if (answer == DIALOG_CANCEL)
            return false;
        if (answer == DIALOG_YES && StoreTable(window) != 0)
            return false;
    }
    if (storeAsWindow_ == window)
        storeAsWindow_ = nullptr;
    rootManager->SubtractObject(window);
    delete window;
    return true;
}

bool DGN_MESSAGE_EDITOR::CloseAll() {
    const std::vector<UIW_MESSAGE_WINDOW*> windows = TableWindows();
    bool changed = false;
    for (UIW_MESSAGE_WINDOW* window : windows)
        changed = changed || window->Changed();
    if (changed) {
        const EVENT_TYPE answer = link_.AskStorage(OPT_OBJECT_CLOSE_ALL, "");
        if (answer == DIALOG_CANCEL)
            return false;
        if (answer == DIALOG_YES)
            for (UIW_MESSAGE_WINDOW* window : windows)
                if (window->Changed() && StoreTable(window) != 0)
                    return false;
    }
    for (UIW_MESSAGE_WINDOW* window : windows)
        CloseTable(window, false);
    return true;
}

// ---- the service protocol

void* DGN_MESSAGE_EDITOR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case I_STORE_PENDING: {
        auto* store = static_cast<DGN_PENDING_STORE*>(data);
        if (!store || !store->storage)
            return nullptr;
        for (UIW_MESSAGE_WINDOW* window : TableWindows()) {
            std::string reason;
            const int error = DGN_StoreMessageTable(*store->storage, window->TableName(),
                                                    window->Table(), &reason);
            if (error != 0) {
                store->error = error;
                store->object = std::string(VSK_MESSAGE_DIRECTORY) + "~" + window->TableName();
                return nullptr;
            }
            window->MarkStored();
        }
        return data;
    }
    case I_CLOSE_WINDOWS:
        if (rootManager)
            DGN_CloseWindows(*rootManager,
                             [this](const UI_WINDOW_OBJECT& window) { return Owns(window); });
        storeAsWindow_ = nullptr;
        importFile_.reset();
        exportFile_.reset();
        exportName_.reset();
        return this;
    default:
        return DGN_TEXT_EDITOR::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_MESSAGE_EDITOR::HandleEvent(const UI_EVENT& event) {
    auto* window = static_cast<UIW_MESSAGE_WINDOW*>(event.data);
    auto ownWindow = [&]() { return window && Owns(*window) ? window : nullptr; };
    auto front = [&]() -> UIW_MESSAGE_WINDOW* {
        const auto windows = TableWindows();
        return windows.empty() ? nullptr : windows.front();
    };
    switch (event.type) {
    case OPT_OBJECT_NEW:
        NewTable();
        return event.type;
    case OPT_OBJECT_OPEN:
    case OPT_OBJECT_STORE_AS:
    case OPT_OBJECT_DELETE:
        if (event.type == OPT_OBJECT_STORE_AS) {
            storeAsWindow_ = ownWindow() ? ownWindow() : front();
            if (!storeAsWindow_)
                return event.type;
        }
        if (!link_.ShowChooser(VSK_MESSAGE_DIRECTORY, event.type))
            Report(MSG_NO_FILE, {});
        return event.type;
    case -OPT_OBJECT_OPEN:
        if (event.data)
            OpenTable(static_cast<const char*>(event.data));
        return event.type;
    case OPT_OBJECT_STORE:
    case UIW_MESSAGE_WINDOW::OPT_STORE:
        if (UIW_MESSAGE_WINDOW* target = ownWindow() ? ownWindow() : front())
            return StoreTable(target) == 0 ? event.type : -1;
        return event.type;
    case UIW_MESSAGE_WINDOW::OPT_STORE_AS:
        return HandleEvent(UI_EVENT(OPT_OBJECT_STORE_AS, 0, window));
    case -OPT_OBJECT_STORE_AS: {
        if (!event.data) {
            storeAsWindow_ = nullptr;
            return event.type;
        }
        UIW_MESSAGE_WINDOW* target = storeAsWindow_;
        if (!target || !Owns(*target))
            return event.type;
        const std::string name = static_cast<const char*>(event.data);
        // Another open window of that name would store its own table over this one.
        if (UIW_MESSAGE_WINDOW* other = TableWindow(name); other && other != target)
            CloseTable(other, false);
        return StoreTable(target, name) == 0 ? event.type : -1;
    }
    case -OPT_OBJECT_DELETE:
        if (event.data)
            DeleteTable(static_cast<const char*>(event.data));
        return event.type;
    case UIW_MESSAGE_WINDOW::OPT_CLOSE:
        CloseTable(ownWindow(), true);
        return event.type;
    case OPT_OBJECT_CLOSE:
        CloseTable(front(), true);
        return event.type;
    case OPT_OBJECT_CLOSE_ALL:
        CloseAll();
        return event.type;
    case OPT_IMPORT:
        if (!link_.OpenFile())
            Report(MSG_NO_FILE, {});
        else
            link_.AskFileName(OPT_IMPORT, "*.txt");
        return event.type;
    case -OPT_IMPORT:
        return ImportFileChosen(static_cast<const char*>(event.data));
    case -OPT_OBJECT_IMPORT:
        return ImportTableChosen(static_cast<const char*>(event.data));
    case OPT_EXPORT:
    case OPT_EXPORT_UTF8:
        if (!link_.OpenFile()) {
            Report(MSG_NO_FILE, {});
            return event.type;
        }
        exportEncoding_ = event.type == OPT_EXPORT_UTF8 ? vesk::textfile::Encoding::UTF8
                                                        : vesk::textfile::Encoding::LATIN1;
        link_.AskFileName(OPT_EXPORT, "*.txt");
        return event.type;
    case -OPT_EXPORT:
        return ExportFileChosen(static_cast<const char*>(event.data));
    case -OPT_OBJECT_EXPORT:
        return ExportTableChosen(static_cast<const char*>(event.data));
    default:
        return DGN_TEXT_EDITOR::HandleEvent(event);
    }
}
