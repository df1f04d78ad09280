// The numbers of edited objects: the number a new or pasted object takes in the window that
// receives it, the default "FIELD_n" name that goes with it, and the renumbering of a pasted
// copy so that it never brings the numbers of the objects it was copied from.
//
// An edited window's own objectNumber holds its next free number. Numbers from 0xFF00 up are
// the fixed numbers of decorations and the geometry manager: never handed out, and objects
// that carry one are left alone together with everything inside them.
//
// Not here: copying the object (the edit window stores and loads it) and the automatic
// numbering at initialization, which the framework does for objects still numbered 0.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class UI_WINDOW_OBJECT;

constexpr std::uint16_t DGN_FIRST_FIXED_NUMBER = 0xFF00;
constexpr std::uint16_t DGN_LAST_FREE_NUMBER = 0xFEFF;

// A number handed out, and what the receiving root window's own number becomes.
struct DGN_NUMBER_GRANT {
    std::uint16_t number = 0; // 0: every number up to 0xFEFF is in use
    std::uint16_t rootNext = 0;
    friend bool operator==(const DGN_NUMBER_GRANT&, const DGN_NUMBER_GRANT&) = default;
};

// The number for a new object in a root window whose next number is `rootNext` (0 counts as
// 1): the first number from there up to 0xFEFF that `inUse` does not hold, else the first
// free one from 1 (numbers freed by deletions), else none. The root's next number is the one
// after the grant, 1 again after 0xFEFF; with no grant it is unchanged.
DGN_NUMBER_GRANT DGN_GrantNumber(std::uint16_t rootNext, const std::set<std::uint16_t>& inUse);

// "FIELD_" followed by `number` in decimal.
std::string DGN_FieldName(std::uint16_t number);

// Whether `name` is the default name of `number`, ignoring case.
bool DGN_IsFieldName(const char* name, std::uint16_t number);

// Calls `visit` for `root` and every object inside it: its support objects, its client
// objects and the menu or list that request 28 gives, depth first. Objects numbered 0xFF00 or
// above are skipped with what they hold. Each object is visited once.
void DGN_ForEachNumberedObject(UI_WINDOW_OBJECT* root,
                               const std::function<void(UI_WINDOW_OBJECT&)>& visit);

// The numbers (not 0) of `root` and everything inside it: what a removed object takes with it.
std::set<std::uint16_t> DGN_NumbersInUse(UI_WINDOW_OBJECT* root);
// The numbers (not 0) of everything inside `root` but not its own, for DGN_GrantNumber: a root
// window's own number is its next free number, not one in use.
std::set<std::uint16_t> DGN_NumbersInside(UI_WINDOW_OBJECT* root);

// Makes a pasted copy take new numbers where it lands: for the copy and everything inside it,
// a "FIELD_n" name equal to the object's own number is cleared and the number set to 0. Other
// names are kept.
void DGN_RenumberCopy(UI_WINDOW_OBJECT* copy);

// Gives every object of `object`'s tree still numbered 0 the next number of `root` (the root
// window that receives it, whatever window is in front), with DGN_GrantNumber over the numbers
// `root` already holds, and the name "FIELD_n" when it has none. Objects that find no free
// number keep 0. Answers how many got one.
int DGN_NumberInto(UI_WINDOW_OBJECT* root, UI_WINDOW_OBJECT* object);

// Before a new object lands in `root`: every number of its tree that `root` cannot take as it
// is (one that `root` already holds, or one at or above `root`'s next number, which `root`
// would hand out again) is cleared with its "FIELD_n" name, so that DGN_NumberInto numbers it
// from `root`. A number the window editor gave from this same window is kept.
void DGN_ReleaseNumbersTakenIn(UI_WINDOW_OBJECT* root, UI_WINDOW_OBJECT* object);
