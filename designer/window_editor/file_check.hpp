// The check of a whole resource file on save: what in its windows the generated header or the
// application could trip over, found while the person can still mend it. Per window: a name
// two objects share, a number two objects share, a name that is not a C++ identifier, a
// constraint that names an object the window does not hold; across the file: an object name a
// message table's constant (in "~UI_HPP") uses too. The findings are listed; none refuses the
// save, since the code generator leaves out what would not compile (a constant defined twice
// in one section, a name that is no identifier) and says so itself.
//
// Pure logic over the file and the loaded windows: nothing is shown or changed here.
//
// Not here: showing the findings (the window editor), the generator's own refusals.
#pragma once

#include "framework/item.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UI_WINDOW_OBJECT;
class VSK_STORAGE_READ_ONLY;

enum class DGN_FINDING_KIND {
    DUPLICATE_NAME,    // `name` is used by more than one object of the window
    DUPLICATE_NUMBER,  // `number` is used by more than one object of the window
    NOT_IDENTIFIER,    // `name` cannot be a C++ name
    MISSING_TARGET,    // a constraint names object `number`, which the window does not hold
    SHARED_WITH_TABLE, // `name` is also a constant of a message table
    UNREADABLE,        // the window could not be loaded to be checked
};

struct DGN_FINDING {
    DGN_FINDING_KIND kind = DGN_FINDING_KIND::DUPLICATE_NAME;
    std::string window;
    std::string name;
    int number = 0;
    friend bool operator==(const DGN_FINDING&, const DGN_FINDING&) = default;
};

// The findings of one loaded window named `windowName`; `tableConstants` are the message
// tables' constant names. Objects numbered 0xFF00 and above (decorations, the geometry
// manager) take part only through the constraints the manager holds.
std::vector<DGN_FINDING> DGN_CheckWindow(const std::string& windowName, UI_WINDOW_OBJECT& window,
                                         const std::set<std::string>& tableConstants);

// The constant names of the "~UI_HPP" objects that are not windows' (`windowNames` are left
// out): the message tables' and the other editors' constants, as header lines define them.
std::set<std::string> DGN_TableConstants(VSK_STORAGE_READ_ONLY& file,
                                         const std::vector<std::string>& windowNames);

// Every window of "~UIW_WINDOW", loaded with `objects` and `users`, checked in directory
// order. The file's current directory and error are as they were.
std::vector<DGN_FINDING> DGN_CheckFile(VSK_STORAGE_READ_ONLY& file, UI_ITEM* objects,
                                       UI_ITEM* users);
