// Buttons and decorations driven as a person would on the headless host: clicks and keys go in
// through the host's input and come out through the window manager, and what the buttons did
// is read from their state, their user functions, the event manager and the screen.
#include "controls/button.hpp"
#include "controls/decoration_buttons.hpp"
#include "controls/icon.hpp"
#include "controls/object_table.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/frame.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs library windows on a 640 x 480 in-memory screen and checks buttons, frame decorations,
// icons and a stored window by what injected input does to them. Show or an input helper queues
// host messages, and Pump turns them into library events and hands them straight to the window
// manager. Record, given to buttons as their user function, notes its calls in a shared log that
// Selections counts for one object. Events that buttons post themselves stay in the event manager
// until a test fetches them. Time is the host clock's and moves when a test advances it, so double
// clicks and repeats come out the same on each run.
struct CALL {
    UI_WINDOW_OBJECT* object;
    EVENT_TYPE ccode;
};
// Shared by the tests because a user function is a plain function without a fixture. The fixture's
// constructor empties it, and a test that builds several windows in a row must empty it between
// them.
std::vector<CALL> calls;

// Logs each call whatever its code, not just selections, and hands the code back unchanged as its
// answer.
EVENT_TYPE Record(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    calls.push_back({object, ccode});
    return ccode;
}

// Adds 1 for a logged call that has both this object and EV_SELECT. The object is compared by
// address and never read, so this also works for a button that has been deleted.
int Selections(UI_WINDOW_OBJECT* object) {
    int count = 0;
    for (const CALL& c : calls)
        count += c.object == object && c.ccode == EV_SELECT;
    return count;
}

// Each test gets its own screen, clock, event manager and window manager, so no window, capture or
// timer carries over from one test to the next.
class ButtonScreenTest : public ::testing::Test {
protected:
    ButtonScreenTest()
        : headless_(new host::HeadlessBackend),
          system_(std::unique_ptr<host::Backend>(headless_), host::Size{640, 480}),
          display_(&system_), events_(&display_), manager_(&display_, &events_) {
        // The log outlives the fixture; calls left by an earlier test could otherwise be counted
        // for a new button that got the same address.
        calls.clear();
    }

    // The manager takes the window first; pumping then lets the creation and paint messages
    // through, so handles, regions and pixels can be checked on return.
    void Show(UIW_WINDOW* window) {
        manager_.AddObject(window);
        Pump();
    }
    // Runs until the host is idle or has no message to give. It bypasses the event manager's
    // queue, which is why an event posted by a button is still there for a test to Get afterwards.
    void Pump() {
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_.HandleEvent(EventFromHostMessage(message, system_));
    }
    // Screen device coordinates of a point in library coordinates of a host window.
    host::Point Device(host::Handle window, int x, int y) const {
        // Library y runs down from the window's top, host y runs up from its bottom, so y is
        // flipped within the window, mapped to the desktop, and flipped again for the screen. For
        // a window 20 high whose bottom is at desktop y 100, y 0 becomes 19, then 119, then 479 -
        // 119 = 360.
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, host::Point{x, size.height - 1 - y});
        // The 480 is the screen height given to system_ in the constructor; the two must change
        // together.
        return {desktop.x, 480 - 1 - desktop.y};
    }
    // Needs an object with a host window of its own, since both the size and the mapping come from
    // its systemHandle.
    host::Point Middle(UI_WINDOW_OBJECT* object) const {
        const host::Size size = system_.QuerySize(object->systemHandle);
        return Device(object->systemHandle, size.width / 2, size.height / 2);
    }
    void Mouse(host::InputKind kind, host::Point at) {
        host::InputEvent input;
        input.kind = kind;
        input.position = at;
        // The input carries the simulated time, so the gap between two presses is exactly what the
        // test advanced the clock by.
        input.time = system_.HostClock().Now();
        system_.InjectInput(input);
        Pump();
    }
    // Press and release are pumped separately, so the button has handled the press before the
    // release arrives. The clock advance at the end is not pumped: a timer that falls due in it is
    // served by the next Pump.
    void Click(UI_WINDOW_OBJECT* object) {
        Mouse(host::InputKind::ButtonDown, Middle(object));
        Mouse(host::InputKind::ButtonUp, Middle(object));
        // Apart enough that the next click is not a double click.
        system_.HostClock().Advance(2000);
    }
    // Press and release are both queued before the pump, so one call stands for one complete
    // keystroke.
    void Key(std::uint8_t scanCode) {
        host::InputEvent input;
        input.kind = host::InputKind::Key;
        input.key.scanCode = scanCode;
        system_.InjectInput(input);
        input.key.up = true;
        system_.InjectInput(input);
        Pump();
    }

    // The members are initialised in this order, and each later one is built on the earlier ones;
    // destruction runs the other way. system_ owns the backend through its unique_ptr, so this
    // plain pointer must not be deleted.
    host::HeadlessBackend* headless_;
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    UI_WINDOW_MANAGER manager_;
};

