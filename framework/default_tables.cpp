// The process-wide object and user tables before an application installs its own. Generated
// source defines these two statics itself; keeping them alone in this file lets the linker
// take the application's definitions and leave this file out.
#include "framework/window_object.hpp"

namespace {
UI_ITEM emptyObjectTable[] = {{ID_END, nullptr, nullptr, 0}};
UI_ITEM emptyUserTable[] = {{ID_END, nullptr, nullptr, 0}};
} // namespace

UI_ITEM* UI_WINDOW_OBJECT::objectTable = emptyObjectTable;
UI_ITEM* UI_WINDOW_OBJECT::userTable = emptyUserTable;
