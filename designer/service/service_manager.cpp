// The service manager: the list of services, the lookups between them, the tools menus, the
// status window, and the process-wide systems that every service shares.
//
// Invariants:
//   1. _serviceManager is this manager from its window's load to the end of its destruction's
//      service part (a service going may still look up the others), and null otherwise.
//   2. Every service window carries AF_NO_DESTROY: the window manager never deletes one;
//      only the manager does, in its destructor.
//   3. Shut-down: no window is left in the window manager; the services go before the error
//      and help systems they report through; the message table goes last.
#include "designer/service/service_manager.hpp"

#include "designer/service/confirm_exit.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_name.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/help_system.hpp"
#include "controls/menus.hpp"
#include "controls/object_table.hpp"
#include "framework/error_system.hpp"
#include "framework/window_manager.hpp"
#include "host/window_system.hpp"
#include "intl/language.hpp"
#include "intl/map_chars.hpp"
#include "storage/storage.hpp"

#include <ctime>

const char DGN_SERVICE_MANAGER::_className[] = "DGN_SERVICE_MANAGER";

namespace {

VSK_STORAGE_READ_ONLY* serviceFile = nullptr;

// The user function of the tools-menu items: the item's stored number names the service to
// show. It goes to the manager directly, whichever window the item is in.
EVENT_TYPE ActivateFromItem(UI_WINDOW_OBJECT* item, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode == EV_SELECT && _serviceManager)
        _serviceManager->HandleEvent(UI_EVENT(OPT_ACTIVATE_SERVICE, 0, item));
    return ccode;
}

bool InWindowManager(const UI_WINDOW_OBJECT* window) {
    return UI_WINDOW_OBJECT::rootManager && UI_WINDOW_OBJECT::rootManager->IndexOf(window) >= 0;
}

void TakeOut(UI_WINDOW_OBJECT* window) {
    if (window && InWindowManager(window))
        UI_WINDOW_OBJECT::rootManager->SubtractObject(window);
}

} // namespace

VSK_STORAGE_READ_ONLY* DGN_SERVICE_MANAGER::ServiceFile() {
    return OpenDesignerFile(serviceFile, DGN_SERVICE_FILE);
}

void DGN_SERVICE_MANAGER::LoadMessageTable(VSK_LANGUAGE& table) {
    VSK_STORAGE_READ_ONLY* file = ServiceFile();
    table.LoadTable((std::string(DGN_SERVICE_FILE) + "~" + MessageTableName()).c_str(), file,
                    nullptr);
    file->error = 0;
}

// ---- construction

DGN_SERVICE_MANAGER::DGN_SERVICE_MANAGER()
    : UIW_WINDOW(_className, ServiceFile(), nullptr, VSK_LibraryObjectTable(), nullptr) {
    VSK_STORAGE_READ_ONLY* file = ServiceFile();
    messageTable_ = std::make_unique<VSK_LANGUAGE>();
    LoadMessageTable(*messageTable_);
    objectNumber = ID_SERVICE_MANAGER;
    _serviceManager = this;

    if (UI_WINDOW_MANAGER* manager = rootManager) {
        // Centred, then moved up against the top edge of the screen.
        manager->Center(this);
        const int height = actualRegion.bottom - actualRegion.top;
        actualRegion.top = storedRegion.top = 0;
        actualRegion.bottom = storedRegion.bottom = height;
        advancedFlags |= AF_NO_DESTROY;
        manager->AddObject(this);
        manager->exitFunction = ConfirmExit;
    }

    // The error and help systems read their own texts from "p_servic" while they are made.
    VSK_STORAGE_READ_ONLY* savedStorage = defaultStorage;
    defaultStorage = file;
    errorSystem_ = std::make_unique<UI_ERROR_SYSTEM>();
    previousErrorReporter_ = errorReporter;
    errorReporter = errorSystem_.get();
    helpSystem_ = std::make_unique<UI_HELP_SYSTEM>();
    helpSystem_->SetHelpStorage(file, false);
    previousHelpProvider_ = helpProvider;
    helpProvider = helpSystem_.get();
    defaultStorage = savedStorage;
}

