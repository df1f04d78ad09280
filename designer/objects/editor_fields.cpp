// Editor page controls and field values.
#include "designer/objects/editor_fields.hpp"

#include "controls/controls.hpp"

#include <cstdlib>

// Finds the controls of an editor page and translates between what they show and field-table
// values. PageField gets a control by number; ShowFieldValue and ShownFieldValue then choose the
// text, number or selection helpers by the field's kind. The helpers work through Query or
// directly on the control's state and flags. Text fields carry a std::string and the other kinds a
// long, so kind and value must agree.
UI_WINDOW_OBJECT* PageField(UIW_WINDOW* page, int number) {
    // The number is searched as 16 bits; without the upper bound, 65537 would be cut to 1 and find
    // field 1.
    if (!page || number <= 0 || number > 0xFFFF)
        return nullptr;
    auto wanted = static_cast<std::uint16_t>(number);
    return static_cast<UI_WINDOW_OBJECT*>(page->Query(Q_FIND_NUMBER, &wanted, 0));
}

std::string ControlText(UI_WINDOW_OBJECT* control) {
    const auto* text = static_cast<const char*>(control->Query(Q_GET_TEXT, nullptr, 0));
    // A std::string must not be built from a null pointer, so no text reads as empty.
    return text ? text : "";
}

void SetControlText(UI_WINDOW_OBJECT* control, const std::string& text) {
    control->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
}

std::optional<long> ControlNumber(UI_WINDOW_OBJECT* control) {
    if (control->IsA(ID_INTEGER)) {
        std::int32_t value = 0;
        control->Query(Q_GET_VALUE, &value, 0);
        return value;
    }
    const std::string text = ControlText(control);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12a" stops at the "a" and gives none. Empty text needs its
    // own test, because strtol then leaves `end` on the terminator, as after a full number.
    if (text.empty() || !end || *end != '\0')
        return std::nullopt;
    return value;
}

void SetControlNumber(UI_WINDOW_OBJECT* control, long value) {
    if (control->IsA(ID_INTEGER)) {
        auto given = static_cast<std::int32_t>(value);
        control->Query(Q_SET_VALUE, &given, 0);
        return;
    }
    SetControlText(control, std::to_string(value));
}

bool ControlSelected(const UI_WINDOW_OBJECT* control) {
    return control->state & ST_SELECTED;
}

void SetControlSelected(UI_WINDOW_OBJECT* control, bool selected) {
    if (ControlSelected(control) == selected)
        return;
    if (selected)
        control->state |= ST_SELECTED;
    else
        control->state &= static_cast<std::uint16_t>(~ST_SELECTED);
    control->Query(Q_REDISPLAY, nullptr, 0);
}

void SetControlOffered(UI_WINDOW_OBJECT* control, bool offered) {
    // The flag has the opposite sense: set means not offered.
    const bool now = !(control->flags & OF_NON_SELECTABLE);
    if (now == offered)
        return;
    if (offered)
        control->flags &= static_cast<std::uint16_t>(~OF_NON_SELECTABLE);
    else
        control->flags |= OF_NON_SELECTABLE;
    control->Query(Q_FLAGS_CHANGED, nullptr, 0);
}

void ShowFieldValue(UI_WINDOW_OBJECT* control, const EDITOR_FIELD& field,
                    const FIELD_VALUE& value) {
    switch (field.kind) {
    case FIELD_KIND::TEXT:
        // std::get throws std::bad_variant_access if the value does not hold the type this kind
        // expects.
        SetControlText(control, std::get<std::string>(value));
        break;
    case FIELD_KIND::NUMBER:
    case FIELD_KIND::HELP:
        SetControlNumber(control, std::get<long>(value));
        break;
    case FIELD_KIND::FLAG:
    case FIELD_KIND::NONE_OF:
    case FIELD_KIND::CHOICE:
        SetControlSelected(control, std::get<long>(value) != 0);
        break;
    }
}

std::optional<FIELD_VALUE> ShownFieldValue(UI_WINDOW_OBJECT* control, const EDITOR_FIELD& field) {
    switch (field.kind) {
    case FIELD_KIND::TEXT:
        return ControlText(control);
    case FIELD_KIND::NUMBER:
    case FIELD_KIND::HELP:
        if (const auto number = ControlNumber(control))
            return *number;
        return std::nullopt;
    case FIELD_KIND::FLAG:
    case FIELD_KIND::NONE_OF:
    case FIELD_KIND::CHOICE:
        return ControlSelected(control) ? 1L : 0L;
    }
    return std::nullopt;
}
