// UIW_STRING and UIW_FORMATTED_STRING on screen: the host entry field that shows and edits the
// text, the filter every typed character passes before the control takes it, the formatted
// string's overwrite editing of its mask positions, and the text coming back from the control.
#include "controls/string.hpp"

#include "framework/event_map.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "host/controls/entry_field.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"
#include "intl/map_chars.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The entry-field styles the object flags and string flags ask for.
std::uint32_t EntryStyle(std::uint16_t objectFlags, std::uint16_t stringFlags) {
    std::uint32_t style = host::ES_LEFT;
    if (objectFlags & OF_CENTERED)
        style |= host::ES_CENTER;
    else if (objectFlags & OF_RIGHT_ALIGNED)
        style |= host::ES_RIGHT;
    if (objectFlags & OF_FRAMED)
        style |= host::ES_BORDER;
    if (objectFlags & OF_READ_ONLY)
        style |= host::ES_READ_ONLY;
    if (stringFlags & STRING_HIDDEN)
        style |= host::ES_HIDDEN;
    return style;
}

// A key press that types a character: no Ctrl or Alt, a printable character.
bool TypesCharacter(const UI_EVENT& event) {
    const host::KeyInfo key = host::UnpackKey(event.param1, event.param2);
    return !key.up && key.character >= 32 && key.character != 127 &&
           !(key.shift & (host::SHIFT_CONTROL | host::SHIFT_ALT));
}

// A key message on the field's own control. The window manager may have mapped it to a
// window's logical event (Home is EV_TOP for windows) before it came down to the current field;
// the field still gives it to its control.
bool IsOwnKey(const UI_WINDOW_OBJECT& object, const UI_EVENT& event) {
    return event.message == host::MSG_KEY && object.systemHandle &&
           event.window == object.systemHandle;
}

} // namespace

// ---- UIW_STRING

unsigned char UIW_STRING::FilterCharacter(unsigned char c) const {
    if ((stringFlags & STRING_BLANKS_TO_UNDERSCORES) && c == ' ')
        return '_';
    if (stringFlags & STRING_FORCE_SMALL)
        return static_cast<unsigned char>(VSK_MAP_CHARS::ToLower(c));
    if (stringFlags & STRING_FORCE_CAPITAL)
        return static_cast<unsigned char>(VSK_MAP_CHARS::ToUpper(c));
    return c;
}

void UIW_STRING::ReadBack() {
    ReadControlText(systemHandle, text, maxLength);
}

void UIW_STRING::ShowInControl() {
    ShowControlText(systemHandle, host::EM_SET_TEXT_LIMIT, text, maxLength);
}

int UIW_STRING::Validate(bool) {
    ReadBack();
    return 0;
}

EVENT_TYPE UIW_STRING::HandleEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    switch (event.type) {
    case EV_CREATE_SYSTEM_WINDOW:
        // The host's entry field class is registered on first use, as every control class.
        if (system && !system->FindClass(host::ENTRY_FIELD_CLASS))
            host::RegisterEntryFieldClass(*system);
        systemStyle |= EntryStyle(flags, stringFlags);
        if (CreateSystemWindow(this, TypeName(), host::ENTRY_FIELD_CLASS.data(), &platformProcedure,
                               "")) {
            ShowInControl();
            ShowSelectable(*this);
        }
        return event.type;
    case EV_CURRENT: {
        UI_WINDOW_OBJECT::HandleEvent(event);
        if (system && systemHandle) {
            const std::size_t length = std::strlen(text);
            const std::uint16_t end = static_cast<std::uint16_t>(
                (flags & OF_SELECT_ALL_ON_ENTRY) ? std::min<std::size_t>(length, 0xFFFF) : 0);
            system->SendMessage(systemHandle, host::EM_SET_SELECTION, host::PackParam(0, end));
        }
        return event.type;
    }
    case EV_NON_CURRENT:
        ReadBack();
        UI_WINDOW_OBJECT::HandleEvent(event);
        CallUser(event, EV_NON_CURRENT);
        return event.type;
    case EV_HELP:
        // F1 in the field is help, not a key for its control.
        return UI_WINDOW_OBJECT::HandleEvent(event);
    default:
        break;
    }
    if (!IsOwnKey(*this, event) || !system || !platformProcedure)
        return UI_WINDOW_OBJECT::HandleEvent(event);
    // The control takes the key from here, its character filtered first, so that what it holds
    // is always what the flags allow.
    host::Message message = HostMessageOf(event, *system);
    if (TypesCharacter(event)) {
        const std::string typed(1, static_cast<char>(FilterCharacter(event.key.value)));
        const std::string host = ToHostText(typed.c_str());
        if (!host.empty())
            message.param2 = static_cast<unsigned char>(host[0]);
    }
    const host::Handle control = systemHandle;
    platformProcedure(*system, message);
    if (system->IsWindow(control) && system->SendMessage(control, host::EM_QUERY_CHANGED))
        state |= ST_CHANGED;
    return event.type;
}

