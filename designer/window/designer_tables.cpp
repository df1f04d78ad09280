/*
 * Builds the object table once from a fixed class table and hands out pointers into it. The class
 * table is searched by name or by number, and the object table takes its built-in class names from
 * those same rows. The object table has a size fixed at compile time and is filled front to back
 * on first use, while the accessors for the derived rows count back from its end. The order in
 * which rows are filled and the size sum therefore have to change together. The object table is
 * writable and shared by its callers, so a creation function set in a row is seen by the next
 * reader.
 */
#include "designer/window/designer_tables.hpp"

#include "designer/window/edit_objects.hpp"
#include "designer/window/move_size_rules.hpp"

#include "controls/controls.hpp"
#include "framework/geometry.hpp"
#include "intl/map_chars.hpp"

#include <array>
#include <string_view>

namespace {

// The palette's order; every class with a designer New is created through DGN_DesignerNew, so
// that the tables and the family agree on one creation function per class.
const DGN_CLASS_ENTRY classTable[] = {
    {ID_STRING, "UIW_STRING", true, 0, DGN_DesignerNew(ID_STRING)},
    {ID_FORMATTED_STRING, "UIW_FORMATTED_STRING", true, 0, DGN_DesignerNew(ID_FORMATTED_STRING)},
    {ID_TEXT, "UIW_TEXT", true, 0, DGN_DesignerNew(ID_TEXT)},
    {ID_DATE, "UIW_DATE", true, 0, DGN_DesignerNew(ID_DATE)},
    {ID_TIME, "UIW_TIME", true, 0, DGN_DesignerNew(ID_TIME)},
    {ID_BIGNUM, "UIW_BIGNUM", true, 0, DGN_DesignerNew(ID_BIGNUM)},
    {ID_INTEGER, "UIW_INTEGER", true, 0, DGN_DesignerNew(ID_INTEGER)},
    {ID_REAL, "UIW_REAL", true, 0, DGN_DesignerNew(ID_REAL)},
    {ID_BUTTON, "UIW_BUTTON", true, 0, DGN_DesignerNew(ID_BUTTON)},
    {ID_RADIO_BUTTON, "UIW_RADIO_BUTTON", true, 0, DGN_DesignerNew(ID_RADIO_BUTTON)},
    {ID_CHECK_BOX, "UIW_CHECK_BOX", true, 0, DGN_DesignerNew(ID_CHECK_BOX)},
    {ID_SCROLL_BAR, "UIW_SCROLL_BAR", false, 0, nullptr},
    {DGN_ID_HZ_SCROLL_BAR, "UIW_HZ_SCROLL_BAR", true, 0, DGN_DesignerNew(DGN_ID_HZ_SCROLL_BAR)},
    {DGN_ID_VT_SCROLL_BAR, "UIW_VT_SCROLL_BAR", true, 0, DGN_DesignerNew(DGN_ID_VT_SCROLL_BAR)},
    {ID_COMBO_BOX, "UIW_COMBO_BOX", true, ID_BUTTON, DGN_DesignerNew(ID_COMBO_BOX)},
    {ID_SPIN_CONTROL, "UIW_SPIN_CONTROL", true, ID_INTEGER, DGN_DesignerNew(ID_SPIN_CONTROL)},
    {ID_HZ_LIST, "UIW_HZ_LIST", true, ID_BUTTON, DGN_DesignerNew(ID_HZ_LIST)},
    {ID_VT_LIST, "UIW_VT_LIST", true, ID_BUTTON, DGN_DesignerNew(ID_VT_LIST)},
    {ID_TOOL_BAR, "UIW_TOOL_BAR", true, ID_BUTTON, DGN_DesignerNew(ID_TOOL_BAR)},
    {ID_PULL_DOWN_MENU, "UIW_PULL_DOWN_MENU", true, ID_PULL_DOWN_ITEM,
     DGN_DesignerNew(ID_PULL_DOWN_MENU)},
    {ID_PULL_DOWN_ITEM, "UIW_PULL_DOWN_ITEM", true, ID_POP_UP_ITEM,
     DGN_DesignerNew(ID_PULL_DOWN_ITEM)},
    {ID_POP_UP_MENU, "UIW_POP_UP_MENU", false, ID_POP_UP_ITEM, DGN_DesignerNew(ID_POP_UP_MENU)},
    {ID_POP_UP_ITEM, "UIW_POP_UP_ITEM", false, ID_POP_UP_ITEM, DGN_DesignerNew(ID_POP_UP_ITEM)},
    {ID_PROMPT, "UIW_PROMPT", true, 0, DGN_DesignerNew(ID_PROMPT)},
    {ID_GROUP, "UIW_GROUP", true, ID_BUTTON, DGN_DesignerNew(ID_GROUP)},
    {ID_ICON, "UIW_ICON", true, 0, DGN_DesignerNew(ID_ICON)},
    {ID_STATUS_BAR, "UIW_STATUS_BAR", true, ID_STRING, DGN_DesignerNew(ID_STATUS_BAR)},
    {ID_NOTEBOOK, "UIW_NOTEBOOK", true, ID_WINDOW, DGN_DesignerNew(ID_NOTEBOOK)},
    {ID_TABLE, "UIW_TABLE", true, ID_STRING, DGN_DesignerNew(ID_TABLE)},
    {ID_TABLE_HEADER, "UIW_TABLE_HEADER", false, ID_PROMPT, nullptr},
    {ID_TABLE_RECORD, "UIW_TABLE_RECORD", false, ID_STRING, nullptr},
    {ID_WINDOW, "UIW_WINDOW", true, ID_STRING, DGN_DesignerNew(ID_WINDOW)},
    {ID_BORDER, "UIW_BORDER", false, 0, nullptr},
    {ID_MAXIMIZE_BUTTON, "UIW_MAXIMIZE_BUTTON", false, 0, nullptr},
    {ID_MINIMIZE_BUTTON, "UIW_MINIMIZE_BUTTON", false, 0, nullptr},
    {ID_SYSTEM_BUTTON, "UIW_SYSTEM_BUTTON", false, ID_POP_UP_ITEM, nullptr},
    {ID_TITLE, "UIW_TITLE", false, 0, nullptr},
    {ID_GEOMETRY_MANAGER, "UI_GEOMETRY_MANAGER", false, 0, nullptr},
    {ID_DERIVED_OBJECT, "DGN_DERIVED_OBJECT", true, 0, nullptr},
    {ID_EDIT_GROUP, "DGN_EDIT_GROUP", false, 0, nullptr},
    {-1, nullptr, false, 0, nullptr},
};

// The built-in rows in ascending order of class name, then the library's constraint classes.
constexpr std::array builtInClasses = {
    ID_BIGNUM,
    ID_BORDER,
    ID_BUTTON,
    ID_CHECK_BOX,
    ID_COMBO_BOX,
    ID_DATE,
    ID_FORMATTED_STRING,
    ID_GROUP,
    ID_HZ_LIST,
    DGN_ID_HZ_SCROLL_BAR,
    ID_ICON,
    ID_INTEGER,
    ID_MAXIMIZE_BUTTON,
    ID_MINIMIZE_BUTTON,
    ID_NOTEBOOK,
    ID_POP_UP_ITEM,
    ID_POP_UP_MENU,
    ID_PROMPT,
    ID_PULL_DOWN_ITEM,
    ID_PULL_DOWN_MENU,
    ID_RADIO_BUTTON,
    ID_REAL,
    ID_SCROLL_BAR,
    ID_SPIN_CONTROL,
    ID_STATUS_BAR,
    ID_STRING,
    ID_SYSTEM_BUTTON,
    ID_TABLE,
    ID_TABLE_HEADER,
    ID_TABLE_RECORD,
    ID_TEXT,
    ID_TIME,
    ID_TITLE,
    ID_TOOL_BAR,
    ID_VT_LIST,
    DGN_ID_VT_SCROLL_BAR,
    ID_WINDOW,
};

// 37 built-in rows, 4 for the geometry manager and its constraints, 2 for the edit group and the
// derived object, 30 derived rows and 1 end row make 74. A row added to BuildObjectTable must be
// counted here as well, or the fill runs past the array.
constexpr std::size_t OBJECT_ROWS = builtInClasses.size() + 4 + 2 + DGN_DERIVED_ROWS + 1;

// Fills the rows in one pass with a running index. The result is indexes 0 to 36 for the built-in
// classes, 37 to 40 for the manager and constraints, 41 and 42 for the two designer classes, 43 to
// 72 for the derived rows and 73 for the end.
std::array<UI_ITEM, OBJECT_ROWS> BuildObjectTable() {
    std::array<UI_ITEM, OBJECT_ROWS> rows{};
    std::size_t next = 0;
    // The looked-up row is used without a null test, so each number in builtInClasses must also
    // have a row in classTable. The creation function is asked for again here rather than copied
    // from that row, whose New is null for classes such as ID_BORDER.
    for (const std::int16_t classID : builtInClasses)
        rows[next++] = {classID, VSK_VOIDF(DGN_DesignerNew(classID)),
                        DGN_FindClass(classID)->className, 0};
    rows[next++] = {ID_GEOMETRY_MANAGER, VSK_VOIDF(UI_GEOMETRY_MANAGER::New),
                    UI_GEOMETRY_MANAGER::_className, 0};
    rows[next++] = {ID_ATTACHMENT, VSK_VOIDF(UI_ATTACHMENT::New), UI_ATTACHMENT::_className, 0};
    rows[next++] = {ID_DIMENSION_CONSTRAINT, VSK_VOIDF(UI_DIMENSION_CONSTRAINT::New),
                    UI_DIMENSION_CONSTRAINT::_className, 0};
    rows[next++] = {ID_RELATIVE_CONSTRAINT, VSK_VOIDF(UI_RELATIVE_CONSTRAINT::New),
                    UI_RELATIVE_CONSTRAINT::_className, 0};
    rows[next++] = {ID_EDIT_GROUP, VSK_VOIDF(DGN_DesignerNew(ID_EDIT_GROUP)), "DGN_EDIT_GROUP", 0};
    // Has to stay directly before the derived rows, because DGN_DerivedObjectRow finds it by its
    // distance from the end.
    rows[next++] = {ID_DERIVED_OBJECT, nullptr, "DGN_DERIVED_OBJECT", 0};
    // Row i gets number 3500 + i, so the last one, i = 29, is 3529.
    for (std::size_t i = 0; i < DGN_DERIVED_ROWS; ++i)
        rows[next++] = {static_cast<std::int32_t>(ID_FIRST_DERIVED_ROW + i), nullptr,
                        "DGN_DERIVED_OBJECT", 0};
    // The index now stands on the last element, 73 of 74, so it is not advanced any more.
    rows[next] = {ID_END, nullptr, nullptr, 0};
    return rows;
}

// Built at the first call and kept for the rest of the run. Later calls return the same rows, with
// whatever has been written into them since.
std::array<UI_ITEM, OBJECT_ROWS>& ObjectTable() {
    static std::array<UI_ITEM, OBJECT_ROWS> table = BuildObjectTable();
    return table;
}

UI_ITEM emptyUserTable[] = {{ID_END, nullptr, nullptr, 0}};

} // namespace

