/*
 * Parses the host's command-line flags, opens a back end, builds the window system on it and runs
 * the message loop to its end. ParseHostOptions fills the HostOptions that the other steps read.
 * OpenHost loads the script, calls OpenBackend and attaches a ScriptPlayer as the input source if
 * a script was given. RunUntilQuit then dispatches messages and turns the quit message into the
 * program's exit status.
 */
#include "host/startup.hpp"

#include "host/backend/headless.hpp"
#include "host/backend/live_backend.hpp"
#include "host/backend/window_fit.hpp"
#include "host/script.hpp"
#include "host/script_player.hpp"

#include <charconv>
#include <cstdio>

namespace host {
namespace {

// The whole text must be a decimal number within low and high: empty text, "12x", "+5" and " 5"
// all fail. `out` is written only on success.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

bool ParseHostOptions(const std::vector<std::string>& arguments, HostOptions& options,
                      std::vector<std::string>& rest, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    // Flags are collected in a copy, so a bad one later in the list leaves the caller's options
    // and `rest` untouched. When a flag is repeated, the last value wins.
    HostOptions parsed = options;
    std::vector<std::string> left;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the flag's value and steps the loop past it, whatever it
        // looks like: after --script, even "--headless" is read as the file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--headless") {
            parsed.backend = HostOptions::BackendKind::Headless;
        } else if (argument == "--sdl") {
            parsed.backend = HostOptions::BackendKind::Sdl;
        } else if (argument == "--scale") {
            if (!value(text) || !ParseInt(text, 1, MAX_LIVE_SCALE, parsed.scale)) {
                return fail("--scale needs a whole number from 1 to " +
                            std::to_string(MAX_LIVE_SCALE));
            }
        } else if (argument == "--screen") {
            std::size_t x = std::string::npos;
            if (value(text)) {
                x = text.find('x');
            }
            // npos stands for a missing value as well as a missing 'x', and must be tested before
            // the substr calls use it. The first 'x' splits the text, so "800x600x2" fails on its
            // height "600x2".
            if (x == std::string::npos ||
                !ParseInt(text.substr(0, x), MIN_SCREEN_SIZE, MAX_SCREEN_SIZE,
                          parsed.screen.width) ||
                !ParseInt(text.substr(x + 1), MIN_SCREEN_SIZE, MAX_SCREEN_SIZE,
                          parsed.screen.height)) {
                return fail("--screen needs WIDTHxHEIGHT, each from " +
                            std::to_string(MIN_SCREEN_SIZE) + " to " +
                            std::to_string(MAX_SCREEN_SIZE));
            }
        } else if (argument == "--script") {
            // An empty name is refused because an empty field means that no script was asked for.
            if (!value(parsed.script) || parsed.script.empty()) {
                return fail("--script needs a file");
            }
        } else if (argument == "--screenshot") {
            if (!value(parsed.screenshot) || parsed.screenshot.empty()) {
                return fail("--screenshot needs a file");
            }
        } else {
            left.push_back(argument);
        }
    }
    options = parsed;
    rest = std::move(left);
    return true;
}

std::unique_ptr<Backend> OpenBackend(const HostOptions& options, std::string* note,
                                     std::string* error) {
    using Kind = HostOptions::BackendKind;
    if (options.backend == Kind::Headless) {
        return std::make_unique<HeadlessBackend>();
    }
    if (options.backend == Kind::Automatic && !DisplayAvailable()) {
        if (note != nullptr) {
            *note = "no display: running headless";
        }
        return std::make_unique<HeadlessBackend>();
    }
    // Reached when sdl is forced, or when the choice is automatic and a display is available.
    std::string reason;
    std::unique_ptr<Backend> sdl =
        OpenLiveBackend(options.screen, options.scale, options.title, &reason);
    if (sdl != nullptr) {
        return sdl;
    }
    // Only a forced sdl turns a failed open into an error; the automatic choice falls through to
    // headless and passes the reason on in `note`.
    if (options.backend == Kind::Sdl) {
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    }
    if (note != nullptr) {
        *note = reason + ": running headless";
    }
    return std::make_unique<HeadlessBackend>();
}

std::unique_ptr<WindowSystem> OpenHost(const HostOptions& options, std::string* note,
                                       std::string* error) {
    // The script is read first: a bad script should not open a window only to close it.
    Script script;
    if (!options.script.empty() && !LoadScript(options.script, script, error)) {
        return nullptr;
    }
    std::unique_ptr<Backend> backend = OpenBackend(options, note, error);
    if (backend == nullptr) {
        return nullptr;
    }
    auto system = std::make_unique<WindowSystem>(std::move(backend), options.screen);
    if (!options.script.empty()) {
        // The player takes over the parsed script, and the window system takes over the player.
        system->SetInputSource(std::make_unique<ScriptPlayer>(std::move(script)));
    }
    return system;
}

void ReportLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe or file is normally buffered in blocks, so without the flush a reader would
    // not see the line until much later.
    std::fflush(stdout);
}

int RunUntilQuit(WindowSystem& system, const HostOptions& options, const char* program) {
    Message message;
    while (system.GetMessage(message)) {
        system.DispatchMessage(message);
    }
    // The message that ended the loop carries the quit status, which is why `message` is declared
    // outside it. A failed script posts 1.
    const int status = static_cast<int>(message.param1);
    if (!options.screenshot.empty()) {
        std::string error;
        // The loop has ended and dispatches nothing more, so painting is done here before the
        // picture is taken.
        system.PaintAll();
        if (!system.Screenshot(options.screenshot, options.scale, &error)) {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            // On this path no "exit" line is reported, and 1 replaces the quit's own status even
            // if that was 0.
            return 1;
        }
        ReportLine("screenshot " + options.screenshot);
    }
    ReportLine("exit " + std::to_string(status));
    return status;
}

} // namespace host