TEST_F(ButtonScreenTest, AClickSelectsOnReleaseOverTheButtonOnly) {
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    auto* push = new UIW_BUTTON(2, 2, 12, "~Push", BF_NO_TOGGLE, OF_NO_FLAGS, Record);
    auto* twice = new UIW_BUTTON(2, 4, 12, "Twice", BF_DOUBLE_CLICK, OF_NO_FLAGS, Record);
    window->AddObject(push);
    window->AddObject(twice);
    Show(window);
    ASSERT_NE(push->systemHandle, 0u) << "a button is a host button control";

    Click(push);
    // An ASSERT, because the later checks count on from this one selection.
    ASSERT_EQ(Selections(push), 1);
    EXPECT_FALSE(push->buttonStatus & BS_PRESSED);
    EXPECT_FALSE(push->state & ST_SELECTED) << "BF_NO_TOGGLE";

    // Pressed, then released away from it: no selection, and the press is over.
    Mouse(host::InputKind::ButtonDown, Middle(push));
    // Checked between press and release, while the button is still held.
    EXPECT_TRUE(push->buttonStatus & BS_PRESSED);
    Mouse(host::InputKind::ButtonUp, Device(window->systemHandle, 300, 150));
    EXPECT_EQ(Selections(push), 1);
    EXPECT_FALSE(push->buttonStatus & BS_PRESSED);
    // A button that kept the capture would go on receiving the pointer input meant for other
    // windows.
    EXPECT_NE(system_.QueryCapture(), push->systemHandle);

    // The selection key on the current button (it has the focus since the click).
    const int before = Selections(push);
    Key(host::SC_SPACE);
    EXPECT_EQ(Selections(push), before + 1);

    // A double-click button ignores one click and takes a double click.
    system_.HostClock().Advance(2000);
    // Click leaves 2000 ms behind it, so this lone click cannot pair up with the press that
    // follows.
    Click(twice);
    EXPECT_EQ(Selections(twice), 0);
    Mouse(host::InputKind::ButtonDown, Middle(twice));
    Mouse(host::InputKind::ButtonUp, Middle(twice));
    // 50 ms between the two clicks is short enough to make them a double click.
    system_.HostClock().Advance(50);
    Mouse(host::InputKind::ButtonDown, Middle(twice));
    Mouse(host::InputKind::ButtonUp, Middle(twice));
    // The count covers the lone click and the pair together, so the double click selects once, not
    // once per press.
    EXPECT_EQ(Selections(twice), 1);
}

// One row of the table: the flags to build the two buttons with, and the marks expected after each
// of the three clicks.
struct MARK_CASE {
    const char* name;
    std::uint16_t windowFlags;
    std::uint16_t buttonFlags;
    // ST_SELECTED of the first and second button after clicking first, first, second.
    bool afterFirst[2];
    bool afterSecond[2];
    bool afterThird[2];
};

