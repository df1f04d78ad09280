// The built-in English message tables. Numbers are the ones the classes ask for; the system
// menu's and the message window's are the flag values of their items and buttons.
#include "intl/message_tables.hpp"

#include "intl/international.hpp"

#include <cstring>

namespace {
// Closes each table. The number -1 also appears in real entries and a text may be empty, so only
// the null text marks the end.
constexpr VSK_MESSAGE_ENTRY END = {nullptr, -1};
} // namespace

// Each %s stands for a name filled in later, so a reworded text must keep the same number of them.
const VSK_MESSAGE_ENTRY UIW_WINDOW_MESSAGES[] = {
    {"ERROR", -1},
    {"Unknown window object.", 1},
    {"Object %s was not found.", 2},
    {"File %s was not found.", 3},
    END,
};

// Listed in the order of the menu, not of the numbers. Each number is a single bit, so a new item
// needs an unused one.
const VSK_MESSAGE_ENTRY UIW_SYSTEM_BUTTON_MESSAGES[] = {
    {"&Restore", 64}, {"&Move", 8}, {"&Size", 16}, {"Mi&nimize", 4},
    {"Ma&ximize", 2}, {"", 1}, // a separator
    {"&Close", 128},  END,
};

const VSK_MESSAGE_ENTRY UI_ERROR_SYSTEM_MESSAGES[] = {
    {"Error", 0},          {"&OK", 1}, {"&Cancel", 2}, {"ASTERISK", 3}, {"&Move", 4},
    {"&Close\tAlt+F4", 5}, END,
};

// The position of an entry says nothing about its number: the first is 9 and the last 3. Entries
// can be regrouped freely as long as each text keeps its number.
const VSK_MESSAGE_ENTRY UI_HELP_SYSTEM_MESSAGES[] = {
    {"Help Topic", 9},     {"Help Index", 10},
    {"Show Topic", 11},    {"Show Index", 12},
    {"Select A Topic", 6}, {"Type a word, or select one from the list.", 8},
    {"Close", 5},          {"Help Information", 7},
    {"QUESTION", 3},       END,
};

// Three runs of seven, each starting on Sunday: full names, short names and short names with a
// period. Adding 7 moves to the next form of the same day, so Wednesday is 4, 11 and 18.
const VSK_MESSAGE_ENTRY VSK_DAY_MESSAGES[] = {
    {"", -1},         {"Sunday", 1},   {"Monday", 2}, {"Tuesday", 3},
    {"Wednesday", 4}, {"Thursday", 5}, {"Friday", 6}, {"Saturday", 7},
    {"Sun", 8},       {"Mon", 9},      {"Tue", 10},   {"Wed", 11},
    {"Thu", 12},      {"Fri", 13},     {"Sat", 14},   {"Sun.", 15},
    {"Mon.", 16},     {"Tues.", 17},   {"Wed.", 18},  {"Thurs.", 19},
    {"Fri.", 20},     {"Sat.", 21},    END,
};

// Three runs of twelve in the same manner: September is 9, 21 and 33. Names too short to
// abbreviate repeat, so "May" stands at 5, 17 and 29, and all three lead back to month 5 by
// (number - 1) % 12 + 1.
const VSK_MESSAGE_ENTRY VSK_MONTH_MESSAGES[] = {
    {"", -1},         {"January", 1},
    {"February", 2},  {"March", 3},
    {"April", 4},     {"May", 5},
    {"June", 6},      {"July", 7},
    {"August", 8},    {"September", 9},
    {"October", 10},  {"November", 11},
    {"December", 12}, {"Jan", 13},
    {"Feb", 14},      {"Mar", 15},
    {"Apr", 16},      {"May", 17},
    {"Jun", 18},      {"Jul", 19},
    {"Aug", 20},      {"Sep", 21},
    {"Oct", 22},      {"Nov", 23},
    {"Dec", 24},      {"Jan.", 25},
    {"Feb.", 26},     {"Mar.", 27},
    {"Apr.", 28},     {"May", 29},
    {"June", 30},     {"July", 31},
    {"Aug.", 32},     {"Sept.", 33},
    {"Oct.", 34},     {"Nov.", 35},
    {"Dec.", 36},     END,
};

