// Host timers as bookkeeping: per (window, id) an interval and the host clock time at which the
// timer is next due. The window system asks which timers the clock has passed and posts a
// MSG_TIMER for each (window_messages.cpp); nothing here knows of messages or windows beyond
// their handles, so the rules can be tested alone.
//
// Rules the window system relies on:
//   1. At most one timer per (window, id); starting it again restarts it with the new interval.
//   2. A timer that fires is due again one interval after the time it was taken, however late
//      that was: a clock that jumps far fires it once, not once per interval it jumped over.
//   3. Times are compared by unsigned difference, so the clock's wrap after 49 days is harmless
//      for intervals below MAX_INTERVAL.
#pragma once

#include "host/message.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace host {

class TimerTable {
public:
    // Enough for every control of a busy screen; a runaway starter is refused beyond it.
    static constexpr std::size_t CAPACITY = 1024;
    static constexpr std::uint32_t MAX_INTERVAL = 0x7FFFFFFF;

    struct Timer {
        Handle window = NO_WINDOW;
        std::uint32_t id = 0;
        std::uint32_t interval = 0; // milliseconds, 1..MAX_INTERVAL
        std::uint32_t due = 0;      // host clock time
    };

    // Starts or restarts a timer due `interval` after `now`. False for an interval of 0 or
    // beyond MAX_INTERVAL, or a full table.
    bool Start(Handle window, std::uint32_t id, std::uint32_t interval, std::uint32_t now);
    // False when the timer was not running.
    bool Stop(Handle window, std::uint32_t id);
    // Stops every timer of the window (it is being destroyed).
    void StopAll(Handle window);
    bool IsRunning(Handle window, std::uint32_t id) const;

    // The timers due at `now`, earliest first (timers due at the same time in the order they
    // were started), each rescheduled by rule 2.
    std::vector<Timer> TakeDue(std::uint32_t now);
    // Milliseconds from `now` until the first timer is due (0: one is due already); none
    // without timers.
    std::optional<std::uint32_t> UntilNext(std::uint32_t now) const;

private:
    std::vector<Timer> timers_; // in the order they were started
};

} // namespace host
