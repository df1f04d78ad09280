// DGN_STRING_EDITOR: see string_editor.hpp.
#include "designer/intl/string_editor.hpp"

#include "controls/object_table.hpp"
#include "controls/requests.hpp"
#include "controls/spin_control.hpp"
#include "designer/intl/edit_string.hpp"
#include "designer/intl/font_window.hpp"
#include "designer/intl/hex_integer.hpp"
#include "designer/intl/string_driver.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_name.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"

#include <algorithm>
#include <string>

const char DGN_STRING_EDITOR::_className[] = "DGN_STRING_EDITOR";

namespace {

constexpr const char* DGN_STRING_FILE = "p_string";
// "p_string", opened on first use and kept for the life of the program.
VSK_STORAGE_READ_ONLY* stringFile = nullptr;

VSK_STORAGE_READ_ONLY* StringFile() {
    return OpenDesignerFile(stringFile, DGN_STRING_FILE);
}

// Where the made children stand, in cells of the stored window's client.
constexpr int CODE_LEFT = 8, CODE_TOP = 1, CODE_WIDTH = 8;
constexpr int TABLE_LEFT = 1, TABLE_TOP = 3, TABLE_WIDTH = 40, TABLE_HEIGHT = 12;
constexpr int TEXT_LEFT = 8, TEXT_TOP = 16, TEXT_WIDTH = 33;

} // namespace

// ---- construction

DGN_STRING_EDITOR::DGN_STRING_EDITOR()
    : UIW_WINDOW(_className, StringFile(), nullptr, VSK_LibraryObjectTable(), nullptr),
      serviceFile(stringFile) {
    messageTable.LoadTable("p_string~MSG_TABLE", serviceFile, nullptr);
    driver = new STRING_DRIVER(this);
    if (eventQueue)
        eventQueue->AddDevice(driver);
    objectNumber = ID_STRING_EDITOR;
    // The editor comes and goes; closing it must not destroy the service.
    advancedFlags |= AF_NO_DESTROY;
    std::uint16_t remembered = REMEMBERED_CHILD;
    rememberedChild = static_cast<UI_WINDOW_OBJECT*>(Query(Q_FIND_NUMBER, &remembered, 0));
    table = new UIW_FONT_WINDOW(TABLE_LEFT, TABLE_TOP, TABLE_WIDTH, TABLE_HEIGHT);
    codeField = new UIW_HEX_INTEGER(0, 0, CODE_WIDTH, this);
    spin = new UIW_SPIN_CONTROL(CODE_LEFT, CODE_TOP, CODE_WIDTH, codeField);
    textField = new UIW_EDIT_STRING(TEXT_LEFT, TEXT_TOP, TEXT_WIDTH);
    // Tab visits the code, the table and the text before the stored buttons.
    for (UI_WINDOW_OBJECT* made :
         {static_cast<UI_WINDOW_OBJECT*>(spin), static_cast<UI_WINDOW_OBJECT*>(table),
          static_cast<UI_WINDOW_OBJECT*>(textField)}) {
        UIW_WINDOW::AddObject(made);
        if (rememberedChild && IndexOf(rememberedChild) >= 0) {
            UI_LIST::Remove(made);
            UI_LIST::InsertBefore(rememberedChild, made);
        }
    }
    if (rootManager)
        rootManager->Center(this);
    SetCurrent(textField);
}

DGN_STRING_EDITOR::~DGN_STRING_EDITOR() {
    // The event manager gives the driver back before it goes.
    if (eventQueue)
        eventQueue->SubtractDevice(driver);
    delete driver;
}

// ---- the code

void DGN_STRING_EDITOR::SetCode(int code) {
    code = std::clamp(code, 0, UIW_HEX_INTEGER::MAXIMUM);
    currentCode = code;
    table->SetCode(code);
    // Through the spin control, which shows its field's text itself.
    std::int32_t value = code;
    spin->Query(Q_SET_VALUE, &value, 0);
}

// ---- the target

