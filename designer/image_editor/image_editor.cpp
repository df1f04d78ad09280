// DGN_IMAGE_EDITOR: see image_editor.hpp. Construction, the service protocol and the commands;
// storing, closing and image files are in image_editor_files.cpp, the image lists in
// image_editor_lists.cpp, other resource files in image_editor_transfer.cpp.
#include "designer/image_editor/image_editor.hpp"

#include "controls/decoration_buttons.hpp"
#include "controls/object_table.hpp"
#include "controls/prompt.hpp"
#include "controls/tool_bar.hpp"
#include "designer/image/image_tools.hpp"
#include "designer/image_editor/color_bar.hpp"
#include "designer/image_editor/image.hpp"
#include "designer/image_editor/image_window.hpp"
#include "designer/service/default_name.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/editor_windows.hpp"
#include "designer/service/report_or_beep.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_name.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <cstring>
#include <vector>

// Runs the image editor as a service: Query answers requests from other services and the colour
// bars, and HandleEvent takes the menu and tool commands. Commands for one image go to the
// front-most image window, file commands go to the storage service, and the rest change state kept
// here, such as the colours, tool, brush width and selection. Choosers and file name questions do
// not return a name; it comes back later as an event with the negated command. After a change of
// state RefreshItems brings the check marks and selectable items into line, and RefreshTitle does
// the same for the file name in the title.
const char DGN_IMAGE_EDITOR::_className[] = "DGN_IMAGE_EDITOR";

