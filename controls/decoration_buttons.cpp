// The decorations: fixed values, records and data requests.
//
// Stored records (after the class number the window writes):
//
//   | Class               | Record                                                     |
//   |---------------------|------------------------------------------------------------|
//   | UIW_BORDER          | nothing                                                    |
//   | UIW_TITLE           | text (string); no common record                            |
//   | UIW_MAXIMIZE_BUTTON | nothing                                                    |
//   | UIW_MINIMIZE_BUTTON | nothing                                                    |
//   | UIW_SYSTEM_BUTTON   | systemFlags (16-bit unsigned), then unless SYF_GENERIC the |
//   |                     | menu's window record                                       |
//
// Every store still marks the class's object-table row, since the generated object table
// must list the classes a window uses.
#include "controls/decoration_buttons.hpp"

#include "framework/flag_request.hpp"
#include "framework/window_manager.hpp"
#include "intl/international.hpp"
#include "intl/message_tables.hpp"
#include "storage/object.hpp"

// Gives the decorations of a framed window their fixed values and moves their small records to and
// from storage. Construction sets the flags, reads the record when there is one to read, then
// sends Q_INITIALIZE through Query. Query lets the base class handle that request first and writes
// the class number, object number and name afterwards, so that these are the values that stand. A
// store marks the class, then writes its fields in the order the loader reads them. The system
// button also owns a menu, to which it passes child objects, and a message table that it must
// release.
const char UIW_BORDER::_className[] = "UIW_BORDER";
const char UIW_TITLE::_className[] = "UIW_TITLE";
const char UIW_MAXIMIZE_BUTTON::_className[] = "UIW_MAXIMIZE_BUTTON";
const char UIW_MINIMIZE_BUTTON::_className[] = "UIW_MINIMIZE_BUTTON";
const char UIW_SYSTEM_BUTTON::_className[] = "UIW_SYSTEM_BUTTON";

namespace {

// Loaded titles, frame buttons and system buttons take these flags because their records hold
// none. A title built without OF_CENTERED therefore comes back centered.
constexpr std::uint16_t DECORATION_FLAGS = OF_CENTERED | OF_FRAMED | OF_SUPPORT | OF_FRAME_AREA;

void MarkClass(UI_ITEM* objects, std::int16_t classNumber) {
    MarkItem(objects ? objects : UI_WINDOW_OBJECT::objectTable, classNumber);
}

} // namespace

// ---- UIW_BORDER

