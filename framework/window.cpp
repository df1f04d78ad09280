/*
 * Builds, loads, stores and queries a container window that keeps two lists: support objects in
 * supportList and clients in its own UI_LIST base. LoadRecord and StoreRecord are mirror images,
 * and AddObject sorts loaded children back into the two lists by OF_SUPPORT. Requests arrive
 * through Query, which answers from the window's own fields, searches or informs the children, or
 * falls back on the base class. Both constructors finish their set-up with Q_INITIALIZE, which
 * ends in Initialize. SubtractObject and DestroyClients clear the pointers that the window and its
 * geometry managers hold to departing objects, while PlaceChild turns stored regions into actual
 * ones.
 */
#include "framework/window.hpp"

#include "framework/flag_request.hpp"
#include "framework/geometry.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"
#include "host/controls/frame.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"
#include "intl/map_chars.hpp"
#include "intl/message_tables.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

// Also the key under which the message table and the built-in messages are looked up, so changing
// it here alone would lose the texts.
const char UIW_WINDOW::_className[] = "UIW_WINDOW";

// ---- construction

UIW_WINDOW::UIW_WINDOW(int left, int top, int width, int height, std::uint16_t objectFlags,
                       std::uint16_t objectAdvancedFlags, std::int16_t help,
                       UI_WINDOW_OBJECT* firstObject)
    : UI_WINDOW_OBJECT(left, top, width, height, objectFlags, objectAdvancedFlags) {
    // Initialize clears titleObject and the scroll bar pointers, so it has to run before the first
    // object is added.
    helpTopic = help;
    Query(Q_INITIALIZE, nullptr, 0);
    if (firstObject) {
        // AddObject chooses the list by this flag; without it the first object would become a
        // client.
        firstObject->flags |= OF_SUPPORT;
        AddObject(firstObject);
    }
}

UIW_WINDOW::UIW_WINDOW(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objectTableUsed,
                       UI_ITEM* userTableUsed)
    : UI_WINDOW_OBJECT(NO_LOAD{}) {
    // A default extent that stands until the load replaces it, so that a load stopping early still
    // leaves a region.
    storedRegion = actualRegion = {0, 0, 40, 10};
    if (name && !stream) {
        // The load installs the stored mini-cell scale; the display keeps its own afterwards,
        // whether the load succeeded or not.
        const UI_DISPLAY_METRICS::MINI_SCALE saved = screenDisplay->MiniScale();
        LoadByName(name, storage, objectTableUsed, userTableUsed);
        Query(Q_INITIALIZE, nullptr, 0);
        screenDisplay->SetMiniScale(saved);
        return;
    }
    // The name goes in as null because a given stream takes precedence; LoadRecord then reads the
    // stream directly.
    LoadRecord(nullptr, storage, stream, objectTableUsed, userTableUsed);
    // Runs after the record because Initialize looks at windowFlags, which the record supplies.
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_WINDOW::~UIW_WINDOW() {
    // The frame and client go first, while this is still a whole window (the base class's
    // destructor could not reach the frame handle).
    DestroySystemWindow(this);
    // Pairs with the single acquisition in Q_ACQUIRE_MESSAGES, which keeps the table in this
    // member and does not acquire it twice.
    if (messages)
        languageManager.Release(messages);
    // The support list goes first (it is a member), so the geometry manager never outlives
    // the clients it points at; the clients go with the UI_LIST base.
}

// Reached through Q_INITIALIZE after the base class has done its part. On a load it runs last, so
// WF_AUTO_SORT replaces a compare function that LoadRecord found by name.
void UIW_WINDOW::Initialize() {
    if (!messages)
        Query(Q_ACQUIRE_MESSAGES, nullptr, 0);
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_WINDOW));
    fontIndex = 2;
    if (windowFlags & WF_AUTO_SORT)
        compare = CompareTexts;
    scrollX = scrollY = contentWidth = contentHeight = 0;
    hScroll = vScroll = {};
    frameHandle = 0;
    // These point at objects the lists own, so clearing them frees nothing.
    titleObject = verticalScroll = horizontalScroll = nullptr;
}