namespace {

constexpr const char* DGN_IMAGE_FILE = "p_image";
// Filled in by ImageFile(), which hands it to OpenDesignerFile. The constructor, ShowHelp and
// EV_CURRENT read it directly, which works because the base class initializer has called
// ImageFile() before them.
VSK_STORAGE_READ_ONLY* imageFile = nullptr;

// The tools with their button and menu item.
struct TOOL_ITEMS {
    int tool;
    std::uint16_t button;
    std::uint16_t menuItem;
};
// A tool missing from this table could still be chosen by its event, but no button or item would
// show it as selected, because RefreshItems walks these rows only.
constexpr TOOL_ITEMS toolItems[] = {
    {DGN_TOOL_PENCIL, 51, 59},
    {DGN_TOOL_BRUSH, 52, 60},
    {DGN_TOOL_LINE, 53, 67},
    {DGN_TOOL_RECTANGLE, 54, 61},
    {DGN_TOOL_FILLED_RECTANGLE, 55, 62},
    {DGN_TOOL_ELLIPSE, 56, 63},
    {DGN_TOOL_FILLED_ELLIPSE, 57, 64},
    {DGN_TOOL_FILL, 58, 65},
};

// The brush widths the menu offers, with their items.
struct WIDTH_ITEM {
    int width;
    std::uint16_t menuItem;
};
constexpr WIDTH_ITEM widthItems[] = {{1, 37}, {3, 39}, {5, 41}, {7, 43}};

// The control window's advanced flag that makes its title the service's name alone.
constexpr std::uint16_t AF_TITLE_NAME_ONLY = 0x0200;

// Objects selectable only while an image window is current, and only with a clipboard.
constexpr std::uint16_t needsWindow[] = {140, 110, 111, 70, 115, 116};
constexpr std::uint16_t PASTE_ITEM = 112;
constexpr std::uint16_t MENU_BAR = 11;

// The numbers of the objects the service makes. Every child has one: a child without a number
// would take the root's, which is the service number, as its counter.
constexpr std::uint16_t NUMBER_TOOL_BAR = 250;
constexpr std::uint16_t NUMBER_FIRST_PROMPT = 251;
constexpr std::uint16_t NUMBER_FIRST_BAR = 254;

// Where the bars stand in the tool bar: prompts in column 1, bars in column 8, one a line.
constexpr int TOOL_BAR_WIDTH = 100, TOOL_BAR_HEIGHT = 3;
constexpr int PROMPT_COLUMN = 1, PROMPT_WIDTH = 7, BAR_COLUMN = 8, BAR_WIDTH = 40;

// These must match the library table's names exactly: ObjectTable() passes over a name it does not
// find without a report, and the class is then absent from the table given to the window.
const char* const editorClasses[] = {
    "UIW_BORDER",          "UIW_BUTTON",          "UIW_ICON",           "UIW_INTEGER",
    "UIW_MAXIMIZE_BUTTON", "UIW_MINIMIZE_BUTTON", "UIW_POP_UP_ITEM",    "UIW_POP_UP_MENU",
    "UIW_PROMPT",          "UIW_PULL_DOWN_ITEM",  "UIW_PULL_DOWN_MENU", "UIW_STRING",
    "UIW_SYSTEM_BUTTON",   "UIW_TITLE",           "UIW_TOOL_BAR",       "UIW_WINDOW",
};

UI_WINDOW_OBJECT* ObjectNumbered(UIW_WINDOW* window, std::uint16_t number) {
    return static_cast<UI_WINDOW_OBJECT*>(window->Query(Q_FIND_NUMBER, &number, 0));
}

// Sets or clears ST_SELECTED, redisplaying the object when it changed.
void Select(UI_WINDOW_OBJECT* object, bool selected) {
    // The early return also covers a null object, so callers can pass the result of a number
    // search unchecked. Redisplaying only on a real change matters because RefreshItems runs this
    // for every tool and width each time.
    if (!object || ((object->state & ST_SELECTED) != 0) == selected)
        return;
    if (selected)
        object->state |= ST_SELECTED;
    else
        object->state &= static_cast<std::uint16_t>(~ST_SELECTED);
    object->Query(Q_REDISPLAY, nullptr, 0);
}

// Makes the object selectable or not; true when that changed it.
bool Selectable(UI_WINDOW_OBJECT* object, bool selectable) {
    // An object that is missing or already as wanted answers false, which keeps RefreshItems from
    // remaking the menu bar for nothing.
    if (!object || ((object->flags & OF_NON_SELECTABLE) == 0) == selectable)
        return false;
    std::uint16_t flag = OF_NON_SELECTABLE;
    // The flag is changed first and announced second, so that the object already holds its new
    // flags when Q_FLAGS_CHANGED reaches it.
    object->Query(selectable ? Q_CLEAR_FLAGS : Q_SET_FLAGS, &flag, ID_EVERY_CLASS);
    object->Query(Q_FLAGS_CHANGED, nullptr, ID_WINDOW_OBJECT);
    return true;
}

} // namespace

