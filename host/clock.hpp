// The host clock: milliseconds, either real (a steady clock from the moment the clock was made)
// or manual (it stands still until told to advance: the headless back end's, driven by tests
// and scripts, so that double clicks and repeat delays are deterministic).
//
// Only time keeping; the timers that run on this clock are the window system's
// (window_system.hpp, rule 5).
#pragma once

#include <chrono>
#include <cstdint>

namespace host {

class Clock {
public:
    enum class Mode { Real, Manual };

    explicit Clock(Mode mode) : mode_(mode), start_(std::chrono::steady_clock::now()) {}

    Mode GetMode() const { return mode_; }
    // Milliseconds since the clock was made (real) or the sum of all advances (manual). Wraps
    // after 49 days; compare times by unsigned difference.
    std::uint32_t Now() const {
        if (mode_ == Mode::Manual) {
            return manual_;
        }
        auto elapsed = std::chrono::steady_clock::now() - start_;
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    // Moves a manual clock forward; a real clock cannot be moved and ignores it.
    void Advance(std::uint32_t milliseconds) {
        if (mode_ == Mode::Manual) {
            manual_ += milliseconds;
        }
    }

private:
    Mode mode_;
    std::chrono::steady_clock::time_point start_;
    std::uint32_t manual_ = 0;
};

} // namespace host