// Tries the acquired table first, then the built-in entries, and ends with an empty string, so the
// answer is not null and can go straight to the formatter.
const char* UIW_WINDOW::MessageText(VSK_NUMBERID number) {
    if (!messages)
        Query(Q_ACQUIRE_MESSAGES, nullptr, 0);
    if (messages)
        if (const char* text = messages->MessageText(number))
            return text;
    // The built-in array ends at the entry whose text is null.
    for (const VSK_MESSAGE_ENTRY* entry = VSK_BuiltInMessages(_className); entry && entry->text;
         ++entry)
        if (entry->number == number)
            return entry->text;
    return "";
}

void UIW_WINDOW::FailLoad(VSK_NUMBERID message, const std::string& argument) {
    // The text may come from a translated table: the bounded formatter takes only the one
    // text argument given, whatever conversions the table's text holds.
    const VSK_FORMAT_ARGUMENT arguments[] = {argument.c_str()};
    readErrorText = VSK_FormatString(MessageText(message), arguments);
    MarkReadError();
}

// ---- the stored record

namespace {

// Depth of windows being loaded inside one another right now (single-threaded library).
int loadDepth = 0;

// Counts by scope, so that the early returns in LoadRecord also give their level back. A missed
// decrement would make later, shallow loads fail.
struct DEPTH_GUARD {
    DEPTH_GUARD() { ++loadDepth; }
    ~DEPTH_GUARD() { --loadDepth; }
};

} // namespace

// Reads the base fields, a 16-bit child count, the children with their class numbers, windowFlags
// and the compare name. The order must match StoreRecord. Children read before a failure stay in
// the window, which is then marked unreadable.
void UIW_WINDOW::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                            VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objectTableUsed,
                            UI_ITEM* userTableUsed) {
    if (name && !stream) {
        LoadByName(name, storage, objectTableUsed, userTableUsed);
        return;
    }
    // Taken after the by-name branch, so forwarding a name does not count as a level of its own.
    DEPTH_GUARD depth;
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objectTableUsed, userTableUsed);
    if (state & ST_READ_ERROR)
        return;
    // The outermost window is level 1, so level 32 still loads and level 33 is refused. The test
    // comes before the child count is read, so the refused window creates no children.
    if (loadDepth > MAX_LOAD_DEPTH) {
        MarkReadError();
        return;
    }
    std::int16_t count = 0;
    if (!ReadField(this, stream, &count))
        return;
    if (count < 0) {
        MarkReadError();
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Worked out before the read moves the position, to tell an unknown class from a cut-off
        // record. In a stream of 100 bytes, position 98 still holds a two-byte class number (98 +
        // 2 <= 100), so a missing object means an unknown class; position 99 does not, and gives a
        // plain read error.
        const bool numberPresent = stream->position + 2 <= stream->Size();
        UI_WINDOW_OBJECT* object =
            CreateFromStorage(nullptr, storage, stream, objectTableUsed, userTableUsed);
        if (!object) {
            if (numberPresent && !stream->error)
                FailLoad(MSG_UNKNOWN_OBJECT, "");
            else
                MarkReadError();
            return;
        }
        // The object is added even when its own load failed, so that the window owns it and
        // destroys it with the rest; only then does the window give up.
        const bool failed = (object->state & ST_READ_ERROR) != 0;
        AddObject(object);
        if (failed) {
            MarkReadError();
            return;
        }
    }
    char* nameRead = nullptr;
    if (!ReadField(this, stream, &windowFlags) || !ReadField(this, stream, &nameRead))
        return;
    // A null name counts as empty. The string read belongs to this method, which copies it before
    // deleting it.
    compareName = nameRead ? nameRead : "";
    delete[] nameRead;
    if (compareName.empty())
        return;
    // Compare functions sit among the user functions; rows are tried up to one without data.
    UI_ITEM* table = userTableUsed ? userTableUsed : userTable;
    // The caller's table takes precedence over the global one. Rows without text are skipped, case
    // is ignored and the first match wins; with no match, compare stays as it was.
    for (UI_ITEM* row = table; row && row->value != ID_END && row->data; ++row)
        if (row->text && VSK_MAP_CHARS::CompareNoCase(row->text, compareName.c_str()) == 0) {
            compare = reinterpret_cast<UI_COMPARE>(row->data);
            break;
        }
}

