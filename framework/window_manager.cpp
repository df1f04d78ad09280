// Invariants:
//   1. The client list holds the top-level windows, front first; their parentObject is null,
//      and only the front window is ST_CURRENT.
//   2. A window leaves the list only through SubtractObject (or the destructor), which tells
//      it EV_NON_CURRENT and, when it has a host window, EV_DESTROY, so that no host window
//      outlives its place in the list.
//   3. Closing deletes a window only after it is out of the list; windows with AF_NO_DESTROY
//      belong to their owner and are never deleted here.
//   4. A close command removes an ordinary window only when the window agreed (EV_ASK_CLOSE),
//      so that a window with unstored work is never closed without its question.
#include "framework/window_manager.hpp"

#include "framework/event_map.hpp"
#include "framework/help_stub.hpp"
#include "framework/object_watch.hpp"
#include "framework/system_window.hpp"

#include "host/controls/frame.hpp"
#include "host/window_system.hpp"

const char UI_WINDOW_MANAGER::_className[] = "UI_WINDOW_MANAGER";

namespace {

// True for a help key that means help for any object (F1), false for the manager's own one.
bool MeansHelpForEveryObject(const UI_EVENT& event) {
    UI_EVENT key = event;
    key.type = EV_SYSTEM;
    return MapEvent(_eventMapTable, key, nullptr, 0, false) == EV_HELP;
}

constexpr const char* MENU_OWNER_CLASS = "UI_WINDOW_MANAGER";

// The host window that takes the keys of `window`: that of its deepest current object with a
// host window of its own (an object its window draws has none), else its client's.
host::Handle FocusTarget(UI_WINDOW_OBJECT* window) {
    host::Handle target = window->systemHandle;
    for (UI_WINDOW_OBJECT* object = window; object && object->IsA(ID_WINDOW);) {
        object = static_cast<UIW_WINDOW*>(object)->Current();
        if (!object || (object->flags & OF_NON_SELECTABLE))
            break;
        if (object->systemHandle && !(object->state & ST_SHARED_WINDOW))
            target = object->systemHandle;
    }
    return target;
}

host::Handle FrameOf(UI_WINDOW_OBJECT* window) {
    std::uint32_t frame = 0;
    window->Query(Q_SYSTEM_HANDLE, &frame, 0);
    return frame;
}

bool IsPress(std::uint32_t message) {
    return message == host::MSG_BUTTON1_DOWN || message == host::MSG_BUTTON1_DOUBLE_CLICK ||
           message == host::MSG_BUTTON2_DOWN || message == host::MSG_BUTTON2_DOUBLE_CLICK;
}

// The screen changed size (a resized live window): the display says so, the manager spans
// the new screen, and so does the menu owner, which spans it to hear of such changes.
void FollowScreen(host::WindowSystem& system, host::Handle menuOwner, host::Size size) {
    if (UI_DISPLAY* display = UI_WINDOW_OBJECT::screenDisplay) {
        display->screenWidth = size.width;
        display->screenHeight = size.height;
    }
    if (UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager)
        manager->actualRegion = {0, 0, size.width - 1, size.height - 1};
    system.SetPosition(menuOwner, 0, 0, size.width, size.height);
}

} // namespace

// ---- construction

UI_WINDOW_MANAGER::UI_WINDOW_MANAGER(UI_DISPLAY* display, UI_EVENT_MANAGER* eventManager,
                                     UI_EXIT_FUNCTION exit)
    : UIW_WINDOW(0, 0, display ? display->screenWidth : 0, display ? display->screenHeight : 0,
                 OF_PIXEL),
      exitFunction(exit) {
    previousDisplay_ = screenDisplay;
    previousQueue_ = eventQueue;
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_WINDOW_MANAGER));
    if (display && !display->isText)
        state |= ST_PIXELS;
    rootManager = this;
    if (display)
        screenDisplay = display;
    eventQueue = eventManager;
    host::WindowSystem* system = display ? display->hostSystem : nullptr;
    if (!system)
        return;
    if (!system->FindClass(MENU_OWNER_CLASS)) {
        host::WindowClass ownerClass;
        ownerClass.name = MENU_OWNER_CLASS;
        ownerClass.procedure = [](host::WindowSystem& s, const host::Message& m) {
            if (m.message == host::MSG_SCREEN_SIZE)
                FollowScreen(s, m.window, host::UnpackSize(m.param2));
            return s.DefaultProcedure(m);
        };
        ownerClass.style = host::WS_NO_ACTIVATE;
        system->RegisterClass(ownerClass);
    }
    host::WindowDefinition owner;
    owner.className = MENU_OWNER_CLASS;
    owner.width = display->screenWidth;
    owner.height = display->screenHeight;
    owner.order = host::ZOrder::Bottom;
    menuOwner = system->CreateWindow(owner);
}

