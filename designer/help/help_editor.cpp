// DGN_HELP_EDITOR: construction, the help numbers, the help constants, and help contexts as
// the shell's objects: opening, storing, deleting, finding, importing and exporting them.
#include "designer/help/help_editor.hpp"

#include "designer/help/help_window.hpp"
#include "designer/messages/find_dialog.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/text/text_storage.hpp"
#include "framework/window_manager.hpp"
#include "intl/map_chars.hpp"
#include "storage/storage.hpp"

#include <algorithm>

// Edits the help contexts of the open resource file in windows and moves them between that file,
// other storages and text. The file is reached through link_.OpenFile(), each context is read and
// written by the help_store functions, and numbers come from NewNumber, whose count lasts until
// ForgetFile resets it. An open window can hold newer text than the file: the exports read the
// window first, and the imports write the file and then refresh the window with SetContext.
const char DGN_HELP_EDITOR::_className[] = "DGN_HELP_EDITOR";

using namespace vesk::textfile;

namespace {

VSK_STORAGE_READ_ONLY* helpFile = nullptr;

// Its result is an argument of the base class constructor, evaluated before the editor's own
// members exist, so the pointer cannot lie in one of them.
VSK_STORAGE_READ_ONLY* HelpFile() {
    return OpenDesignerFile(helpFile, DGN_HELP_EDITOR::DESIGNER_FILE);
}

UIW_HELP_WINDOW* AsHelp(UI_WINDOW_OBJECT* window) {
    return static_cast<UIW_HELP_WINDOW*>(window);
}

std::string Lower(std::string text) {
    // Goes byte by byte; the unsigned char cast keeps bytes above 0x7F from reaching ToLower as
    // negative values.
    for (char& c : text)
        c = static_cast<char>(VSK_MAP_CHARS::ToLower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// ---- construction

DGN_HELP_EDITOR::DGN_HELP_EDITOR()
    : DGN_TEXT_EDITOR(_className, HelpFile(), DESIGNER_FILE, ID_HELP_EDITOR, ID_HELP_WINDOW,
                      FIND_KEY_DEVICE, UIW_HELP_WINDOW::OPT_FIND) {}

DGN_HELP_EDITOR::~DGN_HELP_EDITOR() = default;

const char* DGN_HELP_EDITOR::ObjectDirectory() const {
    return HELP_DIRECTORY;
}

// ---- numbers and constants

std::uint16_t DGN_HELP_EDITOR::NewNumber() {
    VSK_STORAGE* file = link_.OpenFile();
    // 0 stands both for no open file and for no number left, so callers must refuse it as a
    // number.
    return file ? numbers_.Next(*file) : 0;
}

int DGN_HELP_EDITOR::WriteConstants(VSK_STORAGE& file) {
    // The lines are built from the contexts stored in the same file, so edits still in a window
    // appear only after that window is stored.
    return WriteHeaderObject(
        file, Message(MSG_CONSTANTS_NAME), DGN_HELP_CONSTANTS_ID,
        DGN_HelpConstantLines(file, Message(MSG_CONSTANTS_LINE), Message(MSG_NO_TITLE)));
}

void* DGN_HELP_EDITOR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case I_NEW_HELP_NUMBER: {
        const std::uint16_t number = NewNumber();
        if (number == 0)
            return nullptr;
        if (data)
            *static_cast<std::uint16_t*>(data) = number;
        // The answer points at a member so that it outlives this call; the next request overwrites
        // it, and a caller that keeps the number must copy it.
        answeredNumber_ = number;
        return &answeredNumber_;
    }
    case I_GENERATE_HEADER: {
        VSK_STORAGE* file = link_.OpenFile();
        // The editor itself serves as the non-null answer for success; no object is handed over.
        return file && WriteConstants(*file) == 0 ? this : nullptr;
    }
    case I_STORE_PENDING: {
        auto* store = static_cast<DGN_PENDING_STORE*>(data);
        if (!store || !store->storage)
            return nullptr;
        // The first window that fails ends the request, with its error and the object's path left
        // in the caller's structure. Windows stored before it are not rolled back.
        for (UIW_HELP_WINDOW* window : HelpWindows())
            if (const int error = StoreObject(window, "", false); error != 0) {
                store->error = error;
                store->object = std::string(HELP_DIRECTORY) + "~" + window->Name();
                return nullptr;
            }
        // Must follow the windows: a context stored just now may have received its number in
        // WriteWindow, and the constants carry that number.
        if (const int error = WriteConstants(*store->storage); error != 0) {
            store->error = error;
            store->object = std::string(HEADER_DIRECTORY) + "~" + Message(MSG_CONSTANTS_NAME);
            return nullptr;
        }
        return data;
    }
    default:
        return DGN_TEXT_EDITOR::Query(request, data, classNumberWanted);
    }
}

// ---- help windows

bool DGN_HELP_EDITOR::Owns(const UI_WINDOW_OBJECT& window) const {
    // The class number is tested first because the cast is valid only for a help window; Editor()
    // then tells this editor's windows from another's.
    return window.classNumber == ID_HELP_WINDOW &&
           static_cast<const UIW_HELP_WINDOW&>(window).Editor() == this;
}

bool DGN_HELP_EDITOR::ObjectChanged(UI_WINDOW_OBJECT* window) {
    return AsHelp(window)->Changed();
}

std::vector<UIW_HELP_WINDOW*> DGN_HELP_EDITOR::HelpWindows() const {
    return ObjectWindowsAs<UIW_HELP_WINDOW>();
}

UIW_HELP_WINDOW* DGN_HELP_EDITOR::HelpWindow(const std::string& name) const {
    return AsHelp(ObjectWindow(name));
}

UI_WINDOW_OBJECT* DGN_HELP_EDITOR::MakeWindow(const std::string& name,
                                              VSK_STORAGE_READ_ONLY* file) {
    // Without a file this is a new context. Its number 0 means none yet, and WriteWindow gives it
    // one at the first store.
    std::optional<DGN_HELP_CONTEXT> context = DGN_HELP_CONTEXT{name, 0, Message(MSG_NEW_TITLE), ""};
    if (file)
        context = DGN_LoadHelpContext(*file, name);
    if (!context)
        return nullptr;
    return new UIW_HELP_WINDOW(designerFile_, this, *context);
}

int DGN_HELP_EDITOR::WriteWindow(VSK_STORAGE& file, UI_WINDOW_OBJECT* object,
                                 const std::string& name, std::string*) {
    UIW_HELP_WINDOW* window = AsHelp(object);
    // Works on a copy, so a failed store leaves the window's own record, and with it Changed(), as
    // it was. Storing context 7 under a name the file lacks gives the copy a new number, say 42.
    DGN_HELP_CONTEXT context = window->Context();
    context.name = name;
    // A context keeps its number only under a name that is stored already.
    if (context.number == 0 || !DGN_LoadHelpContext(file, context.name))
        context.number = NewNumber();
    if (context.number == 0)
        return VSK_ERROR_LIMIT;
    if (const int error = DGN_StoreHelpContext(file, context); error != 0)
        return error;
    // Makes the stored state the one Changed() compares with, and shows the number just given.
    window->SetContext(context);
    return 0;
}

int DGN_HELP_EDITOR::RemoveFromFile(VSK_STORAGE& file, const std::string& name) {
    return DGN_DeleteHelpContext(file, name);
}

// ---- find

bool DGN_HELP_EDITOR::FindContext(const std::string& wanted) {
    VSK_STORAGE* file = link_.OpenFile();
    // Kept before the checks, so the find dialog is given this text next time even when the search
    // cannot run.
    lastFind_ = wanted;
    if (!file || wanted.empty())
        return false;
    const std::vector<std::string> names = ObjectNames(*file, HELP_DIRECTORY);
    const std::vector<UIW_HELP_WINDOW*> open = HelpWindows();
    const auto from =
        open.empty() ? names.end() : std::find(names.begin(), names.end(), open.front()->Name());
    // Starts one past the front window's context, which is therefore tried last. With names A, B,
    // C and B in front, start is 2 and the order is C, A, B. A front context not yet stored is not
    // in the list, and the search begins at 0.
    const std::size_t start = from == names.end() ? 0 : (from - names.begin()) + 1;
    const std::string needle = Lower(wanted);
    for (std::size_t step = 0; step < names.size(); ++step) {
        const std::string& name = names[(start + step) % names.size()];
        // Reads the stored context, so unstored edits in open windows are not searched.
        const std::optional<DGN_HELP_CONTEXT> context = DGN_LoadHelpContext(*file, name);
        if (context && (Lower(context->name).find(needle) != std::string::npos ||
                        Lower(context->title).find(needle) != std::string::npos ||
                        Lower(context->text).find(needle) != std::string::npos))
            return OpenObject(name) != nullptr;
    }
    Report(MSG_NOT_FOUND, {wanted.c_str()});
    return false;
}

EVENT_TYPE DGN_HELP_EDITOR::HandleEvent(const UI_EVENT& event) {
    if (event.type == UIW_HELP_WINDOW::OPT_FIND) {
        if (const auto wanted = DGN_AskFindText(designerFile_, lastFind_))
            FindContext(*wanted);
        return event.type;
    }
    return DGN_TEXT_EDITOR::HandleEvent(event);
}

// ---- import and export

std::string DGN_HELP_EDITOR::ImportText(std::string_view bytes) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file)
        return Message(MSG_NO_FILE);
    const DecodedText decoded = DecodeTextFile(bytes);
    if (!decoded.ok)
        return decoded.error;
    // Parsed here only to learn which names the import touches; ImportHelpContexts gets the whole
    // text again.
    const std::vector<HelpContextText> contexts = ReadHelpBlocks(decoded.text);
    // The open windows are stored first, so that the merge starts from what they show.
    for (const HelpContextText& context : contexts)
        if (UIW_HELP_WINDOW* window = HelpWindow(context.name))
            if (StoreObject(window, "", false) != 0)
                return "the open help context " + context.name + " could not be stored first";
    if (_serviceManager)
        _serviceManager->StatusMessage(Message(MSG_IMPORT_TITLE), Message(MSG_IMPORT_CONTEXT),
                                       {""});
    // Numbers come from the editor's own count, so imported contexts cannot collide with numbers
    // it has already handed out.
    const ImportResult result =
        ImportHelpContexts(*file, decoded.text, [this]() { return NewNumber(); });
    // Comes before the error check so that it runs whether or not the import succeeded.
    if (_serviceManager)
        _serviceManager->StatusMessage(nullptr, nullptr);
    if (!result.error.empty())
        return result.error;
    _fileModified = 1;
    // Open windows take the merged context back from the file; otherwise they would still show the
    // old text, and storing one would undo the import.
    for (const std::string& name : result.names)
        if (UIW_HELP_WINDOW* window = HelpWindow(name))
            if (const auto merged = DGN_LoadHelpContext(*file, name))
                window->SetContext(*merged);
    return "";
}

