// The object table of every storable class the class library holds, as `vesk gen` uses it to
// generate source for a resource file without the designer. Rows are in class-number order,
// which is the order of the generated object table; the table is ended by ID_END and is never
// changed (the generator keeps its marks apart).
//
// Only library classes belong here; the designer's edit-mode and derived rows are the
// designer's own table.
#pragma once

#include "framework/item.hpp"

const UI_ITEM* LibraryObjectTable();
