// DGN_MESSAGE_INFORMATION: see message_information.hpp.
#include "designer/messages/message_information.hpp"

#include "controls/object_table.hpp"
#include "controls/requests.hpp"
#include "designer/messages/message_window.hpp"
#include "designer/service/message_window.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/window_manager.hpp"
#include "intl/language.hpp"
#include "storage/storage.hpp"

const char DGN_MESSAGE_INFORMATION::_className[] = "DGN_MESSAGE_INFORMATION";

namespace {

// The window name of the dialog in the designer file.
constexpr const char* INFORMATION_WINDOW = "UIW_MESSAGE_INFORMATION";

std::string TextOf(UI_WINDOW_OBJECT* field) {
    const char* text = field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : "";
    return text ? text : "";
}

} // namespace

DGN_MESSAGE_INFORMATION::DGN_MESSAGE_INFORMATION(UIW_MESSAGE_WINDOW* window, std::size_t index)
    : UIW_WINDOW(INFORMATION_WINDOW, window->DesignerFile(), nullptr, VSK_LibraryObjectTable(),
                 nullptr),
      window_(window), index_(index) {
    classNumber = ID_MESSAGE_INFORMATION;
    if (window->DesignerFile())
        window->DesignerFile()->error = 0;
    Fill();
}

UI_WINDOW_OBJECT* DGN_MESSAGE_INFORMATION::Field(std::uint16_t number) {
    return static_cast<UI_WINDOW_OBJECT*>(Query(Q_FIND_NUMBER, &number, 0));
}

void DGN_MESSAGE_INFORMATION::Fill() {
    if (index_ >= window_->Table().Count())
        return;
    const DGN_MESSAGE_TABLE::Entry& entry = window_->Table().At(index_);
    // As a text: the field formats its value from its text when it goes on the screen.
    if (UI_WINDOW_OBJECT* number = Field(FIELD_NUMBER)) {
        const std::string digits = std::to_string(entry.number);
        number->Query(Q_SET_TEXT, const_cast<char*>(digits.c_str()), 0);
    }
    if (UI_WINDOW_OBJECT* name = Field(FIELD_NAME))
        name->Query(Q_SET_TEXT, const_cast<char*>(entry.constantName.c_str()), 0);
    if (UI_WINDOW_OBJECT* text = Field(FIELD_TEXT)) {
        text->Query(Q_SET_TEXT, const_cast<char*>(entry.text.c_str()), 0);
        // Most often it is the text that is changed.
        SetCurrent(text);
    }
}

bool DGN_MESSAGE_INFORMATION::Run() {
    if ((state & ST_READ_ERROR) || index_ >= window_->Table().Count())
        return false;
    if (rootManager)
        rootManager->Center(this);
    while (DGN_RunModal(this) == DIALOG_OK) {
        DGN_MESSAGE_TABLE::Entry entry = window_->Table().At(index_);
        if (UI_WINDOW_OBJECT* number = Field(FIELD_NUMBER)) {
            std::int32_t value = entry.number;
            number->Query(Q_GET_VALUE, &value, 0);
            // Out of the 16 bits the entry keeps: CheckEntry refuses the range.
            entry.number = static_cast<std::int16_t>(value < -32768 || value > 32767 ? -1 : value);
        }
        if (Field(FIELD_NAME))
            entry.constantName = TextOf(Field(FIELD_NAME));
        if (Field(FIELD_TEXT))
            entry.text = TextOf(Field(FIELD_TEXT));
        const auto refusal = window_->ChangeEntry(index_, entry);
        if (!refusal)
            return true;
        VSK_LANGUAGE table;
        table.LoadTable("p_messag~MSG_TABLE", window_->DesignerFile(), nullptr);
        const char* format = table.MessageText(MSG_REFUSED);
        DGN_MESSAGE_WINDOW report(nullptr, "EXCLAMATION", DGN_MESSAGE_WINDOW::BUTTON_OK,
                                  DGN_MESSAGE_WINDOW::BUTTON_OK, format ? format : "%s",
                                  {refusal->c_str()});
        report.Run();
    }
    return false;
}