// Entry 3 is a placeholder that no code asks for.
const VSK_MESSAGE_ENTRY VSK_TIME_MESSAGES[] = {
    {"", -1}, {"a.m.", 1}, {"p.m.", 2}, {"xxxx", 3}, END,
};

// The numbers are separate bits, so one value can name a set of buttons: 65 is OK and Cancel.
const VSK_MESSAGE_ENTRY DGN_MESSAGE_WINDOW_MESSAGES[] = {
    {"&OK", 1},      {"&Yes", 2},     {"&No", 4},     {"&Abort", 8}, {"&Retry", 16},
    {"&Ignore", 32}, {"&Cancel", 64}, {"&Help", 128}, END,
};

// Where a text has two %s, the entered date comes first and the range or limit second; a rewording
// must keep that order.
const VSK_MESSAGE_ENTRY UIW_DATE_MESSAGES[] = {
    {"The date %s is invalid.", 1},
    {"The date %s has an ambiguous month name.", 2},
    {"The date %s has an invalid month name.", 3},
    {"A date value must be entered.", 4},
    {"The date %s is not in the range %s.", 5},
    {"The date %s is before %s.", 6},
    {"The date %s is after %s.", 7},
    END,
};

// Shared by the three number classes in the table below, so a change here shows in all of them.
const VSK_MESSAGE_ENTRY VSK_NUMBER_FIELD_MESSAGES[] = {
    {"The number %s is invalid.", 1},
    {"The number %s is not in the range %s.", 2},
    {"The number %s is less than %s.", 3},
    {"The number %s is greater than %s.", 4},
    END,
};

// The numbers do not line up with those of the date messages: a missing value is 2 here and 4
// there, a range error 3 here and 5 there.
const VSK_MESSAGE_ENTRY UIW_TIME_MESSAGES[] = {
    {"The time %s is invalid.", 1},
    {"A time value must be entered.", 2},
    {"The time %s is not in the range %s.", 3},
    {"The time %s is before %s.", 4},
    {"The time %s is after %s.", 5},
    END,
};

namespace {
// Ties a class name to its table; both pointers refer to static data.
struct BUILT_IN {
    const char* className;
    const VSK_MESSAGE_ENTRY* entries;
};

// The class name is the search key and need not resemble the array's name. A table without a row
// here cannot be found by VSK_BuiltInMessages.
const BUILT_IN builtInTables[] = {
    {"UIW_WINDOW", UIW_WINDOW_MESSAGES},
    {"UIW_SYSTEM_BUTTON", UIW_SYSTEM_BUTTON_MESSAGES},
    {"UI_ERROR_SYSTEM", UI_ERROR_SYSTEM_MESSAGES},
    {"UI_HELP_SYSTEM", UI_HELP_SYSTEM_MESSAGES},
    {"VSK_DAY", VSK_DAY_MESSAGES},
    {"VSK_MONTH", VSK_MONTH_MESSAGES},
    {"VSK_TIME", VSK_TIME_MESSAGES},
    {"DGN_MESSAGE_WINDOW", DGN_MESSAGE_WINDOW_MESSAGES},
    {"UIW_DATE", UIW_DATE_MESSAGES},
    {"UIW_BIGNUM", VSK_NUMBER_FIELD_MESSAGES},
    {"UIW_INTEGER", VSK_NUMBER_FIELD_MESSAGES},
    {"UIW_REAL", VSK_NUMBER_FIELD_MESSAGES},
    {"UIW_TIME", UIW_TIME_MESSAGES},
};
} // namespace

// The match is exact and case-sensitive; a null or unknown name gives null. The table returned is
// static and runs up to its END entry.
const VSK_MESSAGE_ENTRY* VSK_BuiltInMessages(const char* className) {
    for (const BUILT_IN& table : builtInTables)
        if (className && std::strcmp(table.className, className) == 0)
            return table.entries;
    return nullptr;
}

VSK_LANGUAGE* VSK_AcquireMessages(const char* className) {
    const VSK_MESSAGE_ENTRY* entries = VSK_BuiltInMessages(className);
    // Checked before registering, so a class without a built-in table adds nothing to the manager.
    if (!entries)
        return nullptr;
    // Registering comes first so that the manager knows the class name when Acquire asks for it.
    VSK_INTERNATIONAL::languageManager.RegisterBuiltIn(className, entries);
    return VSK_INTERNATIONAL::languageManager.Acquire(className);
}
