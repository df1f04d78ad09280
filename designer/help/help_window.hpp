// UIW_HELP_WINDOW: the window that edits one help context: the designer window
// "UIW_HELP_WINDOW" of "p_help" with its number (FIELD_NUMBER, shown, not typed), its title
// (FIELD_TITLE) and its text (FIELD_TEXT). Its title is the context's name; every open help
// window has classNumber ID_HELP_WINDOW, by which the help editor finds them.
//
// Storing (6003, 6004) and closing (6005) are asked of the editor, as events whose data is this
// window, and so is the window manager's question before it closes the window (EV_ASK_CLOSE);
// the window itself stores nothing.
#pragma once

#include "designer/help/help_store.hpp"
#include "framework/window.hpp"

#include <cstdint>
#include <string>

class VSK_STORAGE_READ_ONLY;

constexpr std::int16_t ID_HELP_WINDOW = 3226;

class UIW_HELP_WINDOW : public UIW_WINDOW {
public:
    static const char _className[]; // "UIW_HELP_WINDOW"

    static constexpr EVENT_TYPE OPT_STORE = 6003;
    static constexpr EVENT_TYPE OPT_STORE_AS = 6004;
    static constexpr EVENT_TYPE OPT_CLOSE = 6005;
    static constexpr EVENT_TYPE OPT_FIND = 6017; // Ctrl+F: find another context

    static constexpr std::uint16_t FIELD_TITLE = 3;
    static constexpr std::uint16_t FIELD_TEXT = 4;
    static constexpr std::uint16_t FIELD_NUMBER = 205;

    UIW_HELP_WINDOW(VSK_STORAGE_READ_ONLY* designerFile, UI_WINDOW_OBJECT* editor,
                    const DGN_HELP_CONTEXT& context);

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // The context as the fields show it now.
    DGN_HELP_CONTEXT Context();
    // Shows `context` (a store gave it a number, an import a new text).
    void SetContext(const DGN_HELP_CONTEXT& context);
    const std::string& Name() const { return context_.name; }
    std::uint16_t Number() const { return context_.number; }
    // Whether the title or text differ from what was loaded or last stored.
    bool Changed();
    void MarkStored() { context_ = Context(); }
    UI_WINDOW_OBJECT* Editor() const { return editor_; }
    UI_WINDOW_OBJECT* Field(std::uint16_t number);

private:
    UI_WINDOW_OBJECT* editor_;
    DGN_HELP_CONTEXT context_; // as loaded or last stored
};
