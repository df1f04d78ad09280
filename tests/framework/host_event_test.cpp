// Host messages as library events: key raw codes and characters, mouse button codes and
// positions, taken both from hand-made messages and from input the host routed itself.
#include "framework/host_event.hpp"
#include "host/backend/headless.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <iconv.h>

#include <memory>

namespace {

using namespace host;

// Converts host messages with EventFromHostMessage and compares the event's raw code, character,
// position and parameters with values written out by hand. The fixture registers a window class,
// opens one window on a headless system, and the tests pack keys or points into messages addressed
// to it. One test instead injects a press and takes the message from the host's queue, which ties
// the hand-made messages to what routing really delivers. The screen height matters, because host
// points count upwards from the bottom and event points downwards from the top.
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;

Message Make(Handle window, std::uint32_t number, Param param1, Param param2) {
    Message message;
    message.window = window;
    message.message = number;
    message.param1 = param1;
    message.param2 = param2;
    return message;
}

// Leaves all messages to the default handling, so the window adds no behaviour of its own to the
// tests.
Param Plain(WindowSystem& system, const Message& message) {
    return system.DefaultProcedure(message);
}

class HostEventTest : public ::testing::Test {
protected:
    HostEventTest() {
        WindowClass windowClass;
        windowClass.name = "Plain";
        windowClass.procedure = Plain;
        system_.RegisterClass(windowClass);
        WindowDefinition definition;
        definition.className = "Plain";
        // The window covers x 10 to 59 and y 20 to 59 from the bottom-left. The mouse test's
        // expected numbers and its injected press depend on this placement.
        definition.x = 10;
        definition.y = 20;
        definition.width = 50;
        definition.height = 40;
        definition.style = WS_VISIBLE;
        window_ = system_.CreateWindow(definition);
    }
    // The body runs before the members are destroyed, so system_ is still there to close the
    // window.
    ~HostEventTest() override { system_.DestroyWindow(window_); }

    UI_EVENT KeyEvent(const KeyInfo& key) {
        const Message message = Make(window_, MSG_KEY, PackKeyParam1(key), PackKeyParam2(key));
        return EventFromHostMessage(message, system_);
    }

    WindowSystem system_{std::make_unique<HeadlessBackend>(), Size{SCREEN_WIDTH, SCREEN_HEIGHT}};
    Handle window_ = NO_WINDOW;
};

// The raw code holds the scan code in its top byte and the shift state in its lowest: Q is 0x10
// and Alt is 8, giving 0x10000008, and Control with Alt gives 0x0C. A release keeps the raw code
// of the press and is told apart by keyUp, 0x40.
TEST_F(HostEventTest, KeysCarryScanCodeShiftStateAndRelease) {
    struct Case {
        KeyInfo key;
        std::uint32_t rawCode;
        std::int32_t keyUp;
    } cases[] = {
        {{SC_Q, SHIFT_ALT, 'q', false, false}, 0x10000008u, 0},
        {{SC_TAB, SHIFT_SHIFT, 9, false, false}, 0x0F000003u, 0},
        {{SC_HOME, SHIFT_CONTROL | SHIFT_ALT, 0, false, false}, 0xC700000Cu, 0},
        {{SC_SPACE, SHIFT_NONE, 0, true, false}, 0x39000000u, 0x40},
        // A repeat maps as a press: the host's repeat bit is not part of the raw code.
        {{SC_DOWN, SHIFT_NONE, 0, false, true}, 0xD0000000u, 0},
    };
    for (const Case& c : cases) {
        const UI_EVENT event = KeyEvent(c.key);
        EXPECT_EQ(event.type, EV_SYSTEM);
        EXPECT_EQ(event.message, static_cast<std::uint32_t>(MSG_KEY));
        EXPECT_EQ(event.window, window_);
        // Scan codes from 0x80 up, such as 0xC7, set the sign bit of the signed rawCode, so the
        // comparison is made unsigned.
        EXPECT_EQ(static_cast<std::uint32_t>(event.rawCode), c.rawCode) << KeyName(c.key.scanCode);
        EXPECT_EQ(event.keyUp, c.keyUp) << KeyName(c.key.scanCode);
        EXPECT_EQ(event.key.shiftState, c.key.shift);
        EXPECT_EQ(event.param1, static_cast<std::uint32_t>(PackKeyParam1(c.key)));
    }
}

// Every printable character of code page 850 that ISO 8859-1 has arrives as its ISO code,
// checked against the C library's converter. (Control codes are the character map's business:
// it keeps only tab, line feed, form feed and carriage return.)
TEST_F(HostEventTest, CharactersArriveInIso8859_1) {
    iconv_t converter = iconv_open("ISO-8859-1", "CP850");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    int compared = 0;
    for (int c = 0x20; c < 256; ++c) {
        if (c == 0x7F)
            continue;
        // Set up afresh for each character, because iconv advances the pointers and counts down
        // the lengths.
        char in = static_cast<char>(c);
        char out = 0;
        char* inPointer = &in;
        char* outPointer = &out;
        std::size_t inLeft = 1;
        std::size_t outLeft = 1;
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1))
            continue; // no ISO 8859-1 form
        const UI_EVENT event =
            KeyEvent({SC_A, SHIFT_NONE, static_cast<std::uint8_t>(c), false, false});
        EXPECT_EQ(event.key.value, static_cast<unsigned char>(out)) << "code page 850 " << c;
        ++compared;
    }
    iconv_close(converter);
    // Guards against a loop that passes by skipping: the 95 ASCII characters alone would not reach
    // this count.
    EXPECT_GT(compared, 180);
    EXPECT_EQ(KeyEvent({SC_F5, SHIFT_NONE, 0, false, false}).key.value, 0);
}

