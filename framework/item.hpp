// Object tables and user tables: rows of UI_ITEM, the class numbers they are keyed by, and the
// searches every loader and store runs over them.
//
// A table is a plain array ended by a row whose value is ID_END; generated source declares
// its tables as such arrays, so UI_ITEM stays an aggregate. This module does not create
// objects (UI_WINDOW_OBJECT::CreateFromStorage does) and does not know any class.
#pragma once

#include <cstdint>

using VSK_ICHAR = char;

// A row: object table {class number, New, class name, store mark}; user table {0, function or
// object, name, 0}. `data` holds a code or object pointer; VSK_VOIDF turns a function into it.
struct UI_ITEM {
    std::int32_t value;
    void* data;
    const VSK_ICHAR* text;
    std::uint32_t flags;
};

#define VSK_VOIDF(function) (reinterpret_cast<void*>(function))
#define VSK_NULLP(type) (static_cast<type*>(nullptr))

constexpr std::int32_t ID_END = -1;

// ---- class numbers

constexpr std::int16_t ID_BORDER = 1;
constexpr std::int16_t ID_BUTTON = 2;
constexpr std::int16_t ID_DATE = 3;
constexpr std::int16_t ID_FORMATTED_STRING = 4;
constexpr std::int16_t ID_ICON = 5;
constexpr std::int16_t ID_INTEGER = 6;
constexpr std::int16_t ID_MAXIMIZE_BUTTON = 7;
constexpr std::int16_t ID_MINIMIZE_BUTTON = 8;
constexpr std::int16_t ID_NUMBER = 9;
constexpr std::int16_t ID_PROMPT = 11;
constexpr std::int16_t ID_REAL = 12;
constexpr std::int16_t ID_STRING = 13;
constexpr std::int16_t ID_TEXT = 15;
constexpr std::int16_t ID_TIME = 16;
constexpr std::int16_t ID_TITLE = 17;
constexpr std::int16_t ID_WINDOW_OBJECT = 18;
constexpr std::int16_t ID_POP_UP_ITEM = 19;
constexpr std::int16_t ID_GROUP = 23;
constexpr std::int16_t ID_BIGNUM = 24;
constexpr std::int16_t ID_CHECK_BOX = 25;
constexpr std::int16_t ID_RADIO_BUTTON = 26;
constexpr std::int16_t ID_LIST = 1001;
constexpr std::int16_t ID_POP_UP_MENU = 1002;
constexpr std::int16_t ID_PULL_DOWN_ITEM = 1003;
constexpr std::int16_t ID_PULL_DOWN_MENU = 1004;
constexpr std::int16_t ID_SCROLL_BAR = 1005;
constexpr std::int16_t ID_SYSTEM_BUTTON = 1006;
constexpr std::int16_t ID_WINDOW = 1007;
constexpr std::int16_t ID_COMBO_BOX = 1008;
constexpr std::int16_t ID_TOOL_BAR = 1009;
constexpr std::int16_t ID_VT_LIST = 1010;
constexpr std::int16_t ID_HZ_LIST = 1011;
constexpr std::int16_t ID_LIST_ITEM = 1012;
constexpr std::int16_t ID_TABLE = 1013;
constexpr std::int16_t ID_TABLE_RECORD = 1014;
constexpr std::int16_t ID_STATUS_BAR = 1015;
constexpr std::int16_t ID_STATUS_ITEM = 1016;
constexpr std::int16_t ID_SPIN_CONTROL = 1017;
constexpr std::int16_t ID_NOTEBOOK = 1018;
constexpr std::int16_t ID_LAYOUT_CONSTRAINT = 1019;
constexpr std::int16_t ID_ATTACHMENT = 1020;
constexpr std::int16_t ID_DIMENSION_CONSTRAINT = 1021;
constexpr std::int16_t ID_RELATIVE_CONSTRAINT = 1022;
constexpr std::int16_t ID_TABLE_HEADER = 1023;
constexpr std::int16_t ID_GEOMETRY_MANAGER = 2003;
constexpr std::int16_t ID_MENU = 2105;
constexpr std::int16_t ID_MENU_ITEM = 2106;

// True for the constraint classes: their rows create constraints, not window objects, so only
// a geometry manager may use them and a window's child list must not.
constexpr bool IsConstraintClass(std::int32_t classNumber) {
    return classNumber >= ID_LAYOUT_CONSTRAINT && classNumber <= ID_RELATIVE_CONSTRAINT;
}

// ---- searches

// The first row whose value is `value`, or null. A null table holds nothing.
UI_ITEM* FindItemByValue(UI_ITEM* table, std::int32_t value);
// The first row whose text equals `name` without regard to case, or null. Rows are tried up
// to the end row; rows with null text are passed over.
UI_ITEM* FindItemByName(UI_ITEM* table, const char* name);
// The first row whose data is `data`, or null.
UI_ITEM* FindItemByData(UI_ITEM* table, const void* data);
// Sets every row's store mark to 0.
void ClearItemMarks(UI_ITEM* table);
// Marks the first row of `classNumber` with its class number (a store uses the class).
void MarkItem(UI_ITEM* table, std::int32_t classNumber);
