// How a service tells the person that something failed when there is nothing to ask: a message
// through the error system, owned by the front window, or the speaker alone when the designer
// runs without an error system (the services then still signal the failure).
//
// Not here: questions (DGN_MESSAGE_WINDOW) and the texts (each service's message table).
#pragma once

#include "intl/format.hpp"

#include <initializer_list>

// Shows `message` through UI_WINDOW_OBJECT::errorReporter, else beeps. Null or empty: a beep.
void DGN_ReportOrBeep(const char* message);
// The same with `format` expanded with `arguments` (rules in intl/format.hpp) first.
void DGN_ReportOrBeep(const char* format, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments);
