// UIW_NOTEBOOK: construction, the stored record, pages, requests, and the host notebook.
#include "controls/notebook.hpp"

#include "framework/event_map.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "storage/object.hpp"

#include "host/controls/notebook.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <string>

const char UIW_NOTEBOOK::_className[] = "UIW_NOTEBOOK";

namespace {

// Notebooks being loaded inside one another now: a notebook's pages are windows, but the
// notebook's own record does not pass through the window's loader, which bounds the nesting
// of windows; this bounds that of notebooks the same way.
int notebookLoadDepth = 0;

struct NOTEBOOK_DEPTH {
    NOTEBOOK_DEPTH() { ++notebookLoadDepth; }
    ~NOTEBOOK_DEPTH() { --notebookLoadDepth; }
};

// The keys that turn pages while the notebook has the keyboard. They are the notebook's own:
// the window manager leaves them to its host window instead of moving between objects.
constexpr UI_EVENT_MAP NotebookKey(EVENT_TYPE logical, std::uint8_t scanCode,
                                   std::int32_t shift = 0) {
    return {ID_NOTEBOOK, logical, host::MSG_KEY, KeyRawCode(scanCode, shift), 0};
}
const UI_EVENT_MAP notebookKeys[] = {
    NotebookKey(EV_LEFT, host::SC_LEFT),
    NotebookKey(EV_RIGHT, host::SC_RIGHT),
    NotebookKey(EV_TOP, host::SC_HOME),
    NotebookKey(EV_BOTTOM, host::SC_END),
    NotebookKey(EV_PAGE_UP, host::SC_PAGE_UP, KEY_CONTROL),
    NotebookKey(EV_PAGE_DOWN, host::SC_PAGE_DOWN, KEY_CONTROL),
    {-1, 0, 0, 0, 0},
};

bool IsPage(const UI_WINDOW_OBJECT* object) {
    return object && object->IsA(ID_WINDOW) && !(object->flags & OF_SUPPORT);
}

} // namespace

UIW_NOTEBOOK::UIW_NOTEBOOK() : UIW_WINDOW(0, 0, 0, 0, OF_FRAME_AREA) {
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_NOTEBOOK::UIW_NOTEBOOK(const char* name, VSK_STORAGE_READ_ONLY* storage,
                           VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 0, 0, OF_FRAME_AREA) {
    storedRegion = actualRegion = {0, 0, 0, 0};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

// ---- the stored record

void UIW_NOTEBOOK::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                              VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                              UI_ITEM* users) {
    if (name && !stream) {
        UIW_WINDOW::LoadRecord(name, storage, stream, objects, users);
        return;
    }
    NOTEBOOK_DEPTH depth;
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    if (!stream || notebookLoadDepth > MAX_LOAD_DEPTH) {
        MarkReadError();
        return;
    }
    char* compareRead = nullptr;
    std::int16_t count = 0;
    if (!ReadField(this, stream, &windowFlags) || !ReadField(this, stream, &compareRead))
        return;
    SetCompareName(compareRead);
    delete[] compareRead;
    if (!ReadField(this, stream, &count))
        return;
    if (count < 0) {
        MarkReadError();
        return;
    }
    for (int i = 0; i < count; ++i) {
        UI_WINDOW_OBJECT* page = CreateFromStorage(nullptr, storage, stream, objects, users);
        if (!page) {
            MarkReadError();
            return;
        }
        const bool failed = (page->state & ST_READ_ERROR) != 0;
        if (!IsPage(page)) {
            delete page;
            MarkReadError();
            return;
        }
        // A page beyond the notebook's bound is not taken: the load fails and loses nothing.
        if (!AddObject(page)) {
            delete page;
            MarkReadError();
            return;
        }
        if (failed) {
            MarkReadError();
            return;
        }
    }
}

int UIW_NOTEBOOK::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                              UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(windowFlags);
    stream->WriteString(CompareName());
    stream->WriteInt16(static_cast<std::int16_t>(UI_LIST::Count()));
    for (UI_WINDOW_OBJECT* page = First(); page;
         page = static_cast<UI_WINDOW_OBJECT*>(page->Next())) {
        stream->WriteInt16(page->classNumber);
        page->StoreRecord(nullptr, storage, stream, objects, users);
    }
    return stream->error;
}

// ---- pages

UIW_WINDOW* UIW_NOTEBOOK::Page(int n) const {
    int i = 0;
    for (UI_WINDOW_OBJECT* page = First(); page;
         page = static_cast<UI_WINDOW_OBJECT*>(page->Next()), ++i)
        if (i == n)
            return static_cast<UIW_WINDOW*>(page);
    return nullptr;
}

int UIW_NOTEBOOK::PageIndex(const UI_WINDOW_OBJECT* wanted) const {
    int i = 0;
    for (UI_WINDOW_OBJECT* page = First(); page;
         page = static_cast<UI_WINDOW_OBJECT*>(page->Next()), ++i)
        if (page == wanted)
            return i;
    return -1;
}

