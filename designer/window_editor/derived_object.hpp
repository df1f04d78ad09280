// DGN_DERIVED_OBJECT (class 3009): the edit-mode object that stands for an object of a class the
// designer does not know, and the palette's placeholder for a class of the application's own.
// It is a plain window object: created without a record at column 0, line 0, 20 cells wide and
// one high; stored and loaded with UI_WINDOW_OBJECT's common record alone; drawn as its frame,
// on its parent's window; selected, moved and sized as every edit-mode object is
// (edit_objects.hpp). While a test run is on (_testMode) its creation function makes a plain
// UI_WINDOW_OBJECT instead, as every designer creation function makes the library's object
// then.
//
// Not here: the derived rows that fall back on it (derive_table.hpp), its object editor page.
#pragma once

#include "designer/window/designer_tables.hpp"
#include "framework/window_object.hpp"

class DGN_DERIVED_OBJECT : public UI_WINDOW_OBJECT {
public:
    static const char _className[]; // "DGN_DERIVED_OBJECT": also the text of every free row
    static constexpr std::int16_t CLASS_NUMBER = 3009;
    static constexpr int DEFAULT_WIDTH = 20;
    static constexpr int DEFAULT_HEIGHT = 1;

    // ---- construction
    DGN_DERIVED_OBJECT();
    DGN_DERIVED_OBJECT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);
    // Without a stream a new object (as the palette places it); with one, the object read
    // from it. In a test run: the library's plain object.
    static UI_WINDOW_OBJECT* New(const char* name = nullptr,
                                 VSK_STORAGE_READ_ONLY* storage = nullptr,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream = nullptr,
                                 UI_ITEM* objects = nullptr, UI_ITEM* users = nullptr);

    // ---- slots
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
};
