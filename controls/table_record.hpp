// UIW_TABLE_RECORD: the window that shows one record of a table through its fields. The table
// shows it a record with EV_SHOW_RECORD (raw code = the record's index, data = its bytes) and
// its user function copies the bytes into the fields; when the user confirms (EV_SELECT), or
// leaves a record whose fields were edited, the user function is called again (EV_SELECT) to
// copy the fields back. In a table the fields are made on screen without frames of their own:
// the grid frames the cell. This module keeps the record's members, class chain, constructors
// (its record is the window record), the drawing copy it hands its table, editing a cell (the
// editing mark) and Tab among its fields.
//
// The table moves it from cell to cell (table.hpp); the fields are ordinary fields.
#pragma once

#include "framework/window.hpp"

class UIW_TABLE_RECORD : public UIW_WINDOW {
public:
    static const char _className[];

    // ---- construction
    UIW_TABLE_RECORD(int width, int height, UI_USER_FUNCTION userFunction = nullptr,
                     std::uint16_t objectFlags = OF_NO_FLAGS);
    UIW_TABLE_RECORD(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_TABLE_RECORD(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    // Fields are placed as in a window, then kept inside the record window's height.
    void PlaceChild(UI_WINDOW_OBJECT* child) override;

    // A copy of this record window made through a memory-only store and load of its record,
    // with the same user function and the drawing-copy mark; null when the copy fails.
    UIW_TABLE_RECORD* MakeDrawingCopy();

    // ---- members, in declared order
    void* recordData = nullptr;
    std::int32_t recordIndex = -1;
    // Set while a field of the record is being edited.
    bool editing = false;
    // Set on the copy the table paints its other cells with.
    bool drawingCopy = false;

private:
    // The table the record belongs to, or null.
    UI_WINDOW_OBJECT* Table() const;
    void KeepRecord(const UI_EVENT& event);
    EVENT_TYPE Confirm(const UI_EVENT& event);
    // Leaving a record whose fields were edited confirms it, so that what was typed is stored
    // into the record whichever way the person leaves the cell (Tab, an arrow, a click).
    void StoreEdits(const UI_EVENT& event);
    EVENT_TYPE TabAmongFields(const UI_EVENT& event);
    // The first (or last) field that may become current, or null.
    UI_WINDOW_OBJECT* EdgeField(bool fromEnd) const;
    void MakeFieldCurrent(UI_WINDOW_OBJECT* field);
};
