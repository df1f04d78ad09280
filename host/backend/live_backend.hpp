// The live back end, loaded on demand. The SDL back end and the SDL libraries it needs (dozens
// of shared libraries with X, Wayland and sound behind them) live in a module of their own,
// vesk-sdl.so, that is loaded only when a program opens the live back end: a program that
// runs headless, such as the command-line tool for most of its commands, starts without them.
#pragma once

#include "host/backend/backend.hpp"
#include "host/message.hpp"

#include <memory>
#include <string>

namespace host {

// Whether a display seems to be there for the live back end to open a window on.
bool DisplayAvailable();

// Loads the module (once per process; it stays loaded, since the back ends it makes run its
// code until they are destroyed) and opens the SDL back end: one window showing `screen`
// pixels, each `scale` x `scale` times (0: the display's own scale) or smaller where that
// does not fit the display. Null with `error` set when the module cannot be found
// or loaded, or SDL cannot open the window.
std::unique_ptr<Backend> OpenLiveBackend(Size screen, int scale, const std::string& title,
                                         std::string* error);

} // namespace host
