// The interface between the window system and an output device: where the screen is shown,
// where raw input comes from, the clock, the pointer and the speaker. Two back ends implement
// it: `headless` (no device; input comes from tests and scripts) and `sdl` (one SDL2 window).
//
// A back end knows nothing of windows or messages; the window system turns its raw input into
// messages and tells it which parts of the framebuffer changed.
#pragma once

#include "host/clock.hpp"
#include "host/input_event.hpp"
#include "host/pointer.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/raster/geometry.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string_view Name() const = 0;
    // The clock the host runs on with this back end.
    virtual Clock::Mode ClockMode() const = 0;
    // Pixels on the device per framebuffer pixel on each axis.
    virtual int Scale() const { return 1; }
    // Whether the device repeats a held key itself (as repeat key input); without that the
    // window system repeats it on the host clock.
    virtual bool RepeatsKeys() const { return false; }

    static constexpr std::uint32_t WAIT_FOREVER = 0xFFFFFFFF;
    // Appends the raw input that is waiting to `input`. With nothing waiting it blocks until
    // something arrives, but no longer than `wait` milliseconds (0: it does not block; the
    // window system passes the time until its next timer is due). Answers false when no input
    // can ever come (a headless back end with nothing to give): a blocking get then ends the
    // program instead of hanging.
    virtual bool Poll(std::vector<InputEvent>& input, std::uint32_t wait, const Clock& clock) = 0;

    // Shows the changed area (device coordinates) of the framebuffer on the device.
    virtual void Present(const Framebuffer& screen, const Rect& changed) = 0;
    virtual void Beep() = 0;
    virtual void ShowPointer(const PointerShape& shape) = 0;
    // Puts the device's pointer at a framebuffer position.
    virtual void MovePointer(Point position) = 0;
};

} // namespace host
