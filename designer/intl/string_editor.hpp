// DGN_STRING_EDITOR: edits the text of any string field of the designer, characters that
// cannot be typed among them, by picking them from a table of the 256 ISO 8859-1 codes. Its
// window "DGN_STRING_EDITOR" comes from "p_string" with the buttons and prompts; the table
// (UIW_FONT_WINDOW), the code field (UIW_HEX_INTEGER in a spin control) and the text field
// (UIW_EDIT_STRING) are made here. Its keyboard driver (STRING_DRIVER) opens it on F12.
//
// Another window calls it through the service manager:
//   editor = manager->Query(I_GET_SERVICE_BY_ID, &ID_STRING_EDITOR)
//   editor->Query(I_SET_MODE, &reply)     optional: the event (negated) the field gets after OK
//   editor->Query(I_SET_REQUESTER, field) the field to edit (null: the focused one)
//   editor->Query(I_ACTIVATE_SERVICE)     show it
// OK writes the text back (request 12), marks the field and the open file changed, and sends
// the field the negated reply event; Cancel leaves the field as it was. The field may be
// deleted while the editor is open: the editor then forgets it, and OK only closes.
//
// Not here: the table's drawing (font_window.hpp), the escapes (string_escapes.hpp).
#pragma once

#include "framework/object_watch.hpp"
#include "framework/window.hpp"
#include "intl/language.hpp"

#include <memory>

class STRING_DRIVER;
class UIW_EDIT_STRING;
class UIW_FONT_WINDOW;
class UIW_HEX_INTEGER;
class UIW_SPIN_CONTROL;
class VSK_STORAGE_READ_ONLY;

class DGN_STRING_EDITOR : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_STRING_EDITOR"

    // ---- requests
    static constexpr int Q_GET_CODE = 769; // data: pointer to int
    static constexpr int Q_SET_CODE = 770; // data: pointer to int
    // ---- events of the stored window's buttons
    static constexpr EVENT_TYPE E_OK = 6000;
    static constexpr EVENT_TYPE E_CANCEL = 6001;
    static constexpr EVENT_TYPE E_HELP = 6002;
    // ---- the stored window's child that stays (the first button)
    static constexpr std::uint16_t REMEMBERED_CHILD = 3;

    DGN_STRING_EDITOR();
    ~DGN_STRING_EDITOR() override;

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- what tests and callers may look at
    int CurrentCode() const { return currentCode; }
    UI_WINDOW_OBJECT* Target() const { return TargetAlive() ? target : nullptr; }
    UIW_EDIT_STRING* TextField() const { return textField; }
    UIW_FONT_WINDOW* Table() const { return table; }
    UIW_HEX_INTEGER* CodeField() const { return codeField; }
    UI_WINDOW_OBJECT* RememberedChild() const { return rememberedChild; }

private:
    void SetCode(int code);
    // Makes `field` the target (null: the focused field of the front window other than this
    // one) and shows its text.
    void TakeTarget(UI_WINDOW_OBJECT* field);
    bool TargetAlive() const { return target && watch && !watch->Gone(); }
    void Accept();
    void Close();
    void Show();
    void ShowHelp(const UI_WINDOW_OBJECT* object);

    int currentCode = 0;
    UI_WINDOW_OBJECT* target = nullptr;
    std::unique_ptr<UI_OBJECT_WATCH> watch;
    EVENT_TYPE replyEvent = 0;
    UIW_FONT_WINDOW* table = nullptr;
    UIW_SPIN_CONTROL* spin = nullptr;
    UIW_HEX_INTEGER* codeField = nullptr;
    UIW_EDIT_STRING* textField = nullptr;
    UI_WINDOW_OBJECT* rememberedChild = nullptr;
    STRING_DRIVER* driver = nullptr;
    VSK_LANGUAGE messageTable;
    VSK_STORAGE_READ_ONLY* serviceFile = nullptr;
};
