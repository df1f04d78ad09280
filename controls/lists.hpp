// UIW_VT_LIST and UIW_HZ_LIST: the lists that hold items one under the other or in columns.
// lists.cpp keeps their members, class chains and constructors (also from an item table),
// their stored records, the mark every item gets, and the data requests of Query that go to
// the current item. list_layout.cpp lays the items out and scrolls them (with the arithmetic
// below, free of windows), list_events.cpp answers the keyboard, the mouse and drops, and
// list_drawing.cpp draws the items on the list's host window.
//
// The items are ordinary window objects; a list shares its host window with them and draws
// them itself, so they never have host windows of their own while they are in a list.
#pragma once

#include "controls/requests.hpp"
#include "framework/window.hpp"

// Destroys every item of a list (or a combo box's list) and scrolls it back to its start.
constexpr int Q_DESTROY_ITEMS = 1004;
// Sent to a combo box by its list when the list's current item changed; the data is the item
// when the person chose it there (a click), else null.
constexpr int Q_LIST_ITEM_CHANGED = 1500;

// Passes a text or image request to the list's current item; null when there is none.
void* CurrentItemRequest(UIW_WINDOW* list, int request, void* data);

// ---- list arithmetic (list_layout.cpp), free of windows

// The vertical record of `count` items `itemHeight` high in an inner height `innerHeight`, and
// the offset scrollY becomes: a list scrolled so far that more than one item height is empty
// below its last item moves back down by whole items (never above 0).
struct UI_VT_LIST_SCROLL {
    UI_SCROLL_INFORMATION record;
    std::int32_t scrollY = 0;
};
UI_VT_LIST_SCROLL VtListScroll(int count, int itemHeight, int innerHeight, std::int32_t scrollY);
// The horizontal record of `count` items in columns `columnWidth` wide, `rows` to a column, in a
// client `clientWidth` wide whose first shown item is `firstIndex` (-1 for none).
UI_SCROLL_INFORMATION HzListScroll(int count, int columnWidth, int rows, int clientWidth,
                                   int firstIndex);
// Items to a column: at least 1 when the column is shorter than one item, so that a list too
// low for its items still shows them one to a column.
int HzListRows(int clientHeight, int itemHeight);
// The scroll that brings an item spanning `start` .. `end` (after scrolling) into a client
// `clientLength` long, in whole steps: 0 when it shows already. An item that ends one pixel
// past the client counts as showing.
std::int32_t ScrollIntoView(std::int32_t start, std::int32_t end, int clientLength, int step);
// How far Page Up and Page Down move: one item less than a page of the vertical list holds,
// and never less than one item.
int VtPageItems(int innerHeight, int itemHeight);
// The item `steps` items on from `from` in the list (back for negative), stopping at the ends.
UI_WINDOW_OBJECT* ItemAfter(UI_WINDOW_OBJECT* from, int steps);

// ---- behaviour both lists share (list_events.cpp, list_drawing.cpp)

// The inner area of a list's host window (its frame taken off), in its library coordinates.
UI_REGION ListInnerRegion(const UIW_WINDOW& list);
// The item drawn at (x, y) of the list's host window, searched from `firstVisible`; null when
// none.
UI_WINDOW_OBJECT* ListItemAt(const UIW_WINDOW& list, UI_WINDOW_OBJECT* firstVisible, int x, int y);
// Keyboard, mouse and drop events of a list; EV_NOT_HANDLED for the rest.
EVENT_TYPE ListInputEvent(UIW_WINDOW& list, UI_WINDOW_OBJECT* firstVisible, const UI_EVENT& event);
// Moves the list's current item by a key (EV_UP .. EV_PAGE_DOWN) over `page` items for the
// page keys and `across` items for left and right (0: not the list's keys). True when the key
// was the list's.
bool ListMoveCurrent(UIW_WINDOW& list, EVENT_TYPE key, int page, int across);
// The selection of an item as a person makes it: the item is redisplayed and CallUser runs
// with `ccode` (which keeps only it selected, or toggles it with WF_MULTIPLE_SELECT).
void SelectListItem(UIW_WINDOW& list, UI_WINDOW_OBJECT* item, const UI_EVENT& event,
                    EVENT_TYPE ccode);
