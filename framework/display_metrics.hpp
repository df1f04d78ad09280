// The screen metrics that cell and mini-cell coordinates rest on: screen size, cell size,
// the spacing of a field inside its cell and the mini-cell scale.
//
// A plain record, so that window objects convert and store regions without a display. The
// display binding derives its display from this record and fills it from the host; nothing
// here draws.
#pragma once

#include <cstdint>

struct UI_DISPLAY_METRICS {
    std::int32_t isText = 0;
    std::int32_t screenWidth = 640;
    std::int32_t screenHeight = 480;
    std::int32_t cellWidth = 8;
    std::int32_t cellHeight = 20;
    std::int32_t spaceAbove = 2;
    std::int32_t spaceBelow = 2;
    // A mini-cell is a cell times numerator / denominator on each axis. Loaders refuse
    // values of 0 or less, so every division by them is safe.
    std::int32_t miniNumeratorX = 1;
    std::int32_t miniDenominatorX = 10;
    std::int32_t miniNumeratorY = 1;
    std::int32_t miniDenominatorY = 10;

    // The four scale values in stored order: x numerator, x denominator, y numerator, y
    // denominator.
    struct MINI_SCALE {
        std::int32_t values[4];
    };
    MINI_SCALE MiniScale() const {
        return {{miniNumeratorX, miniDenominatorX, miniNumeratorY, miniDenominatorY}};
    }
    void SetMiniScale(const MINI_SCALE& scale) {
        miniNumeratorX = scale.values[0];
        miniDenominatorX = scale.values[1];
        miniNumeratorY = scale.values[2];
        miniDenominatorY = scale.values[3];
    }
};
