/*
 * Implements the behaviour window objects inherit: setup, the common stored record, generic
 * requests, user-function calls and the choice of palette. Both public constructors fill flags and
 * regions first, from arguments or through LoadRecord, and then run Q_INITIALIZE, which derives
 * the starting state from those flags. LoadRecord and StoreRecord mirror each other field by
 * field, and a short read stops loading and marks the object and its parents. CallUser guards a
 * user function with ST_BUSY and with a flag the destructor sets, so a callback may delete its own
 * object. The display, managers and default state are static and shared by the whole process.
 */
#include "framework/window_object.hpp"

#include "framework/flag_request.hpp"
#include "framework/object_watch.hpp"
#include "framework/system_window.hpp"
#include "host/window_system.hpp"

#include "intl/map_chars.hpp"
#include "storage/object.hpp"

#include <cstdio>
#include <cstring>

const char UI_WINDOW_OBJECT::_className[] = "UI_WINDOW_OBJECT";

namespace {

// Until an application installs its display, regions convert with the default metrics.
UI_DISPLAY defaultDisplay(0, "", "");

// Null and empty text both become null, so a plain pointer test tells whether a name exists.
// Otherwise the caller owns the new[] copy.
char* CopyText(const char* text) {
    if (!text || !*text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

UI_DISPLAY* UI_WINDOW_OBJECT::screenDisplay = &defaultDisplay;

UI_DISPLAY* UI_WINDOW_OBJECT::DefaultDisplay() {
    return &defaultDisplay;
}
UI_EVENT_MANAGER* UI_WINDOW_OBJECT::eventQueue = nullptr;
UI_WINDOW_MANAGER* UI_WINDOW_OBJECT::rootManager = nullptr;
UI_ERROR_SYSTEM* UI_WINDOW_OBJECT::errorReporter = nullptr;
UI_HELP_STUB* UI_WINDOW_OBJECT::helpProvider = nullptr;
VSK_STORAGE_READ_ONLY* UI_WINDOW_OBJECT::defaultStorage = nullptr;
std::uint16_t UI_WINDOW_OBJECT::defaultState = 0;

host::WindowSystem* ScreenHost() {
    return UI_WINDOW_OBJECT::screenDisplay ? UI_WINDOW_OBJECT::screenDisplay->hostSystem : nullptr;
}

void ScreenBeep() {
    if (host::WindowSystem* system = ScreenHost())
        system->Beep();
}

// Null and empty names fail here, so callers may pass an optional name unchecked. "x_1" passes;
// "1x" and "a-b" do not.
bool IsIdentifier(const char* name) {
    if (!name || !*name || (*name >= '0' && *name <= '9'))
        return false;
    for (const char* c = name; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
              *c == '_'))
            return false;
    return true;
}

// ---- stored fields

bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream,
               std::int16_t* value) {
    // The count must equal the size of the field: a partial read is a failure, and the caller has
    // to stop so that later fields are not read from the wrong position.
    if (stream->ReadInt16(value) == 2)
        return true;
    object->MarkReadError();
    return false;
}

bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream,
               std::uint16_t* value) {
    if (stream->ReadUInt16(value) == 2)
        return true;
    object->MarkReadError();
    return false;
}

bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream,
               std::int32_t* value) {
    if (stream->ReadInt32(value) == 4)
        return true;
    object->MarkReadError();
    return false;
}

bool ReadField(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream, char** text) {
    *text = nullptr;
    // A count below 2 is the failure case for strings; there is no fixed size to compare with, as
    // the numeric overloads have.
    if (stream->ReadNewString(text) >= 2)
        return true;
    object->MarkReadError();
    return false;
}

// ---- construction