EVENT_TYPE DGN_HELP_EDITOR::ImportObject(VSK_STORAGE_READ_ONLY& from, const std::string& name) {
    VSK_STORAGE* file = link_.OpenFile();
    if (!file)
        return 0;
    std::optional<DGN_HELP_CONTEXT> context = DGN_LoadHelpContext(from, name);
    if (!context) {
        Report(MSG_OPEN_FAILED, {name.c_str()});
        return 0;
    }
    const std::optional<DGN_HELP_CONTEXT> existing = DGN_LoadHelpContext(*file, name);
    // A context open in a window but never stored also counts as present, since the import would
    // replace what the window shows.
    if ((existing || HelpWindow(name)) &&
        link_.AskStorage(-OPT_OBJECT_IMPORT, name.c_str()) != -OPT_OBJECT_IMPORT)
        return 0;
    // The other file's numbers mean nothing here.
    context->number = existing ? existing->number : NewNumber();
    // Replacing a context keeps the number it had here: if the incoming one has 3 and the existing
    // one 12, it is stored as 12.
    if (context->number == 0 || DGN_StoreHelpContext(*file, *context) != 0) {
        Report(MSG_NOT_STORED, {name.c_str(), ""});
        return 0;
    }
    _fileModified = 1;
    if (UIW_HELP_WINDOW* window = HelpWindow(name))
        window->SetContext(*context);
    return -OPT_OBJECT_IMPORT;
}