UIW_BORDER::UIW_BORDER()
    : UI_WINDOW_OBJECT(0, 0, 0, 0, OF_SUPPORT | OF_FRAME_AREA, 0x0001 | AF_NON_CURRENT) {
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_BORDER::UIW_BORDER(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_WINDOW_OBJECT(NO_LOAD{}) {
    // These two words must match the other constructor, since nothing in the empty record would
    // restore them.
    flags = OF_SUPPORT | OF_FRAME_AREA;
    advancedFlags = 0x0001 | AF_NON_CURRENT;
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void* UIW_BORDER::Query(int request, void* data, int classNumberWanted) {
    if (request != Q_INITIALIZE)
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    UI_WINDOW_OBJECT::Query(request, data, 0);
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_BORDER));
    objectNumber = NUMID_BORDER;
    StringID("NUMID_BORDER");
    return nullptr;
}

void UIW_BORDER::LoadRecord(const char*, VSK_STORAGE_READ_ONLY*, VSK_STORAGE_OBJECT_READ_ONLY*,
                            UI_ITEM*, UI_ITEM*) {}

int UIW_BORDER::StoreRecord(const char*, VSK_STORAGE*, VSK_STORAGE_OBJECT* stream, UI_ITEM* objects,
                            UI_ITEM*) {
    if (stream)
        MarkClass(objects, classNumber);
    return 0;
}

// ---- UIW_TITLE

UIW_TITLE::UIW_TITLE(const char* textGiven, std::uint16_t objectFlags)
    : UIW_BUTTON(0, 0, 0, textGiven, BF_NO_TOGGLE | BF_DOWN_CLICK | BF_FLAT,
                 static_cast<std::uint16_t>(OF_FRAMED | OF_SUPPORT | OF_FRAME_AREA | objectFlags)) {
    advancedFlags = AF_NON_CURRENT;
    storedRegion = actualRegion = {};
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_TITLE::UIW_TITLE(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_BUTTON(NO_LOAD_BUTTON{}) {
    flags = DECORATION_FLAGS;
    advancedFlags = AF_NON_CURRENT;
    buttonFlags = BF_NO_TOGGLE | BF_DOWN_CLICK | BF_FLAT;
    storedRegion = actualRegion = {};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void* UIW_TITLE::Query(int request, void* data, int classNumberWanted) {
    if (request == Q_SET_TEXT) {
        // The button takes the new text first and ShowTitle then puts it on the host frame; in the
        // other order the frame would show the old title.
        void* answer = UIW_BUTTON::Query(request, data, classNumberWanted);
        ShowTitle();
        return answer;
    }
    if (request != Q_INITIALIZE)
        return UIW_BUTTON::Query(request, data, classNumberWanted);
    UIW_BUTTON::Query(request, data, 0);
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_TITLE));
    objectNumber = NUMID_TITLE;
    StringID("NUMID_TITLE");
    fontIndex = 0x1002;
    depth = 0;
    return nullptr;
}

void UIW_TITLE::LoadRecord(const char*, VSK_STORAGE_READ_ONLY*,
                           VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM*, UI_ITEM*) {
    // Starts null so that the delete[] below does nothing if the read fails before a buffer is
    // assigned. The buffer is this method's to free, whether or not the text was used.
    char* title = nullptr;
    // A null stream is an error when loading, while StoreRecord takes it as nothing to do and
    // returns 0.
    if (!stream) {
        MarkReadError();
        return;
    }
    if (ReadField(this, stream, &title))
        SetText(title);
    delete[] title;
}

int UIW_TITLE::StoreRecord(const char*, VSK_STORAGE*, VSK_STORAGE_OBJECT* stream, UI_ITEM* objects,
                           UI_ITEM*) {
    if (!stream)
        return 0;
    MarkClass(objects, classNumber);
    stream->WriteString(text);
    return stream->error;
}

// ---- UIW_MAXIMIZE_BUTTON and UIW_MINIMIZE_BUTTON

UIW_FRAME_BUTTON::UIW_FRAME_BUTTON(const FIXED& fixedGiven, std::uint16_t buttonFlagsGiven)
    : UIW_BUTTON(NO_LOAD_BUTTON{}), fixed(fixedGiven) {
    flags = DECORATION_FLAGS;
    advancedFlags = AF_NON_CURRENT;
    buttonFlags = static_cast<std::uint16_t>(buttonFlagsGiven | BF_NO_TOGGLE | BF_SEND_MESSAGE);
    storedRegion = actualRegion = {};
    // Initialize needs fixed, which the initializer list has already filled. During construction
    // the virtual call stops at this class, so the values that differ have to come in as data and
    // not from overrides in the two derived classes.
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_FRAME_BUTTON::Initialize() {
    classNumber = static_cast<std::int16_t>(AddClassNumber(fixed.classNumber));
    objectNumber = fixed.objectNumber;
    StringID(fixed.objectName);
    value = fixed.command;
    accelerator = fixed.accelerator;
    depth = 1;
}

void* UIW_FRAME_BUTTON::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_INITIALIZE:
        UIW_BUTTON::Query(request, data, 0);
        Initialize();
        return nullptr;
    case Q_FLAGS_CHANGED:
        UIW_BUTTON::Query(request, data, classNumberWanted);
        // Puts the depth back to 1, whatever the button's handling of the new flags made of it.
        // The button's answer is dropped.
        depth = 1;
        return nullptr;
    default:
        return UIW_BUTTON::Query(request, data, classNumberWanted);
    }
}

void UIW_FRAME_BUTTON::LoadRecord(const char*, VSK_STORAGE_READ_ONLY*,
                                  VSK_STORAGE_OBJECT_READ_ONLY*, UI_ITEM*, UI_ITEM*) {}

int UIW_FRAME_BUTTON::StoreRecord(const char*, VSK_STORAGE*, VSK_STORAGE_OBJECT* stream,
                                  UI_ITEM* objects, UI_ITEM*) {
    if (stream)
        MarkClass(objects, classNumber);
    return 0;
}

// FIXED is filled by position: class number, object number, name, command, accelerator. The
// accelerators 252 here, 253 for the minimize button and 254 for the system button must stay
// distinct from one another.
UIW_MAXIMIZE_BUTTON::UIW_MAXIMIZE_BUTTON(std::uint16_t buttonFlagsGiven)
    : UIW_FRAME_BUTTON({ID_MAXIMIZE_BUTTON, NUMID_MAXIMIZE, "NUMID_MAXIMIZE", EV_MAXIMIZE, 252},
                       buttonFlagsGiven) {}

// The arguments are ignored because the record is empty. A loaded button equals one made with
// BF_NO_FLAGS, so button flags given before a store do not come back.
UIW_MAXIMIZE_BUTTON::UIW_MAXIMIZE_BUTTON(const char*, VSK_STORAGE_READ_ONLY*,
                                         VSK_STORAGE_OBJECT_READ_ONLY*, UI_ITEM*, UI_ITEM*)
    : UIW_MAXIMIZE_BUTTON() {}

UIW_MINIMIZE_BUTTON::UIW_MINIMIZE_BUTTON(std::uint16_t buttonFlagsGiven)
    : UIW_FRAME_BUTTON({ID_MINIMIZE_BUTTON, NUMID_MINIMIZE, "NUMID_MINIMIZE", EV_MINIMIZE, 253},
                       buttonFlagsGiven) {}

UIW_MINIMIZE_BUTTON::UIW_MINIMIZE_BUTTON(const char*, VSK_STORAGE_READ_ONLY*,
                                         VSK_STORAGE_OBJECT_READ_ONLY*, UI_ITEM*, UI_ITEM*)
    : UIW_MINIMIZE_BUTTON() {}

// ---- UIW_SYSTEM_BUTTON

UIW_SYSTEM_BUTTON::UIW_SYSTEM_BUTTON(std::uint16_t systemFlagsGiven)
    : UIW_BUTTON(NO_LOAD_BUTTON{}), systemFlags(systemFlagsGiven), menu(0, 0, WF_NO_FLAGS) {
    flags = DECORATION_FLAGS;
    advancedFlags = AF_NON_CURRENT;
    storedRegion = actualRegion = {};
    Query(Q_INITIALIZE, nullptr, 0);
}

// Delegating first means that the menu has its parent before the items are added. SYF_NO_FLAGS
// leaves SYF_GENERIC off, so the menu is stored with the button.
UIW_SYSTEM_BUTTON::UIW_SYSTEM_BUTTON(const UI_ITEM* items) : UIW_SYSTEM_BUTTON(SYF_NO_FLAGS) {
    buttonFlags |= BF_STATIC_BITMAP;
    menu.AddItems(items);
}

UIW_SYSTEM_BUTTON::UIW_SYSTEM_BUTTON(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                     UI_ITEM* users)
    : UIW_BUTTON(NO_LOAD_BUTTON{}), menu(0, 0, WF_NO_FLAGS) {
    flags = DECORATION_FLAGS;
    advancedFlags = AF_NON_CURRENT;
    storedRegion = actualRegion = {};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_SYSTEM_BUTTON::~UIW_SYSTEM_BUTTON() {
    // The frame has to let go of the button before the things it uses are torn down.
    UnhookSystemButton(this);
    // The menu is a member and is destroyed right after this body, so the window manager must not
    // keep it in its list.
    if (MenuShown())
        rootManager->SubtractObject(&menu);
    if (messages)
        VSK_INTERNATIONAL::languageManager.Release(messages);
}

void UIW_SYSTEM_BUTTON::Initialize() {
    // Q_INITIALIZE can arrive more than once. The table is acquired only while the pointer is
    // null, which matches the single Release in the destructor.
    if (!messages)
        messages = VSK_AcquireMessages(_className);
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_SYSTEM_BUTTON));
    objectNumber = NUMID_SYSTEM;
    StringID("NUMID_SYSTEM");
    accelerator = 254;
    depth = 1;
    menu.parentObject = this;
}