const DGN_CLASS_ENTRY* DGN_ClassTable() {
    return classTable;
}

// Walks the rows in palette order. The end row has a null name, so its number is tested before the
// name is compared.
const DGN_CLASS_ENTRY* DGN_FindClass(const char* className) {
    if (!className)
        return nullptr;
    for (const DGN_CLASS_ENTRY* row = classTable; row->classID != -1; ++row)
        if (VSK_MAP_CHARS::CompareNoCase(row->className, className) == 0)
            return row;
    return nullptr;
}

// The end mark is tested before the number, so asking for -1 gives null and not the end row.
const DGN_CLASS_ENTRY* DGN_FindClass(std::int32_t classID) {
    for (const DGN_CLASS_ENTRY* row = classTable; row->classID != -1; ++row)
        if (row->classID == classID)
            return row;
    return nullptr;
}

UI_ITEM* DGN_DesignerObjectTable() {
    return ObjectTable().data();
}

// Starts at 74 - 1 - 30 = 43, the first row after the derived object, and stops just before the
// end row.
std::span<UI_ITEM> DGN_DerivedRows() {
    return {ObjectTable().data() + OBJECT_ROWS - 1 - DGN_DERIVED_ROWS, DGN_DERIVED_ROWS};
}

// 74 - 2 - 30 = 42, the row directly before the derived rows.
UI_ITEM* DGN_DerivedObjectRow() {
    return ObjectTable().data() + OBJECT_ROWS - 2 - DGN_DERIVED_ROWS;
}

UI_ITEM* DGN_DesignerUserTable() {
    return emptyUserTable;
}
