// DGN_TEXT_EDITOR: see text_editor.hpp.
#include "designer/messages/text_editor.hpp"

#include "controls/object_table.hpp"
#include "designer/messages/find_key.hpp"
#include "designer/messages/message_preferences.hpp"
#include "designer/service/default_name.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/editor_windows.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_name.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <string>

// Runs an editor for named objects of a resource file, with one window for each open object.
// Commands arrive in HandleEvent; one that needs a name or a file opens a chooser through link_,
// whose answer comes back as the negated event number with the text as its data. storeAsWindow_
// and exportEncoding_ carry the choice made at the command over to that answer. The object windows
// live in the window manager and are found there by class number and Owns at each use. Reading,
// writing and removing go through MakeWindow, WriteWindow and RemoveFromFile.
DGN_TEXT_EDITOR::DGN_TEXT_EDITOR(const char* className, VSK_STORAGE_READ_ONLY* designerFile,
                                 const char* baseName, std::uint16_t serviceID,
                                 std::int16_t windowClass, int findDevice, EVENT_TYPE findEvent)
    : UIW_WINDOW(className, designerFile, nullptr, VSK_LibraryObjectTable(), nullptr), link_(this),
      designerFile_(designerFile), windowClass_(windowClass) {
    // Clears what loading the window may have left in the storage before the message table is read
    // from the same file.
    designerFile_->error = 0;
    const std::string table = std::string(baseName) + "~" + DGN_SERVICE_MANAGER::MessageTableName();
    messageTable_.LoadTable(table.c_str(), designerFile_, nullptr);
    objectNumber = serviceID;
    // The editor comes and goes from the screen; only the service manager destroys it.
    advancedFlags |= AF_NO_DESTROY | DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
    // Owned by the editor although the event queue uses it, so the destructor has to take it out
    // of the queue before deleting it.
    findKey_ = new DGN_FIND_KEY(findDevice, windowClass, findEvent);
    if (eventQueue)
        eventQueue->AddDevice(findKey_);
}

DGN_TEXT_EDITOR::~DGN_TEXT_EDITOR() {
    // The event manager gives the driver back before it goes.
    if (eventQueue)
        eventQueue->SubtractDevice(findKey_);
    delete findKey_;
}

const char* DGN_TEXT_EDITOR::Message(int number) const {
    // A number without a text gives "", never null, so that callers such as ShowTitle can join the
    // answer to a std::string.
    const char* text = messageTable_.MessageText(static_cast<VSK_NUMBERID>(number));
    return text ? text : "";
}

// Collected anew at each call, in the window manager's order; HandleEvent relies on that order
// when it takes the first as the front window. The pointers hold only until one of the windows is
// closed.
std::vector<UI_WINDOW_OBJECT*> DGN_TEXT_EDITOR::ObjectWindows() const {
    std::vector<UI_WINDOW_OBJECT*> windows;
    if (!rootManager)
        return windows;
    for (UI_ELEMENT* element = rootManager->First(); element; element = element->Next())
        if (auto* window = static_cast<UI_WINDOW_OBJECT*>(element);
            window->classNumber == windowClass_ && Owns(*window))
            windows.push_back(window);
    return windows;
}

UI_WINDOW_OBJECT* DGN_TEXT_EDITOR::ObjectWindow(const std::string& name) const {
    for (UI_WINDOW_OBJECT* window : ObjectWindows())
        if (name == window->objectName)
            return window;
    return nullptr;
}

std::vector<std::string> DGN_TEXT_EDITOR::OpenNames() const {
    std::vector<std::string> names;
    for (UI_WINDOW_OBJECT* window : ObjectWindows())
        names.emplace_back(window->objectName);
    return names;
}

// The window manager holds the window from here on, until CloseObject takes it out and deletes it.
// A new object marks the file as modified at once, while one opened from the file does not.
void DGN_TEXT_EDITOR::ShowObjectWindow(UI_WINDOW_OBJECT* window, bool isNew) {
    if (!rootManager || !window)
        return;
    rootManager->AddObject(window);
    if (isNew)
        _fileModified = 1;
}

UI_WINDOW_OBJECT* DGN_TEXT_EDITOR::NewObject() {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file || !rootManager)
        return nullptr;
    // The names of the open windows are passed along because a new object is not in the file until
    // it is stored; without them two new windows could get the same name. The null file tells
    // MakeWindow that there is nothing to load.
    UI_WINDOW_OBJECT* window =
        MakeWindow(DGN_DefaultName(*file, ObjectDirectory(), nullptr, OpenNames()), nullptr);
    ShowObjectWindow(window, true);
    return window;
}

