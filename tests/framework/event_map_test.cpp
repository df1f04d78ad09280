// Event maps and hot-key maps: the default tables per class, as the host's key and mouse
// messages reach them, and the rules of row choice on tables of the test's own.
#include "framework/event_map.hpp"
#include "framework/host_event.hpp"
#include "host/backend/headless.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using host::KeyInfo;

// Class chains as objects of those classes have them (their own class first).
constexpr std::int16_t BUTTON[] = {2, 18, 18, 18, 18};
// Each chain has five entries because Map and the hot-key calls below pass a length of 5. The
// entries after an object's own classes are filled with 18, so a row for class 18 can serve every
// chain here.
constexpr std::int16_t STRING[] = {13, 18, 18, 18, 18};
constexpr std::int16_t TEXT[] = {15, 18, 18, 18, 18};
constexpr std::int16_t WINDOW[] = {1007, 18, 18, 18, 18};
// A list, a combo box and a manager have 1007 second, so window rows reach them when their own
// class has no row for the key: keypad Home with LIST gives EV_TOP, as it does for WINDOW.
constexpr std::int16_t LIST[] = {1012, 1007, 18, 18, 18};
constexpr std::int16_t COMBO[] = {1001, 1007, 18, 18, 18};
constexpr std::int16_t MANAGER[] = {2002, 1007, 18, 18, 18};
constexpr std::int16_t PLAIN[] = {18, 18, 18, 18, 18};

// Sets only the number and the two parameters; the other fields keep their defaults, so no window
// has to exist for these events.
host::Message Make(std::uint32_t number, host::Param param1, host::Param param2) {
    host::Message message;
    message.message = number;
    message.param1 = param1;
    message.param2 = param2;
    return message;
}

// Builds host messages by hand, sends them through the real conversion and maps the result against
// the default tables. No window is created and nothing passes through a queue, so a failure here
// points to the conversion, the tables or the row choice.
class EventMapTest : public ::testing::Test {
protected:
    // A key as the host sends it in MSG_KEY, converted as every receiver converts it.
    UI_EVENT Key(std::uint8_t scanCode, std::uint32_t shift = 0, bool up = false,
                 std::uint8_t character = 0) {
        // The initializer does not follow the parameter order of Key: the character comes before
        // the release flag.
        KeyInfo key{scanCode, shift, character, up, false};
        return EventFromHostMessage(
            Make(host::MSG_KEY, host::PackKeyParam1(key), host::PackKeyParam2(key)), system_);
    }
    // The second parameter carries the held buttons and the shift state together, so callers OR
    // values such as MOUSE_BUTTON1_HELD and SHIFT_CONTROL into `held`. The point is the same for
    // every event, since no expectation depends on it.
    UI_EVENT Mouse(std::uint32_t number, std::uint32_t held = 0) {
        return EventFromHostMessage(Make(number, host::PackPoint({3, 4}), held), system_);
    }
    // The chain arrives as a bare pointer and its length is fixed at 5, so a shorter array must
    // not be passed here; tests with other lengths call MapEvent themselves.
    EVENT_TYPE Map(const UI_EVENT& event, const std::int16_t* chain, bool routing = false) {
        return MapEvent(_eventMapTable, event, chain, 5, routing);
    }

    host::WindowSystem system_{std::make_unique<host::HeadlessBackend>(), host::Size{320, 200}};
};

