// UIW_GROUP: construction, the stored record (the window record, then the text) and the text
// requests.
#include "controls/group.hpp"

#include "controls/button.hpp"
#include "controls/parent_background.hpp"
#include "controls/text_request.hpp"
#include "framework/host_display.hpp"
#include "host/controls/static.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"

#include <cstring>

// Keeps a captioned group's text, hot key and host frame in step. Both constructors set `text`
// first and then run Q_INITIALIZE, which derives the hot key from it. On screen,
// EV_CREATE_SYSTEM_WINDOW makes the box inside the group's own host window, EV_CREATE puts it
// behind the children, and EV_DESTROY forgets its handle. Between those events a non-zero
// `groupBox` tells Q_SET_TEXT that there is a caption on screen to update.
const char UIW_GROUP::_className[] = "UIW_GROUP";

UIW_GROUP::UIW_GROUP(int left, int top, int width, int height, const char* textGiven,
                     std::uint16_t windowFlagsGiven, std::uint16_t objectFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags) {
    windowFlags = windowFlagsGiven;
    text = SetLabel(ownedText, textGiven, (flags & OF_STATIC_TEXT) != 0);
    // Must come after `text` is set. During construction a virtual call stops at this class, so an
    // override in a derived class is not reached.
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_GROUP::UIW_GROUP(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 7, 1) {
    storedRegion = actualRegion = {0, 0, 7, 1};
    // LoadRecord can return before it sets `text`, so the empty caption is put in place first and
    // stays after a failed read.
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
    // Without this the hot key of the former caption would stay in force.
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
    // The reset above has already freed the former buffer, so a null caption needs a fresh empty
    // copy to keep `text` from being null.
    text = caption ? caption : CopyInto(ownedText, "");
}

int UIW_GROUP::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                           UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    // The window's part goes first because LoadRecord reads in that order; a non-zero code ends
    // the store before the text is written.
    if (const int code = UIW_WINDOW::StoreRecord(name, storage, stream, objects, users))
        return code;
    stream->WriteString(text);
    return stream->error;
}

void* UIW_GROUP::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_TEXT:
    case Q_COPY_TEXT:
        return TextRequest(*this, request, data);
    case Q_SET_TEXT: {
        // Runs before the host call, so that the box is given `text` as the request leaves it.
        void* answer = TextRequest(*this, request, data);
        host::WindowSystem* system = ScreenHost();
        if (system && groupBox)
            system->SetText(groupBox, ToHostText(text));
        return answer;
    }
    case Q_INITIALIZE:
        // The window's initialisation runs first, so the number that stays in `classNumber` is the
        // group's.
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_GROUP));
        if (text)
            DeriveHotKey();
        return nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- screen

void UIW_GROUP::PlaceChild(UI_WINDOW_OBJECT* child) {
    UIW_WINDOW::PlaceChild(child);
    // Inside the frame the children sit a quarter cell higher, closer to the caption.
    if (child && child->parentObject == this && !(child->flags & OF_FRAME_AREA) && screenDisplay) {
        // With cells 20 high the shift is 5, and a child at 40 to 59 moves to 35 to 54, its height
        // unchanged. Cells less than 4 high give no shift.
        const int shift = screenDisplay->cellHeight / 4;
        child->actualRegion.top -= shift;
        child->actualRegion.bottom -= shift;
    }
}

EVENT_TYPE UIW_GROUP::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_CREATE_SYSTEM_WINDOW: {
        // The window goes first because its host handle becomes the parent of the box; without a
        // handle no box is made.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        host::WindowSystem* system = ScreenHost();
        if (!system || !systemHandle)
            return answer;
        // The class is registered only when the host does not know it yet, so later groups reuse
        // it.
        if (!system->FindClass(host::STATIC_CLASS))
            host::RegisterStaticClasses(*system);
        const host::Size size = system->QuerySize(systemHandle);
        host::WindowDefinition box;
        box.className = host::STATIC_CLASS;
        box.parent = systemHandle;
        box.width = size.width;
        box.height = size.height;
        box.style = host::SS_GROUP_BOX | host::WS_VISIBLE;
        const std::string label = ToHostText(text);
        box.text = label;
        box.order = host::ZOrder::Bottom;
        groupBox = system->CreateWindow(box);
        // The frame stands on the group's own client, in its colour.
        SetHostBackground(this, groupBox, PaletteFor(0, 0));
        return answer;
    }
    case EV_CREATE: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        // The children's host windows came after the box: it goes back behind them.
        if (host::WindowSystem* system = ScreenHost(); system && groupBox)
            system->SetZOrder(groupBox, host::ZOrder::Bottom);
        return answer;
    }
    case EV_DESTROY:
        // The box is a child of the group's host window and goes with it. Clearing the handle
        // first keeps a later Q_SET_TEXT from using a dead one.
        groupBox = 0;
        return UIW_WINDOW::HandleEvent(event);
    case EV_NEXT:
    case EV_PREVIOUS:
        // The group is one stop of the Tab order: Tab leaves it.
        if (parentObject)
            return parentObject->HandleEvent(event);
        return UIW_WINDOW::HandleEvent(event);
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
