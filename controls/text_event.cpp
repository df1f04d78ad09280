// UIW_TEXT on screen: the host multi-line editor shows and edits the text (word wrap unless
// WF_NO_WRAP, a vertical scroll bar, Enter breaking the line), and the text comes back from it.
#include "controls/text.hpp"

#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "host/controls/multi_line_editor.hpp"
#include "host/controls/scroll_bar.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <algorithm>

namespace {

std::uint32_t EditorStyle(std::uint16_t objectFlags, std::uint16_t windowFlags) {
    std::uint32_t style = host::MLS_VERTICAL_SCROLL;
    if (!(windowFlags & WF_NO_WRAP))
        style |= host::MLS_WORD_WRAP;
    else
        style |= host::MLS_HORIZONTAL_SCROLL;
    if (objectFlags & OF_FRAMED)
        style |= host::MLS_BORDER;
    if (objectFlags & OF_READ_ONLY)
        style |= host::MLS_READ_ONLY;
    return style;
}

} // namespace

void UIW_TEXT::ReadBack() {
    ReadControlText(systemHandle, text, maxLength);
}

void UIW_TEXT::ShowInControl() {
    ShowControlText(systemHandle, host::MLM_SET_TEXT_LIMIT, text, maxLength);
}

int UIW_TEXT::Validate(bool) {
    ReadBack();
    return 0;
}

EVENT_TYPE UIW_TEXT::HandleEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    // Keys on the editor go to it even when the window manager mapped them to a window's
    // logical event first (Home and End are EV_TOP and EV_BOTTOM for windows); F1 is help.
    if (event.type == EV_HELP)
        return UI_WINDOW_OBJECT::HandleEvent(event);
    if (event.message == host::MSG_KEY && systemHandle && event.window == systemHandle && system &&
        platformProcedure) {
        const host::Handle control = systemHandle;
        platformProcedure(*system, HostMessageOf(event, *system));
        if (system->IsWindow(control) && system->SendMessage(control, host::MLM_QUERY_CHANGED))
            state |= ST_CHANGED;
        return event.type;
    }
    switch (event.type) {
    case EV_CREATE_SYSTEM_WINDOW:
        // The editor and the scroll bars it makes are registered on first use.
        if (system && !system->FindClass(host::SCROLL_BAR_CLASS))
            host::RegisterScrollBarClass(*system);
        if (system && !system->FindClass(host::MULTI_LINE_EDITOR_CLASS))
            host::RegisterMultiLineEditorClass(*system);
        systemStyle |= EditorStyle(flags, windowFlags);
        if (CreateSystemWindow(this, TypeName(), host::MULTI_LINE_EDITOR_CLASS.data(),
                               &platformProcedure, "")) {
            ShowInControl();
            ShowSelectable(*this);
        }
        return event.type;
    case EV_CURRENT:
        UI_WINDOW_OBJECT::HandleEvent(event);
        if (system && systemHandle && (flags & OF_SELECT_ALL_ON_ENTRY)) {
            const auto end = static_cast<std::uint16_t>(
                std::min<std::size_t>(std::char_traits<char>::length(text), 0xFFFF));
            system->SendMessage(systemHandle, host::MLM_SET_SELECTION, host::PackParam(0, end));
        }
        return event.type;
    case EV_NON_CURRENT:
        ReadBack();
        UI_WINDOW_OBJECT::HandleEvent(event);
        CallUser(event, EV_NON_CURRENT);
        return event.type;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
