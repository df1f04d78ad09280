// Double-click detection: a press is the second click of a double click when it comes within
// the double-click time of the previous press of the same button, on the same window, within
// the double-click distance on both axes. Pure logic on the host clock; no windows.
#pragma once

#include "host/message.hpp"
#include "host/raster/geometry.hpp"

#include <cstdint>

namespace host {

class ClickTracker {
public:
    // Records a press and answers whether it completes a double click. A double click is not
    // the first click of another one: a third quick press is a plain press again.
    bool Press(int button, Point position, std::uint32_t time, Handle window, int maxTime,
               int maxDistance);
    // Forgets the last press (another button went down, the window went away, ...).
    void Reset() { armed_ = false; }

private:
    bool armed_ = false;
    int button_ = 0;
    Point position_;
    std::uint32_t time_ = 0;
    Handle window_ = NO_WINDOW;
};

} // namespace host