// With a name and no stream the work goes to StoreByName; with neither, nothing is written and the
// answer is 0.
int UIW_WINDOW::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                            UI_ITEM* objectTableUsed, UI_ITEM* userTableUsed) {
    if (name && !stream)
        return StoreByName(name, storage, objectTableUsed, userTableUsed);
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objectTableUsed, userTableUsed);
    // One count covers both lists: 2 support objects and 3 clients are stored as 5. Support
    // objects are written first, and the loader tells them apart by their flags rather than by
    // position.
    const int count = supportList.Count() + UI_LIST::Count();
    stream->WriteInt16(static_cast<std::int16_t>(count));
    for (UI_LIST* list : {&supportList, static_cast<UI_LIST*>(this)})
        for (UI_ELEMENT* element = list->First(); element; element = element->Next()) {
            auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
            // The class number precedes the child's record because the loader needs it to pick the
            // class to create.
            stream->WriteInt16(object->classNumber);
            object->StoreRecord(nullptr, storage, stream, objectTableUsed, userTableUsed);
        }
    stream->WriteUInt16(windowFlags);
    stream->WriteString(compareName.c_str());
    return stream->error;
}

// ---- requests

void UIW_WINDOW::QueryChildren(int request, void* data) {
    // The cast to UI_LIST picks the window's own client list, so one loop serves both lists,
    // support objects first.
    for (UI_LIST* list : {&supportList, static_cast<UI_LIST*>(this)})
        for (UI_ELEMENT* element = list->First(); element; element = element->Next())
            element->Query(request, data, 0);
}

