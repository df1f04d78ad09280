// UIW_STRING: construction, setting the text, the stored record and the data requests.
#include "controls/string.hpp"

#include "controls/button.hpp"
#include "framework/flag_request.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>

// Holds a line of text in `text`, which points either into the field's own buffer or, with
// OF_STATIC_TEXT, at the caller's memory. Every constructor makes `text` valid before anything
// uses it. While the field is on screen the host control may hold newer characters, so ReadBack
// runs before the text is answered, stored or lost with a rebuilt control, and SetText pushes
// changes the other way through ShowInControl.
const char UIW_STRING::_className[] = "UIW_STRING";

UIW_STRING::UIW_STRING(int left, int top, int width, const char* textGiven,
                       std::int32_t maxLengthGiven, std::uint16_t stringFlagsGiven,
                       std::uint16_t objectFlags, UI_USER_FUNCTION userFunction)
    : UI_WINDOW_OBJECT(left, top, width, 1, objectFlags, AF_NO_FLAGS),
      stringFlags(stringFlagsGiven) {
    callback = userFunction;
    // A negative length is worked out here: "Hello" gives 5, and no text with a width of 20 gives
    // 20. The clamp then applies to given and derived lengths alike.
    if (maxLengthGiven < 0)
        maxLengthGiven = textGiven ? static_cast<std::int32_t>(std::strlen(textGiven)) : width;
    maxLength = std::clamp<std::int32_t>(maxLengthGiven, 0, FIELD_MAX_LENGTH);
    if (flags & OF_STATIC_TEXT)
        text = const_cast<char*>(textGiven ? textGiven : "");
    else
        text = buffer.Allocate(maxLength);
    Query(Q_INITIALIZE, nullptr, 0);
    SetText(textGiven);
}

// Delegating first gives `text` an empty buffer, so it is valid even when LoadRecord stops at a
// read error.
UIW_STRING::UIW_STRING(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_STRING(NO_LOAD_STRING{}) {
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

// Neither loads nor initializes, because virtual calls made from here would reach UIW_STRING's
// versions and not a derived class's. The constructor that uses it must do both itself.
UIW_STRING::UIW_STRING(NO_LOAD_STRING) : UI_WINDOW_OBJECT(NO_LOAD{}) {
    storedRegion = actualRegion = {0, 0, 15, 1};
    text = buffer.Allocate(0);
}

void UIW_STRING::SetText(const char* newText, std::int32_t newLength) {
    const bool callerOwns = (flags & OF_STATIC_TEXT) && !ownsDisplayedText;
    // The buffer gets the address of maxLength because a new length may come with the text. The
    // returned pointer replaces `text`, so pointers taken earlier should not be kept.
    text = buffer.Set(text, &maxLength, newText, newLength, callerOwns);
    // A caller's empty text may be a literal: it is never written to.
    if ((state & ST_UNANSWERED) && text[0])
        text[0] = '\0';
    if (stringFlags & STRING_BLANKS_TO_UNDERSCORES)
        BlanksToUnderscores(text);
    ShowInControl();
}

void UIW_STRING::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                            VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                            UI_ITEM* users) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    std::int16_t length = 0;
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &stringFlags) ||
        !ReadField(this, stream, &length))
        return;
    // A negative or oversized length would size the buffer from hostile bytes: the record is
    // refused and nothing after it is read.
    if (length < 0 || length > LengthLimit()) {
        MarkReadError();
        return;
    }
    maxLength = length;
    buffer.Read(this, stream, maxLength, &text);
}

int UIW_STRING::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                            UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    // Done before anything is written, so the record holds what the user last typed. The writes
    // below must keep the order LoadRecord reads: flags, length, text.
    ReadBack();
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(stringFlags);
    stream->WriteInt16(static_cast<std::int16_t>(maxLength));
    stream->WriteString(text);
    return stream->error;
}

void* UIW_STRING::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // Flag requests carry the class whose flags are meant. Only these two class numbers reach
        // stringFlags; others are passed to the base class.
        if (classNumberWanted != ID_STRING && classNumberWanted != ID_FORMATTED_STRING)
            return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        // Passes the request as an offset from Q_GET_FLAGS, so this relies on how the three
        // request numbers are spaced.
        return FlagWordRequest(request - Q_GET_FLAGS, stringFlags, data);
    case Q_GET_TEXT:
    case Q_COPY_TEXT:
        ReadBack();
        return TextFieldRequest(*this, request, data);
    case Q_FLAGS_CHANGED: {
        // The control goes away with the old flags: what was typed is taken first, and a field
        // that was on screen gets its new control at once.
        ReadBack();
        UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
        if (state & ST_REBUILD) {
            // Cleared before the event is sent, so the rebuild request is already used up when the
            // new control is made.
            state &= static_cast<std::uint16_t>(~ST_REBUILD);
            HandleEvent(UI_EVENT(EV_CREATE_SYSTEM_WINDOW));
        }
        return nullptr;
    }
    case Q_SET_TEXT:
    case Q_GET_MAX_LENGTH:
    case Q_SET_MAX_LENGTH:
        return TextFieldRequest(*this, request, data);
    case Q_INITIALIZE:
        UI_WINDOW_OBJECT::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_STRING));
        workingWord = 1;
        return nullptr;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}
