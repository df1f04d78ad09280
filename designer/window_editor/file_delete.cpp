// DGN_WINDOW_EDITOR: File, Delete file (-6105), the chosen file deleted from the disk once the
// person says Yes. See window_editor.hpp.
#include "designer/window_editor/window_editor.hpp"

#include "designer/service/message_window.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window_editor/open_file_name.hpp"
#include "framework/display.hpp"
#include "storage/storage.hpp"

#include <filesystem>
#include <system_error>

EVENT_TYPE DGN_WINDOW_EDITOR::DeleteFile(const char* name) {
    // No name: the directory service ends the interaction.
    if (!name || !*name)
        return -E_DELETE_FILE;
    // The open file stays: its windows and its save path depend on it.
    if (const VSK_STORAGE* open = CurrentFile(); open && DGN_NamesOpenFile(name, *open)) {
        Report(MSG_DELETE_OPEN, {name});
        return -E_DELETE_FILE;
    }
    // Nothing brings a deleted file back: No is the default, and only Yes deletes.
    ScreenBeep();
    DGN_MESSAGE_WINDOW question(Message(MSG_SERVICE_NAME), nullptr,
                                DGN_MESSAGE_WINDOW::BUTTON_YES | DGN_MESSAGE_WINDOW::BUTTON_NO,
                                DGN_MESSAGE_WINDOW::BUTTON_NO, Message(MSG_DELETE_QUESTION),
                                {name});
    if (question.Run() != DIALOG_YES)
        return -E_DELETE_FILE;
    // A file that cannot be deleted: -1, which the directory service reports before it asks
    // for another name.
    std::error_code error;
    if (!std::filesystem::remove(name, error) || error)
        return -1;
    return -E_DELETE_FILE;
}