// Requests that concern the window's own state are answered here; the rest go to the base class.
// Several setters store the pointer in `data` without taking ownership of it.
void* UIW_WINDOW::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_FIND_NUMBER:
    case Q_FIND_NAME: {
        // The window itself is tried before its children, so on a duplicate number or name the
        // outer object wins.
        if (void* found = UI_WINDOW_OBJECT::Query(request, data, 0))
            return found;
        // Numbers from 0xFF00 up are matched against direct children only. The qualified base call
        // below bypasses a nested window's own search: 0xFF01 inside a child window is not found
        // from here, while 0x0012 would be.
        const bool fixed =
            request == Q_FIND_NUMBER && data && *static_cast<std::uint16_t*>(data) >= 0xFF00;
        for (UI_LIST* list : {&supportList, static_cast<UI_LIST*>(this)})
            for (UI_ELEMENT* element = list->First(); element; element = element->Next()) {
                auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
                void* found = fixed ? object->UI_WINDOW_OBJECT::Query(request, data, 0)
                                    : object->Query(request, data, 0);
                if (found)
                    return found;
            }
        return nullptr;
    }
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // Only a request made for ID_WINDOW reaches windowFlags; other class numbers mean a flag
        // word of the base class.
        if (classNumberWanted != ID_WINDOW)
            return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        // The request is passed as its distance from Q_GET_FLAGS, so the numbering of the three
        // requests must stay in step with FlagWordRequest.
        return FlagWordRequest(request - Q_GET_FLAGS, windowFlags, data);
    case Q_FLAGS_CHANGED: {
        // A page of a notebook leaves the whole change to the notebook and does nothing itself.
        if (parentObject && parentObject->IsA(ID_NOTEBOOK))
            return parentObject->Query(request, data, classNumberWanted);
        // A top-level window's frame going away must not let the host bring the window
        // behind it to the front of the manager's list; it is built again where it stands
        // now, which the user may have moved it to.
        std::optional<UI_WINDOW_MANAGER::ARRANGING> arranging;
        // Held in an optional so that it lasts to the end of this case, covering both the teardown
        // and the rebuild; a child window does not need it.
        if (!parentObject && rootManager)
            arranging.emplace(*rootManager);
        if (!parentObject && (state & ST_OWNS_SYSTEM_WINDOW)) {
            // The region must be read before the base class handles the change, while the host
            // window still exists. It is copied to storedRegion because PlaceChild places a
            // parentless window from there.
            ReadSystemRegion(this);
            storedRegion = actualRegion;
        }
        UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        if (state & ST_REBUILD)
            RebuildOnScreen(this);
        return nullptr;
    }
    case Q_GET_TEXT:
    case Q_SET_TEXT:
    case Q_COPY_TEXT: {
        void* answer = nullptr;
        // The window's text lives in its title and icon objects. Reading stops at the first one
        // found, while setting goes on so that title and icon show the same text. Without either,
        // the answer is null.
        for (UI_ELEMENT* element = supportList.First(); element; element = element->Next()) {
            auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
            if (!object->IsA(ID_TITLE) && !object->IsA(ID_ICON))
                continue;
            answer = object->Query(request, data, 0);
            if (request != Q_SET_TEXT)
                return answer;
        }
        return answer;
    }
    case Q_FIRST:
        return First();
    case Q_LAST:
        return Last();
    case Q_CURRENT:
        return Current();
    case Q_FIRST_SUPPORT:
        return supportList.First();
    case Q_LAST_SUPPORT:
        return supportList.Last();
    case Q_CURRENT_SUPPORT:
        return supportList.Current();
    case Q_GET_DEFAULT_BUTTON:
        return defaultButton;
    case Q_SET_DEFAULT_BUTTON:
        defaultButton = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_INITIALIZE:
        UI_WINDOW_OBJECT::Query(Q_INITIALIZE, data, 0);
        Initialize();
        return nullptr;
    case Q_WRITE_CONSTANTS:
    case Q_WRITE_CALLBACK_NAMES:
        UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        QueryChildren(request, data);
        return nullptr;
    case Q_WRITE_COMPARE_NAMES:
        // Names that are not identifiers are left out of what the code generator reads, but the
        // children are still asked.
        if (data && IsIdentifier(compareName.c_str()))
            static_cast<VSK_STORAGE_OBJECT*>(data)->WriteString(compareName.c_str());
        QueryChildren(request, data);
        return nullptr;
    case Q_ACQUIRE_MESSAGES:
        if (!messages)
            messages = VSK_AcquireMessages(_className);
        return messages;
    case Q_SET_VSCROLL:
        verticalScroll = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_SET_HSCROLL:
        horizontalScroll = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_SELECTED:
        // `data` is the object just selected and is the one left alone. In a single-selection
        // window the other selected clients lose the bit and are redrawn; a null `data` would
        // deselect them all.
        if (!(windowFlags & WF_MULTIPLE_SELECT))
            for (UI_WINDOW_OBJECT* object = First(); object;
                 object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
                if (object != data && (object->state & ST_SELECTED)) {
                    object->state &= static_cast<std::uint16_t>(~ST_SELECTED);
                    object->Query(Q_REDISPLAY, nullptr, 0);
                }
        return nullptr;
    case Q_CLIENT_REGION:
        // While no free region has been set up, the whole actual region serves as the answer.
        if (data)
            *static_cast<UI_REGION*>(data) =
                freeRegions.First() ? freeRegions.First()->region : actualRegion;
        return data;
    case Q_SET_TITLE:
        titleObject = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_SET_ICON:
        // Display icons are host pointers: the frame draws the pointer's picture when minimized.
        if (host::WindowSystem* system = ScreenHost(); data && system && frameHandle)
            system->SendMessage(frameHandle, host::MSG_FRAME_SET_ICON,
                                *static_cast<const std::uint32_t*>(data));
        return data;
    case Q_SYSTEM_HANDLE:
        // A top-level window has a frame around its client, and the frame's handle is preferred;
        // without a frame the window's own handle is given.
        if (data)
            *static_cast<std::uint32_t*>(data) = frameHandle ? frameHandle : systemHandle;
        return data;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}

