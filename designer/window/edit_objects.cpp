// The edit-mode family: the class rows, the allowed-children lists, the creation functions
// with the defaults of new objects, and the edit-mode share of HandleEvent; see
// edit_objects.hpp.
#include "designer/window/edit_objects.hpp"

#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_classes.hpp"
#include "designer/window/edit_window.hpp"
#include "designer/window/move_size_rules.hpp"

#include "designer/service/designer_state.hpp"

#include "controls/controls.hpp"

namespace {

// ---- allowed children

constexpr std::int16_t windowChildren[] = {
    13,   4,    15,   3,    16,   24,   6,  12, 2, 26,   25,   1005, 3000, 3001, 1008, 1017,
    1011, 1010, 1009, 1015, 1004, 1003, 11, 23, 5, 1018, 1013, 1007, 3009, 2003, 3010, -1};
// Compared with a window's list this one lacks 1009, 1015, 1004, 1003 and 3010, the last being the
// edit group.
constexpr std::int16_t pageChildren[] = {13, 4,  15,   3,    16,   24,   6,    12,   2,
                                         26, 25, 1005, 3000, 3001, 1008, 1017, 1011, 1010,
                                         11, 23, 5,    1018, 1013, 1007, 3009, 2003, -1};
// Holds the same classes as the page list, only with 1018 moved to the end; the order has no
// effect on DGN_ListHolds. A class added to one list probably belongs in the other too.
constexpr std::int16_t notebookChildren[] = {13, 4,  15,   3,    16,   24,   6,    12,   2,
                                             26, 25, 1005, 3000, 3001, 1008, 1017, 1011, 1010,
                                             11, 23, 5,    1013, 1007, 3009, 2003, 1018, -1};
// The page list without 1018 and 1013.
constexpr std::int16_t groupChildren[] = {13, 4,  15,   3,    16,   24,   6,    12,   2,
                                          26, 25, 1005, 3000, 3001, 1008, 1017, 1011, 1010,
                                          11, 23, 5,    1007, 3009, 2003, -1};
constexpr std::int16_t recordChildren[] = {13, 4,  15,   3,    16,   24,   6,  12, 2,
                                           26, 25, 3000, 3001, 1008, 1017, 11, 5,  -1};
constexpr std::int16_t toolBarChildren[] = {13, 4,  3,    16,   24, 6, 12,   2,
                                            26, 25, 1008, 1017, 11, 5, 2003, -1};
constexpr std::int16_t statusBarChildren[] = {13, 4,  15, 3,  16, 24,   6, 12,
                                              2,  26, 25, 11, 5,  2003, -1};
constexpr std::int16_t listChildren[] = {13, 4, 3, 16, 24, 6, 12, 2, 26, 25, 11, 5, -1};
// The list of the two list classes without 11.
constexpr std::int16_t comboChildren[] = {13, 4, 3, 16, 24, 6, 12, 2, 26, 25, 5, -1};
constexpr std::int16_t spinChildren[] = {3, 16, 24, 6, 12, -1};
constexpr std::int16_t tableChildren[] = {1023, 1014, -1};
// Holds only the terminator. It differs from a null list: its owner still counts as a container,
// but one that takes no new child.
constexpr std::int16_t nothing[] = {-1};
constexpr std::int16_t pullDownChildren[] = {1003, -1};
constexpr std::int16_t menuChildren[] = {19, -1};

// ---- the creation functions

template <class DGN>
UI_WINDOW_OBJECT* Create(const char* name, VSK_STORAGE_READ_ONLY* storage,
                         VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users,
                         std::int32_t classNumber) {
    // Test mode wins over everything, so even stored objects come up as plain library objects
    // without the edit-mode behaviour. Otherwise stored objects are loaded into the designer's
    // class, and a call with no storage and no stream gets the defaults of DGN_NewDefaultObject.
    // The class number matters only in that last case.
    if (_testMode)
        return DGN::LIBRARY_CLASS::New(name, storage, stream, objects, users);
    if (storage || stream)
        return new DGN(name, storage, stream, objects, users);
    return DGN_NewDefaultObject(classNumber);
}

// Fixes the class number at compile time, because a creation function has no parameter for it.
// That lets one C++ class serve several numbers: DGN_BUTTON stands for buttons, check boxes and
// radio buttons, each with its own defaults.
template <class DGN, std::int16_t ID>
UI_WINDOW_OBJECT* CreateAs(const char* name, VSK_STORAGE_READ_ONLY* storage,
                           VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users) {
    return Create<DGN>(name, storage, stream, objects, users, ID);
}

// A class whose new objects only their containers make: the plain new library object with
// the designer's operations is its container's business, so a bare New gives nothing.
template <class DGN, std::int16_t ID>
UI_WINDOW_OBJECT* CreateLoadedOnly(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                   UI_ITEM* users) {
    // Test mode is let through because Create then hands the call to the library class and never
    // reaches the defaults.
    if (!storage && !stream && !_testMode)
        return nullptr;
    return Create<DGN>(name, storage, stream, objects, users, ID);
}

// Position is always 0, 0; the caller gives the size and both sets of flags.
DGN_SCROLL_BAR* NewScrollBar(int width, int height, std::uint16_t scrollFlags,
                             std::uint16_t objectFlags) {
    return new DGN_SCROLL_BAR(0, 0, width, height, scrollFlags, objectFlags);
}

} // namespace