TEST_F(ButtonScreenTest, CheckBoxesToggleAndRadioButtonsClearTheirSiblings) {
    // The second click, again on the first button, tells the modes apart: with multiple select it
    // clears the mark (1 to 0), with single select the mark stays. The third click shows whether a
    // sibling is cleared. Check boxes in a single-select window are expected to act just like
    // radio buttons.
    const MARK_CASE cases[] = {
        {"check boxes, multiple select", WF_MULTIPLE_SELECT, BF_CHECK_BOX, {1, 0}, {0, 0}, {0, 1}},
        {"radio buttons, single select", 0, BF_RADIO_BUTTON, {1, 0}, {1, 0}, {0, 1}},
        {"check boxes, single select", 0, BF_CHECK_BOX, {1, 0}, {1, 0}, {0, 1}},
    };
    for (const MARK_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons of the previous row are deleted, and new ones may get the same addresses, so
        // old entries could be counted for them.
        calls.clear();
        auto* window = new UIW_WINDOW(2, 2, 40, 10);
        // Set before the buttons are added and the window is shown, so the selection mode is in
        // place when they join.
        window->windowFlags = c.windowFlags;
        UIW_BUTTON* buttons[2] = {
            new UIW_BUTTON(2, 2, 12, "One", c.buttonFlags, OF_NO_FLAGS, Record),
            new UIW_BUTTON(2, 4, 12, "Two", c.buttonFlags, OF_NO_FLAGS, Record)};
        window->AddObject(buttons[0]);
        window->AddObject(buttons[1]);
        Show(window);
        // The rows decay to pointers, so expected[step][b] reads the mark of button b after click
        // number step.
        const bool* expected[] = {c.afterFirst, c.afterSecond, c.afterThird};
        UIW_BUTTON* order[] = {buttons[0], buttons[0], buttons[1]};
        for (int step = 0; step < 3; ++step) {
            Click(order[step]);
            for (int b = 0; b < 2; ++b)
                EXPECT_EQ((buttons[b]->state & ST_SELECTED) != 0, expected[step][b])
                    << "step " << step << " button " << b;
        }
        // Two even where the second click leaves the mark as it was: the user function is called
        // for the click, not for a change of state.
        EXPECT_EQ(Selections(buttons[0]), 2);
        EXPECT_EQ(Selections(buttons[1]), 1);
        // Subtracting takes the window out of the manager's list and leaves it to the caller to
        // delete. The pump then clears what the removal left in the host's queue before the next
        // row builds its window.
        manager_.SubtractObject(window);
        delete window;
        Pump();
    }
}

TEST_F(ButtonScreenTest, TheMarkIsDrawnFromTheSelectedState) {
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    window->windowFlags = WF_MULTIPLE_SELECT;
    auto* box = new UIW_BUTTON(2, 2, 12, "", BF_CHECK_BOX);
    window->AddObject(box);
    Show(window);
    const host::Size size = system_.QuerySize(box->systemHandle);
    // The middle of the mark's box.
    const int side = std::max(std::min(size.height - 4, 12), 4);
    // The side is the control's height less 4, held between 4 and 12. A control 20 high gives 12,
    // so the sample is at x = 2 + 6 = 8 and y = 10; one 10 high gives 6 and x = 5.
    const host::Point inside = Device(box->systemHandle, 2 + side / 2, size.height / 2);
    const host::Color black = host::StandardColor(host::BLACK);
    // Without this check a pixel that was black from the start would pass for a drawn mark.
    EXPECT_NE(system_.Screen().Pixel(inside.x, inside.y), black);
    Click(box);
    ASSERT_TRUE(box->state & ST_SELECTED);
    Pump();
    EXPECT_EQ(system_.Screen().Pixel(inside.x, inside.y), black);
}

