// UIW_POP_UP_ITEM and UIW_PULL_DOWN_ITEM: the item rules, the stored records and the requests
// that go to the embedded submenu.
//
// Stored records (after the class number the menu writes):
//
//   | Class              | Record                                                          |
//   |--------------------|-----------------------------------------------------------------|
//   | UIW_POP_UP_ITEM    | button record, itemFlags (16-bit unsigned), submenu's window    |
//   |                    | record (no class number in front; an item without a cascade     |
//   |                    | stores its submenu's common record, count 0, flags and "")      |
//   | UIW_PULL_DOWN_ITEM | button record, submenu's window record                          |
#include "controls/menus.hpp"
#include "framework/flag_request.hpp"

#include "storage/object.hpp"

#include <cstring>

const char UIW_POP_UP_ITEM::_className[] = "UIW_POP_UP_ITEM";
const char UIW_PULL_DOWN_ITEM::_className[] = "UIW_PULL_DOWN_ITEM";

namespace {

// A null text counts as width 0. The constructors call this in their initializer lists, on the raw
// argument, before the button has stored any text.
int TextWidth(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

} // namespace

// ---- shared by both items

void* MenuItemRequest(UIW_BUTTON* item, UIW_POP_UP_MENU& submenu, int request, void* data,
                      int classNumberWanted, bool* handled) {
    *handled = true;
    // A null answer can mean either "nothing found" or "not dealt with here", so the callers must
    // test handled, not the returned pointer, before falling back to the button.
    switch (request) {
    case Q_FIND_NUMBER:
    case Q_FIND_NAME:
        // The qualified call goes straight to the base class. A plain item->Query would come back
        // through the item's own Query into this function and never end. The item is asked first,
        // so it wins over a submenu entry that would also match.
        if (void* found = item->UI_WINDOW_OBJECT::Query(request, data, classNumberWanted))
            return found;
        return submenu.Query(request, data, 0);
    case Q_FIRST:
    case Q_LAST:
    case Q_CURRENT:
    case Q_FIRST_SUPPORT:
    case Q_LAST_SUPPORT:
    case Q_CURRENT_SUPPORT:
        return submenu.Query(request, data, classNumberWanted);
    case Q_GET_SUBMENU:
        return &submenu;
    case Q_WRITE_CONSTANTS:
    case Q_WRITE_CALLBACK_NAMES:
        // Both parts get the request, the button first, and their answers are dropped. The call
        // names UIW_BUTTON for the same reason as above: going through the item's Query would
        // recurse.
        item->UIW_BUTTON::Query(request, data, classNumberWanted);
        submenu.Query(request, data, 0);
        return nullptr;
    default:
        *handled = false;
        return nullptr;
    }
}

// Reads the submenu's record into the item's embedded menu and then initializes that menu. The
// stream must stand just past the item's own fields. The owner link is set before the read and
// again after Q_INITIALIZE, so it holds whatever those steps do to it.
void LoadSubmenu(UI_WINDOW_OBJECT* owner, UIW_POP_UP_MENU& submenu, VSK_STORAGE_READ_ONLY* storage,
                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users) {
    submenu.parentObject = owner;
    submenu.LoadRecord(nullptr, storage, stream, objects, users);
    // Taken before Q_INITIALIZE, so the result does not depend on what initializing does to the
    // state. A failure is passed on to the owner.
    const bool failed = (submenu.state & ST_READ_ERROR) != 0;
    submenu.Query(Q_INITIALIZE, nullptr, 0);
    submenu.parentObject = owner;
    if (failed)
        owner->MarkReadError();
}

// ---- UIW_POP_UP_ITEM

UIW_POP_UP_ITEM::UIW_POP_UP_ITEM(const char* textGiven, std::uint16_t itemFlagsGiven,
                                 std::uint16_t buttonFlagsGiven, std::uint16_t objectFlags,
                                 UI_USER_FUNCTION userFunction, std::int32_t valueGiven)
    : UIW_BUTTON(0, 0, TextWidth(textGiven), textGiven, buttonFlagsGiven, objectFlags, userFunction,
                 valueGiven),
      itemFlags(itemFlagsGiven), submenu(0, 0, WF_NO_FLAGS) {
    // During construction this reaches this class's Query even when a derived object is being
    // built, so a derived class must send Q_INITIALIZE again for its own setup.
    Query(Q_INITIALIZE, nullptr, 0);
}

// Makes a separator: the empty text leads Initialize to set MI_SEPARATOR and OF_NON_SELECTABLE.
UIW_POP_UP_ITEM::UIW_POP_UP_ITEM()
    : UIW_BUTTON(0, 0, 1, "", BF_FLAT), itemFlags(MI_SEPARATOR), submenu(0, 0, WF_NO_FLAGS) {
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_POP_UP_ITEM::UIW_POP_UP_ITEM(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users)
    : UIW_BUTTON(NO_LOAD_BUTTON{}), submenu(0, 0, WF_NO_FLAGS) {
    LoadRecord(name, storage, stream, objects, users);
    // The item rules give system-command items their reserved numbers and set flags.
    loadedFields.Read(*this, {&buttonFlags, &itemFlags});
    // Must stay between Read and Derived: it changes buttonFlags and itemFlags through
    // ApplyItemRules, and the two calls bracket that change.
    Query(Q_INITIALIZE, nullptr, 0);
    loadedFields.Derived();
}

// Runs at initialization and again after each Q_FLAGS_CHANGED, so it must give the same result
// when repeated. MI_DISABLED is derived from OF_NON_SELECTABLE: setting it in itemFlags alone is
// undone here, and clearing OF_NON_SELECTABLE followed by Q_FLAGS_CHANGED removes it.
void UIW_POP_UP_ITEM::ApplyItemRules() {
    // A separator is never selectable by nature; it is not a disabled item, and stores its
    // flags as MI_SEPARATOR alone.
    if ((flags & OF_NON_SELECTABLE) && !(itemFlags & MI_SEPARATOR))
        itemFlags |= MI_DISABLED;
    else
        itemFlags &= static_cast<std::uint16_t>(~MI_DISABLED);
    static constexpr struct {
        std::uint16_t flag;
        std::uint16_t number;
    } commands[] = {
        {MI_RESTORE, NUMID_OPT_RESTORE},   {MI_MOVE, NUMID_OPT_MOVE},
        {MI_SIZE, NUMID_OPT_SIZE},         {MI_MINIMIZE, NUMID_OPT_MINIMIZE},
        {MI_MAXIMIZE, NUMID_OPT_MAXIMIZE}, {MI_CLOSE, NUMID_OPT_CLOSE},
        {MI_SWITCH_TO, NUMID_OPT_SWITCH},
    };
    // The first matching row wins: an item with both MI_RESTORE and MI_CLOSE gets
    // NUMID_OPT_RESTORE. Without a match objectNumber is left alone.
    for (const auto& command : commands)
        if (itemFlags & command.flag) {
            objectNumber = command.number;
            break;
        }
    // Tests bits 1 to 7: 0x0002 or 0x0080 sets the button flag, 0x0001 or 0x0100 does not. It must
    // precede the next test, which reads BF_SEND_MESSAGE.
    if (itemFlags & 0x00FE)
        buttonFlags |= BF_SEND_MESSAGE;
    // Either flag brings in the other and installs Message, but only when the caller gave no
    // function of its own. Accepting Message as well lets a repeated run pass.
    if ((buttonFlags & BF_SEND_MESSAGE) || (itemFlags & MI_SEND_MESSAGE))
        if (!callback || callback == Message) {
            buttonFlags |= BF_SEND_MESSAGE;
            itemFlags |= MI_SEND_MESSAGE;
            callback = Message;
        }
}

// Gives the event for the first matching command flag. Inside a nested root boundary the command
// moves away from zero by CHILD_COMMAND_SHIFT, keeping its sign: with a shift of 100, 10 would
// become 110 and -10 would become -110.
std::int32_t UIW_POP_UP_ITEM::SystemCommand() {
    static constexpr struct {
        std::uint16_t flag;
        std::int32_t command;
    } commands[] = {
        {MI_RESTORE, EV_RESTORE},   {MI_MOVE, EV_MOVE_WINDOW},  {MI_SIZE, EV_SIZE_WINDOW},
        {MI_MINIMIZE, EV_MINIMIZE}, {MI_MAXIMIZE, EV_MAXIMIZE}, {MI_CLOSE, EV_CLOSE},
    };
    for (const auto& entry : commands) {
        if (!(itemFlags & entry.flag))
            continue;
        // A boundary object without a parent does not count, so items under an outermost window
        // keep the plain command.
        for (UI_WINDOW_OBJECT* outer = parentObject; outer; outer = outer->parentObject)
            if ((outer->advancedFlags & AF_ROOT_BOUNDARY) && outer->parentObject)
                return entry.command < 0 ? entry.command - CHILD_COMMAND_SHIFT
                                         : entry.command + CHILD_COMMAND_SHIFT;
        return entry.command;
    }
    // Reached when no row matches, as with MI_SWITCH_TO alone. Callers that assign the result back
    // to value then change nothing.
    return value;
}

void UIW_POP_UP_ITEM::Initialize() {
    fontIndex = 2;
    flags &= static_cast<std::uint16_t>(~OF_FRAMED);
    buttonFlags |= BF_FLAT;
    depth = 0;
    // The text must be non-null by now. Assigning, rather than or-ing, drops every other item flag
    // of an entry with empty text.
    if (!text[0]) {
        itemFlags = MI_SEPARATOR;
        flags |= OF_NON_SELECTABLE;
    }
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_POP_UP_ITEM));
    submenu.flags |= OF_FRAMED;
    submenu.advancedFlags |= 0x0014;
    // Items in the submenu climb to the enclosing window through this link, as SystemCommand does.
    // It also marks the menu as a cascade, which does not create a window for itself.
    submenu.parentObject = this;
    // Comes last because the rules read the separator and OF_NON_SELECTABLE flags settled above.
    ApplyItemRules();
}

