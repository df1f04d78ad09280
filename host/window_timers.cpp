// The window system's timers (rule 5 of window_system.hpp): starting and stopping them for live
// windows, and posting MSG_TIMER for those the host clock has passed. The times themselves are
// the timer table's (timer_table.hpp).
#include "host/window_system.hpp"

namespace host {

bool WindowSystem::StartTimer(Handle window, std::uint32_t id, std::uint32_t interval) {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr || record->destroying) {
        return false;
    }
    return timers_.Start(window, id, interval, clock_.Now());
}

bool WindowSystem::StopTimer(Handle window, std::uint32_t id) {
    if (!timers_.Stop(window, id)) {
        return false;
    }
    // A stopped timer says nothing more, not even what it had said before it was stopped.
    posted_.DropMatching(window, MSG_TIMER, id);
    return true;
}

std::optional<std::uint32_t> WindowSystem::NextTimerDue() const {
    const std::uint32_t now = clock_.Now();
    const std::optional<std::uint32_t> until = timers_.UntilNext(now);
    if (!until) {
        return std::nullopt;
    }
    return now + *until;
}

bool WindowSystem::PostDueTimers() {
    bool posted = false;
    for (const TimerTable::Timer& timer : timers_.TakeDue(clock_.Now())) {
        posted = posted_.Post(MakeMessage(timer.window, MSG_TIMER, timer.id, 0)) || posted;
    }
    return posted;
}

} // namespace host
