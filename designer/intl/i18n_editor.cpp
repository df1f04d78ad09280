// DGN_I18N_EDITOR: see i18n_editor.hpp.
#include "designer/intl/i18n_editor.hpp"

#include "controls/object_table.hpp"
#include "designer/files/directory_service.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/intl/flag_selection.hpp"
#include "designer/intl/i18n_commands.hpp"
#include "designer/intl/i18n_designer.hpp"
#include "designer/intl/i18n_tables.hpp"
#include "designer/intl/language_text.hpp"
#include "designer/intl/language_window.hpp"
#include "designer/intl/locale_window.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/editor_windows.hpp"
#include "designer/service/report_or_beep.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_name.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/text/text_encoding.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

const char DGN_I18N_EDITOR::_className[] = "DGN_I18N_EDITOR";

namespace {

constexpr const char* TEXT_FILE_MASK = "*.txt";

const char* NameOf(const UI_EVENT& event) {
    return static_cast<const char*>(event.data);
}

DGN_I18N_WINDOW* MakeWindow(const std::string& kind, const std::string& name,
                            VSK_STORAGE_READ_ONLY* source = nullptr) {
    if (kind == DGN_LANGUAGE_KIND)
        return new DGN_LANGUAGE_WINDOW(name, source);
    return new DGN_LOCALE_WINDOW(name, source);
}

} // namespace

// ---- construction

DGN_I18N_EDITOR::DGN_I18N_EDITOR()
    : UIW_WINDOW("DGN_DEFAULTS_EDITOR", DGN_I18nFile(), nullptr, VSK_LibraryObjectTable(),
                 DGN_I18nUserTable()) {
    DGN_I18nFile()->error = 0;
    messageTable.LoadTable("p_i18n~MSG_TABLE", DGN_I18nFile(), nullptr);
    DGN_I18nFile()->error = 0;
    DGN_TakeDesignerNames();
    objectNumber = ID_I18N_EDITOR;
    // The editor comes and goes through the tools menus; closing it must not destroy it.
    advancedFlags |= AF_NO_DESTROY | DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
    UpdateMenus(nullptr, true);
    if (rootManager)
        rootManager->Center(this);
}

DGN_I18N_EDITOR::~DGN_I18N_EDITOR() {
    delete pendingWindow;
}

// ---- shared

const char* DGN_I18N_EDITOR::Message(int number) const {
    const char* text = messageTable.MessageText(static_cast<VSK_NUMBERID>(number));
    return text ? text : "";
}

VSK_STORAGE* DGN_I18N_EDITOR::OpenFile() const {
    return link.OpenFile();
}

DGN_I18N_WINDOW* DGN_I18N_EDITOR::FrontWindow() {
    if (!rootManager)
        return nullptr;
    for (auto* window = static_cast<UI_WINDOW_OBJECT*>(rootManager->First()); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
        if (DGN_I18N_WINDOW::IsEditingWindow(*window))
            return static_cast<DGN_I18N_WINDOW*>(window);
    return nullptr;
}

DGN_I18N_WINDOW* DGN_I18N_EDITOR::WindowOf(const UI_EVENT& event) {
    auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
    if (object && rootManager && rootManager->IndexOf(object) >= 0 &&
        DGN_I18N_WINDOW::IsEditingWindow(*object))
        return static_cast<DGN_I18N_WINDOW*>(object);
    return FrontWindow();
}

void DGN_I18N_EDITOR::Report(int messageNumber,
                             std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    DGN_ReportOrBeep(Message(messageNumber), arguments);
}

// ---- the window

void DGN_I18N_EDITOR::UpdateMenus(DGN_I18N_WINDOW* window, bool none) {
    if (!none && !window)
        window = FrontWindow();
    std::uint16_t kind = 0;
    if (!none && window)
        window->Query(Q_GET_FLAGS, &kind, DGN_I18N_WINDOW::ID_I18N_WINDOW);
    const auto set = [&](const std::uint16_t(&items)[4], bool selectable) {
        for (std::uint16_t number : items) {
            auto* item =
                static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
            if (!item)
                continue;
            const bool now = !(item->flags & OF_NON_SELECTABLE);
            if (now == selectable)
                continue; // unchanged: left alone
            if (selectable)
                item->flags &= static_cast<std::uint16_t>(~OF_NON_SELECTABLE);
            else
                item->flags |= OF_NON_SELECTABLE;
            item->Query(Q_FLAGS_CHANGED, nullptr, 0);
        }
    };
    set(LANGUAGE_ITEMS, kind == DGN_I18N_WINDOW::LANGUAGE_FLAGS);
    set(LOCALE_ITEMS, kind == DGN_I18N_WINDOW::LOCALE_FLAGS);
}

void DGN_I18N_EDITOR::RefreshTitle(VSK_STORAGE_READ_ONLY* file) {
    if (!_serviceManager)
        return;
    const std::string bare = file ? BareFileName(file->HostFileName()) : "";
    const std::string title =
        std::string(_serviceManager->Message(DGN_SERVICE_MANAGER::MSG_TITLE)) + " - " +
        Message(MSG_NAME) + " - " +
        (bare.empty() ? _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_NO_FILE_NAME) : bare);
    Query(Q_SET_TEXT, const_cast<char*>(title.c_str()), 0);
}

