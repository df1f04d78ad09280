// How often a long operation's progress is shown: at most about 30 times a second, on the
// host's clock, so that a save of a thousand windows spends its time saving and not repainting
// the status window, and so that headless runs (whose clock stands still unless driven) show
// the same steps every time.
//
// Pure arithmetic on millisecond readings; the caller reads the clock and shows the progress.
#pragma once

#include <cstdint>

class DGN_PROGRESS_PACE {
public:
    // Milliseconds between two progress steps shown: about 30 a second.
    static constexpr std::uint32_t INTERVAL = 33;

    // Whether a step at `now` is to be shown; the first step after Restart always is. Readings
    // wrap after 49 days, so they are compared by unsigned difference.
    bool Due(std::uint32_t now) {
        if (shown_ && now - last_ < INTERVAL)
            return false;
        shown_ = true;
        last_ = now;
        return true;
    }
    // A new stage begins: its first step is shown whenever it comes.
    void Restart() { shown_ = false; }

private:
    bool shown_ = false;
    std::uint32_t last_ = 0;
};
