// UIW_MESSAGE_ITEM: one row of a message table window's list, showing one entry in three
// columns: its number (from 4 pixels in), its constant name (from cell 8) and its text (from
// cell 30). A row knows its entry by its index into the window's table, never by address, so
// that the table may grow and be sorted under it; the window renumbers the rows whenever the
// entries move. A double click, or Enter on the row, asks the window to edit the entry.
//
// Not here: the entries themselves (message_table.hpp) or editing them (message_window.hpp).
#pragma once

#include "controls/button.hpp"

#include <cstddef>

class UIW_MESSAGE_WINDOW;

class UIW_MESSAGE_ITEM : public UIW_BUTTON {
public:
    static const char _className[]; // "UIW_MESSAGE_ITEM"

    // ---- requests
    // Data: pointer to std::size_t, filled with the row's entry index.
    static constexpr int Q_GET_ENTRY_INDEX = 7000;
    // Data: pointer to std::size_t, the entry the row shows from now on.
    static constexpr int Q_SET_ENTRY_INDEX = 7001;

    // A row `width` cells wide on line `row` of the list, showing entry `index` of `window`.
    UIW_MESSAGE_ITEM(UIW_MESSAGE_WINDOW* window, std::size_t index, int row, int width);

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;

    std::size_t EntryIndex() const { return index_; }
    void SetEntryIndex(std::size_t index) { index_ = index; }

    // Where the columns start, from the row's left edge.
    static constexpr int NUMBER_OFFSET_PIXELS = 4;
    static constexpr int NAME_COLUMN_CELLS = 8;
    static constexpr int TEXT_COLUMN_CELLS = 30;

private:
    // The row's user function: a double click or Enter edits the entry.
    static EVENT_TYPE Choose(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode);

    UIW_MESSAGE_WINDOW* window_;
    std::size_t index_;
};