void* UIW_POP_UP_ITEM::Query(int request, void* data, int classNumberWanted) {
    bool handled = false;
    void* answer = MenuItemRequest(this, submenu, request, data, classNumberWanted, &handled);
    if (handled)
        return answer;
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // The class number picks the flag word: ID_POP_UP_ITEM means itemFlags, anything else goes
        // to the button.
        if (classNumberWanted != ID_POP_UP_ITEM)
            return UIW_BUTTON::Query(request, data, classNumberWanted);
        // Passes the request as an offset, with Q_GET_FLAGS as 0, so the set and clear constants
        // must keep the distances FlagWordRequest expects.
        return FlagWordRequest(request - Q_GET_FLAGS, itemFlags, data);
    case Q_FLAGS_CHANGED:
        UIW_BUTTON::Query(request, data, classNumberWanted);
        ApplyItemRules();
        return nullptr;
    case Q_INITIALIZE:
        // The button initializes first, so that Initialize can override its font, flags and depth.
        UIW_BUTTON::Query(request, data, 0);
        Initialize();
        return nullptr;
    default:
        return UIW_BUTTON::Query(request, data, classNumberWanted);
    }
}

// Children belong to the embedded submenu, not to the item itself.
UI_WINDOW_OBJECT* UIW_POP_UP_ITEM::AddObject(UI_WINDOW_OBJECT* object) {
    return submenu.AddObject(object);
}