// The same key is tried with several chains to show that the class decides: Enter gives EV_SELECT
// for STRING, EV_NOT_HANDLED for BUTTON and EV_SYSTEM for TEXT.
TEST_F(EventMapTest, DefaultTableMapsKeysPerClass) {
    using namespace host;
    struct Case {
        const char* what;
        UI_EVENT event;
        const std::int16_t* chain;
        // EV_SYSTEM stands for an event that remains a platform event. EV_NOT_HANDLED is a mapped
        // result of its own, not a failed search: it survives routing, where an unmapped key
        // becomes EV_KEY.
        EVENT_TYPE expected;
    } cases[] = {
        {"Enter on a button is passed on", Key(SC_ENTER), BUTTON, EV_NOT_HANDLED},
        {"keypad Enter on a button", Key(SC_PAD_ENTER), BUTTON, EV_NOT_HANDLED},
        {"Space released on a button", Key(SC_SPACE, 0, true), BUTTON, EV_SELECT},
        {"Space pressed on a button", Key(SC_SPACE, 0, false, ' '), BUTTON, EV_SYSTEM},
        {"Enter elsewhere selects", Key(SC_ENTER), STRING, EV_SELECT},
        {"Enter stays a platform event in a text", Key(SC_ENTER), TEXT, EV_SYSTEM},
        {"Enter in a list is passed on", Key(SC_PAD_ENTER), LIST, EV_NOT_HANDLED},
        {"Space in a list selects", Key(SC_SPACE), LIST, EV_SELECT},
        {"Space in a combo box selects", Key(SC_SPACE), COMBO, EV_SELECT},
        {"Home in a window", Key(SC_HOME), WINDOW, EV_TOP},
        {"keypad Home in a list (a window)", Key(SC_PAD_7), LIST, EV_TOP},
        {"Home in a string", Key(SC_HOME), STRING, EV_LINE_START},
        {"keypad Home in a string", Key(SC_PAD_7), STRING, EV_LINE_START},
        {"Home on a button", Key(SC_HOME), BUTTON, EV_SYSTEM},
        {"End in a window", Key(SC_END), WINDOW, EV_BOTTOM},
        {"Page Down in a window", Key(SC_PAD_3), WINDOW, EV_PAGE_DOWN},
        {"Delete in a string", Key(SC_PAD_PERIOD), STRING, EV_DELETE_CHARACTER},
        {"Backspace in a string", Key(SC_BACKSPACE), STRING, EV_BACKSPACE},
        {"Backspace in a window", Key(SC_BACKSPACE), WINDOW, EV_SYSTEM},
        {"Ctrl+Up", Key(SC_UP, SHIFT_CONTROL), PLAIN, EV_UP},
        {"keypad Left", Key(SC_PAD_4), PLAIN, EV_LEFT},
        {"Shift+Right is not an arrow", Key(SC_RIGHT, SHIFT_SHIFT), PLAIN, EV_SYSTEM},
        {"Ctrl+F6", Key(SC_F6, SHIFT_CONTROL), WINDOW, EV_NEXT_CHILD},
        {"Ctrl+F4", Key(SC_F4, SHIFT_CONTROL), WINDOW, EV_CLOSE_CHILD},
        {"Esc", Key(SC_ESCAPE), BUTTON, EV_CANCEL},
        {"F1", Key(SC_F1), STRING, EV_HELP},
        {"Alt+F1 for the window manager", Key(SC_F1, SHIFT_ALT), MANAGER, EV_HELP},
        {"Alt+F1 elsewhere", Key(SC_F1, SHIFT_ALT), WINDOW, EV_SYSTEM},
        {"a released Tab", Key(SC_TAB, 0, true), PLAIN, EV_SYSTEM},
        {"a typed letter", Key(SC_A, 0, false, 'a'), STRING, EV_SYSTEM},
    };
    // EXPECT rather than ASSERT lets the loop go on after a wrong row, and the text in `what`
    // tells which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(Map(c.event, c.chain), c.expected) << c.what;
}

TEST_F(EventMapTest, TabAndShiftTabMoveInEveryClass) {
    // The first entry differs in all eight chains, so printing chain[0] is enough to identify the
    // class that failed.
    for (const std::int16_t* chain : {BUTTON, STRING, TEXT, WINDOW, LIST, COMBO, MANAGER, PLAIN}) {
        EXPECT_EQ(Map(Key(host::SC_TAB, host::SHIFT_SHIFT), chain), EV_PREVIOUS) << chain[0];
        EXPECT_EQ(Map(Key(host::SC_TAB), chain), EV_NEXT) << chain[0];
    }
}

TEST_F(EventMapTest, DefaultTableMapsTheMouseAndQuit) {
    using namespace host;
    // There is no chain column because every row is mapped for BUTTON. What varies is the message
    // and the held state: a move becomes EV_MOUSE_MOVE, EV_CONTINUE_SELECT or EV_CONTINUE_OTHER by
    // the button held, and with both held it matches none of them.
    struct Case {
        const char* what;
        UI_EVENT event;
        EVENT_TYPE expected;
    } cases[] = {
        {"move", Mouse(MSG_MOUSE_MOVE), EV_MOUSE_MOVE},
        {"left down", Mouse(MSG_BUTTON1_DOWN), EV_BEGIN_SELECT},
        {"left double click", Mouse(MSG_BUTTON1_DOUBLE_CLICK), EV_DOUBLE_CLICK},
        {"move, left held", Mouse(MSG_MOUSE_MOVE, MOUSE_BUTTON1_HELD), EV_CONTINUE_SELECT},
        {"left up", Mouse(MSG_BUTTON1_UP), EV_END_SELECT},
        {"right down", Mouse(MSG_BUTTON2_DOWN), EV_BEGIN_OTHER},
        {"right double click", Mouse(MSG_BUTTON2_DOUBLE_CLICK), EV_BEGIN_OTHER},
        {"move, right held", Mouse(MSG_MOUSE_MOVE, MOUSE_BUTTON2_HELD), EV_CONTINUE_OTHER},
        {"right up", Mouse(MSG_BUTTON2_UP), EV_END_OTHER},
        {"middle down", Mouse(MSG_BUTTON3_DOWN), EV_SYSTEM},
        {"move, two held", Mouse(MSG_MOUSE_MOVE, MOUSE_BUTTON1_HELD | MOUSE_BUTTON2_HELD),
         EV_SYSTEM},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Map(c.event, BUTTON), c.expected) << c.what;

    // Built directly, not through Make, so the raw code is known to be 0 before the second check
    // changes it.
    const UI_EVENT quit(EV_SYSTEM, 0, host::MSG_QUIT, 0, 0);
    EXPECT_EQ(Map(quit, WINDOW), EV_EXIT);
    // Other messages match on their number alone: a raw code left over does not matter.
    UI_EVENT quitWithCode = quit;
    quitWithCode.rawCode = 0x1234;
    EXPECT_EQ(Map(quitWithCode, WINDOW), EV_EXIT);
}

