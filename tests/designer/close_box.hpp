// Where a person clicks to close a window: the middle of its frame's close box, in screen
// coordinates as an event script names them (top left, y down).
#pragma once

#include "host/controls/frame.hpp"
#include "host/window_rect.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <string>

// "X Y" of the middle of the close box of `frame`, as a script's click takes it.
inline std::string CloseBoxPoint(host::WindowSystem& system, host::Handle frame) {
    const host::Size size = system.QuerySize(frame);
    const host::Rect box = host::LayOutShownFrame(system, frame).close;
    EXPECT_FALSE(box.IsEmpty()) << "the window has a close box";
    const host::Point middle = system.MapPoint(
        frame, host::DESKTOP,
        host::FlipPoint({(box.left + box.right) / 2, (box.top + box.bottom) / 2}, size.height));
    return std::to_string(middle.x) + " " +
           std::to_string(system.ScreenSize().height - 1 - middle.y);
}