UI_WINDOW_OBJECT* UIW_NOTEBOOK::AddObject(UI_WINDOW_OBJECT* object) {
    if (!object || (object->flags & OF_SUPPORT))
        return UIW_WINDOW::AddObject(object);
    if (!IsPage(object)) {
        UIW_WINDOW* page = Page(requestPage);
        return page ? page->AddObject(object) : nullptr;
    }
    if (IndexOf(object) >= 0)
        return UIW_WINDOW::AddObject(object);
    if (pageCount >= MAX_PAGES)
        return nullptr;
    UIW_WINDOW::AddObject(object);
    ++pageCount;
    // The first page is the one shown; the list's current object is the current page.
    if (pageCount == 1)
        SetCurrent(object);
    else if (Page(currentPage))
        SetCurrent(Page(currentPage));
    return object;
}

UI_WINDOW_OBJECT* UIW_NOTEBOOK::SubtractObject(UI_WINDOW_OBJECT* object) {
    const int index = PageIndex(object);
    if (index < 0)
        return object && supportList.IndexOf(object) >= 0 ? UIW_WINDOW::SubtractObject(object)
                                                          : nullptr;
    if (host::WindowSystem* system = ScreenHost(); system && systemHandle)
        system->SendMessage(systemHandle, host::NBM_DELETE_PAGE, static_cast<host::Param>(index));
    UIW_WINDOW::SubtractObject(object);
    --pageCount;
    if (currentPage >= pageCount)
        currentPage = pageCount > 0 ? pageCount - 1 : 0;
    else if (index < currentPage)
        --currentPage;
    SetCurrent(Page(currentPage));
    return object;
}

// ---- requests

void* UIW_NOTEBOOK::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_FIND_NUMBER:
    case Q_FIND_NAME:
        if (UIW_WINDOW* page = Page(requestPage))
            return page->Query(request, data, classNumberWanted);
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    case Q_FLAGS_CHANGED:
        if ((flags & OF_FRAME_AREA) && parentObject)
            return parentObject->Query(request, data, classNumberWanted);
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    case Q_GET_TEXT: {
        UIW_WINDOW* page = Page(requestPage < 0 ? currentPage : requestPage);
        return page ? page->Query(request, data, classNumberWanted) : nullptr;
    }
    case Q_SET_TEXT: {
        const int index = requestPage < 0 ? currentPage : requestPage;
        UIW_WINDOW* page = Page(index);
        if (!page)
            return nullptr;
        host::WindowSystem* system = ScreenHost();
        if (system && systemHandle && data) {
            const std::string hostText = ToHostText(static_cast<const char*>(data));
            system->SendMessage(systemHandle, host::NBM_SET_TAB_TEXT,
                                static_cast<host::Param>(index),
                                reinterpret_cast<host::Param>(hostText.c_str()));
        }
        return page->Query(request, data, classNumberWanted);
    }
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_NOTEBOOK));
        if (!eventMap)
            eventMap = notebookKeys;
        tabHeight = screenDisplay ? screenDisplay->cellHeight : 0;
        return nullptr;
    case Q_SET_REQUEST_PAGE:
        requestPage = data ? *static_cast<std::int32_t*>(data) : -1;
        return data;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- events

void UIW_NOTEBOOK::JoinParent() {
    if (!(state & ST_EDIT_MODE)) {
        UI_WINDOW_OBJECT* root = Root();
        // The root's number is the counter of automatic numbers: the objects numbered from now
        // on (the pages' among them) get numbers of their own range. A counter already past
        // it stays, so that no number is given twice.
        if (root != this && root->objectNumber < NOTEBOOK_ROOT_NUMBER)
            root->objectNumber = NOTEBOOK_ROOT_NUMBER;
    }
    // The notebook's own edge is the frame: a framed parent would draw a second one around it.
    if (parentObject && (parentObject->flags & OF_FRAMED)) {
        parentObject->flags &= static_cast<std::uint16_t>(~OF_FRAMED);
        std::uint32_t border = NOTEBOOK_PARENT_BORDER;
        parentObject->Query(Q_CLEAR_FRAME_FLAGS, &border, 0);
    }
}

void UIW_NOTEBOOK::TurnHostTo(int n) {
    if (host::WindowSystem* system = ScreenHost(); system && systemHandle)
        system->SendMessage(systemHandle, host::NBM_TURN_TO_PAGE, static_cast<host::Param>(n));
}

void UIW_NOTEBOOK::FollowHostPage() {
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle || !system->IsWindow(systemHandle))
        return;
    const host::Param shown = system->SendMessage(systemHandle, host::NBM_QUERY_CURRENT_PAGE);
    if (shown == host::NOTEBOOK_NONE)
        return;
    const host::Handle page =
        static_cast<host::Handle>(system->SendMessage(systemHandle, host::NBM_QUERY_PAGE, shown));
    // The index is found by walking the pages, as the host's order may not be ours.
    int n = 0;
    for (UI_WINDOW_OBJECT* object = First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()), ++n)
        if (object->systemHandle == page)
            break;
    if (n < pageCount && n != currentPage) {
        currentPage = n;
        SetCurrent(Page(n));
        HandleEvent(UI_EVENT(EV_TURN_PAGE - n));
    }
}

