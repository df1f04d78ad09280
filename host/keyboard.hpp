// The host's keyboard: the fixed scan-code table, key names (for event scripts), the characters
// of the US layout, and the packing of the key message (MSG_KEY).
//
// Scan codes are PC set-1 make codes. Keys that set 1 sends with an 0xE0 prefix (the dedicated
// arrows, Home, End, the keypad's Enter and '/', the right Ctrl and Alt, ...) carry that code
// with bit 0x80 set, so every key, main or keypad, has a distinct one-byte code. Keyboard state
// (which modifiers are down) is the sender's business; this module is pure tables.
#pragma once

#include "host/message.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

enum ScanCode : std::uint8_t {
    SC_NONE = 0x00,
    SC_ESCAPE = 0x01,
    SC_1 = 0x02,
    SC_2,
    SC_3,
    SC_4,
    SC_5,
    SC_6,
    SC_7,
    SC_8,
    SC_9,
    SC_0,
    SC_MINUS = 0x0C,
    SC_EQUALS = 0x0D,
    SC_BACKSPACE = 0x0E,
    SC_TAB = 0x0F,
    SC_Q = 0x10,
    SC_W,
    SC_E,
    SC_R,
    SC_T,
    SC_Y,
    SC_U,
    SC_I,
    SC_O,
    SC_P,
    SC_LEFT_BRACKET = 0x1A,
    SC_RIGHT_BRACKET = 0x1B,
    SC_ENTER = 0x1C,
    SC_CONTROL = 0x1D,
    SC_A = 0x1E,
    SC_S,
    SC_D,
    SC_F,
    SC_G,
    SC_H,
    SC_J,
    SC_K,
    SC_L,
    SC_SEMICOLON = 0x27,
    SC_APOSTROPHE = 0x28,
    SC_GRAVE = 0x29,
    SC_SHIFT = 0x2A,
    SC_BACKSLASH = 0x2B,
    SC_Z = 0x2C,
    SC_X,
    SC_C,
    SC_V,
    SC_B,
    SC_N,
    SC_M,
    SC_COMMA = 0x33,
    SC_PERIOD = 0x34,
    SC_SLASH = 0x35,
    SC_RIGHT_SHIFT = 0x36,
    SC_PAD_MULTIPLY = 0x37,
    SC_ALT = 0x38,
    SC_SPACE = 0x39,
    SC_CAPS_LOCK = 0x3A,
    SC_F1 = 0x3B,
    SC_F2,
    SC_F3,
    SC_F4,
    SC_F5,
    SC_F6,
    SC_F7,
    SC_F8,
    SC_F9,
    SC_F10,
    SC_NUM_LOCK = 0x45,
    SC_SCROLL_LOCK = 0x46,
    SC_PAD_7 = 0x47, // keypad Home
    SC_PAD_8 = 0x48, // keypad Up
    SC_PAD_9 = 0x49, // keypad Page Up
    SC_PAD_MINUS = 0x4A,
    SC_PAD_4 = 0x4B, // keypad Left
    SC_PAD_5 = 0x4C,
    SC_PAD_6 = 0x4D, // keypad Right
    SC_PAD_PLUS = 0x4E,
    SC_PAD_1 = 0x4F,      // keypad End
    SC_PAD_2 = 0x50,      // keypad Down
    SC_PAD_3 = 0x51,      // keypad Page Down
    SC_PAD_0 = 0x52,      // keypad Insert
    SC_PAD_PERIOD = 0x53, // keypad Delete
    SC_EXTRA = 0x56,      // the key between left Shift and Z on 102-key keyboards
    SC_F11 = 0x57,
    SC_F12 = 0x58,
    // 0xE0-prefixed keys: their set-1 code | 0x80.
    SC_PAD_ENTER = 0x9C,
    SC_RIGHT_CONTROL = 0x9D,
    SC_PAD_DIVIDE = 0xB5,
    SC_PRINT_SCREEN = 0xB7,
    SC_RIGHT_ALT = 0xB8,
    SC_PAUSE = 0xC5,
    SC_HOME = 0xC7,
    SC_UP = 0xC8,
    SC_PAGE_UP = 0xC9,
    SC_LEFT = 0xCB,
    SC_RIGHT = 0xCD,
    SC_END = 0xCF,
    SC_DOWN = 0xD0,
    SC_PAGE_DOWN = 0xD1,
    SC_INSERT = 0xD2,
    SC_DELETE = 0xD3,
    SC_LEFT_SYSTEM = 0xDB,
    SC_RIGHT_SYSTEM = 0xDC,
    SC_MENU = 0xDD,
};

// ---- the key message
//
// MSG_KEY param1: bits 24..31 scan code (0 for a character without a key, such as composed
// text), bits 0..3 shift state, KEY_UP and KEY_REPEAT flags; param2: the character in code
// page 850 (0 for keys without one). The character comes with the press only. The layout of
// param1 is the event layer's raw code plus its key-up value, so it can be copied as it is.

enum KeyFlag : std::uint32_t {
    KEY_UP = 0x0040,     // the key was released
    KEY_REPEAT = 0x0080, // an automatic repeat of a key held down
};

struct KeyInfo {
    std::uint8_t scanCode = SC_NONE;
    std::uint32_t shift = SHIFT_NONE;
    std::uint8_t character = 0; // code page 850
    bool up = false;
    bool repeat = false;
    friend bool operator==(const KeyInfo&, const KeyInfo&) = default;
};

constexpr Param PackKeyParam1(const KeyInfo& key) {
    return (static_cast<Param>(key.scanCode) << 24) | (key.shift & SHIFT_MASK) |
           (key.up ? KEY_UP : 0u) | (key.repeat ? KEY_REPEAT : 0u);
}
constexpr Param PackKeyParam2(const KeyInfo& key) {
    return key.character;
}
constexpr KeyInfo UnpackKey(Param param1, Param param2) {
    KeyInfo key;
    key.scanCode = static_cast<std::uint8_t>(param1 >> 24);
    key.shift = static_cast<std::uint32_t>(param1) & SHIFT_MASK;
    key.up = (param1 & KEY_UP) != 0;
    key.repeat = (param1 & KEY_REPEAT) != 0;
    key.character = static_cast<std::uint8_t>(param2);
    return key;
}

// ---- tables

// The key's name as event scripts write it ("Enter", "PadEnter", "F1", "A"); empty for codes
// that name no key.
std::string_view KeyName(std::uint8_t scanCode);

// The scan code of a key name, ignoring case; nothing for an unknown name.
std::optional<std::uint8_t> KeyByName(std::string_view name);

// The modifier a key is (SHIFT_SHIFT for either Shift key, ...), or SHIFT_NONE.
std::uint32_t ModifierOfKey(std::uint8_t scanCode);

// The character the US layout gives for a key (0 for none). Shift selects the shifted
// character; Control and Alt do not change it. Keypad digits give digits (Num Lock on). Enter,
// Tab, Backspace and Escape give their control characters 13, 9, 8 and 27.
std::uint8_t LayoutCharacter(std::uint8_t scanCode, std::uint32_t shift);

// The key and shift state that type an ASCII character on the US layout, main keys preferred;
// nothing for characters the layout has no key for.
struct KeyStroke {
    std::uint8_t scanCode = SC_NONE;
    std::uint32_t shift = SHIFT_NONE;
};
std::optional<KeyStroke> KeyForCharacter(std::uint8_t character);

} // namespace host
