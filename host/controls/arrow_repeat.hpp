// The repeat of a held arrow (scroll-bar arrows and track, spin-button arrows): a control
// starts it when the button goes down on an arrow, steps again on each MSG_TIMER of
// ARROW_REPEAT_TIMER while the pointer stays on that arrow, and stops it on the release or the
// loss of the capture. The first repeat comes after SystemValue::RepeatDelay, the next ones
// every SystemValue::RepeatInterval. Only the timing is here; what a step does is the control's.
#pragma once

#include "host/message.hpp"

#include <cstdint>

namespace host {

class WindowSystem;

inline constexpr std::uint32_t ARROW_REPEAT_TIMER = 1;

// The arrow was pressed: the first repeat waits the repeat delay.
void StartArrowRepeat(WindowSystem& system, Handle control);
// A repeat came: the next one waits the repeat interval.
void ContinueArrowRepeat(WindowSystem& system, Handle control);
void StopArrowRepeat(WindowSystem& system, Handle control);
// The pointer's position in the control's window coordinates (where a repeat checks it is).
Point PointerIn(const WindowSystem& system, Handle control);

} // namespace host