TEST_F(EventMapTest, OnlyPlatformEventsAreMappedAndRoutingNamesTheDevice) {
    // The type is already EV_KEY, so it comes back unchanged even though the raw code has a scan
    // code in its top byte, where the table could look for one.
    EXPECT_EQ(Map(UI_EVENT(EV_KEY, 0x0F000000), PLAIN), EV_KEY);
    EXPECT_EQ(Map(UI_EVENT(EV_REDISPLAY), PLAIN), EV_REDISPLAY);
    // Without a table a platform event keeps its type, even for Tab, which the default table maps
    // for every chain.
    EXPECT_EQ(MapEvent(nullptr, Key(host::SC_TAB), PLAIN, 5), EV_SYSTEM);

    // The last argument turns routing on. A key that would end as EV_SYSTEM now gives EV_KEY and a
    // mouse message gives EV_MOUSE, so the caller learns which device it came from.
    EXPECT_EQ(Map(Key(host::SC_A, 0, false, 'a'), STRING, true), EV_KEY);
    EXPECT_EQ(Map(Key(host::SC_ENTER), TEXT, true), EV_KEY);
    EXPECT_EQ(Map(Mouse(host::MSG_BUTTON3_DOWN), PLAIN, true), EV_MOUSE);
    // Routing changes only what would have stayed EV_SYSTEM; mapped results, EV_NOT_HANDLED among
    // them, come through as they are.
    EXPECT_EQ(Map(Key(host::SC_TAB), PLAIN, true), EV_NEXT);
    EXPECT_EQ(Map(Key(host::SC_ENTER), BUTTON, true), EV_NOT_HANDLED);
    EXPECT_EQ(Map(Mouse(host::MSG_BUTTON1_DOWN), PLAIN, true), EV_BEGIN_SELECT);
    // A message that is neither key nor mouse keeps its small result.
    EXPECT_EQ(Map(UI_EVENT(EV_SYSTEM, 0, host::MSG_PAINT, 0, 0), PLAIN, true), EV_SYSTEM);
}