UI_WINDOW_OBJECT::UI_WINDOW_OBJECT(int left, int top, int width, int height,
                                   std::uint16_t objectFlags, std::uint16_t objectAdvancedFlags)
    : flags(objectFlags), advancedFlags(objectAdvancedFlags) {
    // Right and bottom are inclusive: left 2 with width 10 gives right 11.
    UI_REGION region{left, top, left + width - 1, top + height - 1};
    // With a negative left or a width of zero or less, right keeps the width exactly as passed:
    // left -1 and width 10 store right 10, not 8. Top and height follow the same rule
    // independently.
    if (left < 0 || width <= 0)
        region.right = width;
    if (top < 0 || height <= 0)
        region.bottom = height;
    actualRegion = storedRegion = region;
    // Must come after flags is set, because Q_INITIALIZE turns the OF_..._AT_START flags into
    // state bits.
    UI_WINDOW_OBJECT::Query(Q_INITIALIZE, nullptr, 0);
}

UI_WINDOW_OBJECT::UI_WINDOW_OBJECT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objectTableUsed,
                                   UI_ITEM* userTableUsed) {
    // The record is read before Q_INITIALIZE for the same reason: the loaded flags decide the
    // starting state. A read error noted here survives the reset.
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objectTableUsed, userTableUsed);
    UI_WINDOW_OBJECT::Query(Q_INITIALIZE, nullptr, 0);
}

UI_WINDOW_OBJECT::~UI_WINDOW_OBJECT() {
    // Non-null only while CallUser is inside the callback; it points at a local of that call,
    // which then returns without touching this object.
    if (deletedWhileCalling_)
        *deletedWhileCalling_ = true;
    UI_OBJECT_WATCH::ObjectDeleted(this);
    // A host window must never outlive the object its procedure hands messages to.
    DestroySystemWindow(this);
    delete[] appDataName;
    delete[] callbackName;
}

// ---- persistence

void UI_WINDOW_OBJECT::LoadRecord(const char*, VSK_STORAGE_READ_ONLY*,
                                  VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM*,
                                  UI_ITEM* userTableUsed) {
    if (!stream) {
        MarkReadError();
        return;
    }
    if (!ReadField(this, stream, &objectNumber))
        return;
    if (stream->ReadString(objectName, NAME_LENGTH) < 2) {
        // A failed read may have left part of a name in the buffer, so it is reset to a valid
        // empty string.
        objectName[0] = '\0';
        MarkReadError();
        return;
    }
    std::uint16_t advanced = 0;
    std::int16_t region[4] = {};
    if (!ReadField(this, stream, &flags) || !ReadField(this, stream, &advanced))
        return;
    for (std::int16_t& value : region)
        if (!ReadField(this, stream, &value))
            return;
    // In edit mode the stored advanced flags are kept aside, so they do not take effect on the
    // object being designed. The process-wide defaultState is tested because a loading constructor
    // has not yet given the object its own state.
    if (defaultState & ST_EDIT_MODE)
        designAdvancedFlags = advanced;
    else
        advancedFlags = advanced;
    storedRegion = actualRegion = {region[0], region[1], region[2], region[3]};
    if (!ReadField(this, stream, &helpTopic) || !ReadField(this, stream, &appFlags) ||
        !ReadField(this, stream, &appStatus))
        return;
    char* dataName = nullptr;
    char* functionName = nullptr;
    if (!ReadField(this, stream, &dataName))
        return;
    appDataName = dataName;
    if (!ReadField(this, stream, &functionName))
        return;
    callbackName = functionName;

    // The file holds names, not pointers. The table passed in wins over the global one, and a name
    // without a row leaves the pointer as it was, while the name itself is kept and can be stored
    // again.
    UI_ITEM* table = userTableUsed ? userTableUsed : userTable;
    if (const UI_ITEM* row = FindItemByName(table, appDataName))
        appData = row->data;
    if (const UI_ITEM* row = FindItemByName(table, callbackName))
        callback = reinterpret_cast<UI_USER_FUNCTION>(row->data);
}

