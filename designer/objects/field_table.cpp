// Loading and storing an object editor's fields through the class's field table.
#include "designer/objects/field_table.hpp"

#include <string>

namespace {

// Carries values between a window object and its editor pages through the rows of the class's
// field table. OfferedFields picks the rows that apply to the class and to the object's present
// state, and loading and storing both go through it. LoadEditorFields turns members into shown
// values with Shown; StoreEditorFields compares the edited values with the loaded ones and hands
// the differences to Write, which checks them and sets the members. The caller keeps the loaded
// values, as they are the reference for what was edited.
bool OfferedByClass(const EDITOR_FIELD& field, const EDITOR_CLASS& editorClass,
                    const UI_WINDOW_OBJECT* object) {
    switch (field.offer) {
    case FIELD_OFFER::ALWAYS:
        return true;
    case FIELD_OFFER::EDITABLE_FLAGS:
        // Every bit is required: offerBits 0x0011 against editable flags 0x0001 leaves 0x0001, so
        // the row is not offered.
        return (editorClass.editableFlags & field.offerBits) == field.offerBits;
    case FIELD_OFFER::ADVANCED_MASK:
        return (editorClass.advancedMask & field.offerBits) == field.offerBits;
    case FIELD_OFFER::PAGE_OPTIONS:
        return (editorClass.pageOptions & field.offerBits) == field.offerBits;
    // The three unit cases read the object, not the class. Pixel wins when both flags are set, so
    // exactly one of them holds for any object.
    case FIELD_OFFER::UNIT_PIXEL:
        return object->flags & OF_PIXEL;
    case FIELD_OFFER::UNIT_MINICELL:
        return !(object->flags & OF_PIXEL) && (object->flags & OF_MINICELL);
    case FIELD_OFFER::UNIT_CELL:
        return !(object->flags & (OF_PIXEL | OF_MINICELL));
    case FIELD_OFFER::NUMBER_BELOW_FIXED:
        return object->objectNumber < 0xFF00;
    case FIELD_OFFER::FLAGS_AND_ADVANCED: {
        // Two masks share the word: 0x00020010 asks for editable flag 0x0010 and advanced flag
        // 0x0002.
        const std::uint32_t flagBits = field.offerBits & 0xFFFF;
        const std::uint32_t advancedBits = field.offerBits >> 16;
        return (editorClass.editableFlags & flagBits) == flagBits &&
               (editorClass.advancedMask & advancedBits) == advancedBits;
    }
    }
    return false;
}

bool Offered(const EDITOR_FIELD& field, const EDITOR_CLASS& editorClass,
             const UI_WINDOW_OBJECT* object) {
    return OfferedByClass(field, editorClass, object) &&
           (!field.offeredTo || field.offeredTo(object));
}

// What the page shows for one row.
FIELD_VALUE Shown(const EDITOR_FIELD& field, UI_WINDOW_OBJECT* object) {
    if (field.kind == FIELD_KIND::TEXT)
        return field.access.getText(object);
    const long word = field.access.getNumber(object);
    switch (field.kind) {
    case FIELD_KIND::FLAG:
        return (word & field.mask) ? 1L : 0L;
    case FIELD_KIND::NONE_OF:
        return (word & field.mask) ? 0L : 1L;
    case FIELD_KIND::CHOICE:
        // The mask covers the whole group and choice is one value in it. With mask 0x0030 and
        // choice 0x0010, word 0x0012 shows as selected and 0x0030 does not.
        return (static_cast<std::uint32_t>(word) & field.mask) == field.choice ? 1L : 0L;
    default:
        return word;
    }
}

// Writes one changed value; the reason when it is refused, else empty.
std::string Write(const EDITOR_FIELD& field, UI_WINDOW_OBJECT* object, const FIELD_VALUE& value) {
    if (field.kind == FIELD_KIND::TEXT) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text)
            return "the field holds a text";
        // A maximum of 0 means no limit.
        if (field.maximum > 0 && static_cast<long>(text->size()) > field.maximum)
            return "the text is longer than " + std::to_string(field.maximum) + " characters";
        field.access.setText(object, *text);
        return {};
    }
    const auto* number = std::get_if<long>(&value);
    if (!number)
        return "the field holds a number";
    if (field.kind == FIELD_KIND::NUMBER || field.kind == FIELD_KIND::HELP) {
        long given = *number;
        // For a range of 0 to 100, 130 is stored as 100 when the row clamps and is refused
        // otherwise. Clamping comes before `refuse`, which thus judges the value that would really
        // be stored.
        if (given < field.minimum || given > field.maximum) {
            if (!field.clamp)
                return "the value must lie from " + std::to_string(field.minimum) + " to " +
                       std::to_string(field.maximum);
            given = given < field.minimum ? field.minimum : field.maximum;
        }
        if (field.refuse)
            if (const char* reason = field.refuse(object, given))
                return reason;
        field.access.setNumber(object, given);
        return {};
    }
    if (*number != 0 && *number != 1)
        return "a check field is either selected or not";
    // The member is read afresh, so bits written by earlier rows of the same store are kept.
    const auto word = static_cast<std::uint32_t>(field.access.getNumber(object));
    std::uint32_t changed = word;
    switch (field.kind) {
    case FIELD_KIND::FLAG:
        changed = *number ? (word | field.mask) : (word & ~field.mask);
        break;
    case FIELD_KIND::NONE_OF:
        // Leaving "none" is done by selecting one of the group's other fields.
        if (*number)
            changed = word & ~field.mask;
        break;
    case FIELD_KIND::CHOICE:
        // Only the group's bits are replaced: word 0x0012 with mask 0x0030 and choice 0x0020
        // becomes 0x0022. Deselecting writes nothing; the option selected instead makes the
        // change.
        if (*number)
            changed = (word & ~field.mask) | field.choice;
        break;
    default:
        break;
    }
    if (changed != word)
        field.access.setNumber(object, static_cast<long>(changed));
    return {};
}

} // namespace

