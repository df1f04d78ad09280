// The menus on screen. A menu tree is shown by the host's menu controls: the pull-down menu is
// its frame's menu bar (a frame-area support object that takes no room in the client), a
// top-level pop-up menu is a host pop-up owned by the window manager's menu owner, and the
// submenus of items are cascades made for the tree when it is shown. The host draws them; this
// file turns the library's items into host items and the host's notifications back into
// selections of items, and shows items added to or subtracted from a shown tree at once.
//
// Invariants:
//   1. A shown tree's items carry identifiers (`menuItemId`) unique within the tree, so that a
//      notification's identifier names one item: 1, 2, ... in tree order when the tree is
//      shown, and the next of the tree's `nextId` for an item added while it is shown.
//   2. A menu's host window is owned by a hidden child of its own (the listener) that hands
//      its notifications back to it, so the object that made the tree hears them.
//   3. Cascades live as long as the tree's root shows them; the root's maker destroys them.
#include "controls/menus.hpp"

#include "controls/requests.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/controls/frame.hpp"
#include "host/controls/menu.hpp"
#include "host/window_system.hpp"

#include <string>
#include <string_view>

namespace {

// Deeper cascades than this are not shown (a tree read from a file may nest without end).
constexpr int MAX_CASCADE_DEPTH = 8;
constexpr std::uint16_t SYSTEM_COMMAND_ITEMS =
    MI_MAXIMIZE | MI_MINIMIZE | MI_MOVE | MI_SIZE | MI_SWITCH_TO | MI_RESTORE | MI_CLOSE;

bool MenuClassesReady(host::WindowSystem& system) {
    return system.FindClass(host::MENU_CLASS) || host::RegisterMenuClasses(system);
}

// The identifier slot of a menu item, or null for an object that is not one.
std::uint16_t* ItemId(UI_WINDOW_OBJECT* object) {
    if (object->IsA(ID_POP_UP_ITEM))
        return &static_cast<UIW_POP_UP_ITEM*>(object)->menuItemId;
    if (object->IsA(ID_PULL_DOWN_ITEM))
        return &static_cast<UIW_PULL_DOWN_ITEM*>(object)->menuItemId;
    return nullptr;
}

UIW_POP_UP_MENU* SubmenuOf(UI_WINDOW_OBJECT* item) {
    return static_cast<UIW_POP_UP_MENU*>(item->Query(Q_GET_SUBMENU, nullptr, 0));
}

std::uint32_t HostFlags(UI_WINDOW_OBJECT* object) {
    std::uint32_t hostFlags = 0;
    if (object->IsA(ID_POP_UP_ITEM)) {
        const auto* item = static_cast<UIW_POP_UP_ITEM*>(object);
        if (item->itemFlags & MI_SEPARATOR)
            return host::MIF_SEPARATOR;
        if ((item->itemFlags & MI_CHECK_MARK) && (item->state & ST_SELECTED))
            hostFlags |= host::MIF_CHECKED;
    }
    if (object->flags & OF_NON_SELECTABLE)
        hostFlags |= host::MIF_DISABLED;
    return hostFlags;
}

// Puts `object` into host menu `menu` before host item `at` (MENU_NONE: at the end), with a new
// identifier of `tree` and the cascade of its submenu.
void InsertItem(host::WindowSystem& system, host::Handle menu, UI_WINDOW_OBJECT* object,
                UI_MENU_HOST& tree, int depth, host::Param at);

void FillMenu(host::WindowSystem& system, host::Handle menu, UIW_WINDOW& items, UI_MENU_HOST& tree,
              int depth) {
    for (UI_WINDOW_OBJECT* object = items.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        InsertItem(system, menu, object, tree, depth, host::MENU_NONE);
}

// A cascade showing the items of `submenu`, or NO_WINDOW when it has none or lies too deep.
host::Handle MakeCascade(host::WindowSystem& system, UIW_POP_UP_MENU* submenu, UI_MENU_HOST& tree,
                         int depth) {
    if (!submenu || !submenu->First() || depth >= MAX_CASCADE_DEPTH)
        return host::NO_WINDOW;
    host::WindowDefinition definition;
    definition.className = host::MENU_CLASS;
    const host::Handle cascade = system.CreateWindow(definition);
    if (cascade) {
        tree.cascades.push_back(cascade);
        FillMenu(system, cascade, *submenu, tree, depth + 1);
    }
    return cascade;
}

void InsertItem(host::WindowSystem& system, host::Handle menu, UI_WINDOW_OBJECT* object,
                UI_MENU_HOST& tree, int depth, host::Param at) {
    std::uint16_t* id = ItemId(object);
    if (!id)
        return;
    *id = tree.nextId++;
    if (object->IsA(ID_POP_UP_ITEM)) {
        auto* item = static_cast<UIW_POP_UP_ITEM*>(object);
        if (item->itemFlags & SYSTEM_COMMAND_ITEMS)
            item->value = item->SystemCommand();
    }
    host::MenuItem entry;
    entry.id = *id;
    entry.text = ToHostText(static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0)));
    entry.flags = HostFlags(object);
    if (!(entry.flags & host::MIF_SEPARATOR))
        entry.submenu = MakeCascade(system, SubmenuOf(object), tree, depth);
    system.SendMessage(menu, host::MM_INSERT_ITEM, at, reinterpret_cast<host::Param>(&entry));
}

