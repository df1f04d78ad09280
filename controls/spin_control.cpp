// UIW_SPIN_CONTROL: construction, the stored record with the spun field's, the field rules,
// the requests passed to the field, and the host spin button.
#include "controls/spin_control.hpp"

#include "controls/field_text.hpp"
#include "controls/string.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "host/controls/spin_button.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"

#include <string_view>

// Wraps one field object in a host spin button: the field keeps the value and its rules, and the
// control keeps a copy of the field's text to show and compare. Text and value requests go to the
// field, and ShowFieldText then brings the result to the screen. Typed text travels the other way
// through GiveTypedText, which must run before the field is stepped or validated, or the typing
// would be lost. Arrow and typing notifications reach HandleEvent by way of a hidden listener
// window.
const char UIW_SPIN_CONTROL::_className[] = "UIW_SPIN_CONTROL";

namespace {

// The object flags a spun field never keeps.
constexpr std::uint16_t FIELD_CLEARED_FLAGS =
    OF_CENTERED | OF_RIGHT_ALIGNED | OF_READ_ONLY | OF_NON_SELECTABLE;

constexpr std::string_view LISTENER_CLASS = "VeskSpinListener";

// The spin button tells its owner about its arrows and its typed text. A hidden child that
// owns it hands these notifications back to the spin button's own window, which is bound to
// the spin control: the window that holds the control need not know about it.
host::Param ListenerProcedure(host::WindowSystem& system, const host::Message& message) {
    // The parameters are passed on unchanged, because HandleEvent reads the notification code from
    // the first one.
    if (message.message == host::MSG_CONTROL)
        return system.SendMessage(system.QueryParent(message.window), host::MSG_CONTROL,
                                  message.param1, message.param2);
    return system.DefaultProcedure(message);
}

// The class is registered at first need in each window system. The listener has to be a child of
// the spin button, since its procedure finds the way back through its parent; if it cannot be
// made, the owner stays as it was.
void Listen(host::WindowSystem& system, host::Handle spin) {
    if (!system.FindClass(LISTENER_CLASS))
        system.RegisterClass({std::string(LISTENER_CLASS), ListenerProcedure, 0, 0});
    host::WindowDefinition definition;
    definition.className = LISTENER_CLASS;
    definition.parent = spin;
    if (const host::Handle listener = system.CreateWindow(definition))
        system.SetOwner(spin, listener);
}

} // namespace

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(int left, int top, int width, UI_WINDOW_OBJECT* field,
                                   std::int32_t spinDeltaGiven, std::uint16_t windowFlagsGiven,
                                   std::uint16_t objectFlags, UI_USER_FUNCTION userFunction)
    : UIW_WINDOW(left, top, width, 1, objectFlags), spinDelta(spinDeltaGiven) {
    windowFlags = windowFlagsGiven;
    callback = userFunction;
    // The control takes ownership of the field, while spinField is the plain pointer the other
    // methods use; both must name the same object. A null field is allowed, and the methods test
    // for it.
    ownedField.reset(field);
    spinField = field;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                   UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 1) {
    storedRegion = actualRegion = {0, 0, 20, 1};
    // Initialization comes after loading, so the field rules are applied once by SetField and
    // again here with the flags that were read.
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

// The previous field is destroyed, so pointers to it are no longer valid. The field already held
// must not be passed in, as the reset would destroy it; EV_ADD_OBJECT tests for this.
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
    // Read-only is cleared and then copied from the control, so the control alone decides it and
    // running the rules again gives the same result. Swapping the two lines would lose the flag.
    spinField->flags &= static_cast<std::uint16_t>(~FIELD_CLEARED_FLAGS);
    spinField->flags |= static_cast<std::uint16_t>(flags & OF_READ_ONLY);
    // A null answer leaves the control's copy of the text as it was.
    if (const auto* fieldText = static_cast<const char*>(spinField->Query(Q_GET_TEXT, nullptr, 0)))
        text = fieldText;
}

// ---- persistence

void UIW_SPIN_CONTROL::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                  VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                  UI_ITEM* users) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    // The field is stored inside the control's own record, in the same stream and without a name;
    // this reads back the class number and field record that StoreRecord writes.
    UI_WINDOW_OBJECT* field = CreateFromStorage(nullptr, storage, stream, objects, users);
    if (!field) {
        MarkReadError();
        return;
    }
    // The field is attached before its error state is tested, so that it has an owner and is freed
    // with the control even if its record was damaged.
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
    // The class number goes ahead of the field's record, because the reader must know which class
    // to create before it can read the rest.
    stream->WriteInt16(field->classNumber);
    field->StoreRecord(nullptr, storage, stream, objects, users);
    stream->WriteUInt16(windowFlags);
    stream->WriteInt32(spinDelta);
    return stream->error;
}

// ---- requests

