// The chief header of the controls: every control class of the library, and the object table
// that holds them with the framework's classes. Applications and generated source include the
// library's umbrella, ui_win.hpp, which includes this.
#pragma once

#include "controls/button.hpp"
#include "controls/combo_box.hpp"
#include "controls/date.hpp"
#include "controls/decoration_buttons.hpp"
#include "controls/group.hpp"
#include "controls/help_system.hpp"
#include "controls/icon.hpp"
#include "controls/lists.hpp"
#include "controls/menus.hpp"
#include "controls/notebook.hpp"
#include "controls/number_field.hpp"
#include "controls/object_table.hpp"
#include "controls/prompt.hpp"
#include "controls/scroll_bar.hpp"
#include "controls/spin_control.hpp"
#include "controls/status_bar.hpp"
#include "controls/string.hpp"
#include "controls/table.hpp"
#include "controls/table_header.hpp"
#include "controls/table_record.hpp"
#include "controls/text.hpp"
#include "controls/tool_bar.hpp"
