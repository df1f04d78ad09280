// UI_WINDOW_OBJECT: the base class of everything shown in a window. It holds the members
// every object shares (numbers, names, flag words, state, regions, parent, help topic, user
// function), answers the generic requests of Query, converts regions between cells,
// mini-cells and pixels, and reads and writes the common stored record every class writes
// first. CreateFromStorage brings a stored object back through the object table.
//
// Containers (window.hpp), constraints (geometry.hpp) and drawing (the display binding) are
// elsewhere. On screen (window_object_event.cpp) the base class places itself when created,
// draws nothing and is shown by its parent's host window.
#pragma once

#include "base/list.hpp"
#include "framework/display.hpp"
#include "framework/event.hpp"
#include "framework/item.hpp"
#include "framework/palette.hpp"
#include "framework/region_list.hpp"
#include "intl/international.hpp"
#include "intl/language.hpp"

#include <cstdint>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;
class VSK_STORAGE_OBJECT;
class VSK_STORAGE_OBJECT_READ_ONLY;
class UI_WINDOW_OBJECT;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;
class UI_ERROR_SYSTEM;
class UI_HELP_STUB;

using VSK_USER_OBJECTID = std::int16_t;

using UI_USER_FUNCTION = EVENT_TYPE (*)(UI_WINDOW_OBJECT* object, UI_EVENT& event,
                                        EVENT_TYPE ccode);
using UI_CREATOR = UI_WINDOW_OBJECT* (*)(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                         VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                         UI_ITEM* users);

// ---- object flags (flags)
constexpr std::uint16_t OF_NO_FLAGS = 0x0000;
constexpr std::uint16_t OF_CENTERED = 0x0001;
constexpr std::uint16_t OF_RIGHT_ALIGNED = 0x0002;
constexpr std::uint16_t OF_FRAMED = 0x0004;
constexpr std::uint16_t OF_STATIC_TEXT = 0x0008;
constexpr std::uint16_t OF_READ_ONLY = 0x0010;
constexpr std::uint16_t OF_SUPPORT = 0x0020;
constexpr std::uint16_t OF_MINICELL = 0x0040;
constexpr std::uint16_t OF_UNANSWERED_AT_START = 0x0080;
constexpr std::uint16_t OF_INVALID_AT_START = 0x0100;
constexpr std::uint16_t OF_FRAME_AREA = 0x0200;
constexpr std::uint16_t OF_NON_SELECTABLE = 0x0400;
constexpr std::uint16_t OF_SELECT_ALL_ON_ENTRY = 0x0800;
constexpr std::uint16_t OF_PIXEL = 0x1000;

// ---- advanced flags (advancedFlags)
constexpr std::uint16_t AF_NO_FLAGS = 0x0000;
constexpr std::uint16_t AF_NON_CURRENT = 0x0002;
constexpr std::uint16_t AF_ROOT_BOUNDARY = 0x4000;

// ---- state (state; never stored)
constexpr std::uint16_t ST_PIXELS = 0x0001;
constexpr std::uint16_t ST_CURRENT = 0x0002;
constexpr std::uint16_t ST_CHANGED = 0x0004;
constexpr std::uint16_t ST_SELECTED = 0x0008;
constexpr std::uint16_t ST_UNANSWERED = 0x0010;
constexpr std::uint16_t ST_INVALID = 0x0020;
constexpr std::uint16_t ST_MAXIMIZED = 0x0040;
constexpr std::uint16_t ST_MINIMIZED = 0x0080;
constexpr std::uint16_t ST_REBUILD = 0x0100;
constexpr std::uint16_t ST_READ_ERROR = 0x0200;
constexpr std::uint16_t ST_OWNS_SYSTEM_WINDOW = 0x0400;
constexpr std::uint16_t ST_SHARED_WINDOW = 0x1000;
constexpr std::uint16_t ST_EDIT_MODE = 0x2000;
constexpr std::uint16_t ST_BUSY = 0x4000;

