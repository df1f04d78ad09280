// The framework's chief header: the window-object base, object and user tables, the container
// window, the geometry manager, palettes, region lists, events with the event manager and its
// devices, the error system, the display bound to the host, host windows of objects and the
// window manager.
//
// Applications and generated source include the library's umbrella, ui_win.hpp (controls/),
// which adds the controls. This header holds no declarations of its own beyond the includes.
#pragma once

#include "framework/device.hpp"
#include "framework/display.hpp"
#include "framework/display_metrics.hpp"
#include "framework/error_system.hpp"
#include "framework/event.hpp"
#include "framework/event_manager.hpp"
#include "framework/event_map.hpp"
#include "framework/geometry.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/item.hpp"
#include "base/list.hpp"
#include "framework/palette.hpp"
#include "framework/region_list.hpp"
#include "framework/system_window.hpp"
#include "framework/window.hpp"
#include "framework/window_manager.hpp"
#include "framework/window_object.hpp"
#include "intl/language.hpp"
