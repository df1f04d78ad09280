// The library's default event map and hot-key map. Raw codes are the host's scan codes (PC
// set 1, keypad and extended keys distinct), so every key that has a keypad or extended twin
// is listed twice; the rows keep the order in which they are tried for class 18.
#include "framework/event_map.hpp"

#include "host/keyboard.hpp"

namespace {

using namespace host;

constexpr std::int32_t KEY = MSG_KEY;

constexpr UI_EVENT_MAP Key(std::int32_t objectID, std::int32_t logical, std::uint8_t scanCode,
                           std::int32_t shift = 0, std::int32_t keyUp = 0) {
    return {objectID, logical, KEY, KeyRawCode(scanCode, shift), keyUp};
}
constexpr UI_EVENT_MAP Mouse(std::int32_t logical, std::uint32_t message, std::int32_t buttonCode) {
    return {ID_EVERY_CLASS, logical, static_cast<std::int32_t>(message), buttonCode, 0};
}
constexpr UI_EVENT_MAP Hot(char value, std::uint8_t scanCode) {
    return {ID_EVERY_CLASS, static_cast<unsigned char>(value), EV_KEY,
            KeyRawCode(scanCode, KEY_ALT), 0};
}
constexpr UI_EVENT_MAP HotCode(std::int32_t value, std::uint8_t scanCode) {
    return {ID_EVERY_CLASS, value, EV_KEY, KeyRawCode(scanCode, KEY_ALT), 0};
}

constexpr std::int32_t EVERY = ID_EVERY_CLASS;
constexpr UI_EVENT_MAP END = {-1, 0, 0, 0, 0};

} // namespace

// Mouse button codes (host_event.hpp) spelled out: down 0x1100 / 0x2200, up 0x1000 / 0x2000,
// held on a move 0x0100 / 0x0200.
const UI_EVENT_MAP _eventMapTable[] = {
    {EVERY, EV_EXIT, MSG_QUIT, 0, 0},
    Mouse(EV_MOUSE_MOVE, MSG_MOUSE_MOVE, 0),
    Mouse(EV_BEGIN_SELECT, MSG_BUTTON1_DOWN, 0x1100),
    Mouse(EV_DOUBLE_CLICK, MSG_BUTTON1_DOUBLE_CLICK, 0x1100),
    Mouse(EV_CONTINUE_SELECT, MSG_MOUSE_MOVE, 0x0100),
    Mouse(EV_END_SELECT, MSG_BUTTON1_UP, 0x1000),
    Key(EVERY, EV_HELP, SC_F1),
    Mouse(EV_BEGIN_OTHER, MSG_BUTTON2_DOWN, 0x2200),
    Mouse(EV_BEGIN_OTHER, MSG_BUTTON2_DOUBLE_CLICK, 0x2200),
    Mouse(EV_CONTINUE_OTHER, MSG_MOUSE_MOVE, 0x0200),
    Mouse(EV_END_OTHER, MSG_BUTTON2_UP, 0x2000),
    Key(EVERY, EV_UP, SC_UP),
    Key(EVERY, EV_UP, SC_PAD_8),
    Key(EVERY, EV_UP, SC_UP, KEY_CONTROL),
    Key(EVERY, EV_UP, SC_PAD_8, KEY_CONTROL),
    Key(EVERY, EV_DOWN, SC_DOWN),
    Key(EVERY, EV_DOWN, SC_PAD_2),
    Key(EVERY, EV_DOWN, SC_DOWN, KEY_CONTROL),
    Key(EVERY, EV_DOWN, SC_PAD_2, KEY_CONTROL),
    Key(EVERY, EV_LEFT, SC_LEFT),
    Key(EVERY, EV_LEFT, SC_PAD_4),
    Key(EVERY, EV_LEFT, SC_LEFT, KEY_CONTROL),
    Key(EVERY, EV_LEFT, SC_PAD_4, KEY_CONTROL),
    Key(EVERY, EV_RIGHT, SC_RIGHT),
    Key(EVERY, EV_RIGHT, SC_PAD_6),
    Key(EVERY, EV_RIGHT, SC_RIGHT, KEY_CONTROL),
    Key(EVERY, EV_RIGHT, SC_PAD_6, KEY_CONTROL),
    Key(EVERY, EV_NEXT, SC_TAB),
    Key(EVERY, EV_PREVIOUS, SC_TAB, KEY_SHIFT),
    Key(EVERY, EV_NEXT_CHILD, SC_F6, KEY_CONTROL),
    Key(EVERY, EV_CLOSE_CHILD, SC_F4, KEY_CONTROL),
    Key(EVERY, EV_SELECT, SC_ENTER),
    Key(EVERY, EV_SELECT, SC_PAD_ENTER),
    Key(EVERY, EV_CANCEL, SC_ESCAPE),
    Key(13, EV_DELETE_CHARACTER, SC_DELETE),
    Key(13, EV_DELETE_CHARACTER, SC_PAD_PERIOD),
    Key(13, EV_BACKSPACE, SC_BACKSPACE),
    Key(13, EV_LINE_START, SC_HOME),
    Key(13, EV_LINE_START, SC_PAD_7),
    Key(1007, EV_PAGE_UP, SC_PAGE_UP),
    Key(1007, EV_PAGE_UP, SC_PAD_9),
    Key(1007, EV_PAGE_DOWN, SC_PAGE_DOWN),
    Key(1007, EV_PAGE_DOWN, SC_PAD_3),
    Key(1007, EV_TOP, SC_HOME),
    Key(1007, EV_TOP, SC_PAD_7),
    Key(1007, EV_BOTTOM, SC_END),
    Key(1007, EV_BOTTOM, SC_PAD_1),
    // The multi-line text keeps Enter as a platform event, so that the host control breaks
    // the line.
    Key(15, EV_SYSTEM, SC_ENTER),
    Key(15, EV_SYSTEM, SC_PAD_ENTER),
    // A button passes Enter on to its window, which selects its default button.
    Key(2, EV_NOT_HANDLED, SC_ENTER),
    Key(2, EV_NOT_HANDLED, SC_PAD_ENTER),
    Key(2, EV_SELECT, SC_SPACE, 0, KEY_RELEASED),
    Key(1001, EV_SELECT, SC_SPACE),
    Key(1012, EV_SELECT, SC_SPACE),
    Key(1012, EV_NOT_HANDLED, SC_ENTER),
    Key(1012, EV_NOT_HANDLED, SC_PAD_ENTER),
    Key(2002, EV_HELP, SC_F1, KEY_ALT),
    // Alt+F4 closes the front window, as the system menu says.
    Key(2002, EV_CLOSE, SC_F4, KEY_ALT),
    END,
};

