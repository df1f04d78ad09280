// The library's display and window manager follow a change of the host screen's size (a
// resized live window): what the display says the screen is, the manager's own area, and the
// menu owner that spans the screen.
#include "framework/host_display.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ScreenSizeTest, TheDisplayAndTheWindowManagerFollowTheScreen) {
    host::WindowSystem system(std::make_unique<host::HeadlessBackend>(), host::Size{640, 480});
    UI_HOST_DISPLAY display(&system);
    auto manager = std::make_unique<UI_WINDOW_MANAGER>(&display, nullptr);
    const host::Size sizes[] = {{640, 480}, {1024, 600}, {320, 240}};
    for (const host::Size size : sizes) {
        system.ResizeScreen(size); // the first is the size it has: no change
        EXPECT_EQ(display.screenWidth, size.width);
        EXPECT_EQ(display.screenHeight, size.height);
        const UI_REGION area = manager->actualRegion;
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.top, 0);
        EXPECT_EQ(area.right, size.width - 1);
        EXPECT_EQ(area.bottom, size.height - 1);
        EXPECT_EQ(system.QuerySize(manager->menuOwner), size);
        EXPECT_EQ(system.QueryRect(manager->menuOwner).left, 0);
        EXPECT_EQ(system.QueryRect(manager->menuOwner).bottom, 0);
    }
    manager.reset();
}

} // namespace
