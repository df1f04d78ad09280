// DGN_STORAGE_SERVICE: the object chooser. Preparing and showing it, listing the current
// directory into the two lists, moving up and down, accepting and cancelling, and the
// questions it asks. The chooser's mode is the requester's own command number (6300 .. 6310).
//
// Invariants: `currentPath` is always a "~" path of the open file (or "~"); every item in the
// lists belongs to listing number `listing`; an accept that fails leaves the chooser open.
#include "controls/decoration_buttons.hpp"
#include "designer/files/storage_item.hpp"
#include "designer/files/storage_service.hpp"

#include "designer/service/message_window.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "framework/window_manager.hpp"
#include "host/window_system.hpp"
#include "intl/map_chars.hpp"
#include "storage/object.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The components of a "~" path after the root ("~A~B" gives A, B).
std::vector<std::string> Components(const std::string& path) {
    // An empty component is skipped, so the leading "~" adds nothing: "~A~B" is cut at 0 and 2 and
    // gives A and B, while "~" gives an empty vector, which Refresh takes as the root.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t tilde = path.find('~', start);
        const std::size_t end = tilde == std::string::npos ? path.size() : tilde;
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// These modes switch the object list to multiple selection in PrepareChooser and send Accept down
// the AcceptSeveral path.
bool SeveralAtOnce(int mode) {
    return mode == OPT_OBJECT_DELETE || mode == OPT_OBJECT_IMPORT || mode == OPT_OBJECT_EXPORT;
}

// How a mode treats names: 6300 acts as 6303; any other unknown mode as 6301.
bool ConfirmsExisting(int mode) {
    // In these two modes a name already there needs a yes before it is replaced; in the other
    // single-name modes Accept demands that the name exists.
    return mode == OPT_OBJECT_NEW || mode == OPT_OBJECT_STORE_AS;
}

// Width in cells of a list's items: the list's own width, at least one cell.
int ItemWidth(const UIW_WINDOW* list) {
    return std::max(1, static_cast<int>(list->storedRegion.right - list->storedRegion.left));
}

// "ObjectNameCallback": a selection in the name field accepts the name.
EVENT_TYPE ObjectNameCallback(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    // Only a selection counts. The event goes to the topmost window, not to the field itself, and
    // ccode is handed back unchanged whether or not the accept succeeded.
    if (ccode != EV_SELECT || !object)
        return ccode;
    UI_WINDOW_OBJECT* root = object->Root();
    if (root && root != object)
        root->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT, 0, object));
    return ccode;
}

// "DirectoryCompare": by appFlags, then by text as the window's text comparison does.
int DirectoryCompare(void* listed, void* inserted) {
    auto* a = static_cast<UI_WINDOW_OBJECT*>(static_cast<UI_ELEMENT*>(listed));
    auto* b = static_cast<UI_WINDOW_OBJECT*>(static_cast<UI_ELEMENT*>(inserted));
    // Refresh stores the position group in appFlags: for "~A~B" the root has 0, A has 1, the
    // current B has 2 and the children of B all have 3. Text therefore decides only among
    // children, and parents keep their path order, which GoUp relies on.
    if (a->appFlags != b->appFlags)
        return a->appFlags < b->appFlags ? -1 : 1;
    return UIW_WINDOW::CompareTexts(listed, inserted);
}

UI_ITEM storageUserTable[] = {
    {0, VSK_VOIDF(ObjectNameCallback), "ObjectNameCallback", 0},
    {0, VSK_VOIDF(DirectoryCompare), "DirectoryCompare", 0},
    {ID_END, nullptr, nullptr, 0},
};

} // namespace

// The constructor passes this table to the window base along with the library's object table; the
// ID_END row marks its end.
UI_ITEM* DGN_StorageUserTable() {
    return storageUserTable;
}

// A "~" inside a name would be read as a path separator, and "." and ".." are the directory
// entries that Refresh leaves out. A name of exactly NAME_LENGTH characters still passes.
bool DGN_STORAGE_SERVICE::IsUsableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('~') == std::string::npos &&
           name.size() <= NAME_LENGTH;
}

// ---- preparing and showing

