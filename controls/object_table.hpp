// The library's object table: one row (class number, New, class name) for every class that
// exists, the framework's and the controls'. The designer, the code generator and the text
// form use it to know which classes may be created from storage and by what name.
//
// The table is shared and its rows' store marks change when a window is stored with it;
// callers that store and must read the marks afterwards take a copy (VSK_CopyObjectTable).
#pragma once

#include "framework/item.hpp"

#include <vector>

// The table, ended by the ID_END row.
UI_ITEM* VSK_LibraryObjectTable();
// A fresh copy with every mark cleared, ended by the ID_END row.
std::vector<UI_ITEM> VSK_CopyObjectTable();