// The edit window's rows name the shift state of the mouse: Ctrl with the left button is a
// band, without it a move. A row with the exact code wins; a code whose shift state no row
// names falls back to the rows of the bare button code, so Shift+click still selects.
TEST_F(EventMapTest, MouseShiftStateMatchesItsOwnRowsAndFallsBackToTheBareCode) {
    using namespace host;
    // Each row below starts with class, result, message and raw code. The codes ending in 4 are
    // those with Ctrl: 0x1104 is the left press with Ctrl, 0x1100 the same press without it.
    constexpr std::int32_t DOWN = MSG_BUTTON1_DOWN;
    constexpr std::int32_t MOVE = MSG_MOUSE_MOVE;
    constexpr std::int32_t UP = MSG_BUTTON1_UP;
    const UI_EVENT_MAP editWindow[] = {
        {18, 6015, DOWN, 0x1104, 0},   {18, 6016, MOVE, 0x0104, 0},   {18, 6017, UP, 0x1004, 0},
        {1007, 6015, DOWN, 0x1100, 0}, {1007, 6016, MOVE, 0x0100, 0}, {1007, 6017, UP, 0x1000, 0},
        {18, 1003, DOWN, 0x1100, 0},   {0xFFFF, 0, 0, 0, 0},
    };
    // Shift+press has no exact row, so it is looked up as 0x1100 and PLAIN gets 1003. Alt+press
    // falls back the same way, but for WINDOW both the 1007 and the 18 row fit and the object's
    // own class wins with 6015. Ctrl+Alt+drag falls back to 0x0100, which has a row only for 1007;
    // PLAIN does not contain that class, so the event stays EV_SYSTEM.
    struct Case {
        const char* what;
        UI_EVENT event;
        const std::int16_t* chain;
        EVENT_TYPE expected;
    } cases[] = {
        {"ctrl+press in a plain object", Mouse(MSG_BUTTON1_DOWN, SHIFT_CONTROL), PLAIN, 6015},
        {"ctrl+drag", Mouse(MSG_MOUSE_MOVE, std::uint32_t{MOUSE_BUTTON1_HELD} | SHIFT_CONTROL),
         PLAIN, 6016},
        {"ctrl+release", Mouse(MSG_BUTTON1_UP, SHIFT_CONTROL), PLAIN, 6017},
        {"plain press in a plain object", Mouse(MSG_BUTTON1_DOWN), PLAIN, 1003},
        {"shift+press falls back", Mouse(MSG_BUTTON1_DOWN, SHIFT_SHIFT), PLAIN, 1003},
        {"alt+press in a window falls back", Mouse(MSG_BUTTON1_DOWN, SHIFT_ALT), WINDOW, 6015},
        {"ctrl+press in a window", Mouse(MSG_BUTTON1_DOWN, SHIFT_CONTROL), WINDOW, 6015},
        {"ctrl+alt+drag has no row",
         Mouse(MSG_MOUSE_MOVE, std::uint32_t{MOUSE_BUTTON1_HELD} | SHIFT_CONTROL | SHIFT_ALT),
         PLAIN, EV_SYSTEM},
    };
    // Calls MapEvent itself because Map is tied to the default table.
    for (const Case& c : cases)
        EXPECT_EQ(MapEvent(editWindow, c.event, c.chain, 5), c.expected) << c.what;
    // The default table knows no shift state: every modified click is still a click.
    EXPECT_EQ(Map(Mouse(MSG_BUTTON1_DOWN, SHIFT_CONTROL), BUTTON), EV_BEGIN_SELECT);
    EXPECT_EQ(Map(Mouse(MSG_MOUSE_MOVE, std::uint32_t{MOUSE_BUTTON2_HELD} | SHIFT_SHIFT), BUTTON),
              EV_CONTINUE_OTHER);
    // Keys do not fall back: Ctrl+Enter is not Enter.
    EXPECT_EQ(Map(Key(SC_ENTER, SHIFT_CONTROL), WINDOW), EV_SYSTEM);
}