constexpr std::string_view LISTENER_CLASS = "VeskMenuListener";

// The listener hands what the host menu tells its owner back to the menu window (its parent):
// an owner chain cannot end in the menu itself.
host::Param ListenerProcedure(host::WindowSystem& system, const host::Message& message) {
    if (message.message == host::MSG_CONTROL)
        return system.SendMessage(system.QueryParent(message.window), host::MSG_CONTROL,
                                  message.param1, message.param2);
    return system.DefaultProcedure(message);
}

// Makes `root` hear its own notifications through a hidden child that owns it.
void Listen(host::WindowSystem& system, host::Handle root) {
    if (!system.FindClass(LISTENER_CLASS))
        system.RegisterClass({std::string(LISTENER_CLASS), ListenerProcedure, 0, 0});
    host::WindowDefinition definition;
    definition.className = LISTENER_CLASS;
    definition.parent = root;
    if (const host::Handle listener = system.CreateWindow(definition))
        system.SetOwner(root, listener);
}

// Shows the tree of `menu` in its host window `root` (emptied first).
void ShowTree(host::WindowSystem& system, host::Handle root, UIW_WINDOW& menu, UI_MENU_HOST& tree) {
    tree.DestroyCascades();
    while (system.SendMessage(root, host::MM_QUERY_ITEM_COUNT) > 0) {
        host::MenuItem first;
        system.SendMessage(root, host::MM_QUERY_ITEM, 0, reinterpret_cast<host::Param>(&first));
        if (!system.SendMessage(root, host::MM_DELETE_ITEM, first.id))
            break;
    }
    tree.nextId = 1;
    FillMenu(system, root, menu, tree, 0);
}

// The check marks of the shown tree follow the items' states.
void ShowChecks(host::WindowSystem& system, host::Handle root, UIW_WINDOW& items, int depth = 0) {
    for (UI_WINDOW_OBJECT* object = items.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next())) {
        const std::uint16_t* id = ItemId(object);
        if (!id)
            continue;
        if (!(HostFlags(object) & host::MIF_SEPARATOR))
            system.SendMessage(root, host::MM_SET_ITEM_FLAGS,
                               host::PackParam(*id, host::MIF_CHECKED),
                               HostFlags(object) & host::MIF_CHECKED);
        if (UIW_POP_UP_MENU* submenu = SubmenuOf(object); submenu && depth < MAX_CASCADE_DEPTH)
            ShowChecks(system, root, *submenu, depth + 1);
    }
}

UI_WINDOW_OBJECT* FindItem(UIW_WINDOW& items, std::uint16_t id, int depth = 0) {
    for (UI_WINDOW_OBJECT* object = items.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next())) {
        const std::uint16_t* itemId = ItemId(object);
        if (!itemId)
            continue;
        if (*itemId == id)
            return object;
        if (UIW_POP_UP_MENU* submenu = SubmenuOf(object); submenu && depth < MAX_CASCADE_DEPTH)
            if (UI_WINDOW_OBJECT* found = FindItem(*submenu, id, depth + 1))
                return found;
    }
    return nullptr;
}