void UIW_NOTEBOOK::InsertHostPages() {
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle)
        return;
    int n = 0;
    for (UI_WINDOW_OBJECT* page = First(); page;
         page = static_cast<UI_WINDOW_OBJECT*>(page->Next()), ++n) {
        if (!page->systemHandle)
            continue;
        system->SendMessage(systemHandle, host::NBM_INSERT_PAGE, host::NOTEBOOK_NONE,
                            page->systemHandle);
        if (const char* title = static_cast<const char*>(page->Query(Q_GET_TEXT, nullptr, 0))) {
            const std::string hostText = ToHostText(title);
            system->SendMessage(systemHandle, host::NBM_SET_TAB_TEXT, static_cast<host::Param>(n),
                                reinterpret_cast<host::Param>(hostText.c_str()));
        }
    }
    TurnHostTo(currentPage);
}

void UIW_NOTEBOOK::PlaceChild(UI_WINDOW_OBJECT* child) {
    UIW_WINDOW::PlaceChild(child);
    // A page fills the host notebook's page area, below the tabs: placed there from the start,
    // its children keep their places when the host notebook fits it (host windows keep their
    // distance from the bottom when their parent shrinks from the top).
    if (IsPage(child) && IndexOf(child) >= 0) {
        child->actualRegion = {0, 0, actualRegion.right - actualRegion.left,
                               actualRegion.bottom - actualRegion.top};
        host::WindowSystem* system = ScreenHost();
        host::Rect area;
        if (system && systemHandle &&
            system->SendMessage(systemHandle, host::NBM_QUERY_PAGE_AREA, 0,
                                reinterpret_cast<host::Param>(&area)) &&
            area.right > area.left && area.bottom > area.top)
            child->actualRegion = {area.left, area.top, area.right - 1, area.bottom - 1};
        child->clipRegion = child->actualRegion;
    }
}

EVENT_TYPE UIW_NOTEBOOK::HandleEvent(const UI_EVENT& event) {
    if (event.type <= EV_TURN_PAGE && event.type > EV_TURN_PAGE - MAX_PAGES) {
        const int n = EV_TURN_PAGE - event.type;
        if (n != currentPage && Page(n)) {
            currentPage = n;
            SetCurrent(Page(n));
            TurnHostTo(n);
        }
        return event.type;
    }
    host::WindowSystem* system = ScreenHost();
    switch (event.type) {
    case EV_ADD_OBJECT:
        AddObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        return event.type;
    case EV_SUBTRACT_OBJECT:
        return SubtractObject(static_cast<UI_WINDOW_OBJECT*>(event.data)) ? event.type : -1;
    case EV_SELECT:
        return Current() ? Current()->HandleEvent(event) : EV_NOT_HANDLED;
    case EV_INITIALIZE:
        // The selection key of the window reaches the notebook, which gives it to its page.
        if (parentObject && !parentObject->Query(Q_GET_DEFAULT_BUTTON, nullptr, 0))
            parentObject->Query(Q_SET_DEFAULT_BUTTON, this, 0);
        JoinParent();
        return UIW_WINDOW::HandleEvent(event);
    case EV_CREATE_SYSTEM_WINDOW:
        if (system && !system->FindClass(host::NOTEBOOK_CLASS))
            host::RegisterNotebookClass(*system);
        CreateSystemWindow(this, _className, host::NOTEBOOK_CLASS.data(), &platformProcedure, "");
        return event.type;
    case EV_CREATE: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        InsertHostPages();
        return answer;
    }
    case EV_SYSTEM: {
        if (!system || !platformProcedure || event.window != systemHandle)
            return UIW_WINDOW::HandleEvent(event);
        // The notebook's own requests (and sizing, painting) are answered by the host
        // notebook through the chain; only input can turn a page.
        if (!host::IsMouseMessage(event.message) && event.message != host::MSG_KEY)
            return EV_NOT_HANDLED;
        const bool doubleClick = event.message == host::MSG_BUTTON1_DOUBLE_CLICK ||
                                 event.message == host::MSG_BUTTON2_DOUBLE_CLICK ||
                                 event.message == host::MSG_BUTTON3_DOUBLE_CLICK;
        if (doubleClick)
            return UIW_WINDOW::HandleEvent(event);
        // A key reaches the notebook's own window only while the notebook, not a field of a
        // page, has the keyboard: it is the host notebook's, which turns pages with it (and
        // hands the keys it does not use to the window), as it does with tab clicks.
        platformProcedure(*system, HostMessageOf(event, *system));
        FollowHostPage();
        return event.type;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
