#include "host/click_tracker.hpp"

#include <cstdlib>

namespace host {

bool ClickTracker::Press(int button, Point position, std::uint32_t time, Handle window, int maxTime,
                         int maxDistance) {
    // Unsigned difference keeps the comparison right across a wrap of the clock.
    bool isDouble = armed_ && button == button_ && window == window_ &&
                    time - time_ <= static_cast<std::uint32_t>(maxTime) &&
                    std::abs(position.x - position_.x) <= maxDistance &&
                    std::abs(position.y - position_.y) <= maxDistance;
    armed_ = !isDouble;
    button_ = button;
    position_ = position;
    time_ = time;
    window_ = window;
    return isDouble;
}

} // namespace host
