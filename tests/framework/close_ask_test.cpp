// The window manager asks a top-level window before a close removes it: by the close command,
// by the frame's close (its close box and its system menu's Close send the frame that) and by
// Alt+F4. A window that refuses stays open and whole; one that agrees is removed and deleted;
// the objects inside a window have no say; temporary windows in front go without a question,
// before the window is asked.
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window that answers the close question with `answer` and logs what it is told.
class ASKED_WINDOW : public UIW_WINDOW {
public:
    ASKED_WINDOW(std::string windowName, EVENT_TYPE closeAnswer, std::vector<std::string>* log,
                 std::uint16_t advanced = 0)
        : UIW_WINDOW(2, 2, 20, 6, OF_NO_FLAGS, advanced), name(std::move(windowName)),
          answer(closeAnswer), log_(log) {}
    ~ASKED_WINDOW() override { log_->push_back(name + " deleted"); }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_ASK_CLOSE) {
            // Its question sees itself still in front, whole, with nothing in front of it.
            const bool front = rootManager && rootManager->First() == this;
            log_->push_back(name + (event.data == this ? " asked" : " asked for another") +
                            (front ? "" : " behind"));
            return answer;
        }
        if (event.type == EV_DESTROY)
            log_->push_back(name + " destroyed");
        return UIW_WINDOW::HandleEvent(event);
    }
    std::string name;
    EVENT_TYPE answer;

private:
    std::vector<std::string>* log_;
};

class CloseAskTest : public ::testing::Test {
protected:
    CloseAskTest()
        : system_(std::make_unique<host::HeadlessBackend>(), host::Size{640, 480}),
          display_(&system_), manager_(std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr)) {}
    ~CloseAskTest() override { manager_.reset(); }

    ASKED_WINDOW* Add(const char* name, EVENT_TYPE answer, std::uint16_t advanced = 0) {
        auto* window = new ASKED_WINDOW(name, answer, &log_, advanced);
        manager_->AddObject(window);
        return window;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (UI_WINDOW_OBJECT* w = manager_->First(); w;
             w = static_cast<UI_WINDOW_OBJECT*>(w->Next()))
            names.push_back(static_cast<ASKED_WINDOW*>(w)->name);
        return names;
    }
    void Pump() {
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_->HandleEvent(EventFromHostMessage(message, system_));
    }

public:
    // ---- the three ways a person closes the front window
    void CloseCommand() { manager_->HandleEvent(UI_EVENT(EV_CLOSE)); }
    void CloseFrame() {
        system_.SendMessage(static_cast<UIW_WINDOW*>(manager_->First())->frameHandle,
                            host::MSG_CLOSE);
        Pump();
    }
    void AltF4() {
        host::InputEvent key;
        key.kind = host::InputKind::Key;
        key.key.scanCode = host::SC_F4;
        key.key.shift = host::SHIFT_ALT;
        system_.InjectInput(key);
        key.key.up = true;
        system_.InjectInput(key);
        Pump();
    }

protected:
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    std::unique_ptr<UI_WINDOW_MANAGER> manager_;
    std::vector<std::string> log_;
};

struct ROUTE {
    const char* what;
    void (CloseAskTest::*close)();
};
const ROUTE routes[] = {
    {"the close command", &CloseAskTest::CloseCommand},
    {"the frame's close (close box, system menu)", &CloseAskTest::CloseFrame},
    {"Alt+F4", &CloseAskTest::AltF4},
};

TEST_F(CloseAskTest, AWindowThatRefusesStaysOpenAndOneThatAgreesIsDeleted) {
    struct Case {
        EVENT_TYPE answer;
        bool closed;
    } cases[] = {{EV_STAY, false}, {EV_NOT_HANDLED, true}, {EV_ASK_CLOSE, true}};
    for (const ROUTE& route : routes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(route.what) + ", answer " + std::to_string(c.answer));
            manager_ = std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr);
            log_.clear();
            Add("main", EV_NOT_HANDLED);
            ASKED_WINDOW* asked = Add("asked", c.answer);
            Pump();
            (this->*route.close)();
            if (c.closed) {
                EXPECT_EQ(log_, (std::vector<std::string>{"asked asked", "asked destroyed",
                                                          "asked deleted"}));
                EXPECT_EQ(Order(), std::vector<std::string>{"main"});
                continue;
            }
            EXPECT_EQ(log_, std::vector<std::string>{"asked asked"});
            EXPECT_EQ(Order(), (std::vector<std::string>{"asked", "main"}));
            EXPECT_NE(asked->frameHandle, host::NO_WINDOW);
            EXPECT_TRUE(system_.IsVisible(asked->frameHandle)) << "still on the screen";
            EXPECT_TRUE(asked->state & ST_CURRENT);
        }
}

TEST_F(CloseAskTest, TemporaryWindowsInFrontGoFirstWithoutAQuestion) {
    for (const ROUTE& route : {routes[0], routes[2]}) {
        SCOPED_TRACE(route.what);
        manager_ = std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr);
        log_.clear();
        Add("main", EV_NOT_HANDLED);
        Add("asked", EV_STAY);
        Add("menu", EV_STAY, AF_TEMPORARY);
        Pump();
        (this->*route.close)();
        EXPECT_EQ(log_,
                  (std::vector<std::string>{"menu destroyed", "menu deleted", "asked asked"}));
        EXPECT_EQ(Order(), (std::vector<std::string>{"asked", "main"}));
    }
}

// An object inside a window that would refuse: it is never asked.
class REFUSING_CHILD : public UIW_WINDOW {
public:
    explicit REFUSING_CHILD(int* asked) : UIW_WINDOW(1, 1, 5, 2, OF_NO_FLAGS), asked_(asked) {}
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_ASK_CLOSE) {
            ++*asked_;
            return EV_STAY;
        }
        return UIW_WINDOW::HandleEvent(event);
    }

private:
    int* asked_;
};

TEST_F(CloseAskTest, TheObjectsInsideAWindowHaveNoSay) {
    Add("main", EV_NOT_HANDLED);
    auto* window = new UIW_WINDOW(2, 2, 20, 6, OF_NO_FLAGS);
    int childAsked = 0;
    auto* child = new REFUSING_CHILD(&childAsked);
    window->AddObject(child);
    window->SetCurrent(child);
    manager_->AddObject(window);
    ASSERT_EQ(window->Current(), child);
    CloseCommand();
    EXPECT_EQ(childAsked, 0);
    EXPECT_EQ(Order(), std::vector<std::string>{"main"});
}

// A window whose question takes it out of the manager (its editor closed it meanwhile): the
// close leaves it to whoever took it.
class SELF_REMOVING_WINDOW : public ASKED_WINDOW {
public:
    using ASKED_WINDOW::ASKED_WINDOW;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_ASK_CLOSE)
            rootManager->SubtractObject(this);
        return ASKED_WINDOW::HandleEvent(event);
    }
};

TEST_F(CloseAskTest, AWindowTakenOutDuringItsQuestionIsNotDeletedByTheClose) {
    Add("main", EV_NOT_HANDLED);
    auto* window = new SELF_REMOVING_WINDOW("taken", EV_NOT_HANDLED, &log_);
    manager_->AddObject(window);
    CloseCommand();
    EXPECT_EQ(Order(), std::vector<std::string>{"main"});
    EXPECT_EQ(std::find(log_.begin(), log_.end(), "taken deleted"), log_.end());
    delete window;
}

} // namespace
