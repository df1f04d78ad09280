/*
 * Keeps timers in a flat list and finds them by linear search. Start sets a due time, TakeDue
 * hands out copies of the timers that have passed and moves the stored ones on, and UntilNext
 * tells how long the caller may wait in between. The current time is an argument throughout, so
 * callers must pass readings of one and the same clock.
 */
#include "host/timer_table.hpp"

#include <algorithm>

namespace host {
namespace {

// How long until `due`, 0 when it has passed (rule 3: halves of the clock's range).
std::uint32_t Remaining(std::uint32_t due, std::uint32_t now) {
    // The subtraction may wrap: due 5 at now 0xFFFFFFFB gives 10, still ahead. A timer 3 late
    // gives 0xFFFFFFFD, which is above MAX_INTERVAL and so counts as passed.
    const std::uint32_t ahead = due - now;
    return ahead <= TimerTable::MAX_INTERVAL ? ahead : 0;
}

} // namespace

bool TimerTable::Start(Handle window, std::uint32_t id, std::uint32_t interval, std::uint32_t now) {
    if (interval == 0 || interval > MAX_INTERVAL) {
        return false;
    }
    // A restarted timer keeps its place among the others.
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) {
            timer.interval = interval;
            timer.due = now + interval;
            return true;
        }
    }
    // Tested after the search, so a running timer can be restarted even when the table is full.
    if (timers_.size() >= CAPACITY) {
        return false;
    }
    timers_.push_back({window, id, interval, now + interval});
    return true;
}

bool TimerTable::Stop(Handle window, std::uint32_t id) {
    return std::erase_if(timers_,
                         [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

void TimerTable::StopAll(Handle window) {
    std::erase_if(timers_, [window](const Timer& t) { return t.window == window; });
}

bool TimerTable::IsRunning(Handle window, std::uint32_t id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.window == window && t.id == id; });
}

std::vector<TimerTable::Timer> TimerTable::TakeDue(std::uint32_t now) {
    std::vector<Timer> due;
    for (Timer& timer : timers_) {
        if (Remaining(timer.due, now) == 0) {
            // Copied before the due time moves on, because the sort below needs the time that
            // passed. With interval 100, due 1000 and now 1350, the copy says 1000 and the stored
            // timer 1450.
            due.push_back(timer);
            timer.due = now + timer.interval;
        }
    }
    // Overdue the longest first; stable, so equal times keep the starting order.
    std::stable_sort(due.begin(), due.end(),
                     [now](const Timer& a, const Timer& b) { return now - a.due > now - b.due; });
    return due;
}

std::optional<std::uint32_t> TimerTable::UntilNext(std::uint32_t now) const {
    std::optional<std::uint32_t> next;
    for (const Timer& timer : timers_) {
        const std::uint32_t remaining = Remaining(timer.due, now);
        if (!next || remaining < *next) {
            next = remaining;
        }
    }
    return next;
}

} // namespace host
