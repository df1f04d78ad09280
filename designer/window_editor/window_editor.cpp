// DGN_WINDOW_EDITOR: construction, the title, and the routing of requests and events. See
// window_editor.hpp.
#include "designer/window_editor/window_editor.hpp"

#include "controls/object_table.hpp"
#include "controls/tool_bar.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window_editor/editor_title.hpp"
#include "designer/window_editor/object_button.hpp"
#include "designer/window_editor/title_watch.hpp"
#include "designer/window_editor/window_import.hpp"
#include "designer/window_editor/window_text_port.hpp"
#include "framework/display.hpp"
#include "framework/error_system.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <iterator>

// Sets up the editor's control window, then routes requests through Query and events through
// HandleEvent to the storage and directory services or to the editor's own handlers. A command
// that needs a name takes two passes: the positive event opens a chooser, and the same number
// negated comes back with the name as its data. The open file is asked of the storage service at
// each use, so a file switch needs no update here. The title is the one text cached, and clearing
// it forces the next refresh to set it again.
const char DGN_WINDOW_EDITOR::_className[] = "DGN_WINDOW_EDITOR";

namespace {

// Filled while the constructor's base class is being built, which is why the serviceFile member,
// initialised after the base, can copy it directly.
VSK_STORAGE_READ_ONLY* windowEditorFile = nullptr;

// The lookup takes the address of the local id, and gives null when there is no service manager.
UI_WINDOW_OBJECT* FindService(std::uint16_t id) {
    if (!_serviceManager)
        return nullptr;
    return static_cast<UI_WINDOW_OBJECT*>(_serviceManager->Query(I_GET_SERVICE_BY_ID, &id, 0));
}

} // namespace

VSK_STORAGE_READ_ONLY* DGN_WindowEditorFile() {
    return OpenDesignerFile(windowEditorFile, DGN_WINDOW_EDITOR::SERVICE_FILE);
}

// ---- construction

DGN_WINDOW_EDITOR::DGN_WINDOW_EDITOR()
    : UIW_WINDOW(CONTROL_WINDOW, DGN_WindowEditorFile(), nullptr, VSK_LibraryObjectTable(),
                 nullptr),
      serviceFile(windowEditorFile) {
    objectNumber = ID_WINDOW_EDITOR;
    // Both tables must be loaded before the first Message or ObjectName call; serviceName below
    // already depends on this one.
    messages.LoadTable("p_window~MSG_TABLE", serviceFile, nullptr);
    objectNames.LoadTable("p_window~OBJ_TABLE", serviceFile, nullptr);
    // The two services are looked up once, here. A null result stays null for the editor's life,
    // so later uses test for it.
    storageService = FindService(ID_STORAGE_SERVICE);
    directoryService = FindService(ID_DIRECTORY_SERVICE);
    serviceName = Message(MSG_SERVICE_NAME);
    if (readRecentFiles)
        recent = readRecentFiles();
    // Comes after the saved list is read, and before RefreshTitle, which may itself add the open
    // file to the list.
    ShowRecentFiles();
    RefreshTitle();
    PrepareDerivedRows();
    // The code generator marks the classes a file uses in this table, derived ones included.
    if (storageService)
        storageService->Query(I_SET_CODE_OBJECT_TABLE, DesignerObjectTable(), 0);
    // On a text display no palette is made and the pointer stays null.
    if (screenDisplay && !screenDisplay->isText) {
        palette = DGN_MakePalette(serviceFile, helpTopic, PALETTE_NUMBER);
        // First of the client, at its top; the fields stand below its rows.
        UI_WINDOW_OBJECT* firstChild = First();
        // AddObject links the palette in as a child; it is then unlinked and put before the child
        // that was first until now. With no earlier child it is already first.
        UIW_WINDOW::AddObject(palette);
        if (firstChild) {
            UI_LIST::Remove(palette);
            UI_LIST::InsertBefore(firstChild, palette);
        }
    }
    ShowObject(nullptr, true);
    // Along the bottom of the screen, leaving its middle to the windows being edited (which
    // open there).
    PlaceAtBottom(*this);
    // Made last, so that a poll finds the title, services and palette already set up.
    titleWatch = new DGN_TITLE_WATCH(this);
    if (eventQueue)
        eventQueue->AddDevice(titleWatch);
}

