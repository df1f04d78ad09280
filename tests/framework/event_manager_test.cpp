// The event manager on a headless host: host messages taken into the queue and the order they
// come out in against the library's own events, waiting, and a full queue.
#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "framework/event_map.hpp"
#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace host;

constexpr std::uint32_t MSG_TEST = MSG_USER + 1;

Param Plain(WindowSystem& system, const Message& message) {
    return system.DefaultProcedure(message);
}

class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() {
        display_.hostSystem = &system_;
        system_.PaintAll(); // the desktop starts dirty
    }

    // The type of an event, or its host message number for a platform event.
    static int What(const UI_EVENT& event) {
        return event.type == EV_SYSTEM ? static_cast<int>(event.message) : event.type;
    }
    int Next(int flags = Q_NO_BLOCK) {
        UI_EVENT event;
        return manager_.Get(event, flags) == 0 ? What(event) : -2;
    }
    // A visible 20 x 20 window of a class that does nothing.
    Handle PlainWindow() {
        WindowClass windowClass;
        windowClass.name = "Plain";
        windowClass.procedure = Plain;
        system_.RegisterClass(windowClass);
        WindowDefinition definition;
        definition.className = "Plain";
        definition.width = 20;
        definition.height = 20;
        definition.style = WS_VISIBLE;
        return system_.CreateWindow(definition);
    }

    WindowSystem system_{std::make_unique<HeadlessBackend>(), Size{320, 200}};
    UI_DISPLAY display_{0, "Linux", "host"};
    UI_EVENT_MANAGER manager_{&display_};
};

TEST_F(EventManagerTest, HostMessagesOvertakeEventsPutAtTheEnd) {
    manager_.Put(UI_EVENT(101), Q_END);
    manager_.Put(UI_EVENT(102), Q_END);
    system_.PostMessage(NO_WINDOW, MSG_TEST, 1, 2);
    EXPECT_EQ(Next(), static_cast<int>(MSG_TEST));
    EXPECT_EQ(Next(), 101);
    EXPECT_EQ(Next(), 102) << "an idle host does not make up a quit ahead of queued events";
    EXPECT_EQ(Next(), static_cast<int>(MSG_QUIT)) << "it does when the queue is empty";
}

TEST_F(EventManagerTest, NoPollLeavesTheHostQueueAlone) {
    manager_.Put(UI_EVENT(101), Q_END);
    system_.PostMessage(NO_WINDOW, MSG_TEST, 1, 2);
    EXPECT_EQ(Next(Q_NO_POLL), 101);
    EXPECT_EQ(Next(Q_NO_POLL), -2) << "nothing to wait on: no spinning";
    Message waiting;
    ASSERT_TRUE(system_.PeekMessage(waiting, Removal::Keep));
    EXPECT_EQ(waiting.message, MSG_TEST);
    EXPECT_EQ(Next(0), static_cast<int>(MSG_TEST));
}

TEST_F(EventManagerTest, TheHostMessageIsConvertedWithItsParameters) {
    system_.PostMessage(NO_WINDOW, MSG_TEST, 0x1234, 0x5678);
    UI_EVENT event;
    ASSERT_EQ(manager_.Get(event, 0), 0);
    EXPECT_EQ(event.type, EV_SYSTEM);
    EXPECT_EQ(event.param1, 0x1234u);
    EXPECT_EQ(event.param2, 0x5678u);
}

// A host with nothing more to give (headless, no script) ends the wait with its quit, which
// the default map makes EV_EXIT: the main loop ends instead of waiting forever.
TEST_F(EventManagerTest, WaitingOnAnIdleHostEndsInExit) {
    UI_EVENT event;
    ASSERT_EQ(manager_.Get(event, 0), 0);
    EXPECT_EQ(event.message, static_cast<std::uint32_t>(MSG_QUIT));
    const std::int16_t chain[] = {1007, 18};
    EXPECT_EQ(MapEvent(_eventMapTable, event, chain, 2), EV_EXIT);
    EXPECT_EQ(manager_.busy, 0);
}

TEST_F(EventManagerTest, AFullQueueLeavesHostMessagesWaiting) {
    UI_EVENT_MANAGER small(&display_, 2);
    small.Put(UI_EVENT(101), Q_END);
    small.Put(UI_EVENT(102), Q_END);
    system_.PostMessage(NO_WINDOW, MSG_TEST, 0, 0);
    UI_EVENT event;
    ASSERT_EQ(small.Get(event, Q_NO_BLOCK), 0);
    EXPECT_EQ(event.type, 101);
    // Room again: the host message is taken now, ahead of the event put at the end.
    ASSERT_EQ(small.Get(event, Q_NO_BLOCK), 0);
    EXPECT_EQ(event.message, MSG_TEST);
    ASSERT_EQ(small.Get(event, Q_NO_BLOCK), 0);
    EXPECT_EQ(event.type, 102);
}