UI_WINDOW_OBJECT* DGN_TEXT_EDITOR::OpenObject(const std::string& name) {
    if (!rootManager)
        return nullptr;
    // An object that is open already is brought to the front instead of being loaded again, so its
    // unstored changes stay and no second window of the name appears.
    if (auto* open = DGN_BringOpenWindowToFront(
            *rootManager, name.c_str(), [this](const UI_WINDOW_OBJECT& window) {
                return window.classNumber == windowClass_ && Owns(window);
            }))
        return open;
    VSK_STORAGE* file = link_.OpenFile();
    // No open file and an object that cannot be read end alike: one report, and no window is
    // shown.
    UI_WINDOW_OBJECT* window = file ? MakeWindow(name, file) : nullptr;
    if (!window) {
        Report(MSG_OPEN_FAILED, {name.c_str()});
        return nullptr;
    }
    ShowObjectWindow(window, false);
    return window;
}

int DGN_TEXT_EDITOR::StoreObject(UI_WINDOW_OBJECT* window, const std::string& name, bool report) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!window)
        return VSK_ERROR_NOT_FOUND;
    if (!file) {
        if (report)
            Report(MSG_NO_FILE, {});
        return VSK_ERROR_NOT_OPEN;
    }
    // An empty name stores the object under the window's own name, which is how MayClose and
    // CloseAll call this.
    const std::string storedName = name.empty() ? std::string(window->objectName) : name;
    std::string reason;
    if (const int error = WriteWindow(*file, window, storedName, &reason); error != 0) {
        if (report) {
            // WriteWindow need not give a reason; error 6 without one is reported as "error 6".
            if (reason.empty())
                reason = "error " + std::to_string(error);
            Report(MSG_NOT_STORED, {storedName.c_str(), reason.c_str()});
        }
        return error;
    }
    // The object is now in the open file, and this marks the file itself as changed.
    _fileModified = 1;
    return 0;
}

// An open window of that name is closed first without a question, and its unstored changes go with
// it. When there is none, CloseObject gets null and does nothing.
int DGN_TEXT_EDITOR::DeleteObject(const std::string& name) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file)
        return VSK_ERROR_NOT_OPEN;
    // The open window would store the object back.
    CloseObject(ObjectWindow(name), false);
    const int error = RemoveFromFile(*file, name);
    if (error == 0)
        _fileModified = 1;
    return error;
}

bool DGN_TEXT_EDITOR::MayClose(UI_WINDOW_OBJECT* window) {
    // Nothing to lose, so no question is asked.
    if (!window || !ObjectChanged(window))
        return true;
    // Cancel, or the question closed without an answer, keeps the window.
    const EVENT_TYPE answer = link_.AskStorage(OPT_OBJECT_CLOSE, window->objectName);
    if (answer == DIALOG_NO)
        return true;
    // After Yes the window may close only when the store has succeeded; a failed store is reported
    // and keeps the window with its changes.
    return answer == DIALOG_YES && StoreObject(window, "", true) == 0;
}

// Answers false only when the user or a failed store keeps the window. Null counts as closed. With
// `ask` false the window goes whatever it holds, so callers settle the question of unstored
// changes first.
bool DGN_TEXT_EDITOR::CloseObject(UI_WINDOW_OBJECT* window, bool ask) {
    if (!window || !rootManager)
        return true;
    if (ask && !MayClose(window))
        return false;
    // A store-as chooser may still be open for this window; its answer would otherwise store
    // through a pointer to a deleted window.
    if (storeAsWindow_ == window)
        storeAsWindow_ = nullptr;
    // Taken out before it is deleted, so that the window manager does not keep a pointer to it.
    rootManager->SubtractObject(window);
    delete window;
    return true;
}

bool DGN_TEXT_EDITOR::CloseAll() {
    // One list serves the whole method, because closing windows changes the window manager's own
    // list while the last loop runs.
    const std::vector<UI_WINDOW_OBJECT*> windows = ObjectWindows();
    bool changed = false;
    for (UI_WINDOW_OBJECT* window : windows)
        changed = changed || ObjectChanged(window);
    // One question covers all changed windows, and none is asked when nothing has changed.
    if (changed) {
        const EVENT_TYPE answer = link_.AskStorage(OPT_OBJECT_CLOSE_ALL, "");
        if (answer == DIALOG_CANCEL)
            return false;
        // All stores come before the first window closes, so a failed one leaves every window
        // open. Objects stored before the failure stay stored.
        if (answer == DIALOG_YES)
            for (UI_WINDOW_OBJECT* window : windows)
                if (ObjectChanged(window) && StoreObject(window, "", true) != 0)
                    return false;
    }
    for (UI_WINDOW_OBJECT* window : windows)
        CloseObject(window, false);
    return true;
}

