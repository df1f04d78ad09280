// The field tables of the object editors: for every class the designer can store, one table of
// the fields its editor pages show (page, field number, the member it edits, kind, range). The
// same rows fill a page (LoadEditorFields), write it back (StoreEditorFields) and check the page
// windows' field numbers and kinds (page_check.hpp), so that a page and its code cannot
// disagree.
//
// This module knows no windows: values travel as a map from field to value. It does not fill
// help-context combo boxes, convert positions between units or run the sub-object page; the
// page windows above do that with the values given here.
#pragma once

#include "framework/window_object.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// ---- rows

// The page of the object editor a field is on (field numbers repeat between pages).
enum class EDITOR_PAGE { CLASS, POSITION, ADVANCED };

enum class FIELD_KIND {
    TEXT,    // a text member
    NUMBER,  // an integer member within [minimum, maximum]
    HELP,    // a help context number; the page shows it as the help object's name
    FLAG,    // selected when any bit of `mask` is set in the member's word
    NONE_OF, // selected when no bit of `mask` is set; selecting it clears them
    CHOICE,  // selected when the word's `mask` bits equal `choice`; selecting it sets them so
};

// When a row is offered at all: always, when a mask of the class's row has its bits, or as the
// object's own state says (its unit, its number).
enum class FIELD_OFFER {
    ALWAYS,
    EDITABLE_FLAGS,     // the class's editable `flags` bits (the high word of the option mask)
    ADVANCED_MASK,      // the class's editable advanced-flag bits
    PAGE_OPTIONS,       // the class's page options
    UNIT_PIXEL,         // the object's region is in pixels (OF_PIXEL)
    UNIT_MINICELL,      // ... in mini-cells (OF_MINICELL)
    UNIT_CELL,          // ... in cells (neither)
    NUMBER_BELOW_FIXED, // the object's number is below the fixed numbers (0xFF00)
    // both: the editable `flags` bits in the low word of `offerBits`, the editable advanced
    // bits in its high word
    FLAGS_AND_ADVANCED,
};

// How a row reaches its member: through the object's class, never through the page.
struct FIELD_ACCESS {
    std::string (*getText)(UI_WINDOW_OBJECT*) = nullptr;
    void (*setText)(UI_WINDOW_OBJECT*, const std::string&) = nullptr;
    long (*getNumber)(UI_WINDOW_OBJECT*) = nullptr;
    void (*setNumber)(UI_WINDOW_OBJECT*, long) = nullptr;
};

struct EDITOR_FIELD {
    EDITOR_PAGE page = EDITOR_PAGE::CLASS;
    int number = 0;
    // The member's name as the text form of a stored window names it (several, separated by
    // blanks, when the class keeps the value in more than one stored member); null when the
    // member is not part of the class's stored record (a decoration's name).
    const char* member = nullptr;
    FIELD_KIND kind = FIELD_KIND::TEXT;
    FIELD_ACCESS access;
    std::uint32_t mask = 0;   // FLAG, NONE_OF, CHOICE: the bits of the word
    std::uint32_t choice = 0; // CHOICE: the value of those bits the field stands for
    long minimum = 0;         // NUMBER: the range; TEXT: `maximum` is the longest text
    long maximum = 0;
    // NUMBER: a value outside the range is brought into it instead of being refused.
    bool clamp = false;
    // A further check of a new value: the reason it is refused, or null to accept it.
    const char* (*refuse)(UI_WINDOW_OBJECT*, long) = nullptr;
    FIELD_OFFER offer = FIELD_OFFER::ALWAYS;
    std::uint32_t offerBits = 0;
    // A further condition on the object itself (a window's title field needs a title), or
    // null.
    bool (*offeredTo)(const UI_WINDOW_OBJECT*) = nullptr;
};

// One class of the designer class table with its pages' fields.
struct EDITOR_CLASS {
    std::int16_t classNumber = 0;
    const char* className = nullptr;
    std::uint16_t pageOptions = 0;
    std::uint16_t editableFlags = 0;
    std::uint16_t advancedMask = 0;
    std::vector<EDITOR_FIELD> fields;
};

// Every class of the designer class table that the library can store, in the library object
// table's order.
const std::vector<EDITOR_CLASS>& VSK_EditorClasses();
// The class row of `object` (check boxes and radio buttons use the button's), or null.
const EDITOR_CLASS* VSK_EditorClassOf(const UI_WINDOW_OBJECT* object);
// The rows of `editorClass` that `object` is offered.
std::vector<const EDITOR_FIELD*> OfferedFields(const EDITOR_CLASS& editorClass,
                                               const UI_WINDOW_OBJECT* object);

// ---- values

struct FIELD_ID {
    EDITOR_PAGE page;
    int number;
    auto operator<=>(const FIELD_ID&) const = default;
};
// A check field holds 0 or 1.
using FIELD_VALUE = std::variant<long, std::string>;
using EDITOR_VALUES = std::map<FIELD_ID, FIELD_VALUE>;

// A field whose new value was not written, and why (one sentence).
struct FIELD_REFUSAL {
    FIELD_ID field;
    std::string reason;
};

struct STORE_RESULT {
    bool changed = false; // at least one field now shows a different value
    std::vector<FIELD_REFUSAL> refused;
};

// The values the pages show for `object`: every offered field.
EDITOR_VALUES LoadEditorFields(UI_WINDOW_OBJECT* object, const EDITOR_CLASS& editorClass);
// Writes back the values of `edited` that differ from `loaded` (what LoadEditorFields gave the
// page), in table order: only the fields the person changed, as a page marks them. Fields not
// offered or absent from `edited` are left alone; a field absent from `loaded` is written when
// it differs from what the object holds. A number out of its range, a text too long,
// an object number that is fixed or already used in the object's window, or a value of the
// wrong kind is refused and changes nothing; a position beyond what a stored region holds is
// clamped to it.
STORE_RESULT StoreEditorFields(UI_WINDOW_OBJECT* object, const EDITOR_CLASS& editorClass,
                               const EDITOR_VALUES& loaded, const EDITOR_VALUES& edited);
