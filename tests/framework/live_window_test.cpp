// Windows that are on the headless screen already: an object added to one (directly or by
// EV_ADD_OBJECT) gets its host window, shows and answers a click; a flag change on a shown
// top-level window builds its host windows again, the frame with its title bar and the
// children, and the window stays in front.
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/frame.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A button-like object with a host window of its own, painted in its palette's background;
// it records the host messages it gets.
class OWN_WINDOW_OBJECT : public UI_WINDOW_OBJECT {
public:
    static const char _className[];
    OWN_WINDOW_OBJECT(int left, int top, int width)
        : UI_WINDOW_OBJECT(left, top, width, 1, OF_NO_FLAGS, 0) {
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_BUTTON));
    }
    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_SYSTEM)
            messages.push_back(event.message);
        if (event.type == EV_CREATE_SYSTEM_WINDOW) {
            CreateSystemWindow(this, _className, nullptr, nullptr, "");
            return event.type;
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE ccode) override {
        const UI_REGION& r = actualRegion;
        screenDisplay->DrawRectangle(systemHandle, 0, 0, r.right - r.left, r.bottom - r.top,
                                     PaletteFor(ccode, 0), 0, true, false, nullptr);
        return 1;
    }
    bool Saw(std::uint32_t message) const {
        for (std::uint32_t seen : messages)
            if (seen == message)
                return true;
        return false;
    }
    std::vector<std::uint32_t> messages;
};
const char OWN_WINDOW_OBJECT::_className[] = "TEST_OWN_WINDOW";

// A title decoration: it asks its window's frame for a title bar when the window is prepared,
// as the library's decorations do, and takes no part of the client.
class TITLE_DECORATION : public UI_WINDOW_OBJECT {
public:
    TITLE_DECORATION() : UI_WINDOW_OBJECT(0, 0, 0, 0, OF_SUPPORT | OF_FRAME_AREA, AF_NON_CURRENT) {
        objectNumber = 0xFFFB;
    }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_INITIALIZE && parentObject && !parentObject->parentObject) {
            std::uint32_t title = host::FF_TITLE_BAR;
            parentObject->Query(Q_SET_FRAME_FLAGS, &title, 0);
            return event.type;
        }
        if (event.type == EV_CREATE) {
            actualRegion = clipRegion = {0, 0, -1, -1};
            return event.type;
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
};

// A bar over the top of its window's client, as a tool bar is: a window of its own that takes
// the strip of the client its window gives it, BAR_HEIGHT pixels high.
class BAR : public UIW_WINDOW {
public:
    static constexpr int BAR_HEIGHT = 20;
    BAR() : UIW_WINDOW(0, 0, 0, 0, OF_SUPPORT | OF_FRAME_AREA, AF_NON_CURRENT) {}
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_CREATE_SYSTEM_WINDOW)
            actualRegion.bottom = actualRegion.top + BAR_HEIGHT - 1;
        return UIW_WINDOW::HandleEvent(event);
    }
};

class LiveWindow : public ::testing::Test {
protected:
    LiveWindow()
        : system_(std::make_unique<host::HeadlessBackend>(), host::Size{640, 480}),
          display_(&system_), manager_(&display_, nullptr) {}

    void Pump() {
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_.HandleEvent(EventFromHostMessage(message, system_));
    }
    // The screen pixel at (x, y) of a host window, library coordinates.
    host::Point OnScreen(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, host::Point{x, size.height - 1 - y});
        return {desktop.x, 480 - 1 - desktop.y};
    }
    host::Color At(host::Handle window, int x, int y) const {
        const host::Point p = OnScreen(window, x, y);
        return system_.Screen().Pixel(p.x, p.y);
    }
    void Click(host::Handle window, int x, int y) {
        host::InputEvent press;
        press.kind = host::InputKind::ButtonDown;
        press.position = OnScreen(window, x, y);
        system_.InjectInput(press);
        host::InputEvent release = press;
        release.kind = host::InputKind::ButtonUp;
        system_.InjectInput(release);
        Pump();
    }
    // A framed top-level window on the screen, in front.
    UIW_WINDOW* ShowWindow() {
        auto* window = new UIW_WINDOW(2, 2, 40, 12);
        window->AddObject(new TITLE_DECORATION);
        manager_.AddObject(window);
        Pump();
        return window;
    }
    // The object shows in its palette's background on the screen, inside its window's client.
    void ExpectShown(UIW_WINDOW* window, OWN_WINDOW_OBJECT* object) {
        ASSERT_NE(object->systemHandle, 0u) << "the object has no host window";
        ASSERT_TRUE(system_.IsWindow(object->systemHandle));
        EXPECT_TRUE(system_.IsVisible(object->systemHandle));
        const host::Color face = display_.MapColor(object->PaletteFor(EV_REDISPLAY, 0), false);
        ASSERT_NE(face, host::Theme::Get(host::SystemColor::Window));
        const UI_REGION& r = object->actualRegion;
        EXPECT_EQ(At(window->systemHandle, r.left + 2, r.top + 2), face);
        EXPECT_EQ(At(window->systemHandle, r.right - 2, r.bottom - 2), face);
        EXPECT_EQ(At(window->systemHandle, r.right + 2, r.top + 2),
                  host::Theme::Get(host::SystemColor::Window));
    }
    // The window's frame is on screen with its title bar.
    void ExpectFramed(UIW_WINDOW* window) {
        ASSERT_NE(window->frameHandle, 0u) << "the window has no frame";
        ASSERT_TRUE(system_.IsWindow(window->frameHandle));
        EXPECT_TRUE(system_.IsVisible(window->frameHandle));
        ASSERT_NE(window->systemHandle, 0u);
        const host::WindowRect frame = system_.QueryRect(window->frameHandle);
        const int titleY = 480 - frame.top + 1 + 3;
        EXPECT_EQ(system_.Screen().Pixel(frame.left + 40, titleY),
                  host::Theme::Get(host::SystemColor::ActiveTitle));
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_WINDOW_MANAGER manager_;
};

