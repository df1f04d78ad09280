// Spin buttons: one text value in a sunken field with up and down arrows at its right. The
// arrows (and the Up and Down keys) tell the owner, which steps its value and sets the new
// text; typed characters edit the text unless the spin button is read-only. The text is the
// window text.
//
// Not here: what the value means and how it steps or wraps (the owner's field).
#pragma once

#include "host/controls/control_paint.hpp"

namespace host {

class WindowSystem;

inline constexpr const char* SPIN_BUTTON_CLASS = "SpinButton";

inline constexpr std::uint32_t SPBS_READ_ONLY = 0x00010000;

enum SpinButtonNotification : std::uint16_t {
    SPBN_UP = 1,     // step the value up
    SPBN_DOWN = 2,   // step it down
    SPBN_CHANGE = 3, // the person typed into the text
};

// Characters beyond this are refused (a beep), as one value never needs more.
inline constexpr std::size_t SPIN_TEXT_LIMIT = 64;

bool RegisterSpinButtonClass(WindowSystem& system);

} // namespace host
