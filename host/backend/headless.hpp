// The headless back end: no output device. The screen lives only in the framebuffer (which
// can be written as PNG at any time), raw input is injected by tests and event scripts through
// the window system, the clock is manual and beeps are counted.
#pragma once

#include "host/backend/backend.hpp"

#include <cstdint>
#include <vector>

namespace host {

class HeadlessBackend : public Backend {
public:
    std::string_view Name() const override { return "headless"; }
    Clock::Mode ClockMode() const override { return Clock::Mode::Manual; }
    // There is no device to wait for: whatever was injected is already in the window
    // system's queue, so nothing more can come.
    bool Poll(std::vector<InputEvent>&, std::uint32_t, const Clock&) override { return false; }
    void Present(const Framebuffer&, const Rect&) override { ++presents_; }
    void Beep() override { ++beeps_; }
    void ShowPointer(const PointerShape& shape) override { pointer_ = shape.system; }
    void MovePointer(Point) override {}

    int Beeps() const { return beeps_; }
    int Presents() const { return presents_; }
    // The system pointer last shown (SystemPointer::Count for a pointer made from an array).
    SystemPointer LastPointer() const { return pointer_; }

private:
    int beeps_ = 0;
    int presents_ = 0;
    SystemPointer pointer_ = SystemPointer::Arrow;
};

} // namespace host
