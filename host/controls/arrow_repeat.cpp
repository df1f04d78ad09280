/*
 * Times a held arrow with one timer per control: the start and each continuation set the same
 * timer id with a different wait, so stopping needs just that id.
 */
#include "host/controls/arrow_repeat.hpp"

#include "host/window_system.hpp"

#include <algorithm>

namespace host {
namespace {

void Schedule(WindowSystem& system, Handle control, SystemValue wait) {
    // The minimum of 1 also keeps a negative value from becoming a huge unsigned wait.
    system.StartTimer(control, ARROW_REPEAT_TIMER,
                      static_cast<std::uint32_t>(std::max(system.QuerySystemValue(wait), 1)));
}

} // namespace

void StartArrowRepeat(WindowSystem& system, Handle control) {
    Schedule(system, control, SystemValue::RepeatDelay);
}

void ContinueArrowRepeat(WindowSystem& system, Handle control) {
    Schedule(system, control, SystemValue::RepeatInterval);
}

void StopArrowRepeat(WindowSystem& system, Handle control) {
    system.StopTimer(control, ARROW_REPEAT_TIMER);
}

Point PointerIn(const WindowSystem& system, Handle control) {
    return system.MapPoint(DESKTOP, control, system.QueryPointerPosition());
}

} // namespace host