// ---- children

UI_WINDOW_OBJECT* UIW_WINDOW::AddObject(UI_WINDOW_OBJECT* object) {
    // Adding the object that is already current in this window changes nothing, and null is handed
    // back.
    if (!object || (object == current && object->parentObject == this))
        return object;
    object->parentObject = this;
    if (object->flags & OF_SUPPORT) {
        // A support object already listed is neither added nor shown a second time.
        if (!supportList.Contains(object)) {
            supportList.Add(object);
            ShowAdded(object);
        }
        return object;
    }
    if (!Contains(object)) {
        Add(object);
        // A new client that asks to be current becomes the list's current object either way, but
        // carries ST_CURRENT only when this window is current itself. The previous current object
        // loses the bit first, so that two clients do not hold it together.
        if ((object->advancedFlags & AF_ROOT_BOUNDARY) || (object->state & ST_CURRENT)) {
            if (state & ST_CURRENT) {
                if (Current())
                    Current()->state &= static_cast<std::uint16_t>(~ST_CURRENT);
                object->state |= ST_CURRENT;
            } else {
                object->state &= static_cast<std::uint16_t>(~ST_CURRENT);
            }
            SetCurrent(object);
        }
        // Comes after the current object is settled, because showing a child relies on it.
        ShowAdded(object);
        return object;
    }
    // From here on the object was already a client, and adding it again means making it current,
    // which a non-selectable object refuses.
    if (object->flags & OF_NON_SELECTABLE)
        return object;
    if (object->advancedFlags & AF_ROOT_BOUNDARY) {
        // Taken out and inserted again to change its place in the list; it stays the same object
        // and is not destroyed.
        Remove(object);
        InsertBefore(nullptr, object);
    }
    if (Current() && Current() != object)
        Current()->state &= static_cast<std::uint16_t>(~ST_CURRENT);
    if (state & ST_CURRENT)
        object->state |= ST_CURRENT;
    SetCurrent(object);
    return object;
}