void* UIW_SPIN_CONTROL::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_TEXT:
    case Q_COPY_TEXT:
    case Q_GET_VALUE:
        // Class number 0 is passed in place of the caller's, which refers to the spin control and
        // not to the class of the field.
        return spinField ? spinField->Query(request, data, 0) : nullptr;
    case Q_SET_TEXT:
    case Q_SET_VALUE:
    case Q_INCREMENT:
    case Q_DECREMENT: {
        void* answer = spinField ? spinField->Query(request, data, 0) : nullptr;
        // The text is fetched from the field again rather than taken from the data, since the
        // field may have limited or formatted what it was given.
        ShowFieldText();
        return answer;
    }
    case Q_FIRST:
    case Q_LAST:
    case Q_CURRENT:
        // The field is the only child, so it is first, last and current at once, or null when
        // there is none.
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
        // The window's own part is written first and the field's after it; the field's answer is
        // the one returned.
        return spinField ? spinField->Query(request, data, 0) : nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

// ---- on screen

void UIW_SPIN_CONTROL::ShowFieldText() {
    const auto* fieldText =
        spinField ? static_cast<const char*>(spinField->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
    text = fieldText ? fieldText : "";
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle || !system->IsWindow(systemHandle))
        return;
    const std::string shown = ToHostText(text.c_str());
    if (system->QueryText(systemHandle) != shown)
        system->SetText(systemHandle, shown);
}

void UIW_SPIN_CONTROL::GiveTypedText() {
    host::WindowSystem* system = ScreenHost();
    if (!spinField || !system || !systemHandle || !system->IsWindow(systemHandle))
        return;
    const std::string typed = FromHostText(system->QueryText(systemHandle));
    if (typed == text)
        return;
    text = typed;
    // Given as typed: the field reads and checks it when it is left or stepped.
    if (spinField->IsA(ID_STRING))
        static_cast<UIW_STRING*>(spinField)->SetText(typed.c_str());
    else
        spinField->Query(Q_SET_TEXT, const_cast<char*>(typed.c_str()), 0);
}

void UIW_SPIN_CONTROL::Spin(bool up) {
    if (!spinField)
        return;
    // Typed text goes in first, so the step starts from what is on the screen: with 5 shown
    // before, 10 typed and a spinDelta of 1, a numeric field goes up from 10.
    GiveTypedText();
    // The request gets the address of a local copy, so whatever the field does with it cannot
    // change spinDelta.
    std::int32_t delta = spinDelta;
    spinField->Query(up ? Q_INCREMENT : Q_DECREMENT, &delta, 0);
    ShowFieldText();
}

EVENT_TYPE UIW_SPIN_CONTROL::HandleEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    switch (event.type) {
    case EV_CREATE_SYSTEM_WINDOW:
        if (!system)
            return event.type;
        if (!system->FindClass(host::SPIN_BUTTON_CLASS))
            host::RegisterSpinButtonClass(*system);
        if (flags & OF_READ_ONLY)
            systemStyle |= host::SPBS_READ_ONLY;
        ShowFieldText();
        if (CreateSystemWindow(this, TypeName(), host::SPIN_BUTTON_CLASS, &platformProcedure,
                               text.c_str())) {
            Listen(*system, systemHandle);
            ShowSelectable(*this);
        }
        return event.type;
    case EV_SYSTEM:
        if (!system || !systemHandle || event.window != systemHandle)
            break;
        if (event.message != host::MSG_CONTROL)
            return UI_WINDOW_OBJECT::HandleEvent(event);
        switch (host::ParamHigh(event.param1)) {
        case host::SPBN_UP:
            Spin(true);
            break;
        case host::SPBN_DOWN:
            Spin(false);
            break;
        case host::SPBN_CHANGE:
            GiveTypedText();
            state |= ST_CHANGED;
            break;
        default:
            break;
        }
        return event.type;
    case EV_NON_CURRENT:
    case EV_SELECT:
        if (event.type == EV_NON_CURRENT)
            UIW_WINDOW::HandleEvent(event);
        GiveTypedText();
        // Leaving the field validates and reformats what was typed.
        if (spinField)
            spinField->HandleEvent(UI_EVENT(EV_NON_CURRENT));
        ShowFieldText();
        return event.type;
    case EV_UP:
    case EV_DOWN:
        // The arrow keys step the field as the spin button's arrows do (read-only too: it
        // refuses typing, not spinning).
        if (!spinField)
            return EV_NOT_HANDLED;
        Spin(event.type == EV_UP);
        state |= ST_CHANGED;
        return event.type;
    case EV_ADD_OBJECT:
        if (event.data && event.data != spinField) {
            SetField(static_cast<UI_WINDOW_OBJECT*>(event.data));
            ShowFieldText();
            return event.type;
        }
        break;
    default:
        break;
    }
    return UIW_WINDOW::HandleEvent(event);
}