// A chosen item: a system-command item takes its window command, then the selection sets or
// toggles its state and runs its user function (the message sender posts its event). The host
// shows the new check mark when the menu next opens.
void ChooseItem(UI_WINDOW_OBJECT* object) {
    if (object->flags & OF_NON_SELECTABLE)
        return;
    if (object->IsA(ID_POP_UP_ITEM)) {
        auto* item = static_cast<UIW_POP_UP_ITEM*>(object);
        if (item->itemFlags & MI_SEPARATOR)
            return;
        if (item->itemFlags & SYSTEM_COMMAND_ITEMS)
            item->value = item->SystemCommand();
    }
    // The user function may delete the menu: nothing is touched after it.
    object->CallUser(UI_EVENT(EV_SELECT), EV_SELECT);
}

// What the host menu tells its menu object about an item. Answers whether the menu closed
// (its root pop-up left menu mode).
bool Notification(host::WindowSystem& system, UIW_WINDOW& menu, const UI_EVENT& event) {
    const host::Handle root = menu.systemHandle;
    const std::uint16_t code = host::ParamHigh(event.param1);
    const auto id =
        static_cast<std::uint16_t>(system.SendMessage(root, host::MM_QUERY_NOTIFY_ITEM));
    const auto about =
        static_cast<host::Handle>(system.SendMessage(root, host::MM_QUERY_NOTIFY_MENU));
    UI_WINDOW_OBJECT* item = id ? FindItem(menu, id) : nullptr;
    switch (code) {
    case host::MN_ITEM_CHOSEN:
        if (item)
            ChooseItem(item);
        return false;
    case host::MN_HIGHLIGHT:
        // The highlighted item becomes its menu's current object.
        if (item && item->parentObject && item->parentObject->IsA(ID_WINDOW))
            static_cast<UIW_WINDOW*>(item->parentObject)->SetCurrent(item);
        return false;
    case host::MN_OPENED:
        ShowChecks(system, root, menu);
        return false;
    case host::MN_HELP:
        if (item)
            item->HandleEvent(UI_EVENT(EV_HELP));
        return false;
    case host::MN_CLOSED:
        return about == root;
    default:
        return false;
    }
}

bool IsNotification(const UIW_WINDOW& menu, const UI_EVENT& event) {
    return event.type == EV_SYSTEM && menu.systemHandle && event.window == menu.systemHandle &&
           event.message == host::MSG_CONTROL;
}

// Gives a key message to the menu bar's host menu: the bar answers whether it took it (Alt, F10,
// Alt with an item's hot key).
EVENT_TYPE TakeKey(host::WindowSystem* system, host::Handle bar, const UI_EVENT& event) {
    if (!system || !bar || event.message != host::MSG_KEY)
        return EV_NOT_HANDLED;
    return system->SendMessage(bar, host::MSG_KEY, event.param1, event.param2) ? event.type
                                                                               : EV_NOT_HANDLED;
}

// ---- items added or removed while the tree is shown

// The index in host menu `menu` of the item with `id`, filling `found`; MENU_NONE when absent.
host::Param HostIndexOf(host::WindowSystem& system, host::Handle menu, std::uint16_t id,
                        host::MenuItem& found) {
    const host::Param count = system.SendMessage(menu, host::MM_QUERY_ITEM_COUNT);
    for (host::Param index = 0; index < count; ++index)
        if (system.SendMessage(menu, host::MM_QUERY_ITEM, index,
                               reinterpret_cast<host::Param>(&found)) &&
            found.id == id)
            return index;
    return host::MENU_NONE;
}

// Where the items of `menu` are shown: the host menu (the root's own window, or the cascade of
// the item that owns `menu`), its shown tree and its depth; NO_WINDOW while they are not shown.
struct SHOWN_MENU {
    host::Handle handle = host::NO_WINDOW;
    UI_MENU_HOST* tree = nullptr;
    int depth = 0;
};