TEST_F(ButtonScreenTest, ASendMessageButtonPostsItsEvent) {
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    // The last argument is the type of the event to post. There is no user function here, so the
    // posted event is the evidence of the click.
    auto* sender = new UIW_BUTTON(2, 2, 12, "Send", BF_SEND_MESSAGE | BF_NO_TOGGLE, OF_NO_FLAGS,
                                  nullptr, 5000);
    auto* closer = new UIW_BUTTON(2, 4, 12, "Close", BF_SEND_MESSAGE | BF_NO_TOGGLE, OF_NO_FLAGS,
                                  nullptr, EV_CLOSE);
    window->AddObject(sender);
    window->AddObject(closer);
    Show(window);
    Click(sender);
    UI_EVENT event;
    // Get answers 0 when it has filled in an event; Q_NO_BLOCK keeps the test from hanging if the
    // button posted nothing.
    ASSERT_EQ(events_.Get(event, Q_NO_BLOCK | Q_NO_POLL), 0);
    EXPECT_EQ(event.type, 5000);
    // For a type that is no window command, the data names the button that sent it.
    EXPECT_EQ(event.data, sender);

    // A window command names the window, and the window manager acts on it.
    Click(closer);
    // The next event in the queue must be the close command, so this also shows that the first
    // click left nothing more behind.
    ASSERT_EQ(events_.Get(event, Q_NO_BLOCK | Q_NO_POLL), 0);
    EXPECT_EQ(event.type, EV_CLOSE);
    EXPECT_EQ(event.data, window);
    // The test plays the application's main loop here: the window stays open until the fetched
    // event is handed to the manager.
    manager_.HandleEvent(event);
    EXPECT_EQ(manager_.First(), nullptr);
}

TEST_F(ButtonScreenTest, EnterSelectsTheDefaultButtonAndFocusMovesTheEmphasis) {
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    auto* other = new UIW_BUTTON(2, 2, 12, "Other", BF_NO_TOGGLE, OF_NO_FLAGS, Record);
    auto* ok = new UIW_BUTTON(2, 4, 12, "OK", BF_NO_TOGGLE | BF_DEFAULT, OF_NO_FLAGS, Record);
    auto* box = new UIW_BUTTON(2, 6, 12, "Box", BF_CHECK_BOX, OF_NO_FLAGS, Record);
    window->AddObject(other);
    window->AddObject(ok);
    window->AddObject(box);
    Show(window);
    // BF_DEFAULT is the fixed choice the window answers with; BS_DEFAULT is the emphasis shown at
    // the moment, which the focus can move to another button.
    ASSERT_EQ(window->Query(Q_GET_DEFAULT_BUTTON, nullptr, 0), ok);
    EXPECT_TRUE(ok->buttonStatus & BS_DEFAULT);

    Key(host::SC_ENTER);
    EXPECT_EQ(Selections(ok), 1);
    EXPECT_EQ(Selections(other), 0);

    // The focus on another push button takes the emphasis; a check box does not.
    Mouse(host::InputKind::ButtonDown, Middle(other));
    // Checked while the button is still down: the emphasis moves with the focus on the press, not
    // with the selection on release.
    EXPECT_TRUE(other->buttonStatus & BS_DEFAULT);
    EXPECT_FALSE(ok->buttonStatus & BS_DEFAULT);
    Mouse(host::InputKind::ButtonUp, Middle(other));
    system_.HostClock().Advance(2000);
    Click(box);
    // The check box has the focus now but takes no emphasis, so it falls back to the button built
    // with BF_DEFAULT.
    EXPECT_FALSE(other->buttonStatus & BS_DEFAULT);
    EXPECT_FALSE(box->buttonStatus & BS_DEFAULT);
    EXPECT_TRUE(ok->buttonStatus & BS_DEFAULT);
}