// ---- requests (Query)
constexpr int Q_FIND_NUMBER = 1;
constexpr int Q_FIND_NAME = 2;
constexpr int Q_GET_FLAGS = 3;
constexpr int Q_SET_FLAGS = 4;
constexpr int Q_CLEAR_FLAGS = 5;
constexpr int Q_FLAGS_CHANGED = 6;
constexpr int Q_GET_STATE = 7;
constexpr int Q_SET_STATE = 8;
constexpr int Q_CLEAR_STATE = 9;
constexpr int Q_REDISPLAY = 10;
constexpr int Q_GET_TEXT = 11;
constexpr int Q_SET_TEXT = 12;
constexpr int Q_COPY_TEXT = 15;
constexpr int Q_FIRST = 16;
constexpr int Q_LAST = 17;
constexpr int Q_CURRENT = 18;
constexpr int Q_FIRST_SUPPORT = 19;
constexpr int Q_LAST_SUPPORT = 20;
constexpr int Q_CURRENT_SUPPORT = 21;
constexpr int Q_GET_DEFAULT_BUTTON = 22;
constexpr int Q_SET_DEFAULT_BUTTON = 23;
constexpr int Q_GET_SYSTEM_STYLE = 106;
constexpr int Q_SET_SYSTEM_STYLE = 107;
constexpr int Q_CLEAR_SYSTEM_STYLE = 108;
constexpr int Q_GET_FRAME_FLAGS = 110;
constexpr int Q_SET_FRAME_FLAGS = 111;
constexpr int Q_CLEAR_FRAME_FLAGS = 112;
constexpr int Q_INITIALIZE = 200;
constexpr int Q_WRITE_CONSTANTS = 201;
constexpr int Q_WRITE_CALLBACK_NAMES = 202;
constexpr int Q_WRITE_COMPARE_NAMES = 203;
constexpr int Q_ACQUIRE_MESSAGES = 204;
// The colour-index image of an icon or a button, which dragging shows beside the pointer.
constexpr int Q_GET_BITMAP_WIDTH = 500;
constexpr int Q_SET_BITMAP_WIDTH = 501;
constexpr int Q_GET_BITMAP_HEIGHT = 502;
constexpr int Q_SET_BITMAP_HEIGHT = 503;
constexpr int Q_GET_BITMAP_ARRAY = 504;
constexpr int Q_SET_BITMAP_ARRAY = 505;
constexpr int Q_SET_VSCROLL = 1000;
constexpr int Q_SET_HSCROLL = 1001;
constexpr int Q_SELECTED = 1002;
constexpr int Q_CLIENT_REGION = 1003;
// data: the UI_ICON_HANDLE a window's frame shows while the window is minimized.
constexpr int Q_SET_ICON = 1101;
constexpr int Q_SET_TITLE = 1107;
constexpr int Q_SYSTEM_HANDLE = 1108;

// The host's visible-window style bit, which every rebuild of the host window starts from.
constexpr std::uint32_t WS_VISIBLE_STYLE = 0x80000000u;

class UI_WINDOW_OBJECT : public UI_ELEMENT, public VSK_INTERNATIONAL {
public:
    static constexpr int NAME_LENGTH = 32;
    static constexpr int CHAIN_LENGTH = 5;
    static const char _className[];

