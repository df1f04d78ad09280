// UIW_GROUP: construction, the stored record (the window record, then the text) and the text
// requests.
#include "controls/group.hpp"

#include "controls/button.hpp"
#include "controls/text_request.hpp"
#include "storage/object.hpp"

#include <cstring>

const char UIW_GROUP::_className[] = "UIW_GROUP";

UIW_GROUP::UIW_GROUP(int left, int top, int width, int height, const char* textGiven,
                     std::uint16_t windowFlagsGiven, std::uint16_t objectFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags) {
    windowFlags = windowFlagsGiven;
    text = SetLabel(ownedText, textGiven, (flags & OF_STATIC_TEXT) != 0);
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_GROUP::UIW_GROUP(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 7, 1) {
    storedRegion = actualRegion = {0, 0, 7, 1};
    text = CopyInto(ownedText, "");
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_GROUP::DeriveHotKey() {
    if (!SetAcceleratorFromText(text))
        accelerator = NO_HOT_KEY;
}

void UIW_GROUP::SetText(const char* newText) {
    text = SetLabel(ownedText, newText, (flags & OF_STATIC_TEXT) != 0);
    DeriveHotKey();
}

void UIW_GROUP::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                           VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users) {
    UIW_WINDOW::LoadRecord(name, storage, stream, objects, users);
    char* caption = nullptr;
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &caption))
        return;
    // A loaded text always belongs to the group, whatever its stored flags say.
    ownedText.reset(caption);
    text = caption ? caption : CopyInto(ownedText, "");
}

int UIW_GROUP::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                           UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    if (const int code = UIW_WINDOW::StoreRecord(name, storage, stream, objects, users))
        return code;
    stream->WriteString(text);
    return stream->error;
}

void* UIW_GROUP::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_TEXT:
    case Q_SET_TEXT:
    case Q_COPY_TEXT:
        return TextRequest(*this, request, data);
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_GROUP));
        if (text)
            DeriveHotKey();
        return nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