TEST_F(ButtonScreenTest, AutoRepeatRepeatsWhileHeldStillAndEndsWithThePress) {
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    auto* repeat =
        new UIW_BUTTON(2, 2, 12, "More", BF_AUTO_REPEAT | BF_NO_TOGGLE, OF_NO_FLAGS, Record);
    window->AddObject(repeat);
    Show(window);
    // Both points are worked out once, up front, because the button is deleted before the last
    // release is injected.
    const host::Point at = Middle(repeat);
    const host::Point away = Device(window->systemHandle, 1, 1);
    // repeatDelay counts in units of 10 ms and the clock in milliseconds, so a value of 50 would
    // give 500.
    const std::uint32_t delay = static_cast<std::uint32_t>(UIW_BUTTON::repeatDelay) * 10;
    // Time passes with the pointer held still: the clock moves in small steps, as it does.
    auto hold = [&](std::uint32_t milliseconds) {
        // The last step is cut to what remains, so the total is exact: hold(499) makes 99 steps of
        // 5 and one of 4. Pumping after each step lets a timer be served close to when it falls
        // due instead of after one long jump.
        for (std::uint32_t passed = 0; passed < milliseconds; passed += 5) {
            system_.HostClock().Advance(std::min<std::uint32_t>(5, milliseconds - passed));
            Pump();
        }
    };

    Mouse(host::InputKind::ButtonDown, at);
    EXPECT_EQ(Selections(repeat), 1) << "selected once on the press";
    EXPECT_EQ(system_.QueryCapture(), repeat->systemHandle);
    hold(delay - 1);
    EXPECT_EQ(Selections(repeat), 1) << "not before the delay";
    // This one millisecond completes the first delay, which pins the repeat to the exact tick.
    hold(1);
    EXPECT_EQ(Selections(repeat), 2) << "held still, it repeats after the delay";
    hold(3 * delay);
    // Two so far, plus one for each of the three delays.
    EXPECT_EQ(Selections(repeat), 5) << "and again at every delay";
    Mouse(host::InputKind::PointerMove, at);
    EXPECT_EQ(Selections(repeat), 5) << "moves are no repeats";

    // Held off the button it waits; back on it, it goes on.
    Mouse(host::InputKind::PointerMove, away);
    hold(2 * delay);
    EXPECT_EQ(Selections(repeat), 5);
    Mouse(host::InputKind::PointerMove, at);
    // One full delay back on the button gives one repeat, 5 to 6; the two delays spent off it are
    // not made up for.
    hold(delay);
    EXPECT_EQ(Selections(repeat), 6);

    // Released: later time selects nothing, and the release itself does not.
    Mouse(host::InputKind::ButtonUp, at);
    EXPECT_EQ(Selections(repeat), 6);
    hold(10 * delay);
    EXPECT_EQ(Selections(repeat), 6);
    EXPECT_NE(system_.QueryCapture(), repeat->systemHandle);
    // Holds for the whole host, not just this button, so no other timer may be running in this
    // test.
    EXPECT_EQ(system_.NextTimerDue(), std::nullopt) << "the repeat timer stopped";

    // Held again, then the capture goes elsewhere: the repeat ends.
    system_.HostClock().Advance(2000);
    Mouse(host::InputKind::ButtonDown, at);
    ASSERT_EQ(Selections(repeat), 7);
    // Taking the capture away must end the press even though the pointer is still over the button
    // and the mouse button is still down.
    system_.SetCapture(window->systemHandle);
    hold(10 * delay);
    EXPECT_EQ(Selections(repeat), 7);
    EXPECT_FALSE(repeat->buttonStatus & BS_PRESSED);
    system_.ReleaseCapture();
    // Brings the simulated mouse button up again so that the next press is a new one. It must add
    // no selection, or the final count of 8 would be off.
    Mouse(host::InputKind::ButtonUp, at);

    // Held again, then destroyed: neither the capture nor the timer outlives it.
    system_.HostClock().Advance(2000);
    Mouse(host::InputKind::ButtonDown, at);
    // Kept because the capture must be checked against it and the object is about to go.
    const host::Handle held = repeat->systemHandle;
    ASSERT_EQ(system_.QueryCapture(), held);
    // The repeat timer has id 1 on the button's own window.
    ASSERT_TRUE(system_.IsTimerRunning(held, 1));
    window->SubtractObject(repeat);
    delete repeat;
    EXPECT_EQ(system_.QueryCapture(), host::NO_WINDOW);
    // A timer left running would go on sending messages for a window that no longer exists.
    EXPECT_EQ(system_.NextTimerDue(), std::nullopt);
    hold(3 * delay);
    Mouse(host::InputKind::ButtonUp, at);
    EXPECT_EQ(Selections(repeat), 8) << "only the press of the last hold";
}