// ---- lists

const std::int16_t* DGN_AllowedChildren(std::int32_t containerClass, bool notebookPage) {
    // Null means the class is no container, which is not the same as an empty list; DGN_EditEvent
    // and DGN_EnterEditMode both decide by that difference. notebookPage matters for ID_WINDOW
    // only. The lists are constant arrays that live as long as the program, so callers may keep
    // the pointer and must not free it.
    switch (containerClass) {
    case ID_WINDOW:
        return notebookPage ? pageChildren : windowChildren;
    case ID_NOTEBOOK:
        return notebookChildren;
    case ID_GROUP:
        return groupChildren;
    case ID_TABLE_RECORD:
        return recordChildren;
    case ID_TOOL_BAR:
        return toolBarChildren;
    case ID_STATUS_BAR:
        return statusBarChildren;
    case ID_HZ_LIST:
    case ID_VT_LIST:
        return listChildren;
    case ID_COMBO_BOX:
        return comboChildren;
    case ID_SPIN_CONTROL:
        return spinChildren;
    case ID_TABLE:
        return tableChildren;
    case ID_TABLE_HEADER:
        return nothing;
    case ID_PULL_DOWN_MENU:
        return pullDownChildren;
    case ID_PULL_DOWN_ITEM:
    case ID_POP_UP_MENU:
    case ID_POP_UP_ITEM:
    case ID_SYSTEM_BUTTON:
        return menuChildren;
    default:
        return nullptr;
    }
}

// Gives the class number to look up in an allowed-children list. That is the object's own number
// except for scroll bars, which share one number and are told apart by their flags. The object
// itself is not changed.
std::int16_t DGN_CheckedClass(const UI_WINDOW_OBJECT& child) {
    if (child.classNumber != ID_SCROLL_BAR)
        return child.classNumber;
    const auto& bar = static_cast<const UIW_SCROLL_BAR&>(child);
    // Horizontal is tested first, so a bar with both flags counts as horizontal. One with neither
    // flag keeps the general scroll bar number.
    if (bar.scrollFlags & SBF_HORIZONTAL)
        return DGN_ID_HZ_SCROLL_BAR;
    if (bar.scrollFlags & SBF_VERTICAL)
        return DGN_ID_VT_SCROLL_BAR;
    return ID_SCROLL_BAR;
}

// A null list holds nothing. The -1 at the end is never compared, so looking for class -1 gives
// false; a list without that terminator would be read past its end.
bool DGN_ListHolds(const std::int16_t* list, std::int32_t classNumber) {
    for (; list && *list != -1; ++list)
        if (*list == classNumber)
            return true;
    return false;
}

// ---- creation