// Whether an event is a drag over an object or a drop on it (EV_DRAG_* and EV_DROP_*).
bool IsDragOrDrop(EVENT_TYPE type);
// What a list does with a drag over it and a drop on it (EV_DRAG_* and EV_DROP_*).
EVENT_TYPE ListDropEvent(UIW_WINDOW& list, const UI_EVENT& event);
// Draws one item at its actual region on `screen`: by the item itself when `itemDraws` (owner-
// drawn lists, buttons) and it has a drawing of its own, else its text on the item's palette
// for `itemCode`; then the focus outline around it when `focused`. Nothing outside `clip` is
// drawn.
void PaintListItem(UI_SCREEN_ID screen, UI_WINDOW_OBJECT* item, EVENT_TYPE itemCode, bool itemDraws,
                   bool focused, int fontIndex, const UI_REGION& clip);
// Draws the frame, the background and the items of a list on its host window.
void PaintList(UIW_WINDOW& list, EVENT_TYPE ccode);
// The items of a list, once it is shown, share its host window.
void ShareListWindow(UIW_WINDOW& list, UI_WINDOW_OBJECT* item);
// The requests both lists answer the same way (Q_DESTROY_ITEMS, Q_FLAGS_CHANGED); `answered`
// is false for the others.
void* ListRequest(UIW_WINDOW& list, UI_WINDOW_OBJECT*& firstVisible, int request, void* data,
                  int classNumberWanted, bool vertical, bool* answered);
// Creation of a list on screen: its own host window, its support objects, its items placed
// without host windows of their own.
void CreateListOnScreen(UIW_WINDOW& list, const UI_EVENT& event);

// Record: the window record (the items are its client objects); nothing more.
class UIW_VT_LIST : public UIW_WINDOW {
public:
    static const char _className[];

    // ---- construction
    UIW_VT_LIST(int left, int top, int width, int height, UI_COMPARE compareFunction = nullptr,
                std::uint16_t windowFlagsGiven = WF_NO_FLAGS, std::uint16_t objectFlags = OF_FRAMED,
                std::uint16_t objectAdvancedFlags = AF_NO_FLAGS);
    // One UIW_STRING per row of `items` (ended by a row without text); an item whose row value
    // has a bit of `selectionMask` starts selected.
    UIW_VT_LIST(int left, int top, int width, int height, UI_COMPARE compareFunction,
                std::uint32_t selectionMask, const UI_ITEM* items);
    UIW_VT_LIST(const char* name, VSK_STORAGE_READ_ONLY* storage,
                VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_VT_LIST(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
    EVENT_TYPE ScrollEvent(const UI_EVENT& event) override;
    // Marks every client as a list item (ID_LIST_ITEM) before adding it; in a shown list with
    // WF_AUTO_SELECT (and single selection) the item made current is selected as well.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    // Re-sorts the items with the compare function; nothing else.
    virtual void SortClients();

    // ---- layout (list_layout.cpp)
    // Inner height of the list: its host window's less the frame.
    int InnerHeight() const;
    // Sets the stored and actual regions of every item from itemHeight and scrollY.
    void LayOut();

    // ---- members, in declared order
    // Pixels; computed by the layout, never stored.
    std::int32_t itemHeight = 0;
    // A cursor into the items, reset at every layout.
    UI_WINDOW_OBJECT* firstVisible = nullptr;
};

// Record: the window record, then itemWidth and itemHeight (16-bit signed, in cells). Both size
// the columns the layout divides by, so a stored value below 1 is a read error.
class UIW_HZ_LIST : public UIW_WINDOW {
public:
    static const char _className[];

    // ---- construction
    // An item size below 1 becomes 1.
    UIW_HZ_LIST(int left, int top, int width, int height, int itemWidthGiven, int itemHeightGiven,
                UI_COMPARE compareFunction = nullptr, std::uint16_t windowFlagsGiven = WF_NO_FLAGS,
                std::uint16_t objectFlags = OF_FRAMED,
                std::uint16_t objectAdvancedFlags = AF_NO_FLAGS);
    // As the vertical list's; the items are one cell high and as wide as the longest text + 1.
    UIW_HZ_LIST(int left, int top, int width, int height, UI_COMPARE compareFunction,
                std::uint32_t selectionMask, const UI_ITEM* items);
    UIW_HZ_LIST(const char* name, VSK_STORAGE_READ_ONLY* storage,
                VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_HZ_LIST(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
    EVENT_TYPE ScrollEvent(const UI_EVENT& event) override;
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    virtual void SortClients();

    // ---- layout (list_layout.cpp)
    // Column width (itemWidth cells) and item height (itemHeight text lines) in pixels.
    int ColumnWidth() const;
    int ItemPixelHeight() const;
    int Rows() const;
    // Places the items in columns from the top left, shifted by scrollX.
    void LayOut();

    // ---- members, in declared order
    std::int32_t itemWidth = 1;
    std::int32_t itemHeight = 1;
    UI_WINDOW_OBJECT* firstVisible = nullptr;
};
