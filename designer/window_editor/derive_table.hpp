// Derived classes: an application's own classes built on a library class, numbered 3500 to
// 3529, listed in the resource file's "DERIVE_TABLE" and shown in the designer by the base
// class's edit-mode object. This module fills the 30 derived rows of the designer object table
// from a file, assigns and removes a derived class on an object (the advanced page's field
// 233), and maps an import file's derived numbers onto the open file's.
//
// The base class of each used row is kept here, in a table of its own: a row's flags word is
// the code generator's store mark, which every window store clears.
//
// Not here: writing "DERIVE_TABLE" (the code generator does on save), the object editor page.
//
// "DERIVE_TABLE" (root directory, object ID 0), repeated records, little-endian:
//   16-bit signed  derived class number, 3500 to 3529 (below 3500: the end mark, -1 written)
//   16-bit signed  base class number: a library row of the table
//   string         the derived class's name (16-bit length, then the characters)
// The object may also end after any whole record.
#pragma once

#include "designer/window/designer_tables.hpp"
#include "framework/item.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UI_WINDOW_OBJECT;
class VSK_STORAGE_READ_ONLY;

constexpr int DGN_DERIVED_ROW_COUNT = static_cast<int>(DGN_DERIVED_ROWS);
constexpr std::int16_t DGN_LAST_DERIVED_CLASS = ID_FIRST_DERIVED_ROW + DGN_DERIVED_ROW_COUNT - 1;
inline constexpr const char* DGN_DERIVE_TABLE_PATH = "~DERIVE_TABLE";
// The longest derived class name kept; a longer one is refused.
constexpr std::size_t DGN_MAX_DERIVED_NAME = 64;
// Records read from one table at most: a hostile file may hold millions.
constexpr int DGN_MAX_DERIVE_RECORDS = 256;

// One record of a file's derive table, as stored.
struct DGN_DERIVE_RECORD {
    std::int16_t derivedNumber = 0;
    std::int16_t baseNumber = 0;
    std::string name;
    friend bool operator==(const DGN_DERIVE_RECORD&, const DGN_DERIVE_RECORD&) = default;
};

// Why a record of a derive table, or a name typed into field 233, was not taken.
enum class DGN_DERIVE_FAULT {
    NONE,
    NUMBER_OUT_OF_RANGE, // a record numbered 3530 or above
    NUMBER_TWICE,        // a second record of a number already filled
    UNKNOWN_BASE,        // the base is no library row with a creation function
    BAD_NAME,            // the name cannot be a C++ class name (`reason` says why)
    NAME_TWICE,          // another derived class has the name (case ignored), or a library row
    OTHER_BASE,          // the derived class of that name is built on another base class
    NO_FREE_ROW,         // all 30 rows are taken
    TABLE_TOO_LONG,      // records beyond DGN_MAX_DERIVE_RECORDS were not read
};

struct DGN_DERIVE_REFUSAL {
    DGN_DERIVE_FAULT fault = DGN_DERIVE_FAULT::NONE;
    std::int16_t derivedNumber = 0; // the record's number (0 for a typed name)
    std::string name;
    std::string reason; // for BAD_NAME: the name check's sentence
    explicit operator bool() const { return fault != DGN_DERIVE_FAULT::NONE; }
};

// The records of "~DERIVE_TABLE" in stored order, up to the end mark, the end of the object or
// a record cut short (dropped); none when the object is missing. At most
// DGN_MAX_DERIVE_RECORDS records (`tooLong` set when more followed). Names longer than
// DGN_MAX_DERIVED_NAME are kept whole here for the refusal. The storage's current directory
// and error are as they were.
std::vector<DGN_DERIVE_RECORD> DGN_ReadDeriveRecords(VSK_STORAGE_READ_ONLY& storage,
                                                     bool* tooLong = nullptr);

// The 30 derived rows of an object table and the base class of each used row.
//
// Invariants:
//   1. A row is free exactly when its text is DGN_DERIVED_OBJECT's shared class name; a free
//      row's creation function is DGN_DERIVED_OBJECT's New and its base 0.
//   2. A used row's text is its name (owned here), its creation function the base row's, and
//      its base a row of the table below 3500 with a creation function, not a constraint.
//   3. No two used rows have names equal without regard to case, and none equals a library
//      row's class name.
class DGN_DERIVED_CLASSES {
public:
    // `table` is ended by ID_END and holds one row of each number 3500 to 3529 (the rows are
    // found by number; anything else of the table is never changed). All rows start free.
    explicit DGN_DERIVED_CLASSES(UI_ITEM* table);
    DGN_DERIVED_CLASSES(const DGN_DERIVED_CLASSES&) = delete;
    DGN_DERIVED_CLASSES& operator=(const DGN_DERIVED_CLASSES&) = delete;

    // ---- filling (FillDerivedRows)
    // Every row free again.
    void Reset();
    // Reset, then one row for each usable record of `file`'s derive table (none: all free).
    // Records that break an invariant are skipped, each with a refusal in the answer; objects
    // of a skipped number then load through the free row, as DGN_DERIVED_OBJECT.
    std::vector<DGN_DERIVE_REFUSAL> Fill(VSK_STORAGE_READ_ONLY* file);