TEST_F(ButtonScreenTest, DecorationsBecomeTheFrameAndItsCloseBoxClosesTheWindow) {
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    window->AddObject(new UIW_BORDER);
    window->AddObject(new UIW_MAXIMIZE_BUTTON);
    window->AddObject(new UIW_MINIMIZE_BUTTON);
    window->AddObject(new UIW_SYSTEM_BUTTON);
    window->AddObject(new UIW_TITLE("Quarterly figures"));
    auto* inside = new UIW_BUTTON(0, 0, 12, "First", BF_NO_TOGGLE);
    window->AddObject(inside);
    Show(window);
    ASSERT_NE(window->frameHandle, 0u);
    EXPECT_EQ(system_.QueryText(window->frameHandle), "Quarterly figures");

    // The decorations take no part of the client: the first object sits at its corner.
    EXPECT_EQ(inside->actualRegion.left, 0);

    // Text pixels in the title bar where the title is drawn.
    const std::uint32_t frameFlags = static_cast<std::uint32_t>(
        system_.SendMessage(window->frameHandle, host::MSG_FRAME_QUERY_FLAGS, 0));
    // Compared with the full mask because FF_STANDARD combines several bits; a plain test for
    // non-zero would pass with just one of them set.
    EXPECT_EQ(frameFlags & host::FF_STANDARD, host::FF_STANDARD);
    // The layout's rectangles count from the frame's top left corner with y downwards, as screen
    // pixels do, so adding the origin below is enough to place them.
    const host::FrameLayout layout = host::LayOutShownFrame(system_, window->frameHandle);
    const host::Point origin = Device(window->frameHandle, 0, 0);
    const host::Color textColor = host::Theme::Get(host::SystemColor::ActiveTitleText);
    int textPixels = 0;
    for (int y = layout.title.top; y < layout.title.bottom; ++y)
        for (int x = layout.title.left; x < layout.title.right; ++x)
            textPixels += system_.Screen().Pixel(origin.x + x, origin.y + y) == textColor;
    // A loose lower bound: it shows that text was drawn without tying the test to the exact shapes
    // of the letters.
    EXPECT_GT(textPixels, 20);

    // A new title goes to the frame.
    window->Query(Q_SET_TEXT, const_cast<char*>("Annual figures"), 0);
    EXPECT_EQ(system_.QueryText(window->frameHandle), "Annual figures");

    // The close box (the system button's short cut to the menu's Close), clicked.
    const host::Point close{origin.x + (layout.close.left + layout.close.right) / 2,
                            origin.y + (layout.close.top + layout.close.bottom) / 2};
    Mouse(host::InputKind::ButtonDown, close);
    Mouse(host::InputKind::ButtonUp, close);
    // No event had to be fetched and passed on here: the frame's close goes through the host
    // messages that Pump delivers, unlike the posted EV_CLOSE of a send-message button.
    EXPECT_EQ(manager_.First(), nullptr) << "the window is closed";
}

TEST_F(ButtonScreenTest, BitmapButtonsAndIconsShowTheirImages) {
    // 8 x 8 images: red on the button, blue on the icon, a transparent corner on each.
    std::uint8_t red[64];
    std::uint8_t blue[64];
    std::fill(std::begin(red), std::end(red), std::uint8_t{host::RED});
    std::fill(std::begin(blue), std::end(blue), std::uint8_t{host::BLUE});
    // One byte is one pixel, a colour index, and 255 leaves the pixel transparent. Element 0 is
    // the top left pixel, the corner checked below.
    red[0] = blue[0] = 255;
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    auto* button = new UIW_BUTTON(2, 2, 12, "", BF_NO_TOGGLE);
    button->SetBitmap(8, 8, red);
    auto* icon = new UIW_ICON(20, 2, nullptr);
    icon->SetIcon(8, 8, blue);
    window->AddObject(button);
    window->AddObject(icon);
    Show(window);

    const host::Size size = system_.QuerySize(button->systemHandle);
    // The image is centred in the button. In one 96 wide it starts at (96 - 8) / 2 = 44, and
    // adding 4 lands in its middle at 48.
    const int left = (size.width - 8) / 2;
    const int top = (size.height - 8) / 2;
    const host::Point middle = Device(button->systemHandle, left + 4, top + 4);
    EXPECT_EQ(system_.Screen().Pixel(middle.x, middle.y), host::StandardColor(host::RED));
    const host::Point corner = Device(button->systemHandle, left, top);
    EXPECT_NE(system_.Screen().Pixel(corner.x, corner.y), host::StandardColor(host::RED));

    const UI_REGION& r = icon->actualRegion;
    // The icon is looked up through its region in the parent window's client, while the button
    // above is mapped through its own host window.
    const host::Point inside = Device(window->systemHandle, r.left + 4, r.top + 4);
    EXPECT_EQ(system_.Screen().Pixel(inside.x, inside.y), host::StandardColor(host::BLUE));
    const host::Point iconCorner = Device(window->systemHandle, r.left, r.top);
    EXPECT_EQ(system_.Screen().Pixel(iconCorner.x, iconCorner.y),
              host::Theme::Get(host::SystemColor::Window));
}

