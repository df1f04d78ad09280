// The umbrella header of the class library: what an application, and the source the designer
// generates for it, includes. It declares the window-object base, object and user tables,
// the container window, the geometry manager, palettes, region lists, events, the display
// bound to the host, host windows of objects and the window manager.
//
// It holds no declarations of its own beyond the includes; each module keeps its own.
#pragma once

#include "framework/display.hpp"
#include "framework/display_metrics.hpp"
#include "framework/event.hpp"
#include "framework/geometry.hpp"
#include "framework/host_display.hpp"
#include "framework/item.hpp"
#include "framework/list.hpp"
#include "framework/palette.hpp"
#include "framework/region_list.hpp"
#include "framework/system_window.hpp"
#include "framework/window.hpp"
#include "framework/window_manager.hpp"
#include "framework/window_object.hpp"
#include "intl/language.hpp"