// The host makes a paint for a dirty window at every look; looking at the queue without taking
// from it must not fill the queue with copies of that paint.
TEST_F(EventManagerTest, APaintIsQueuedOncePerWindow) {
    const Handle window = PlainWindow();
    manager_.Put(UI_EVENT(101), Q_END);
    int paints = 0;
    for (int i = 0; i < 10; ++i) {
        UI_EVENT event;
        ASSERT_EQ(manager_.Get(event, Q_NO_BLOCK | Q_NO_DESTROY), 0);
    }
    for (UI_ELEMENT* element = manager_.QueueBlock().First(); element; element = element->Next()) {
        const UI_EVENT& queued = static_cast<UI_QUEUE_ELEMENT*>(element)->event;
        paints += queued.message == MSG_PAINT ? 1 : 0;
    }
    EXPECT_EQ(paints, 1);
    EXPECT_LT(manager_.QueueBlock().Count(), 10);
    system_.DestroyWindow(window);
}

TEST_F(EventManagerTest, KeysArriveConverted) {
    const Handle window = PlainWindow();
    system_.PaintAll();
    ASSERT_TRUE(system_.SetFocus(window));
    InputEvent key;
    key.kind = InputKind::Key;
    key.key = {SC_TAB, SHIFT_SHIFT, 9, false, false};
    system_.InjectInput(key);
    UI_EVENT event;
    ASSERT_EQ(manager_.Get(event, 0), 0);
    EXPECT_EQ(event.window, window);
    const std::int16_t chain[] = {13, 18};
    EXPECT_EQ(MapEvent(_eventMapTable, event, chain, 2), EV_PREVIOUS);
    system_.DestroyWindow(window);
}

// A keyboard driver with a hot key of its own: it takes F12 and leaves every other key.
class HOT_KEY_DRIVER : public UI_INPUT_DEVICE {
public:
    HOT_KEY_DRIVER() : UI_INPUT_DEVICE(98, DEVICE_ON) {}
    bool FilterKey(const UI_EVENT& key) override {
        seen.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(key.rawCode) >> 24));
        return seen.back() == SC_F12 && key.keyUp == 0;
    }
    std::vector<std::uint8_t> seen;
};

// The driver sees each key before it is handed out and takes its own: F12 never arrives, the
// keys around it do, in order; a driver that is off or disabled takes nothing.
TEST_F(EventManagerTest, AKeyFilterTakesItsKeysBeforeTheyAreHandedOut) {
    const Handle window = PlainWindow();
    system_.PaintAll();
    ASSERT_TRUE(system_.SetFocus(window));
    auto* driver = new HOT_KEY_DRIVER;
    manager_.AddDevice(driver);
    const auto press = [&](std::uint8_t scanCode) {
        InputEvent key;
        key.kind = InputKind::Key;
        key.key = {scanCode, SHIFT_NONE, 0, false, false};
        system_.InjectInput(key);
    };
    const auto delivered = [&] {
        std::vector<std::uint8_t> keys;
        UI_EVENT event;
        while (manager_.Get(event, Q_NO_BLOCK) == 0 && event.message != MSG_QUIT)
            if (event.message == MSG_KEY)
                keys.push_back(
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(event.rawCode) >> 24));
        return keys;
    };
    press(SC_A);
    press(SC_F12);
    press(SC_B);
    manager_.Put(UI_EVENT(EV_KEY, KeyRawCode(SC_F12)), Q_END); // not a host key: not offered
    EXPECT_EQ(delivered(), (std::vector<std::uint8_t>{SC_A, SC_B}));
    EXPECT_EQ(driver->seen, (std::vector<std::uint8_t>{SC_A, SC_F12, SC_B}));
    driver->deviceState = DEVICE_OFF;
    press(SC_F12);
    EXPECT_EQ(delivered(), (std::vector<std::uint8_t>{SC_F12}));
    driver->deviceState = DEVICE_ON;
    driver->enabled = 0;
    press(SC_F12);
    EXPECT_EQ(delivered(), (std::vector<std::uint8_t>{SC_F12}));
    EXPECT_EQ(driver->seen.size(), 3u);
    system_.DestroyWindow(window);
}

} // namespace