void DGN_STORAGE_SERVICE::PrepareChooser(int newMode) {
    // Set first, because the title and the selection style below are both chosen from it.
    mode = newMode;
    const char* title = Message(mode ? mode - MODE_TITLE_OFFSET : MSG_TITLE_NONE);
    // The title registers itself only once the window is shown: found by its number before.
    std::uint16_t titleNumber = NUMID_TITLE;
    UI_WINDOW_OBJECT* titleShown =
        titleObject
            ? titleObject
            : static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &titleNumber, 0));
    if (titleShown)
        titleShown->Query(Q_SET_TEXT, const_cast<char*>(title), 0);
    // The flag is cleared as well as set, since the same window serves one mode after another and
    // would otherwise keep the style of the last one.
    if (UIW_WINDOW* list = ObjectList()) {
        if (SeveralAtOnce(mode))
            list->windowFlags |= WF_MULTIPLE_SELECT;
        else
            list->windowFlags &= static_cast<std::uint16_t>(~WF_MULTIPLE_SELECT);
    }
    SetNameFieldText("");
    std::uint16_t number = FIELD_NAME;
    if (auto* field =
            static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0))) {
        // The former current object loses its flag before the name field gets it, so that the two
        // are not both marked current.
        if (Current() && Current() != field)
            Current()->state &= static_cast<std::uint16_t>(~ST_CURRENT);
        field->state |= ST_CURRENT;
        SetCurrent(field);
    }
}

// A source lent by the requester takes precedence over the open file; without either the result is
// null, which callers must check.
VSK_STORAGE_READ_ONLY* DGN_STORAGE_SERVICE::Browsed() const {
    return chooserSource ? chooserSource : storage;
}

void DGN_STORAGE_SERVICE::ShowBrowsedDirectory() {
    VSK_STORAGE_READ_ONLY* listed = Browsed();
    if (!listed)
        return;
    char path[1024] = {};
    // The path is taken from the file itself, so the chooser opens where that file last stood; if
    // it cannot be read, the root is shown. The error is then cleared so that a failure here is
    // not taken for one of a later operation.
    currentPath = listed->CurrentDirectory(path, sizeof path) == 0 ? path : "~";
    listed->error = 0;
    SetPathText();
    Refresh();
}

// A null source goes back to browsing the open file. A refused source returns null and leaves the
// earlier source and the lists as they were. The source is only borrowed: SendToRequester drops
// the pointer when the interaction ends.
void* DGN_STORAGE_SERVICE::SetChooserSource(VSK_STORAGE_READ_ONLY* source) {
    if (source && storage && IsSameFile(*source, *storage)) {
        // Importing the open file into itself would replace each object by itself at best.
        const std::string file = BareFileName(source->HostPath());
        Report(MSG_SOURCE_IS_OPEN, {file.c_str()});
        return nullptr;
    }
    chooserSource = source;
    ShowBrowsedDirectory();
    return this;
}

void DGN_STORAGE_SERVICE::ShowChooser() {
    if (rootManager)
        rootManager->AddObject(this);
}

void DGN_STORAGE_SERVICE::CloseChooser() {
    // Deferred, since the requester or a button of the chooser may still be on the stack; and
    // aimed at the chooser itself: a plain close would take whatever window is in front when
    // it arrives, which after an accept is often the editor's new one.
    if (eventQueue)
        eventQueue->Put(UI_EVENT(EV_SUBTRACT_OBJECT, 0, this), Q_END);
    else if (rootManager)
        rootManager->SubtractObject(this);
}

// ---- listing

