/*
 * Answers every keyboard question from one constant table, KEYS, with one row per key holding its
 * scan code, name and two US layout characters. Lookups by scan code (KeyName, LayoutCharacter) go
 * through FindRow's index, while lookups by name or character scan the rows in order and take the
 * first match. Nothing here remembers which keys are down, so callers pass the shift state in and
 * get it back as part of a KeyStroke.
 */
#include "host/keyboard.hpp"

#include <array>
#include <cctype>

namespace host {
namespace {

// The names view string literals, so the views KeyName returns stay valid for the whole run. A row
// whose two characters are equal, such as Enter with 13 and 13, ignores Shift.
struct KeyRow {
    std::uint8_t scanCode;
    std::string_view name;
    char normal;  // US layout character, 0 for none
    char shifted; // with Shift
};

// One row per key. The order matters only for KeyForCharacter: main keys come before the
// keypad, so typing '1' presses the main 1 key.
constexpr KeyRow KEYS[] = {
    {SC_ESCAPE, "Escape", 27, 27},
    {SC_1, "1", '1', '!'},
    {SC_2, "2", '2', '@'},
    {SC_3, "3", '3', '#'},
    {SC_4, "4", '4', '$'},
    {SC_5, "5", '5', '%'},
    {SC_6, "6", '6', '^'},
    {SC_7, "7", '7', '&'},
    {SC_8, "8", '8', '*'},
    {SC_9, "9", '9', '('},
    {SC_0, "0", '0', ')'},
    {SC_MINUS, "Minus", '-', '_'},
    {SC_EQUALS, "Equals", '=', '+'},
    {SC_BACKSPACE, "Backspace", 8, 8},
    {SC_TAB, "Tab", 9, 9},
    {SC_Q, "Q", 'q', 'Q'},
    {SC_W, "W", 'w', 'W'},
    {SC_E, "E", 'e', 'E'},
    {SC_R, "R", 'r', 'R'},
    {SC_T, "T", 't', 'T'},
    {SC_Y, "Y", 'y', 'Y'},
    {SC_U, "U", 'u', 'U'},
    {SC_I, "I", 'i', 'I'},
    {SC_O, "O", 'o', 'O'},
    {SC_P, "P", 'p', 'P'},
    {SC_LEFT_BRACKET, "LeftBracket", '[', '{'},
    {SC_RIGHT_BRACKET, "RightBracket", ']', '}'},
    {SC_ENTER, "Enter", 13, 13},
    {SC_CONTROL, "Ctrl", 0, 0},
    {SC_A, "A", 'a', 'A'},
    {SC_S, "S", 's', 'S'},
    {SC_D, "D", 'd', 'D'},
    {SC_F, "F", 'f', 'F'},
    {SC_G, "G", 'g', 'G'},
    {SC_H, "H", 'h', 'H'},
    {SC_J, "J", 'j', 'J'},
    {SC_K, "K", 'k', 'K'},
    {SC_L, "L", 'l', 'L'},
    {SC_SEMICOLON, "Semicolon", ';', ':'},
    {SC_APOSTROPHE, "Apostrophe", '\'', '"'},
    {SC_GRAVE, "Grave", '`', '~'},
    {SC_SHIFT, "Shift", 0, 0},
    {SC_BACKSLASH, "Backslash", '\\', '|'},
    {SC_Z, "Z", 'z', 'Z'},
    {SC_X, "X", 'x', 'X'},
    {SC_C, "C", 'c', 'C'},
    {SC_V, "V", 'v', 'V'},
    {SC_B, "B", 'b', 'B'},
    {SC_N, "N", 'n', 'N'},
    {SC_M, "M", 'm', 'M'},
    {SC_COMMA, "Comma", ',', '<'},
    {SC_PERIOD, "Period", '.', '>'},
    {SC_SLASH, "Slash", '/', '?'},
    {SC_RIGHT_SHIFT, "RightShift", 0, 0},
    {SC_ALT, "Alt", 0, 0},
    {SC_SPACE, "Space", ' ', ' '},
    {SC_CAPS_LOCK, "CapsLock", 0, 0},
    {SC_F1, "F1", 0, 0},
    {SC_F2, "F2", 0, 0},
    {SC_F3, "F3", 0, 0},
    {SC_F4, "F4", 0, 0},
    {SC_F5, "F5", 0, 0},
    {SC_F6, "F6", 0, 0},
    {SC_F7, "F7", 0, 0},
    {SC_F8, "F8", 0, 0},
    {SC_F9, "F9", 0, 0},
    {SC_F10, "F10", 0, 0},
    {SC_F11, "F11", 0, 0},
    {SC_F12, "F12", 0, 0},
    {SC_NUM_LOCK, "NumLock", 0, 0},
    {SC_SCROLL_LOCK, "ScrollLock", 0, 0},
    {SC_EXTRA, "Extra", '\\', '|'},
    {SC_HOME, "Home", 0, 0},
    {SC_UP, "Up", 0, 0},
    {SC_PAGE_UP, "PageUp", 0, 0},
    {SC_LEFT, "Left", 0, 0},
    {SC_RIGHT, "Right", 0, 0},
    {SC_END, "End", 0, 0},
    {SC_DOWN, "Down", 0, 0},
    {SC_PAGE_DOWN, "PageDown", 0, 0},
    {SC_INSERT, "Insert", 0, 0},
    {SC_DELETE, "Delete", 0, 0},
    {SC_RIGHT_CONTROL, "RightCtrl", 0, 0},
    {SC_RIGHT_ALT, "RightAlt", 0, 0},
    {SC_PRINT_SCREEN, "PrintScreen", 0, 0},
    {SC_PAUSE, "Pause", 0, 0},
    {SC_LEFT_SYSTEM, "System", 0, 0},
    {SC_RIGHT_SYSTEM, "RightSystem", 0, 0},
    {SC_MENU, "Menu", 0, 0},
    {SC_PAD_0, "Pad0", '0', '0'},
    {SC_PAD_1, "Pad1", '1', '1'},
    {SC_PAD_2, "Pad2", '2', '2'},
    {SC_PAD_3, "Pad3", '3', '3'},
    {SC_PAD_4, "Pad4", '4', '4'},
    {SC_PAD_5, "Pad5", '5', '5'},
    {SC_PAD_6, "Pad6", '6', '6'},
    {SC_PAD_7, "Pad7", '7', '7'},
    {SC_PAD_8, "Pad8", '8', '8'},
    {SC_PAD_9, "Pad9", '9', '9'},
    {SC_PAD_PERIOD, "PadPeriod", '.', '.'},
    {SC_PAD_PLUS, "PadPlus", '+', '+'},
    {SC_PAD_MINUS, "PadMinus", '-', '-'},
    {SC_PAD_MULTIPLY, "PadMultiply", '*', '*'},
    {SC_PAD_DIVIDE, "PadDivide", '/', '/'},
    {SC_PAD_ENTER, "PadEnter", 13, 13},
};

// Other spellings scripts may use for the same keys.
struct Alias {
    std::string_view name;
    std::uint8_t scanCode;
};
// Aliases only lead from a name to a code. KeyName reads KEYS alone, so "Esc" is accepted but its
// code is named "Escape" again.
constexpr Alias ALIASES[] = {
    {"Esc", SC_ESCAPE},      {"Return", SC_ENTER},   {"Control", SC_CONTROL},
    {"AltGr", SC_RIGHT_ALT}, {"Del", SC_DELETE},     {"Ins", SC_INSERT},
    {"PgUp", SC_PAGE_UP},    {"PgDn", SC_PAGE_DOWN}, {"RightControl", SC_RIGHT_CONTROL},
};

// Returns the table row of a scan code, or null when no key has it. The pointer refers to static
// data and never goes stale.
const KeyRow* FindRow(std::uint8_t scanCode) {
    // The table is small and static; a lookup array built once keeps KeyName O(1).
    static const std::array<const KeyRow*, 256> index = [] {
        // The braces set all 256 entries to null, which is what marks a code without a row. With
        // one entry for each value of a byte, no scan code can index past the end.
        std::array<const KeyRow*, 256> result{};
        for (const KeyRow& row : KEYS) {
            // Two rows with the same code would leave only the later one reachable here, so codes
            // in KEYS must stay distinct.
            result[row.scanCode] = &row;
        }
        return result;
    }();
    return index[scanCode];
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Comparing lengths first keeps b[i] in range below, and makes an empty name match no key.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter where char is signed: std::tolower is undefined for negative values
        // other than EOF, which bytes above 127 would become.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view KeyName(std::uint8_t scanCode) {
    const KeyRow* row = FindRow(scanCode);
    return row != nullptr ? row->name : std::string_view();
}

// Tries the table's own names before the aliases, so an alias spelled like a key name would never
// be reached. For example "pgup" matches no row, then matches the alias "PgUp" and gives
// SC_PAGE_UP.
std::optional<std::uint8_t> KeyByName(std::string_view name) {
    for (const KeyRow& row : KEYS) {
        if (EqualNoCase(row.name, name)) {
            return row.scanCode;
        }
    }
    for (const Alias& alias : ALIASES) {
        if (EqualNoCase(alias.name, name)) {
            return alias.scanCode;
        }
    }
    return std::nullopt;
}

// Left and right keys give the same bits, so the result does not tell which of the two was
// pressed. Lock keys fall to the default and count as no modifier.
std::uint32_t ModifierOfKey(std::uint8_t scanCode) {
    switch (scanCode) {
    case SC_SHIFT:
    case SC_RIGHT_SHIFT:
        return SHIFT_SHIFT;
    case SC_CONTROL:
    case SC_RIGHT_CONTROL:
        return SHIFT_CONTROL;
    case SC_ALT:
    case SC_RIGHT_ALT:
        return SHIFT_ALT;
    default:
        return SHIFT_NONE;
    }
}

std::uint8_t LayoutCharacter(std::uint8_t scanCode, std::uint32_t shift) {
    const KeyRow* row = FindRow(scanCode);
    if (row == nullptr) {
        return 0;
    }
    // SHIFT_SHIFT is a two-bit mask, so either bit alone is enough to select the shifted
    // character.
    return static_cast<std::uint8_t>((shift & SHIFT_SHIFT) != 0 ? row->shifted : row->normal);
}

std::optional<KeyStroke> KeyForCharacter(std::uint8_t character) {
    // Rows without a character store 0, so without this test a 0 would match the first such row
    // and come back as the Ctrl key.
    if (character == 0) {
        return std::nullopt;
    }
    for (const KeyRow& row : KEYS) {
        // The plain character is tested before the shifted one, so keys with the same character in
        // both places, such as Space, come back without Shift. 'A' fails against 'a' and then
        // matches as SC_A with SHIFT_SHIFT. '*' gives Shift+8, because that row precedes the
        // keypad's.
        if (static_cast<std::uint8_t>(row.normal) == character) {
            return KeyStroke{row.scanCode, SHIFT_NONE};
        }
        if (static_cast<std::uint8_t>(row.shifted) == character) {
            return KeyStroke{row.scanCode, SHIFT_SHIFT};
        }
    }
    return std::nullopt;
}

} // namespace host
