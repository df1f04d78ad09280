// The find dialog (find_dialog.hpp).
#include "designer/messages/find_dialog.hpp"

#include "controls/object_table.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <memory>

// Builds the dialog from the designer file, puts the last text in its field, runs it modally and
// returns what the field then holds. A missing file, a failed read, any result but DIALOG_OK, or
// empty text gives nullopt.
std::optional<std::string> DGN_AskFindText(VSK_STORAGE_READ_ONLY* designerFile,
                                           const std::string& last) {
    if (!designerFile)
        return std::nullopt;
    auto dialog = std::make_unique<UIW_WINDOW>(DGN_FIND_WINDOW, designerFile, nullptr,
                                               VSK_LibraryObjectTable(), nullptr);
    // A failed read is judged from the dialog's own state below, so the error is not left on the
    // caller's file.
    designerFile->error = 0;
    std::uint16_t number = DGN_FIND_FIELD_TEXT;
    auto* field = static_cast<UI_WINDOW_OBJECT*>(dialog->Query(Q_FIND_NUMBER, &number, 0));
    if ((dialog->state & ST_READ_ERROR) || !field)
        return std::nullopt;
    field->Query(Q_SET_TEXT, const_cast<char*>(last.c_str()), 0);
    if (UI_WINDOW_OBJECT::rootManager)
        UI_WINDOW_OBJECT::rootManager->Center(dialog.get());
    dialog->SetCurrent(field);
    if (DGN_RunModal(dialog.get()) != DIALOG_OK)
        return std::nullopt;
    const char* text = static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0));
    if (!text || !*text)
        return std::nullopt;
    // Copied while the dialog still exists: it is deleted on return.
    return std::string(text);
}