void DGN_STORAGE_SERVICE::Refresh() {
    UIW_WINDOW* objects = ObjectList();
    UIW_WINDOW* directories = DirectoryList();
    // Items carry the number of the listing they were made for. Raising it before the old ones are
    // destroyed makes their events still waiting in the queue fail the test in ItemOf.
    ++listing;
    for (UIW_WINDOW* list : {objects, directories})
        if (list) {
            list->DestroyClients();
            list->scrollY = 0;
        }
    VSK_STORAGE_READ_ONLY* listed = Browsed();
    // The lists are already empty here, so with no file to browse the chooser shows nothing rather
    // than stale entries.
    if (!listed || !directories || !objects)
        return;

    // The rows above the children come from currentPath, but the entries come from the file's own
    // current directory. The two must agree, which is why GoUp and GoDown change currentPath only
    // after ChangeDirectory succeeds.
    const std::vector<std::string> parts = Components(currentPath);
    std::uint16_t order = 0;
    int row = 0;
    auto add = [&](UIW_WINDOW* list, const std::string& text, DGN_STORAGE_ITEM::KIND kind,
                   const char* kindName, int at) {
        auto* item =
            new DGN_STORAGE_ITEM(text.c_str(), kind, kindName, this, listing, at, ItemWidth(list));
        // Set before the item is added, so that a comparison made on insertion already finds its
        // group. The lambda holds order by reference and uses its value at the time of the call.
        item->appFlags = order;
        list->AddObject(item);
    };
    // The parents: the root (empty text), then every component but the last.
    if (!parts.empty()) {
        // With "~A~B" this adds the root in row 0, the loop adds A in row 1, and B follows as the
        // current directory in row 2. At the root there are no parents and the current directory
        // has empty text.
        add(directories, "", DGN_STORAGE_ITEM::KIND::PARENT_DIRECTORY, "parentDirectory", row++);
        ++order;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i, ++order)
            add(directories, parts[i], DGN_STORAGE_ITEM::KIND::PARENT_DIRECTORY, "parentDirectory",
                row++);
    }
    add(directories, parts.empty() ? "" : parts.back(), DGN_STORAGE_ITEM::KIND::CURRENT_DIRECTORY,
        "currentDirectory", row++);
    ++order;

    // Names first, then their kinds: opening an entry must not disturb the directory scan.
    std::vector<std::string> names;
    for (const char* entry = listed->FirstObjectMatching(DGN_SERVICE_MANAGER::ObjectPattern());
         entry; entry = listed->NextObjectMatching()) {
        const std::string name = entry;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    listed->error = 0;
    // Each item gets its row when it is made, so the names have to be in order before the items
    // are created.
    std::sort(names.begin(), names.end());
    // Objects take their picture from the directory they are in, not from their own contents; at
    // the root there is no directory name and null is passed.
    const char* objectKind =
        DGN_STORAGE_ITEM::ObjectKind(parts.empty() ? nullptr : parts.back().c_str());
    int objectRow = 0;
    for (const std::string& name : names) {
        bool directory = false;
        {
            // The inner block ends the entry's life before the file's error is cleared. An entry
            // that cannot be opened counts as no directory and is listed as an object.
            VSK_STORAGE_OBJECT_READ_ONLY entry(listed, name.c_str());
            directory = !entry.error && entry.IsDirectory();
        }
        listed->error = 0;
        // With objectsOnly set, directories are not offered for descending but appear in the
        // object list like any other name.
        if (directory && !objectsOnly) {
            add(directories, name, DGN_STORAGE_ITEM::KIND::CHILD_DIRECTORY, "childDirectory",
                row++);
        } else {
            // Objects all get group 0, so their text alone orders them. The saved value is put
            // back because the children that follow in the directory list still need theirs.
            const std::uint16_t saved = order;
            order = 0;
            add(objects, name, DGN_STORAGE_ITEM::KIND::OBJECT, objectKind, objectRow++);
            order = saved;
        }
    }
    // A list on screen shares its host window with its items: laid out again, it shows them.
    for (UIW_WINDOW* list : {objects, directories})
        if (list->systemHandle)
            list->HandleEvent(UI_EVENT(EV_REDISPLAY));
}

