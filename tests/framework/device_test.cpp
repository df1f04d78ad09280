// The input devices through the event manager: the sorted device list, the commands every
// device gets, and the mouse and cursor states as the host shows them.
#include "framework/display.hpp"
#include "framework/event_manager.hpp"
#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Kept as a constant because the pointer test needs it to turn a y counted from the top into one
// counted from the bottom.
constexpr int SCREEN_HEIGHT = 200;

// A device that records the commands it gets and answers a number of its own.
class RECORDER : public UI_INPUT_DEVICE {
public:
    // The type given here decides the commands the device gets. Two recorders may share a type,
    // and distinct answers then tell which one a result came from.
    RECORDER(int type, EVENT_TYPE answer) : UI_INPUT_DEVICE(type, DEVICE_ON), answer_(answer) {}
    EVENT_TYPE Event(const UI_EVENT& event) override {
        received.push_back(event.type);
        return answer_;
    }
    void Poll() override { ++polls; }
    // Types in order of arrival, including commands the manager sends by itself, such as
    // EV_INITIALIZE when the device is added.
    std::vector<EVENT_TYPE> received;
    int polls = 0;

private:
    EVENT_TYPE answer_;
};

// Members are built in declaration order and destroyed in reverse: the manager is built on the
// display and goes before it, and the display goes before the host system it points to.
class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() { display_.hostSystem = &system_; }

    // Owned by system_, which takes it through the unique_ptr below. This raw pointer only lets
    // tests read the backend, so it must be declared before system_ and never deleted here.
    host::HeadlessBackend* backend_ = new host::HeadlessBackend;
    host::WindowSystem system_{std::unique_ptr<host::Backend>(backend_),
                               host::Size{320, SCREEN_HEIGHT}};
    UI_DISPLAY display_{0, "Linux", "host"};
    UI_EVENT_MANAGER manager_{&display_};
};

TEST_F(DeviceTest, ListIsSortedByTypeAndEachDeviceIsListedOnce) {
    auto* cursor = new UID_CURSOR;
    auto* keyboard = new UID_KEYBOARD;
    auto* mouse = new UID_MOUSE;
    // Added as cursor, keyboard, mouse, so the order expected below can't come from insertion. The
    // repeated keyboard must not add a fourth entry.
    manager_.AddDevice(cursor);
    manager_.AddDevice(keyboard);
    manager_.AddDevice(mouse);
    manager_.AddDevice(keyboard);
    std::vector<int> types;
    for (UI_ELEMENT* element = manager_.First(); element; element = element->Next())
        types.push_back(static_cast<UI_INPUT_DEVICE*>(element)->deviceType);
    EXPECT_EQ(types, (std::vector<int>{EV_KEY, EV_MOUSE, EV_CURSOR}));
    EXPECT_EQ(keyboard->deviceState, DEVICE_ON);
    EXPECT_EQ(mouse->deviceState, DEVICE_ON);
    EXPECT_EQ(cursor->deviceState, DEVICE_OFF);
    EXPECT_EQ(mouse->display, &display_);
}

TEST_F(DeviceTest, CommandsReachTheDevicesOfTheirType) {
    auto* first = new RECORDER(EV_MOUSE, 1);
    auto* second = new RECORDER(EV_MOUSE, 2);
    auto* other = new RECORDER(EV_CURSOR, 3);
    manager_.AddDevice(first);
    manager_.AddDevice(second);
    manager_.AddDevice(other);
    EXPECT_EQ(first->received, (std::vector<EVENT_TYPE>{EV_INITIALIZE}));

    // Both mouse recorders get the command and the result is that of the later one: 1, then 2,
    // gives 2. With all devices the cursor recorder comes last and gives 3; with no device of the
    // type nothing answers, hence EV_NOT_HANDLED.
    EXPECT_EQ(manager_.SendToDevices(UI_EVENT(-5000), EV_MOUSE), 2) << "the last answer";
    EXPECT_EQ(manager_.SendToDevices(UI_EVENT(-5001), EV_ALL_DEVICES), 3);
    EXPECT_EQ(manager_.SendToDevices(UI_EVENT(-5002), EV_KEY), EV_NOT_HANDLED);
    EXPECT_EQ(first->received, (std::vector<EVENT_TYPE>{EV_INITIALIZE, -5000, -5001}));
    EXPECT_EQ(other->received, (std::vector<EVENT_TYPE>{EV_INITIALIZE, -5001}));

    // A Get polls every device, unless Q_NO_POLL.
    UI_EVENT event;
    // An event is queued before each Get. The first Get raises the poll counts to 1 and the second
    // must leave them there; a poll despite Q_NO_POLL would make them 2.
    manager_.Put(UI_EVENT(1), Q_END);
    manager_.Get(event, Q_NO_BLOCK);
    manager_.Put(UI_EVENT(1), Q_END);
    manager_.Get(event, Q_NO_POLL);
    EXPECT_EQ(first->polls, 1);
    EXPECT_EQ(other->polls, 1);

    manager_.SubtractDevice(other);
    EXPECT_EQ(other->received.back(), EV_DESTROY);
    EXPECT_EQ(manager_.SendToDevices(UI_EVENT(-5003), EV_CURSOR), EV_NOT_HANDLED);
    // Subtracting sends EV_DESTROY but leaves the object alive, as the read of its record above
    // shows, so the test deletes it.
    delete other;
}