TEST_F(LiveWindow, AnObjectAddedToAShownWindowShowsAndAnswersAClick) {
    struct Case {
        const char* label;
        void (*add)(UIW_WINDOW* window, UI_WINDOW_OBJECT* object);
    } cases[] = {
        {"AddObject", [](UIW_WINDOW* w, UI_WINDOW_OBJECT* o) { w->AddObject(o); }},
        {"EV_ADD_OBJECT",
         [](UIW_WINDOW* w, UI_WINDOW_OBJECT* o) { w->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, o)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_WINDOW* window = ShowWindow();
        ASSERT_NE(window->systemHandle, 0u);
        auto* object = new OWN_WINDOW_OBJECT(5, 3, 10);
        c.add(window, object);
        Pump();
        ExpectShown(window, object);
        // Nothing else was current: the new object is, and it has the keyboard.
        EXPECT_EQ(window->Current(), object);
        EXPECT_EQ(system_.QueryFocus(), object->systemHandle);

        auto* second = new OWN_WINDOW_OBJECT(5, 6, 10);
        c.add(window, second);
        Pump();
        ExpectShown(window, second);
        EXPECT_EQ(window->Current(), object) << "a later object does not take over";
        const UI_REGION& r = second->actualRegion;
        Click(window->systemHandle, r.left + 4, r.top + 4);
        EXPECT_TRUE(second->Saw(host::MSG_BUTTON1_DOWN));
        EXPECT_EQ(window->Current(), second);
        manager_.HandleEvent(UI_EVENT(EV_CLOSE));
        Pump();
        ASSERT_EQ(manager_.First(), nullptr);
    }
}

TEST_F(LiveWindow, AFlagChangeOnAShownWindowBuildsItAgain) {
    UIW_WINDOW* behind = ShowWindow();
    UIW_WINDOW* window = ShowWindow();
    auto* object = new OWN_WINDOW_OBJECT(5, 3, 10);
    window->AddObject(object);
    Pump();
    ExpectFramed(window);
    const host::Handle oldFrame = window->frameHandle;
    // The user moved it: it is built again where it stands.
    ASSERT_TRUE(system_.Move(oldFrame, 100, 90));
    const host::WindowRect moved = system_.QueryRect(oldFrame);

    struct Case {
        const char* label;
        UIW_WINDOW* changed;
    } cases[] = {{"the front window", window}, {"a window behind", behind}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::uint16_t noWrap = WF_NO_WRAP;
        c.changed->Query(Q_SET_FLAGS, &noWrap, ID_WINDOW);
        c.changed->Query(Q_FLAGS_CHANGED, nullptr, 0);
        Pump();
        EXPECT_EQ(c.changed->state & ST_REBUILD, 0);
        ASSERT_NE(c.changed->frameHandle, 0u);
        EXPECT_TRUE(system_.IsVisible(c.changed->frameHandle));
        // The manager's order holds, on the screen too.
        EXPECT_EQ(manager_.First(), window);
        EXPECT_EQ(system_.QueryActiveWindow(), window->frameHandle);
    }
    EXPECT_FALSE(system_.IsWindow(oldFrame));
    const host::WindowRect rebuilt = system_.QueryRect(window->frameHandle);
    EXPECT_EQ(rebuilt.left, moved.left);
    EXPECT_EQ(rebuilt.top, moved.top);
    EXPECT_EQ(rebuilt.right, moved.right);
    EXPECT_EQ(rebuilt.bottom, moved.bottom);
    ExpectFramed(window);
    ExpectShown(window, object);
    EXPECT_EQ(window->Current(), object);
    // As on the window's first showing: the keyboard is in its current object.
    EXPECT_EQ(system_.QueryFocus(), object->systemHandle);
    const UI_REGION& r = object->actualRegion;
    object->messages.clear();
    Click(window->systemHandle, r.left + 4, r.top + 4);
    EXPECT_TRUE(object->Saw(host::MSG_BUTTON1_DOWN));
}

TEST_F(LiveWindow, ABarBuiltAgainKeepsItsStripOfTheClient) {
    auto* window = new UIW_WINDOW(2, 2, 40, 12);
    window->AddObject(new TITLE_DECORATION);
    auto* bar = new BAR;
    window->AddObject(bar);
    manager_.AddObject(window);
    Pump();
    ASSERT_NE(bar->systemHandle, 0u);
    const host::WindowRect before = system_.QueryRect(bar->systemHandle);
    EXPECT_EQ(bar->actualRegion.top, 0);
    EXPECT_EQ(before.top - before.bottom, BAR::BAR_HEIGHT);

    bar->Query(Q_FLAGS_CHANGED, nullptr, 0);
    Pump();
    ASSERT_NE(bar->systemHandle, 0u);
    const host::WindowRect after = system_.QueryRect(bar->systemHandle);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    // What is left of the client is what it was: an object added now goes right under the bar.
    auto* object = new OWN_WINDOW_OBJECT(0, 0, 10);
    window->AddObject(object);
    Pump();
    EXPECT_EQ(object->actualRegion.top, BAR::BAR_HEIGHT + display_.spaceAbove);
    ExpectShown(window, object);
}

} // namespace