int UI_WINDOW_OBJECT::StoreRecord(const char*, VSK_STORAGE*, VSK_STORAGE_OBJECT* stream,
                                  UI_ITEM* objectTableUsed, UI_ITEM* userTableUsed) {
    if (!stream)
        return 0;
    // Marks this object's class in the object table in use, before anything is written.
    MarkItem(objectTableUsed ? objectTableUsed : objectTable, classNumber);

    UI_ITEM* table = userTableUsed ? userTableUsed : userTable;
    // A pointer set at run time has no name yet, so it is looked up by value in the table. An
    // existing name is never replaced, and a pointer without a row is stored with no name.
    if (appData && !appDataName)
        if (const UI_ITEM* row = FindItemByData(table, appData))
            appDataName = CopyText(row->text);
    if (callback && !callbackName)
        if (const UI_ITEM* row = FindItemByData(table, reinterpret_cast<void*>(callback)))
            callbackName = CopyText(row->text);

    const UI_REGION region = StoredRecordRegion();
    // The counterpart of the split in LoadRecord: an object in edit mode writes back the flags
    // that were set aside, not the ones in force.
    const std::uint16_t advanced = (state & ST_EDIT_MODE) ? designAdvancedFlags : advancedFlags;
    // The order and widths from here on must match LoadRecord exactly, since the record carries no
    // field tags. Coordinates are narrowed to 16 bits.
    stream->WriteUInt16(objectNumber);
    stream->WriteString(objectName);
    stream->WriteUInt16(flags);
    stream->WriteUInt16(advanced);
    stream->WriteInt16(static_cast<std::int16_t>(region.left));
    stream->WriteInt16(static_cast<std::int16_t>(region.top));
    stream->WriteInt16(static_cast<std::int16_t>(region.right));
    stream->WriteInt16(static_cast<std::int16_t>(region.bottom));
    stream->WriteInt16(helpTopic);
    stream->WriteUInt16(appFlags);
    stream->WriteUInt16(appStatus);
    stream->WriteString(appDataName);
    stream->WriteString(callbackName);
    // Single writes are not checked; the stream's error field gives the outcome for the whole
    // record.
    return stream->error;
}

// ---- requests