    // ---- construction
    UI_WINDOW_OBJECT(int left, int top, int width, int height, std::uint16_t objectFlags,
                     std::uint16_t objectAdvancedFlags);
    // Reads the common record from `stream` (a failed read leaves ST_READ_ERROR set).
    UI_WINDOW_OBJECT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);
    UI_WINDOW_OBJECT(const UI_WINDOW_OBJECT&) = delete;
    UI_WINDOW_OBJECT& operator=(const UI_WINDOW_OBJECT&) = delete;
    ~UI_WINDOW_OBJECT() override;

    // ---- the ten virtual slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    virtual EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode);
    virtual EVENT_TYPE HandleEvent(const UI_EVENT& event);
    virtual void PlaceChild(UI_WINDOW_OBJECT* child);
    virtual int Validate(bool processed);
    virtual UI_CREATOR CreatorFunction() const { return New; }
    // Reads this class's stored record. A failed or short read sets ST_READ_ERROR and stops:
    // no later field is read, so nothing is read out of step.
    virtual void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                            VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);
    // Writes this class's stored record; 0, or the stream's error when a write failed.
    virtual int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                            UI_ITEM* objects, UI_ITEM* users);

    // ---- creation from storage
    // With a name and no stream: loads the window of that resource name (null when its file
    // cannot be opened or the load fails). Otherwise reads a class number from `stream` and
    // creates the object through the first object-table row of that number; null when no
    // row holds it, when the number is a constraint class, or when the read fails.
    static UI_WINDOW_OBJECT* CreateFromStorage(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                               VSK_STORAGE_OBJECT_READ_ONLY* stream,
                                               UI_ITEM* objects, UI_ITEM* users);
    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return CreateFromStorage(name, storage, stream, objects, users);
    }

    // ---- class chain, tree, user function
    bool IsA(int number) const;
    int AddClassNumber(int number);
    UI_WINDOW_OBJECT* Root(bool stopAtBoundary = false);
    EVENT_TYPE CallUser(const UI_EVENT& event, EVENT_TYPE ccode);
    // Sets ST_READ_ERROR on this object and every ancestor (a failed load marks the chain).
    void MarkReadError();

    // ---- regions
    // From the object's unit to pixels, as placement does (see window_object_region.cpp).
    void ConvertRegion(UI_REGION& region, bool keepSpacing);
    // The region the common record stores, in the object's unit.
    UI_REGION StoredRecordRegion() const;
    // On EV_INITIALIZE: an object of a window without a number takes the next number of its
    // root window (and the name "FIELD_n" when it has none), so that constraints and stores
    // can find it; its stored region becomes pixels, as constraints and placing expect.
    void PrepareForDisplay();
    // On EV_CREATE: the stored region in pixels, then placed by the parent (a top-level
    // object takes its stored region).
    void PlaceOnScreen();

    // ---- text, accessors
    std::uint32_t SetAcceleratorFromText(char* text);
    std::uint16_t NumberID(std::uint16_t number = 0);
    // Copies at most NAME_LENGTH characters; a longer name is cut there.
    const char* StringID(const char* name = nullptr);
    int Font(int index = -1);
    std::uint32_t HotKey(std::uint32_t key = 0);
    const char* AppDataName() const { return appDataName; }
    const char* CallbackName() const { return callbackName; }
    // Replaces the owned names (null clears them).
    void SetAppDataName(const char* name);
    void SetCallbackName(const char* name);

    // ---- palette
    // The palette for drawing with `ccode`; `classNumberWanted` 0 means the object's own class.
    const UI_PALETTE* PaletteFor(EVENT_TYPE ccode, int classNumberWanted);

    // ---- members, in declared order
    const void* eventMap = nullptr;
    const void* keyMap = nullptr;
    const UI_PALETTE_MAP* colorMap = nullptr;
    std::uint32_t systemHandle = 0;
    std::uint16_t flags = 0;
    std::uint16_t advancedFlags = 0;
    std::uint16_t designAdvancedFlags = 0;
    std::uint16_t state = 0;
    UI_REGION actualRegion;
    UI_REGION storedRegion;
    UI_WINDOW_OBJECT* parentObject = nullptr;
    std::int16_t helpTopic = 0;
    std::uint16_t appFlags = 0;
    std::uint16_t appStatus = 0;
    void* appData = nullptr;
    UI_USER_FUNCTION callback = nullptr;
    std::int16_t classNumber = ID_WINDOW_OBJECT;
    std::uint16_t objectNumber = 0;
    char objectName[NAME_LENGTH + 1] = {};
    std::int16_t classChain[CHAIN_LENGTH] = {18, 18, 18, 18, 18};
    std::uint32_t accelerator = 0;
    std::uint16_t fontIndex = 1;
    const UI_PALETTE* currentPalette = nullptr;
    UI_REGION clipRegion;
    std::uint32_t systemStyle = 0;
    std::uint32_t systemFrameFlags = 0;
    std::uint32_t reservedWord = 0;

    // ---- process-wide
    static UI_DISPLAY* screenDisplay;
    // The display in force until an application installs its own: default metrics, no host.
    static UI_DISPLAY* DefaultDisplay();
    static UI_EVENT_MANAGER* eventQueue;
    static UI_WINDOW_MANAGER* rootManager;
    // Either may be null: fields then skip their reports, and help does nothing.
    static UI_ERROR_SYSTEM* errorReporter;
    static UI_HELP_STUB* helpProvider;
    // The resource file in which buttons and icons look for their images when they were not
    // loaded from a file that held them (the designer sets it to the file it is loading from).
    static VSK_STORAGE_READ_ONLY* defaultStorage;
    static std::uint16_t defaultState;
    // Defined apart (default_tables.cpp) so that generated source may define them instead.
    static UI_ITEM* objectTable;
    static UI_ITEM* userTable;

protected:
    // For derived loading constructors: members at their defaults, nothing read.
    struct NO_LOAD {};
    explicit UI_WINDOW_OBJECT(NO_LOAD) {}

private:
    void NumberAutomatically();
    void StoredRegionToPixels();

    char* appDataName = nullptr;
    char* callbackName = nullptr;
    // Set while a user function runs: the destructor marks it, so that CallUser does not touch
    // an object its user function deleted (by closing its window, say).
    bool* deletedWhileCalling_ = nullptr;
};

// The host window system behind the screen display; null while the display has none (the
// default display, a headless test). Every object that talks to the host asks here, so that no
// caller forgets one of the two checks.
host::WindowSystem* ScreenHost();
// Sounds the host's beep (the alarm before a question or a report); silent without a host.
void ScreenBeep();

// True for a C++ identifier of ASCII letters, digits and '_' not starting with a digit: only
// such names are written into the objects the code generator turns into source.
bool IsIdentifier(const char* name);

// Reads one stored field; false (and ST_READ_ERROR on `object`) when the stream could not
// give all of it. Derived records use these so that every class stops at the first failure.
bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream, std::int16_t* value);
bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream,
               std::uint16_t* value);
bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream, std::int32_t* value);
// An owned string (new[]; null when empty), bounded by the stream's own string limit.
bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream, char** text);