DGN_WINDOW_EDITOR::~DGN_WINDOW_EDITOR() {
    // The device leaves the event manager before it is deleted, otherwise the manager would poll
    // freed memory. Without an event manager it was never added, and the delete alone is enough.
    if (eventQueue)
        eventQueue->SubtractDevice(titleWatch);
    delete titleWatch;
}

void DGN_WINDOW_EDITOR::PlaceAtBottom(UI_WINDOW_OBJECT& window) {
    if (!rootManager || !screenDisplay)
        return;
    // Center settles the horizontal place; only top and bottom are then replaced, in both regions
    // so that they agree. The bottom is the last screen row: a window from 100 to 299 has height
    // 199, and on a screen 480 high it moves to 280 to 479.
    rootManager->Center(&window);
    const int height = window.actualRegion.bottom - window.actualRegion.top;
    window.actualRegion.bottom = window.storedRegion.bottom = screenDisplay->screenHeight - 1;
    window.actualRegion.top = window.storedRegion.top = window.actualRegion.bottom - height;
}

// ---- text

const char* DGN_WINDOW_EDITOR::Message(int number) const {
    // Never returns null, so callers may build strings from the result; an unknown number gives an
    // empty text.
    const char* text = messages.MessageText(static_cast<VSK_NUMBERID>(number));
    return text ? text : "";
}

const char* DGN_WINDOW_EDITOR::ObjectName(int classID, const char* fallback) const {
    const char* text = objectNames.MessageText(static_cast<VSK_NUMBERID>(classID));
    // An empty table entry counts as missing, so the fallback is used for it too.
    return text && *text ? text : fallback;
}

VSK_STORAGE* DGN_WINDOW_EDITOR::CurrentFile() const {
    if (!storageService)
        return nullptr;
    return static_cast<VSK_STORAGE*>(storageService->Query(I_GET_STORAGE, nullptr, 0));
}

void DGN_WINDOW_EDITOR::RefreshTitle() {
    DGN_TITLE_PARTS parts;
    if (_serviceManager) {
        parts.programTitle = _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_TITLE);
        parts.noFileText = _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_NO_FILE_NAME);
    }
    parts.serviceName = serviceName;
    if (const VSK_STORAGE* file = CurrentFile())
        parts.filePath = file->HostPath();
    // Done before the comparison below, so that a new path is noted even when the title text comes
    // out the same.
    NoteOpenFile(parts.filePath);
    parts.deltaFile = _deltaFile != nullptr;
    parts.changed = _fileModified != 0;
    std::string rebuilt = DGN_EditorTitle(parts);
    if (rebuilt == title)
        return;
    // Stored before it is passed on, so that the pointer handed to the window points into the
    // member and not into a local string.
    title = std::move(rebuilt);
    UIW_WINDOW::Query(Q_SET_TEXT, const_cast<char*>(title.c_str()), 0);
}

// ---- reports

void DGN_WINDOW_EDITOR::ReportToStorage() {
    ScreenBeep();
    if (storageService)
        storageService->HandleEvent(UI_EVENT(-1));
}

void DGN_WINDOW_EDITOR::ReportToDirectory() {
    ScreenBeep();
    if (directoryService)
        directoryService->HandleEvent(UI_EVENT(-1));
}

VSK_STORAGE* DGN_WINDOW_EDITOR::RequireFile() {
    VSK_STORAGE* file = CurrentFile();
    if (!file)
        ReportToDirectory();
    return file;
}

void DGN_WINDOW_EDITOR::Report(int messageNumber,
                               std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    ScreenBeep();
    if (errorReporter)
        errorReporter->ReportErrorFormatted(rootManager, 0, Message(messageNumber), arguments);
}

