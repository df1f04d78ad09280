// DGN_MESSAGE_INFORMATION: the dialog that edits one entry of a message table window: the
// designer window "UIW_MESSAGE_INFORMATION" with the number (FIELD_NUMBER, an integer field),
// the constant name (FIELD_NAME) and the text (FIELD_TEXT), filled from the entry when it
// opens. OK gives the fields to the window, which refuses an entry its table cannot take (the
// reason is shown and the dialog stays open); Cancel leaves the entry as it was.
//
// Its class number is its own, apart from the table windows', so that nothing that looks for
// table windows takes the dialog for one.
#pragma once

#include "framework/window.hpp"

#include <cstddef>
#include <cstdint>

class UIW_MESSAGE_WINDOW;

constexpr std::int16_t ID_MESSAGE_INFORMATION = 3232;

class DGN_MESSAGE_INFORMATION : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_MESSAGE_INFORMATION"

    static constexpr std::uint16_t FIELD_TEXT = 6;
    static constexpr std::uint16_t FIELD_NUMBER = 7;
    static constexpr std::uint16_t FIELD_NAME = 11;
    // The message of the window's designer file that shows a refusal ("%s": the reason).
    static constexpr int MSG_REFUSED = 20;

    // The dialog of entry `index` of `window`, loaded from the window's designer file.
    DGN_MESSAGE_INFORMATION(UIW_MESSAGE_WINDOW* window, std::size_t index);

    const char* TypeName() const override { return _className; }

    // Shows the dialog modally until the entry is changed (OK with fields the table takes) or
    // the dialog is cancelled; true when the entry changed.
    bool Run();

    // The dialog's fields (null when the stored window lacks them).
    UI_WINDOW_OBJECT* Field(std::uint16_t number);

private:
    void Fill();

    UIW_MESSAGE_WINDOW* window_;
    std::size_t index_;
};
