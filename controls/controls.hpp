// The chief header of the controls: every control class of the library, and the object table
// that holds them with the framework's classes. Generated source and the designer include this
// (with framework/ui_win.hpp) rather than the single headers.
#pragma once

#include "controls/button.hpp"
#include "controls/decoration_buttons.hpp"
#include "controls/icon.hpp"
#include "controls/menus.hpp"
#include "controls/object_table.hpp"
#include "controls/string.hpp"
#include "controls/text.hpp"