void DGN_WINDOW_EDITOR::ShowPointer(EVENT_TYPE image) {
    if (eventQueue)
        eventQueue->DeviceState(EV_MOUSE, image);
}

void DGN_WINDOW_EDITOR::ShowHelp(const UI_WINDOW_OBJECT* object) {
    if (!helpProvider)
        return;
    // Set on each call because the help provider is shared, and the topic must be looked up in
    // this service's file.
    helpProvider->SetHelpStorage(serviceFile, false);
    helpProvider->DisplayHelp(rootManager,
                              object && object->helpTopic ? object->helpTopic : helpTopic);
}

// ---- requests

void* DGN_WINDOW_EDITOR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_SET_TEXT:
        if (data)
            return UIW_WINDOW::Query(request, data, classNumberWanted);
        // Null data means "show your own title again": with the cached text cleared, the
        // comparison in RefreshTitle no longer holds the update back.
        title.clear();
        RefreshTitle();
        return this;
    case Q_NEW_TOOL_OBJECT: {
        // A placement releases the tool; with none chosen nothing is placed or changed.
        UI_WINDOW_OBJECT* made = tool ? NewObjectOfClass(tool->StringID()) : nullptr;
        if (made)
            SwapTool();
        return made;
    }
    case Q_SWAP_TOOL:
        SwapTool();
        return this;
    case Q_NEW_CLASS_OBJECT:
        return data ? NewObjectOfClass(static_cast<const char*>(data)) : nullptr;
    case Q_SET_CLIPBOARD:
        // Deletes the object held before and takes over the new one; null empties the clipboard.
        // The menu items are updated afterwards because paste depends on what is held now.
        clipboard.reset(static_cast<UI_WINDOW_OBJECT*>(data));
        UpdateMenuItems(false);
        return data;
    case Q_COPY_CLIPBOARD:
        return CopyOfClipboard();
    case I_ACTIVATE_SERVICE:
        if (rootManager) {
            rootManager->AddObject(this);
            // Sent through this class's HandleEvent, so that the EV_RESTORE case also sets the
            // title again.
            if (state & ST_MINIMIZED)
                HandleEvent(UI_EVENT(EV_RESTORE));
        }
        return this;
    case I_UPDATE_OBJECT_COMMANDS:
        ShowObject(static_cast<const UI_WINDOW_OBJECT*>(data), false);
        return this;
    case I_UPDATE_OBJECT_STATE:
        ShowObject(static_cast<const UI_WINDOW_OBJECT*>(data), true);
        return this;
    case I_GET_SERVICE_NAME:
        // Both the stored pointer and the result point into serviceName; the caller must not free
        // them.
        if (data)
            *static_cast<const char**>(data) = serviceName.c_str();
        return const_cast<char*>(serviceName.c_str());
    case I_STORE_PENDING:
        return StorePending(data);
    case I_CLOSE_WINDOWS:
        return CloseForSwitch(static_cast<VSK_STORAGE*>(data));
    case I_GET_STORAGE:
    case I_SET_STORAGE:
        return storageService ? storageService->Query(request, data, classNumberWanted) : nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- events