std::string DGN_HELP_EDITOR::ExportText(const std::vector<std::string>& names, Encoding encoding) {
    std::string text;
    VSK_STORAGE* file = link_.OpenFile();
    for (const std::string& name : names) {
        // An open window wins over the file, so unstored edits are exported. With no file open,
        // names without a window are left out silently.
        if (UIW_HELP_WINDOW* window = HelpWindow(name)) {
            const DGN_HELP_CONTEXT shown = window->Context();
            WriteHelpBlock(text, {shown.name, shown.title, shown.text});
        } else if (file) {
            ExportHelpContext(*file, name, text);
        }
    }
    return EncodeTextFile(text, encoding);
}

EVENT_TYPE DGN_HELP_EDITOR::ExportObject(VSK_STORAGE& to, const std::string& name) {
    VSK_STORAGE* file = link_.OpenFile();
    std::optional<DGN_HELP_CONTEXT> context;
    if (UIW_HELP_WINDOW* window = HelpWindow(name))
        context = window->Context();
    else if (file)
        context = DGN_LoadHelpContext(*file, name);
    if (!context)
        return 0;
    // Everything about the number is decided by the target file; numbers_ counts for the open file
    // only and is not used.
    const std::optional<DGN_HELP_CONTEXT> existing = DGN_LoadHelpContext(to, name);
    if (existing && link_.AskStorage(-OPT_OBJECT_EXPORT, name.c_str()) != -OPT_OBJECT_EXPORT)
        return 0;
    // A number of the target's own: one above its largest, or the one it had.
    context->number =
        existing ? existing->number : static_cast<std::uint16_t>(DGN_LargestHelpNumber(to) + 1);
    // If the target's largest number is 41 the context gets 42; if it is 65535 the sum wraps to 0
    // in the cast and the export is refused here.
    if (context->number == 0 || DGN_StoreHelpContext(to, *context) != 0)
        return 0;
    return -OPT_OBJECT_EXPORT;
}