SHOWN_MENU ShownMenuOf(host::WindowSystem& system, UIW_WINDOW& menu, int depth = 0) {
    if (menu.systemHandle && system.IsWindow(menu.systemHandle)) {
        if (menu.IsA(ID_PULL_DOWN_MENU))
            return {menu.systemHandle, &static_cast<UIW_PULL_DOWN_MENU&>(menu).MenuHost(), 0};
        if (menu.IsA(ID_POP_UP_MENU))
            return {menu.systemHandle, &static_cast<UIW_POP_UP_MENU&>(menu).MenuHost(), 0};
        return {};
    }
    UI_WINDOW_OBJECT* owner = menu.parentObject;
    if (!owner || depth > MAX_CASCADE_DEPTH || !ItemId(owner) || SubmenuOf(owner) != &menu ||
        !owner->parentObject || !owner->parentObject->IsA(ID_WINDOW))
        return {};
    SHOWN_MENU outer =
        ShownMenuOf(system, *static_cast<UIW_WINDOW*>(owner->parentObject), depth + 1);
    host::MenuItem ownerEntry;
    if (!outer.handle ||
        HostIndexOf(system, outer.handle, *ItemId(owner), ownerEntry) == host::MENU_NONE)
        return {};
    return {ownerEntry.submenu, outer.tree, outer.depth + 1};
}

// Shows the owner item of `submenu` again in its host menu, with a cascade made anew for the
// submenu's items (none when it has none).
void ReshowOwner(host::WindowSystem& system, UIW_POP_UP_MENU& submenu) {
    UI_WINDOW_OBJECT* owner = submenu.parentObject;
    if (!owner || !ItemId(owner) || !owner->parentObject || !owner->parentObject->IsA(ID_WINDOW))
        return;
    const SHOWN_MENU outer = ShownMenuOf(system, *static_cast<UIW_WINDOW*>(owner->parentObject));
    host::MenuItem entry;
    const host::Param index =
        outer.handle ? HostIndexOf(system, outer.handle, *ItemId(owner), entry) : host::MENU_NONE;
    if (index == host::MENU_NONE)
        return;
    system.SendMessage(outer.handle, host::MM_DELETE_ITEM, entry.id);
    if (entry.submenu) {
        std::erase(outer.tree->cascades, entry.submenu);
        system.DestroyWindow(entry.submenu);
    }
    InsertItem(system, outer.handle, owner, *outer.tree, outer.depth, index);
}

// The host index an item of `menu` takes: one per item before it.
host::Param ItemIndexIn(UIW_WINDOW& menu, UI_WINDOW_OBJECT* item) {
    host::Param index = 0;
    for (UI_WINDOW_OBJECT* object = menu.First(); object && object != item;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (ItemId(object))
            ++index;
    return index;
}

} // namespace

void ShowAddedMenuItem(UIW_WINDOW& menu, UI_WINDOW_OBJECT* item) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !item || !ItemId(item) || menu.IndexOf(item) < 0)
        return;
    const SHOWN_MENU shown = ShownMenuOf(*system, menu);
    if (shown.handle) {
        InsertItem(*system, shown.handle, item, *shown.tree, shown.depth, ItemIndexIn(menu, item));
        return;
    }
    // The first item of a submenu: its owner item, if shown, opens a cascade from now on.
    if (menu.IsA(ID_POP_UP_MENU) && menu.First() == item && !item->Next())
        ReshowOwner(*system, static_cast<UIW_POP_UP_MENU&>(menu));
}

void ShowSubtractedMenuItem(UIW_WINDOW& menu, std::uint16_t itemId) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !itemId)
        return;
    const SHOWN_MENU shown = ShownMenuOf(*system, menu);
    if (!shown.handle)
        return;
    system->SendMessage(shown.handle, host::MM_DELETE_ITEM, itemId);
    // The last item of a submenu: its owner no longer opens one, and the submenu is gone.
    if (!menu.First() && menu.IsA(ID_POP_UP_MENU) && !menu.systemHandle) {
        ReshowOwner(*system, static_cast<UIW_POP_UP_MENU&>(menu));
        menu.HandleEvent(UI_EVENT(EV_DESTROY));
    }
}

void UI_MENU_HOST::DestroyCascades() {
    host::WindowSystem* system = ScreenHost();
    if (system)
        for (const host::Handle cascade : cascades)
            if (system->IsWindow(cascade))
                system->DestroyWindow(cascade);
    cascades.clear();
}

// ---- UIW_POP_UP_MENU