    // ---- rows
    UI_ITEM* Table() const { return table_; }
    static bool IsDerivedNumber(std::int32_t classNumber) {
        return classNumber >= ID_FIRST_DERIVED_ROW && classNumber <= DGN_LAST_DERIVED_CLASS;
    }
    bool IsFree(std::int16_t derivedNumber) const;
    // The base class number of a used row; 0 for a free row or a number that is not derived.
    std::int16_t BaseOf(std::int16_t derivedNumber) const;
    // The name of a used row; empty for a free row.
    std::string NameOf(std::int16_t derivedNumber) const;
    // The used row of `name` (compared exactly), or 0.
    std::int16_t NumberOf(const std::string& name) const;
    // The used rows as the records a derive table would hold, in number order.
    std::vector<DGN_DERIVE_RECORD> Records() const;
    // Makes `derivedNumber` a used row on `base` named `name`, when the invariants allow; the
    // row's old name is replaced.
    DGN_DERIVE_REFUSAL Take(std::int16_t derivedNumber, std::int16_t base, const std::string& name);
    // The first free row's number, searching from `from` on; 0 when none.
    std::int16_t FirstFree(std::int16_t from = ID_FIRST_DERIVED_ROW) const;

    // ---- field 233 of the advanced page
    // What the field shows for `object`: its row's name, or `noneText` when its class is not
    // derived (or its row is free).
    std::string FieldText(const UI_WINDOW_OBJECT& object, const std::string& noneText) const;
    // Checked on OK before anything changes, so that the page can refuse with the reason:
    // `text` empty or `noneText` removes a derived class and is always accepted; any other
    // text must be a usable class name, of a derived class on the object's own class when
    // one has that name, else there must be a free row.
    DGN_DERIVE_REFUSAL CheckAssignment(const UI_WINDOW_OBJECT& object, const std::string& text,
                                       const std::string& noneText) const;
    // Applies the field: a new name takes the first free row on the object's class; an
    // existing name on the object's class gives its number; empty or `noneText` returns a
    // derived object to its base class (a free row's object to DGN_DERIVED_OBJECT). True when
    // the object's classNumber changed. Refused texts (CheckAssignment) change nothing.
    bool Assign(UI_WINDOW_OBJECT& object, const std::string& text, const std::string& noneText);

private:
    struct ROW_STATE {
        std::string name;
        std::int16_t base = 0;
    };
    UI_ITEM* RowOf(std::int16_t derivedNumber) const;
    std::int16_t OwnClass(const UI_WINDOW_OBJECT& object) const;
    const UI_ITEM* BaseRow(std::int16_t base) const;
    DGN_DERIVE_REFUSAL CheckName(const std::string& name, std::int16_t except) const;
    void Free(UI_ITEM& row, ROW_STATE& state);

    UI_ITEM* table_;
    std::array<ROW_STATE, DGN_DERIVED_ROW_COUNT> states_;
};

// The derived classes of the designer object table (DGN_DesignerObjectTable), made on first use
// with every row free and DGN_DERIVED_OBJECT's own row (3009) given its creation function. The
// window editor fills it whenever the open file changes; the object editor's field 233 assigns
// through it.
DGN_DERIVED_CLASSES& DGN_DesignerDerivedClasses();

// A window import's view of the derived classes: a copy of the open file's object table whose
// derived rows hold the import file's classes (MapDerivedClasses), and the number each of them
// takes in the open file. Building it takes rows of the open file's table for classes it does
// not have yet (searching on from the last one taken); when none is left, such objects keep
// their number of the import file.
class DGN_DERIVED_IMPORT {
public:
    // `current` is the open file's rows (changed: new classes take free rows); `source` the
    // import file. Refusals of the import file's table are in Refusals().
    DGN_DERIVED_IMPORT(DGN_DERIVED_CLASSES& current, VSK_STORAGE_READ_ONLY* source);
    DGN_DERIVED_IMPORT(const DGN_DERIVED_IMPORT&) = delete;
    DGN_DERIVED_IMPORT& operator=(const DGN_DERIVED_IMPORT&) = delete;

    // The object table to load the import file's windows with.
    UI_ITEM* Table() { return copy_.data(); }
    // The open file's number for an import file's class number (others unchanged).
    std::int16_t Mapped(std::int16_t classNumber) const;
    // Gives every object of `window` (and `window` itself) with a derived class number its
    // mapped number; objects numbered 0xFF00 and above are not descended into.
    void MapWindow(UI_WINDOW_OBJECT* window) const;
    const std::vector<DGN_DERIVE_REFUSAL>& Refusals() const { return refusals_; }

private:
    std::vector<UI_ITEM> copy_;
    std::unique_ptr<DGN_DERIVED_CLASSES> rows_;
    std::array<std::int16_t, DGN_DERIVED_ROW_COUNT> map_{};
    std::vector<DGN_DERIVE_REFUSAL> refusals_;
};
