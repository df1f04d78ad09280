// The menus: UIW_POP_UP_MENU (a free-standing, dropped or cascaded menu) and UIW_PULL_DOWN_MENU
// (a window's menu bar), both windows, and their items UIW_POP_UP_ITEM and UIW_PULL_DOWN_ITEM,
// both buttons that embed the pop-up menu they open. This module keeps their members, item
// flags and item rules, their construction from item tables, their stored records and the
// requests that route to an item's submenu.
//
// On screen (menu_screen.cpp) the menus are the host's menu controls: a pull-down menu is its
// frame's menu bar, a top-level pop-up menu a host pop-up owned by the window manager's menu
// owner, and items' submenus are cascades; a choice reaches the item as a selection.
#pragma once

#include "controls/button.hpp"
#include "framework/loaded_fields.hpp"

#include "host/message.hpp"

#include <cstdint>
#include <vector>

// ---- item flags (itemFlags of UIW_POP_UP_ITEM)
constexpr std::uint16_t MI_NO_FLAGS = 0x0000;
constexpr std::uint16_t MI_SEPARATOR = 0x0001;
constexpr std::uint16_t MI_MAXIMIZE = 0x0002;
constexpr std::uint16_t MI_MINIMIZE = 0x0004;
constexpr std::uint16_t MI_MOVE = 0x0008;
constexpr std::uint16_t MI_SIZE = 0x0010;
constexpr std::uint16_t MI_SWITCH_TO = 0x0020;
constexpr std::uint16_t MI_RESTORE = 0x0040;
constexpr std::uint16_t MI_CLOSE = 0x0080;
constexpr std::uint16_t MI_CHECK_MARK = 0x0100;
constexpr std::uint16_t MI_SEND_MESSAGE = 0x0200;
constexpr std::uint16_t MI_DISABLED = 0x0400;

// The reserved object numbers of the system-command items.
constexpr std::uint16_t NUMID_OPT_RESTORE = 0xFFEF;
constexpr std::uint16_t NUMID_OPT_MOVE = 0xFFEE;
constexpr std::uint16_t NUMID_OPT_SIZE = 0xFFED;
constexpr std::uint16_t NUMID_OPT_MINIMIZE = 0xFFEC;
constexpr std::uint16_t NUMID_OPT_MAXIMIZE = 0xFFEB;
constexpr std::uint16_t NUMID_OPT_CLOSE = 0xFFEA;
constexpr std::uint16_t NUMID_OPT_SWITCH = 0xFFE9;

// The host windows of one shown menu tree: the root is the menu object's own host window; the
// cascades made for its items' submenus are the root's to destroy. Items get identifiers from
// `nextId` in tree order each time the tree is shown.
struct UI_MENU_HOST {
    UI_MENU_HOST() = default;
    UI_MENU_HOST(const UI_MENU_HOST&) = delete;
    UI_MENU_HOST& operator=(const UI_MENU_HOST&) = delete;
    // A window's destroy event does not reach its menu bar: the cascades go with the menu.
    ~UI_MENU_HOST() { DestroyCascades(); }
    void DestroyCascades();

    std::vector<host::Handle> cascades;
    std::uint16_t nextId = 1;
    // Set while the menu destroys its host windows: their closing is not a user's closing.
    bool closing = false;
};

// ---- UIW_POP_UP_MENU

class UIW_POP_UP_MENU : public UIW_WINDOW {
public:
    static const char _className[];

