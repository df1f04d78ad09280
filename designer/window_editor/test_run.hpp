// The window editor's test run: every edit window shown as the application will show it, with
// plain library objects, until the person ends the run; then the edit windows come back as they
// were, in their old order. This module holds the decision the run's private event loop takes
// for each event, apart from windows so that it can be tried on its own.
//
// Not here: saving or changing anything (a test run changes nothing in the file).
#pragma once

#include "framework/event.hpp"

// What the test run's loop does with one event taken from the event manager.
enum class DGN_TEST_STEP {
    PASS,         // handed to the window manager
    END,          // the run ends (the event is not passed on)
    END_AND_QUIT, // the run ends, and the quit is queued again for the main loop
};

// 6306 (the control window's end button) ends the run; so do the leaving events, which a test
// window may send but which must not end the program; the host's quit ends the run and then
// the program. Everything else is passed on.
DGN_TEST_STEP DGN_TestRunStep(const UI_EVENT& event);