// ---- requests

void* DGN_I18N_EDITOR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case I_ACTIVATE_SERVICE:
        if (rootManager) {
            rootManager->AddObject(this);
            if (state & ST_MINIMIZED)
                HandleEvent(UI_EVENT(EV_RESTORE));
        }
        return this;
    case I_UPDATE_OBJECT_COMMANDS: {
        // For the editing window given (the front one when none is).
        auto* window = static_cast<UI_WINDOW_OBJECT*>(data);
        UpdateMenus(window && DGN_I18N_WINDOW::IsEditingWindow(*window)
                        ? static_cast<DGN_I18N_WINDOW*>(window)
                        : nullptr);
        return this;
    }
    case I_UPDATE_OBJECT_STATE:
        UpdateMenus(nullptr, true);
        return this;
    case I_GET_SERVICE_NAME:
        return DGN_AnswerServiceName(Message(MSG_NAME), data);
    case I_STORE_PENDING: {
        auto* store = static_cast<DGN_PENDING_STORE*>(data);
        if (!store || !store->storage || !rootManager)
            return data;
        DGN_WAIT_POINTER wait;
        for (auto* window = static_cast<UI_WINDOW_OBJECT*>(rootManager->First()); window;
             window = static_cast<UI_WINDOW_OBJECT*>(window->Next())) {
            if (!DGN_I18N_WINDOW::IsEditingWindow(*window))
                continue;
            auto* editing = static_cast<DGN_I18N_WINDOW*>(window);
            if (const int error = editing->StorePages(nullptr, store->storage)) {
                store->error = error;
                store->object = editing->Name();
                return nullptr;
            }
        }
        return data;
    }
    case I_CLOSE_WINDOWS:
        // The file goes: nothing opened or imported from it may stay.
        delete pendingWindow;
        pendingWindow = nullptr;
        EndImport();
        if (rootManager)
            DGN_CloseWindows(*rootManager, DGN_I18N_WINDOW::IsEditingWindow);
        UpdateMenus(nullptr, true);
        RefreshTitle(static_cast<VSK_STORAGE*>(data));
        return this;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- events

