// DGN_STORAGE_SERVICE: construction, the requests and the events. Opening and completing files
// is storage_service_file.cpp, the chooser storage_chooser.cpp.
#include "designer/files/storage_service.hpp"

#include "controls/object_table.hpp"
#include "designer/files/storage_item.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/report_or_beep.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/display.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "host/window_system.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cstring>

const char DGN_STORAGE_SERVICE::_className[] = "DGN_STORAGE_SERVICE";

namespace {

// "p_store", opened on first use and kept for the life of the program.
VSK_STORAGE_READ_ONLY* storeFile = nullptr;

// The pointer is shared by the whole program, so a second service would reuse the open file. No
// service may delete it.
VSK_STORAGE_READ_ONLY* StoreFile() {
    return OpenDesignerFile(storeFile, DGN_STORE_FILE);
}

} // namespace

// ---- construction

DGN_STORAGE_SERVICE::DGN_STORAGE_SERVICE(int argc, char** argv)
    : UIW_WINDOW(_className, StoreFile(), nullptr, VSK_LibraryObjectTable(),
                 DGN_StorageUserTable()),
      serviceFile(storeFile) {
    // The base class is built first, and its StoreFile() argument opens the file; only then is
    // storeFile copied into serviceFile. Reading storeFile any earlier could give null.
    codeObjectTable = VSK_LibraryObjectTable();
    messageTable.LoadTable("p_store~MSG_TABLE", serviceFile, nullptr);
    objectNumber = ID_STORAGE_SERVICE;
    // The chooser comes and goes; closing it must not destroy the service.
    advancedFlags |= AF_NO_DESTROY;
    DGN_STORAGE_ITEM::LoadPictures(serviceFile);
    if (rootManager)
        rootManager->Center(this);
    if (argc > 1 && argv && argv[1]) {
        // OpenFile returns 0 on success, and only then are the lists filled.
        if (OpenFile(argv[1]) == 0)
            Refresh();
    }
    // Reached without a file argument, and also when the named file could not be opened.
    if (!storage)
        SetStorage(nullptr);
}

DGN_STORAGE_SERVICE::~DGN_STORAGE_SERVICE() {
    // The items hold nothing of the file, but they go before the storage all the same.
    if (UIW_WINDOW* list = ObjectList())
        list->DestroyClients();
    if (UIW_WINDOW* list = DirectoryList())
        list->DestroyClients();
    // The open file belongs to the service. serviceFile is shared and chooserSource is the
    // requester's, so neither is deleted here.
    delete storage;
}

// ---- the service protocol

