// UIW_SPIN_CONTROL: construction, the stored record with the spun field's, the field rules and
// the requests passed to the field.
#include "controls/spin_control.hpp"

#include "storage/object.hpp"

const char UIW_SPIN_CONTROL::_className[] = "UIW_SPIN_CONTROL";

namespace {

// The object flags a spun field never keeps.
constexpr std::uint16_t FIELD_CLEARED_FLAGS =
    OF_CENTERED | OF_RIGHT_ALIGNED | OF_READ_ONLY | OF_NON_SELECTABLE;

} // namespace

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(int left, int top, int width, UI_WINDOW_OBJECT* field,
                                   std::int32_t spinDeltaGiven, std::uint16_t windowFlagsGiven,
                                   std::uint16_t objectFlags, UI_USER_FUNCTION userFunction)
    : UIW_WINDOW(left, top, width, 1, objectFlags), spinDelta(spinDeltaGiven) {
    windowFlags = windowFlagsGiven;
    callback = userFunction;
    ownedField.reset(field);
    spinField = field;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                   UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 1) {
    storedRegion = actualRegion = {0, 0, 20, 1};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_SPIN_CONTROL::SetField(UI_WINDOW_OBJECT* field) {
    ownedField.reset(field);
    spinField = field;
    ApplyFieldRules();
}

void UIW_SPIN_CONTROL::ApplyFieldRules() {
    flags &= static_cast<std::uint16_t>(~OF_FRAMED);
    if (!spinField)
        return;
    spinField->parentObject = this;
    spinField->flags &= static_cast<std::uint16_t>(~FIELD_CLEARED_FLAGS);
    spinField->flags |= static_cast<std::uint16_t>(flags & OF_READ_ONLY);
    if (const auto* fieldText = static_cast<const char*>(spinField->Query(Q_GET_TEXT, nullptr, 0)))
        text = fieldText;
}

// ---- persistence
// ------------------------------------------------------------------------------------

void UIW_SPIN_CONTROL::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                  VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                  UI_ITEM* users) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    UI_WINDOW_OBJECT* field = CreateFromStorage(nullptr, storage, stream, objects, users);
    if (!field) {
        MarkReadError();
        return;
    }
    SetField(field);
    if (field->state & ST_READ_ERROR) {
        MarkReadError();
        return;
    }
    if (!ReadField(this, stream, &windowFlags))
        return;
    ReadField(this, stream, &spinDelta);
}

int UIW_SPIN_CONTROL::StoreRecord(const char* name, VSK_STORAGE* storage,
                                  VSK_STORAGE_OBJECT* stream, UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    // Without a field a plain window object stands in, so that the record stays readable.
    UI_WINDOW_OBJECT standIn(0, 0, 0, 0, OF_NO_FLAGS, AF_NO_FLAGS);
    UI_WINDOW_OBJECT* field = spinField ? spinField : &standIn;
    stream->WriteInt16(field->classNumber);
    field->StoreRecord(nullptr, storage, stream, objects, users);
    stream->WriteUInt16(windowFlags);
    stream->WriteInt32(spinDelta);
    return stream->error;
}

// ---- requests
// ---------------------------------------------------------------------------------------

void* UIW_SPIN_CONTROL::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_TEXT:
    case Q_COPY_TEXT:
    case Q_GET_VALUE:
        return spinField ? spinField->Query(request, data, 0) : nullptr;
    case Q_SET_TEXT:
    case Q_SET_VALUE: {
        void* answer = spinField ? spinField->Query(request, data, 0) : nullptr;
        ApplyFieldRules();
        return answer;
    }
    case Q_FIRST:
    case Q_LAST:
    case Q_CURRENT:
        return spinField;
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_SPIN_CONTROL));
        ApplyFieldRules();
        return nullptr;
    case Q_WRITE_CONSTANTS:
    case Q_WRITE_CALLBACK_NAMES:
    case Q_WRITE_COMPARE_NAMES:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        return spinField ? spinField->Query(request, data, 0) : nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
