// The event record every window object answers, and the event codes the framework core uses.
//
// This header holds only what the window-object base and containers need: the record, its
// constructors and the codes they send or answer. The event manager with its queue, devices
// and event maps is a module of its own built on this header; it adds its codes here.
#pragma once

#include <cstdint>

using EVENT_TYPE = int;

// ---- event codes ----------------------------------------------------------------------------

constexpr EVENT_TYPE EV_SYSTEM = 2;
constexpr EVENT_TYPE EV_KEY = 10;
constexpr EVENT_TYPE EV_MOUSE = 30;
constexpr EVENT_TYPE EV_CURSOR = 50;

constexpr EVENT_TYPE EV_EXIT = 1000;
constexpr EVENT_TYPE EV_SELECT = 1002;
constexpr EVENT_TYPE EV_UP = 1050;
constexpr EVENT_TYPE EV_DOWN = 1051;
constexpr EVENT_TYPE EV_LEFT = 1052;
constexpr EVENT_TYPE EV_RIGHT = 1053;
constexpr EVENT_TYPE EV_PREVIOUS = 1054;
constexpr EVENT_TYPE EV_NEXT = 1055;

constexpr EVENT_TYPE EV_NOT_HANDLED = -2;
constexpr EVENT_TYPE EV_NO_WINDOW = -3;
constexpr EVENT_TYPE EV_INITIALIZE = -9;
constexpr EVENT_TYPE EV_CREATE = -10;
constexpr EVENT_TYPE EV_NON_CURRENT = -13;
constexpr EVENT_TYPE EV_LAYOUT = -14;
constexpr EVENT_TYPE EV_REDISPLAY = -17;
constexpr EVENT_TYPE EV_DESTROY = -20;
constexpr EVENT_TYPE EV_CREATE_SYSTEM_WINDOW = -26;
constexpr EVENT_TYPE EV_MINIMUM_SIZE = -201;
constexpr EVENT_TYPE EV_DRAW_ACTIVE = -202;
constexpr EVENT_TYPE EV_CURRENT = -204;
constexpr EVENT_TYPE EV_ADD_OBJECT = -400;
constexpr EVENT_TYPE EV_SUBTRACT_OBJECT = -401;

// ---- the record -----------------------------------------------------------------------------

// Copied by value. `data` is a union by event; the framework core uses its pointer, region and
// key forms. A hot-key event is EV_KEY with raw code -1 and the hot key in `key.value`.
struct UI_EVENT {
    struct REGION {
        std::int32_t left, top, right, bottom;
    };
    struct KEY {
        std::uint16_t shiftState;
        std::uint16_t value; // the character, 0 for keys without one
    };

    EVENT_TYPE type = 0;
    std::int32_t rawCode = 0;
    std::int32_t keyUp = 0;
    std::uint32_t window = 0;
    std::uint32_t message = 0;
    std::uint32_t param1 = 0;
    std::uint32_t param2 = 0;
    std::uint32_t reserved[4] = {};
    union {
        void* data;
        REGION region;
        KEY key;
        std::uint8_t bytes[16];
    };

    explicit UI_EVENT(EVENT_TYPE eventType = 0, std::int32_t raw = 0)
        : type(eventType), rawCode(raw) {
        region = {};
    }
    UI_EVENT(EVENT_TYPE eventType, std::int32_t raw, void* pointer) : UI_EVENT(eventType, raw) {
        data = pointer;
    }
    UI_EVENT(EVENT_TYPE eventType, std::int32_t raw, const REGION& area)
        : UI_EVENT(eventType, raw) {
        region = area;
    }
};