void* DGN_STORAGE_SERVICE::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    // The text of the service as a whole is that of its name field. After a set, the field is read
    // again, so the caller gets what the field really holds.
    case Q_GET_TEXT:
        return const_cast<char*>(NameFieldText());
    case Q_SET_TEXT:
        SetNameFieldText(static_cast<const char*>(data));
        return const_cast<char*>(NameFieldText());
    case I_SET_REQUESTER:
        requester = static_cast<UI_WINDOW_OBJECT*>(data);
        // The lists are filled for each new requester, so changes made to the file since the last
        // interaction are shown.
        ShowBrowsedDirectory();
        return this;
    case I_SET_CHOOSER_SOURCE:
        return SetChooserSource(static_cast<VSK_STORAGE_READ_ONLY*>(data));
    case I_SET_CODE_OBJECT_TABLE:
        // Null brings back the library's table, so codeObjectTable is not left null by this
        // request.
        codeObjectTable = data ? static_cast<UI_ITEM*>(data) : VSK_LibraryObjectTable();
        return codeObjectTable;
    case I_CLOSE_WINDOWS:
        // The chooser lists the file that goes: its interaction ends as a cancel.
        if (requester)
            Cancel();
        return this;
    case I_SET_MODE:
        // Without data the mode is 0, which has its own title and not-found messages.
        PrepareChooser(data ? *static_cast<int*>(data) : 0);
        return this;
    case I_ACTIVATE_SERVICE:
        ShowChooser();
        return this;
    case I_GET_STORAGE:
        // There are two ways to ask: with null data the storage is just returned, otherwise it is
        // also written to the caller's pointer. When no file is open that pointer is left
        // untouched, so the caller should test the result.
        if (!data)
            return storage;
        if (!storage)
            return nullptr;
        *static_cast<VSK_STORAGE**>(data) = storage;
        return storage;
    case I_SET_STORAGE:
        return SetStorage(static_cast<VSK_STORAGE*>(data));
    case I_GET_BACKUPS:
    case I_GET_GENERATE_HEADER:
    case I_GET_GENERATE_SOURCE:
        // One assignment serves all three requests; the request number picks the value. Null data
        // writes nothing and comes back as null.
        if (data)
            *static_cast<int*>(data) = request == I_GET_BACKUPS           ? backups
                                       : request == I_GET_GENERATE_HEADER ? generateHeader
                                                                          : generateSource;
        return data;
    case I_SET_BACKUPS:
        // Out of range counts are pulled to the nearest limit: -1 becomes 0, and anything above
        // MAX_BACKUPS becomes MAX_BACKUPS.
        if (data)
            backups = std::clamp(*static_cast<int*>(data), 0, VSK_STORAGE::MAX_BACKUPS);
        return data;
    case I_SET_GENERATE_HEADER:
        if (data)
            generateHeader = *static_cast<int*>(data);
        return data;
    case I_SET_GENERATE_SOURCE:
        if (data)
            generateSource = *static_cast<int*>(data);
        return data;
    case I_SET_OBJECTS_ONLY:
        if (data)
            objectsOnly = *static_cast<int*>(data);
        return data;
    case I_GENERATE_HEADER:
        return Generate(true);
    case I_GENERATE_SOURCE:
        return Generate(false);
    case I_GET_DEFAULT_EXTENSION:
        // The pointer leads into the member string and holds only until the extension is next set.
        if (data)
            *static_cast<const char**>(data) = defaultExtension.c_str();
        return const_cast<char*>(defaultExtension.c_str());
    case I_SET_DEFAULT_EXTENSION: {
        // Bounded: the extension is appended to every name opened.
        const char* text = static_cast<const char*>(data);
        // At most EXTENSION_LENGTH characters are read, so a longer text is cut and one without a
        // terminator within that length is not overrun. Null gives an empty extension.
        defaultExtension = text ? std::string(text, strnlen(text, EXTENSION_LENGTH)) : "";
        return const_cast<char*>(defaultExtension.c_str());
    }
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_STORAGE_SERVICE::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case OPT_OPEN_RESOURCE_FILE:
        // The null name that closes a name interaction would otherwise reach OpenFile as a request
        // to open a file with no name.
        if (askingForName && !event.data)
            return 0; // the end of the name interaction
        return OpenFile(static_cast<const char*>(event.data));
    // A negated command is the answer to that command and brings the chosen name; the positive one
    // below is the user's command itself.
    case -OPT_FILE_NEW:
        return CreateFile(static_cast<const char*>(event.data));
    case OPT_FILE_NEW:
    case OPT_FILE_OPEN:
    case OPT_FILE_CLOSE:
        return SwitchCommand(event.type, static_cast<const char*>(event.data));
    case OPT_FILE_SAVE:
    case OPT_FILE_SAVE_AS:
        return SaveCommand(event.type);
    case -OPT_FILE_SAVE_AS:
        return SaveUnder(static_cast<const char*>(event.data));
    case S_ACCEPT:
        Accept();
        return event.type;
    case S_CANCEL:
        Cancel();
        return event.type;
    case S_HELP:
        if (helpProvider) {
            // The object that asked may bring its own help topic; without one the topic of the
            // chooser is shown. The help storage is set first, as the topic is looked up there.
            const auto* object = static_cast<const UI_WINDOW_OBJECT*>(event.data);
            helpProvider->SetHelpStorage(serviceFile, false);
            helpProvider->DisplayHelp(rootManager, object ? object->helpTopic : helpTopic);
        }
        return event.type;
    case EV_CURRENT: {
        // Whatever help was looking at before, this service's contexts are in "p_store".
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (helpProvider)
            helpProvider->SetHelpStorage(serviceFile, false);
        return answer;
    }
    case OPT_OBJECT_CLOSE:
    case OPT_OBJECT_CLOSE_ALL:
        return AskSave(event);
    case S_GO_UP:
        GoUp(event);
        return event.type;
    case S_GO_DOWN:
        GoDown(event);
        return event.type;
    case S_TAKE_NAME:
        SetNameFieldText(static_cast<const char*>(event.data));
        return event.type;
    case -OPT_OBJECT_IMPORT:
    case -OPT_OBJECT_EXPORT: {
        // Here an editor asks whether an existing object may be replaced. Negating the type again
        // gives the mode, from which the title is found. A yes returns the event's own type, which
        // is not 0, and a no returns 0.
        const char* name = static_cast<const char*>(event.data);
        const bool replace = AskYesNo(-event.type - MODE_TITLE_OFFSET, MSG_REPLACE_QUESTION, name);
        return replace ? event.type : 0;
    }
    case S_NOT_FOUND:
        ReportNotFound();
        return event.type;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

// ---- shared

const char* DGN_STORAGE_SERVICE::Message(int number) const {
    const char* text = messageTable.MessageText(static_cast<VSK_NUMBERID>(number));
    // Never null, so the result can go straight into a title or a format.
    return text ? text : "";
}

UIW_WINDOW* DGN_STORAGE_SERVICE::ObjectList() const {
    // The base Query is named outright, which passes by this class's own override. Its parameter
    // is not const, hence the cast. The result can be null, and callers test it.
    std::uint16_t number = LIST_OBJECTS;
    return static_cast<UIW_WINDOW*>(
        const_cast<DGN_STORAGE_SERVICE*>(this)->UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
}

UIW_WINDOW* DGN_STORAGE_SERVICE::DirectoryList() const {
    std::uint16_t number = LIST_DIRECTORIES;
    return static_cast<UIW_WINDOW*>(
        const_cast<DGN_STORAGE_SERVICE*>(this)->UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
}

void DGN_STORAGE_SERVICE::Report(int messageNumber,
                                 std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    DGN_ReportOrBeep(Message(messageNumber), arguments);
}

const char* DGN_STORAGE_SERVICE::NameFieldText() {
    std::uint16_t number = FIELD_NAME;
    auto* field = static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
    // A missing field and a field without text both read as the empty string, which Accept reports
    // as an empty name.
    const char* text =
        field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
    return text ? text : "";
}

void DGN_STORAGE_SERVICE::SetNameFieldText(const char* text) {
    std::uint16_t number = FIELD_NAME;
    // Null clears the field, so an S_TAKE_NAME without data is harmless to the field's own Query.
    if (auto* field = static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0)))
        field->Query(Q_SET_TEXT, const_cast<char*>(text ? text : ""), 0);
}

void DGN_STORAGE_SERVICE::SetPathText() {
    // Only shows currentPath; it does not move the file to that directory, so it has to be called
    // again after each change.
    std::uint16_t number = FIELD_PATH;
    if (auto* path = static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0)))
        path->Query(Q_SET_TEXT, const_cast<char*>(currentPath.c_str()), 0);
}
