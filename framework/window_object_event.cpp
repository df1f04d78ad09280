// The events every window object answers on screen: taking a number and converting its region
// to pixels when it is initialized, placing itself when it is created, its host window (none of its
// own in the base class: the parent's window shows it), destroying and redisplaying, becoming
// current or not, and a click making it current in its window.
#include "framework/window_object.hpp"

#include "framework/help_stub.hpp"
#include "framework/system_window.hpp"
#include "framework/window.hpp"
#include "framework/window_manager.hpp"

#include "host/message.hpp"
#include "host/window_system.hpp"

#include <cstdio>

namespace {

bool IsPress(std::uint32_t message) {
    return message == host::MSG_BUTTON1_DOWN || message == host::MSG_BUTTON2_DOWN;
}

} // namespace

void UI_WINDOW_OBJECT::NumberAutomatically() {
    if (objectNumber || !parentObject)
        return;
    // The root window's number is the counter: it always holds the next number to give.
    UI_WINDOW_OBJECT* root = Root();
    objectNumber = root->objectNumber ? root->objectNumber : 1;
    root->objectNumber = static_cast<std::uint16_t>(objectNumber + 1);
    if (!objectName[0])
        std::snprintf(objectName, sizeof objectName, "FIELD_%u",
                      static_cast<unsigned>(objectNumber));
}

void UI_WINDOW_OBJECT::StoredRegionToPixels() {
    // Frame-area children and top-level windows take no field spacing; a store adds it back
    // only where it was removed.
    if (state & ST_PIXELS)
        return;
    ConvertRegion(storedRegion, !parentObject || (flags & OF_FRAME_AREA));
    // A top-level object's actual region is what a store writes: it must be in pixels too.
    if (!parentObject)
        actualRegion = storedRegion;
}

void UI_WINDOW_OBJECT::PrepareForDisplay() {
    NumberAutomatically();
    StoredRegionToPixels();
}

void UI_WINDOW_OBJECT::PlaceOnScreen() {
    // An object whose class kept EV_INITIALIZE to itself converts here.
    StoredRegionToPixels();
    if (parentObject)
        parentObject->PlaceChild(this);
    else
        clipRegion = actualRegion = storedRegion;
}

EVENT_TYPE UI_WINDOW_OBJECT::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_INITIALIZE:
        PrepareForDisplay();
        return event.type;
    case EV_CREATE:
        PlaceOnScreen();
        HandleEvent(UI_EVENT(EV_CREATE_SYSTEM_WINDOW));
        return event.type;
    case EV_CREATE_SYSTEM_WINDOW:
        // Drawn by the window of its parent.
        return event.type;
    case EV_DESTROY:
        DestroySystemWindow(this);
        return event.type;
    case EV_CURRENT:
        // An object with a host window of its own takes the keyboard focus there; a top-level
        // window's client takes it when its frame is activated.
        if (host::WindowSystem* system = ScreenHost(); system && parentObject && systemHandle)
            system->SetFocus(systemHandle);
        RedisplayObject(this);
        return event.type;
    case EV_REDISPLAY:
    case EV_NON_CURRENT:
        RedisplayObject(this);
        return event.type;
    case EV_HELP: {
        // Help for the object that has the focus: its own help context, else the nearest
        // window's around it, else the index.
        if (!helpProvider)
            return EV_NOT_HANDLED;
        int topic = 0;
        for (const UI_WINDOW_OBJECT* object = this; object && !topic; object = object->parentObject)
            topic = object->helpTopic;
        helpProvider->DisplayHelp(rootManager, topic);
        return event.type;
    }
    case EV_SYSTEM:
        // A press makes a selectable object its window's current object, and each window
        // around it current in its own, so that the keys reach the object through them (a
        // button in a group, a field on a notebook page); the press itself goes on to the host
        // (activation, focus).
        if (IsPress(event.message) && parentObject && parentObject->IsA(ID_WINDOW) &&
            !(flags & OF_NON_SELECTABLE) && !(advancedFlags & AF_NON_CURRENT)) {
            for (UI_WINDOW_OBJECT* object = this;
                 object->parentObject && object->parentObject->IsA(ID_WINDOW) &&
                 !(object->flags & OF_SUPPORT);
                 object = object->parentObject)
                static_cast<UIW_WINDOW*>(object->parentObject)->MakeCurrent(object);
        }
        return EV_NOT_HANDLED;
    default:
        return EV_NOT_HANDLED;
    }
}
