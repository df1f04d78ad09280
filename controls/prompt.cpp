// UIW_PROMPT: construction, the stored record (common record, then the text as a string) and
// the text requests.
#include "controls/prompt.hpp"

#include "controls/button.hpp"
#include "controls/parent_background.hpp"
#include "controls/text_request.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "host/controls/static.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"

#include <algorithm>

#include <cstring>

const char UIW_PROMPT::_className[] = "UIW_PROMPT";

namespace {

// How far in from its left edge a prompt drawn by the library (a framed one) draws its text.
constexpr int FRAMED_TEXT_INSET = 2;

} // namespace

// The alignment flags must go because FitText leaves aligned prompts alone: with them, a prompt of
// width 0 would never get the width of its text.
UIW_PROMPT::UIW_PROMPT(int left, int top, const char* textGiven, std::uint16_t objectFlags)
    : UIW_PROMPT(left, top, 0, textGiven,
                 static_cast<std::uint16_t>(objectFlags & ~(OF_CENTERED | OF_RIGHT_ALIGNED))) {}

UIW_PROMPT::UIW_PROMPT(int left, int top, int width, const char* textGiven,
                       std::uint16_t objectFlags)
    : UI_WINDOW_OBJECT(left, top, width, 1,
                       static_cast<std::uint16_t>(objectFlags | OF_NON_SELECTABLE), AF_NO_FLAGS) {
    // The text must be set before Q_INITIALIZE, which derives the hot key from it.
    text = SetLabel(ownedText, textGiven, (flags & OF_STATIC_TEXT) != 0);
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_PROMPT::UIW_PROMPT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UI_WINDOW_OBJECT(NO_LOAD{}) {
    storedRegion = actualRegion = {0, 0, 0, 1};
    flags = OF_NON_SELECTABLE;
    // Gives text a valid empty string before loading, since LoadRecord returns early on a read
    // error and would otherwise leave it null.
    text = CopyInto(ownedText, "");
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

// Changes the label and the hot key and nothing on screen. A prompt that is already shown is
// updated through Q_SET_TEXT, which also tells the host, fits the width and redraws.
void UIW_PROMPT::SetText(const char* newText) {
    text = SetLabel(ownedText, newText, (flags & OF_STATIC_TEXT) != 0);
    SetAcceleratorFromText(text);
}

void UIW_PROMPT::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                            VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                            UI_ITEM* users) {
    // The common record comes first in the stream, so the base must read it before the text. After
    // an error in either part the former text stays in place.
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    char* label = nullptr;
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &label))
        return;
    // A loaded text always belongs to the prompt, whatever its stored flags say.
    ownedText.reset(label);
    // The reset may have freed the buffer text pointed to, so text must be set again at once. A
    // record without a label gives an empty string, which keeps text from being null.
    text = label ? label : CopyInto(ownedText, "");
}

int UIW_PROMPT::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                            UI_ITEM* objects, UI_ITEM* users) {
    // Without a stream nothing is written and the answer is 0, the same as for no error.
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteString(text);
    return stream->error;
}

void* UIW_PROMPT::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_TEXT:
    case Q_COPY_TEXT:
        return TextRequest(*this, request, data);
    case Q_SET_TEXT: {
        void* answer = TextRequest(*this, request, data);
        host::WindowSystem* system = ScreenHost();
        if (system && systemHandle)
            system->SetText(systemHandle, ToHostText(text));
        FitText();
        RedisplayObject(this);
        return answer;
    }
    case Q_INITIALIZE:
        UI_WINDOW_OBJECT::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_PROMPT));
        SetAcceleratorFromText(text);
        return nullptr;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}

// ---- screen