// ---- showing

void DGN_TEXT_EDITOR::Report(int number, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    ScreenBeep();
    DGN_MESSAGE_WINDOW report(Message(MSG_ERROR_TITLE), "EXCLAMATION",
                              DGN_MESSAGE_WINDOW::BUTTON_OK, DGN_MESSAGE_WINDOW::BUTTON_OK,
                              Message(number), arguments);
    report.Run();
}

void DGN_TEXT_EDITOR::Show() {
    if (!_serviceManager)
        return;
    // Activation comes first, since ShowTitle needs the window on the screen.
    _serviceManager->ActivateService(this);
    ShowTitle();
}

void DGN_TEXT_EDITOR::ShowTitle() {
    // The title names the open file: "Vesk - Message Editor - NAME".
    std::string bare;
    // Without an open file the name stays empty and the title ends with the service manager's text
    // for that case.
    if (VSK_STORAGE* file = link_.OpenFile())
        SplitFileName(file->HostFileName(), nullptr, &bare, nullptr, nullptr);
    const char* lead =
        _serviceManager ? _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_TITLE) : "";
    const char* none =
        _serviceManager ? _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_NO_FILE_NAME) : "";
    const std::string title =
        std::string(lead) + " - " + Message(MSG_NAME) + " - " + (bare.empty() ? none : bare);
    // The title object takes a text once the window is on the screen.
    Query(Q_SET_TEXT, const_cast<char*>(title.c_str()), 0);
}

void DGN_TEXT_EDITOR::ShowHelp(const UI_WINDOW_OBJECT* object) {
    if (!helpProvider)
        return;
    // The help provider is shared, so it is pointed at this editor's file before each display.
    helpProvider->SetHelpStorage(designerFile_, false);
    // An object without a topic of its own gets the editor's.
    helpProvider->DisplayHelp(rootManager,
                              object && object->helpTopic ? object->helpTopic : helpTopic);
}

void DGN_TEXT_EDITOR::ShowPreferences() {
    DGN_MESSAGE_PREFERENCES preferences(designerFile_, link_.Service(ID_STORAGE_SERVICE));
    preferences.Run();
}

// ---- the service protocol