DGN_STORAGE_ITEM* DGN_STORAGE_SERVICE::ItemOf(const UI_EVENT& event) const {
    // The event's pointer may belong to an item already destroyed, so it is compared with the
    // living items and not followed until it matches. The listing number is needed too, because a
    // new item can have the address of an old one.
    if (event.rawCode != listing)
        return nullptr;
    UIW_WINDOW* directories = DirectoryList();
    if (!directories)
        return nullptr;
    for (UI_WINDOW_OBJECT* item = directories->First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        if (item == event.data)
            return static_cast<DGN_STORAGE_ITEM*>(item);
    return nullptr;
}

void DGN_STORAGE_SERVICE::GoUp(const UI_EVENT& event) {
    DGN_STORAGE_ITEM* chosen = ItemOf(event);
    VSK_STORAGE_READ_ONLY* listed = Browsed();
    if (!chosen || !listed)
        return;
    // Rebuilds the path from the parent rows down to the chosen one. In "~A~B~C", choosing B gives
    // "~", "~A", then "~A~B"; choosing the root, whose text is empty, leaves "~". Should the
    // chosen item be no parent, the loop stops at the current directory with the path of the one
    // above it.
    std::string path = "~";
    for (UI_WINDOW_OBJECT* item = DirectoryList()->First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        auto* parent = static_cast<DGN_STORAGE_ITEM*>(item);
        if (parent->kind != DGN_STORAGE_ITEM::KIND::PARENT_DIRECTORY)
            break;
        const std::string text = parent->Text();
        if (!text.empty())
            path += (path == "~" ? "" : "~") + text;
        if (parent == chosen)
            break;
    }
    ShowPointer(DM_WAIT);
    // After a failed change currentPath keeps its value and the same directory is listed again.
    // Refresh destroys the item that was chosen, so it must not be used past that call.
    if (listed->ChangeDirectory(path.c_str()) == 0)
        currentPath = path;
    listed->error = 0;
    SetPathText();
    Refresh();
    ShowPointer(DM_VIEW);
}

void DGN_STORAGE_SERVICE::GoDown(const UI_EVENT& event) {
    DGN_STORAGE_ITEM* chosen = ItemOf(event);
    VSK_STORAGE_READ_ONLY* listed = Browsed();
    if (!chosen || !listed || chosen->kind != DGN_STORAGE_ITEM::KIND::CHILD_DIRECTORY)
        return;
    // At the root no second separator is added: "~" and A give "~A", while "~A" and B give "~A~B".
    // The text is copied into the path before Refresh destroys the item.
    const std::string path = currentPath + (currentPath == "~" ? "" : "~") + chosen->Text();
    ShowPointer(DM_WAIT);
    if (listed->ChangeDirectory(path.c_str()) == 0)
        currentPath = path;
    listed->error = 0;
    SetPathText();
    Refresh();
    ShowPointer(DM_VIEW);
}

// ---- accepting and cancelling

bool DGN_STORAGE_SERVICE::RequesterKeepsCase() const {
    // Accept changes the name to upper case for all requesters but the ones numbered here; without
    // a requester the name is changed too.
    if (!requester)
        return false;
    const std::uint16_t id = requester->objectNumber;
    return id == ID_IMAGE_EDITOR || id == ID_IMAGE_EDITOR + 1 || id == ID_I18N_EDITOR ||
           id == ID_I18N_EDITOR + 1;
}

bool DGN_STORAGE_SERVICE::NameExists(const std::string& name) {
    VSK_STORAGE_READ_ONLY* listed = Browsed();
    if (!listed)
        return false;
    // The test is whether an entry of that name opens in the current directory, so a directory
    // counts as existing as well. Not finding one is an ordinary answer, hence the error is
    // cleared afterwards.
    bool found = false;
    {
        VSK_STORAGE_OBJECT_READ_ONLY entry(listed, name.c_str());
        found = !entry.error;
    }
    listed->error = 0;
    return found;
}

EVENT_TYPE DGN_STORAGE_SERVICE::SendToRequester(const char* name) {
    if (!requester)
        return 0;
    // The negated mode tells the requester that this is the answer to its command. A null name
    // means that no more names come. An answer of -1 is a refusal; with no requester the result is
    // 0 and so counts as accepted.
    const EVENT_TYPE answer = requester->HandleEvent(UI_EVENT(-mode, 0, const_cast<char*>(name)));
    // The end of an interaction: the requester may now close the file it lent the chooser.
    if (!name)
        chooserSource = nullptr;
    return answer;
}

void DGN_STORAGE_SERVICE::Accept() {
    // A copy, since the name is changed below and the field is set again from it.
    std::string name = NameFieldText();
    if (name.empty()) {
        Report(MSG_EMPTY_NAME, {});
        return;
    }
    if (!IsUsableName(name)) {
        Report(MSG_BAD_NAME, {name.c_str()});
        return;
    }
    if (!RequesterKeepsCase())
        for (char& c : name)
            c = static_cast<char>(VSK_MAP_CHARS::ToUpper(static_cast<unsigned char>(c)));
    // Looked up only after the change of case, so that the question, the report and the requester
    // all deal with the same spelling.
    const bool exists = NameExists(name);
    if (SeveralAtOnce(mode)) {
        AcceptSeveral(name, exists);
        return;
    }
    if (ConfirmsExisting(mode)) {
        if (exists && !AskYesNo(mode - MODE_TITLE_OFFSET, MSG_REPLACE_QUESTION, name.c_str()))
            return;
    } else if (!exists) {
        // The field is set first because ReportNotFound takes the name from there.
        SetNameFieldText(name.c_str());
        ReportNotFound();
        return;
    }
    SetNameFieldText(name.c_str());
    ShowPointer(DM_WAIT);
    const EVENT_TYPE answer = SendToRequester(name.c_str());
    ShowPointer(DM_VIEW);
    // The requester refused the name: the chooser stays open with the name in its field, ready for
    // another try.
    if (answer == -1)
        return;
    // Success ends the same way as a cancel: the requester gets the null name after the real one,
    // and the window is closed.
    Cancel();
}

void DGN_STORAGE_SERVICE::AcceptSeveral(const std::string& typed, bool exists) {
    ShowPointer(DM_WAIT);
    // The selected names are copied before the first is sent, so the loop below does not depend on
    // list items that the requester's work might cause to be destroyed.
    std::vector<std::string> chosen;
    if (UIW_WINDOW* list = ObjectList())
        for (UI_WINDOW_OBJECT* item = list->First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            if (item->state & ST_SELECTED)
                chosen.push_back(static_cast<DGN_STORAGE_ITEM*>(item)->Text());
    EVENT_TYPE typedAnswer = 0;
    // The typed name counts only when nothing is selected. It must exist, and for a delete it is
    // confirmed here; a no leaves typedAnswer at 0, which closes the chooser.
    if (chosen.empty()) {
        if (!exists) {
            SetNameFieldText(typed.c_str());
            ReportNotFound();
            ShowPointer(DM_VIEW);
            return;
        }
        if (mode != OPT_OBJECT_DELETE ||
            AskYesNo(mode - MODE_TITLE_OFFSET, MSG_DELETE_QUESTION, typed.c_str())) {
            SetNameFieldText(typed.c_str());
            typedAnswer = SendToRequester(typed.c_str());
        }
    } else {
        // Each name is put into the field before it is sent, so that an S_NOT_FOUND coming back
        // from the requester reports the right one. The answers are not looked at, and one refusal
        // does not stop the rest.
        for (const std::string& name : chosen) {
            SetNameFieldText(name.c_str());
            SendToRequester(name.c_str());
        }
    }
    // Sent once after the whole batch, not after each name, since it ends the interaction and
    // drops the chooser's source.
    SendToRequester(nullptr);
    ShowPointer(DM_VIEW);
    if (typedAnswer == -1)
        return;
    CloseChooser();
    requester = nullptr;
}

void DGN_STORAGE_SERVICE::Cancel() {
    // Must come first: it needs both the requester and the mode, which are cleared below.
    SendToRequester(nullptr);
    CloseChooser();
    requester = nullptr;
    mode = 0;
}

void DGN_STORAGE_SERVICE::ReportNotFound() {
    // The number depends on the mode, the name on the field, so callers set the field beforehand.
    // Mode 0 has a message of its own.
    Report(mode ? mode - MODE_NOT_FOUND_OFFSET : MSG_NOT_FOUND_NONE, {NameFieldText()});
}

// ---- questions

bool DGN_STORAGE_SERVICE::AskYesNo(int titleMessage, int textMessage, const char* name) {
    ScreenBeep();
    const char* title = titleMessage > 0 ? Message(titleMessage) : nullptr;
    DGN_MESSAGE_WINDOW question(
        title, nullptr, DGN_MESSAGE_WINDOW::BUTTON_YES | DGN_MESSAGE_WINDOW::BUTTON_NO,
        DGN_MESSAGE_WINDOW::BUTTON_YES, Message(textMessage), {name ? name : ""});
    // Anything but a yes counts as no, including an answer that comes from neither button.
    return question.Run() == DIALOG_YES;
}

EVENT_TYPE DGN_STORAGE_SERVICE::AskSave(const UI_EVENT& event) {
    ScreenBeep();
    const char* title = mode ? Message(mode - MODE_TITLE_OFFSET) : nullptr;
    const char* name = static_cast<const char*>(event.data);
    DGN_MESSAGE_WINDOW question(title, nullptr,
                                DGN_MESSAGE_WINDOW::BUTTON_YES | DGN_MESSAGE_WINDOW::BUTTON_NO |
                                    DGN_MESSAGE_WINDOW::BUTTON_CANCEL,
                                DGN_MESSAGE_WINDOW::BUTTON_YES,
                                Message(event.type - CLOSE_QUESTION_OFFSET), {name ? name : ""});
    // The answer is returned as it is, not as a bool, because the asker has to tell a no from a
    // cancel.
    return question.Run();
}

void DGN_STORAGE_SERVICE::ShowPointer(EVENT_TYPE image) {
    if (eventQueue)
        eventQueue->DeviceState(EV_MOUSE, image);
}
