/*
 * Keeps the user's derived classes in a range of reserved rows of an object table, so that an
 * object's class number leads to the creation function of its base class and to the derived name.
 * Records read from a file are checked one by one and put into rows; the edit field for the class
 * name and the import of another file go through the same checks. Each reserved row has a state
 * with the same index that owns its name and base, and the row's text points into that state, so
 * row and state must change together.
 */
#include "designer/window_editor/derive_table.hpp"

#include "designer/files/code_names.hpp"
#include "designer/window/object_numbering.hpp"
#include "designer/window_editor/derived_object.hpp"

#include "framework/window_object.hpp"
#include "intl/map_chars.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <memory>

namespace {

// Index into the row states and the import map. The number must already be known to be a derived
// one, as nothing is checked here.
int RowIndex(std::int16_t derivedNumber) {
    return derivedNumber - ID_FIRST_DERIVED_ROW;
}

bool SameNameNoCase(const std::string& a, const char* b) {
    return b && VSK_MAP_CHARS::CompareNoCase(a.c_str(), b) == 0;
}

} // namespace

// ---- reading the table

std::vector<DGN_DERIVE_RECORD> DGN_ReadDeriveRecords(VSK_STORAGE_READ_ONLY& storage,
                                                     bool* tooLong) {
    if (tooLong)
        *tooLong = false;
    std::vector<DGN_DERIVE_RECORD> records;
    // The table is opened by its full path, which leaves the current directory alone; a
    // missing table must not leave its error behind either.
    const int keptError = storage.error;
    storage.error = 0;
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, DGN_DERIVE_TABLE_PATH, 0);
    storage.error = keptError;
    if (stream.error || stream.IsDirectory())
        return records;
    for (;;) {
        DGN_DERIVE_RECORD record;
        // A number below the first derived row ends the list, as does the end of the stream.
        // Numbers above the last row are let through here and refused later by Fill.
        if (stream.ReadInt16(&record.derivedNumber) != 2 ||
            record.derivedNumber < ID_FIRST_DERIVED_ROW)
            break;
        char* name = nullptr;
        // A record cut short is dropped: its base or name would be made up.
        if (stream.ReadInt16(&record.baseNumber) != 2 || stream.ReadNewString(&name) < 0 ||
            stream.error) {
            delete[] name;
            break;
        }
        record.name = name ? name : "";
        delete[] name;
        // Tested only after a further whole record was read, so a table of exactly
        // DGN_MAX_DERIVE_RECORDS records is not too long. One more sets the flag, and the records
        // read so far are still returned.
        if (records.size() == DGN_MAX_DERIVE_RECORDS) {
            if (tooLong)
                *tooLong = true;
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

// ---- the rows

DGN_DERIVED_CLASSES::DGN_DERIVED_CLASSES(UI_ITEM* table) : table_(table) {
    Reset();
}

// Null for a number outside the derived range and also when the table simply has no such row, so
// callers must test the result.
UI_ITEM* DGN_DERIVED_CLASSES::RowOf(std::int16_t derivedNumber) const {
    if (!IsDerivedNumber(derivedNumber))
        return nullptr;
    return FindItemByValue(table_, derivedNumber);
}

// A base must be a library class: derived rows are refused, so derivation is one level deep. A row
// without a creation function is refused too, since Take copies that function.
const UI_ITEM* DGN_DERIVED_CLASSES::BaseRow(std::int16_t base) const {
    if (base >= ID_FIRST_DERIVED_ROW || IsConstraintClass(base))
        return nullptr;
    const UI_ITEM* row = FindItemByValue(table_, base);
    return row && row->data ? row : nullptr;
}

// Puts a row back to the creation function and name of DGN_DERIVED_OBJECT. The row's text is moved
// off the state's name before that name is cleared, so it does not point at a dropped string.
void DGN_DERIVED_CLASSES::Free(UI_ITEM& row, ROW_STATE& state) {
    row.data = VSK_VOIDF(DGN_DERIVED_OBJECT::New);
    row.text = DGN_DERIVED_OBJECT::_className;
    row.flags = 0;
    state.name.clear();
    state.base = 0;
}

void DGN_DERIVED_CLASSES::Reset() {
    for (int i = 0; i < DGN_DERIVED_ROW_COUNT; ++i)
        if (UI_ITEM* row = RowOf(static_cast<std::int16_t>(ID_FIRST_DERIVED_ROW + i)))
            Free(*row, states_[i]);
}

bool DGN_DERIVED_CLASSES::IsFree(std::int16_t derivedNumber) const {
    const UI_ITEM* row = RowOf(derivedNumber);
    // Compares the pointers, not the characters: a row is free exactly while its text is the one
    // Free set. A row the table lacks counts as free too.
    return !row || row->text == DGN_DERIVED_OBJECT::_className;
}

std::int16_t DGN_DERIVED_CLASSES::BaseOf(std::int16_t derivedNumber) const {
    // The IsFree test also guards the index, because a number outside the range counts as free and
    // never reaches states_.
    return IsFree(derivedNumber) ? 0 : states_[RowIndex(derivedNumber)].base;
}

std::string DGN_DERIVED_CLASSES::NameOf(std::int16_t derivedNumber) const {
    return IsFree(derivedNumber) ? std::string() : states_[RowIndex(derivedNumber)].name;
}

// Compares with regard to case, unlike CheckName. With MyList in use, mylist gives 0 here and is
// then refused by CheckName as NAME_TWICE, not taken as the same class.
std::int16_t DGN_DERIVED_CLASSES::NumberOf(const std::string& name) const {
    for (int i = 0; i < DGN_DERIVED_ROW_COUNT; ++i) {
        const auto number = static_cast<std::int16_t>(ID_FIRST_DERIVED_ROW + i);
        if (!IsFree(number) && states_[i].name == name)
            return number;
    }
    return 0;
}

std::vector<DGN_DERIVE_RECORD> DGN_DERIVED_CLASSES::Records() const {
    std::vector<DGN_DERIVE_RECORD> records;
    for (int i = 0; i < DGN_DERIVED_ROW_COUNT; ++i) {
        const auto number = static_cast<std::int16_t>(ID_FIRST_DERIVED_ROW + i);
        if (!IsFree(number))
            records.push_back({number, states_[i].base, states_[i].name});
    }
    return records;
}

std::int16_t DGN_DERIVED_CLASSES::FirstFree(std::int16_t from) const {
    // RowOf is asked as well because IsFree is also true for a row that does not exist. A start
    // below the range is raised to its first row; 0 means none is left.
    for (std::int16_t number = std::max(from, ID_FIRST_DERIVED_ROW);
         number <= DGN_LAST_DERIVED_CLASS; ++number)
        if (RowOf(number) && IsFree(number))
            return number;
    return 0;
}

// A name the C++ of the application may declare, that no other used row (`except` aside) and
// no library row has, case ignored: rows are looked up by name without regard to case.
DGN_DERIVE_REFUSAL DGN_DERIVED_CLASSES::CheckName(const std::string& name,
                                                  std::int16_t except) const {
    DGN_DERIVE_REFUSAL refusal;
    refusal.name = name;
    if (name.size() > DGN_MAX_DERIVED_NAME) {
        refusal.fault = DGN_DERIVE_FAULT::BAD_NAME;
        refusal.reason =
            "the name is longer than " + std::to_string(DGN_MAX_DERIVED_NAME) + " characters";
        return refusal;
    }
    if (const vesk::codegen::Refusal reason = vesk::codegen::CheckDerivedClassName(name);
        !reason.empty()) {
        refusal.fault = DGN_DERIVE_FAULT::BAD_NAME;
        refusal.reason = reason;
        return refusal;
    }
    for (const UI_ITEM* row = table_; row->value != ID_END; ++row) {
        // Free rows are skipped because they all carry the same placeholder name, which is no
        // class of the user's.
        if (row->value == except || (IsDerivedNumber(row->value) && IsFree(row->value)))
            continue;
        if (SameNameNoCase(name, row->text)) {
            refusal.fault = DGN_DERIVE_FAULT::NAME_TWICE;
            refusal.derivedNumber = static_cast<std::int16_t>(row->value);
            return refusal;
        }
    }
    return refusal;
}

// All checks come before the first write, so a refusal leaves row and state as they were. Whether
// the row is free is not checked: a used row would be overwritten, so callers look first.
DGN_DERIVE_REFUSAL DGN_DERIVED_CLASSES::Take(std::int16_t derivedNumber, std::int16_t base,
                                             const std::string& name) {
    DGN_DERIVE_REFUSAL refusal;
    refusal.derivedNumber = derivedNumber;
    refusal.name = name;
    UI_ITEM* row = RowOf(derivedNumber);
    if (!row) {
        refusal.fault = DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE;
        return refusal;
    }
    const UI_ITEM* baseRow = BaseRow(base);
    if (!baseRow) {
        refusal.fault = DGN_DERIVE_FAULT::UNKNOWN_BASE;
        return refusal;
    }
    // A refusal counts as true when there is a fault, the reverse of DGN_DELTA_RESULT. CheckName
    // reports the row that already has the name; here it is replaced by the row that was asked
    // for.
    if (DGN_DERIVE_REFUSAL named = CheckName(name, derivedNumber)) {
        named.derivedNumber = derivedNumber;
        return named;
    }
    ROW_STATE& state = states_[RowIndex(derivedNumber)];
    state.name = name;
    state.base = base;
    row->data = baseRow->data;
    // Must follow the assignment of the name, which may move the characters. The row borrows this
    // pointer until Free or the next Take.
    row->text = state.name.c_str();
    row->flags = 0;
    return refusal;
}

// The rows are emptied first, even without a file, so no class of the former file stays. Records
// are taken in file order: of two good ones with the same number the first gets the row and the
// second is refused as NUMBER_TWICE, while the rest still load.
std::vector<DGN_DERIVE_REFUSAL> DGN_DERIVED_CLASSES::Fill(VSK_STORAGE_READ_ONLY* file) {
    Reset();
    std::vector<DGN_DERIVE_REFUSAL> refusals;
    if (!file)
        return refusals;
    bool tooLong = false;
    for (const DGN_DERIVE_RECORD& record : DGN_ReadDeriveRecords(*file, &tooLong)) {
        DGN_DERIVE_REFUSAL refusal;
        refusal.derivedNumber = record.derivedNumber;
        refusal.name = record.name;
        if (!RowOf(record.derivedNumber))
            refusal.fault = DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE;
        else if (!IsFree(record.derivedNumber))
            refusal.fault = DGN_DERIVE_FAULT::NUMBER_TWICE;
        else
            refusal = Take(record.derivedNumber, record.baseNumber, record.name);
        if (refusal)
            refusals.push_back(std::move(refusal));
    }
    if (tooLong)
        refusals.push_back({DGN_DERIVE_FAULT::TABLE_TOO_LONG, 0, {}, {}});
    return refusals;
}

// ---- field 233

namespace {

// FieldText shows noneText for an object without a derived class, so a field left untouched reads
// back as no class.
bool MeansNoClass(const std::string& text, const std::string& noneText) {
    return text.empty() || text == noneText;
}

} // namespace

// The library class an object is: a derived object's base, or DGN_DERIVED_OBJECT for one of
// a free row, which loaded through that row's creation function.
std::int16_t DGN_DERIVED_CLASSES::OwnClass(const UI_WINDOW_OBJECT& object) const {
    if (!IsDerivedNumber(object.classNumber))
        return object.classNumber;
    const std::int16_t base = BaseOf(object.classNumber);
    return base ? base : ID_DERIVED_OBJECT;
}

std::string DGN_DERIVED_CLASSES::FieldText(const UI_WINDOW_OBJECT& object,
                                           const std::string& noneText) const {
    const std::string name = NameOf(object.classNumber);
    return name.empty() ? noneText : name;
}

// Changes nothing. A name in use is accepted only if its base is the object's own library class; a
// new name needs a permitted base, a valid name and a free row, tested in that order.
DGN_DERIVE_REFUSAL DGN_DERIVED_CLASSES::CheckAssignment(const UI_WINDOW_OBJECT& object,
                                                        const std::string& text,
                                                        const std::string& noneText) const {
    DGN_DERIVE_REFUSAL refusal;
    refusal.name = text;
    if (MeansNoClass(text, noneText))
        return refusal;
    const std::int16_t own = OwnClass(object);
    if (const std::int16_t number = NumberOf(text); number != 0) {
        if (BaseOf(number) != own) {
            refusal.fault = DGN_DERIVE_FAULT::OTHER_BASE;
            refusal.derivedNumber = number;
        }
        return refusal;
    }
    if (!BaseRow(own)) {
        refusal.fault = DGN_DERIVE_FAULT::UNKNOWN_BASE;
        return refusal;
    }
    if (DGN_DERIVE_REFUSAL named = CheckName(text, 0))
        return named;
    if (FirstFree() == 0)
        refusal.fault = DGN_DERIVE_FAULT::NO_FREE_ROW;
    return refusal;
}

// True only when the class number changed, so false means either a refusal or no change;
// CheckAssignment tells which. Clearing the name gives the object its base's number back but
// leaves the row taken.
bool DGN_DERIVED_CLASSES::Assign(UI_WINDOW_OBJECT& object, const std::string& text,
                                 const std::string& noneText) {
    const std::int16_t before = object.classNumber;
    if (MeansNoClass(text, noneText)) {
        if (!IsDerivedNumber(object.classNumber))
            return false;
        object.classNumber = OwnClass(object);
        return object.classNumber != before;
    }
    if (CheckAssignment(object, text, noneText))
        return false;
    // Worked out before classNumber is overwritten, because it is derived from that number and
    // becomes the base of a newly taken row.
    const std::int16_t own = OwnClass(object);
    std::int16_t number = NumberOf(text);
    if (number == 0) {
        number = FirstFree();
        if (Take(number, own, text))
            return false;
    }
    object.classNumber = number;
    return object.classNumber != before;
}

namespace {

// The designer object table once DGN_DERIVED_OBJECT's row has its creation function.
UI_ITEM* DesignerTableWithDerivedObject() {
    UI_ITEM* row = DGN_DerivedObjectRow();
    row->data = VSK_VOIDF(DGN_DERIVED_OBJECT::New);
    row->text = DGN_DERIVED_OBJECT::_className;
    return DGN_DesignerObjectTable();
}

} // namespace

DGN_DERIVED_CLASSES& DGN_DesignerDerivedClasses() {
    // Made at the first call and shared by all callers. The table is prepared before the
    // constructor resets the derived rows in it.
    static DGN_DERIVED_CLASSES classes(DesignerTableWithDerivedObject());
    return classes;
}

// ---- import

DGN_DERIVED_IMPORT::DGN_DERIVED_IMPORT(DGN_DERIVED_CLASSES& current,
                                       VSK_STORAGE_READ_ONLY* source) {
    for (const UI_ITEM* row = current.Table();; ++row) {
        copy_.push_back(*row);
        copy_.back().flags = 0;
        if (row->value == ID_END)
            break;
    }
    // Made only once the copy is complete, since it keeps the pointer and a later push_back could
    // move the rows. Its constructor frees the copied derived rows, so the import file's classes
    // never touch the open file's rows.
    rows_ = std::make_unique<DGN_DERIVED_CLASSES>(copy_.data());
    refusals_ = rows_->Fill(source);
    std::int16_t searchFrom = ID_FIRST_DERIVED_ROW;
    for (int i = 0; i < DGN_DERIVED_ROW_COUNT; ++i) {
        const auto number = static_cast<std::int16_t>(ID_FIRST_DERIVED_ROW + i);
        // Numbers map to themselves unless a class is matched by name or newly taken. If the file
        // has MY_LIST in its first row and the open file has it in its fourth, map_[0] becomes
        // ID_FIRST_DERIVED_ROW + 3.
        map_[i] = number;
        if (rows_->IsFree(number))
            continue;
        const std::string name = rows_->NameOf(number);
        if (const std::int16_t known = current.NumberOf(name); known != 0) {
            map_[i] = known;
            continue;
        }
        // A class the open file does not have yet takes its next free row; with none left,
        // or a name the open file's rows refuse, the objects keep the import file's number.
        const std::int16_t free = current.FirstFree(searchFrom);
        if (free == 0)
            continue;
        // This changes the open file's classes already while the import object is being made,
        // before any window is mapped.
        if (DGN_DERIVE_REFUSAL refusal = current.Take(free, rows_->BaseOf(number), name)) {
            refusals_.push_back(std::move(refusal));
            continue;
        }
        map_[i] = free;
        searchFrom = static_cast<std::int16_t>(free + 1);
    }
}

std::int16_t DGN_DERIVED_IMPORT::Mapped(std::int16_t classNumber) const {
    if (!DGN_DERIVED_CLASSES::IsDerivedNumber(classNumber))
        return classNumber;
    return map_[RowIndex(classNumber)];
}

// Call it once for each imported window. A second pass would take the numbers already mapped for
// the import file's and could map them again to another class.
void DGN_DERIVED_IMPORT::MapWindow(UI_WINDOW_OBJECT* window) const {
    DGN_ForEachNumberedObject(window, [this](UI_WINDOW_OBJECT& object) {
        object.classNumber = Mapped(object.classNumber);
    });
}
