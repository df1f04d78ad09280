// The mouse of an object in edit mode: the pointer over it says what a press would do (place,
// move, size which edges), a press of button 1 moves or sizes it and selects it, a press of
// button 2 places the tool or swaps it, a double click opens its object editor. The editing
// commands (5000, 5001, 5002) go to the object's edit window.
//
// Not here: the loop that follows the drag (move_size_loop.hpp), what the edit window makes of
// the posted events (edit_window.hpp).
#pragma once

#include "framework/window_object.hpp"

// The edit window's commands posted by the mouse.
constexpr EVENT_TYPE DGN_SELECT_OBJECT = 5000;     // data: the object
constexpr EVENT_TYPE DGN_EDIT_OBJECT_EVENT = 5001; // data: the object
constexpr EVENT_TYPE DGN_PLACE_OBJECT = 5002;      // point: the press; raw code 0x1100 or 0x2200
// Shift with a press of button 1: the object joins the edit group, or leaves it.
constexpr EVENT_TYPE DGN_TOGGLE_IN_GROUP = 5004; // data: the object
constexpr std::int32_t DGN_PLACE_BUTTON1 = 0x1100;
constexpr std::int32_t DGN_PLACE_BUTTON2 = 0x2200;

// Whether the window editor has a tool chosen (its tool field shows a class).
bool DGN_ToolChosen();

// A host mouse message (EV_SYSTEM) for an object in edit mode; EV_NOT_HANDLED for any other
// message, which the library class handles.
EVENT_TYPE DGN_EditModeMouse(UI_WINDOW_OBJECT& object, const UI_EVENT& event);
