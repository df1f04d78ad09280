// DGN_WINDOW_EDITOR: the derived rows of the designer object table, filled from the open file
// whenever it changes, and the mapping of an import file's derived classes. See
// window_editor.hpp and derive_table.hpp.
#include "designer/window_editor/window_editor.hpp"

#include "designer/window_editor/derive_table.hpp"
#include "designer/window_editor/derived_object.hpp"
#include "storage/storage.hpp"

#include <memory>

struct DGN_WINDOW_EDITOR::DERIVED_STATE {
    explicit DERIVED_STATE(UI_ITEM* table) : rows(table) {}
    DGN_DERIVED_ROWS rows;
    // While windows are imported: the import file's classes mapped onto the open file's.
    std::unique_ptr<DGN_DERIVED_IMPORT> import;
};

void DGN_WINDOW_EDITOR::DeleteDerivedState(DERIVED_STATE* state) {
    delete state;
}

void DGN_WINDOW_EDITOR::PrepareDerivedRows() {
    UI_ITEM* table = DesignerObjectTable();
    // The placeholder of a class the designer does not know; the derived rows start as it.
    if (UI_ITEM* row = FindItemByValue(table, DGN_DERIVED_OBJECT::CLASS_NUMBER))
        row->data = VSK_VOIDF(DGN_DERIVED_OBJECT::New);
    derived.reset(new DERIVED_STATE(table));
    FillDerivedRows(CurrentFile());
}

void DGN_WINDOW_EDITOR::FillDerivedRows(VSK_STORAGE_READ_ONLY* file) {
    if (!derived)
        return;
    // A record that cannot be used loads its objects as the placeholder; nothing is lost, and
    // the save writes the table again from the rows in use.
    derived->rows.Fill(file);
}

UI_ITEM* DGN_WINDOW_EDITOR::BeginDerivedImport(VSK_STORAGE_READ_ONLY* source) {
    if (!derived)
        return DesignerObjectTable();
    derived->import = std::make_unique<DGN_DERIVED_IMPORT>(derived->rows, source);
    return derived->import->Table();
}

void DGN_WINDOW_EDITOR::MapDerivedClasses(UI_WINDOW_OBJECT* window) {
    if (derived && derived->import)
        derived->import->MapWindow(window);
}

void DGN_WINDOW_EDITOR::EndDerivedImport() {
    if (derived)
        derived->import.reset();
}
