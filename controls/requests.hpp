// Request numbers of Query that the controls answer beyond the framework's generic ones: text
// lengths, values and submenus. What each class does with them is in its own header. Copying a
// text and the image requests are the framework's (window_object.hpp): windows pass the first
// on to their titles, and dragging asks for the second.
#pragma once

#include "framework/window_object.hpp"

constexpr int Q_GET_MAX_LENGTH = 13;
constexpr int Q_SET_MAX_LENGTH = 14;
constexpr int Q_GET_VALUE = 24;
constexpr int Q_SET_VALUE = 25;
constexpr int Q_GET_SUBMENU = 28;
