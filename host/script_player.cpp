/*
 * Turns script commands into timed input events and hands them to the window system one per Step
 * call. Step first drains pending_; once that is empty it takes the next command, and Run checks
 * its points and queues all of its events at once, or does the work on the spot for a screenshot
 * or pixel check. StartCommand moves stamp_ forward before a command's first event, and Queue
 * builds the later times on it. HoldModifiers and LetGoModifiers update held_ as they queue
 * modifier keys, so held_ runs ahead of what the program has received until pending_ is drained.
 */
#include "host/script_player.hpp"

#include "host/keyboard.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

constexpr std::uint32_t EVENT_GAP = 10;  // milliseconds between the events of one command
constexpr std::uint32_t DOUBLE_GAP = 50; // between the two clicks of a double click
constexpr int DRAG_STEP = 8;             // pixels between the moves of a drag

// The modifier keys in the order fingers press them.
constexpr std::pair<std::uint32_t, std::uint8_t> MODIFIER_KEYS[] = {
    {SHIFT_CONTROL, SC_CONTROL}, {SHIFT_ALT, SC_ALT}, {SHIFT_SHIFT, SC_SHIFT}};

// The mask leaves at most six digits, which with the terminator take seven of the eight bytes;
// zero padding turns 255 into "0000FF".
std::string Hex(Color color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(color & 0xFFFFFF));
    return buffer;
}

} // namespace

// A call does at most one piece of work: it injects one queued event, or it runs one command,
// whose first event then waits for the next call. False means that the script has ended or failed.
bool ScriptPlayer::Step(WindowSystem& system) {
    if (finished_) {
        return false;
    }
    if (!pending_.empty()) {
        InputEvent event = pending_.front();
        pending_.pop_front();
        // A manual clock is brought up to the event's time; a real one is already past it.
        std::uint32_t now = system.Now();
        // Unsigned subtraction keeps the comparison right when the 32-bit clock wraps: with now at
        // 4294967290 and an event at 4 the difference is 10, so the clock advances by 10. A
        // difference of 0x80000000 or more means the event's time has passed.
        if (event.time - now < 0x80000000u && event.time != now) {
            system.HostClock().Advance(event.time - now);
        }
        system.InjectInput(event);
        return true;
    }
    // Reached only when the last command's events have all been injected. Unlike Fail, a normal
    // end posts no quit.
    if (next_ >= script_.commands.size()) {
        finished_ = true;
        return false;
    }
    // next_ moves on before Run, so a command that fails is counted by Played() too.
    const ScriptCommand& command = script_.commands[next_++];
    return Run(system, command);
}

// Ends playback for good: the non-empty error_ makes Failed() true, and finished_ stops later Step
// calls. No events are queued to release buttons or modifiers still held. It answers false so that
// Run can return the result directly.
bool ScriptPlayer::Fail(WindowSystem& system, int line, const std::string& reason) {
    error_ = script_.name + ":" + std::to_string(line) + ": " + reason;
    std::fprintf(stderr, "%s\n", error_.c_str());
    pending_.clear();
    finished_ = true;
    system.PostQuit(1);
    return false;
}

// Gives the event a time `gap` after the later of the clock and stamp_. With stamp_ 1000, now 1200
// and a gap of 10 the event gets 1210; the next, queued while now is still 1200, builds on stamp_
// and gets 1220.
void ScriptPlayer::Queue(WindowSystem& system, InputEvent event, std::uint32_t gap) {
    std::uint32_t now = system.Now();
    // Never earlier than the last event: times only grow, also under a real clock.
    std::uint32_t base = (now - stamp_) < 0x80000000u ? now : stamp_;
    stamp_ = base + gap;
    event.time = stamp_;
    pending_.push_back(event);
}

void ScriptPlayer::StartCommand(WindowSystem& system) {
    const auto commandGap =
        static_cast<std::uint32_t>(system.QuerySystemValue(SystemValue::DoubleClickTime)) + 1;
    // EVENT_GAP is taken off because Queue adds it again for the first event. With a double-click
    // time of 500 and both times at 1000, stamp_ becomes 1491 and the first event lands at 1501,
    // one millisecond past the limit.
    stamp_ = std::max(stamp_, system.Now()) + commandGap - EVENT_GAP;
}

// The event carries held_ as it is now, so modifiers must be pressed before this call and let go
// after it. last_ is set when the event is queued, not when it is injected.
void ScriptPlayer::QueuePointer(WindowSystem& system, InputKind kind, Point position, int button) {
    InputEvent event;
    event.kind = kind;
    event.position = position;
    event.button = button;
    event.shift = held_;
    last_ = position;
    Queue(system, event, EVENT_GAP);
}