EVENT_TYPE DGN_I18N_EDITOR::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case OPT_FILE_NEW:
    case OPT_FILE_OPEN:
    case OPT_FILE_SAVE:
    case OPT_FILE_SAVE_AS:
    case OPT_FILE_CLOSE:
        // The storage service holds the one save path and the one file-switch path.
        return link.FileCommand(event);
    case OPT_ACTIVATE_SERVICE:
        return _serviceManager ? _serviceManager->HandleEvent(event) : event.type;
    case I18N_OPEN:
    case I18N_STORE_AS:
    case I18N_DELETE:
        return ShowChooser(event, event.type, nullptr);
    case -I18N_OPEN:
        if (NameOf(event))
            OpenNamed(NameOf(event));
        else
            ShowPending();
        return event.type;
    case I18N_STORE:
        StoreWindow(WindowOf(event), nullptr);
        return event.type;
    case -I18N_STORE_AS:
        if (NameOf(event))
            StoreWindow(FrontWindow(), NameOf(event));
        return event.type;
    case -I18N_DELETE:
        if (NameOf(event))
            DeleteNamed(NameOf(event));
        return event.type;
    case I18N_CLOSE:
    case I18N_CLOSE_ALL:
        CloseWindows(event);
        return event.type;
    case EV_ASK_CLOSE: {
        // The window manager closes an editing window (its close box, Alt+F4).
        auto* window = static_cast<UI_WINDOW_OBJECT*>(event.data);
        if (!window || !DGN_I18N_WINDOW::IsEditingWindow(*window))
            return event.type;
        auto* editing = static_cast<DGN_I18N_WINDOW*>(window);
        return MayClose({editing}, I18N_CLOSE, *editing) ? event.type : EV_STAY;
    }
    case I18N_NEW_LANGUAGE:
        NewWindow(DGN_LANGUAGE_KIND);
        return event.type;
    case I18N_NEW_LOCALE:
        NewWindow(DGN_LOCALE_KIND);
        return event.type;
    case I18N_DEFAULTS:
        if (DGN_I18N_WINDOW* window = FrontWindow())
            window->HandleEvent(event);
        else
            Report(MSG_NO_WINDOW);
        return event.type;
    case I18N_IMPORT:
        importRequester = static_cast<UI_WINDOW_OBJECT*>(event.data);
        TakeKind(event);
        if (!OpenFile()) {
            Report(MSG_NO_FILE);
            return event.type;
        }
        link.AskFileName(I18N_IMPORT, DGN_SERVICE_MANAGER::ResourceFileMask());
        return event.type;
    case -I18N_IMPORT:
        if (NameOf(event))
            OpenImportSource(NameOf(event));
        return event.type;
    case I18N_IMPORT_CHOOSE:
        if (!importSource)
            return event.type;
        return ShowChooser(UI_EVENT(event.type, 0, importRequester), I18N_IMPORT_CHOOSE,
                           importSource.get());
    case -I18N_IMPORT_CHOOSE:
        if (NameOf(event))
            ImportNamed(NameOf(event));
        else
            EndImport();
        return event.type;
    case I18N_EXPORT_TEXT:
    case I18N_IMPORT_TEXT:
        if (!dynamic_cast<DGN_LANGUAGE_WINDOW*>(FrontWindow())) {
            Report(MSG_NO_WINDOW);
            return event.type;
        }
        link.AskFileName(event.type, TEXT_FILE_MASK);
        return event.type;
    case -I18N_EXPORT_TEXT:
        if (NameOf(event))
            ExportText(NameOf(event));
        return event.type;
    case -I18N_IMPORT_TEXT:
        if (NameOf(event))
            ImportText(NameOf(event));
        return event.type;
    case I18N_HELP:
        DGN_ShowI18nHelp(static_cast<const UI_WINDOW_OBJECT*>(event.data), *this);
        return event.type;
    case EV_CURRENT: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (helpProvider)
            helpProvider->SetHelpStorage(DGN_I18nFile(), false);
        RefreshTitle(OpenFile());
        return answer;
    }
    case EV_RESTORE: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        RefreshTitle(OpenFile());
        return answer;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

// ---- choosing

void DGN_I18N_EDITOR::TakeKind(const UI_EVENT& event) {
    auto* object = static_cast<UI_WINDOW_OBJECT*>(event.data);
    if (!object)
        return; // an event without an object keeps the kind
    if (DGN_I18N_WINDOW::IsEditingWindow(*object))
        currentKind = static_cast<DGN_I18N_WINDOW*>(object)->Kind();
    else
        currentKind = std::strcmp(object->objectName, DGN_LANGUAGE_KIND) == 0 ? DGN_LANGUAGE_KIND
                                                                              : DGN_LOCALE_KIND;
}

