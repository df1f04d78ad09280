// Event maps: the tables that turn a platform event (a host key or mouse message) into the
// logical event an object of a given class understands, and the hot-key tables that turn an
// Alt key into a hot key. The library's default tables are in default_event_map.cpp.
//
// Only the lookup lives here. Which object's map applies, and what the object then does with
// the logical event, is the window objects' and the window manager's business; how host
// messages become platform events is host_event.hpp.
#pragma once

#include "framework/event.hpp"

#include <cstdint>

// One row: five 32-bit words. In an event map: the class the row applies to (only the low 16
// bits count; class 18 applies to every object), the logical event, the host message, the raw
// code (key: scan code << 24 | shift state; mouse: button code | shift state; other
// messages: 0) and the key-up value (0 or KEY_RELEASED). In a hot-key map: class, hot key, EV_KEY,
// raw code, and `modifiers` whose low two bits are the shift bits the key must have. A table ends
// at a row whose class is -1 (0xFFFF).
struct UI_EVENT_MAP {
    std::int32_t objectID, logicalValue, message, rawCode, modifiers;
};

extern const UI_EVENT_MAP _eventMapTable[];
extern const UI_EVENT_MAP _hotKeyMapTable[];

// The class whose rows apply to every object, whatever its class chain.
constexpr std::int32_t ID_EVERY_CLASS = 18;
// The key-up value of a released key (the host's KEY_UP bit).
constexpr std::int32_t KEY_RELEASED = 0x40;
// Shift state bits of key raw codes (both shift bits are set together).
constexpr std::int32_t KEY_SHIFT = 0x03;
constexpr std::int32_t KEY_CONTROL = 0x04;
constexpr std::int32_t KEY_ALT = 0x08;
constexpr std::int32_t KEY_SHIFT_MASK = 0x0F;
// The raw code of a key: scan code in the top byte, shift state in the low four bits.
constexpr std::int32_t KeyRawCode(std::uint8_t scanCode, std::int32_t shift = 0) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(scanCode) << 24) |
           (shift & KEY_SHIFT_MASK);
}
// The advanced flag that makes every pressed key with a character a hot key.
constexpr std::uint16_t AF_ANY_HOT_KEY = 0x0020;

// The logical event of `event` for an object whose class chain is `classChain` (its own class
// first). Only platform events (EV_SYSTEM) are mapped; any other event keeps its type. A row
// matches when its message, raw code (0 for messages other than keys and mouse) and key-up
// value equal the event's; a matching row of the object's own class wins at once, otherwise
// the first matching row of the class earliest in the chain, class 18 last of all. A mouse
// event whose raw code (button code | shift state) matches no row is looked up again without
// its shift state, so rows of bare button codes take modified clicks that no row names;
// keys never fall back (Ctrl+Enter is not Enter). Without a match the answer is EV_SYSTEM. With
// `deviceRouting`, an answer that is an event source (0 to 99) becomes EV_KEY for key messages and
// EV_MOUSE for mouse messages. A null table maps nothing.
EVENT_TYPE MapEvent(const UI_EVENT_MAP* table, const UI_EVENT& event,
                    const std::int16_t* classChain, int chainLength, bool deviceRouting = false);

// Whether a platform key event is a hot key for an object with that class chain, and which
// (in `hotKey`). A key pressed (not released) with Alt is one when a row of a class in the
// chain has its raw code and the low two bits of the row's `modifiers` equal the key's shift
// bits; the hot key is the row's value. Otherwise, with `anyKey` (AF_ANY_HOT_KEY), any pressed
// key with a character is one, the hot key being the character. A key without a character is
// never a hot key that way: hot key 0 would match every object that has no hot key at all.
bool MapHotKey(const UI_EVENT_MAP* keyMap, const UI_EVENT& event, const std::int16_t* classChain,
               int chainLength, bool anyKey, std::uint16_t* hotKey);