// ---- UIW_FORMATTED_STRING

EVENT_TYPE UIW_FORMATTED_STRING::EditKey(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !IsOwnKey(*this, event) || (flags & OF_READ_ONLY))
        return EV_NOT_HANDLED;
    UI_EVENT platform = event;
    platform.type = EV_SYSTEM;
    const EVENT_TYPE logical = MapEvent(_eventMapTable, platform, classChain, CHAIN_LENGTH);
    const bool typing = TypesCharacter(event);
    if (!typing && logical != EV_DELETE_CHARACTER && logical != EV_BACKSPACE &&
        logical != EV_LINE_START)
        return EV_NOT_HANDLED;

    ReadBack();
    std::string shown = text;
    const host::Param selection = system->SendMessage(systemHandle, host::EM_QUERY_SELECTION);
    std::size_t caret = host::ParamLow(selection);
    const std::size_t selectionEnd = host::ParamHigh(selection);
    bool edited = false;
    if (logical == EV_LINE_START) {
        caret = FormatNextEntry(editMask, 0);
    } else if (caret != selectionEnd) {
        // Typing or deleting over a selection first gives its positions their literals back.
        FormatClear(shown, editMask, literalMask, caret, selectionEnd);
        edited = true;
        if (typing)
            FormatType(shown, editMask, &caret, FilterCharacter(event.key.value));
    } else if (typing) {
        edited = FormatType(shown, editMask, &caret, FilterCharacter(event.key.value));
    } else if (logical == EV_DELETE_CHARACTER) {
        FormatDelete(shown, editMask, literalMask, &caret);
        edited = shown != text;
    } else {
        edited = FormatBackspace(shown, editMask, literalMask, &caret);
    }
    if (edited && shown != text) {
        UIW_STRING::SetText(shown.c_str(), FORMAT_MASK_LENGTH);
        state |= ST_CHANGED;
    }
    const auto at = static_cast<std::uint16_t>(caret);
    system->SendMessage(systemHandle, host::EM_SET_SELECTION, host::PackParam(at, at));
    return event.type;
}

EVENT_TYPE UIW_FORMATTED_STRING::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_CREATE_SYSTEM_WINDOW: {
        UIW_STRING::HandleEvent(event);
        // The mask positions are overwritten, never pushed along.
        if (host::WindowSystem* system = ScreenHost(); system && systemHandle)
            system->SendMessage(systemHandle, host::EM_SET_INSERT_MODE, 0);
        return event.type;
    }
    case EV_CURRENT: {
        UIW_STRING::HandleEvent(event);
        host::WindowSystem* system = ScreenHost();
        if (system && systemHandle && !(flags & OF_SELECT_ALL_ON_ENTRY)) {
            const auto at = static_cast<std::uint16_t>(FormatNextEntry(editMask, 0));
            system->SendMessage(systemHandle, host::EM_SET_SELECTION, host::PackParam(at, at));
        }
        return event.type;
    }
    case EV_NON_CURRENT:
        Recompress();
        return UIW_STRING::HandleEvent(event);
    default: {
        const EVENT_TYPE answer = EditKey(event);
        return answer != EV_NOT_HANDLED ? answer : UIW_STRING::HandleEvent(event);
    }
    }
}