EVENT_TYPE DGN_I18N_EDITOR::ShowChooser(const UI_EVENT& event, EVENT_TYPE mode,
                                        VSK_STORAGE_READ_ONLY* listed) {
    VSK_STORAGE* file = OpenFile();
    if (!file) {
        Report(MSG_NO_FILE);
        return event.type;
    }
    TakeKind(event);
    if (mode == I18N_STORE_AS && !FrontWindow()) {
        Report(MSG_NO_WINDOW);
        return event.type;
    }
    // The chooser lists the languages (locales) as plain objects: their directories. The open
    // file gets "~VSK_INTERNATIONAL" and the kind's directory when it lacks them, so that the
    // chooser stands where a stored one goes (empty directories change nothing an
    // application reads).
    if (!listed) {
        file->error = 0;
        file->MakeDirectory(VSK_I18N_DIRECTORY); // an existing directory stays
    }
    const std::string directory = std::string(VSK_I18N_DIRECTORY) + "~" + currentKind;
    if (!link.ShowChooser(directory.c_str(), mode, listed)) {
        if (listed)
            Report(MSG_NONE_TO_IMPORT, {listed->HostFileName().c_str()});
        EndImport();
    }
    return event.type;
}

// ---- opening, storing, deleting, closing

void DGN_I18N_EDITOR::OpenNamed(const char* name) {
    if (!OpenFile()) {
        Report(MSG_NO_FILE);
        return;
    }
    if (rootManager &&
        DGN_BringOpenWindowToFront(*rootManager, name, [this](const UI_WINDOW_OBJECT& w) {
            return DGN_I18N_WINDOW::IsEditingWindow(w) &&
                   static_cast<const DGN_I18N_WINDOW&>(w).Kind() == currentKind;
        }))
        return;
    delete pendingWindow;
    DGN_WAIT_POINTER wait;
    pendingWindow = MakeWindow(currentKind, name);
}

void DGN_I18N_EDITOR::ShowPending() {
    // The chooser's interaction is over: the window goes in front of what it leaves.
    int objectsOnly = 0;
    if (UI_WINDOW_OBJECT* storage = link.Service(ID_STORAGE_SERVICE))
        storage->Query(I_SET_OBJECTS_ONLY, &objectsOnly, 0);
    if (!pendingWindow || !rootManager)
        return;
    rootManager->AddObject(pendingWindow);
    pendingWindow = nullptr;
}

void DGN_I18N_EDITOR::StoreWindow(DGN_I18N_WINDOW* window, const char* name) {
    VSK_STORAGE* file = OpenFile();
    if (!file) {
        Report(MSG_NO_FILE);
        return;
    }
    if (!window) {
        Report(MSG_NO_WINDOW);
        return;
    }
    DGN_WAIT_POINTER wait;
    if (const int error = window->StorePages(name, file))
        Report(MSG_NOT_STORED, {window->Name().c_str(), error});
    _fileModified = 1;
}

void DGN_I18N_EDITOR::DeleteNamed(const char* name) {
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(link.Service(ID_STORAGE_SERVICE));
    if (!OpenFile() || !storage) {
        Report(MSG_NO_FILE);
        return;
    }
    const std::string path = std::string(VSK_I18N_DIRECTORY) + "~" + currentKind + "~" + name;
    storage->RemoveTree(path.c_str());
    _fileModified = 1;
}