    UIW_POP_UP_MENU(int left, int top, std::uint16_t windowFlagsGiven,
                    std::uint16_t objectFlags = OF_NO_FLAGS,
                    std::uint16_t objectAdvancedFlags = AF_NO_FLAGS);
    // One UIW_POP_UP_ITEM per row (value, user function, text, item flags) up to the first row
    // without text; object flags OF_FRAMED.
    UIW_POP_UP_MENU(int left, int top, std::uint16_t windowFlagsGiven, const UI_ITEM* items);
    UIW_POP_UP_MENU(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_POP_UP_MENU(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    // Items get the menu-item class number in front of their chain; added or subtracted while
    // the menu is shown, they appear or disappear at once.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object) override;

    // A top-level menu shows itself as a host pop-up when it becomes current and leaves the
    // window manager when it closes; an item's submenu is shown by the item's menu.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // Adds one UIW_POP_UP_ITEM per row of `items` (see the table constructor).
    void AddItems(const UI_ITEM* items);
    // The host windows of the tree while this menu shows it.
    UI_MENU_HOST& MenuHost() { return host_; }

private:
    UI_MENU_HOST host_;
};

// ---- UIW_PULL_DOWN_MENU

class UIW_PULL_DOWN_MENU : public UIW_WINDOW {
public:
    static const char _className[];

    // OF_SUPPORT is always added.
    UIW_PULL_DOWN_MENU(int indentationGiven, std::uint16_t objectFlags = OF_NO_FLAGS,
                       std::uint16_t objectAdvancedFlags = AF_NO_FLAGS);
    // One UIW_PULL_DOWN_ITEM per row (text, user function, value; the row's flags are the
    // window flags of its submenu); object flags OF_SUPPORT | OF_FRAME_AREA | OF_FRAMED.
    UIW_PULL_DOWN_MENU(int indentationGiven, const UI_ITEM* items);
    UIW_PULL_DOWN_MENU(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_PULL_DOWN_MENU(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    // The blank item of the indentation is not part of the record.
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object) override;
    // Becomes its frame's menu bar and takes the keys its window did not use (hot keys).
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // The host windows of the tree while this menu shows it.
    UI_MENU_HOST& MenuHost() { return host_; }

    // Number of blank positions before the first item; not stored.
    std::uint16_t indentation = 0;

private:
    void Initialize();
    UI_MENU_HOST host_;
    // The non-selectable blank item the indentation put in front, or null.
    UI_WINDOW_OBJECT* indentItem = nullptr;
};

// ---- UIW_POP_UP_ITEM

class UIW_POP_UP_ITEM : public UIW_BUTTON {
public:
    static const char _className[];

    UIW_POP_UP_ITEM(const char* textGiven, std::uint16_t itemFlagsGiven = MI_NO_FLAGS,
                    std::uint16_t buttonFlagsGiven = BF_NO_FLAGS,
                    std::uint16_t objectFlags = OF_NO_FLAGS,
                    UI_USER_FUNCTION userFunction = nullptr, std::int32_t valueGiven = 0);
    // A separator.
    UIW_POP_UP_ITEM();
    UIW_POP_UP_ITEM(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_POP_UP_ITEM(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    // Both act on the submenu (a cascade).
    virtual UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object);
    virtual UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object);

    // The item rules: disabled mirror, reserved numbers, the message sender.
    void ApplyItemRules();
    // The window command a system-command item sends, taken as its value when the item is
    // prepared for display: restore -25, move 1013, size 1014, minimize -4, maximize -5,
    // close -11 (first found in that order), shifted 500 away from zero when an ancestor is a
    // root boundary that has a parent (a child window). The value itself for other items.
    std::int32_t SystemCommand();

    std::uint16_t itemFlags = 0;
    // What initialization derived on load from fields read otherwise; stored as read.
    UI_LOADED_FIELDS loadedFields;
    // The cascade this item opens (empty when none); its parent is the item.
    UIW_POP_UP_MENU submenu;
    // The host menu's identifier of the item while its menu is shown; not stored.
    std::uint16_t menuItemId = 0;

private:
    void Initialize();
};

// ---- UIW_PULL_DOWN_ITEM

class UIW_PULL_DOWN_ITEM : public UIW_BUTTON {
public:
    static const char _className[];

    UIW_PULL_DOWN_ITEM(const char* textGiven, std::uint16_t menuFlags = WF_NO_FLAGS,
                       UI_USER_FUNCTION userFunction = nullptr, std::int32_t valueGiven = 0);
    // The submenu gets one UIW_POP_UP_ITEM per row; flag 0x0400 also makes it non-selectable.
    UIW_PULL_DOWN_ITEM(const char* textGiven, std::uint16_t menuFlags, const UI_ITEM* items);
    UIW_PULL_DOWN_ITEM(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_PULL_DOWN_ITEM(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    virtual UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object);
    virtual UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object);

    // The menu that drops down; its parent is the item.
    UIW_POP_UP_MENU submenu;
    // The host menu's identifier of the item while its menu bar is shown; not stored.
    std::uint16_t menuItemId = 0;

private:
    void Initialize();
};

// Requests an item answers through its submenu (shared by both item classes): 1 and 2 try
// the item first; 16 to 21 are the submenu's; 28 answers the submenu; 201 and 202 also go to
// the submenu. Sets `*handled` when the request was one of these.
void* MenuItemRequest(UIW_BUTTON* item, UIW_POP_UP_MENU& submenu, int request, void* data,
                      int classNumberWanted, bool* handled);

// Loads a submenu's window record (no class number in front) as a part of `owner`'s record:
// a failure marks `owner` and its ancestors.
void LoadSubmenu(UI_WINDOW_OBJECT* owner, UIW_POP_UP_MENU& submenu, VSK_STORAGE_READ_ONLY* storage,
                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

// What a shown menu tree does when `menu` (a menu of the tree, or an item's submenu) gained
// `item`: the host menu shows it at its place; a submenu's first item gives its owner item a
// cascade. Nothing while the tree is not shown.
void ShowAddedMenuItem(UIW_WINDOW& menu, UI_WINDOW_OBJECT* item);
// The same after `menu` lost the item that was shown with `itemId`; a submenu that lost its
// last item no longer opens from its owner and gets the destroy event.
void ShowSubtractedMenuItem(UIW_WINDOW& menu, std::uint16_t itemId);
