#include "controls/text.hpp"

#include "storage/object.hpp"

#include <algorithm>
#include <cstring>

const char UIW_TEXT::_className[] = "UIW_TEXT";

namespace {

// Multi-line fields being loaded inside one another right now (single-threaded library).
int textLoadDepth = 0;

// Counts by scope because `LoadRecord` has many early returns. Copying is deleted, as a copy would
// decrement twice for one increment.
struct TEXT_DEPTH_GUARD {
    TEXT_DEPTH_GUARD() { ++textLoadDepth; }
    ~TEXT_DEPTH_GUARD() { --textLoadDepth; }
    TEXT_DEPTH_GUARD(const TEXT_DEPTH_GUARD&) = delete;
    TEXT_DEPTH_GUARD& operator=(const TEXT_DEPTH_GUARD&) = delete;
};

} // namespace

UIW_TEXT::UIW_TEXT(int left, int top, int width, int height, const char* textGiven,
                   std::int32_t maxLengthGiven, std::uint16_t windowFlagsGiven,
                   std::uint16_t objectFlags, UI_USER_FUNCTION userFunction)
    : UIW_WINDOW(left, top, width, height, objectFlags) {
    callback = userFunction;
    windowFlags = windowFlagsGiven;
    // Any negative length counts as "not given": "hello" yields 5, while no text in a 20 by 6
    // field yields 120.
    if (maxLengthGiven < 0)
        maxLengthGiven = textGiven ? static_cast<std::int32_t>(std::strlen(textGiven))
                                   : std::max(width, 0) * std::max(height, 0);
    maxLength = std::clamp<std::int32_t>(maxLengthGiven, 0, FIELD_MAX_LENGTH);
    if (flags & OF_STATIC_TEXT)
        text = const_cast<char*>(textGiven ? textGiven : "");
    else
        text = buffer.Allocate(maxLength);
    // This must follow the `windowFlags` assignment, since initialization ORs its own flags into
    // that word.
    Query(Q_INITIALIZE, nullptr, 0);
    SetText(textGiven);
}

UIW_TEXT::UIW_TEXT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 6) {
    storedRegion = actualRegion = {0, 0, 20, 6};
    text = buffer.Allocate(0);
    LoadRecord(name, storage, stream, objects, users);
    // A multi-line field always wraps its own lines and scrolls itself.
    loadedFields.Read(*this, {&windowFlags});
    Query(Q_INITIALIZE, nullptr, 0);
    loadedFields.Derived();
}

void UIW_TEXT::SetText(const char* newText, std::int32_t newLength) {
    text = buffer.Set(text, &maxLength, newText, newLength, (flags & OF_STATIC_TEXT) != 0);
    // A caller's empty text may be a literal: it is never written to.
    if ((state & ST_UNANSWERED) && text[0])
        text[0] = '\0';
    // Comes last so that an unanswered field shows its blanked text, not the text just set.
    ShowInControl();
}

void UIW_TEXT::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                          VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users) {
    TEXT_DEPTH_GUARD depth;
    // Calls the common loader directly, bypassing `UIW_WINDOW`, because this record holds no
    // window record; `windowFlags` is read at the end instead.
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    // The guard has already counted this field, so exactly `MAX_LOAD_DEPTH` nested fields load and
    // the next one inside fails. This bounds the recursion through `CreateFromStorage` below.
    if (textLoadDepth > MAX_LOAD_DEPTH) {
        MarkReadError();
        return;
    }
    std::int16_t length = 0;
    if (!ReadField(this, stream, &length))
        return;
    if (length < 0) {
        MarkReadError();
        return;
    }
    // Set before the read, which takes it as the limit for the text.
    maxLength = length;
    if (!buffer.Read(this, stream, maxLength, &text))
        return;
    std::int16_t count = 0;
    if (!ReadField(this, stream, &count))
        return;
    if (count < 0) {
        MarkReadError();
        return;
    }
    for (int i = 0; i < count; ++i) {
        UI_WINDOW_OBJECT* object = CreateFromStorage(nullptr, storage, stream, objects, users);
        if (!object) {
            MarkReadError();
            return;
        }
        // A child that failed is still attached before loading stops, so its pointer is not
        // dropped.
        const bool failed = (object->state & ST_READ_ERROR) != 0;
        // Everything this field holds is a support object: its record lists no clients.
        object->flags |= OF_SUPPORT;
        AddObject(object);
        if (failed) {
            MarkReadError();
            return;
        }
    }
    ReadField(this, stream, &windowFlags);
}

int UIW_TEXT::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                          UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    ReadBack();
    const UI_LOADED_FIELDS::STORING asLoaded(loadedFields);
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteInt16(static_cast<std::int16_t>(maxLength));
    stream->WriteString(text);
    stream->WriteInt16(static_cast<std::int16_t>(supportList.Count()));
    for (UI_ELEMENT* element = supportList.First(); element; element = element->Next()) {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
        stream->WriteInt16(object->classNumber);
        object->StoreRecord(nullptr, storage, stream, objects, users);
    }
    stream->WriteUInt16(windowFlags);
    return stream->error;
}

void* UIW_TEXT::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // The flag word asked for under `ID_TEXT` is the window's, so the request is passed on
        // under `ID_WINDOW`.
        return UIW_WINDOW::Query(request, data,
                                 classNumberWanted == ID_TEXT ? ID_WINDOW : classNumberWanted);
    case Q_GET_TEXT:
    case Q_COPY_TEXT:
        ReadBack();
        return TextFieldRequest(*this, request, data);
    case Q_FLAGS_CHANGED: {
        // As for the one-line field: the typed text survives the new control.
        ReadBack();
        UIW_WINDOW::Query(request, data, classNumberWanted);
        if (state & ST_REBUILD) {
            // The mark is cleared before the new editor is made; creating it puts the text read
            // back above on screen again.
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
        UIW_WINDOW::Query(request, data, 0);
        // The chain includes `ID_STRING` although the C++ class does not derive from `UIW_STRING`,
        // so a match on that number does not justify a cast to it.
        AddClassNumber(ID_STRING);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_TEXT));
        workingWord = 1;
        windowFlags |= WF_MENU | WF_NO_SCROLL_UPDATE;
        fontIndex = 0x1001;
        return nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