void* UI_WINDOW_OBJECT::Query(int request, void* data, int classNumberWanted) {
    // Class number 0 addresses whichever class answers. Any other number keeps this class from
    // handing out its flag word when, say, the button's flags were asked for.
    const bool mine = classNumberWanted == 0 || classNumberWanted == ID_WINDOW_OBJECT;
    switch (request) {
    case Q_FIND_NUMBER:
        return data && *static_cast<std::uint16_t*>(data) == objectNumber ? this : nullptr;
    case Q_FIND_NAME:
        return data && VSK_MAP_CHARS::CompareNoCase(static_cast<const char*>(data), objectName) == 0
                   ? this
                   : nullptr;
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // The three requests are consecutive, so the subtraction yields 0 for get, 1 for set and 2
        // for clear. The same scheme serves the state, style and frame words, so their numbers
        // must stay adjacent and in this order.
        return mine ? FlagWordRequest(request - Q_GET_FLAGS, flags, data) : nullptr;
    case Q_GET_STATE:
    case Q_SET_STATE:
    case Q_CLEAR_STATE:
        return FlagWordRequest(request - Q_GET_STATE, state, data);
    case Q_FLAGS_CHANGED:
        // ST_REBUILD is cleared first and set again only if a host window really had to be
        // destroyed, so an object without one is not marked for rebuilding. The style words return
        // to their starting values with it.
        state &= static_cast<std::uint16_t>(~ST_REBUILD);
        if (state & ST_OWNS_SYSTEM_WINDOW) {
            HandleEvent(UI_EVENT(EV_DESTROY));
            systemStyle = WS_VISIBLE_STYLE;
            systemFrameFlags = 0;
            state |= ST_REBUILD;
        }
        return nullptr;
    case Q_REDISPLAY:
        HandleEvent(UI_EVENT(EV_REDISPLAY));
        return nullptr;
    case Q_GET_SYSTEM_STYLE:
    case Q_SET_SYSTEM_STYLE:
    case Q_CLEAR_SYSTEM_STYLE:
        return FlagWordRequest(request - Q_GET_SYSTEM_STYLE, systemStyle, data);
    case Q_GET_FRAME_FLAGS:
    case Q_SET_FRAME_FLAGS:
    case Q_CLEAR_FRAME_FLAGS:
        return FlagWordRequest(request - Q_GET_FRAME_FLAGS, systemFrameFlags, data);
    case Q_INITIALIZE: {
        // Resets the chain to the base class alone; derived classes put their numbers in front
        // afterwards with AddClassNumber. The parent link and host handle are cleared too, so this
        // request is for setup, not for an object already in a window.
        for (std::int16_t& entry : classChain)
            entry = ID_WINDOW_OBJECT;
        classNumber = ID_WINDOW_OBJECT;
        systemHandle = 0;
        parentObject = nullptr;
        currentPalette = nullptr;
        accelerator = 0;
        // A failed load must stay visible to the caller after initialization.
        state = static_cast<std::uint16_t>(defaultState | (state & ST_READ_ERROR));
        fontIndex = 1;
        // A map chosen earlier is kept; only a missing one gets the default.
        if (!colorMap)
            colorMap = defaultColorMap;
        if (flags & OF_INVALID_AT_START)
            state |= ST_INVALID;
        if (flags & OF_UNANSWERED_AT_START)
            state |= ST_UNANSWERED;
        systemStyle = WS_VISIBLE_STYLE;
        systemFrameFlags = 0;
        reservedWord = 0;
        Query(Q_FLAGS_CHANGED, nullptr, 0);
        return nullptr;
    }
    case Q_WRITE_CONSTANTS:
        // Names that are not identifiers would break the generated header: they are left out.
        if (data && objectName[0] && objectNumber < 0xFF00 && IsIdentifier(objectName)) {
            // Converts the object's own name in place, so the object is called by its upper-case
            // name from then on.
            VSK_MAP_CHARS::UpperText(objectName);
            char line[96];
            // The longest line is 19 + 32 + 10 = 61 characters, which fits the buffer. Number 12
            // is written as 0x000C.
            std::snprintf(line, sizeof line, "const VSK_NUMBERID %-32s = 0x%04X;", objectName,
                          static_cast<unsigned>(objectNumber));
            static_cast<VSK_STORAGE_OBJECT*>(data)->WriteString(line);
        }
        return nullptr;
    case Q_WRITE_CALLBACK_NAMES:
        if (data && IsIdentifier(callbackName))
            static_cast<VSK_STORAGE_OBJECT*>(data)->WriteString(callbackName);
        return nullptr;
    case Q_SYSTEM_HANDLE:
        // The handle goes into the caller's variable; the return value is the data pointer, not
        // the handle.
        if (data)
            *static_cast<std::uint32_t*>(data) = systemHandle;
        return data;
    default:
        return nullptr;
    }
}

// ---- the other slots

EVENT_TYPE UI_WINDOW_OBJECT::Paint(const UI_EVENT&, EVENT_TYPE) {
    return 0;
}

void UI_WINDOW_OBJECT::PlaceChild(UI_WINDOW_OBJECT*) {
    // The base class ignores the child and places itself, making all three regions equal to the
    // stored one.
    clipRegion = actualRegion = storedRegion;
}

int UI_WINDOW_OBJECT::Validate(bool) {
    // Zero means valid; CallUser turns any other answer into -1.
    return 0;
}

// ---- class chain, tree, user function

bool UI_WINDOW_OBJECT::IsA(int number) const {
    for (std::int16_t entry : classChain)
        if (entry == number)
            return true;
    return false;
}

