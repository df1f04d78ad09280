// UIW_HEX_INTEGER: an integer field written in hexadecimal ("%x", small letters, no prefix),
// which the string editor's spin control holds for the current character code. Text that is
// not hexadecimal reads as 0; only the low 8 bits of what is typed are kept, so "1ff" is 0xff.
// Stepping stays within 0 to 255.
//
// The field tells its owner (a window object given at construction) of every change through
// the owner's requests: 770 with the new code when the field is left, 26 and 27 when the spin
// control steps it; the owner shows the code again with ShowCode.
#pragma once

#include "controls/number_field.hpp"

class UIW_HEX_INTEGER : public UIW_INTEGER {
public:
    static const char _className[];
    static constexpr int MAXIMUM = 0xFF;

    UIW_HEX_INTEGER(int left, int top, int width, UI_WINDOW_OBJECT* owner);

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    void ShowCode(int code);
    // The code a text gives: read as hexadecimal, the low 8 bits kept; 0 for no digits.
    static int CodeOfText(const char* text);

protected:
    int ImportValue(std::int32_t& target, const char* source, int, bool) override;
    std::string ExportValue(std::int32_t& source, int, bool) override;
    void MoveValue(std::int32_t& target, std::int64_t count) override;

private:
    UI_WINDOW_OBJECT* owner;
};
