// The event record every window object answers, and every event code of the library: sources,
// logical input, window commands, notifications between objects and device commands.
//
// Only the vocabulary lives here (the record, its constructors, its data forms and which
// events own a text). Mapping raw input to logical events is event_map.hpp, the queue and the
// devices are event_manager.hpp and device.hpp, and the host's messages become events in
// host_event.hpp.
#pragma once

#include <cstdint>

using EVENT_TYPE = int;

// ---- event codes
// Positive codes below 100 are event sources, 1000 and up logical events, negative codes
// notifications and commands between objects.

constexpr EVENT_TYPE EV_SYSTEM = 2;
constexpr EVENT_TYPE EV_KEY = 10;
constexpr EVENT_TYPE EV_MOUSE = 30;
constexpr EVENT_TYPE EV_CURSOR = 50;
constexpr EVENT_TYPE EV_ALL_DEVICES = 99;

// Logical input, produced by the event maps.
constexpr EVENT_TYPE EV_EXIT = 1000;
constexpr EVENT_TYPE EV_MOUSE_MOVE = 1001;
constexpr EVENT_TYPE EV_SELECT = 1002;
constexpr EVENT_TYPE EV_BEGIN_SELECT = 1003;
constexpr EVENT_TYPE EV_CONTINUE_SELECT = 1004;
constexpr EVENT_TYPE EV_END_SELECT = 1005;
constexpr EVENT_TYPE EV_BEGIN_OTHER = 1006;
constexpr EVENT_TYPE EV_CONTINUE_OTHER = 1007;
constexpr EVENT_TYPE EV_END_OTHER = 1008;
constexpr EVENT_TYPE EV_HELP = 1009;
constexpr EVENT_TYPE EV_CANCEL = 1010;
constexpr EVENT_TYPE EV_EXIT_REQUEST = 1011;
constexpr EVENT_TYPE EV_DOUBLE_CLICK = 1012;
constexpr EVENT_TYPE EV_MOVE_WINDOW = 1013;
constexpr EVENT_TYPE EV_SIZE_WINDOW = 1014;
constexpr EVENT_TYPE EV_UP = 1050;
constexpr EVENT_TYPE EV_DOWN = 1051;
constexpr EVENT_TYPE EV_LEFT = 1052;
constexpr EVENT_TYPE EV_RIGHT = 1053;
constexpr EVENT_TYPE EV_PREVIOUS = 1054;
constexpr EVENT_TYPE EV_NEXT = 1055;
constexpr EVENT_TYPE EV_TOP = 1056;
constexpr EVENT_TYPE EV_BOTTOM = 1057;
constexpr EVENT_TYPE EV_PAGE_UP = 1058;
constexpr EVENT_TYPE EV_PAGE_DOWN = 1059;
constexpr EVENT_TYPE EV_DELETE_CHARACTER = 1108;
constexpr EVENT_TYPE EV_LINE_START = 1117;
constexpr EVENT_TYPE EV_BACKSPACE = 1119;
constexpr EVENT_TYPE EV_NEXT_CHILD = 1555;

// Window commands. The same commands shifted by CHILD_COMMAND_SHIFT away from zero address
// the current child window of a window that holds child windows.
constexpr EVENT_TYPE EV_MINIMIZE = -4;
constexpr EVENT_TYPE EV_MAXIMIZE = -5;
constexpr EVENT_TYPE EV_CLOSE = -11;
constexpr EVENT_TYPE EV_CLOSE_TEMPORARY = -18;
// The window manager asks a top-level window before a close command removes it (data: the
// window). EV_STAY keeps the window open; any other answer lets the close go on. A window
// with work not yet stored asks its own question here (store, discard, keep it open).
constexpr EVENT_TYPE EV_ASK_CLOSE = -19;
constexpr EVENT_TYPE EV_RESTORE = -25;
constexpr EVENT_TYPE CHILD_COMMAND_SHIFT = 500;
constexpr EVENT_TYPE EV_CLOSE_CHILD = -511;