EVENT_TYPE UIW_POP_UP_MENU::HandleEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    // A submenu is shown as a cascade of its item's menu, never by itself.
    if (parentObject && (event.type == EV_CREATE || event.type == EV_CREATE_SYSTEM_WINDOW))
        return event.type;
    switch (event.type) {
    case EV_CREATE:
        // The host lays out the items: only the menu itself is placed.
        return UI_WINDOW_OBJECT::HandleEvent(event);
    case EV_CREATE_SYSTEM_WINDOW:
        if (!system || !MenuClassesReady(*system))
            return event.type;
        if (CreateSystemWindow(this, _className, host::MENU_CLASS.data(), nullptr, "")) {
            Listen(*system, systemHandle);
            ShowTree(*system, systemHandle, *this, host_);
        }
        return event.type;
    case EV_CURRENT:
        // An opening menu forgets its current item and drops at its place.
        SetCurrent(nullptr);
        if (system && systemHandle &&
            !system->SendMessage(systemHandle, host::MM_QUERY_MENU_MODE)) {
            const int screenHeight = system->ScreenSize().height;
            system->SendMessage(
                systemHandle, host::MM_POPUP,
                host::PackPoint({actualRegion.left, screenHeight - actualRegion.top}));
        }
        return event.type;
    case EV_NON_CURRENT:
        return event.type;
    case EV_DESTROY:
        host_.closing = true;
        host_.DestroyCascades();
        UI_WINDOW_OBJECT::HandleEvent(event);
        host_.closing = false;
        return event.type;
    case EV_SYSTEM:
        if (IsNotification(*this, event)) {
            // A menu of the window manager's list (a top-level menu, or a system button's
            // menu, which keeps its button as parent) that closed leaves the manager (through
            // the queue: the host is still inside the menu's own message).
            if (Notification(*system, *this, event) && !host_.closing && eventQueue &&
                rootManager && rootManager->IndexOf(this) >= 0)
                eventQueue->Put(UI_EVENT(EV_SUBTRACT_OBJECT, 0, this), Q_END);
            return event.type;
        }
        // Input on the menu's own window belongs to the host menu.
        if (systemHandle && event.window == systemHandle)
            return EV_NOT_HANDLED;
        return UIW_WINDOW::HandleEvent(event);
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

// ---- UIW_PULL_DOWN_MENU

EVENT_TYPE UIW_PULL_DOWN_MENU::HandleEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    switch (event.type) {
    case EV_CREATE: {
        HandleEvent(UI_EVENT(EV_CREATE_SYSTEM_WINDOW));
        // The bar lies in the frame, outside the client: it takes none of the client's room.
        actualRegion = clipRegion = {0, 0, -1, -1};
        return event.type;
    }
    case EV_CREATE_SYSTEM_WINDOW: {
        host::Handle frame = host::NO_WINDOW;
        if (parentObject && parentObject->IsA(ID_WINDOW))
            frame = static_cast<UIW_WINDOW*>(parentObject)->frameHandle;
        // Only a framed window has a menu-bar slot.
        if (!system || !frame || !MenuClassesReady(*system))
            return event.type;
        if (!CreateSystemWindow(this, _className, host::MENU_BAR_CLASS.data(), nullptr, "", 0,
                                frame))
            return event.type;
        Listen(*system, systemHandle);
        ShowTree(*system, systemHandle, *this, host_);
        system->SendMessage(frame, host::MSG_FRAME_SET_MENU, systemHandle);
        return event.type;
    }
    case EV_DESTROY:
        host_.DestroyCascades();
        return UI_WINDOW_OBJECT::HandleEvent(event);
    case EV_CURRENT:
    case EV_NON_CURRENT:
    case EV_REDISPLAY:
        if (system && systemHandle)
            system->Invalidate(systemHandle);
        return event.type;
    case EV_SYSTEM:
        if (IsNotification(*this, event)) {
            Notification(*system, *this, event);
            return event.type;
        }
        if (systemHandle && event.window == systemHandle)
            return EV_NOT_HANDLED;
        // A key its window did not use: the bar takes Alt, F10 and Alt with a hot key.
        return TakeKey(system, systemHandle, event);
    case EV_KEY:
        // The hot-key event its window found for Alt with a letter still carries that key,
        // which the bar reads as it reads every Alt key: its item opens in menu mode.
        return event.rawCode == -1 ? TakeKey(system, systemHandle, event) : EV_NOT_HANDLED;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
