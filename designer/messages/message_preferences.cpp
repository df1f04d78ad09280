// DGN_MESSAGE_PREFERENCES: see message_preferences.hpp.
#include "designer/messages/message_preferences.hpp"

#include "controls/button.hpp"
#include "controls/object_table.hpp"
#include "controls/requests.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <string>

const char DGN_MESSAGE_PREFERENCES::_className[] = "DGN_MESSAGE_PREFERENCES";

DGN_MESSAGE_PREFERENCES::DGN_MESSAGE_PREFERENCES(VSK_STORAGE_READ_ONLY* designerFile,
                                                 UI_WINDOW_OBJECT* storageService)
    : UIW_WINDOW(_className, designerFile, nullptr, VSK_LibraryObjectTable(), nullptr),
      storageService_(storageService) {
    if (designerFile)
        designerFile->error = 0;
}

UI_WINDOW_OBJECT* DGN_MESSAGE_PREFERENCES::Field(std::uint16_t number) {
    return static_cast<UI_WINDOW_OBJECT*>(Query(Q_FIND_NUMBER, &number, 0));
}

bool DGN_MESSAGE_PREFERENCES::Run() {
    if ((state & ST_READ_ERROR) || !storageService_)
        return false;
    UI_WINDOW_OBJECT* backups = Field(FIELD_BACKUPS);
    UI_WINDOW_OBJECT* header = Field(FIELD_HEADER);
    int count = 0, generate = 0;
    storageService_->Query(I_GET_BACKUPS, &count, 0);
    storageService_->Query(I_GET_GENERATE_HEADER, &generate, 0);
    // As a text: the field formats its value from its text when it goes on the screen.
    if (backups) {
        const std::string digits = std::to_string(count);
        backups->Query(Q_SET_TEXT, const_cast<char*>(digits.c_str()), 0);
    }
    if (header) {
        if (generate)
            header->state |= ST_SELECTED;
        else
            header->state &= static_cast<std::uint16_t>(~ST_SELECTED);
    }
    if (rootManager)
        rootManager->Center(this);
    if (DGN_RunModal(this) != DIALOG_OK)
        return false;
    if (backups) {
        std::int32_t value = count;
        backups->Query(Q_GET_VALUE, &value, 0);
        // The storage service keeps the count within what a save can keep.
        int given = static_cast<int>(std::clamp<std::int32_t>(value, 0, VSK_STORAGE::MAX_BACKUPS));
        storageService_->Query(I_SET_BACKUPS, &given, 0);
    }
    if (header) {
        int given = (header->state & ST_SELECTED) ? 1 : 0;
        storageService_->Query(I_SET_GENERATE_HEADER, &given, 0);
    }
    return true;
}
