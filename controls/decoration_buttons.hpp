// The decorations of a framed window: UIW_BORDER, UIW_TITLE, UIW_MAXIMIZE_BUTTON,
// UIW_MINIMIZE_BUTTON and UIW_SYSTEM_BUTTON. Each has a fixed object number and name, is a
// support object in the frame that never becomes current, and stores almost nothing: a window's
// decorations come back from their class numbers, the title's text and the system button's
// flags and menu. This module keeps their fixed values, records and data requests.
//
// On screen (decoration_event.cpp) they draw nothing themselves: each asks its window for the
// host frame's part it stands for (sizing border, title bar, minimize and maximize buttons,
// system menu) and the frame draws it and sends its commands.
#pragma once

#include "controls/menus.hpp"

class VSK_LANGUAGE;

// The system button's flags (systemFlags): the host's own system menu is used unchanged, and
// no menu is stored.
constexpr std::uint16_t SYF_NO_FLAGS = 0x0000;
constexpr std::uint16_t SYF_GENERIC = 0x0001;

constexpr std::uint16_t NUMID_BORDER = 0xFFFF;
constexpr std::uint16_t NUMID_MAXIMIZE = 0xFFFE;
constexpr std::uint16_t NUMID_MINIMIZE = 0xFFFD;
constexpr std::uint16_t NUMID_SYSTEM = 0xFFFC;
constexpr std::uint16_t NUMID_TITLE = 0xFFFB;

// ---- UIW_BORDER

// Its record is empty: the loading constructor reads nothing and a store writes nothing but
// marks the object table. Its width is the host's sizing-border width, one value for every
// window: setting it changes the borders of the windows shown and of those made later.
class UIW_BORDER : public UI_WINDOW_OBJECT {
public:
    static const char _className[];
    // The widest border the host's frames take.
    static constexpr int MAX_WIDTH = 32;

    // The sizing border's width in pixels (0 without a host).
    static int Width();
    // Sets it (below 1 becomes 1, above MAX_WIDTH becomes MAX_WIDTH) for every window, and
    // lays out again the frames of the windows shown; nothing without a host.
    static void SetWidth(int width);

    UIW_BORDER();
    UIW_BORDER(const char* name, VSK_STORAGE_READ_ONLY* storage,
               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_BORDER(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE ccode) override { return ccode; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
};

// ---- UIW_TITLE

// Its record is the text alone; position and flags come from the class.
class UIW_TITLE : public UIW_BUTTON {
public:
    static const char _className[];

    explicit UIW_TITLE(const char* textGiven, std::uint16_t objectFlags = OF_CENTERED);
    UIW_TITLE(const char* name, VSK_STORAGE_READ_ONLY* storage,
              VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_TITLE(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE ccode) override { return ccode; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;

    // Puts the text on the window's host frame as its title (when the frame exists).
    void ShowTitle();
};

// ---- UIW_MAXIMIZE_BUTTON and UIW_MINIMIZE_BUTTON

// The two frame buttons differ only in their fixed values; records are empty.
class UIW_FRAME_BUTTON : public UIW_BUTTON {
public:
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE ccode) override { return ccode; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;

protected:
    struct FIXED {
        std::int16_t classNumber;
        std::uint16_t objectNumber;
        const char* objectName;
        std::int32_t command;
        std::uint32_t accelerator;
    };
    UIW_FRAME_BUTTON(const FIXED& fixedGiven, std::uint16_t buttonFlagsGiven);

private:
    void Initialize();
    FIXED fixed;
};

class UIW_MAXIMIZE_BUTTON : public UIW_FRAME_BUTTON {
public:
    static const char _className[];

    explicit UIW_MAXIMIZE_BUTTON(std::uint16_t buttonFlagsGiven = BF_NO_FLAGS);
    UIW_MAXIMIZE_BUTTON(const char* name, VSK_STORAGE_READ_ONLY* storage,
                        VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_MAXIMIZE_BUTTON(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }
};

class UIW_MINIMIZE_BUTTON : public UIW_FRAME_BUTTON {
public:
    static const char _className[];

    explicit UIW_MINIMIZE_BUTTON(std::uint16_t buttonFlagsGiven = BF_NO_FLAGS);
    UIW_MINIMIZE_BUTTON(const char* name, VSK_STORAGE_READ_ONLY* storage,
                        VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_MINIMIZE_BUTTON(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }
};

// ---- UIW_SYSTEM_BUTTON

// Record: systemFlags (16-bit unsigned), then, unless SYF_GENERIC, the window record of its
// menu (no class number in front).
class UIW_SYSTEM_BUTTON : public UIW_BUTTON {
public:
    static const char _className[];

    explicit UIW_SYSTEM_BUTTON(std::uint16_t systemFlagsGiven = SYF_GENERIC);
    // One UIW_POP_UP_ITEM per row (value, user function, text, item flags) up to a row
    // without text.
    explicit UIW_SYSTEM_BUTTON(const UI_ITEM* items);
    UIW_SYSTEM_BUTTON(const char* name, VSK_STORAGE_READ_ONLY* storage,
                      VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);
    ~UIW_SYSTEM_BUTTON() override;

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_SYSTEM_BUTTON(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE ccode) override { return ccode; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    // Both act on the menu.
    virtual UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object);
    virtual UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object);

    std::uint16_t systemFlags = 0;
    // The system menu; its parent is the button.
    UIW_POP_UP_MENU menu;
    // The "UIW_SYSTEM_BUTTON" message table (the texts of the host menu's items), or null.
    VSK_LANGUAGE* messages = nullptr;

    // Shows the system menu: with a menu of its own, as a temporary pop-up of the window
    // manager under the frame's system-menu box; with SYF_GENERIC, the frame's own menu.
    void OpenMenu();
    // Whether the menu stands in the window manager's list now.
    bool MenuShown() const;

private:
    void Initialize();
    // With a menu of its own (no SYF_GENERIC), the frame's system menu items are replaced by
    // the menu's window commands.
    void ReplaceFrameItems();
    // Puts the button between the frame and its procedure, so that a click on the frame's
    // system-menu box opens the button's own menu.
    void HookFrame();
};

// Forgets `button` in the frames it stands between (its destructor calls it).
void UnhookSystemButton(const UIW_SYSTEM_BUTTON* button);