TEST_F(DeviceTest, DisplayChangeReachesEveryDevice) {
    auto* device = new RECORDER(EV_KEY, 0);
    manager_.AddDevice(device);
    UI_DISPLAY replacement(0, "Linux", "host");
    manager_.SendToDevices(UI_EVENT(EV_DISPLAY_CHANGED, 0, &replacement), EV_ALL_DEVICES);
    EXPECT_EQ(manager_.display, &replacement);
    EXPECT_EQ(device->display, &replacement);
    // Without a display in its data the event detaches manager and devices. This also drops their
    // pointers to the local replacement, which is destroyed before the fixture's manager.
    manager_.SendToDevices(UI_EVENT(EV_DISPLAY_CHANGED), EV_ALL_DEVICES);
    EXPECT_EQ(manager_.display, nullptr);
    EXPECT_EQ(device->display, nullptr);
    // The change itself is not recorded, only what it turns into: EV_INITIALIZE on adding,
    // EV_INITIALIZE again for the replacement, EV_DESTROY when the display goes.
    EXPECT_EQ(device->received,
              (std::vector<EVENT_TYPE>{EV_INITIALIZE, EV_INITIALIZE, EV_DESTROY}));
    EXPECT_EQ(manager_.HostSystem(), nullptr);
}

TEST_F(DeviceTest, MouseShowsThePointerOfEachImage) {
    manager_.AddDevice(new UID_MOUSE);
    EXPECT_EQ(system_.QueryPointer(), host::SystemPointerId(host::SystemPointer::Wait))
        << "the mouse starts with the wait pointer";
    struct Case {
        EVENT_TYPE image;
        host::SystemPointer pointer;
    } cases[] = {
        {DM_VIEW, host::SystemPointer::Arrow},
        {DM_EDIT, host::SystemPointer::Text},
        {DM_WAIT, host::SystemPointer::Wait},
        {DM_MOVE, host::SystemPointer::Move},
        {DM_HORIZONTAL, host::SystemPointer::SizeWE},
        {DM_VERTICAL, host::SystemPointer::SizeNS},
        {DM_DIAGONAL_ULLR, host::SystemPointer::SizeNWSE},
        {DM_DIAGONAL_LLUR, host::SystemPointer::SizeNESW},
        // The designer's own: band, refused drop, welcome drops moving and copying.
        {DM_BAND, host::SystemPointer::Band},
        {DM_DROP_REFUSED, host::SystemPointer::Illegal},
        {DM_DROP_MOVE, host::SystemPointer::DropMove},
        {DM_DROP_COPY, host::SystemPointer::DropCopy},
        {DM_DROP_MOVE_MULTIPLE, host::SystemPointer::DropMove},
        {DM_DROP_COPY_MULTIPLE, host::SystemPointer::DropCopy},
        {DM_DROP_MOVE, host::SystemPointer::DropMove},
    };
    // The rows run in order on one mouse. The last row sets DM_DROP_MOVE again, and the checks
    // after the loop rely on that image still being current.
    for (const Case& c : cases) {
        EXPECT_EQ(manager_.DeviceState(EV_MOUSE, c.image), c.image);
        EXPECT_EQ(system_.QueryPointer(), host::SystemPointerId(c.pointer)) << c.image;
        // The host system's record and the backend's are checked separately, so a pointer that is
        // set but not passed on fails here.
        EXPECT_EQ(backend_->LastPointer(), c.pointer) << c.image;
    }
    // Codes past the images are no image.
    EXPECT_EQ(manager_.DeviceState(EV_MOUSE, DM_LAST - 1), DM_DROP_MOVE);
    EXPECT_EQ(backend_->LastPointer(), host::SystemPointer::DropMove);

    EXPECT_EQ(manager_.DeviceState(EV_MOUSE, DEVICE_OFF), DEVICE_OFF);
    EXPECT_EQ(manager_.DeviceState(EV_MOUSE, DEVICE_ON), -1210);
}

