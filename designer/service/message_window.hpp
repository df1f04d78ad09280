// DGN_MESSAGE_WINDOW: the designer's message box, which every service uses for its questions and
// warnings: an optional title and icon, a text formatted with the bounded formatter, and a row
// of buttons each sending its answer (-2999 OK to -2993 Cancel, 1009 Help). DGN_RunModal runs
// it, or any designer dialog, until one of those answers arrives.
//
// Not here: the error system's message box (framework/error_system.hpp), or what the answers
// mean (the callers).
#pragma once

#include "framework/window.hpp"
#include "intl/format.hpp"

#include <cstdint>
#include <initializer_list>

// Runs `dialog` modally: adds it to the window manager, gives every other event to the window
// manager until an event between -2999 and -2000 arrives (the answer, not passed on) or the
// dialog is closed another way (answer 0), then takes it out of the window manager. The caller
// keeps ownership.
EVENT_TYPE DGN_RunModal(UIW_WINDOW* dialog);

class DGN_MESSAGE_WINDOW : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_MESSAGE_WINDOW"

    // Button bits; each button's text is the message of its bit in the "DGN_MESSAGE_WINDOW"
    // table.
    static constexpr std::uint16_t BUTTON_OK = 0x0001;
    static constexpr std::uint16_t BUTTON_YES = 0x0002;
    static constexpr std::uint16_t BUTTON_NO = 0x0004;
    static constexpr std::uint16_t BUTTON_ABORT = 0x0008;
    static constexpr std::uint16_t BUTTON_RETRY = 0x0010;
    static constexpr std::uint16_t BUTTON_IGNORE = 0x0020;
    static constexpr std::uint16_t BUTTON_CANCEL = 0x0040;
    static constexpr std::uint16_t BUTTON_HELP = 0x0080;
    // The longest text the format expands to.
    static constexpr int TEXT_LENGTH = 1024;

    // `title` and `iconName` may be null. `defaultBit` is one of the bits.
    DGN_MESSAGE_WINDOW(const char* title, const char* iconName, std::uint16_t buttons,
                       std::uint16_t defaultBit, const char* format,
                       std::initializer_list<VSK_FORMAT_ARGUMENT> arguments = {});
    ~DGN_MESSAGE_WINDOW() override;

    const char* TypeName() const override { return _className; }

    // DGN_RunModal on this window.
    EVENT_TYPE Run() { return DGN_RunModal(this); }

    // The event a button of `bit` sends: -2999 (OK) to -2993 (Cancel), EV_HELP for Help, 0
    // for anything that is not one button bit.
    static EVENT_TYPE AnswerOf(std::uint16_t bit);
    // The text as formatted (at most TEXT_LENGTH characters).
    const char* MessageText() const { return text_; }

private:
    // The "DGN_MESSAGE_WINDOW" table the button texts come from; released by the destructor.
    VSK_LANGUAGE* buttonTexts_ = nullptr;
    char text_[TEXT_LENGTH + 1] = {};
};
