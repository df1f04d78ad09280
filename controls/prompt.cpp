// UIW_PROMPT: construction, the stored record (common record, then the text as a string) and
// the text requests.
#include "controls/prompt.hpp"

#include "controls/button.hpp"
#include "controls/text_request.hpp"
#include "storage/object.hpp"

#include <cstring>

const char UIW_PROMPT::_className[] = "UIW_PROMPT";

UIW_PROMPT::UIW_PROMPT(int left, int top, const char* textGiven, std::uint16_t objectFlags)
    : UIW_PROMPT(left, top, 0, textGiven,
                 static_cast<std::uint16_t>(objectFlags & ~(OF_CENTERED | OF_RIGHT_ALIGNED))) {}

UIW_PROMPT::UIW_PROMPT(int left, int top, int width, const char* textGiven,
                       std::uint16_t objectFlags)
    : UI_WINDOW_OBJECT(left, top, width, 1,
                       static_cast<std::uint16_t>(objectFlags | OF_NON_SELECTABLE), AF_NO_FLAGS) {
    text = SetLabel(ownedText, textGiven, (flags & OF_STATIC_TEXT) != 0);
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_PROMPT::UIW_PROMPT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_WINDOW_OBJECT(NO_LOAD{}) {
    storedRegion = actualRegion = {0, 0, 0, 1};
    flags = OF_NON_SELECTABLE;
    text = CopyInto(ownedText, "");
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_PROMPT::SetText(const char* newText) {
    text = SetLabel(ownedText, newText, (flags & OF_STATIC_TEXT) != 0);
    SetAcceleratorFromText(text);
}

void UIW_PROMPT::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                            VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                            UI_ITEM* users) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    char* label = nullptr;
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &label))
        return;
    // A loaded text always belongs to the prompt, whatever its stored flags say.
    ownedText.reset(label);
    text = label ? label : CopyInto(ownedText, "");
}

int UIW_PROMPT::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                            UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteString(text);
    return stream->error;
}

void* UIW_PROMPT::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_TEXT:
    case Q_SET_TEXT:
    case Q_COPY_TEXT:
        return TextRequest(*this, request, data);
    case Q_INITIALIZE:
        UI_WINDOW_OBJECT::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_PROMPT));
        SetAcceleratorFromText(text);
        return nullptr;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}