// Notifications and commands between objects.
constexpr EVENT_TYPE EV_NOT_HANDLED = -2;
constexpr EVENT_TYPE EV_NO_WINDOW = -3;
constexpr EVENT_TYPE EV_STAY = -7;
constexpr EVENT_TYPE EV_INITIALIZE = -9;
constexpr EVENT_TYPE EV_CREATE = -10;
constexpr EVENT_TYPE EV_NON_CURRENT = -13;
constexpr EVENT_TYPE EV_LAYOUT = -14;
constexpr EVENT_TYPE EV_REDISPLAY = -17;
constexpr EVENT_TYPE EV_DESTROY = -20;
constexpr EVENT_TYPE EV_CREATE_SYSTEM_WINDOW = -26;
constexpr EVENT_TYPE EV_POSITION = -110;
constexpr EVENT_TYPE EV_SIZE = -200;
constexpr EVENT_TYPE EV_MINIMUM_SIZE = -201;
constexpr EVENT_TYPE EV_DRAW_ACTIVE = -202;
constexpr EVENT_TYPE EV_DRAW_INACTIVE = -203;
constexpr EVENT_TYPE EV_CURRENT = -204;
constexpr EVENT_TYPE EV_SHOW_DEFAULT = -210;
constexpr EVENT_TYPE EV_HIDE_DEFAULT = -211;
constexpr EVENT_TYPE EV_VSCROLL = -300;
constexpr EVENT_TYPE EV_HSCROLL = -301;
constexpr EVENT_TYPE EV_VSCROLL_SET = -302;
constexpr EVENT_TYPE EV_HSCROLL_SET = -303;
constexpr EVENT_TYPE EV_VSCROLL_CHECK = -304;
constexpr EVENT_TYPE EV_HSCROLL_CHECK = -305;
constexpr EVENT_TYPE EV_VSCROLL_APPLY = -306;
constexpr EVENT_TYPE EV_HSCROLL_APPLY = -307;
constexpr EVENT_TYPE EV_SCROLL_COMPUTE = -308;
constexpr EVENT_TYPE EV_ADD_OBJECT = -400;
constexpr EVENT_TYPE EV_SUBTRACT_OBJECT = -401;
constexpr EVENT_TYPE EV_DRAG_MOVE = -403;
constexpr EVENT_TYPE EV_DRAG_COPY = -404;
constexpr EVENT_TYPE EV_DROP_MOVE = -405;
constexpr EVENT_TYPE EV_DROP_COPY = -406;
constexpr EVENT_TYPE EV_DISPLAY_CHANGED = -410;
constexpr EVENT_TYPE EV_DRAG_DEFAULT = -411;
constexpr EVENT_TYPE EV_DROP_DEFAULT = -412;
// Requests that carry an allocated text in the data (new[]); the window manager frees the
// text when nobody handled them.
constexpr EVENT_TYPE EV_TEXT_REQUEST_FIRST = -413;
constexpr EVENT_TYPE EV_TEXT_REQUEST_SECOND = -414;
// A notebook shows page n with EV_TURN_PAGE - n.
constexpr EVENT_TYPE EV_TURN_PAGE = -600;
constexpr EVENT_TYPE EV_SHOW_RECORD = -700;

