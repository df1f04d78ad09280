// The window system's timers (rule 5 of window_system.hpp): starting and stopping them for live
// windows, and posting MSG_TIMER for those the host clock has passed. The times themselves are
// the timer table's (timer_table.hpp).
#include "host/window_system.hpp"

#include <algorithm>

namespace host {
namespace {

// The desktop's timer that repeats a held key.
constexpr std::uint32_t KEY_REPEAT_TIMER = 1;

} // namespace

bool WindowSystem::StartTimer(Handle window, std::uint32_t id, std::uint32_t interval) {
    const WindowRecord* record = tree_.Find(window);
    if (record == nullptr || record->destroying || window == DESKTOP) {
        return false;
    }
    return timers_.Start(window, id, interval, clock_.Now());
}

bool WindowSystem::StopTimer(Handle window, std::uint32_t id) {
    if (window == DESKTOP || !timers_.Stop(window, id)) {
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
    const std::uint32_t now = clock_.Now();
    for (const TimerTable::Timer& timer : timers_.TakeDue(now)) {
        if (timer.window != DESKTOP) {
            posted = posted_.Post(MakeMessage(timer.window, MSG_TIMER, timer.id, 0)) || posted;
        } else if (timer.id == KEY_REPEAT_TIMER && heldKey_ && KeyTarget() != heldKeyTarget_) {
            // The key went down in another window (which closed, or gave up the focus): its
            // repeats are not for this one.
            heldKey_.reset();
            timers_.Stop(DESKTOP, KEY_REPEAT_TIMER);
        } else if (timer.id == KEY_REPEAT_TIMER && heldKey_) {
            InputEvent repeat = *heldKey_;
            repeat.key.repeat = true;
            repeat.time = now;
            InjectInput(repeat);
            timers_.Start(DESKTOP, KEY_REPEAT_TIMER,
                          static_cast<std::uint32_t>(
                              std::max(systemValues_.Get(SystemValue::RepeatInterval), 1)),
                          now);
            posted = true;
        }
    }
    return posted;
}

void WindowSystem::NoteHeldKey(const InputEvent& event) {
    if (backend_->RepeatsKeys() || event.key.repeat) {
        return;
    }
    const KeyInfo& key = event.key;
    if (heldKey_) {
        if (key.up && key.scanCode == heldKey_->key.scanCode) {
            heldKey_.reset();
            timers_.Stop(DESKTOP, KEY_REPEAT_TIMER);
            return;
        }
        // A modifier pressed or let go while the key is held changes what repeats.
        heldKey_->key.shift = key.shift;
    }
    // Modifiers and keys that are only characters (composed input) do not repeat.
    if (key.up || key.scanCode == SC_NONE || ModifierOfKey(key.scanCode) != SHIFT_NONE) {
        return;
    }
    heldKey_ = event;
    heldKeyTarget_ = KeyTarget();
    timers_.Start(
        DESKTOP, KEY_REPEAT_TIMER,
        static_cast<std::uint32_t>(std::max(systemValues_.Get(SystemValue::RepeatDelay), 1)),
        clock_.Now());
}

} // namespace host
