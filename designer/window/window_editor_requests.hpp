// What the edit-mode objects and the edit window ask of the window editor service (3200): its
// tool, which the next click or drop places, and its clipboard. The service answers them; the
// numbers are the protocol between the two, kept here so that neither writes them bare.
#pragma once

#include "framework/event.hpp"

// Event: the palette button in the data becomes the tool.
constexpr EVENT_TYPE DGN_CHOOSE_TOOL = 5003;
// Requests (Query).
constexpr int DGN_NEW_TOOL_OBJECT =
    784;                           // a new object of the tool's class, or null; releases the tool
constexpr int DGN_SWAP_TOOL = 785; // the tool and the one released last change places
constexpr int DGN_NEW_CLASS_OBJECT = 786; // data: a class name; a new object of that class
constexpr int DGN_SET_CLIPBOARD = 788;    // data: the object; the service owns it from now on
constexpr int DGN_COPY_CLIPBOARD = 789;   // a fresh copy of the clipboard's object, or null