UI_WINDOW_MANAGER::~UI_WINDOW_MANAGER() {
    while (UI_WINDOW_OBJECT* window = First()) {
        Remove(window);
        window->HandleEvent(UI_EVENT(EV_DESTROY, 0, window));
        if (!(window->advancedFlags & AF_NO_DESTROY))
            delete window;
    }
    if (host::WindowSystem* system = ScreenHost())
        if (menuOwner && system->IsWindow(menuOwner))
            system->DestroyWindow(menuOwner);
    if (rootManager == this) {
        rootManager = nullptr;
        // The display and event manager belong to the application and may go next: objects
        // made afterwards convert regions with the metrics in force before the manager.
        screenDisplay = previousDisplay_;
        eventQueue = previousQueue_;
    }
}

// ---- requests

void* UI_WINDOW_MANAGER::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_FIND_NUMBER:
    case Q_FIND_NAME:
        // Only the windows themselves, not what they hold.
        for (UI_WINDOW_OBJECT* window = First(); window;
             window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
            if (void* found = window->UI_WINDOW_OBJECT::Query(request, data, 0))
                return found;
        return nullptr;
    case Q_MENU_OWNER:
        if (data)
            *static_cast<std::uint32_t*>(data) = menuOwner;
        return data;
    case Q_INITIALIZE:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    default:
        return nullptr;
    }
}

// ---- the list of windows

