// The two tables through which the designer knows the classes it edits: the designer class
// table (what the palette offers, which sub-object an object editor adds by default, the
// designer's creation function of each class) and the designer object table, the object table
// every edited window is loaded, copied and pasted with, so that each stored object comes back
// as its edit-mode class.
//
// The object editors' load and store of a class's fields are not columns here: the field
// tables of designer/objects/field_table.hpp hold them per class number (VSK_EditorClassOf),
// and one source of truth is enough.
//
// Not here: the palette buttons (the window editor makes them from the rows) and filling the
// derived rows from a file's derive table (the window editor's derived-class module).
#pragma once

#include "framework/item.hpp"
#include "framework/window_object.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

// One row of the designer class table.
struct DGN_CLASS_ENTRY {
    std::int16_t classID = 0;
    const char* className = nullptr; // also the name of the class's palette bitmap
    bool onPalette = false;
    std::int16_t defaultChildClassID = 0; // what an object editor adds by default; 0 for none
    UI_CREATOR New = nullptr;             // null for classes only their containers create
};

// Class numbers the designer adds to the library's.
constexpr std::int16_t ID_DERIVED_OBJECT = 3009;
constexpr std::int16_t ID_EDIT_GROUP = 3010;
constexpr std::int16_t ID_FIRST_DERIVED_ROW = 3500;
constexpr std::size_t DGN_DERIVED_ROWS = 30;

// The rows in palette order, ended by a row whose classID is -1.
const DGN_CLASS_ENTRY* DGN_ClassTable();
// The row of a class name, ignoring case; null for an unknown name.
const DGN_CLASS_ENTRY* DGN_FindClass(const char* className);
// The first row of a class number; null when none.
const DGN_CLASS_ENTRY* DGN_FindClass(std::int32_t classID);

// The designer object table, ended by ID_END: the built-in rows in ascending order of class
// name, the constraint classes with the library's creation functions, the edit group and the
// derived object, then the derived rows. Rows 3009 and 3500 to 3529 have no creation function
// until the derived-class module sets one.
UI_ITEM* DGN_DesignerObjectTable();
// The 30 derived rows (numbers 3500 to 3529), writable: a row holds "DGN_DERIVED_OBJECT", the
// derived object's creation function and flags 0 while it stands for a derived class.
std::span<UI_ITEM> DGN_DerivedRows();
// The row of the derived object itself (3009), whose creation function the derived-class
// module sets.
UI_ITEM* DGN_DerivedObjectRow();
// The empty user table that goes with it.
UI_ITEM* DGN_DesignerUserTable();
