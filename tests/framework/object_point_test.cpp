// Points between the screen and window objects, checked against what the headless screen
// shows: an object with a host window of its own and one drawn in its parent's window each
// paint their region in a colour of their own, and the screen points the conversions give for
// their corners must be the corners of those colours.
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

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
const UI_PALETTE RED{0, 0, 0, 1, 4, 4, 0, 0, 0, 0};
const UI_PALETTE BLUE{0, 0, 0, 1, 1, 1, 0, 0, 0, 0};

// Paints its whole region: in a host window of its own when `own`, else in its parent's.
class PAINTED : public UI_WINDOW_OBJECT {
public:
    PAINTED(int left, int top, int width, bool own, const UI_PALETTE& palette)
        : UI_WINDOW_OBJECT(left, top, width, 2, 0, 0), own_(own), palette_(palette) {}
    const char* TypeName() const override { return own_ ? "TEST_OWN" : "TEST_SHARED"; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_CREATE_SYSTEM_WINDOW && own_) {
            CreateSystemWindow(this, "TEST_OWN", nullptr, nullptr, "");
            return event.type;
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE) override {
        const UI_REGION& r = actualRegion;
        if (own_)
            screenDisplay->DrawRectangle(systemHandle, 0, 0, r.right - r.left, r.bottom - r.top,
                                         &palette_, 0, true, false, nullptr);
        else
            screenDisplay->DrawRectangle(DrawingWindow(this), r.left, r.top, r.right, r.bottom,
                                         &palette_, 0, true, false, nullptr);
        return 1;
    }

private:
    bool own_;
    UI_PALETTE palette_;
};

class ObjectPointTest : public ::testing::Test {
protected:
    ObjectPointTest()
        : system_(std::make_unique<host::HeadlessBackend>(),
                  host::Size{SCREEN_WIDTH, SCREEN_HEIGHT}),
          display_(&system_), events_(&display_), manager_(&display_, &events_) {
        window_ = new UIW_WINDOW(3, 2, 30, 8);
        own_ = new PAINTED(2, 1, 8, true, RED);
        shared_ = new PAINTED(14, 3, 6, false, BLUE);
        window_->AddObject(own_);
        window_->AddObject(shared_);
        manager_.AddObject(window_);
        UI_EVENT event;
        while (!system_.IsIdle() && events_.Get(event, Q_NO_BLOCK) == 0)
            manager_.HandleEvent(event);
    }
    host::Color At(UI_EVENT::POINT screen) const {
        return system_.Screen().Pixel(screen.x, screen.y);
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    UI_WINDOW_MANAGER manager_;
    UIW_WINDOW* window_ = nullptr;
    PAINTED* own_ = nullptr;
    PAINTED* shared_ = nullptr;
};

// The corners of each object's region, taken to the screen, are the corners of its colour:
// inside they show it, one pixel further out they do not.
TEST_F(ObjectPointTest, RegionCornersLandOnTheCornersOfWhatTheObjectPaints) {
    for (PAINTED* object : {own_, shared_}) {
        SCOPED_TRACE(object->TypeName());
        const UI_REGION& r = object->actualRegion;
        const host::Color color = display_.MapColor(object == own_ ? &RED : &BLUE, false);
        EXPECT_EQ(At(ObjectToScreen(object, {r.left, r.top})), color);
        EXPECT_EQ(At(ObjectToScreen(object, {r.right, r.bottom})), color);
        EXPECT_NE(At(ObjectToScreen(object, {r.left - 1, r.top})), color);
        EXPECT_NE(At(ObjectToScreen(object, {r.left, r.top - 1})), color);
        EXPECT_NE(At(ObjectToScreen(object, {r.right + 1, r.bottom})), color);
        EXPECT_NE(At(ObjectToScreen(object, {r.right, r.bottom + 1})), color);
        // And back: every point comes home.
        for (const UI_EVENT::POINT p :
             {UI_EVENT::POINT{r.left, r.top}, UI_EVENT::POINT{r.right, r.bottom},
              UI_EVENT::POINT{-5, 300}}) {
            const UI_EVENT::POINT back = ScreenToObject(object, ObjectToScreen(object, p));
            EXPECT_EQ(back.x, p.x);
            EXPECT_EQ(back.y, p.y);
        }
    }
}

// Children are placed in their container's client area: the client point a screen point falls
// on is where a child placed there would be. A top-level window's own coordinates are the
// screen's.
TEST_F(ObjectPointTest, ClientPointsAreWhereChildrenArePlaced) {
    const UI_REGION& r = shared_->actualRegion;
    const UI_EVENT::POINT corner = ObjectToScreen(shared_, {r.left, r.top});
    const UI_EVENT::POINT inClient = ScreenToClient(window_, corner);
    EXPECT_EQ(inClient.x, r.left);
    EXPECT_EQ(inClient.y, r.top);
    const UI_EVENT::POINT top = ScreenToObject(window_, {17, 23});
    EXPECT_EQ(top.x, 17);
    EXPECT_EQ(top.y, 23);
    // A host window's own point (y up) on the screen: the own object's window's bottom-left
    // pixel is its region's bottom-left corner.
    const UI_EVENT::POINT bottomLeft = HostPointToScreen(own_->systemHandle, {0, 0});
    const UI_EVENT::POINT expected =
        ObjectToScreen(own_, {own_->actualRegion.left, own_->actualRegion.bottom});
    EXPECT_EQ(bottomLeft.x, expected.x);
    EXPECT_EQ(bottomLeft.y, expected.y);
}

} // namespace