DGN_SERVICE_MANAGER::~DGN_SERVICE_MANAGER() {
    StatusMessage(nullptr, nullptr);
    TakeOut(this);
    TakeOut(helpSystem_.get());
    if (rootManager && rootManager->exitFunction == ConfirmExit)
        rootManager->exitFunction = nullptr;
    ReleaseWindows();
    // Each service may still report through the error system while it goes, so the services
    // go first, in the order they joined, each out of the list and the window manager before
    // it is deleted.
    while (!services_.empty()) {
        std::unique_ptr<UI_WINDOW_OBJECT> service = std::move(services_.front().window);
        services_.erase(services_.begin());
        TakeOut(service.get());
        service.reset();
    }
    if (_serviceManager == this)
        _serviceManager = nullptr;
    if (errorReporter == errorSystem_.get())
        errorReporter = previousErrorReporter_;
    errorSystem_.reset();
    if (helpProvider == helpSystem_.get())
        helpProvider = previousHelpProvider_;
    helpSystem_.reset();
    messageTable_.reset();
}

void DGN_SERVICE_MANAGER::ReleaseWindows() {
    UI_WINDOW_MANAGER* manager = rootManager;
    if (!manager)
        return;
    while (UI_WINDOW_OBJECT* window = manager->First()) {
        bool service = false;
        for (const auto& owned : services_)
            service = service || owned.window.get() == window;
        manager->SubtractObject(window);
        if (!service && !(window->advancedFlags & AF_NO_DESTROY))
            delete window;
    }
}

// ---- the service protocol

UI_WINDOW_OBJECT* DGN_SERVICE_MANAGER::FindService(const char* className) const {
    if (!className)
        return nullptr;
    if (VSK_MAP_CHARS::CompareNoCase(className, _className) == 0)
        return const_cast<DGN_SERVICE_MANAGER*>(this);
    for (const auto& service : services_)
        if (VSK_MAP_CHARS::CompareNoCase(className, service.window->TypeName()) == 0)
            return service.window.get();
    return nullptr;
}

UI_WINDOW_OBJECT* DGN_SERVICE_MANAGER::FindService(std::uint16_t serviceID) const {
    if (serviceID == ID_SERVICE_MANAGER)
        return const_cast<DGN_SERVICE_MANAGER*>(this);
    for (const auto& service : services_)
        if (service.id == serviceID)
            return service.window.get();
    return nullptr;
}

std::uint16_t DGN_SERVICE_MANAGER::ServiceID(const UI_WINDOW_OBJECT* service) const {
    if (service == this)
        return ID_SERVICE_MANAGER;
    for (const auto& owned : services_)
        if (owned.window.get() == service)
            return owned.id;
    return service ? service->objectNumber : 0;
}

void* DGN_SERVICE_MANAGER::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case I_GET_SERVICE_BY_NAME:
        return FindService(static_cast<const char*>(data));
    case I_GET_SERVICE_BY_ID:
        return data ? FindService(*static_cast<const std::uint16_t*>(data)) : nullptr;
    case I_GET_SERVICE_NAME:
        return DGN_AnswerServiceName(Message(ID_SERVICE_MANAGER), data);
    case I_ACTIVATE_SERVICE:
        ActivateService(this);
        return this;
    case I_STORE_PENDING:
        return data && StorePendingWork(*static_cast<DGN_PENDING_STORE*>(data)) ? data : nullptr;
    case I_CLOSE_WINDOWS:
        CloseEditorWindows(static_cast<VSK_STORAGE*>(data));
        return this;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_SERVICE_MANAGER::HandleEvent(const UI_EVENT& event) {
    // The manager's window has no data of its own: its file commands are the open file's.
    if (event.type >= OPT_FILE_NEW && event.type <= OPT_FILE_CLOSE) {
        UI_WINDOW_OBJECT* storage = FindService(ID_STORAGE_SERVICE);
        return storage ? storage->HandleEvent(event) : event.type;
    }
    if (event.type == EV_HELP && helpSystem_) {
        // Help on the manager's window: its own context, read from "p_servic".
        helpSystem_->DisplayHelp(rootManager, helpTopic);
        return event.type;
    }
    if (event.type == EV_CURRENT) {
        // Each editor makes its own file the help's storage when it comes to the front; the
        // manager's window does the same, or its help would be read from the editor's file.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (helpSystem_)
            helpSystem_->SetHelpStorage(ServiceFile(), false);
        return answer;
    }
    if (event.type != OPT_ACTIVATE_SERVICE)
        return UIW_WINDOW::HandleEvent(event);
    const auto* item = static_cast<const UI_WINDOW_OBJECT*>(event.data);
    if (item)
        ActivateService(FindService(item->objectNumber));
    return event.type;
}

