// UIW_WINDOW: the container window. It is a window object and at the same time the list of
// its client objects, and owns a second list of support objects (decorations, bars, the
// geometry manager). It loads and stores itself by resource name with all its children,
// writes the objects the code generator reads, places frame-area children over its free
// regions and moves the current object with Tab, Shift-Tab and the arrow keys.
//
// On screen (window_screen.cpp) a top-level window is a host frame with a client window, a
// child window a host child window; the event manager that produces the logical events is a
// module of its own.
#pragma once

#include "framework/window_object.hpp"

#include <string>

class VSK_LANGUAGE;

// ---- window flags (windowFlags)
constexpr std::uint16_t WF_NO_FLAGS = 0x0000;
constexpr std::uint16_t WF_NO_WRAP = 0x0001;
constexpr std::uint16_t WF_MULTIPLE_SELECT = 0x0002;
constexpr std::uint16_t WF_OWNER_DRAW = 0x0004;
constexpr std::uint16_t WF_AUTO_SORT = 0x0008;
constexpr std::uint16_t WF_MENU = 0x0010;
constexpr std::uint16_t WF_AUTO_SELECT = 0x0020;
constexpr std::uint16_t WF_NO_SCROLL_UPDATE = 0x0100;

// Identifier of every stored window object, and the default directory of windows.
constexpr std::uint16_t UI_WINDOW_OBJECT_ID = 1007;
inline constexpr const char* UI_WINDOW_DIRECTORY = "~UIW_WINDOW";

// A resource name split into the host path of its file (extension ".dat"), the directory
// inside the file ("~UIW_WINDOW" when none is named) and the object name (the file's name
// when none is named).
struct UI_RESOURCE_NAME {
    std::string filePath;
    std::string directory;
    std::string objectName;
};
UI_RESOURCE_NAME SplitResourceName(const char* name);

// Scroll record: position, limits, page and step (used by the scroll bars).
struct UI_SCROLL_INFORMATION {
    std::int16_t current = 0;
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    std::int16_t showing = 0;
    std::int16_t delta = 0;
};

// ---- scroll arithmetic (window_scroll.cpp), free of windows
UI_EVENT::SCROLL ScrollRecord(const UI_SCROLL_INFORMATION& information);
UI_SCROLL_INFORMATION ScrollInformation(const UI_EVENT::SCROLL& record);
// The delta that keeps current + delta within minimum .. maximum (0 for an empty range).
std::int32_t ClampScrollDelta(const UI_SCROLL_INFORMATION& record, std::int32_t delta);

// The extent of a window's client objects (their stored regions) and what scrolling makes of
// it. `left` and `top` start at 32767, `right` and `bottom` at 0, as an empty window has them.
struct UI_SCROLL_EXTENT {
    std::int32_t left = 32767;
    std::int32_t top = 32767;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
struct UI_WINDOW_SCROLL {
    UI_SCROLL_INFORMATION horizontal;
    UI_SCROLL_INFORMATION vertical;
    std::int32_t contentWidth = 0;
    std::int32_t contentHeight = 0;
};
// Both records of a client area `clientWidth` x `clientHeight` showing `extent` at the scroll
// offsets: contents that stick out get one cell width of margin. The deltas are `previous`'s;
// one still 0 (a window never scrolled) becomes a cell, so that a line step always moves.
UI_WINDOW_SCROLL ComputeWindowScroll(UI_SCROLL_EXTENT extent, int clientWidth, int clientHeight,
                                     std::int32_t scrollX, std::int32_t scrollY, int cellWidth,
                                     int cellHeight, const UI_WINDOW_SCROLL& previous);

class UIW_WINDOW : public UI_WINDOW_OBJECT, public UI_LIST {
public:
    static const char _className[];
    // Bound on windows nested inside windows in one load, so that a hostile file cannot
    // exhaust the stack.
    static constexpr int MAX_LOAD_DEPTH = 32;
    // Message numbers of the UIW_WINDOW table for the three load failures.
    static constexpr VSK_NUMBERID MSG_UNKNOWN_OBJECT = 1;
    static constexpr VSK_NUMBERID MSG_OBJECT_NOT_FOUND = 2;
    static constexpr VSK_NUMBERID MSG_FILE_NOT_FOUND = 3;