UI_WINDOW_OBJECT* UIW_POP_UP_ITEM::SubtractObject(UI_WINDOW_OBJECT* object) {
    return submenu.SubtractObject(object);
}

void UIW_POP_UP_ITEM::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
    UIW_BUTTON::LoadRecord(name, storage, stream, objects, users);
    // After a failed read the stream position means nothing, so the submenu is not read and stays
    // empty.
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &itemFlags))
        return;
    LoadSubmenu(this, submenu, storage, stream, objects, users);
}

int UIW_POP_UP_ITEM::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                                 UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    // A named local lives until the function returns and so spans both the button record and
    // itemFlags. An unnamed temporary would end before the first write.
    const UI_LOADED_FIELDS::STORING asLoaded(loadedFields);
    const int code = UIW_BUTTON::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(itemFlags);
    const int menuCode = submenu.StoreRecord(nullptr, storage, stream, objects, users);
    // The submenu is written even if the button reported a code, and the earlier code wins.
    return code ? code : menuCode;
}

// ---- UIW_PULL_DOWN_ITEM

UIW_PULL_DOWN_ITEM::UIW_PULL_DOWN_ITEM(const char* textGiven, std::uint16_t menuFlags,
                                       UI_USER_FUNCTION userFunction, std::int32_t valueGiven)
    : UIW_BUTTON(0, 0, TextWidth(textGiven), textGiven, BF_NO_TOGGLE | BF_DOWN_CLICK | BF_FLAT,
                 OF_CENTERED, userFunction, valueGiven),
      submenu(0, 0, menuFlags) {
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_PULL_DOWN_ITEM::UIW_PULL_DOWN_ITEM(const char* textGiven, std::uint16_t menuFlags,
                                       const UI_ITEM* items)
    : UIW_PULL_DOWN_ITEM(textGiven, menuFlags) {
    // A null table adds nothing, and a null text ends the table. An empty text does not end it:
    // that row becomes a separator.
    for (const UI_ITEM* row = items; row && row->text; ++row) {
        const auto rowFlags = static_cast<std::uint16_t>(row->flags & 0xFFFF);
        // MI_DISABLED is turned into OF_NON_SELECTABLE because ApplyItemRules would otherwise
        // clear it from the item flags.
        auto* item = new UIW_POP_UP_ITEM(row->text, rowFlags, BF_FLAT,
                                         (rowFlags & MI_DISABLED) ? OF_NON_SELECTABLE : OF_NO_FLAGS,
                                         reinterpret_cast<UI_USER_FUNCTION>(row->data), row->value);
        submenu.AddObject(item);
    }
}

UIW_PULL_DOWN_ITEM::UIW_PULL_DOWN_ITEM(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                       UI_ITEM* users)
    : UIW_BUTTON(NO_LOAD_BUTTON{}), submenu(0, 0, WF_NO_FLAGS) {
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_PULL_DOWN_ITEM::Initialize() {
    fontIndex = 2;
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_PULL_DOWN_ITEM));
    submenu.parentObject = this;
}

