// The gallery's second and third pages: multi-line editors, combo boxes (one with its list
// open) and a notebook; then a frame with a menu bar whose menu and cascade are open. Opening a
// list or a menu takes the mouse, so each page opens at most one of them, and does it last.
#include "host/controls/controls.hpp"
#include "host/gallery/gallery.hpp"
#include "host/keyboard.hpp"

#include <initializer_list>

namespace gallery {
namespace {

using namespace host;

// Builds the windows of pages 2 and 3 with MakeFrame, ClientOf and Put, then drives the controls
// by messages into the state to be shown. Each builder makes a frame, finds its client, fills it,
// and returns false when a window it depends on is missing. Texts and menu items travel in
// messages as addresses cast to Param, menus and notebook pages as handles. The gallery's client
// class must be registered first, because frames and notebook pages create windows of that class
// by name. Nothing is kept here between calls; the state lives in the windows.
constexpr const char* LONG_TEXT =
    "A multi-line editor wraps its words at the right edge and scrolls to follow the caret. "
    "Enter starts a new line.\nThis is the second paragraph, long enough to need the scroll "
    "bar on the right.\nThird.\nFourth.";

// The callers pass string literals, whose addresses stay valid for the whole run. The text of a
// temporary string would be good only until that string is destroyed.
void AddItems(WindowSystem& system, Handle combo, std::initializer_list<const char*> items) {
    for (const char* item : items) {
        system.SendMessage(combo, CBM_INSERT_ITEM, COMBO_NONE, reinterpret_cast<Param>(item));
    }
}

// Makes an empty menu without a parent or owner. It is tied to its opener later, when AddItem
// passes its handle as the submenu of an item in another menu.
Handle MakePopup(WindowSystem& system) {
    WindowDefinition definition;
    definition.className = MENU_CLASS;
    return system.CreateWindow(definition);
}

void AddItem(WindowSystem& system, Handle menu, std::uint16_t id, const char* text,
             std::uint32_t flags = 0, Handle submenu = NO_WINDOW) {
    // The item is a local variable, so the address sent below is good only until this function
    // returns.
    MenuItem item{id, text, flags, submenu};
    system.SendMessage(menu, MM_INSERT_ITEM, MENU_NONE, reinterpret_cast<Param>(&item));
}

// Fills in only the scan code and leaves the rest of KeyInfo at its defaults. The message names
// its window, so the focus does not decide who receives the key.
void PressKey(WindowSystem& system, Handle window, std::uint8_t scanCode) {
    KeyInfo key;
    key.scanCode = scanCode;
    system.SendMessage(window, MSG_KEY, PackKeyParam1(key), PackKeyParam2(key));
}

} // namespace

bool MakeEditors(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Multi-line editors", 10, 250, 300, 220, FF_STANDARD);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    Handle focused = Put(system, c, MULTI_LINE_EDITOR_CLASS, 10, 8, 270, 76,
                         MLS_BORDER | MLS_WORD_WRAP | MLS_VERTICAL_SCROLL, LONG_TEXT, 60);
    Handle fixed = Put(system, c, MULTI_LINE_EDITOR_CLASS, 10, 94, 130, 90,
                       MLS_BORDER | MLS_VERTICAL_SCROLL | MLS_HORIZONTAL_SCROLL,
                       "No wrapping: long lines scroll sideways.\nRead-only.", 61);
    system.SendMessage(fixed, MLM_SET_READ_ONLY, 1);
    Handle grey = Put(system, c, MULTI_LINE_EDITOR_CLASS, 150, 94, 130, 90,
                      MLS_BORDER | MLS_WORD_WRAP, "Disabled editor,\nwrapping.", 62);
    system.Disable(grey);
    system.Activate(frame);
    // The focus is set after the frame is activated, so this editor is the last one to be given
    // it.
    system.SetFocus(focused);
    // Counted from 0 in LONG_TEXT, offset 2 is the "m" of "multi-line" and 16 falls inside
    // "editor", so the selection stays within the first sentence.
    system.SendMessage(focused, MLM_SET_SELECTION, PackParam(2, 16));
    return true;
}

