// UI_ERROR_SYSTEM: shows a message to the user and answers how it was answered. It sounds the
// alarm, then shows the host's modal message box with the exclamation icon and OK (or OK and
// Cancel), owned by the front window of the window manager. The printf-style companion expands
// a format, usually a message-table text, with the bounded formatter (intl/format.hpp).
//
// Not here: deciding what is an error (the callers: fields, the designer) or the help system.
#pragma once

#include "intl/format.hpp"

#include <initializer_list>

class UI_WINDOW_OBJECT;
class VSK_LANGUAGE;

class UI_ERROR_SYSTEM {
public:
    // Error type bit: offer OK and Cancel (without it only OK).
    static constexpr int OK_CANCEL = 0x0020;
    // The answer when the user confirmed with OK; every other outcome answers 0.
    static constexpr int ANSWER_OK = 32;
    // The longest message the formatting companion makes.
    static constexpr int MESSAGE_LENGTH = 1024;

    // Registers the built-in "UI_ERROR_SYSTEM" table (once per process) and acquires the
    // table of the current language; the destructor releases it.
    UI_ERROR_SYSTEM();
    virtual ~UI_ERROR_SYSTEM();
    UI_ERROR_SYSTEM(const UI_ERROR_SYSTEM&) = delete;
    UI_ERROR_SYSTEM& operator=(const UI_ERROR_SYSTEM&) = delete;

    // Sounds the alarm; without a window (or window manager), a message or a host screen
    // answers 0. Otherwise shows the message (ISO 8859-1, converted to the host's code page)
    // with the caption (text 0 of the table, "Error", when null) and answers ANSWER_OK when
    // the user chose OK, 0 for Cancel or when the box could not be shown. The box's owner is
    // the top-level host window of the first client of `windowOrManager` (the front window
    // of the window manager), else of `windowOrManager` itself, else the desktop.
    virtual int ReportError(UI_WINDOW_OBJECT* windowOrManager, int errorType, const char* message,
                            const char* caption = nullptr);

    // Expands `format` with the arguments (rules in intl/format.hpp) into at most
    // MESSAGE_LENGTH characters, then calls ReportError without caption (a null format is
    // no message).
    int ReportErrorFormatted(UI_WINDOW_OBJECT* windowOrManager, int errorType, const char* format,
                             VSK_FORMAT_ARGUMENTS arguments);
    int ReportErrorFormatted(UI_WINDOW_OBJECT* windowOrManager, int errorType, const char* format,
                             std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
        return ReportErrorFormatted(windowOrManager, errorType, format,
                                    VSK_FORMAT_ARGUMENTS(arguments.begin(), arguments.size()));
    }

    // The "UI_ERROR_SYSTEM" message table; null when the language manager gave none.
    VSK_LANGUAGE* messages = nullptr;
};