void DGN_SetTitleText(UIW_WINDOW& window, const char* text) {
    std::uint16_t number = NUMID_TITLE;
    UI_WINDOW_OBJECT* title =
        window.titleObject
            ? window.titleObject
            : static_cast<UI_WINDOW_OBJECT*>(window.UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
    if (title)
        title->Query(Q_SET_TEXT, const_cast<char*>(text), 0);
}

VSK_STORAGE_READ_ONLY* DGN_IMAGE_EDITOR::ImageFile() {
    return OpenDesignerFile(imageFile, DGN_IMAGE_FILE);
}

UI_ITEM* DGN_IMAGE_EDITOR::ObjectTable() {
    // Built once, on the first call, and never changed afterwards, so the pointer returned stays
    // valid for every window made from it. Being static, the method can be called in the base
    // class initializer, before the editor's own members exist.
    static std::vector<UI_ITEM> table = [] {
        std::vector<UI_ITEM> rows;
        for (const char* name : editorClasses)
            for (UI_ITEM* row = VSK_LibraryObjectTable(); row->value != ID_END; ++row)
                if (row->text && std::strcmp(row->text, name) == 0) {
                    rows.push_back(*row);
                    break;
                }
        // The closing row is what ends a walk over the table, just as the search above stops at
        // ID_END in the library's table.
        rows.push_back({ID_END, nullptr, nullptr, 0});
        return rows;
    }();
    return table.data();
}

// ---- construction

DGN_IMAGE_EDITOR::DGN_IMAGE_EDITOR()
    : UIW_WINDOW(_className, ImageFile(), nullptr, ObjectTable(), nullptr) {
    // The messages have to be loaded before MakeColorBars and RefreshTitle, which take their texts
    // from this table.
    messageTable.LoadTable("p_image~MSG_TABLE", imageFile, nullptr);
    objectNumber = ID_IMAGE_EDITOR;
    // Closing the control window must not destroy the service; it opens from the tools menus.
    advancedFlags |= AF_NO_DESTROY | DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
    // Both services are looked up once, here, so they must already be registered with the service
    // manager. A null pointer is allowed: file commands then answer -1, OpenFile() gives null and
    // AskForFileName does nothing.
    directoryService = Service(ID_DIRECTORY_SERVICE);
    storageService = Service(ID_STORAGE_SERVICE);
    // On a text display the three bar pointers stay null and the colours keep their initial 0, 15
    // and 7. Code that uses a bar must therefore test it first, as TakeColor and Query do.
    if (!screenDisplay || !screenDisplay->isText)
        MakeColorBars();
    // No image window can belong to the editor yet, so the items that need one start out not
    // selectable.
    RefreshItems(true);
    RefreshTitle();
}

DGN_IMAGE_EDITOR::~DGN_IMAGE_EDITOR() {
    // The windows of this editor still on the screen go first: their images ask it.
    if (rootManager)
        DGN_CloseWindows(*rootManager, [](const UI_WINDOW_OBJECT& window) {
            return window.classNumber == DGN_IMAGE_WINDOW::CLASS_NUMBER;
        });
}

void DGN_IMAGE_EDITOR::MakeColorBars() {
    // Each prompt and bar stays on its own line, above the tool buttons.
    auto* bar = new UIW_TOOL_BAR(0, 0, TOOL_BAR_WIDTH, TOOL_BAR_HEIGHT, WF_NO_WRAP);
    // Pointers to the members, so that the loop fills leftColorBar, rightColorBar and
    // screenColorBar itself. The order must agree with the prompts below: index 0 is left, 1 is
    // right and 2 is screen, and the index is also the line.
    UIW_COLOR_BAR** bars[] = {&leftColorBar, &rightColorBar, &screenColorBar};
    const int prompts[] = {MSG_LEFT, MSG_RIGHT, MSG_SCREEN};
    bar->NumberID(NUMBER_TOOL_BAR);
    for (int line = 0; line < 3; ++line) {
        auto* prompt = new UIW_PROMPT(PROMPT_COLUMN, line, PROMPT_WIDTH, Message(prompts[line]));
        // Prompts take 251 to 253 and bars 254 to 256. A fourth line would give its prompt 254,
        // the number of the first bar, so NUMBER_FIRST_BAR would have to move as well.
        prompt->NumberID(static_cast<std::uint16_t>(NUMBER_FIRST_PROMPT + line));
        bar->AddObject(prompt);
        *bars[line] = new UIW_COLOR_BAR(BAR_COLUMN, line, BAR_WIDTH, 1,
                                        static_cast<std::uint16_t>(line + 1), OF_FRAMED);
        (*bars[line])->NumberID(static_cast<std::uint16_t>(NUMBER_FIRST_BAR + line));
        bar->AddObject(*bars[line]);
    }
    UIW_WINDOW::AddObject(bar);
    // The initial colours of the members give way to what the bars show, so that the first stroke
    // paints in the colour the user sees.
    leftColor = leftColorBar->SelectedColor();
    rightColor = rightColorBar->SelectedColor();
    screenColor = screenColorBar->SelectedColor();
}

UI_WINDOW_OBJECT* DGN_IMAGE_EDITOR::Service(std::uint16_t id) const {
    return _serviceManager ? _serviceManager->FindService(id) : nullptr;
}

VSK_STORAGE* DGN_IMAGE_EDITOR::OpenFile() const {
    // Asked anew on each call rather than kept, because the storage service can switch to another
    // file. Callers must expect null.
    return storageService
               ? static_cast<VSK_STORAGE*>(storageService->Query(I_GET_STORAGE, nullptr, 0))
               : nullptr;
}

const char* DGN_IMAGE_EDITOR::Message(int number) const {
    const char* text = messageTable.MessageText(static_cast<VSK_NUMBERID>(number));
    // Never null, so that callers can build a std::string from the result directly, as
    // RefreshTitle does; a number without a text gives an empty string.
    return text ? text : "";
}

void DGN_IMAGE_EDITOR::Report(int messageNumber,
                              std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    DGN_ReportOrBeep(Message(messageNumber), arguments);
}

void DGN_IMAGE_EDITOR::Show() {
    if (!rootManager)
        return;
    rootManager->AddObject(this);
    // A control window that was minimized would come back minimized, so it is restored once it has
    // been added.
    if (state & ST_MINIMIZED)
        HandleEvent(UI_EVENT(EV_RESTORE));
}

void DGN_IMAGE_EDITOR::RefreshTitle() {
    std::string title = Message(MSG_NAME);
    if (_serviceManager && !(advancedFlags & AF_TITLE_NAME_ONLY)) {
        VSK_STORAGE* file = OpenFile();
        std::string bare = file ? file->HostFileName() : "";
        // Only the part after the last slash is shown: "/work/app/main.dat" gives "main.dat". A
        // name without a slash is kept whole, and an empty result, also when no file is open, is
        // replaced by the manager's message for a missing file name.
        if (const std::size_t slash = bare.rfind('/'); slash != std::string::npos)
            bare = bare.substr(slash + 1);
        if (bare.empty())
            bare = _serviceManager->Message(DGN_SERVICE_MANAGER::MSG_NO_FILE_NAME);
        title = std::string(_serviceManager->Message(DGN_SERVICE_MANAGER::MSG_TITLE)) + " - " +
                title + " - " + bare;
    }
    DGN_SetTitleText(*this, title.c_str());
}

// ---- what the images share

void DGN_IMAGE_EDITOR::TakeColor(int color, bool leftButton) {
    UIW_COLOR_BAR* bar = leftButton ? leftColorBar : rightColorBar;
    // A colour the bar can show is picked there, and storing it is left to the bar. One from
    // DGN_COLOR_COUNT up, or any colour when there is no bar, goes straight into the member, and
    // the bar keeps showing its previous choice.
    if (bar && color < DGN_COLOR_COUNT)
        bar->Pick(color, leftButton);
    else
        (leftButton ? leftColor : rightColor) = color;
}

void DGN_IMAGE_EDITOR::SetSelectionImage(DGN_IMAGE* image) {
    if (selectionImage == image)
        return;
    // The old image is told while selectionImage still names it, so that it can tell from
    // SelectionImage() that the selection it redraws is its own. The new image gets no event here.
    if (selectionImage)
        selectionImage->HandleEvent(UI_EVENT(DGN_IMAGE::E_REDRAW_SELECTION));
    selectionImage = image;
}

void DGN_IMAGE_EDITOR::ForgetImage(DGN_IMAGE* image) {
    // Only compares the pointer and sends the image no event, since the image is on its way out;
    // SetSelectionImage(nullptr) would still call its HandleEvent.
    if (selectionImage == image) {
        selectionImage = nullptr;
        selection.Deselect();
    }
}

void DGN_IMAGE_EDITOR::SetTool(int tool) {
    currentTool = tool;
    RefreshItems(false);
}

void DGN_IMAGE_EDITOR::RefreshItems(bool none) {
    // Each row is compared with the current tool, so selecting one tool also clears the one
    // selected before; the widths below work the same way. A width without an item, such as 4,
    // leaves all four width items clear.
    for (const TOOL_ITEMS& items : toolItems) {
        Select(ObjectNumbered(this, items.button), items.tool == currentTool);
        Select(ObjectNumbered(this, items.menuItem), items.tool == currentTool);
    }
    Select(ObjectNumbered(this, GRID_OPTION), gridOnNewImages);
    for (const WIDTH_ITEM& item : widthItems)
        Select(ObjectNumbered(this, item.menuItem), item.width == penWidth);
    const bool windowShown = !none && CurrentImageWindow();
    bool changed = false;
    for (std::uint16_t number : needsWindow)
        changed |= Selectable(ObjectNumbered(this, number), windowShown);
    changed |=
        Selectable(ObjectNumbered(this, PASTE_ITEM), windowShown && selection.HasClipboard());
    // The host shows the menu bar as it was made: it is made again to show the change.
    UI_WINDOW_OBJECT* bar = ObjectNumbered(this, MENU_BAR);
    // Before the window is on the screen the bar has no systemHandle, as during construction, and
    // there is nothing to rebuild.
    if (changed && bar && bar->systemHandle) {
        bar->Query(Q_FLAGS_CHANGED, nullptr, 0);
        UIW_WINDOW::RebuildOnScreen(bar);
    }
}

// ---- the image windows

DGN_IMAGE_WINDOW* DGN_IMAGE_EDITOR::CurrentImageWindow() const {
    if (!rootManager)
        return nullptr;
    // The manager's list runs front first, so the first match is the front-most image window.
    // Windows of other classes are skipped, which lets a command from the control window reach the
    // image behind it.
    for (auto* window = rootManager->First(); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
        if (window->classNumber == DGN_IMAGE_WINDOW::CLASS_NUMBER)
            return static_cast<DGN_IMAGE_WINDOW*>(window);
    return nullptr;
}

std::vector<DGN_IMAGE_WINDOW*> DGN_IMAGE_EDITOR::ImageWindows() const {
    // A copy of the pointers, so callers can send events without walking the manager's live list.
    // The pointers hold only until a window is deleted.
    std::vector<DGN_IMAGE_WINDOW*> windows;
    if (rootManager)
        for (auto* window = rootManager->First(); window;
             window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
            if (window->classNumber == DGN_IMAGE_WINDOW::CLASS_NUMBER)
                windows.push_back(static_cast<DGN_IMAGE_WINDOW*>(window));
    return windows;
}

DGN_IMAGE_WINDOW* DGN_IMAGE_EDITOR::NewImage(std::uint16_t imageKind) {
    if (gridOnNewImages)
        imageKind |= DGN_IMAGE_WINDOW::KIND_GRID;
    std::vector<std::string> taken;
    // Names of open windows are collected because a new image is not stored here: two new images
    // in a row would otherwise both find the same name free in the file.
    for (DGN_IMAGE_WINDOW* window : ImageWindows())
        taken.push_back(window->ImageName());
    // The mask takes off the grid bit that may just have been added, as the directory depends on
    // the kind alone.
    const char* directory = DirectoryOfKind(imageKind & IMAGE_KINDS);
    VSK_STORAGE* file = OpenFile();
    std::string name = DGN_DefaultPrefix(directory) + "_1";
    if (file)
        name = DGN_DefaultName(*file, directory, nullptr, taken);
    auto* window = new DGN_IMAGE_WINDOW(name, imageKind, this);
    if (rootManager)
        rootManager->AddObject(window);
    // Set at once, although nothing has been written, so that the unstored image counts as a
    // change to the file.
    _fileModified = 1;
    RefreshItems(false);
    return window;
}

void DGN_IMAGE_EDITOR::AskForFileName(EVENT_TYPE mode) {
    if (!directoryService)
        return;
    // The request takes a pointer to int, hence the local copy. Mode and requester must be set
    // before the service is activated, as the answer goes to this requester as the negated mode.
    int asked = mode;
    directoryService->Query(I_SET_MODE, &asked, 0);
    directoryService->Query(I_SET_REQUESTER, this, 0);
    directoryService->Query(I_ACTIVATE_SERVICE, nullptr, 0);
}

void DGN_IMAGE_EDITOR::ShowHelp(const UI_WINDOW_OBJECT* object) {
    if (!helpProvider)
        return;
    // The help storage is set before each display because the provider is shared and may have been
    // pointed at another file. An object that is null or has no topic falls back on the control
    // window's own topic.
    helpProvider->SetHelpStorage(imageFile, false);
    helpProvider->DisplayHelp(rootManager,
                              object && object->helpTopic ? object->helpTopic : helpTopic);
}

// ---- requests and events

void* DGN_IMAGE_EDITOR::Query(int request, void* data, int classNumberWanted) {
    auto* value = static_cast<std::int32_t*>(data);
    switch (request) {
    case I_ACTIVATE_SERVICE:
        Show();
        return this;
    case I_UPDATE_OBJECT_COMMANDS:
    case I_UPDATE_OBJECT_STATE:
        // I_UPDATE_OBJECT_STATE passes true, which disables the window items without looking for a
        // window; I_UPDATE_OBJECT_COMMANDS sets them by the windows actually open.
        RefreshItems(request == I_UPDATE_OBJECT_STATE);
        return this;
    case I_GET_SERVICE_NAME:
        return DGN_AnswerServiceName(Message(MSG_NAME), data);
    case I_STORE_PENDING: {
        auto* store = static_cast<DGN_PENDING_STORE*>(data);
        // The result travels back in the error field of the caller's structure; without a storage
        // that field is left as the caller set it.
        if (store && store->storage)
            store->error = StorePending(store->storage, &store->object);
        return data;
    }
    case I_CLOSE_WINDOWS:
        // The windows close without a call to MayClose, so whoever sends this request must have
        // dealt with unstored changes beforehand.
        if (rootManager)
            DGN_CloseWindows(*rootManager, [](const UI_WINDOW_OBJECT& window) {
                return window.classNumber == DGN_IMAGE_WINDOW::CLASS_NUMBER;
            });
        RefreshItems(true);
        RefreshTitle();
        return this;
    case I_GET_LEFT_COLOR:
    case I_GET_RIGHT_COLOR:
    case I_GET_SCREEN_COLOR:
    case I_GET_TOOL:
    case I_GET_PEN_WIDTH:
        if (value)
            *value = request == I_GET_LEFT_COLOR     ? leftColor
                     : request == I_GET_RIGHT_COLOR  ? rightColor
                     : request == I_GET_SCREEN_COLOR ? screenColor
                     : request == I_GET_TOOL         ? currentTool
                                                     : penWidth;
        return data;
    case I_SET_LEFT_COLOR:
    case I_SET_RIGHT_COLOR:
        if (!value)
            return data;
        // The other button takes back the colour its bar shows, so that at most one button
        // paints transparent cells.
        if (request == I_SET_LEFT_COLOR) {
            // Setting the left colour to 4 stores 4 and returns the right button to its bar's
            // colour, dropping a colour the picker had put there from outside the bar.
            leftColor = *value;
            if (rightColorBar)
                rightColor = rightColorBar->SelectedColor();
        } else {
            rightColor = *value;
            if (leftColorBar)
                leftColor = leftColorBar->SelectedColor();
        }
        return data;
    case I_SET_SCREEN_COLOR:
        if (value) {
            screenColor = *value;
            for (DGN_IMAGE_WINDOW* window : ImageWindows())
                window->HandleEvent(UI_EVENT(DGN_IMAGE_WINDOW::E_REDISPLAY));
        }
        return data;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_IMAGE_EDITOR::HandleEvent(const UI_EVENT& event) {
    const EVENT_TYPE type = event.type;
    if (type >= E_FIRST_TOOL && type <= E_LAST_TOOL) {
        SetTool(type);
        return type;
    }
    // E_GRID_ON_NEW_IMAGES is 6514, below E_PEN_WIDTH where the range forwarded to the image
    // window ends, so this test must stay ahead of that one.
    if (type == E_GRID_ON_NEW_IMAGES) {
        gridOnNewImages = !gridOnNewImages;
        RefreshItems(false);
        return type;
    }
    if (type >= E_PEN_WIDTH && type <= E_PEN_WIDTH + 9) {
        // The width is the distance from E_PEN_WIDTH: 6553 gives 3. Event 6550 would give 0 and is
        // raised to 1, so the brush always covers something.
        penWidth = std::max(type - E_PEN_WIDTH, 1);
        RefreshItems(false);
        return type;
    }
    if ((type >= OPT_EDIT_FIRST && type <= OPT_EDIT_LAST) ||
        (type >= DGN_IMAGE_WINDOW::E_APPLY_SIZE && type < E_PEN_WIDTH)) {
        DGN_IMAGE_WINDOW* window = CurrentImageWindow();
        if (!window) {
            Report(MSG_NO_IMAGE_WINDOW);
            return -1;
        }
        return window->HandleEvent(event);
    }
    switch (type) {
    case OPT_FILE_NEW:
    case OPT_FILE_OPEN:
    case OPT_FILE_SAVE:
    case OPT_FILE_SAVE_AS:
    case OPT_FILE_CLOSE: {
        // The title is refreshed whatever the answer, since the command may have opened, renamed
        // or closed the file.
        const EVENT_TYPE answer = storageService ? storageService->HandleEvent(event) : -1;
        RefreshTitle();
        return answer;
    }
    case E_NEW_BITMAP:
    case E_NEW_ICON:
    case E_NEW_POINTER:
        NewImage(type == E_NEW_BITMAP ? IMAGE_BITMAP
                 : type == E_NEW_ICON ? IMAGE_ICON
                                      : IMAGE_POINTER);
        return type;
    case E_STORE: {
        DGN_IMAGE_WINDOW* window = CurrentImageWindow();
        if (!window) {
            Report(MSG_NO_IMAGE_WINDOW);
            return -1;
        }
        return StoreWindow(window) == 0 ? type : -1;
    }
    case E_OPEN:
    case E_STORE_AS:
    case E_DELETE:
        return ShowImageList(event);
    // The negated commands carry the chosen name in event.data. An import from a resource file
    // takes two rounds: E_IMPORT asks for a file name, -E_IMPORT opens that file and shows its
    // images in the chooser, and -OPT_OBJECT_IMPORT brings the name picked.
    case -E_OPEN:
        return OpenImage(static_cast<const char*>(event.data));
    case -E_STORE_AS:
        return StoreImageAs(static_cast<const char*>(event.data));
    case -E_DELETE:
        return DeleteImage(static_cast<const char*>(event.data));
    case E_CLOSE:
    case E_CLOSE_ALL:
        CloseWindows(type == E_CLOSE_ALL);
        return type;
    case E_GRID:
        // Reaches every open image window, whereas E_GRID_ON_NEW_IMAGES affects only windows made
        // afterwards.
        for (DGN_IMAGE_WINDOW* window : ImageWindows())
            window->HandleEvent(event);
        return type;
    case E_EXPORT:
    case E_IMPORT:
        return AskForTransfer(event);
    case -E_EXPORT:
        return ExportTo(static_cast<const char*>(event.data));
    case -E_IMPORT:
        return ImportFrom(static_cast<const char*>(event.data));
    case -OPT_OBJECT_IMPORT:
        return ImportNamed(static_cast<const char*>(event.data));
    case -OPT_OBJECT_EXPORT:
        return ExportNamed(static_cast<const char*>(event.data));
    case E_HELP:
        ShowHelp(static_cast<const UI_WINDOW_OBJECT*>(event.data));
        return type;
    case OPT_ACTIVATE_SERVICE:
        return _serviceManager ? _serviceManager->HandleEvent(event) : -1;
    case EV_CURRENT: {
        // The window handles becoming current first, and its answer is the one returned. Help,
        // title and items are then set again, as they may have gone stale while another window was
        // current.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (helpProvider)
            helpProvider->SetHelpStorage(imageFile, false);
        RefreshTitle();
        RefreshItems(false);
        return answer;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
