// DGN_WINDOW_EDITOR: the derived rows of the designer object table, filled from the open file
// whenever it changes, and the mapping of an import file's derived classes. See
// window_editor.hpp and derive_table.hpp.
#include "designer/window_editor/window_editor.hpp"

#include "designer/window_editor/derive_table.hpp"
#include "storage/storage.hpp"

#include <memory>

struct DGN_WINDOW_EDITOR::DERIVED_STATE {
    // While windows are imported: the import file's classes mapped onto the open file's.
    std::unique_ptr<DGN_DERIVED_IMPORT> import;
};

void DGN_WINDOW_EDITOR::DeleteDerivedState(DERIVED_STATE* state) {
    delete state;
}

void DGN_WINDOW_EDITOR::PrepareDerivedRows() {
    derived.reset(new DERIVED_STATE);
    FillDerivedRows(CurrentFile());
}

void DGN_WINDOW_EDITOR::FillDerivedRows(VSK_STORAGE_READ_ONLY* file) {
    // A record that cannot be used loads its objects as the placeholder; nothing is lost, and
    // the save writes the table again from the rows in use.
    DGN_DesignerDerivedClasses().Fill(file);
}

UI_ITEM* DGN_WINDOW_EDITOR::BeginDerivedImport(VSK_STORAGE_READ_ONLY* source) {
    if (!derived)
        return DesignerObjectTable();
    derived->import = std::make_unique<DGN_DERIVED_IMPORT>(DGN_DesignerDerivedClasses(), source);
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