// This class has no flag word of its own, so flag requests fall through to the button.
void* UIW_PULL_DOWN_ITEM::Query(int request, void* data, int classNumberWanted) {
    bool handled = false;
    void* answer = MenuItemRequest(this, submenu, request, data, classNumberWanted, &handled);
    if (handled)
        return answer;
    if (request == Q_INITIALIZE) {
        UIW_BUTTON::Query(request, data, 0);
        Initialize();
        return nullptr;
    }
    return UIW_BUTTON::Query(request, data, classNumberWanted);
}

UI_WINDOW_OBJECT* UIW_PULL_DOWN_ITEM::AddObject(UI_WINDOW_OBJECT* object) {
    return submenu.AddObject(object);
}

UI_WINDOW_OBJECT* UIW_PULL_DOWN_ITEM::SubtractObject(UI_WINDOW_OBJECT* object) {
    return submenu.SubtractObject(object);
}

void UIW_PULL_DOWN_ITEM::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                    UI_ITEM* users) {
    UIW_BUTTON::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    LoadSubmenu(this, submenu, storage, stream, objects, users);
}

int UIW_PULL_DOWN_ITEM::StoreRecord(const char* name, VSK_STORAGE* storage,
                                    VSK_STORAGE_OBJECT* stream, UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    // The order must match LoadRecord: button first, then submenu.
    const int code = UIW_BUTTON::StoreRecord(name, storage, stream, objects, users);
    const int menuCode = submenu.StoreRecord(nullptr, storage, stream, objects, users);
    return code ? code : menuCode;
}
