// UIW_HEX_INTEGER: see hex_integer.hpp.
#include "designer/intl/hex_integer.hpp"

#include "controls/spin_control.hpp"
#include "designer/intl/string_escapes.hpp"

#include <algorithm>
#include <cstdio>

const char UIW_HEX_INTEGER::_className[] = "UIW_HEX_INTEGER";

namespace {

// The string editor's requests the field sends its owner.
constexpr int Q_SET_CODE = 770;

} // namespace

UIW_HEX_INTEGER::UIW_HEX_INTEGER(int left, int top, int width, UI_WINDOW_OBJECT* ownerGiven)
    : UIW_INTEGER(left, top, width, nullptr), owner(ownerGiven) {
    // The base's constructor wrote the value in decimal, before this class's writing existed.
    ShowValue(*value);
}

int UIW_HEX_INTEGER::CodeOfText(const char* text) {
    unsigned value = 0;
    for (const char* c = text; c && *c; ++c) {
        if (*c == ' ')
            continue;
        const int digit = HexDigitValue(*c);
        if (digit < 0)
            break;
        // Only the low 8 bits are kept, so no text overflows.
        value = ((value << 4) | static_cast<unsigned>(digit)) & MAXIMUM;
    }
    return static_cast<int>(value);
}

int UIW_HEX_INTEGER::ImportValue(std::int32_t& target, const char* source, int, bool) {
    target = CodeOfText(source);
    return 0;
}

std::string UIW_HEX_INTEGER::ExportValue(std::int32_t& source, int, bool) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%x", static_cast<unsigned>(source & MAXIMUM));
    return shown;
}

void UIW_HEX_INTEGER::MoveValue(std::int32_t& target, std::int64_t count) {
    target = static_cast<std::int32_t>(std::clamp<std::int64_t>(target + count, 0, MAXIMUM));
}

void UIW_HEX_INTEGER::ShowCode(int code) {
    *value = std::clamp(code, 0, MAXIMUM);
    ShowValue(*value);
}

void* UIW_HEX_INTEGER::Query(int request, void* data, int classNumberWanted) {
    if ((request == Q_INCREMENT || request == Q_DECREMENT) && owner) {
        // The owner moves the code, typed text first, and shows it here again.
        ReadBack();
        int typed = CodeOfText(text);
        owner->Query(Q_SET_CODE, &typed, 0);
        return owner->Query(request, data, classNumberWanted);
    }
    return UIW_INTEGER::Query(request, data, classNumberWanted);
}

EVENT_TYPE UIW_HEX_INTEGER::HandleEvent(const UI_EVENT& event) {
    const EVENT_TYPE answer = UIW_INTEGER::HandleEvent(event);
    if (event.type == EV_NON_CURRENT && owner) {
        int typed = CodeOfText(text);
        owner->Query(Q_SET_CODE, &typed, 0);
        ShowCode(typed);
    }
    return answer;
}