void UIW_PROMPT::FitText() {
    if (flags & (OF_CENTERED | OF_RIGHT_ALIGNED) || !screenDisplay)
        return;
    // The text is measured in the display's units, which the region is in only once placing
    // has converted it (a character display's cells always are). Until then it stays as stored,
    // so that a prompt given its text before it is shown stores what one made with that text
    // stores; placing fits it to its text.
    if (!(state & ST_PIXELS) && !screenDisplay->isText)
        return;
    const UI_SCREEN_ID screen = DrawingWindow(this);
    // A framed prompt draws its text FRAMED_TEXT_INSET in from its frame: as much again goes
    // after the text, and a pixel more for a last letter whose ink reaches past its advance
    // (the tail of a 'y'), so that the letter ends inside the frame.
    const int frame = (flags & OF_FRAMED) ? FRAMED_TEXT_INSET + 2 : 0;
    const int width = screenDisplay->TextWidth(text, screen, fontIndex) + frame;
    actualRegion.right = actualRegion.left + width;
    storedRegion.right = storedRegion.left + width;
    if (flags & (OF_PIXEL | OF_MINICELL)) {
        const int height = screenDisplay->TextHeight(text, screen, fontIndex);
        actualRegion.bottom = actualRegion.top + height;
        storedRegion.bottom = storedRegion.top + height;
    }
}

EVENT_TYPE UIW_PROMPT::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_CREATE_SYSTEM_WINDOW: {
        // A prompt shows all of its text: it is as wide as the text from the start.
        FitText();
        if (flags & OF_FRAMED) {
            // Drawn by the prompt itself on its parent's window.
            state |= ST_SHARED_WINDOW;
            return event.type;
        }
        host::WindowSystem* system = ScreenHost();
        if (system && !system->FindClass(host::STATIC_CLASS))
            host::RegisterStaticClasses(*system);
        systemStyle |= host::SS_TEXT | host::SS_VCENTER;
        if (flags & OF_CENTERED)
            systemStyle |= host::SS_CENTER;
        else if (flags & OF_RIGHT_ALIGNED)
            systemStyle |= host::SS_RIGHT;
        CreateSystemWindow(this, _className, host::STATIC_CLASS, nullptr, text);
        SetHostBackground(this, systemHandle, ParentBackgroundPalette(this));
        return event.type;
    }
    case EV_MINIMUM_SIZE:
        FitText();
        return event.type;
    case EV_KEY:
        // The prompt's hot key makes the object after it current.
        if (event.rawCode == -1 && parentObject && Next()) {
            parentObject->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, Next()));
            return event.type;
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    default:
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
}

EVENT_TYPE UIW_PROMPT::Paint(const UI_EVENT&, EVENT_TYPE ccode) {
    // A prompt on a host static of its own is drawn by the host, unless a bar shares the
    // drawing of its items (ST_SHARED_WINDOW): then, as a framed prompt on its parent's window,
    // it draws itself.
    if (!screenDisplay || (systemHandle && !(state & ST_SHARED_WINDOW)))
        return ccode;
    const UI_SCREEN_ID screen = DrawingWindow(this);
    UI_REGION r = actualRegion;
    if (systemHandle)
        r = {0, 0, actualRegion.right - actualRegion.left, actualRegion.bottom - actualRegion.top};
    const UI_PALETTE* palette = PaletteFor(ccode, 0);
    const UI_PALETTE* behind = ParentBackgroundPalette(this);
    screenDisplay->DrawRectangle(screen, r.left, r.top, r.right, r.bottom,
                                 behind ? behind : palette, 0, true, false, nullptr);
    if (flags & OF_FRAMED)
        screenDisplay->DrawRectangle(screen, r.left, r.top, r.right, r.bottom, palette, 1, false,
                                     false, nullptr);
    const int height = r.bottom - r.top + 1;
    const int textHeight = screenDisplay->TextHeight(text, screen, fontIndex);
    screenDisplay->DrawText(screen, r.left + FRAMED_TEXT_INSET,
                            r.top + std::max((height - textHeight) / 2, 0), text, palette, -1,
                            false, false, nullptr, fontIndex);
    return ccode;
}