void UI_WINDOW_MANAGER::Discard(UI_WINDOW_OBJECT* window) {
    SubtractObject(window);
    if (!(window->advancedFlags & AF_NO_DESTROY))
        delete window;
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::AddObject(UI_WINDOW_OBJECT* window) {
    if (!window)
        return nullptr;
    ARRANGING arranging(*this);
    host::WindowSystem* system = screenDisplay->hostSystem;
    if (window == First()) {
        if (system && FrameOf(window))
            system->Activate(FrameOf(window));
        return window;
    }
    const bool listed = IndexOf(window) >= 0;
    if (!(window->advancedFlags & AF_TEMPORARY) || listed) {
        // Temporary windows in front of it go (any window in front of a temporary one).
        const bool temporary = (window->advancedFlags & AF_TEMPORARY) != 0;
        for (UI_WINDOW_OBJECT* front = First(); front && front != window;) {
            auto* behind = static_cast<UI_WINDOW_OBJECT*>(front->Next());
            if (temporary || (front->advancedFlags & AF_TEMPORARY))
                Discard(front);
            front = behind;
        }
    }
    if (window != First()) {
        if (IndexOf(window) >= 0)
            Remove(window);
        if (UI_WINDOW_OBJECT* old = First()) {
            old->HandleEvent(UI_EVENT(EV_NON_CURRENT));
            old->state &= static_cast<std::uint16_t>(~ST_CURRENT);
        }
        window->parentObject = nullptr;
        window->state |= ST_CURRENT;
        InsertBefore(First(), window);
        SetCurrent(window);
    }
    ShowChild(window);
    return window;
}

void UI_WINDOW_MANAGER::ShowChild(UI_WINDOW_OBJECT* window) {
    ARRANGING arranging(*this);
    if (!window->systemHandle) {
        window->HandleEvent(UI_EVENT(EV_INITIALIZE));
        window->clipRegion = window->actualRegion = window->storedRegion;
        window->HandleEvent(UI_EVENT(EV_CREATE));
    }
    host::WindowSystem* system = screenDisplay->hostSystem;
    const host::Handle frame = system ? FrameOf(window) : host::NO_WINDOW;
    if (window != First()) {
        // Made behind the windows in front of it (see CreateSystemWindow), and left there.
        if (frame)
            system->Show(frame);
        return;
    }
    window->HandleEvent(UI_EVENT(EV_CURRENT));
    if (!frame)
        return;
    system->Show(frame);
    if (!window->IsA(ID_POP_UP_MENU))
        system->Activate(frame);
    // The keys of the front window go to its current object (the field a person types into
    // first), or to its client, which passes them on. EV_CURRENT could not give the object the
    // focus while the frame was still hidden; the host's activation gave it to the frame.
    const host::Handle focus = system->QueryFocus();
    if (focus == frame || (focus == window->systemHandle && focus)) {
        const host::Handle target = FocusTarget(window);
        if (target && target != focus)
            system->SetFocus(target);
    }
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::SubtractObject(UI_WINDOW_OBJECT* window) {
    if (!window || IndexOf(window) < 0)
        return window;
    ARRANGING arranging(*this);
    window->HandleEvent(UI_EVENT(EV_NON_CURRENT));
    if (window->systemHandle)
        window->HandleEvent(UI_EVENT(EV_DESTROY, 0, window));
    Remove(window);
    window->state &= static_cast<std::uint16_t>(~ST_CURRENT);
    if (current == window)
        SetCurrent(First());
    UI_WINDOW_OBJECT* front = First();
    if (front) {
        SetCurrent(front);
        if (host::WindowSystem* system = screenDisplay->hostSystem)
            if (FrameOf(front))
                system->Activate(FrameOf(front));
        if (!(front->state & ST_CURRENT)) {
            front->state |= ST_CURRENT;
            front->HandleEvent(UI_EVENT(EV_CURRENT));
        }
    }
    return front;
}

void UI_WINDOW_MANAGER::Center(UI_WINDOW_OBJECT* window) {
    if (!window)
        return;
    UI_REGION region = window->storedRegion;
    if (!(window->state & ST_PIXELS))
        window->ConvertRegion(region, true);
    int width = region.right - region.left + 1;
    int height = region.bottom - region.top + 1;
    if (width > screenDisplay->screenWidth)
        width = screenDisplay->screenWidth;
    if (height > screenDisplay->screenHeight)
        height = screenDisplay->screenHeight;
    region.left = (screenDisplay->screenWidth - width) / 2;
    region.top = (screenDisplay->screenHeight - height) / 2;
    region.right = region.left + width - 1;
    region.bottom = region.top + height - 1;
    window->storedRegion = window->actualRegion = region;
    if (IndexOf(window) >= 0)
        AddObject(window);
}

bool UI_WINDOW_MANAGER::BehindModal(const UI_WINDOW_OBJECT* window) const {
    for (UI_WINDOW_OBJECT* front = First(); front && front != window;
         front = static_cast<UI_WINDOW_OBJECT*>(front->Next()))
        if (front->advancedFlags & AF_MODAL)
            return true;
    return false;
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::WindowOfHandle(host::Handle handle) const {
    for (UI_WINDOW_OBJECT* window = First(); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
        if (handle && (window->systemHandle == handle || FrameOf(window) == handle))
            return window;
    return nullptr;
}

// ---- events

EVENT_TYPE UI_WINDOW_MANAGER::AskExit(EVENT_TYPE otherwise) {
    if (!exitFunction)
        return EV_EXIT;
    return exitFunction(screenDisplay, eventQueue, this) == EV_EXIT ? EV_EXIT : otherwise;
}

EVENT_TYPE UI_WINDOW_MANAGER::Close(EVENT_TYPE command) {
    UI_WINDOW_OBJECT* front = First();
    // Nothing to close: the main loop ends on -3 rather than asking to leave.
    if (!front)
        return EV_NO_WINDOW;
    if (!front->systemHandle)
        return exitFunction ? HandleEvent(UI_EVENT(EV_EXIT_REQUEST)) : EV_EXIT;
    if (command == EV_CLOSE_TEMPORARY && !(front->advancedFlags & AF_TEMPORARY))
        return command;
    // Closing the last window ends the program: the exit function decides first (it may ask
    // about unsaved work), and nothing is closed when it answers to stay.
    if (command == EV_CLOSE && exitFunction && ClosesLastWindow())
        return AskExit(EV_STAY);
    // A close goes through the temporary windows in front to the first ordinary window; a
    // locked window stops it wherever it stands, so that no locked window is ever closed. The
    // ordinary window is asked first, once the temporary ones are gone (its question must not
    // stand behind a menu), and stays when it refuses.
    bool temporary = false;
    do {
        UI_WINDOW_OBJECT* window = First();
        if (!window || (window->advancedFlags & AF_LOCKED))
            break;
        temporary = (window->advancedFlags & AF_TEMPORARY) != 0;
        if (!temporary && !AgreesToClose(window))
            break;
        Discard(window);
    } while (command == EV_CLOSE && temporary);
    return First() ? command : EV_NO_WINDOW;
}

bool UI_WINDOW_MANAGER::AgreesToClose(UI_WINDOW_OBJECT* window) {
    // The window may run a modal question meanwhile, in which anything may happen to it.
    UI_OBJECT_WATCH watch(window);
    const EVENT_TYPE answer = window->HandleEvent(UI_EVENT(EV_ASK_CLOSE, 0, window));
    return answer != EV_STAY && !watch.Gone() && IndexOf(window) >= 0;
}

bool UI_WINDOW_MANAGER::ClosesLastWindow() const {
    // EV_CLOSE takes the temporary windows in front and the first ordinary one; a locked one
    // stops it.
    for (UI_WINDOW_OBJECT* window = First(); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next())) {
        if (window->advancedFlags & AF_LOCKED)
            return false;
        if (!(window->advancedFlags & AF_TEMPORARY))
            return !window->Next();
    }
    return true;
}

bool UI_WINDOW_MANAGER::RefusedByModal(const UI_EVENT& event) {
    host::WindowSystem* system = screenDisplay->hostSystem;
    if (!system || !IsPress(event.message))
        return false;
    UI_WINDOW_OBJECT* modal = First();
    while (modal && !(modal->advancedFlags & AF_MODAL))
        modal = static_cast<UI_WINDOW_OBJECT*>(modal->Next());
    if (!modal)
        return false;
    UI_WINDOW_OBJECT* target = WindowOfHandle(system->QueryTopLevel(event.window));
    if (!target || IndexOf(target) <= IndexOf(modal))
        return false;
    const host::Handle front = FrameOf(First());
    if (system->QueryActiveWindow() == front)
        system->Beep();
    else
        system->Activate(front);
    return true;
}

EVENT_TYPE UI_WINDOW_MANAGER::MapKey(const UI_EVENT& event, const UI_WINDOW_OBJECT* keyed) const {
    // A key that the focused object's own classes give a meaning of their own (the multi-line
    // text keeps Enter for its editor, a field's Home goes to its caret, a button selects on
    // Space) stays a platform event: the object maps it itself when its host control passes it
    // on. A class that gives a key back to its window (a button's Enter) leaves it to the
    // window manager's map, as is every other key.
    if (keyed) {
        std::int16_t chain[CHAIN_LENGTH];
        int length = 0;
        for (const std::int16_t number : keyed->classChain)
            if (number != ID_EVERY_CLASS)
                chain[length++] = number;
        const auto* map = static_cast<const UI_EVENT_MAP*>(keyed->eventMap);
        const UI_EVENT_MAP* table = map ? map : _eventMapTable;
        const EVENT_TYPE own = MapEvent(table, event, chain, length, false);
        if (own != EV_NOT_HANDLED && own != MapEvent(table, event, nullptr, 0, false))
            return EV_SYSTEM;
    }
    const EVENT_TYPE logical = MapEvent(_eventMapTable, event, classChain, CHAIN_LENGTH, false);
    return logical == EV_NOT_HANDLED ? EV_SYSTEM : logical;
}

EVENT_TYPE UI_WINDOW_MANAGER::HotKey(const UI_EVENT& event, UI_WINDOW_OBJECT* keyed) {
    // The window the key was typed in decides whether it is a hot key; the hot-key event goes
    // to its root window, where the decorations, menus and clients look for their accelerator.
    // Answers EV_NOT_HANDLED when the key is no hot key or no object took it.
    UI_WINDOW_OBJECT* window = keyed;
    while (window && !window->IsA(ID_WINDOW))
        window = window->parentObject;
    if (!window || window == this)
        return EV_NOT_HANDLED;
    UI_EVENT hotKey;
    if (!static_cast<UIW_WINDOW*>(window)->HotKeyOf(event, &hotKey))
        return EV_NOT_HANDLED;
    // Inside a notebook page the page's own objects are meant, not the notebook's window.
    UI_WINDOW_OBJECT* target = window;
    for (UI_WINDOW_OBJECT* above = window->parentObject; above && above != this;
         above = above->parentObject) {
        if (above->IsA(ID_NOTEBOOK)) {
            target = window;
            break;
        }
        target = above;
    }
    return target->HandleEvent(hotKey) == EV_NOT_HANDLED ? EV_NOT_HANDLED : hotKey.type;
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::EditedObjectOf(host::Handle window) const {
    host::WindowSystem* system = screenDisplay->hostSystem;
    if (!system)
        return nullptr;
    // A host window inside an object's control (a combo box's entry) belongs to that object.
    UI_WINDOW_OBJECT* object = nullptr;
    for (host::Handle w = window; w != host::NO_WINDOW && w != host::DESKTOP && !object;
         w = system->QueryParent(w))
        object = ObjectFromWindow(*system, w);
    for (UI_WINDOW_OBJECT* above = object; above && above != this; above = above->parentObject)
        if (above->state & ST_EDIT_MODE)
            return object;
    return nullptr;
}

EVENT_TYPE UI_WINDOW_MANAGER::EditModeKey(const UI_EVENT& event, UI_WINDOW_OBJECT* edited) {
    // Only the manager's own meanings count: none of a field's, and no hot key runs a
    // designed object.
    const EVENT_TYPE logical = MapKey(event, nullptr);
    if (logical != EV_SYSTEM) {
        UI_EVENT mapped = event;
        mapped.type = logical;
        return HandleEvent(mapped);
    }
    // A library key event, which no class hands to its host control.
    UI_EVENT key = event;
    key.type = EV_KEY;
    key.window = 0;
    key.message = 0;
    edited->HandleEvent(key);
    return event.type;
}

EVENT_TYPE UI_WINDOW_MANAGER::PlatformEvent(const UI_EVENT& event) {
    if (event.message == host::MSG_QUIT)
        return AskExit(EV_STAY);
    if (event.message == host::MSG_KEY)
        if (UI_WINDOW_OBJECT* edited = EditedObjectOf(event.window))
            return EditModeKey(event, edited);
    // A menu in use reads its keys itself (arrows, Enter, Escape): they are not mapped.
    UI_WINDOW_OBJECT* keyed = screenDisplay->hostSystem
                                  ? ObjectFromWindow(*screenDisplay->hostSystem, event.window)
                                  : nullptr;
    if (event.message == host::MSG_KEY && !(keyed && keyed->IsA(ID_MENU))) {
        const EVENT_TYPE logical = MapKey(event, keyed);
        if (logical != EV_SYSTEM) {
            UI_EVENT mapped = event;
            mapped.type = logical;
            return HandleEvent(mapped);
        }
        if (const EVENT_TYPE hotKey = HotKey(event, keyed); hotKey != EV_NOT_HANDLED)
            return hotKey;
    }
    if (RefusedByModal(event))
        return event.type;
    if (host::WindowSystem* system = screenDisplay->hostSystem)
        system->DispatchMessage(HostMessageOf(event, *system));
    return event.type;
}

EVENT_TYPE UI_WINDOW_MANAGER::HandleEvent(const UI_EVENT& event) {
    UI_WINDOW_OBJECT* front = First();
    switch (event.type) {
    case EV_SYSTEM:
        return PlatformEvent(event);
    case EV_HELP:
        // F1 is help for the object that has the focus; the manager's own help key (Alt+F1)
        // is the general help, the index.
        if (event.message == host::MSG_KEY && !MeansHelpForEveryObject(event)) {
            if (helpProvider)
                helpProvider->DisplayHelp(this, 0);
            return event.type;
        }
        return front ? front->HandleEvent(event) : EV_NO_WINDOW;
    case EV_EXIT_REQUEST:
        return AskExit(event.type);
    case EV_EXIT:
        return EV_EXIT;
    case EV_TEXT_REQUEST_FIRST:
    case EV_TEXT_REQUEST_SECOND: {
        const EVENT_TYPE answer = front ? front->HandleEvent(event) : EV_NO_WINDOW;
        if (answer == EV_NOT_HANDLED || answer == EV_NO_WINDOW)
            delete[] static_cast<char*>(event.data);
        return answer;
    }
    case EV_ADD_OBJECT:
        AddObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        return event.type;
    case EV_SUBTRACT_OBJECT:
        SubtractObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        return event.type;
    case EV_CLOSE:
    case EV_CLOSE_TEMPORARY:
        return Close(event.type);
    default:
        return front ? front->HandleEvent(event) : EV_NO_WINDOW;
    }
}