TEST_F(DeviceTest, MouseAppliesItsImageWhenItGetsADisplay) {
    // With no display there is no host to show the pointer on, so the device has to remember the
    // image until a display arrives.
    UI_EVENT_MANAGER detached(nullptr);
    auto* mouse = new UID_MOUSE;
    detached.AddDevice(mouse);
    EXPECT_EQ(detached.DeviceState(EV_MOUSE, DM_MOVE), DM_MOVE);
    EXPECT_EQ(system_.QueryPointer(), host::SystemPointerId(host::SystemPointer::Arrow));
    detached.SendToDevices(UI_EVENT(EV_DISPLAY_CHANGED, 0, &display_), EV_ALL_DEVICES);
    EXPECT_EQ(system_.QueryPointer(), host::SystemPointerId(host::SystemPointer::Move));
}

TEST_F(DeviceTest, MouseMovesTheHostPointerInLibraryCoordinates) {
    manager_.AddDevice(new UID_MOUSE);
    manager_.DeviceImage(EV_MOUSE, 40, 30);
    // The host takes the position when it takes the move; idle, it answers quit.
    host::Message message;
    // Removal is needed for the loop to advance, and the quit test ends it once the queue is idle.
    while (system_.PeekMessage(message, host::Removal::Remove) && message.message != host::MSG_QUIT)
        system_.DispatchMessage(message);
    // Library (40, 30) from the top left is desktop (40, 200 - 1 - 30) from the bottom left.
    EXPECT_EQ(system_.QueryPointerPosition().x, 40);
    EXPECT_EQ(system_.QueryPointerPosition().y, SCREEN_HEIGHT - 1 - 30);
}

TEST_F(DeviceTest, CursorKeepsImagePositionAndSize) {
    auto* cursor = new UID_CURSOR;
    manager_.AddDevice(cursor);
    EXPECT_EQ(manager_.DeviceState(EV_CURSOR, DEVICE_QUERY), DC_INSERT);
    EXPECT_EQ(manager_.DeviceState(EV_CURSOR, -1101), -1101);
    // Turning the cursor on answers with the image set before, not with DEVICE_ON; the state
    // itself is read from deviceState.
    EXPECT_EQ(manager_.DeviceState(EV_CURSOR, DEVICE_ON), -1101);
    EXPECT_EQ(cursor->deviceState, DEVICE_ON);
    manager_.DeviceImage(EV_CURSOR, 12, 7);
    EXPECT_EQ(cursor->position.x, 12);
    EXPECT_EQ(cursor->position.y, 7);
    // Region corners are inclusive: 11 - 10 + 1 = 2 wide and 20 - 5 + 1 = 16 high.
    manager_.SendToDevices(UI_EVENT(EV_SIZE, 0, UI_EVENT::REGION{10, 5, 11, 20}), EV_CURSOR);
    EXPECT_EQ(cursor->size.x, 2);
    EXPECT_EQ(cursor->size.y, 16);
    // A mouse image is not a cursor image.
    EXPECT_EQ(manager_.DeviceState(EV_CURSOR, DM_WAIT), -1101);
}

TEST_F(DeviceTest, KeyboardAnswersWithTheEventsType) {
    auto* keyboard = new UID_KEYBOARD;
    manager_.AddDevice(keyboard);
    EXPECT_EQ(manager_.SendToDevices(UI_EVENT(EV_REDISPLAY), EV_KEY), EV_REDISPLAY);
    // The answer is not the new state, so the switch to off is checked on the device.
    EXPECT_EQ(manager_.DeviceState(EV_KEY, DEVICE_OFF), DEVICE_QUERY);
    EXPECT_EQ(keyboard->deviceState, DEVICE_OFF);
}

} // namespace