void DGN_SERVICE_MANAGER::ActivateService(UI_WINDOW_OBJECT* service) {
    UI_WINDOW_MANAGER* manager = rootManager;
    if (!service || !manager)
        return;
    manager->AddObject(service);
    if (service->state & ST_MINIMIZED)
        service->HandleEvent(UI_EVENT(EV_RESTORE));
}

// A service may take itself out of the list while it answers: the requests go to the list
// as it was when they started.
std::vector<UI_WINDOW_OBJECT*> DGN_SERVICE_MANAGER::Services() const {
    std::vector<UI_WINDOW_OBJECT*> services;
    for (const auto& service : services_)
        services.push_back(service.window.get());
    return services;
}

bool DGN_SERVICE_MANAGER::StorePendingWork(DGN_PENDING_STORE& store) {
    for (UI_WINDOW_OBJECT* service : Services()) {
        service->Query(I_STORE_PENDING, &store, 0);
        if (store.error)
            return false;
    }
    return true;
}

void DGN_SERVICE_MANAGER::CloseEditorWindows(VSK_STORAGE* nextFile) {
    for (UI_WINDOW_OBJECT* service : Services())
        service->Query(I_CLOSE_WINDOWS, nextFile, 0);
}

UI_WINDOW_OBJECT* DGN_SERVICE_MANAGER::AddObject(UI_WINDOW_OBJECT* service) {
    if (!service)
        return nullptr;
    for (const auto& owned : services_)
        if (owned.window.get() == service)
            return service;
    service->advancedFlags |= AF_NO_DESTROY;
    services_.push_back({std::unique_ptr<UI_WINDOW_OBJECT>(service), service->objectNumber});
    // Only a window can be shown; an invisible service (the directory service) never is.
    if (service->IsA(ID_WINDOW) && !(service->advancedFlags & AF_HIDDEN_AT_START) && rootManager)
        rootManager->AddObject(service);
    // Joining is registering: a service that joins once the menus exist gets its menu and
    // its item in every other menu here, the same as one that joined before.
    if (toolsBuilt_)
        BuildToolsMenus();
    return service;
}

UI_WINDOW_OBJECT* DGN_SERVICE_MANAGER::SubtractObject(UI_WINDOW_OBJECT* service) {
    for (auto it = services_.begin(); it != services_.end(); ++it)
        if (it->window.get() == service) {
            it->window.release();
            services_.erase(it);
            break;
        }
    return service;
}

// ---- tools menus

const char* DGN_SERVICE_MANAGER::DisplayName(UI_WINDOW_OBJECT* service) const {
    if (!service)
        return "";
    if (service != this)
        if (const auto* name =
                static_cast<const char*>(service->Query(I_GET_SERVICE_NAME, nullptr, 0));
            name && *name)
            return name;
    const char* message = Message(ServiceID(service));
    return *message ? message : service->TypeName();
}

std::string DGN_SERVICE_MANAGER::ToolsItemText(UI_WINDOW_OBJECT* service) const {
    const std::string name = DisplayName(service);
    std::string marked = Message(ServiceID(service));
    std::string unmarked = marked;
    if (const auto mark = unmarked.find('&'); mark != std::string::npos)
        unmarked.erase(mark, 1);
    return unmarked == name ? marked : name;
}

