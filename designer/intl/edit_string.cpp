// UIW_EDIT_STRING: see edit_string.hpp.
#include "designer/intl/edit_string.hpp"

#include "designer/intl/string_escapes.hpp"
#include "host/controls/entry_field.hpp"
#include "host/window_system.hpp"

#include <algorithm>

const char UIW_EDIT_STRING::_className[] = "UIW_EDIT_STRING";

UIW_EDIT_STRING::UIW_EDIT_STRING(int left, int top, int width)
    : UIW_STRING(left, top, width, "", TEXT_LENGTH) {}

void UIW_EDIT_STRING::SetEditedText(const std::string& edited, std::int32_t targetLength) {
    selectionLeft.reset();
    const std::string shown = DGN_EscapeText(edited);
    const std::int64_t room =
        std::max<std::int64_t>({TEXT_LENGTH, static_cast<std::int64_t>(shown.size()),
                                std::int64_t{std::max(targetLength, 0)} * ESCAPE_WIDTH});
    // UIW_STRING keeps its own bound on what a field may hold.
    const auto length = static_cast<std::int32_t>(std::min<std::int64_t>(room, LengthLimit()));
    SetText(shown.c_str(), length);
}

std::string UIW_EDIT_STRING::EditedText() {
    ReadBack();
    return DGN_UnescapeText(text);
}

void UIW_EDIT_STRING::Normalize() {
    const std::string shown = DGN_EscapeText(DGN_UnescapeText(text));
    if (shown != text)
        SetText(shown.c_str());
}

UIW_EDIT_STRING::SELECTION UIW_EDIT_STRING::HostSelection(std::size_t length) const {
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle)
        return {length, length};
    const host::Param selection = system->SendMessage(systemHandle, host::EM_QUERY_SELECTION);
    return {std::min<std::size_t>(host::ParamLow(selection), length),
            std::min<std::size_t>(std::max(host::ParamHigh(selection), host::ParamLow(selection)),
                                  length)};
}

void UIW_EDIT_STRING::InsertCharacter(unsigned char c) {
    ReadBack();
    std::string shown = text;
    SELECTION selection = selectionLeft ? *selectionLeft : HostSelection(shown.size());
    selectionLeft.reset();
    const std::size_t start = std::min(selection.start, shown.size());
    const std::size_t end = std::min(std::max(selection.end, start), shown.size());
    host::WindowSystem* system = ScreenHost();
    const std::string piece = DGN_EscapeText(std::string(1, static_cast<char>(c)));
    if (static_cast<std::int64_t>(shown.size() - (end - start) + piece.size()) > maxLength)
        return; // full: as typing into a full field, nothing is taken
    shown.replace(start, end - start, piece);
    SetText(shown.c_str());
    state |= ST_CHANGED;
    if (system && systemHandle) {
        const auto caret =
            static_cast<std::uint16_t>(std::min<std::size_t>(start + piece.size(), 0xFFFF));
        system->SendMessage(systemHandle, host::EM_SET_SELECTION, host::PackParam(caret, caret));
    }
}

EVENT_TYPE UIW_EDIT_STRING::HandleEvent(const UI_EVENT& event) {
    if (event.type == EV_NON_CURRENT) {
        ReadBack();
        selectionLeft = HostSelection(std::string(text).size());
        const EVENT_TYPE answer = UIW_STRING::HandleEvent(event);
        Normalize();
        return answer;
    }
    return UIW_STRING::HandleEvent(event);
}