    // ---- construction
    UIW_WINDOW(int left, int top, int width, int height, std::uint16_t objectFlags = OF_NO_FLAGS,
               std::uint16_t objectAdvancedFlags = AF_NO_FLAGS, std::int16_t help = 0,
               UI_WINDOW_OBJECT* firstObject = nullptr);
    // By name (no stream) or from a stream; a failure leaves ST_READ_ERROR set (see window.cpp).
    UIW_WINDOW(const char* name, VSK_STORAGE_READ_ONLY* storage = nullptr,
               VSK_STORAGE_OBJECT_READ_ONLY* stream = nullptr, UI_ITEM* objects = nullptr,
               UI_ITEM* users = nullptr);
    ~UIW_WINDOW() override;

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_WINDOW(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    // Fills the client with the window's palette background and paints the children that
    // have no host window of their own (window_screen.cpp).
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    void PlaceChild(UI_WINDOW_OBJECT* child) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    // With a name and no stream, stores the whole window under that resource name and, for a
    // named top-level window, the code-generation objects; answers 0 or the error of the
    // file, of a directory, of an object or of the save.
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    virtual EVENT_TYPE ScrollEvent(const UI_EVENT& event);
    // The window's own handling of the scroll events -300 to -308 (window_scroll.cpp): what
    // ScrollEvent of a plain window does, and what a list's ScrollEvent falls back on.
    EVENT_TYPE ScrollWindow(const UI_EVENT& event);
    // Gives a scroll event to ScrollEvent, and to ScrollWindow when ScrollEvent leaves it.
    EVENT_TYPE DispatchScroll(const UI_EVENT& event);
    // The host's wheel message: WHEEL_LINES lines of `lineHeight` pixels a notch through the
    // vertical range (a window's line is a cell, a list's an item). A window with nothing to
    // scroll answers EV_NOT_HANDLED, and the host gives the wheel to the window around it.
    EVENT_TYPE WheelEvent(const UI_EVENT& event, int lineHeight);
    static constexpr int WHEEL_LINES = 3;
    virtual UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object);
    virtual void DestroyClients();
    virtual UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object);
    // ---- on screen (window_screen.cpp)
    // True while the window is on the screen: its host window is made, and it is not in the
    // middle of placing its children (those it gives EV_CREATE itself).
    bool OnScreen() const { return systemHandle && !creatingChildren_; }
    // Puts `child`, an object of this window, on the screen while the window is there: the
    // child gets EV_INITIALIZE and EV_CREATE (its place and host windows), a frame-area child
    // takes its part of the free regions, a selected child in a single-selection window
    // deselects the others, and the current child (or the first that may be, when none is)
    // becomes current and, in a current window, gets EV_CURRENT. AddObject runs it for an
    // object added to a window on the screen, RebuildOnScreen for one a flag change tore down.
    // The window manager's own shows a top-level window.
    virtual void ShowChild(UI_WINDOW_OBJECT* child);
    // An object whose host windows a flag change destroyed (ST_REBUILD) is shown again through
    // the window that holds it in one of its lists, when that window shows its children (for a
    // top-level window: when it is in the window manager); a frame-area object takes the same
    // part of the client again, and the bit is cleared.
    static void RebuildOnScreen(UI_WINDOW_OBJECT* object);
    // Makes a client current as the user does (a click, Tab, an arrow, a hot key): the object
    // that was current receives EV_NON_CURRENT, then the new one EV_CURRENT (which takes the
    // host focus). Nothing happens when the object is already current or cannot be.
    void MakeCurrent(UI_WINDOW_OBJECT* object);
    // Turns a pressed key into the hot-key event (EV_KEY with raw code -1 and the hot key as
    // the key's value): Alt with a key of the hot-key map, or any key under AF_ANY_HOT_KEY. False
    // when the key is no hot key of this window.
    bool HotKeyOf(const UI_EVENT& key, UI_EVENT* hotKey) const;

    // ---- lists
    UI_WINDOW_OBJECT* First() const { return static_cast<UI_WINDOW_OBJECT*>(first); }
    UI_WINDOW_OBJECT* Last() const { return static_cast<UI_WINDOW_OBJECT*>(last); }
    UI_WINDOW_OBJECT* Current() const { return static_cast<UI_WINDOW_OBJECT*>(current); }

    // The text of message `number` of the window's table (the built-in English text when the
    // language manager gives none).
    const char* MessageText(VSK_NUMBERID number);
    // Why the last load failed ("" when it did not), formatted from the window's messages.
    const std::string& ReadErrorText() const { return readErrorText; }
    const char* CompareName() const { return compareName.c_str(); }
    void SetCompareName(const char* name) { compareName = name ? name : ""; }

    // The auto-sort comparison: texts in the host code page, byte by byte, case-sensitive.
    static int CompareTexts(void* listed, void* inserted);

    // ---- members
    std::uint16_t windowFlags = 0;
    UI_LIST supportList;
    UI_REGION_LIST freeRegions;
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    std::int32_t contentWidth = 0;
    std::int32_t contentHeight = 0;
    UI_WINDOW_OBJECT* verticalScroll = nullptr;
    UI_WINDOW_OBJECT* horizontalScroll = nullptr;
    UI_SCROLL_INFORMATION hScroll;
    UI_SCROLL_INFORMATION vScroll;
    UI_WINDOW_OBJECT* defaultButton = nullptr;
    VSK_LANGUAGE* messages = nullptr;
    std::uint32_t frameHandle = 0;
    UI_WINDOW_OBJECT* titleObject = nullptr;

private:
    void Initialize();
    // Marks the window and its ancestors unreadable, with the message's text.
    void FailLoad(VSK_NUMBERID message, const std::string& argument);
    void LoadByName(const char* name, VSK_STORAGE_READ_ONLY* storage, UI_ITEM* objects,
                    UI_ITEM* users);
    int StoreByName(const char* name, VSK_STORAGE* storage, UI_ITEM* objects, UI_ITEM* users);
    int StoreCodeObjects(VSK_STORAGE* storage, UI_ITEM* objects);
    // Passes a writing request (201 to 203) to every support object, then every client.
    void QueryChildren(int request, void* data);
    // Creation, the host window, focus changes and redisplay (window_screen.cpp).
    EVENT_TYPE ScreenEvent(const UI_EVENT& event);
    // After the window's host window was sized: its objects with host windows of their own are
    // placed again as creation placed them, the frame-area ones along the new edges.
    void PlaceAgain();
    EVENT_TYPE MoveCurrent(EVENT_TYPE direction);
    EVENT_TYPE MoveByArrow(EVENT_TYPE direction);
    // The support objects, then the clients: the first whose accelerator is the key takes it.
    EVENT_TYPE HotKeyEvent(const UI_EVENT& event);

    // True when the window is on the screen and shows its children through ShowChild: a list
    // shows its items itself, on its own host window.
    bool ShowsChildren() const { return OnScreen() && !IsA(ID_LIST); }
    // A child just added: shown at once when the window shows its children.
    void ShowAdded(UI_WINDOW_OBJECT* child);

    std::string compareName;
    std::string readErrorText;
    bool creatingChildren_ = false;
};
