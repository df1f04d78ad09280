/*
 * Keeps one static table that ties class numbers to the functions that create the objects and to
 * their class names, and hands it out in two ways. One function gives the shared array itself, so
 * a mark set through it is seen by everyone who uses the table later. The other builds a separate
 * vector with the marks at zero, for callers that need marks of their own. Both forms carry no
 * count: a reader walks the rows until it meets ID_END.
 */
#include "controls/object_table.hpp"

#include "controls/controls.hpp"
#include "framework/geometry.hpp"

namespace {

// Not const, because the last field of a row is a mark that changes in use. VSK_VOIDF brings the
// New functions to one common type, so they must be cast back to the creator's type before a call.
// A new class needs its row above ID_END; a row below it would not be found or copied.
UI_ITEM libraryTable[] = {
    {ID_BORDER, VSK_VOIDF(UIW_BORDER::New), UIW_BORDER::_className, 0},
    {ID_BUTTON, VSK_VOIDF(UIW_BUTTON::New), UIW_BUTTON::_className, 0},
    {ID_DATE, VSK_VOIDF(UIW_DATE::New), UIW_DATE::_className, 0},
    {ID_FORMATTED_STRING, VSK_VOIDF(UIW_FORMATTED_STRING::New), UIW_FORMATTED_STRING::_className,
     0},
    {ID_ICON, VSK_VOIDF(UIW_ICON::New), UIW_ICON::_className, 0},
    {ID_INTEGER, VSK_VOIDF(UIW_INTEGER::New), UIW_INTEGER::_className, 0},
    {ID_MAXIMIZE_BUTTON, VSK_VOIDF(UIW_MAXIMIZE_BUTTON::New), UIW_MAXIMIZE_BUTTON::_className, 0},
    {ID_MINIMIZE_BUTTON, VSK_VOIDF(UIW_MINIMIZE_BUTTON::New), UIW_MINIMIZE_BUTTON::_className, 0},
    {ID_PROMPT, VSK_VOIDF(UIW_PROMPT::New), UIW_PROMPT::_className, 0},
    {ID_REAL, VSK_VOIDF(UIW_REAL::New), UIW_REAL::_className, 0},
    {ID_STRING, VSK_VOIDF(UIW_STRING::New), UIW_STRING::_className, 0},
    {ID_TEXT, VSK_VOIDF(UIW_TEXT::New), UIW_TEXT::_className, 0},
    {ID_TIME, VSK_VOIDF(UIW_TIME::New), UIW_TIME::_className, 0},
    {ID_TITLE, VSK_VOIDF(UIW_TITLE::New), UIW_TITLE::_className, 0},
    {ID_WINDOW_OBJECT, VSK_VOIDF(UI_WINDOW_OBJECT::New), UI_WINDOW_OBJECT::_className, 0},
    {ID_POP_UP_ITEM, VSK_VOIDF(UIW_POP_UP_ITEM::New), UIW_POP_UP_ITEM::_className, 0},
    {ID_GROUP, VSK_VOIDF(UIW_GROUP::New), UIW_GROUP::_className, 0},
    {ID_BIGNUM, VSK_VOIDF(UIW_BIGNUM::New), UIW_BIGNUM::_className, 0},
    {ID_POP_UP_MENU, VSK_VOIDF(UIW_POP_UP_MENU::New), UIW_POP_UP_MENU::_className, 0},
    {ID_PULL_DOWN_ITEM, VSK_VOIDF(UIW_PULL_DOWN_ITEM::New), UIW_PULL_DOWN_ITEM::_className, 0},
    {ID_PULL_DOWN_MENU, VSK_VOIDF(UIW_PULL_DOWN_MENU::New), UIW_PULL_DOWN_MENU::_className, 0},
    {ID_SCROLL_BAR, VSK_VOIDF(UIW_SCROLL_BAR::New), UIW_SCROLL_BAR::_className, 0},
    {ID_SYSTEM_BUTTON, VSK_VOIDF(UIW_SYSTEM_BUTTON::New), UIW_SYSTEM_BUTTON::_className, 0},
    {ID_WINDOW, VSK_VOIDF(UIW_WINDOW::New), UIW_WINDOW::_className, 0},
    {ID_COMBO_BOX, VSK_VOIDF(UIW_COMBO_BOX::New), UIW_COMBO_BOX::_className, 0},
    {ID_TOOL_BAR, VSK_VOIDF(UIW_TOOL_BAR::New), UIW_TOOL_BAR::_className, 0},
    {ID_VT_LIST, VSK_VOIDF(UIW_VT_LIST::New), UIW_VT_LIST::_className, 0},
    {ID_HZ_LIST, VSK_VOIDF(UIW_HZ_LIST::New), UIW_HZ_LIST::_className, 0},
    {ID_TABLE, VSK_VOIDF(UIW_TABLE::New), UIW_TABLE::_className, 0},
    {ID_TABLE_RECORD, VSK_VOIDF(UIW_TABLE_RECORD::New), UIW_TABLE_RECORD::_className, 0},
    {ID_STATUS_BAR, VSK_VOIDF(UIW_STATUS_BAR::New), UIW_STATUS_BAR::_className, 0},
    {ID_SPIN_CONTROL, VSK_VOIDF(UIW_SPIN_CONTROL::New), UIW_SPIN_CONTROL::_className, 0},
    {ID_NOTEBOOK, VSK_VOIDF(UIW_NOTEBOOK::New), UIW_NOTEBOOK::_className, 0},
    {ID_ATTACHMENT, VSK_VOIDF(UI_ATTACHMENT::New), UI_ATTACHMENT::_className, 0},
    {ID_DIMENSION_CONSTRAINT, VSK_VOIDF(UI_DIMENSION_CONSTRAINT::New),
     UI_DIMENSION_CONSTRAINT::_className, 0},
    {ID_RELATIVE_CONSTRAINT, VSK_VOIDF(UI_RELATIVE_CONSTRAINT::New),
     UI_RELATIVE_CONSTRAINT::_className, 0},
    {ID_TABLE_HEADER, VSK_VOIDF(UIW_TABLE_HEADER::New), UIW_TABLE_HEADER::_className, 0},
    {ID_GEOMETRY_MANAGER, VSK_VOIDF(UI_GEOMETRY_MANAGER::New), UI_GEOMETRY_MANAGER::_className, 0},
    {ID_END, nullptr, nullptr, 0},
};

} // namespace

// The array lives as long as the program; the caller must not free it.
UI_ITEM* VSK_LibraryObjectTable() {
    return libraryTable;
}

// The rows belong to the returned vector, so a pointer to them is good only while that vector
// lives and is not resized.
std::vector<UI_ITEM> VSK_CopyObjectTable() {
    std::vector<UI_ITEM> copy;
    for (const UI_ITEM* row = libraryTable;; ++row) {
        copy.push_back(*row);
        // Clears the mark in the copy; the shared row keeps its own.
        copy.back().flags = 0;
        // Tested after the push, so the ID_END row is copied too and the copy can be walked like
        // the original.
        if (row->value == ID_END)
            break;
    }
    return copy;
}
