// Starting the host: the command-line flags every program on the host understands, the
// choice of back end (sdl when a display is there, else headless; --headless and --sdl force
// one), and the window system with the event script attached when one was asked for.
//
// Only start-up; what the program does with the window system is its own business.
#pragma once

#include "host/message.hpp"
#include "host/window_system.hpp"

#include <memory>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    enum class BackendKind { Automatic, Headless, Sdl };
    BackendKind backend = BackendKind::Automatic;
    // Display pixels per screen pixel; 0 until --scale is given: the live window then takes the
    // display's own scale, and screenshots are taken at 1.
    int scale = 0;
    Size screen{1024, 768};
    std::string script;     // an event script to play, or empty
    std::string screenshot; // a PNG to write when the program ends, or empty
    std::string title = "Vesk";
};

// Takes the host's flags out of the arguments (argv[0] excluded): --headless, --sdl,
// --scale N, --screen WxH, --script FILE, --screenshot FILE. What is not the host's is left in
// `rest`, in order. False with `error` set for a bad or incomplete flag; `options` is then
// unchanged.
bool ParseHostOptions(const std::vector<std::string>& arguments, HostOptions& options,
                      std::vector<std::string>& rest, std::string* error);

// The back end the options ask for. Automatic takes sdl when a display is available and SDL
// can open a window there, else headless (`note` then says why, for the user); a forced sdl
// that cannot open is an error.
std::unique_ptr<Backend> OpenBackend(const HostOptions& options, std::string* note,
                                     std::string* error);

// The window system on that back end, with the options' script loaded and attached.
std::unique_ptr<WindowSystem> OpenHost(const HostOptions& options, std::string* note,
                                       std::string* error);

// Writes one line of a program's report to standard output at once: scripts and tests read
// these lines while the program runs.
void ReportLine(const std::string& line);

// The main loop of a host program: dispatches until quit, then writes the screenshot the
// options ask for. Reports "screenshot FILE" and "exit STATUS", and answers the quit's status,
// or 1 when the screenshot could not be written (the reason goes to stderr after `program`).
int RunUntilQuit(WindowSystem& system, const HostOptions& options, const char* program);

} // namespace host