UI_CREATOR DGN_DesignerNew(std::int32_t classNumber) {
    // Hands back a function, not an object, so nothing is made until the caller uses it. An
    // unknown class gives null, which has to be tested before the call.
    switch (classNumber) {
    case ID_STRING:
        return CreateAs<DGN_STRING, ID_STRING>;
    case ID_FORMATTED_STRING:
        return CreateAs<DGN_FORMATTED_STRING, ID_FORMATTED_STRING>;
    case ID_TEXT:
        return CreateAs<DGN_TEXT, ID_TEXT>;
    case ID_DATE:
        return CreateAs<DGN_DATE, ID_DATE>;
    case ID_TIME:
        return CreateAs<DGN_TIME, ID_TIME>;
    case ID_BIGNUM:
        return CreateAs<DGN_BIGNUM, ID_BIGNUM>;
    case ID_INTEGER:
        return CreateAs<DGN_INTEGER, ID_INTEGER>;
    case ID_REAL:
        return CreateAs<DGN_REAL, ID_REAL>;
    case ID_BUTTON:
        return CreateAs<DGN_BUTTON, ID_BUTTON>;
    case ID_CHECK_BOX:
        // Check boxes and radio buttons use the same C++ class as buttons; the number in the
        // template picks the default text and flags.
        return CreateAs<DGN_BUTTON, ID_CHECK_BOX>;
    case ID_RADIO_BUTTON:
        return CreateAs<DGN_BUTTON, ID_RADIO_BUTTON>;
    case ID_SCROLL_BAR:
        return CreateAs<DGN_SCROLL_BAR, ID_SCROLL_BAR>;
    case DGN_ID_HZ_SCROLL_BAR:
        return CreateAs<DGN_SCROLL_BAR, DGN_ID_HZ_SCROLL_BAR>;
    case DGN_ID_VT_SCROLL_BAR:
        return CreateAs<DGN_SCROLL_BAR, DGN_ID_VT_SCROLL_BAR>;
    case ID_COMBO_BOX:
        return CreateAs<DGN_COMBO_BOX, ID_COMBO_BOX>;
    case ID_SPIN_CONTROL:
        return CreateAs<DGN_SPIN_CONTROL, ID_SPIN_CONTROL>;
    case ID_HZ_LIST:
        return CreateAs<DGN_HZ_LIST, ID_HZ_LIST>;
    case ID_VT_LIST:
        return CreateAs<DGN_VT_LIST, ID_VT_LIST>;
    case ID_TOOL_BAR:
        return CreateAs<DGN_TOOL_BAR, ID_TOOL_BAR>;
    case ID_STATUS_BAR:
        return CreateAs<DGN_STATUS_BAR, ID_STATUS_BAR>;
    case ID_PULL_DOWN_MENU:
        return CreateAs<DGN_PULL_DOWN_MENU, ID_PULL_DOWN_MENU>;
    case ID_PULL_DOWN_ITEM:
        return CreateAs<DGN_PULL_DOWN_ITEM, ID_PULL_DOWN_ITEM>;
    case ID_POP_UP_MENU:
        return CreateAs<DGN_POP_UP_MENU, ID_POP_UP_MENU>;
    case ID_POP_UP_ITEM:
        return CreateAs<DGN_POP_UP_ITEM, ID_POP_UP_ITEM>;
    case ID_PROMPT:
        return CreateAs<DGN_PROMPT, ID_PROMPT>;
    case ID_GROUP:
        return CreateAs<DGN_GROUP, ID_GROUP>;
    case ID_ICON:
        return CreateAs<DGN_ICON, ID_ICON>;
    case ID_NOTEBOOK:
        return CreateAs<DGN_NOTEBOOK, ID_NOTEBOOK>;
    case ID_TABLE:
        return CreateAs<DGN_TABLE, ID_TABLE>;
    case ID_TABLE_HEADER:
        // Headers and records have no case in DGN_NewDefaultObject. A bare call gives null here,
        // and the table's default builds its own with new.
        return CreateLoadedOnly<DGN_TABLE_HEADER, ID_TABLE_HEADER>;
    case ID_TABLE_RECORD:
        return CreateLoadedOnly<DGN_TABLE_RECORD, ID_TABLE_RECORD>;
    case ID_WINDOW:
        // Windows and edit groups bring their own creation functions, so the test mode choice in
        // Create does not apply to them here.
        return DGN_WINDOW::New;
    case ID_BORDER:
        return CreateLoadedOnly<DGN_BORDER, ID_BORDER>;
    case ID_MAXIMIZE_BUTTON:
        return CreateLoadedOnly<DGN_MAXIMIZE_BUTTON, ID_MAXIMIZE_BUTTON>;
    case ID_MINIMIZE_BUTTON:
        return CreateLoadedOnly<DGN_MINIMIZE_BUTTON, ID_MINIMIZE_BUTTON>;
    case ID_SYSTEM_BUTTON:
        return CreateLoadedOnly<DGN_SYSTEM_BUTTON, ID_SYSTEM_BUTTON>;
    case ID_TITLE:
        return CreateLoadedOnly<DGN_TITLE, ID_TITLE>;
    case ID_EDIT_GROUP:
        return DGN_EDIT_GROUP::New;
    default:
        return nullptr;
    }
}

