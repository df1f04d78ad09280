// Event scripts: a small line-based language that drives the program as a person would, and
// its parser. One command per line; `#` starts a comment; screen coordinates are top-left
// based, as a person sees them:
//
//   move X Y                          the pointer goes to (X, Y) (buttons held stay held)
//   click X Y [left|right|middle] [double] [shift|ctrl|alt]...
//   drag X1 Y1 X2 Y2 [left|right|middle] [shift|ctrl|alt]...
//   press X Y [left|right|middle] [shift|ctrl|alt]...
//                                     the pointer goes to (X, Y) and the button goes down and
//                                     stays down, with the modifiers held, until its release;
//                                     moves, keys, waits and screenshots may come between
//   release X Y [left|right|middle]   the pointer goes to (X, Y) and the button goes up; then
//                                     the modifiers its press held are let go
//   wheel X Y N                       the pointer goes to (X, Y) and the wheel turns N notches
//                                     (N may be negative: towards the user)
//   key NAME [shift|ctrl|alt]...      NAME as in keyboard.hpp ("Enter", "F1", "A", "PadEnter")
//   type "text"                       UTF-8; \" and \\ inside the quotes
//   wait-idle                         let the program finish what it is doing
//   screenshot FILE                   a PNG; FILE may be quoted, relative to the working directory
//   expect-pixel X Y RRGGBB           the screen's pixel must have that colour
//
// Modifiers go down (ctrl, alt, shift) before the pointer moves and up after the button is
// released, as a person's fingers do, and every pointer event between carries them. A press of
// a button that is already held, or a release of one that is not, is an error; a script may
// end with a button held (the program then sees the end of input while it is pressed).
//
// A script is hostile input: sizes are bounded, and every error names the line. Playing a
// script is script_player.hpp.
#pragma once

#include "host/raster/color.hpp"
#include "host/raster/geometry.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class ScriptOp {
    Move,
    Click,
    Drag,
    Press,
    Release,
    Wheel,
    Key,
    Type,
    WaitIdle,
    Screenshot,
    ExpectPixel,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::WaitIdle;
    int line = 0;
    Point from;     // move, click, drag, press, release, expect-pixel (screen device coordinates)
    Point to;       // drag
    int button = 1; // 1 left, 2 right, 3 middle
    bool doubleClick = false;
    int notches = 0; // wheel
    std::uint8_t scanCode = 0;
    std::uint32_t shift = 0; // key, click, drag, press: the modifiers held
    std::string text;        // type: code page 850; screenshot: the file
    Color color = 0;         // expect-pixel

    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

struct Script {
    std::string name; // for messages: the file the script came from
    std::vector<ScriptCommand> commands;
};

constexpr std::size_t MAX_SCRIPT_SIZE = 1 << 20;
constexpr std::size_t MAX_SCRIPT_LINE = 4096;

// Parses a whole script; on failure `out` is unchanged and `error` reads "NAME:LINE: reason".
bool ParseScript(std::string_view source, std::string_view name, Script& out, std::string* error);
// Reads and parses a script file (at most MAX_SCRIPT_SIZE bytes).
bool LoadScript(const std::string& path, Script& out, std::string* error);

} // namespace host
