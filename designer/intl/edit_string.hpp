// UIW_EDIT_STRING: the string editor's text field. It shows the text being edited with the
// editor's escapes (string_escapes.hpp) for characters the host cannot show, takes a chosen
// character at the caret (replacing the selection) as if it had been typed, and converts the
// escapes typed into it when it is left.
//
// Its largest length follows the text it is given: at least TEXT_LENGTH characters, and room
// for every character of the target escaped, so that no text is cut on its way through.
//
// Not here: where the text comes from and goes to (the string editor).
#pragma once

#include "controls/string.hpp"

#include <optional>
#include <string>

class UIW_EDIT_STRING : public UIW_STRING {
public:
    static const char _className[];
    static constexpr std::int32_t TEXT_LENGTH = 100;
    // Four characters at most stand for one of the text ("0x" and two digits).
    static constexpr std::int32_t ESCAPE_WIDTH = 4;

    UIW_EDIT_STRING(int left, int top, int width);

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // Shows `text` (ISO 8859-1) escaped; `targetLength` is the largest length of the field it
    // came from (0 or less: only the text's own length counts).
    void SetEditedText(const std::string& text, std::int32_t targetLength);
    // The text as edited, every escape converted.
    std::string EditedText();
    // Puts `c` at the caret in place of the selection, escaped when it cannot be shown. The
    // caret is where the person left it: choosing a character in the table takes the focus
    // from the field first, and the host puts the caret of a field that gets the focus back
    // at its start.
    void InsertCharacter(unsigned char c);

private:
    // The selection (start, end) when the field was last left, or none.
    struct SELECTION {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    std::optional<SELECTION> selectionLeft;
    // The host field's selection now, within `length` characters.
    SELECTION HostSelection(std::size_t length) const;
    // The shown text again, with the escapes typed into it converted (and those of characters
    // that still cannot be shown written the editor's way).
    void Normalize();
};
