// UIW_COMBO_BOX: an entry with a drop-down list. This module keeps the combo box's members,
// class chain and constructors, its stored record (its own common record, then the embedded
// list's whole window record), the entry text and the data requests of Query, most of which
// go to the list; on screen it shows the host combo control with the list's items, follows what
// the person does there (typing the first letters of an item finds it, choosing an item puts
// its text in the entry) and keeps the host control and the list in step.
//
// With WF_OWNER_DRAW on its list the library draws the combo box instead of the host control
// (combo_box_owner_draw.cpp): the entry with the current item and a drop-down button, and the
// list as a window of its own below the entry while it is open.
#pragma once

#include "controls/lists.hpp"

#include <memory>

// Advanced flags of the embedded list.
constexpr std::uint16_t COMBO_LIST_ADVANCED_FLAGS = 0x0014;

class UIW_COMBO_BOX : public UIW_WINDOW {
public:
    static const char _className[];
    // Size of the entry-text buffer, its terminating NUL included.
    static constexpr int ENTRY_LENGTH = 256;

    // ---- construction
    // The combo box is one cell high; its list is `width` x `height`.
    UIW_COMBO_BOX(int left, int top, int width, int height, UI_COMPARE compareFunction = nullptr,
                  std::uint16_t windowFlagsGiven = WF_NO_FLAGS,
                  std::uint16_t objectFlags = OF_NO_FLAGS,
                  std::uint16_t objectAdvancedFlags = AF_NO_FLAGS);
    // The list's items from an item table, as UIW_VT_LIST builds them.
    UIW_COMBO_BOX(int left, int top, int width, int height, UI_COMPARE compareFunction,
                  std::uint32_t selectionMask, const UI_ITEM* items);
    UIW_COMBO_BOX(const char* name, VSK_STORAGE_READ_ONLY* storage,
                  VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_COMBO_BOX(name, storage, stream, objects, users);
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
    // Items go to the embedded list; support objects stay with the combo box.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    virtual void SortClients();
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // The owner-drawn entry; the host control draws itself otherwise.
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;

    // ---- the owner-drawn combo box (combo_box_owner_draw.cpp)
    bool OwnerDrawn() const;
    // Whether the drop-down list shows (only an owner-drawn combo box opens it itself).
    bool ListOpen() const;
    // The drop-down button and the entry beside it, in the combo box's host window (library
    // coordinates); empty without a host window.
    UI_REGION DropButtonRegion() const;
    UI_REGION EntryRegion() const;
    void OpenList();
    void CloseList();

    // ---- data
    // Copies at most ENTRY_LENGTH - 1 characters of `text` (empty for null) into the entry,
    // and makes the first item whose text matches it, ignoring case, the list's current item.
    void SetEntryText(const char* text);
    // The entry text, allocated on first use.
    char* EntryText();
    // The first item whose text begins with `typed`, ignoring case; null for none or "".
    UI_WINDOW_OBJECT* ItemStartingWith(const char* typed);

    // ---- members, in declared order
    UIW_VT_LIST comboList;
    char* entryText = nullptr;
    // The host combo control inside the combo box's host window; 0 before it is shown.
    std::uint32_t controlHandle = 0;

private:
    void Initialize();
    void CreateOnScreen(const UI_EVENT& event);
    // Puts the list's items into the host control, and shows the current one.
    void FillControl();
    // Shows the list's current item as the host control's selection (and so in its entry).
    void ShowCurrent();
    // The person chose the current item: its text is the entry's, and it hears the selection.
    void Choose(const UI_EVENT& event);
    EVENT_TYPE ControlChanged(const UI_EVENT& event, std::uint16_t code);
    // The person chose `item` in the open list: its text is the entry's, and the list closes.
    void ItemChosen(UI_WINDOW_OBJECT* item);
    EVENT_TYPE OwnerDrawnMouse(const UI_EVENT& event);
    std::unique_ptr<char[]> entryBuffer;
    // Pixels of the open list, fixed when it first opens.
    int listHeight = 0;
};
