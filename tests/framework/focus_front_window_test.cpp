// A window the window manager brings to the front takes the keyboard at its current object, the
// field a person types into first, although the object could not take the focus while its
// window was still hidden; without one the window's client takes the keys; a window shown again
// gets the focus back where it was. Checked by the host's focus.
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FocusFrontWindowTest : public ::testing::Test {
protected:
    FocusFrontWindowTest()
        : system_(std::make_unique<host::HeadlessBackend>(), host::Size{640, 480}),
          display_(&system_), manager_(std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr)) {}
    ~FocusFrontWindowTest() override { manager_.reset(); }

    // A window of three child windows, each with a host window of its own, none current.
    UIW_WINDOW* Window() {
        auto* window = new UIW_WINDOW(2, 2, 40, 10, OF_NO_FLAGS);
        for (int i = 0; i < 3; ++i) {
            children_[i] = new UIW_WINDOW(1, 1 + 3 * i, 10, 2, OF_NO_FLAGS);
            window->AddObject(children_[i]);
        }
        return window;
    }
    void Pump() {
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_->HandleEvent(EventFromHostMessage(message, system_));
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    std::unique_ptr<UI_WINDOW_MANAGER> manager_;
    UIW_WINDOW* children_[3] = {};
};

TEST_F(FocusFrontWindowTest, TheCurrentObjectOfAWindowShownAtTheFrontTakesTheKeys) {
    struct Case {
        const char* what;
        int current; // -1: none
    } cases[] = {{"the first client", 0}, {"the last client", 2}, {"none: the client", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager_ = std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr);
        UIW_WINDOW* window = Window();
        if (c.current >= 0)
            window->SetCurrent(children_[c.current]);
        manager_->AddObject(window);
        Pump();
        const UIW_WINDOW* expected = c.current >= 0 ? children_[c.current] : window;
        ASSERT_NE(expected->systemHandle, host::NO_WINDOW);
        EXPECT_EQ(system_.QueryFocus(), expected->systemHandle) << "the keys go to it";
    }
}

TEST_F(FocusFrontWindowTest, ACurrentObjectKeepsTheFocusAndGetsItBackWhenItsWindowReturns) {
    UIW_WINDOW* window = Window();
    window->SetCurrent(children_[2]);
    manager_->AddObject(window);
    Pump();
    EXPECT_EQ(window->Current(), children_[2]);
    EXPECT_EQ(system_.QueryFocus(), children_[2]->systemHandle);
    auto* other = new UIW_WINDOW(10, 12, 20, 6, OF_NO_FLAGS);
    manager_->AddObject(other);
    Pump();
    EXPECT_EQ(system_.QueryFocus(), other->systemHandle) << "nothing to take it in the other";
    manager_->AddObject(window);
    Pump();
    EXPECT_EQ(system_.QueryFocus(), children_[2]->systemHandle);
}

} // namespace
