// UIW_VT_LIST and UIW_HZ_LIST: the lists that hold items one under the other or in columns.
// This module keeps their members, class chains and constructors (also from an item table),
// their stored records, the mark every item gets, and the data requests of Query that go to
// the current item.
//
// Laying out, scrolling, the keyboard, the mouse and dropping on a list belong to the display
// binding and the event half.
#pragma once

#include "controls/requests.hpp"
#include "framework/window.hpp"

// Passes a text or image request to the list's current item; null when there is none.
void* CurrentItemRequest(UIW_WINDOW* list, int request, void* data);

// Record: the window record (the items are its client objects); nothing more.
class UIW_VT_LIST : public UIW_WINDOW {
public:
    static const char _className[];

    // ---- construction ----------------------------------------------------------------------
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

    // ---- slots -----------------------------------------------------------------------------
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    // Marks every client as a list item (ID_LIST_ITEM) before adding it.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    // Re-sorts the items with the compare function; nothing else.
    virtual void SortClients();

    // ---- members, in declared order ---------------------------------------------------------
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

    // ---- construction ----------------------------------------------------------------------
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

    // ---- slots -----------------------------------------------------------------------------
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    virtual void SortClients();

    // ---- members, in declared order ---------------------------------------------------------
    std::int32_t itemWidth = 1;
    std::int32_t itemHeight = 1;
    UI_WINDOW_OBJECT* firstVisible = nullptr;
};
