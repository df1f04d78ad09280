// Children placed farther down a window than the host's coordinates reach (32,767 pixels): the
// host refused them a window, so they could never be shown, focused or scrolled to. Now such
// a child stands at the edge of the host's range, still outside its parent's client, keeps
// its own region, and goes to its place when scrolling brings it within reach.
#include "controls/button.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FarChildTest : public ::testing::Test {
protected:
    FarChildTest()
        : system_(std::make_unique<host::HeadlessBackend>(), host::Size{640, 480}),
          display_(&system_), events_(&display_), manager_(&display_, &events_) {}
    void Pump() {
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_.HandleEvent(EventFromHostMessage(message, system_));
    }
    // Where the object's host window stands, as library coordinates in its parent's client.
    UI_REGION HostPlace(UI_WINDOW_OBJECT* object) const {
        const host::WindowRect rect = system_.QueryRect(object->systemHandle);
        const int height = system_.QuerySize(system_.QueryParent(object->systemHandle)).height;
        return {rect.left, height - rect.top, rect.right - 1, height - rect.bottom - 1};
    }
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    UI_WINDOW_MANAGER manager_;
};

TEST_F(FarChildTest, AChildBeyondTheHostRangeGetsAWindowAndItsPlaceWhenScrolledTo) {
    auto* window = new UIW_WINDOW(0, 0, 40, 10);
    auto* near = new UIW_BUTTON(1, 1, 10, "Near");
    // Some 1,400 rows down: past the host's range (the screen is 480 pixels high, so no
    // client reaches it either), and within it again after one scroll step of the largest size.
    auto* far = new UIW_BUTTON(1, 1400, 10, "Far");
    window->AddObject(near);
    window->AddObject(far);
    manager_.AddObject(window);
    Pump();
    ASSERT_NE(near->systemHandle, 0u);
    ASSERT_NE(far->systemHandle, 0u) << "the host refused a window beyond its range";
    const UI_REGION farRegion = far->actualRegion;
    ASSERT_GT(farRegion.top, host::WindowSystem::MAX_COORDINATE + 480);
    ASSERT_LT(farRegion.bottom - 32767, host::WindowSystem::MAX_COORDINATE);
    EXPECT_LE(system_.QueryRect(far->systemHandle).top, 0) << "below the client, as it is";
    // Asking for the host window again reads its region back: the far one keeps its own.
    EXPECT_EQ(CreateSystemWindow(far, UIW_BUTTON::_className, nullptr, nullptr, ""),
              far->systemHandle);
    EXPECT_EQ(far->actualRegion.top, farRegion.top);

    UI_SCROLL_INFORMATION step;
    step.delta = 32767;
    window->HandleEvent(UI_EVENT(EV_VSCROLL_APPLY, 0, ScrollRecord(step)));
    Pump();
    EXPECT_EQ(far->actualRegion.top, farRegion.top - 32767);
    const UI_REGION place = HostPlace(far);
    EXPECT_EQ(place.top, far->actualRegion.top);
    EXPECT_EQ(place.bottom, far->actualRegion.bottom);
    EXPECT_EQ(place.left, far->actualRegion.left);
    manager_.SubtractObject(window);
    delete window;
}

} // namespace