bool MakeCombos(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Combo boxes", 320, 250, 310, 220, FF_STANDARD);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    Put(system, c, STATIC_CLASS, 10, 8, 90, 22, SS_VCENTER, "~Drop-down:");
    Handle editable = Put(system, c, COMBO_BOX_CLASS, 100, 8, 190, 22, CBS_DROP_DOWN, "", 70);
    AddItems(system, editable, {"Apple", "Banana", "Cherry"});
    // This text matches none of the three items, which shows that the editable kind can hold
    // something outside its list.
    system.SetText(editable, "Typed text");
    Put(system, c, STATIC_CLASS, 10, 38, 90, 22, SS_VCENTER, "Disabled:");
    Handle grey = Put(system, c, COMBO_BOX_CLASS, 100, 38, 190, 22, CBS_DROP_DOWN_LIST, "", 71);
    AddItems(system, grey, {"Unavailable"});
    system.SendMessage(grey, CBM_SELECT_ITEM, 0);
    system.Disable(grey);
    Put(system, c, STATIC_CLASS, 10, 68, 90, 22, SS_VCENTER, "~List (open):");
    Handle list = Put(system, c, COMBO_BOX_CLASS, 100, 68, 190, 22, CBS_DROP_DOWN_LIST, "", 72);
    AddItems(system, list,
             {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    // Four rows for seven days, so the list cannot show them all at once. The row count and the
    // selection are both set before the list is opened.
    system.SendMessage(list, CBM_SET_LIST_ROWS, 4);
    system.SendMessage(list, CBM_SELECT_ITEM, 2);
    system.SendMessage(list, CBM_SHOW_LIST, 1);
    return true;
}

bool MakeNotebook(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Notebook", 10, 10, 620, 230, FF_STANDARD);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    Handle notebook = Put(system, c, NOTEBOOK_CLASS, 10, 8, 590, 180, 0, "", 80);
    const char* tabs[] = {"~General", "~Layout", "~Colours", "~Fonts"};
    // The pages are created hidden and without a size; nothing here places or shows them, which is
    // left to the notebook. Each takes its tab's text as window text. Being of the client class, a
    // page also reports the notifications of the controls put on it.
    for (const char* tab : tabs) {
        WindowDefinition page;
        page.className = CLIENT_CLASS;
        page.parent = notebook;
        page.style = WS_CLIP_CHILDREN;
        page.text = tab;
        Handle window = system.CreateWindow(page);
        if (window == NO_WINDOW ||
            system.SendMessage(notebook, NBM_INSERT_PAGE, NOTEBOOK_NONE, window) == NOTEBOOK_NONE) {
            return false;
        }
    }
    system.SendMessage(notebook, NBM_TURN_TO_PAGE, 1);
    // Pages count from 0, so 1 is "~Layout", the second tab. The page is filled only after it has
    // been turned to, because Put works out positions from the parent's current height.
    Handle page = static_cast<Handle>(system.SendMessage(notebook, NBM_QUERY_PAGE, 1));
    Put(system, page, STATIC_CLASS, 10, 10, 300, 18, 0, "The second page is selected.");
    Put(system, page, BUTTON_CLASS, 10, 36, 100, 26, 0, "On a ~page", 81);
    Put(system, page, ENTRY_FIELD_CLASS, 120, 38, 200, 22, ES_BORDER, "A field on the page", 82);
    return true;
}

bool MakeMenus(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Menus", 10, 10, 620, 460, FF_STANDARD);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    Handle file = MakePopup(system);
    Handle recent = MakePopup(system);
    Handle edit = MakePopup(system);
    if (file == NO_WINDOW || recent == NO_WINDOW || edit == NO_WINDOW) {
        return false;
    }
    AddItem(system, file, 101, "~New\tCtrl+N");
    AddItem(system, file, 102, "~Open...\tCtrl+O");
    AddItem(system, file, 0, "", MIF_SEPARATOR);
    AddItem(system, file, 103, "~Recent", 0, recent);
    AddItem(system, file, 104, "~Save\tCtrl+S", MIF_DISABLED);
    AddItem(system, file, 0, "", MIF_SEPARATOR);
    AddItem(system, file, 105, "E~xit\tF3");
    AddItem(system, recent, 301, "~1 letters.txt");
    AddItem(system, recent, 302, "~2 notes.txt", MIF_CHECKED);
    AddItem(system, recent, 303, "~3 gone.txt", MIF_DISABLED);
    AddItem(system, edit, 201, "Cu~t\tShift+Del");
    AddItem(system, edit, 202, "~Copy\tCtrl+Ins");

    WindowDefinition definition;
    definition.className = MENU_BAR_CLASS;
    definition.parent = frame;
    // The bar is a child of the frame but is owned by the client, whose class knows how to report
    // a menu's notifications.
    definition.owner = c;
    definition.id = FID_MENU;
    definition.style = WS_VISIBLE;
    Handle bar = system.CreateWindow(definition);
    // An answer of 0 means the frame did not take the bar, and the page fails before any item is
    // added to it.
    if (bar == NO_WINDOW || system.SendMessage(frame, MSG_FRAME_SET_MENU, bar) == 0) {
        return false;
    }
    AddItem(system, bar, 1, "~File", 0, file);
    AddItem(system, bar, 2, "~Edit", 0, edit);
    AddItem(system, bar, 3, "~Help", MIF_DISABLED);
    Put(system, c, STATIC_CLASS, 330, 20, 270, 76, SS_GROUP_BOX, "Menu mode");
    Put(system, c, STATIC_CLASS, 340, 42, 250, 18, 0, "Arrows move, Enter chooses,");
    Put(system, c, STATIC_CLASS, 340, 62, 250, 18, 0, "Esc goes back, F1 asks for help.");
    system.Activate(frame);
    // The File menu open and, from its Recent item, the cascade with the checked item.
    system.SendMessage(bar, MM_START_MENU_MODE);
    // Down opens File at "New", Down moves to "Open...", and Down passes the separator to
    // "Recent". Right opens the cascade at "1 letters.txt", and the last Down reaches the checked
    // "2 notes.txt". Adding or moving items in either menu changes where these keys end. They all
    // go to the bar, even once a popup is open.
    for (std::uint8_t key : {SC_DOWN, SC_DOWN, SC_DOWN, SC_RIGHT, SC_DOWN}) {
        PressKey(system, bar, key);
    }
    return true;
}

} // namespace gallery