// Answers only the modifiers it newly pressed, and callers let go of just those. A ctrl click made
// while an earlier press holds ctrl gets 0 back, so ctrl stays down after the click.
std::uint32_t ScriptPlayer::HoldModifiers(WindowSystem& system, std::uint32_t modifiers) {
    std::uint32_t pressed = 0;
    for (const auto& [bit, key] : MODIFIER_KEYS) {
        if ((modifiers & bit) != 0 && (held_ & bit) == 0) {
            held_ |= bit;
            pressed |= bit;
            QueueKey(system, key, held_, 0, false);
        }
    }
    return pressed;
}

// Walks the table backwards so that the last key pressed comes up first, and skips modifiers not
// in held_. Each bit is cleared before its event is queued, so the release carries only the
// modifiers that remain down.
void ScriptPlayer::LetGoModifiers(WindowSystem& system, std::uint32_t modifiers) {
    for (auto it = std::rbegin(MODIFIER_KEYS); it != std::rend(MODIFIER_KEYS); ++it) {
        if ((modifiers & held_ & it->first) != 0) {
            held_ &= ~it->first;
            QueueKey(system, it->second, held_, 0, true);
        }
    }
}

void ScriptPlayer::QueueKey(WindowSystem& system, std::uint8_t scanCode, std::uint32_t shift,
                            std::uint8_t character, bool up) {
    InputEvent event;
    event.kind = InputKind::Key;
    event.key.scanCode = scanCode;
    event.key.shift = shift;
    // Only the key going down carries a character, so one stroke cannot enter it twice.
    event.key.character = up ? 0 : character;
    event.key.up = up;
    Queue(system, event, EVENT_GAP);
}

