// Sliders: an arm that moves along a shaft in a fixed number of steps, horizontal (step 0 at
// the left) or vertical (step 0 at the bottom). Dragging the arm reports each step it passes
// (tracking) and the step it is let go at (changed); a click on the shaft and the arrow, Home
// and End keys move the arm and report a change. The arm's step is the slider's whole state.
//
// The step arithmetic is SliderGeometry, free of windows. Not here: what the steps mean (the
// owner maps them to its values).
#pragma once

#include "host/controls/control_paint.hpp"

namespace host {

class WindowSystem;

inline constexpr const char* SLIDER_CLASS = "Slider";

inline constexpr std::uint32_t SLS_HORIZONTAL = 0;
inline constexpr std::uint32_t SLS_VERTICAL = 0x00010000;

enum SliderMessage : std::uint32_t {
    MSG_SLIDER_SET_STEPS = MSG_SLIDER_FIRST, // param1 = count (at least 1); the arm is clamped
    MSG_SLIDER_QUERY_STEPS,
    MSG_SLIDER_SET_ARM, // param1 = step, clamped; no notification (the owner knows)
    MSG_SLIDER_QUERY_ARM,
};

enum SliderNotification : std::uint16_t {
    SLN_SLIDER_TRACK = 1, // the arm is being dragged and is now at a new step
    SLN_CHANGE = 2,       // the arm came to rest at a new step (or the drag ended)
};

// Where the steps lie along the shaft: `margin` pixels are kept free at both ends (the arm is
// centred on its step and must fit), the steps are spread evenly over the rest.
struct SliderGeometry {
    int length = 0; // of the slider along its axis
    int steps = 1;
    static constexpr int MARGIN = 7;
    static constexpr int ARM_LENGTH = 11;

    // Pixel offset (from the left, or from the bottom for a vertical slider) of a step's centre.
    int OffsetOfStep(int step) const;
    // The step nearest to an offset, clamped to 0..steps-1.
    int StepAt(int offset) const;
};

bool RegisterSliderClass(WindowSystem& system);

} // namespace host
