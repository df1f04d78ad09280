// The umbrella header of the class library: what an application, and the source the designer
// generates for it, includes (as <ui_win.hpp>). It declares the framework (window objects,
// tables, containers, events, the display, the window manager), the controls, images and the
// international resources.
//
// It holds no declarations of its own beyond the includes; each module keeps its own.
#pragma once

#include "controls/controls.hpp"
#include "framework/framework.hpp"
#include "image/image.hpp"
#include "intl/language.hpp"
#include "intl/locale.hpp"