// Mouse raw codes carry the shift state in their low four bits, as keys do.
TEST_F(HostEventTest, MouseMessagesCarryButtonCodesAndShiftState) {
    struct Case {
        std::uint32_t message;
        Param held;
        std::int32_t rawCode;
    } cases[] = {
        {MSG_BUTTON1_DOWN, 0, 0x1100},
        {MSG_BUTTON1_DOUBLE_CLICK, MOUSE_BUTTON1_HELD, 0x1100},
        {MSG_BUTTON1_UP, 0, 0x1000},
        {MSG_BUTTON2_DOWN, 0, 0x2200},
        {MSG_BUTTON2_DOUBLE_CLICK, 0, 0x2200},
        {MSG_BUTTON2_UP, 0, 0x2000},
        {MSG_BUTTON3_DOWN, 0, 0x4400},
        {MSG_BUTTON3_DOUBLE_CLICK, 0, 0x4400},
        {MSG_BUTTON3_UP, 0, 0x4000},
        {MSG_MOUSE_MOVE, 0, 0},
        {MSG_MOUSE_MOVE, Param{MOUSE_BUTTON1_HELD} | SHIFT_ALT, 0x0108},
        {MSG_BUTTON1_DOWN, SHIFT_CONTROL, 0x1104},
        {MSG_BUTTON1_UP, SHIFT_SHIFT, 0x1003},
        {MSG_BUTTON2_DOWN, SHIFT_CONTROL | SHIFT_ALT, 0x220C},
        {MSG_MOUSE_MOVE, MOUSE_BUTTON2_HELD, 0x0200},
        {MSG_MOUSE_MOVE, MOUSE_BUTTON1_HELD | MOUSE_BUTTON3_HELD, 0x0500},
    };
    for (const Case& c : cases) {
        const Message message = Make(window_, c.message, PackPoint({5, 6}), c.held);
        EXPECT_EQ(EventFromHostMessage(message, system_).rawCode, c.rawCode) << c.message;
    }
}

TEST_F(HostEventTest, MousePositionIsOnTheScreenFromTheTopLeft) {
    // Window point (5, 6) of a window whose bottom-left corner is at (10, 20): desktop point
    // (15, 26), which is screen row 200 - 1 - 26 from the top.
    const Message message = Make(window_, MSG_BUTTON1_DOWN, PackPoint({5, 6}), 0);
    UI_EVENT event = EventFromHostMessage(message, system_);
    EXPECT_EQ(event.point.x, 15);
    EXPECT_EQ(event.point.y, SCREEN_HEIGHT - 1 - 26);

    // The same through the host's own routing: a press at screen (30, 150) comes back there.
    InputEvent press;
    press.kind = InputKind::ButtonDown;
    // Screen row 150 is desktop row 200 - 1 - 150 = 49, so the press falls inside the window, at
    // window point (20, 29).
    press.position = {30, 150};
    system_.InjectInput(press);
    Message routed;
    // Other messages are dispatched until the press turns up. PeekMessage must come first in the
    // condition, since it fills the message the other two tests read.
    while (system_.PeekMessage(routed, Removal::Remove) && routed.message != MSG_BUTTON1_DOWN &&
           routed.message != MSG_QUIT)
        system_.DispatchMessage(routed);
    // The loop also ends on an empty queue or a quit message, so this stops the test before a
    // wrong message is converted.
    ASSERT_EQ(routed.message, static_cast<std::uint32_t>(MSG_BUTTON1_DOWN));
    event = EventFromHostMessage(routed, system_);
    EXPECT_EQ(event.rawCode, 0x1100);
    EXPECT_EQ(event.point.x, 30);
    EXPECT_EQ(event.point.y, 150);
}

// A number that is neither key nor mouse input passes its parameters through unchanged, and the
// decoded fields stay zero.
TEST_F(HostEventTest, OtherMessagesKeepWindowNumberAndParameters) {
    const Message message = Make(window_, MSG_USER + 5, 0x11223344, 0x55667788);
    const UI_EVENT event = EventFromHostMessage(message, system_);
    EXPECT_EQ(event.type, EV_SYSTEM);
    EXPECT_EQ(event.window, window_);
    EXPECT_EQ(event.message, static_cast<std::uint32_t>(MSG_USER + 5));
    EXPECT_EQ(event.param1, 0x11223344u);
    EXPECT_EQ(event.param2, 0x55667788u);
    EXPECT_EQ(event.rawCode, 0);
    EXPECT_EQ(event.keyUp, 0);
    EXPECT_EQ(event.data, nullptr);
}

} // namespace