// Row choice: the object's own class at once, else the class earliest in the chain (its first
// row), class 18 after every class of the chain; the table ends at class 0xFFFF.
TEST(EventMapRulesTest, RowOfTheNearestClassWins) {
    // Needs no host: the event is put together from its raw code, so this test stands outside the
    // fixture.
    constexpr std::int32_t KEY = host::MSG_KEY;
    const std::int32_t raw = KeyRawCode(host::SC_A);
    // The order of the rows is part of the test. Class 18 comes first to show that position alone
    // does not win, class 7 appears twice so that 201 must never be returned, and the row for 9
    // lies behind the end mark.
    const UI_EVENT_MAP table[] = {
        {18, 100, KEY, raw, 0}, {7, 200, KEY, raw, 0}, {7, 201, KEY, raw, 0},
        {5, 300, KEY, raw, 0},  {0xFFFF, 0, 0, 0, 0},  {9, 400, KEY, raw, 0},
    };
    UI_EVENT event(EV_SYSTEM, raw, KEY, 0, 0);
    // In {3, 5, 7} class 3 has no row and 5 comes before 7 in the chain, so the result is 300
    // although the rows of 7 come earlier in the table. {3, 4, 6} gives 100 without naming 18 at
    // all, and {9, 18, 18} gives 100 because the row for 9 is never reached.
    struct Case {
        std::int16_t chain[3];
        EVENT_TYPE expected;
    } cases[] = {
        {{5, 7, 18}, 300}, {{7, 5, 18}, 200}, {{3, 5, 7}, 300},
        {{3, 4, 18}, 100}, {{3, 4, 6}, 100},  {{9, 18, 18}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapEvent(table, event, c.chain, 3), c.expected) << c.chain[0] << c.chain[1];
    // Only the release flag changes; the chain that gave 300 now finds nothing, so a row for a
    // press does not also take the release.
    event.keyUp = KEY_RELEASED;
    EXPECT_EQ(MapEvent(table, event, cases[0].chain, 3), EV_SYSTEM);
}

TEST_F(EventMapTest, HotKeysOfTheDefaultTable) {
    using namespace host;
    // Alt+M carries no character and still gives 'm', so the hot key comes from the matched row.
    // With anyKey set, the typed character is used only when no row fits: a plain x gives 'x',
    // Alt+F9 keeps 253, and F5, which has neither, is refused.
    struct Case {
        const char* what;
        UI_EVENT event;
        bool anyKey;
        bool expected;
        std::uint16_t hotKey;
    } cases[] = {
        {"Alt+Q", Key(SC_Q, SHIFT_ALT, false, 'q'), false, true, 'q'},
        {"Alt+M", Key(SC_M, SHIFT_ALT), false, true, 'm'},
        {"Alt+1", Key(SC_1, SHIFT_ALT), false, true, '1'},
        {"Alt+0", Key(SC_0, SHIFT_ALT), false, true, '0'},
        {"Alt+F9", Key(SC_F9, SHIFT_ALT), false, true, 253},
        {"Alt+minus", Key(SC_MINUS, SHIFT_ALT), false, true, 253},
        {"Alt+keypad minus", Key(SC_PAD_MINUS, SHIFT_ALT), false, true, 253},
        {"Alt+F10", Key(SC_F10, SHIFT_ALT), false, true, 252},
        {"Alt+keypad plus", Key(SC_PAD_PLUS, SHIFT_ALT), false, true, 252},
        {"Alt+Space", Key(SC_SPACE, SHIFT_ALT), false, true, 254},
        {"Alt+period", Key(SC_PERIOD, SHIFT_ALT), false, true, 254},
        {"Alt+Q released", Key(SC_Q, SHIFT_ALT, true), false, false, 0},
        {"Q without Alt", Key(SC_Q, 0, false, 'q'), false, false, 0},
        {"Alt+Shift+Q", Key(SC_Q, SHIFT_ALT | SHIFT_SHIFT), false, false, 0},
        {"Ctrl+Q", Key(SC_Q, SHIFT_CONTROL), false, false, 0},
        {"Alt+F5 (no row)", Key(SC_F5, SHIFT_ALT), false, false, 0},
        {"any key: a typed x", Key(SC_X, 0, false, 'x'), true, true, 'x'},
        {"any key: Alt+F9 keeps its row", Key(SC_F9, SHIFT_ALT), true, true, 253},
        {"any key: a key without character", Key(SC_F5), true, false, 0},
        {"any key: released", Key(SC_X, 0, true, 'x'), true, false, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, because the refused cases expect it to be still 0 after the call.
        std::uint16_t hotKey = 0;
        EXPECT_EQ(MapHotKey(_hotKeyMapTable, c.event, WINDOW, 5, c.anyKey, &hotKey), c.expected)
            << c.what;
        EXPECT_EQ(hotKey, c.hotKey) << c.what;
    }
    // An event of type EV_KEY is refused even with anyKey set, as only platform events count here;
    // this refusal also works with no place given for the hot key.
    EXPECT_FALSE(MapHotKey(_hotKeyMapTable, UI_EVENT(EV_KEY, -1), WINDOW, 5, true, nullptr));
}

// The letter rows come from the host's own layout: every letter and digit key with Alt gives
// the character the key types.
TEST_F(EventMapTest, EveryLetterAndDigitKeyIsAHotKey) {
    int found = 0;
    for (int code = 1; code < 0x60; ++code) {
        const auto scanCode = static_cast<std::uint8_t>(code);
        // Asked for with no shift state, so letters come back in lower case and the range check
        // below needs only 'a' to 'z'.
        const std::uint8_t character = host::LayoutCharacter(scanCode, 0);
        const bool alphanumeric =
            (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9');
        std::uint16_t hotKey = 0;
        // Key leaves the character at 0 here, so a correct hot key can come only from the table,
        // not from the event.
        const bool mapped =
            MapHotKey(_hotKeyMapTable, Key(scanCode, host::SHIFT_ALT), PLAIN, 5, false, &hotKey);
        // Scan codes from SC_PAD_7 up are left out, so a digit found there could not be counted a
        // second time. Other keys are looked up too, but nothing is expected of them.
        if (alphanumeric && code < host::SC_PAD_7) {
            EXPECT_TRUE(mapped) << static_cast<char>(character);
            EXPECT_EQ(hotKey, character);
            ++found;
        }
    }
    // 26 letters and 10 digits. Without this count the test would pass with nothing checked if the
    // layout gave no characters.
    EXPECT_EQ(found, 36);
}

} // namespace