// Makes a new object with the designer's starting size and text; the caller owns it. Classes
// without a case, such as borders, titles and table records, give null. Objects start at or near
// the origin, and a palette drop later moves the region while keeping its size.
UI_WINDOW_OBJECT* DGN_NewDefaultObject(std::int32_t classNumber) {
    constexpr std::uint16_t FIELD_FLAGS = 0x0804; // framed, all text selected on entry
    constexpr std::uint16_t BAR_FLAGS = 0x0224;   // support, frame area, framed
    UI_WINDOW_OBJECT* made = nullptr;
    switch (classNumber) {
    case ID_STRING:
        made = new DGN_STRING(0, 0, 20, "string", 32, STRING_NO_FLAGS, FIELD_FLAGS);
        break;
    case ID_FORMATTED_STRING:
        made = new DGN_FORMATTED_STRING(0, 0, 20, "__________", "LNNNLLNNNLNNNN", "(___) ___-____",
                                        FIELD_FLAGS);
        break;
    case ID_TEXT: {
        auto* text = new DGN_TEXT(0, 0, 20, 5, "text", 256, 1, FIELD_FLAGS);
        // The bar is added by a direct AddObject call, not through an EV_ADD_OBJECT event sent
        // here. The same way of building is used for the lists, the menu, the notebook and the
        // table below.
        text->AddObject(NewScrollBar(1, 5, SBF_VERTICAL, BAR_FLAGS));
        made = text;
        break;
    }
    case ID_DATE:
        made = new DGN_DATE(0, 0, 20, nullptr, nullptr, 0, FIELD_FLAGS);
        break;
    case ID_TIME:
        made = new DGN_TIME(0, 0, 20, nullptr, nullptr, 0, FIELD_FLAGS);
        break;
    case ID_BIGNUM:
        made = new DGN_BIGNUM(0, 0, 15, nullptr, nullptr, 0, FIELD_FLAGS);
        break;
    case ID_INTEGER:
        made = new DGN_INTEGER(0, 0, 15, nullptr, nullptr, 0, FIELD_FLAGS);
        break;
    case ID_REAL:
        made = new DGN_REAL(0, 0, 15, nullptr, nullptr, 0, FIELD_FLAGS);
        break;
    case ID_BUTTON:
        made = new DGN_BUTTON(0, 0, 12, "button", 0x21);
        break;
    case ID_CHECK_BOX:
        made = new DGN_BUTTON(0, 0, 20, "Check-box", BF_CHECK_BOX);
        break;
    case ID_RADIO_BUTTON:
        made = new DGN_BUTTON(0, 0, 20, "Radio-button", BF_RADIO_BUTTON);
        break;
    case DGN_ID_HZ_SCROLL_BAR:
        made = NewScrollBar(15, 0, 12, OF_FRAMED);
        break;
    case DGN_ID_VT_SCROLL_BAR:
        made = NewScrollBar(0, 5, 10, OF_FRAMED);
        break;
    case ID_SCROLL_BAR:
        made = NewScrollBar(15, 0, SBF_VERTICAL, OF_FRAMED);
        break;
    case ID_COMBO_BOX:
        made = new DGN_COMBO_BOX(0, 0, 20, 4, nullptr, 1);
        break;
    case ID_SPIN_CONTROL:
        // The field inside is the library's own integer class, not the designer's, and is handed
        // over in the constructor. It stays for the life of the control, because SubtractChild
        // refuses to take anything out of a spin control.
        made = new DGN_SPIN_CONTROL(0, 0, 20,
                                    new UIW_INTEGER(0, 0, 20, nullptr, nullptr, 0, FIELD_FLAGS), 1);
        break;
    case ID_HZ_LIST: {
        auto* list = new DGN_HZ_LIST(0, 0, 20, 5, 10, 1, nullptr, 17, OF_FRAMED);
        list->AddObject(NewScrollBar(0, 0, SBF_HORIZONTAL, BAR_FLAGS));
        made = list;
        break;
    }
    case ID_VT_LIST: {
        auto* list = new DGN_VT_LIST(0, 0, 20, 5, nullptr, 17, OF_FRAMED);
        list->AddObject(NewScrollBar(1, 5, SBF_VERTICAL, BAR_FLAGS));
        made = list;
        break;
    }
    case ID_TOOL_BAR:
        made = new DGN_TOOL_BAR(0, 0, 20, 1, WF_NO_FLAGS, BAR_FLAGS);
        break;
    case ID_STATUS_BAR:
        made = new DGN_STATUS_BAR(1, 0x24);
        break;
    case ID_PULL_DOWN_MENU: {
        auto* menu = new DGN_PULL_DOWN_MENU(0, BAR_FLAGS);
        // A new menu already has one item, in line with SubtractChild, which will not empty a menu
        // of its last one.
        menu->AddObject(new DGN_PULL_DOWN_ITEM("item", WF_NO_FLAGS, nullptr, 0));
        made = menu;
        break;
    }
    case ID_PULL_DOWN_ITEM:
        made = new DGN_PULL_DOWN_ITEM("item", WF_NO_FLAGS, nullptr, 0);
        break;
    case ID_POP_UP_MENU:
        made = new DGN_POP_UP_MENU(0, 0, 4, OF_NO_FLAGS);
        break;
    case ID_POP_UP_ITEM:
        made = new DGN_POP_UP_ITEM("item", 64);
        break;
    case ID_PROMPT:
        made = new DGN_PROMPT(0, 0, "prompt:");
        break;
    case ID_GROUP:
        made = new DGN_GROUP(0, 0, 20, 5, "Group", WF_NO_FLAGS);
        break;
    case ID_ICON:
        made = new DGN_ICON(0, 0, "blankIcon", nullptr, 0x0401);
        break;
    case ID_NOTEBOOK: {
        auto* notebook = new DGN_NOTEBOOK();
        // A notebook starts with one page, the least SubtractChild lets it have.
        notebook->AddObject(DGN_WINDOW::NewChildWindow());
        made = notebook;
        break;
    }
    case ID_TABLE: {
        // A record template; a column and a row header of one record labelled "xxx" each, a
        // corner header with an empty record; the three bars (horizontal, vertical, corner).
        auto* table = new DGN_TABLE(0, 0, 30, 5, 1, 0);
        // The template record is 20 wide, and so is the column header's record below; the row
        // header's and the corner's are both 5. Change these in pairs, or the headers no longer
        // match what they stand beside.
        table->AddObject(new DGN_TABLE_RECORD(20, 1));
        // Each pass builds from the inside out: the prompt goes into the record, the record into
        // the header, and the finished header into the table. The first pass makes the column
        // header with width 20, the second the row header with width 5.
        for (const std::uint16_t kind : {TH_COLUMN, TH_ROW}) {
            auto* header = new DGN_TABLE_HEADER(kind, 0, 1);
            auto* label = new DGN_TABLE_RECORD(kind == TH_COLUMN ? 20 : 5, 1);
            label->AddObject(new DGN_PROMPT(0, 0, "xxx"));
            header->AddObject(label);
            table->AddObject(header);
        }
        auto* corner = new DGN_TABLE_HEADER(TH_CORNER, 0, 1);
        corner->AddObject(new DGN_TABLE_RECORD(5, 1));
        table->AddObject(corner);
        // The bars are made with size 0 by 0, so no useful size is set here.
        for (const std::uint16_t bar : {SBF_HORIZONTAL, SBF_VERTICAL, SBF_CORNER})
            table->AddObject(NewScrollBar(0, 0, bar, BAR_FLAGS));
        made = table;
        break;
    }
    case ID_WINDOW:
        made = DGN_WINDOW::NewChildWindow();
        break;
    default:
        return nullptr;
    }
    // Check boxes and radio buttons are buttons (25 and 26 are only in their class chains),
    // and the scroll bars made as horizontal or vertical ones are the library's scroll bar:
    // each keeps the class number its constructor gave, the one it is stored and loaded by.
    if (classNumber != DGN_ID_HZ_SCROLL_BAR && classNumber != DGN_ID_VT_SCROLL_BAR &&
        classNumber != ID_CHECK_BOX && classNumber != ID_RADIO_BUTTON)
        made->classNumber = static_cast<std::int16_t>(classNumber);
    // The result is never null here, since a class without a case has already returned.
    return made;
}

// ---- edit mode

void DGN_EnterEditMode(UI_WINDOW_OBJECT& object, std::int32_t classNumber) {
    // These five parts of a window's frame do not get ST_EDIT_MODE and keep their advanced flags.
    // DGN_EditEvent tests that state, so their keys and mouse messages go on to the library.
    const bool decoration = classNumber == ID_BORDER || classNumber == ID_MAXIMIZE_BUTTON ||
                            classNumber == ID_MINIMIZE_BUTTON || classNumber == ID_SYSTEM_BUTTON ||
                            classNumber == ID_TITLE;
    if (!decoration) {
        object.state |= ST_EDIT_MODE;
        // The designed flags are saved before being cleared, so that the object works with none of
        // them while it is edited. A second call would save the working flags over the designed
        // ones, so call this once per object.
        object.designAdvancedFlags = object.advancedFlags;
        object.advancedFlags = 0;
    }
    // Must follow the clearing above, which would wipe the bit out. An edited container ends with
    // exactly 0x1000; a system button, which is both decoration and container, gets the bit on top
    // of the flags it kept.
    if (DGN_AllowedChildren(classNumber))
        object.advancedFlags |= 0x1000;
}
