// The host layer's chief header: our own small window system standing in for the platform.
// Windows, messages, input, pointers, drag and drop, drawing contexts on the raster, event
// scripts, and starting on the headless or SDL back end.
//
// Not here: the standard controls and dialogs, and anything of the library's window objects.
#pragma once

#include "host/backend/backend.hpp"
#include "host/drag.hpp"
#include "host/drawing_context.hpp"
#include "host/keyboard.hpp"
#include "host/message.hpp"
#include "host/pointer.hpp"
#include "host/raster/raster.hpp"
#include "host/script.hpp"
#include "host/script_player.hpp"
#include "host/startup.hpp"
#include "host/system_values.hpp"
#include "host/utf8.hpp"
#include "host/window_class.hpp"
#include "host/window_rect.hpp"
#include "host/window_system.hpp"
