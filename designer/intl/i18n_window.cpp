// DGN_I18N_WINDOW: see i18n_window.hpp.
#include "designer/intl/i18n_window.hpp"

#include "controls/notebook.hpp"
#include "controls/object_table.hpp"
#include "designer/intl/flag_selection.hpp"
#include "designer/intl/i18n_commands.hpp"
#include "designer/intl/i18n_designer.hpp"
#include "designer/intl/i18n_editor.hpp"
#include "designer/intl/i18n_tables.hpp"
#include "designer/messages/editor_link.hpp"
#include "designer/service/default_name.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <cstdio>
#include <cstring>

namespace {

// The prefix of a kind's default names: short enough that "LANG_999" still names a language.
const char* DefaultPrefix(const char* kind) {
    // The kind is compared by its characters, so any string other than "LANGUAGE" gets the locale
    // prefix.
    return std::strcmp(kind, DGN_LANGUAGE_KIND) == 0 ? "LANG" : "LOCALE";
}

// The service is looked up at every call rather than kept, and the callers in this file test the
// result for null before they use it.
UI_WINDOW_OBJECT* Editor() {
    return DGN_FindService(DGN_I18N_EDITOR::_className);
}

// The names of the open editing windows of `kind`, other than `except`.
std::vector<std::string> OpenNames(const char* kind, const UI_WINDOW_OBJECT* except) {
    std::vector<std::string> names;
    UI_WINDOW_MANAGER* windows = UI_WINDOW_OBJECT::rootManager;
    // Without a window manager there are no open windows to ask, so the list is empty.
    if (!windows)
        return names;
    // The order of the tests matters: IsEditingWindow must have accepted the window before the
    // cast to DGN_I18N_WINDOW, because the manager's list holds windows of other classes too.
    for (auto* window = static_cast<UI_WINDOW_OBJECT*>(windows->First()); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
        if (window != except && DGN_I18N_WINDOW::IsEditingWindow(*window) &&
            std::strcmp(static_cast<DGN_I18N_WINDOW*>(window)->Kind(), kind) == 0)
            names.push_back(static_cast<DGN_I18N_WINDOW*>(window)->Name());
    return names;
}

} // namespace

// ---- construction

DGN_I18N_WINDOW::DGN_I18N_WINDOW(const char* resource, const char* kind, std::uint16_t kindFlags,
                                 const std::vector<std::string>& pages, const std::string& name)
    : UIW_WINDOW(resource, DGN_I18nFile(), nullptr, VSK_LibraryObjectTable(), DGN_I18nUserTable()),
      kind_(kind), kindFlags_(kindFlags) {
    // The base constructor has just loaded the resource from this shared storage; clearing its
    // error keeps a failed step there from being taken for a failure of a later read.
    DGN_I18nFile()->error = 0;
    // IsEditingWindow goes by this number alone, so the casts in this file depend on it being set
    // on editing windows and on nothing else.
    classNumber = ID_I18N_WINDOW;
    std::string given = name;
    if (given.empty()) {
        // An empty name asks for a default one. The directory searched is VSK_I18N_DIRECTORY with
        // "~LANGUAGE" or "~LOCALE" after it, and this window is passed as the exception because it
        // has no name yet.
        VSK_STORAGE_READ_ONLY* file = OpenFile();
        const std::string directory = std::string(VSK_I18N_DIRECTORY) + "~" + kind;
        given = file ? DGN_DefaultName(*file, directory.c_str(), DefaultPrefix(kind),
                                       OpenNames(kind, this))
                     : std::string(DefaultPrefix(kind)) + "_1";
    }
    SetName(given);
    DGN_WAIT_POINTER wait;
    // The pages go in by the order of `pages`, and that order is the index Page and PageObject
    // take later. Each page is loaded from the same storage as the window itself.
    notebook_ = new UIW_NOTEBOOK;
    for (const std::string& page : pages)
        notebook_->AddObject(new UIW_WINDOW(page.c_str(), DGN_I18nFile(), nullptr,
                                            VSK_LibraryObjectTable(), DGN_I18nUserTable()));
    // Loading the pages may have left an error of its own, so it is cleared a second time.
    DGN_I18nFile()->error = 0;
    AddObject(notebook_);
    if (rootManager)
        rootManager->Center(this);
}

DGN_I18N_WINDOW::~DGN_I18N_WINDOW() = default;

// The derived constructor has to call this, not the base one: LoadPages is pure virtual until the
// derived part exists. When `source` is null and no file is open either, LoadPages receives null
// and fills the pages from the defaults alone.
void DGN_I18N_WINDOW::Open(VSK_STORAGE_READ_ONLY* source) {
    DGN_WAIT_POINTER wait;
    LoadPages(name_.c_str(), source ? source : OpenFile());
}

VSK_STORAGE_READ_ONLY* DGN_I18N_WINDOW::OpenFile() {
    return DGN_EDITOR_LINK(nullptr).OpenFile();
}

// ---- names and pages

void DGN_I18N_WINDOW::SetName(const std::string& name) {
    // The name is cut first, so the object name and the title are both made from the shortened
    // one. snprintf cuts once more at the size of objectName and always ends it with a zero.
    name_ = name.substr(0, VSK_I18N::NAME_LENGTH);
    std::snprintf(objectName, sizeof objectName, "%s", name_.c_str());
    Query(Q_SET_TEXT, const_cast<char*>(name_.c_str()), 0);
}

UIW_WINDOW* DGN_I18N_WINDOW::Page(int index) const {
    // Null as well while the notebook is not built yet; Redisplay also counts on null to end its
    // walk over the pages.
    return notebook_ ? notebook_->Page(index) : nullptr;
}

UI_WINDOW_OBJECT* DGN_I18N_WINDOW::PageObject(int index, std::uint16_t number) const {
    // The page index is needed because object numbers repeat between pages: number 2, for
    // instance, is a field of both the VSK_TIME and the UIW_DATE page.
    UIW_WINDOW* page = Page(index);
    return page ? static_cast<UI_WINDOW_OBJECT*>(page->Query(Q_FIND_NUMBER, &number, 0)) : nullptr;
}

bool DGN_I18N_WINDOW::IsEditingWindow(const UI_WINDOW_OBJECT& object) {
    return object.classNumber == ID_I18N_WINDOW;
}

void DGN_I18N_WINDOW::Redisplay() {
    // Without a system handle the window is not on the screen, so there is nothing to redraw.
    if (!systemHandle || !notebook_)
        return;
    for (int index = 0; UIW_WINDOW* page = Page(index); ++index)
        for (auto* object = static_cast<UI_WINDOW_OBJECT*>(page->First()); object;
             object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
            object->HandleEvent(UI_EVENT(EV_REDISPLAY));
}

// ---- events and requests

void DGN_I18N_WINDOW::AskEditor(EVENT_TYPE request) {
    // The event carries this window so that the editor knows which one is meant. With no editor
    // found the request is dropped.
    if (UI_WINDOW_OBJECT* editor = Editor())
        editor->HandleEvent(UI_EVENT(request, 0, this));
}

EVENT_TYPE DGN_I18N_WINDOW::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    // The store and close requests answer with the event's own type, whatever the editor did with
    // them.
    case E_STORE:
        AskEditor(I18N_STORE);
        return event.type;
    case E_STORE_AS:
        AskEditor(I18N_STORE_AS);
        return event.type;
    case E_CLOSE:
        // Through the editor, which asks before changes are lost.
        AskEditor(I18N_CLOSE);
        return event.type;
    // Unlike E_CLOSE, this passes the editor's answer back, since the window manager is waiting
    // for it.
    case EV_ASK_CLOSE:
        // The window manager closes it: the editor's question first.
        if (UI_WINDOW_OBJECT* editor = Editor())
            return editor->HandleEvent(UI_EVENT(event.type, 0, this));
        return event.type;
    case OPT_FILE_SAVE:
    case OPT_FILE_SAVE_AS:
        // The file's commands are the editor's (which hands them to the storage service).
        if (UI_WINDOW_OBJECT* editor = Editor())
            return editor->HandleEvent(event);
        return event.type;
    case E_HELP:
        DGN_ShowI18nHelp(static_cast<const UI_WINDOW_OBJECT*>(event.data), *this);
        return event.type;
    case E_DEFAULTS:
        // A null name stands for the window's own, a null file for the defaults alone. The pages
        // must be filled before they are redrawn. Nothing is written to the file here; the window
        // is only flagged as modified.
        LoadPages(nullptr, nullptr);
        Redisplay();
        _fileModified = 1;
        return event.type;
    case EV_CURRENT: {
        // The base class handles the event first and its answer is kept, since the help storage
        // and the editor's commands are updated after it without changing the result.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (helpProvider)
            helpProvider->SetHelpStorage(DGN_I18nFile(), false);
        if (UI_WINDOW_OBJECT* editor = Editor())
            editor->Query(I_UPDATE_OBJECT_COMMANDS, this, 0);
        return answer;
    }
    case EV_DESTROY: {
        // The editor is told after the base class has handled the destruction, and gets null
        // instead of this window. When _exitState is set it is not told at all.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        if (!_exitState)
            if (UI_WINDOW_OBJECT* editor = Editor())
                editor->Query(I_UPDATE_OBJECT_STATE, nullptr, 0);
        return answer;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

void* DGN_I18N_WINDOW::Query(int request, void* data, int classNumberWanted) {
    // Only this pairing of request and class number is answered here. A language window writes
    // 0x1000 into `data`, a locale window 0x2000; with null `data` nothing is written and null
    // comes back.
    if (request == Q_GET_FLAGS && classNumberWanted == ID_I18N_WINDOW) {
        if (data)
            *static_cast<std::uint16_t*>(data) = kindFlags_;
        return data;
    }
    return UIW_WINDOW::Query(request, data, classNumberWanted);
}
