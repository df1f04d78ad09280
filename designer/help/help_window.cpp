// UIW_HELP_WINDOW: see help_window.hpp.
#include "designer/help/help_window.hpp"

#include "controls/object_table.hpp"
#include "controls/requests.hpp"
#include "storage/storage.hpp"

#include <cstdio>

const char UIW_HELP_WINDOW::_className[] = "UIW_HELP_WINDOW";

namespace {

std::string TextOf(UI_WINDOW_OBJECT* field) {
    const char* text = field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : "";
    return text ? text : "";
}

// The text field ends a typed line with LF alone; a context's line break is CR LF, which the
// text files show as a line ending with a backslash.
std::string WithLineBreaks(const std::string& typed) {
    std::string text;
    text.reserve(typed.size() + 8);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\n' && (i == 0 || typed[i - 1] != '\r'))
            text += '\r';
        text += typed[i];
    }
    return text;
}

} // namespace

UIW_HELP_WINDOW::UIW_HELP_WINDOW(VSK_STORAGE_READ_ONLY* designerFile, UI_WINDOW_OBJECT* editor,
                                 const DGN_HELP_CONTEXT& context)
    : UIW_WINDOW(_className, designerFile, nullptr, VSK_LibraryObjectTable(), nullptr),
      editor_(editor) {
    if (designerFile)
        designerFile->error = 0;
    classNumber = ID_HELP_WINDOW;
    SetContext(context);
    if (UI_WINDOW_OBJECT* text = Field(FIELD_TEXT))
        SetCurrent(text);
}

UI_WINDOW_OBJECT* UIW_HELP_WINDOW::Field(std::uint16_t number) {
    return static_cast<UI_WINDOW_OBJECT*>(Query(Q_FIND_NUMBER, &number, 0));
}

DGN_HELP_CONTEXT UIW_HELP_WINDOW::Context() {
    DGN_HELP_CONTEXT shown = context_;
    if (UI_WINDOW_OBJECT* title = Field(FIELD_TITLE))
        shown.title = TextOf(title);
    if (UI_WINDOW_OBJECT* text = Field(FIELD_TEXT))
        shown.text = WithLineBreaks(TextOf(text));
    return shown;
}

void UIW_HELP_WINDOW::SetContext(const DGN_HELP_CONTEXT& context) {
    context_ = context;
    std::snprintf(objectName, sizeof objectName, "%s", context.name.c_str());
    Query(Q_SET_TEXT, const_cast<char*>(context.name.c_str()), 0);
    // As a text: the field formats its value from its text when it goes on the screen.
    if (UI_WINDOW_OBJECT* number = Field(FIELD_NUMBER)) {
        const std::string digits = std::to_string(context.number);
        number->Query(Q_SET_TEXT, const_cast<char*>(digits.c_str()), 0);
    }
    if (UI_WINDOW_OBJECT* title = Field(FIELD_TITLE))
        title->Query(Q_SET_TEXT, const_cast<char*>(context.title.c_str()), 0);
    if (UI_WINDOW_OBJECT* text = Field(FIELD_TEXT))
        text->Query(Q_SET_TEXT, const_cast<char*>(context.text.c_str()), 0);
}

bool UIW_HELP_WINDOW::Changed() {
    const DGN_HELP_CONTEXT shown = Context();
    return shown.title != context_.title || shown.text != context_.text;
}

EVENT_TYPE UIW_HELP_WINDOW::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case OPT_STORE:
    case OPT_STORE_AS:
    case OPT_CLOSE:
    case OPT_FIND:
        if (editor_)
            editor_->HandleEvent(UI_EVENT(event.type, 0, this));
        return event.type;
    case EV_ASK_CLOSE:
        // The window manager closes it: the editor asks about an unstored context first.
        return editor_ ? editor_->HandleEvent(UI_EVENT(event.type, 0, this)) : event.type;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
