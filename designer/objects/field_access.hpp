// Builders of field-table rows: how a row reaches a member of its class (a data member, a
// text with the class's own setter) and the row shapes the class tables are written with.
// Only the class tables include this; users of the tables need field_table.hpp alone.
#pragma once

#include "designer/objects/field_table.hpp"

#include <limits>
#include <string>
#include <type_traits>

// ---- access

// An integer data member `M` of class `C`.
template <typename C, auto M> FIELD_ACCESS WordOf() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<long>(static_cast<C*>(object)->*M);
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long value) {
        auto& member = static_cast<C*>(object)->*M;
        member = static_cast<std::remove_reference_t<decltype(member)>>(value);
    };
    return access;
}

// A std::string data member `M` of class `C`.
template <typename C, auto M> FIELD_ACCESS StringOf() {
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) { return static_cast<C*>(object)->*M; };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& text) {
        static_cast<C*>(object)->*M = text;
    };
    return access;
}

// A text member read through `Text()` and written with the class's `SetText`, which keeps its
// ownership rules and derives the hot key.
template <typename C> FIELD_ACCESS LabelOf() {
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        const char* text = static_cast<C*>(object)->text;
        return text ? text : "";
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& text) {
        static_cast<C*>(object)->SetText(text.c_str());
    };
    return access;
}

// ---- row shapes

constexpr long INT16_LOW = std::numeric_limits<std::int16_t>::min();
constexpr long INT16_HIGH = std::numeric_limits<std::int16_t>::max();
constexpr long UINT16_HIGH = std::numeric_limits<std::uint16_t>::max();

inline EDITOR_FIELD TextField(int number, const char* member, FIELD_ACCESS access,
                              long longest = 0) {
    EDITOR_FIELD field;
    field.number = number;
    field.member = member;
    field.kind = FIELD_KIND::TEXT;
    field.access = access;
    field.maximum = longest;
    return field;
}

inline EDITOR_FIELD NumberField(int number, const char* member, FIELD_ACCESS access, long low,
                                long high) {
    EDITOR_FIELD field;
    field.number = number;
    field.member = member;
    field.kind = FIELD_KIND::NUMBER;
    field.access = access;
    field.minimum = low;
    field.maximum = high;
    return field;
}

inline EDITOR_FIELD MaskField(FIELD_KIND kind, int number, const char* member, FIELD_ACCESS access,
                              std::uint32_t mask, std::uint32_t choice = 0) {
    EDITOR_FIELD field;
    field.number = number;
    field.member = member;
    field.kind = kind;
    field.access = access;
    field.mask = mask;
    field.choice = choice;
    return field;
}

inline EDITOR_FIELD FlagField(int number, const char* member, FIELD_ACCESS access,
                              std::uint32_t mask) {
    return MaskField(FIELD_KIND::FLAG, number, member, access, mask);
}

inline EDITOR_FIELD NoneOfField(int number, const char* member, FIELD_ACCESS access,
                                std::uint32_t mask) {
    return MaskField(FIELD_KIND::NONE_OF, number, member, access, mask);
}

inline EDITOR_FIELD OnPage(EDITOR_PAGE page, EDITOR_FIELD field) {
    field.page = page;
    return field;
}

inline EDITOR_FIELD OfferedWhen(FIELD_OFFER offer, std::uint32_t bits, EDITOR_FIELD field) {
    field.offer = offer;
    field.offerBits = bits;
    return field;
}
