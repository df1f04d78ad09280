// Reports through the error system or beeps; see report_or_beep.hpp.
#include "designer/service/report_or_beep.hpp"

#include "framework/error_system.hpp"
#include "framework/window_manager.hpp"

void DGN_ReportOrBeep(const char* message) {
    // The pointer is tested before its first character is read, so a null message falls through to
    // the beep.
    if (UI_WINDOW_OBJECT::errorReporter && message && *message)
        UI_WINDOW_OBJECT::errorReporter->ReportError(UI_WINDOW_OBJECT::rootManager, 0, message);
    else
        ScreenBeep();
}

// The error system does the expanding: without one, neither the format nor its arguments are read,
// and only the beep is left.
void DGN_ReportOrBeep(const char* format, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments) {
    if (UI_WINDOW_OBJECT::errorReporter)
        UI_WINDOW_OBJECT::errorReporter->ReportErrorFormatted(UI_WINDOW_OBJECT::rootManager, 0,
                                                              format, arguments);
    else
        ScreenBeep();
}