// Destroys the clients and keeps the support objects. Geometry managers drop their targets first,
// since their constraints would otherwise point at deleted objects.
void UIW_WINDOW::DestroyClients() {
    for (UI_ELEMENT* element = supportList.First(); element; element = element->Next())
        if (static_cast<UI_WINDOW_OBJECT*>(element)->IsA(ID_GEOMETRY_MANAGER))
            static_cast<UI_GEOMETRY_MANAGER*>(element)->ForgetAllTargets();
    // The clients receive EV_DESTROY in a pass of their own, while their siblings still exist,
    // before DestroyAll deletes them.
    for (UI_WINDOW_OBJECT* object = First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        object->HandleEvent(UI_EVENT(EV_DESTROY));
    DestroyAll();
    defaultButton = nullptr;
}

// Takes an object out of whichever list holds it without deleting it, so the caller becomes
// responsible for it. An object in neither list is handed back as it came.
UI_WINDOW_OBJECT* UIW_WINDOW::SubtractObject(UI_WINDOW_OBJECT* object) {
    if (!object)
        return nullptr;
    // Constraints must never keep pointing at an object that leaves the window.
    for (UI_ELEMENT* element = supportList.First(); element; element = element->Next())
        if (element != object && static_cast<UI_WINDOW_OBJECT*>(element)->IsA(ID_GEOMETRY_MANAGER))
            static_cast<UI_GEOMETRY_MANAGER*>(element)->ForgetTarget(object);
    if (object == defaultButton)
        defaultButton = nullptr;
    if (Contains(object)) {
        // Sent while the object is still in the list, before the links to it are cut.
        object->HandleEvent(UI_EVENT(EV_DESTROY));
        if (current == object)
            SetCurrent(nullptr);
        return static_cast<UI_WINDOW_OBJECT*>(Remove(object));
    }
    if (supportList.Contains(object)) {
        if (titleObject == object)
            titleObject = nullptr;
        // The window's shortcuts to its support objects are cleared one by one, so that none
        // outlives the object's stay here.
        if (verticalScroll == object)
            verticalScroll = nullptr;
        if (horizontalScroll == object)
            horizontalScroll = nullptr;
        if (supportList.Current() == object)
            supportList.SetCurrent(nullptr);
        return static_cast<UI_WINDOW_OBJECT*>(supportList.Remove(object));
    }
    return object;
}

// Works out a child's actual and clip regions from its stored region, the free regions and the
// scroll offsets. It leaves the chosen free region as it is.
void UIW_WINDOW::PlaceChild(UI_WINDOW_OBJECT* child) {
    if (!child)
        return;
    if (!child->parentObject) {
        freeRegions.DestroyAll();
        child->actualRegion = child->clipRegion = child->storedRegion;
        return;
    }
    // The first child placed starts from one free region of the window's size at origin 0,0: an
    // actual region {10, 5, 210, 105} gives {0, 0, 200, 100}.
    if (!freeRegions.First())
        freeRegions.Add(new UI_REGION_ELEMENT(0, {0, 0, actualRegion.right - actualRegion.left,
                                                  actualRegion.bottom - actualRegion.top}));
    // A frame-area child that is right-aligned takes the lowest free region; the others take the
    // topmost.
    const bool bottom = (child->flags & OF_FRAME_AREA) && (child->flags & OF_RIGHT_ALIGNED);
    const UI_REGION_ELEMENT* chosen = nullptr;
    for (const UI_REGION_ELEMENT* element = freeRegions.First(); element;
         element = element->Next()) {
        // The comparison is strict, so of two equally placed regions the earlier one stays. The
        // list is not empty here, so a region is certain to be chosen.
        if (!chosen || (bottom ? element->region.bottom > chosen->region.bottom
                               : element->region.top < chosen->region.top))
            chosen = element;
    }
    child->clipRegion = chosen->region;
    if (child->flags & OF_FRAME_AREA) {
        child->actualRegion = chosen->region;
    } else {
        const UI_REGION& s = child->storedRegion;
        // Stored positions count from the free region's corner and move with the scroll offsets.
        // With region top 20 and scrollY -10, dy is 10, so a stored top of 10 and bottom of 30
        // become 20 and 40.
        const std::int32_t dx = chosen->region.left + scrollX;
        const std::int32_t dy = chosen->region.top + scrollY;
        child->actualRegion = {s.left + dx, s.top + dy, s.right + dx, s.bottom + dy};
    }
}

// ---- auto-sort

int UIW_WINDOW::CompareTexts(void* listed, void* inserted) {
    // The pointers pass through UI_ELEMENT because a void pointer must return to the type it came
    // from before it is cast down to the derived class.
    auto* a = static_cast<UI_WINDOW_OBJECT*>(static_cast<UI_ELEMENT*>(listed));
    auto* b = static_cast<UI_WINDOW_OBJECT*>(static_cast<UI_ELEMENT*>(inserted));
    const char* textA = static_cast<const char*>(a->Query(Q_GET_TEXT, nullptr, 0));
    const char* textB = static_cast<const char*>(b->Query(Q_GET_TEXT, nullptr, 0));
    // An object without text sorts before one with text; when both lack it, the listed one stays
    // first.
    if (!textA)
        return -1;
    if (!textB)
        return 1;
    const std::string hostA = ToHostText(textA);
    const std::string hostB = ToHostText(textB);
    const std::size_t length = std::min(hostA.size(), hostB.size());
    // memcmp compares unsigned bytes, so "Z" (0x5A) comes before "a" (0x61), and bytes above 0x7F
    // come after ASCII.
    const int order = std::memcmp(hostA.data(), hostB.data(), length);
    if (order != 0)
        return order < 0 ? -1 : 1;
    // With a common start the shorter text comes first: "Box" and "Boxes" agree over 3 bytes, and
    // 3 < 5 gives -1.
    return hostA.size() < hostB.size() ? -1 : (hostA.size() > hostB.size() ? 1 : 0);
}
