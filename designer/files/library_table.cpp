/*
 * Builds the constant table of library classes, each row pairing a class number with its New
 * function and class name, and returns a pointer to its first row.
 */
#include "designer/files/library_table.hpp"

#include "framework/ui_win.hpp"

const UI_ITEM* LibraryObjectTable() {
    // Being static, the table outlives the call, so callers may keep the pointer; they find the
    // end by ID_END, as no length is returned.
    static const UI_ITEM table[] = {
        {ID_WINDOW_OBJECT, VSK_VOIDF(UI_WINDOW_OBJECT::New), UI_WINDOW_OBJECT::_className, 0},
        {ID_WINDOW, VSK_VOIDF(UIW_WINDOW::New), UIW_WINDOW::_className, 0},
        {ID_ATTACHMENT, VSK_VOIDF(UI_ATTACHMENT::New), UI_ATTACHMENT::_className, 0},
        {ID_DIMENSION_CONSTRAINT, VSK_VOIDF(UI_DIMENSION_CONSTRAINT::New),
         UI_DIMENSION_CONSTRAINT::_className, 0},
        {ID_RELATIVE_CONSTRAINT, VSK_VOIDF(UI_RELATIVE_CONSTRAINT::New),
         UI_RELATIVE_CONSTRAINT::_className, 0},
        {ID_GEOMETRY_MANAGER, VSK_VOIDF(UI_GEOMETRY_MANAGER::New), UI_GEOMETRY_MANAGER::_className,
         0},
        {ID_END, nullptr, nullptr, 0},
    };
    return table;
}