void DGN_STRING_EDITOR::TakeTarget(UI_WINDOW_OBJECT* field) {
    if (!field) {
        field = STRING_DRIVER::FocusedObject(this);
        if (!STRING_DRIVER::IsEditable(field))
            field = nullptr;
    }
    target = field;
    watch = field ? std::make_unique<UI_OBJECT_WATCH>(field) : nullptr;
    const char* text = field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : "";
    std::int32_t length = 0;
    if (field)
        field->Query(Q_GET_MAX_LENGTH, &length, 0);
    textField->SetEditedText(text ? text : "", length);
}

void DGN_STRING_EDITOR::Accept() {
    if (TargetAlive()) {
        const std::string edited = textField->EditedText();
        const char* shown = static_cast<const char*>(target->Query(Q_GET_TEXT, nullptr, 0));
        // A copy: the field may keep its new text in the same buffer.
        const std::string before = shown ? shown : "";
        target->Query(Q_SET_TEXT, const_cast<char*>(edited.c_str()), 0);
        if (edited != before) {
            target->state |= ST_CHANGED;
            _fileModified = 1;
        }
        // The reply may close the target's window: nothing of it is touched afterwards.
        if (replyEvent)
            target->HandleEvent(UI_EVENT(-replyEvent, 0, target));
    }
    Close();
}

void DGN_STRING_EDITOR::Close() {
    target = nullptr;
    watch.reset();
    replyEvent = 0;
    if (!rootManager || rootManager->IndexOf(this) < 0)
        return;
    // Deferred, since a button of the editor is still on the stack; aimed at the editor
    // itself, not at whatever window is in front when it arrives.
    if (eventQueue)
        eventQueue->Put(UI_EVENT(EV_SUBTRACT_OBJECT, 0, this), Q_END);
    else
        rootManager->SubtractObject(this);
}

void DGN_STRING_EDITOR::Show() {
    if (!rootManager)
        return;
    rootManager->AddObject(this);
    if (state & ST_MINIMIZED)
        HandleEvent(UI_EVENT(EV_RESTORE));
}

void DGN_STRING_EDITOR::ShowHelp(const UI_WINDOW_OBJECT* object) {
    if (!helpProvider)
        return;
    helpProvider->SetHelpStorage(serviceFile, false);
    helpProvider->DisplayHelp(rootManager,
                              object && object->helpTopic ? object->helpTopic : helpTopic);
}

// ---- requests and events

void* DGN_STRING_EDITOR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_CODE:
        if (data)
            *static_cast<int*>(data) = currentCode;
        return data;
    case Q_SET_CODE:
        if (data && *static_cast<int*>(data) != currentCode)
            SetCode(*static_cast<int*>(data) & UIW_HEX_INTEGER::MAXIMUM);
        return data;
    case Q_INCREMENT:
        SetCode(std::min(currentCode + 1, UIW_HEX_INTEGER::MAXIMUM));
        return this;
    case Q_DECREMENT:
        SetCode(std::max(currentCode - 1, 0));
        return this;
    case I_SET_REQUESTER:
        TakeTarget(static_cast<UI_WINDOW_OBJECT*>(data));
        return this;
    case I_SET_MODE:
        replyEvent = data ? *static_cast<int*>(data) : 0;
        return this;
    case I_ACTIVATE_SERVICE:
        Show();
        return this;
    case I_GET_SERVICE_NAME: {
        const char* name = messageTable.MessageText(0);
        return DGN_AnswerServiceName(name ? name : "", data);
    }
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_STRING_EDITOR::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case E_OK:
        Accept();
        return event.type;
    case E_CANCEL:
        Close();
        return event.type;
    case E_HELP:
        ShowHelp(static_cast<const UI_WINDOW_OBJECT*>(event.data));
        return event.type;
    case UIW_FONT_WINDOW::T_CHOOSE_CODE:
        // The chosen character goes in where the person was typing.
        SetCode(event.rawCode);
        MakeCurrent(textField);
        textField->InsertCharacter(static_cast<unsigned char>(currentCode));
        return event.type;
    case EV_CURRENT: {
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        // Shown without a field (or its field gone): the focused field of the window behind.
        if (!TargetAlive())
            TakeTarget(nullptr);
        if (helpProvider)
            helpProvider->SetHelpStorage(serviceFile, false);
        return answer;
    }
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}
