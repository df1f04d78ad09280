/*
 * Linear searches and store marks over UI_ITEM tables, where each loop stops at the ID_END row, so
 * a table lacking that row would be read past its end.
 */
#include "framework/item.hpp"

#include "intl/map_chars.hpp"

UI_ITEM* FindItemByValue(UI_ITEM* table, std::int32_t value) {
    for (UI_ITEM* row = table; row && row->value != ID_END; ++row)
        if (row->value == value)
            return row;
    return nullptr;
}

UI_ITEM* FindItemByName(UI_ITEM* table, const char* name) {
    if (!name)
        return nullptr;
    for (UI_ITEM* row = table; row && row->value != ID_END; ++row)
        if (row->text && VSK_MAP_CHARS::CompareNoCase(row->text, name) == 0)
            return row;
    return nullptr;
}

// Null `data` is compared like any other value, so it finds the first row whose data is null.
UI_ITEM* FindItemByData(UI_ITEM* table, const void* data) {
    for (UI_ITEM* row = table; row && row->value != ID_END; ++row)
        if (row->data == data)
            return row;
    return nullptr;
}

void ClearItemMarks(UI_ITEM* table) {
    for (UI_ITEM* row = table; row && row->value != ID_END; ++row)
        row->flags = 0;
}

// A class number with no row leaves the table unchanged.
void MarkItem(UI_ITEM* table, std::int32_t classNumber) {
    if (UI_ITEM* row = FindItemByValue(table, classNumber))
        row->flags = static_cast<std::uint32_t>(classNumber);
}
