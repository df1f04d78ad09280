// The standard controls of the host: every control family's header, and the one call that
// registers all their window classes with a window system.
//
// Each family is a host window class drawn by the host with the raster painter and telling its
// owner what happened with MSG_CONTROL (control_paint.hpp). Moving the focus between controls
// is not theirs: a control handles its own keys and passes the others to its owner.
#pragma once

#include "host/controls/button.hpp"
#include "host/controls/combo_box.hpp"
#include "host/controls/control_paint.hpp"
#include "host/controls/entry_field.hpp"
#include "host/controls/file_dialog.hpp"
#include "host/controls/frame.hpp"
#include "host/controls/menu.hpp"
#include "host/controls/message_box.hpp"
#include "host/controls/multi_line_editor.hpp"
#include "host/controls/notebook.hpp"
#include "host/controls/scroll_bar.hpp"
#include "host/controls/slider.hpp"
#include "host/controls/spin_button.hpp"
#include "host/controls/static.hpp"
#include "host/window_system.hpp"

namespace host {

// Registers every standard control class. Each is tried even when an earlier one fails, so
// the answer is false when any class could not be registered (one of that name exists already)
// and every other class is registered all the same.
inline bool RegisterStandardControls(WindowSystem& system) {
    bool registered = true;
    for (bool (*registerClass)(WindowSystem&) :
         {RegisterFrameClass, RegisterButtonClasses, RegisterStaticClasses, RegisterScrollBarClass,
          RegisterSliderClass, RegisterSpinButtonClass, RegisterMessageBoxClass,
          RegisterFileDialogClasses, RegisterEntryFieldClass, RegisterMultiLineEditorClass,
          RegisterNotebookClass, RegisterComboBoxClasses, RegisterMenuClasses}) {
        registered = registerClass(system) && registered;
    }
    return registered;
}

} // namespace host