EVENT_TYPE DGN_WINDOW_EDITOR::HandleEvent(const UI_EVENT& event) {
    const EVENT_TYPE type = event.type;
    // Only a cast: data is a text in the cases that use name, but a button, object or menu item in
    // others.
    const char* name = static_cast<const char*>(event.data);
    switch (type) {
    case E_CHOOSE_TOOL:
    case E_CHOOSE_TOOL_OTHER:
        ChooseTool(static_cast<DGN_OBJECT_BUTTON*>(event.data));
        return type;
    case E_CLEAR_TOOL:
        // Both are cleared, so that a later swap cannot bring the old tool back.
        tool = previousTool = nullptr;
        ShowObject(nullptr, false);
        return type;
    case E_SWAP_TOOL:
        SwapTool();
        return type;
    case E_HELP:
        ShowHelp(static_cast<const UI_WINDOW_OBJECT*>(event.data));
        return type;
    case OPT_ACTIVATE_SERVICE:
        return _serviceManager ? _serviceManager->HandleEvent(event) : type;
    case EV_TEXT_REQUEST_FIRST: {
        // A file dropped on the editor: opened as File, Open would (asking to save first).
        EVENT_TYPE answer = type;
        if (storageService)
            answer = storageService->HandleEvent(UI_EVENT(OPT_FILE_OPEN, 0, event.data));
        // The event hands over its buffer, which is freed here even when no storage service took
        // the name. It must not be used after this.
        delete[] static_cast<char*>(event.data);
        return answer;
    }
    case EV_CURRENT: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        // Another window may have pointed the help provider at its own file, so this one is set
        // again when the editor becomes current.
        if (helpProvider)
            helpProvider->SetHelpStorage(serviceFile, false);
        return answer;
    }
    case EV_RESTORE: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        // Forces the title to be set again after the restore, even if its text has not changed.
        title.clear();
        RefreshTitle();
        return answer;
    }
    case OPT_FILE_NEW:
    case OPT_FILE_OPEN:
    case OPT_FILE_SAVE:
    case OPT_FILE_SAVE_AS:
    case OPT_FILE_CLOSE:
        if (!storageService)
            return -1;
        // From the menu: the item is the event's data, which the storage service would take
        // for a file name.
        return storageService->HandleEvent(UI_EVENT(type));
    case E_DELETE_FILE:
        return AskForFileName(E_DELETE_FILE, DGN_SERVICE_MANAGER::ResourceFileMask());
    case -E_DELETE_FILE:
        return DeleteFile(name);
    case E_PREFERENCES:
        return OpenPreferences();
    case E_OPEN_RECENT:
    case E_OPEN_RECENT + 1:
    case E_OPEN_RECENT + 2:
    case E_OPEN_RECENT + 3:
        static_assert(DGN_RECENT_FILES::MOST == 4, "one case per place");
        // The event's distance from the first one is the place in the list: 6122 - 6120 = 2, the
        // third entry.
        return OpenRecent(type - E_OPEN_RECENT);
    case E_IMPORT:
        return StartImport();
    case -E_IMPORT:
        // A text file is imported at once; any other name, null included, goes to OpenImportFile.
        return name && DGN_IsTextFileName(name) ? ImportText(name) : OpenImportFile(name);
    case OPT_FILE_EXPORT:
        return StartExport();
    case -OPT_FILE_EXPORT:
        return BeginExport(name);
    case -OPT_OBJECT_EXPORT:
        return ExportWindow(name);
    case OPT_OBJECT_IMPORT:
        return ListImportWindows();
    case -OPT_OBJECT_IMPORT:
        return ImportWindow(name);
    case OPT_OBJECT_NEW:
        return NewWindow();
    case E_OPEN_WINDOW:
    case OPT_OBJECT_STORE_AS:
    case OPT_OBJECT_DELETE:
        // One list serves all three; the command is kept as the chooser's mode, so 6301 comes back
        // as -6301 and reaches OpenWindow.
        return ListWindows(type);
    case -E_OPEN_WINDOW:
        return OpenWindow(name);
    case E_STORE_WINDOW: {
        UIW_WINDOW* window = CurrentEditWindow();
        // Checked before StringID is read from the window; StoreWindow then finds the front edit
        // window again for itself.
        if (!window) {
            ReportToStorage();
            return -1;
        }
        return StoreWindow(window->StringID());
    }
    case -OPT_OBJECT_STORE_AS:
        return StoreWindow(name);
    case -OPT_OBJECT_DELETE:
        return DeleteWindow(name);
    case E_TEST_RUN:
        return TestRun();
    case OPT_OBJECT_CLOSE:
    case OPT_OBJECT_CLOSE_ALL:
        return CloseWindows(type);
    default:
        // Editing commands go to the front edit window, not to this control window; the rest gets
        // the base window's handling.
        if ((type >= OPT_EDIT_FIRST && type <= OPT_EDIT_LAST))
            return EditCommand(event);
        return UIW_WINDOW::HandleEvent(event);
    }
}