std::vector<const EDITOR_FIELD*> OfferedFields(const EDITOR_CLASS& editorClass,
                                               const UI_WINDOW_OBJECT* object) {
    std::vector<const EDITOR_FIELD*> offered;
    // The result points into the class's own rows, so it is valid only while that table stays
    // alive and unchanged.
    for (const EDITOR_FIELD& field : editorClass.fields)
        if (Offered(field, editorClass, object))
            offered.push_back(&field);
    return offered;
}

EDITOR_VALUES LoadEditorFields(UI_WINDOW_OBJECT* object, const EDITOR_CLASS& editorClass) {
    EDITOR_VALUES values;
    for (const EDITOR_FIELD* field : OfferedFields(editorClass, object))
        values[{field->page, field->number}] = Shown(*field, object);
    return values;
}

STORE_RESULT StoreEditorFields(UI_WINDOW_OBJECT* object, const EDITOR_CLASS& editorClass,
                               const EDITOR_VALUES& loaded, const EDITOR_VALUES& edited) {
    STORE_RESULT result;
    // The rows are chosen once, before the first write, so a write that changes the object's unit
    // does not alter which rows are handled.
    for (const EDITOR_FIELD* field : OfferedFields(editorClass, object)) {
        const FIELD_ID id{field->page, field->number};
        const auto given = edited.find(id);
        if (given == edited.end())
            continue;
        const auto shown = loaded.find(id);
        const FIELD_VALUE before = Shown(*field, object);
        // The comparison is with the loaded value, not the object's present one: if 5 was loaded
        // and left at 5 but an earlier row's write made it 7, the 7 stays.
        if (given->second == (shown != loaded.end() ? shown->second : before))
            continue;
        const std::string reason = Write(*field, object, given->second);
        // A refusal does not stop the remaining rows. A change is judged by reading the member
        // back, so a write that leaves the shown value as it was does not count.
        if (!reason.empty())
            result.refused.push_back({id, reason});
        else if (Shown(*field, object) != before)
            result.changed = true;
    }
    return result;
}