// Alt with a letter or digit gives that lower-case letter or digit; the decorations'
// accelerators are 254 (system button), 253 (minimize) and 252 (maximize).
const UI_EVENT_MAP _hotKeyMapTable[] = {
    Hot('q', SC_Q),         Hot('w', SC_W),
    Hot('e', SC_E),         Hot('r', SC_R),
    Hot('t', SC_T),         Hot('y', SC_Y),
    Hot('u', SC_U),         Hot('i', SC_I),
    Hot('o', SC_O),         Hot('p', SC_P),
    Hot('a', SC_A),         Hot('s', SC_S),
    Hot('d', SC_D),         Hot('f', SC_F),
    Hot('g', SC_G),         Hot('h', SC_H),
    Hot('j', SC_J),         Hot('k', SC_K),
    Hot('l', SC_L),         Hot('z', SC_Z),
    Hot('x', SC_X),         Hot('c', SC_C),
    Hot('v', SC_V),         Hot('b', SC_B),
    Hot('n', SC_N),         Hot('m', SC_M),
    Hot('1', SC_1),         Hot('2', SC_2),
    Hot('3', SC_3),         Hot('4', SC_4),
    Hot('5', SC_5),         Hot('6', SC_6),
    Hot('7', SC_7),         Hot('8', SC_8),
    Hot('9', SC_9),         Hot('0', SC_0),
    HotCode(254, SC_SPACE), HotCode(254, SC_PERIOD),
    HotCode(253, SC_MINUS), HotCode(253, SC_PAD_MINUS),
    HotCode(253, SC_F9),    HotCode(252, SC_PAD_PLUS),
    HotCode(252, SC_F10),   END,
};