bool ScriptPlayer::Run(WindowSystem& system, const ScriptCommand& command) {
    Size screen = system.ScreenSize();
    // Coordinates count from 0, so on a 1024 pixel wide screen x 1023 passes and 1024 does not.
    // Commands test their points before StartCommand, so a refused one queues nothing.
    auto onScreen = [&](Point p) { return p.x < screen.width && p.y < screen.height; };
    auto outside = [&](Point p) {
        return Fail(system, command.line,
                    "point " + std::to_string(p.x) + " " + std::to_string(p.y) +
                        " is outside the " + std::to_string(screen.width) + "x" +
                        std::to_string(screen.height) + " screen");
    };
    switch (command.op) {
    case ScriptOp::Move:
        if (!onScreen(command.from)) {
            return outside(command.from);
        }
        StartCommand(system);
        QueuePointer(system, InputKind::PointerMove, command.from, 1);
        break;
    case ScriptOp::Click: {
        if (!onScreen(command.from)) {
            return outside(command.from);
        }
        StartCommand(system);
        const std::uint32_t pressed = HoldModifiers(system, command.shift);
        QueuePointer(system, InputKind::PointerMove, command.from, command.button);
        for (int click = 0; click < (command.doubleClick ? 2 : 1); ++click) {
            if (click > 0) {
                // Queue adds EVENT_GAP to this, which puts the second button down 50 milliseconds
                // after the first button up.
                stamp_ += DOUBLE_GAP - EVENT_GAP;
            }
            QueuePointer(system, InputKind::ButtonDown, command.from, command.button);
            QueuePointer(system, InputKind::ButtonUp, command.from, command.button);
        }
        LetGoModifiers(system, pressed);
        break;
    }
    case ScriptOp::Wheel: {
        if (!onScreen(command.from)) {
            return outside(command.from);
        }
        StartCommand(system);
        QueuePointer(system, InputKind::PointerMove, command.from, 1);
        InputEvent turn;
        turn.kind = InputKind::Wheel;
        turn.position = command.from;
        turn.wheel = command.notches;
        turn.shift = held_;
        Queue(system, turn, EVENT_GAP);
        break;
    }
    case ScriptOp::Drag: {
        if (!onScreen(command.from)) {
            return outside(command.from);
        }
        if (!onScreen(command.to)) {
            return outside(command.to);
        }
        StartCommand(system);
        const std::uint32_t pressed = HoldModifiers(system, command.shift);
        QueuePointer(system, InputKind::PointerMove, command.from, command.button);
        QueuePointer(system, InputKind::ButtonDown, command.from, command.button);
        int dx = command.to.x - command.from.x;
        int dy = command.to.y - command.from.y;
        // The longer axis sets the number of moves. A drag of 100 by 30 gets 100 / 8 = 12; one
        // shorter than 8 pixels still gets one, which also keeps the division below from dividing
        // by zero. From 512 pixels on the count stays at 64 and the steps grow longer.
        int steps = std::clamp(std::max(std::abs(dx), std::abs(dy)) / DRAG_STEP, 1, 64);
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps rounding errors from adding up, and at i == steps
            // the point is exactly command.to, where the button then goes up.
            Point p{command.from.x + dx * i / steps, command.from.y + dy * i / steps};
            QueuePointer(system, InputKind::PointerMove, p, command.button);
        }
        QueuePointer(system, InputKind::ButtonUp, command.to, command.button);
        LetGoModifiers(system, pressed);
        break;
    }
    case ScriptOp::Press:
        if (!onScreen(command.from)) {
            return outside(command.from);
        }
        StartCommand(system);
        // Remembers what this press put down, because the matching release is a later command.
        // Buttons run from 1 to 3 and index the array directly.
        pressHeld_[command.button] = HoldModifiers(system, command.shift);
        QueuePointer(system, InputKind::PointerMove, command.from, command.button);
        QueuePointer(system, InputKind::ButtonDown, command.from, command.button);
        break;
    case ScriptOp::Release: {
        if (!onScreen(command.from)) {
            return outside(command.from);
        }
        StartCommand(system);
        // No move is queued when the pointer is already there; the button event carries the
        // position itself.
        if (!(last_ == command.from)) {
            QueuePointer(system, InputKind::PointerMove, command.from, command.button);
        }
        QueuePointer(system, InputKind::ButtonUp, command.from, command.button);
        // A modifier another held button's press put down stays down for that one.
        std::uint32_t stillNeeded = 0;
        for (int b = 1; b <= BUTTON_COUNT; ++b) {
            if (b != command.button) {
                stillNeeded |= pressHeld_[b];
            }
        }
        LetGoModifiers(system, pressHeld_[command.button] & ~stillNeeded);
        pressHeld_[command.button] = 0;
        break;
    }
    case ScriptOp::Key: {
        StartCommand(system);
        const std::uint32_t pressed = HoldModifiers(system, command.shift);
        // Looked up after HoldModifiers, so the character reflects this command's modifiers and
        // those still held by an earlier press.
        std::uint8_t character = LayoutCharacter(command.scanCode, held_);
        QueueKey(system, command.scanCode, held_, character, false);
        QueueKey(system, command.scanCode, held_, 0, true);
        LetGoModifiers(system, pressed);
        break;
    }
    case ScriptOp::Type:
        StartCommand(system);
        // Shift is pressed and released around each character that needs it, without going through
        // held_. Such a character takes four events, a plain one two.
        for (char c : command.text) {
            // char may be signed, so the cast keeps code page 850 bytes above 127 from turning
            // negative.
            auto character = static_cast<std::uint8_t>(c);
            auto stroke = KeyForCharacter(character);
            if (!stroke) {
                // A character no key of the layout gives (an accented letter): typed as text
                // without a key, as composed input arrives.
                QueueKey(system, SC_NONE, SHIFT_NONE, character, false);
                continue;
            }
            if (stroke->shift != 0) {
                QueueKey(system, SC_SHIFT, SHIFT_SHIFT, 0, false);
            }
            QueueKey(system, stroke->scanCode, stroke->shift, character, false);
            QueueKey(system, stroke->scanCode, stroke->shift, 0, true);
            if (stroke->shift != 0) {
                QueueKey(system, SC_SHIFT, SHIFT_NONE, 0, true);
            }
        }
        break;
    case ScriptOp::WaitIdle:
        break; // the player only runs when the program is idle
    case ScriptOp::Screenshot: {
        std::string reason;
        if (!system.Screenshot(command.text, 1, &reason)) {
            return Fail(system, command.line, "screenshot: " + reason);
        }
        break;
    }
    case ScriptOp::ExpectPixel: {
        if (!onScreen(command.from)) {
            return outside(command.from);
        }
        Color found = system.Screen().Pixel(command.from.x, command.from.y);
        if (found != command.color) {
            return Fail(system, command.line,
                        "expect-pixel " + std::to_string(command.from.x) + " " +
                            std::to_string(command.from.y) + ": expected " + Hex(command.color) +
                            ", found " + Hex(found));
        }
        break;
    }
    }
    return true;
}

} // namespace host
