// The user functions the object editor's page windows name: the position page's unit options
// ("CheckCoordinates"), rows of mutually exclusive options ("CheckFlagSelection") and the
// geometry page's side buttons ("GeometrySide"). The pages are loaded with this table.
#pragma once

#include "framework/item.hpp"

UI_ITEM* DGN_ObjectEditorUserTable();