// Device states and images.
constexpr EVENT_TYPE DEVICE_OFF = -1000;
constexpr EVENT_TYPE DEVICE_ON = -1001;
constexpr EVENT_TYPE DEVICE_QUERY = -1005;
constexpr EVENT_TYPE DC_INSERT = -1100; // the text cursor's image at start
constexpr EVENT_TYPE DM_VIEW = -1200;   // arrow
constexpr EVENT_TYPE DM_EDIT = -1201;   // text (I-beam)
constexpr EVENT_TYPE DM_WAIT = -1202;
constexpr EVENT_TYPE DM_MOVE = -1203;
constexpr EVENT_TYPE DM_HORIZONTAL = -1204;
constexpr EVENT_TYPE DM_VERTICAL = -1205;
constexpr EVENT_TYPE DM_DIAGONAL_ULLR = -1206;
constexpr EVENT_TYPE DM_DIAGONAL_LLUR = -1207;
// The designer's own pointer images (-1211 and -1213 ask a drop to copy).
constexpr EVENT_TYPE DM_BAND = -1208;               // spanning a band, drawing with a tool
constexpr EVENT_TYPE DM_DROP_REFUSED = -1209;       // this drop is refused
constexpr EVENT_TYPE DM_DROP_MOVE = -1210;          // a drop here is welcome
constexpr EVENT_TYPE DM_DROP_COPY = -1211;          // welcome, and copies
constexpr EVENT_TYPE DM_DROP_MOVE_MULTIPLE = -1212; // the same for several objects
constexpr EVENT_TYPE DM_DROP_COPY_MULTIPLE = -1213;
constexpr EVENT_TYPE DM_LAST = DM_DROP_COPY_MULTIPLE;

// The designer's service requests start here.
constexpr EVENT_TYPE EV_SERVICE_FIRST = 3000;

// ---- the record

// Copied by value. `data` is a union by event: a pointer to an object or text, a point, a
// region, a key, or a scroll record. A hot-key event is EV_KEY with raw code -1 and the hot
// key in `key.value`. Key events carry the scan code in bits 24..31 of `rawCode` and the shift
// state in its low four bits; mouse events carry the button code (host_event.hpp).
struct UI_EVENT {
    struct POINT {
        std::int32_t x, y;
    };
    struct REGION {
        std::int32_t left, top, right, bottom;
    };
    struct KEY {
        std::uint16_t shiftState;
        std::uint16_t value; // the character, 0 for keys without one
    };
    // The scroll record of EV_VSCROLL .. EV_SCROLL_COMPUTE: the layout of the scroll bars'
    // UI_SCROLL_INFORMATION (window.hpp), field for field.
    struct SCROLL {
        std::int16_t current, minimum, maximum, showing, delta;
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
        POINT point;
        REGION region;
        KEY key;
        SCROLL scroll;
        std::uint8_t bytes[16];
    };

    explicit UI_EVENT(EVENT_TYPE eventType = 0, std::int32_t raw = 0)
        : type(eventType), rawCode(raw) {
        region = {};
    }
    UI_EVENT(EVENT_TYPE eventType, std::int32_t raw, void* pointer) : UI_EVENT(eventType, raw) {
        data = pointer;
    }
    UI_EVENT(EVENT_TYPE eventType, std::int32_t raw, const POINT& position)
        : UI_EVENT(eventType, raw) {
        point = position;
    }
    UI_EVENT(EVENT_TYPE eventType, std::int32_t raw, const REGION& area)
        : UI_EVENT(eventType, raw) {
        region = area;
    }
    UI_EVENT(EVENT_TYPE eventType, std::int32_t raw, const SCROLL& record)
        : UI_EVENT(eventType, raw) {
        scroll = record;
    }
    // A platform event's three words: the host message number and its two parameters (the
    // window is set apart, since a message posted to the program has none).
    UI_EVENT(EVENT_TYPE eventType, std::int32_t raw, std::uint32_t hostMessage,
             std::uint32_t hostParam1, std::uint32_t hostParam2)
        : UI_EVENT(eventType, raw) {
        message = hostMessage;
        param1 = hostParam1;
        param2 = hostParam2;
    }
};

// ---- events that own a text

// EV_TEXT_REQUEST_FIRST and EV_TEXT_REQUEST_SECOND carry a text allocated with new[]. Whoever
// drops such an event unhandled (the window manager, a full queue) frees it with this.
constexpr bool CarriesText(EVENT_TYPE type) {
    return type == EV_TEXT_REQUEST_FIRST || type == EV_TEXT_REQUEST_SECOND;
}
inline void FreeEventText(UI_EVENT& event) {
    if (CarriesText(event.type)) {
        delete[] static_cast<char*>(event.data);
        event.data = nullptr;
    }
}