void DGN_I18N_EDITOR::CloseWindows(const UI_EVENT& event) {
    DGN_I18N_WINDOW* front = WindowOf(event);
    if (!front || !rootManager) {
        Report(MSG_NO_WINDOW);
        return;
    }
    std::vector<DGN_I18N_WINDOW*> windows;
    if (event.type == I18N_CLOSE_ALL) {
        for (auto* window = static_cast<UI_WINDOW_OBJECT*>(rootManager->First()); window;
             window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
            if (DGN_I18N_WINDOW::IsEditingWindow(*window))
                windows.push_back(static_cast<DGN_I18N_WINDOW*>(window));
    } else {
        windows.push_back(front);
    }
    if (!MayClose(windows, event.type, *front))
        return;
    for (DGN_I18N_WINDOW* window : windows) {
        rootManager->SubtractObject(window);
        delete window;
    }
    UpdateMenus(nullptr);
}

bool DGN_I18N_EDITOR::MayClose(const std::vector<DGN_I18N_WINDOW*>& windows, EVENT_TYPE command,
                               const DGN_I18N_WINDOW& front) {
    // The pages do not tell what changed since they were filled: the question is always
    // asked. Cancel, or the question closed without an answer, keeps the windows.
    const EVENT_TYPE answer = link.AskStorage(command, front.Name().c_str());
    if (answer == DIALOG_NO)
        return true;
    if (answer != DIALOG_YES)
        return false;
    VSK_STORAGE* file = OpenFile();
    if (!file) {
        Report(MSG_NO_FILE);
        return false;
    }
    DGN_WAIT_POINTER wait;
    _fileModified = 1;
    for (DGN_I18N_WINDOW* window : windows)
        if (const int error = window->StorePages(nullptr, file)) {
            Report(MSG_NOT_STORED, {window->Name().c_str(), error});
            return false;
        }
    return true;
}

void DGN_I18N_EDITOR::NewWindow(const char* kind) {
    if (!rootManager)
        return;
    DGN_WAIT_POINTER wait;
    rootManager->AddObject(MakeWindow(kind, ""));
    _fileModified = 1;
}

// ---- importing from another resource file

void DGN_I18N_EDITOR::OpenImportSource(const char* fileName) {
    importTarget = OpenFile();
    importSource = std::make_unique<VSK_STORAGE_READ_ONLY>(fileName);
    if (!importTarget || importSource->error) {
        importSource.reset();
        Report(MSG_OPEN_FAILED, {fileName});
        return;
    }
    // The chooser over the other file, once the file dialog is gone.
    if (eventQueue)
        eventQueue->Put(UI_EVENT(I18N_IMPORT_CHOOSE, 0, importRequester), Q_END);
}

void DGN_I18N_EDITOR::ImportNamed(const char* name) {
    if (!importTarget || !importSource || OpenFile() != importTarget)
        return;
    if (DGN_HoldsI18N(*importTarget, currentKind.c_str(), name)) {
        if (link.AskStorage(-I18N_IMPORT_CHOOSE, name) != -I18N_IMPORT_CHOOSE)
            return; // not replaced
    }
    DGN_WAIT_POINTER wait;
    std::unique_ptr<DGN_I18N_WINDOW> window(MakeWindow(currentKind, name, importSource.get()));
    if (const int error = window->StorePages(name, importTarget))
        Report(MSG_NOT_STORED, {name, error});
    _fileModified = 1;
}

void DGN_I18N_EDITOR::EndImport() {
    int objectsOnly = 0;
    if (UI_WINDOW_OBJECT* storage = link.Service(ID_STORAGE_SERVICE))
        storage->Query(I_SET_OBJECTS_ONLY, &objectsOnly, 0);
    importSource.reset();
    importTarget = nullptr;
    importRequester = nullptr;
}

// ---- a language as a text file

void DGN_I18N_EDITOR::ExportText(const char* fileName) {
    auto* window = dynamic_cast<DGN_LANGUAGE_WINDOW*>(FrontWindow());
    if (!window)
        return;
    const std::string text = DGN_WriteLanguageText(window->Tables(OpenFile()));
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << vesk::textfile::EncodeTextFile(text, vesk::textfile::Encoding::LATIN1);
    if (!out)
        Report(MSG_TEXT_UNREADABLE, {fileName});
}

void DGN_I18N_EDITOR::ImportText(const char* fileName) {
    auto* window = dynamic_cast<DGN_LANGUAGE_WINDOW*>(FrontWindow());
    if (!window)
        return;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        Report(MSG_TEXT_UNREADABLE, {fileName});
        return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const vesk::textfile::DecodedText decoded = vesk::textfile::DecodeTextFile(bytes);
    std::vector<DGN_CLASS_TEXTS> tables = window->Tables(OpenFile());
    const std::string refused =
        decoded.ok ? DGN_ReadLanguageText(decoded.text, tables) : decoded.error;
    if (!refused.empty()) {
        Report(MSG_TEXT_REFUSED, {fileName, refused.c_str()});
        return;
    }
    window->ShowTables(tables);
    _fileModified = 1;
}