void* UIW_SYSTEM_BUTTON::Query(int request, void* data, int classNumberWanted) {
    bool handled = false;
    // The menu's requests are tried first. The handled flag, not the answer, decides whether to go
    // on, so a null answer can still be final.
    void* answer = MenuItemRequest(this, menu, request, data, classNumberWanted, &handled);
    if (handled)
        return answer;
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // The same three requests also serve the flag words of the base classes. Only a caller
        // that names ID_SYSTEM_BUTTON reaches systemFlags.
        if (classNumberWanted != ID_SYSTEM_BUTTON)
            return UIW_BUTTON::Query(request, data, classNumberWanted);
        // The request is passed as its distance from Q_GET_FLAGS, which itself gives 0, so the
        // numbering of these constants matters here.
        return FlagWordRequest(request - Q_GET_FLAGS, systemFlags, data);
    case Q_INITIALIZE:
        UIW_BUTTON::Query(request, data, 0);
        Initialize();
        return nullptr;
    case Q_FLAGS_CHANGED:
        UIW_BUTTON::Query(request, data, classNumberWanted);
        depth = 1;
        return nullptr;
    default:
        return UIW_BUTTON::Query(request, data, classNumberWanted);
    }
}

UI_WINDOW_OBJECT* UIW_SYSTEM_BUTTON::AddObject(UI_WINDOW_OBJECT* object) {
    return menu.AddObject(object);
}

UI_WINDOW_OBJECT* UIW_SYSTEM_BUTTON::SubtractObject(UI_WINDOW_OBJECT* object) {
    return menu.SubtractObject(object);
}

void UIW_SYSTEM_BUTTON::LoadRecord(const char*, VSK_STORAGE_READ_ONLY* storage,
                                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                   UI_ITEM* users) {
    if (!stream) {
        MarkReadError();
        return;
    }
    // Stops when the flags cannot be read, or when SYF_GENERIC says that no menu follows. Reading
    // on would take whatever comes next in the stream for a menu record.
    if (!ReadField(this, stream, &systemFlags) || (systemFlags & SYF_GENERIC))
        return;
    // In edit mode the common record's loader already puts the menu's advanced flags into
    // its design copy, which is what a designer store writes back.
    LoadSubmenu(this, menu, storage, stream, objects, users);
}

int UIW_SYSTEM_BUTTON::StoreRecord(const char*, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                                   UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    MarkClass(objects, classNumber);
    // The flags go first because the loader decides from them whether a menu record follows. With
    // SYF_GENERIC (0x0001) these 16 bits are the whole record.
    stream->WriteUInt16(systemFlags);
    if (!(systemFlags & SYF_GENERIC))
        return menu.StoreRecord(nullptr, storage, stream, objects, users);
    return stream->error;
}