int UI_WINDOW_OBJECT::AddClassNumber(int number) {
    // A number already in the chain leaves it unchanged, so repeated calls are harmless. Zero only
    // asks for the most derived class.
    if (number == 0 || IsA(number))
        return number == 0 ? classChain[0] : number;
    // Shifts from the end so that no entry is overwritten before it is copied; the last one drops
    // out. Adding 5 to {18, 18, 18, 18, 18} gives {5, 18, 18, 18, 18}.
    for (int i = CHAIN_LENGTH - 1; i > 0; --i)
        classChain[i] = classChain[i - 1];
    classChain[0] = static_cast<std::int16_t>(number);
    return number;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Root(bool stopAtBoundary) {
    UI_WINDOW_OBJECT* object = this;
    while (object->parentObject) {
        // The boundary object itself is returned, not its parent, and the object the search starts
        // from may already be the boundary.
        if (stopAtBoundary && (object->advancedFlags & AF_ROOT_BOUNDARY))
            break;
        object = object->parentObject;
    }
    return object;
}

void UI_WINDOW_OBJECT::MarkReadError() {
    for (UI_WINDOW_OBJECT* object = this; object; object = object->parentObject)
        object->state |= ST_READ_ERROR;
}

EVENT_TYPE UI_WINDOW_OBJECT::CallUser(const UI_EVENT& event, EVENT_TYPE ccode) {
    // ST_BUSY keeps a callback that triggers another event on the same object from being entered
    // again; such nested calls answer 0.
    if (state & (ST_EDIT_MODE | ST_BUSY))
        return 0;
    state |= ST_BUSY;
    const bool selectable = !(flags & OF_NON_SELECTABLE);
    if (ccode == EV_SELECT && selectable) {
        // Both words start at zero because a class that does not recognise the requested class
        // number leaves them untouched; the test then sees no bits set.
        std::uint16_t buttonFlags = 0;
        Query(Q_GET_FLAGS, &buttonFlags, ID_BUTTON);
        if (parentObject && !(buttonFlags & 0x0001)) {
            std::uint16_t windowFlags = 0;
            parentObject->Query(Q_GET_FLAGS, &windowFlags, ID_WINDOW);
            // With this bit in the parent's flags each selection toggles ST_SELECTED; without it,
            // selecting only ever sets it. The parent is told afterwards, so it sees the new
            // state.
            if (windowFlags & 0x0002)
                state ^= ST_SELECTED;
            else
                state |= ST_SELECTED;
            parentObject->Query(Q_SELECTED, this, 0);
        }
    }
    EVENT_TYPE result = ccode;
    if (callback && selectable) {
        // The callback receives a modifiable copy, so its changes do not reach the caller's event.
        UI_EVENT copy = event;
        bool deleted = false;
        deletedWhileCalling_ = &deleted;
        result = callback(this, copy, ccode);
        // The object no longer exists here: not even ST_BUSY may be cleared.
        if (deleted)
            return result;
        deletedWhileCalling_ = nullptr;
    } else if (ccode == EV_NON_CURRENT || ccode == EV_SELECT) {
        // Without a usable callback, leaving or selecting the object runs its own validation. When
        // a callback ran, its result stands and Validate is not called here.
        result = Validate(true) == 0 ? 0 : -1;
    }
    state &= static_cast<std::uint16_t>(~ST_BUSY);
    return result;
}

// ---- text and accessors

std::uint32_t UI_WINDOW_OBJECT::SetAcceleratorFromText(char* text) {
    accelerator = 0;
    if (!text)
        return 0;
    // Rewrites the caller's text in place, so that '~' is the one marker left to look for: "E&xit"
    // becomes "E~xit" with accelerator 'x'.
    for (char* c = text; *c; ++c)
        if (*c == '&')
            *c = '~';
    for (const char* c = text; *c; ++c) {
        if (*c != '~')
            continue;
        // A doubled marker stands for a literal character and is skipped as a pair: "A~~B~c"
        // yields 'c'. A single marker at the very end gives no accelerator.
        if (c[1] == '~') {
            ++c;
            continue;
        }
        if (c[1]) {
            // The cast to unsigned char keeps characters above 127 from turning negative.
            accelerator = static_cast<std::uint32_t>(
                VSK_MAP_CHARS::ToLower(static_cast<unsigned char>(c[1])));
            break;
        }
    }
    return accelerator;
}

std::uint16_t UI_WINDOW_OBJECT::NumberID(std::uint16_t number) {
    // Zero only reads the number, so it cannot be used to clear it.
    if (number)
        objectNumber = number;
    return objectNumber;
}

const char* UI_WINDOW_OBJECT::StringID(const char* name) {
    if (name) {
        std::strncpy(objectName, name, NAME_LENGTH);
        // strncpy writes no terminator when the name fills all NAME_LENGTH characters.
        objectName[NAME_LENGTH] = '\0';
    }
    return objectName;
}

int UI_WINDOW_OBJECT::Font(int index) {
    // -1 only reads. Otherwise the low 12 bits come from index and bit 0x1000 is kept from the old
    // value: 0x1001 with index 3 becomes 0x1003.
    if (index != -1)
        fontIndex = static_cast<std::uint16_t>((index & 0x0FFF) | (fontIndex & 0x1000));
    return fontIndex;
}

std::uint32_t UI_WINDOW_OBJECT::HotKey(std::uint32_t key) {
    if (key)
        accelerator = key;
    return accelerator;
}

void UI_WINDOW_OBJECT::SetAppDataName(const char* name) {
    delete[] appDataName;
    appDataName = CopyText(name);
}

void UI_WINDOW_OBJECT::SetCallbackName(const char* name) {
    delete[] callbackName;
    callbackName = CopyText(name);
}

// ---- palette

const UI_PALETTE* UI_WINDOW_OBJECT::PaletteFor(EVENT_TYPE ccode, int classNumberWanted) {
    // The first matching case decides the base state, so a non-selectable object never looks
    // current or selected. Other events leave it at 0 unless the parent is current.
    std::uint32_t drawState = 0;
    if (flags & OF_NON_SELECTABLE)
        drawState = PS_NON_SELECTABLE;
    else if (ccode == EV_CURRENT && (state & ST_CURRENT))
        drawState = PS_CURRENT;
    else if (ccode == EV_CURRENT || ccode == EV_DRAW_ACTIVE || ccode == EV_NON_CURRENT)
        drawState = PS_ACTIVE;
    else if (parentObject && (parentObject->state & ST_CURRENT))
        drawState = PS_ACTIVE;
    if ((state & ST_SELECTED) && !(flags & OF_NON_SELECTABLE))
        drawState |= PS_SELECTED;

    int wanted = classNumberWanted;
    // 0 and 2107 both mean the object's own class; 2107 also adds PS_SPECIAL.
    if (wanted == 0 || wanted == 2107) {
        if (wanted == 2107)
            drawState |= PS_SPECIAL;
        wanted = classChain[0];
    }
    // Builds the list of classes to search, from the wanted class down through its bases. With
    // chain {7, 5, 18, 18, 18} and 5 wanted, it becomes {5, 18, 18, 18, 18}. A class not in the
    // chain is followed by 18s only.
    std::int16_t classList[CHAIN_LENGTH] = {18, 18, 18, 18, 18};
    classList[0] = static_cast<std::int16_t>(wanted);
    int start = 0;
    while (start < CHAIN_LENGTH && classChain[start] != wanted)
        ++start;
    for (int i = start + 1, k = 1; i < CHAIN_LENGTH && k < CHAIN_LENGTH; ++i, ++k)
        classList[k] = classChain[i];
    const UI_PALETTE_MAP* row =
        ChoosePalette(colorMap ? colorMap : defaultColorMap, classList, drawState);
    // Points into the palette map and is not owned; null when no row fits, so callers must be
    // ready for that.
    currentPalette = row ? &row->palette : nullptr;
    return currentPalette;
}