void DGN_SERVICE_MANAGER::BuildToolsMenu(UI_WINDOW_OBJECT* window,
                                         const std::vector<UI_WINDOW_OBJECT*>& listed) {
    auto* tools = static_cast<UI_WINDOW_OBJECT*>(
        window->Query(Q_FIND_NAME, const_cast<char*>(TOOLS_ITEM_NAME), 0));
    if (!tools || !(tools->IsA(ID_PULL_DOWN_ITEM) || tools->IsA(ID_POP_UP_ITEM)))
        return;
    // A service listed already keeps its one item: the menus are built again whenever a
    // service joins late.
    std::vector<UI_WINDOW_OBJECT*> missing;
    for (UI_WINDOW_OBJECT* other : listed) {
        std::uint16_t id = ServiceID(other);
        const auto* found = static_cast<UI_WINDOW_OBJECT*>(tools->Query(Q_FIND_NUMBER, &id, 0));
        if (other != window && (!found || found == tools))
            missing.push_back(other);
    }
    if (missing.empty())
        return;
    // A menu already on screen is built again with its new items: taken out, then shown, and
    // the window that was in front is put back in front.
    const bool shown = InWindowManager(window) && window->systemHandle;
    UI_WINDOW_OBJECT* front = shown ? rootManager->First() : nullptr;
    if (shown)
        rootManager->SubtractObject(window);
    for (UI_WINDOW_OBJECT* other : missing) {
        auto* item = new UIW_POP_UP_ITEM(ToolsItemText(other).c_str(), MI_SEND_MESSAGE, BF_NO_FLAGS,
                                         OF_NO_FLAGS, ActivateFromItem, OPT_ACTIVATE_SERVICE);
        item->objectNumber = ServiceID(other);
        if (tools->IsA(ID_PULL_DOWN_ITEM))
            static_cast<UIW_PULL_DOWN_ITEM*>(tools)->AddObject(item);
        else
            static_cast<UIW_POP_UP_ITEM*>(tools)->AddObject(item);
    }
    if (shown) {
        rootManager->AddObject(window);
        if (front && front != window && InWindowManager(front))
            rootManager->AddObject(front);
    }
}

void DGN_SERVICE_MANAGER::BuildToolsMenus() {
    toolsBuilt_ = true;
    // Only services with a tools menu are listed in one, in the order they joined.
    std::vector<UI_WINDOW_OBJECT*> listed;
    for (const auto& service : services_)
        if (service.window->Query(Q_FIND_NAME, const_cast<char*>(TOOLS_ITEM_NAME), 0))
            listed.push_back(service.window.get());
    for (UI_WINDOW_OBJECT* service : listed)
        BuildToolsMenu(service, listed);
    // The manager's own window lists every such service too: with no editor in front it is
    // the only way to reach them.
    BuildToolsMenu(this, listed);
}

// ---- status window

void DGN_SERVICE_MANAGER::StatusMessage(const char* title, const char* format,
                                        std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    UI_WINDOW_MANAGER* manager = rootManager;
    if (!title && !format) {
        if (statusWindow_) {
            TakeOut(statusWindow_);
            delete statusWindow_;
            statusWindow_ = nullptr;
        }
        return;
    }
    if (!statusWindow_) {
        statusWindow_ = new UIW_WINDOW("STATUS_WINDOW", ServiceFile(), nullptr,
                                       VSK_LibraryObjectTable(), nullptr);
        statusWindow_->advancedFlags |= AF_NO_DESTROY;
        if (manager) {
            manager->Center(statusWindow_);
            manager->AddObject(statusWindow_);
        }
    }
    if (title)
        statusWindow_->Query(Q_SET_TEXT, const_cast<char*>(title), 0);
    if (format) {
        char text[513];
        VSK_FormatText(text, sizeof text, format,
                       VSK_FORMAT_ARGUMENTS(arguments.begin(), arguments.size()));
        std::uint16_t number = STATUS_TEXT;
        if (auto* field =
                static_cast<UI_WINDOW_OBJECT*>(statusWindow_->Query(Q_FIND_NUMBER, &number, 0)))
            field->Query(Q_SET_TEXT, text, 0);
    }
    host::WindowSystem* system = ScreenHost();
    if (system && statusWindow_->frameHandle) {
        system->Update(statusWindow_->frameHandle);
        system->Present();
    }
}

// ---- configuration values

const char* DGN_SERVICE_MANAGER::Message(int number) const {
    const char* text =
        messageTable_ ? messageTable_->MessageText(static_cast<VSK_NUMBERID>(number)) : nullptr;
    return text ? text : "";
}

bool DGN_SERVICE_MANAGER::IsUntitled(const std::string& bareName) const {
    const char* untitled = Message(MSG_UNTITLED);
    return *untitled && VSK_MAP_CHARS::CompareNoCase(bareName.c_str(), untitled) == 0;
}

std::string DGN_SERVICE_MANAGER::TimeStamp() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const VSK_FORMAT_ARGUMENT arguments[] = {local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                             local.tm_min, local.tm_sec};
    return VSK_FormatString(Message(MSG_TIME_STAMP), arguments);
}
