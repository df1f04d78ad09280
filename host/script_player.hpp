// Plays an event script into the window system as raw input, one event each time the program
// is idle, so that every click, key and move is handled completely (with its repaints) before
// the next, exactly as when a person drives the program.
//
// Because the player acts only when the program is idle, `wait-idle`, `screenshot` and
// `expect-pixel` always see a settled screen. Each command starts later than the double-click
// time after the last, so separate clicks never merge into a double click. A failed
// `expect-pixel` or `screenshot`, or a point outside the screen, stops the script: the error
// names the line, goes to stderr, and the program is told to quit with exit code 1.
#pragma once

#include "host/script.hpp"
#include "host/window_system.hpp"

#include <deque>
#include <string>

namespace host {

class ScriptPlayer : public InputSource {
public:
    explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

    bool Step(WindowSystem& system) override;

    bool Finished() const { return finished_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Commands done so far.
    std::size_t Played() const { return next_; }

private:
    bool Run(WindowSystem& system, const ScriptCommand& command);
    bool Fail(WindowSystem& system, int line, const std::string& reason);
    void Queue(WindowSystem& system, InputEvent event, std::uint32_t gap);
    void QueueKey(WindowSystem& system, std::uint8_t scanCode, std::uint32_t shift,
                  std::uint8_t character, bool up);
    void QueuePointer(WindowSystem& system, InputKind kind, Point position, int button);
    // Presses the modifier keys of `modifiers` not held yet (ctrl, alt, shift); answers those.
    std::uint32_t HoldModifiers(WindowSystem& system, std::uint32_t modifiers);
    // Lets go of the modifier keys of `modifiers` (shift, alt, ctrl).
    void LetGoModifiers(WindowSystem& system, std::uint32_t modifiers);
    // The first event of every command comes after the double-click time.
    void StartCommand(WindowSystem& system);

    Script script_;
    std::size_t next_ = 0;
    std::deque<InputEvent> pending_;  // the events of the command being played
    std::uint32_t stamp_ = 0;         // time of the last event queued
    std::uint32_t held_ = 0;          // the modifiers whose keys are down
    std::uint32_t pressHeld_[4] = {}; // per button (1..3): the modifiers its `press` put down
    Point last_;                      // where the last pointer event put the pointer
    bool finished_ = false;
    std::string error_;
};

} // namespace host