void* DGN_TEXT_EDITOR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case I_ACTIVATE_SERVICE:
        Show();
        return this;
    case I_GET_SERVICE_NAME:
        return DGN_AnswerServiceName(Message(MSG_NAME), data);
    case I_CLOSE_WINDOWS:
        if (rootManager)
            DGN_CloseWindows(*rootManager, [this](const UI_WINDOW_OBJECT& window) {
                return window.classNumber == windowClass_ && Owns(window);
            });
        // The object windows have just been closed, so a chooser answer that comes later must find
        // no window to store.
        storeAsWindow_ = nullptr;
        EndTransfers();
        ForgetFile();
        return this;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_TEXT_EDITOR::HandleEvent(const UI_EVENT& event) {
    // The data is a window for some events and a text for others, and both readings are made up
    // front. target only compares this pointer with the open windows, so data of another kind
    // leads to the front window without being read.
    auto* window = static_cast<UI_WINDOW_OBJECT*>(event.data);
    // The object window an event names (one of this editor's), else the front one.
    auto target = [&]() -> UI_WINDOW_OBJECT* {
        for (UI_WINDOW_OBJECT* open : ObjectWindows())
            if (open == window)
                return open;
        const auto windows = ObjectWindows();
        return windows.empty() ? nullptr : windows.front();
    };
    const char* name = static_cast<const char*>(event.data);
    switch (event.type) {
    case OPT_FILE_NEW:
    case OPT_FILE_OPEN:
    case OPT_FILE_SAVE:
    case OPT_FILE_SAVE_AS:
    case OPT_FILE_CLOSE: {
        const EVENT_TYPE answer = link_.FileCommand(event);
        // The title names the file that is open now.
        ShowTitle();
        return answer;
    }
    case OPT_PREFERENCES:
        ShowPreferences();
        return event.type;
    case OPT_HELP:
        ShowHelp(window);
        return event.type;
    case OPT_OBJECT_NEW:
        if (!NewObject())
            Report(MSG_NO_FILE, {});
        return event.type;
    case OPT_WINDOW_STORE_AS:
    case OPT_OBJECT_STORE_AS:
        // Remembered now because the chooser's answer brings only a name. Without an object window
        // there is nothing to store and no chooser opens.
        storeAsWindow_ = target();
        if (!storeAsWindow_)
            return event.type;
        [[fallthrough]];
    case OPT_OBJECT_OPEN:
    case OPT_OBJECT_DELETE: {
        // The window's own command is turned into the general one, so that the answer arrives as
        // -OPT_OBJECT_STORE_AS in both cases.
        const EVENT_TYPE mode =
            event.type == OPT_WINDOW_STORE_AS ? OPT_OBJECT_STORE_AS : event.type;
        if (!link_.ShowChooser(ObjectDirectory(), mode))
            Report(MSG_NO_FILE, {});
        return event.type;
    }
    case -OPT_OBJECT_OPEN:
        if (name)
            OpenObject(name);
        return event.type;
    case OPT_OBJECT_STORE:
    case OPT_WINDOW_STORE:
        // -1 tells the sender that the store failed; having no window to store is not a failure.
        if (UI_WINDOW_OBJECT* stored = target())
            return StoreObject(stored, "", true) == 0 ? event.type : -1;
        return event.type;
    case -OPT_OBJECT_STORE_AS: {
        UI_WINDOW_OBJECT* stored = storeAsWindow_;
        if (!name) {
            storeAsWindow_ = nullptr; // the chooser closed
            return event.type;
        }
        // Null when the window was closed while the chooser was open.
        if (!stored)
            return event.type;
        // Another open window of that name would store its own object over this one.
        if (UI_WINDOW_OBJECT* other = ObjectWindow(name); other && other != stored)
            CloseObject(other, false);
        return StoreObject(stored, name, true) == 0 ? event.type : -1;
    }
    case -OPT_OBJECT_DELETE:
        // DeleteObject only returns its error, so the report is made here.
        if (name && DeleteObject(name) != 0)
            link_.ReportFailure(ID_STORAGE_SERVICE);
        return event.type;
    case OPT_WINDOW_CLOSE:
    case OPT_OBJECT_CLOSE:
        // With no object window open, target gives null and CloseObject does nothing.
        CloseObject(target(), true);
        return event.type;
    case OPT_OBJECT_CLOSE_ALL:
        CloseAll();
        return event.type;
    case EV_ASK_CLOSE: {
        // The window manager closes one of the object windows: it deletes it once agreed.
        const auto windows = ObjectWindows();
        // Windows that are not this editor's may close without a question. The pointer is looked
        // up before anything reads through it.
        if (std::find(windows.begin(), windows.end(), window) == windows.end())
            return event.type;
        if (!MayClose(window))
            return EV_STAY;
        // The window manager deletes the window itself, so CloseObject does not run and the
        // pointer has to be dropped here.
        if (storeAsWindow_ == window)
            storeAsWindow_ = nullptr;
        return event.type;
    }
    case OPT_IMPORT:
        // An import needs an open file to put its objects in, so this is settled before a file
        // name is asked for.
        if (!link_.OpenFile())
            Report(MSG_NO_FILE, {});
        else
            link_.AskFileName(OPT_IMPORT, "*.txt");
        return event.type;
    case -OPT_IMPORT:
        return ImportFileChosen(name);
    case -OPT_OBJECT_IMPORT:
        return ImportObjectChosen(name);
    case OPT_FILE_EXPORT:
    case OPT_EXPORT_UTF8:
        if (!link_.OpenFile()) {
            Report(MSG_NO_FILE, {});
            return event.type;
        }
        // Both export commands ask for the file name as OPT_FILE_EXPORT, so the answer cannot tell
        // them apart and the encoding has to be kept here.
        exportEncoding_ = event.type == OPT_EXPORT_UTF8 ? vesk::textfile::Encoding::UTF8
                                                        : vesk::textfile::Encoding::LATIN1;
        link_.AskFileName(OPT_FILE_EXPORT, "*.txt");
        return event.type;
    case -OPT_FILE_EXPORT:
        return ExportFileChosen(name);
    case -OPT_OBJECT_EXPORT:
        return ExportObjectChosen(name);
    case EV_CURRENT: {
        // The base class handles the event first; then the title and the help file are set again,
        // as the open file or the help storage may have changed while another window was current.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        ShowTitle();
        if (helpProvider)
            helpProvider->SetHelpStorage(designerFile_, false);
        return answer;
    }
    case OPT_ACTIVATE_SERVICE:
        return _serviceManager ? _serviceManager->HandleEvent(event) : event.type;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