TEST_F(ButtonScreenTest, ASystemButtonWithItsOwnMenuPutsItsCommandsInTheFrame) {
    // The entry with a null text ends the table. The middle entry is no window command, so it is
    // expected to be left out of the frame's menu.
    const UI_ITEM items[] = {
        {EV_MAXIMIZE, nullptr, "Ma~ximize", 0},
        {5000, nullptr, "~Not a window command", 0},
        {EV_CLOSE, nullptr, "~Close", 0},
        {0, nullptr, nullptr, 0},
    };
    auto* window = new UIW_WINDOW(2, 2, 40, 10);
    window->AddObject(new UIW_SYSTEM_BUTTON(items));
    Show(window);
    std::vector<host::SystemMenuItem> shown;
    // The frame fills the vector through the address passed as the parameter. A sent message is
    // answered before the call returns, so a local vector will do.
    system_.SendMessage(window->frameHandle, host::MSG_FRAME_QUERY_SYSTEM_ITEMS,
                        reinterpret_cast<host::Param>(&shown));
    // The host keeps its separators (it removes items by command only).
    std::erase_if(shown, [](const host::SystemMenuItem& item) { return item.command == 0; });
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].command, host::SC_MAXIMIZE_WINDOW);
    EXPECT_EQ(shown[0].text, "Ma~ximize");
    EXPECT_EQ(shown[1].command, host::SC_CLOSE_WINDOW);
    EXPECT_EQ(shown[1].text, "~Close");

    // The generic system button leaves the frame's own items.
    auto* generic = new UIW_WINDOW(2, 2, 40, 10);
    generic->AddObject(new UIW_SYSTEM_BUTTON);
    Show(generic);
    std::vector<host::SystemMenuItem> own;
    system_.SendMessage(generic->frameHandle, host::MSG_FRAME_QUERY_SYSTEM_ITEMS,
                        reinterpret_cast<host::Param>(&own));
    // Separators are not removed here; the point is just that the frame's menu was not cut down to
    // a list like the one above.
    EXPECT_GT(own.size(), 2u);
}

TEST_F(ButtonScreenTest, AStoredWindowWithATitleShowsItInTheTitleBar) {
    // A storage without a file name, kept in memory, so the test leaves nothing on disk.
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    {
        // The inner scope destroys this window before the record is read, so what is shown later
        // comes from the storage alone.
        UIW_WINDOW built(0, 0, 30, 8);
        built.AddObject(new UIW_BORDER);
        built.AddObject(new UIW_TITLE("Stored title"));
        ASSERT_EQ(built.StoreRecord("titled", &storage, nullptr, VSK_LibraryObjectTable(), nullptr),
                  0);
    }
    auto* window = new UIW_WINDOW("titled", &storage, nullptr, VSK_LibraryObjectTable(), nullptr);
    // Stops here with the reader's own text if the record could not be read; the checks on the
    // frame would mean nothing then.
    ASSERT_FALSE(window->state & ST_READ_ERROR) << window->ReadErrorText();
    Show(window);
    ASSERT_NE(window->frameHandle, 0u);
    EXPECT_EQ(system_.QueryText(window->frameHandle), "Stored title");
    const std::uint32_t frameFlags = static_cast<std::uint32_t>(
        system_.SendMessage(window->frameHandle, host::MSG_FRAME_QUERY_FLAGS, 0));
    // The flags follow from the stored children: the title gives the title bar and the border
    // gives the size border.
    EXPECT_TRUE(frameFlags & host::FF_TITLE_BAR);
    EXPECT_TRUE(frameFlags & host::FF_SIZE_BORDER);
    EXPECT_FALSE(frameFlags & host::FF_SYSTEM_MENU) << "no system button stored";
}

} // namespace
