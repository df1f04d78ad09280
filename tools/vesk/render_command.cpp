// `vesk render FILE WINDOW -o OUT.png [--screen WxH] [--scale N] [--sdl]`: loads the stored
// window WINDOW of FILE, shows it through the window manager on a host screen (headless, or the
// live SDL back end with --sdl) and writes the screen as a PNG, each pixel N x N times with
// --scale (what a person sees on a high-density display). Objects come back through the library's
// object table, so every class the library gains shows here. OUT.png is written by the rules of
// every output (WriteOutput), so a failure leaves nothing behind.
#include "tools/vesk/tool.hpp"

#include "controls/object_table.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/raster/png.hpp"
#include "host/startup.hpp"
#include "intl/international.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdlib.h>

namespace vesk::tool {
namespace {

// Messages handled before the screen counts as drawn: far more than any window needs, so that
// a window that keeps invalidating itself cannot keep the tool running.
constexpr int MAX_MESSAGES = 100000;
// The most a screenshot enlarges (the window system refuses more).
constexpr int MAX_SCALE = 8;

bool ScreenSize(const Arguments& arguments, host::Size* size) {
    const auto option = arguments.options.find("--screen");
    if (option == arguments.options.end())
        return true;
    int width = 0, height = 0;
    char rest = 0;
    if (std::sscanf(option->second.c_str(), "%dx%d%c", &width, &height, &rest) != 2 ||
        width < host::MIN_SCREEN_SIZE || height < host::MIN_SCREEN_SIZE ||
        width > host::MAX_SCREEN_SIZE || height > host::MAX_SCREEN_SIZE) {
        Fail("--screen wants WIDTHxHEIGHT, each from " + std::to_string(host::MIN_SCREEN_SIZE) +
             " to " + std::to_string(host::MAX_SCREEN_SIZE) + ", not \"" + option->second + "\".");
        return false;
    }
    *size = {width, height};
    return true;
}

bool Scale(const Arguments& arguments, int* scale) {
    const auto option = arguments.options.find("--scale");
    if (option == arguments.options.end())
        return true;
    int value = 0;
    char rest = 0;
    if (std::sscanf(option->second.c_str(), "%d%c", &value, &rest) != 1 || value < 1 ||
        value > MAX_SCALE) {
        Fail("--scale wants a whole number from 1 to " + std::to_string(MAX_SCALE) + ", not \"" +
             option->second + "\".");
        return false;
    }
    *scale = value;
    return true;
}

// The screen as PNG bytes. The host writes screenshots only to files, so it writes one into a
// private directory of its own, which goes again at once; the output path itself is written
// by the tool's rules (WriteOutput).
bool ScreenPng(const host::WindowSystem& system, int scale, std::string* png, std::string* error) {
    std::string directory =
        (std::filesystem::temp_directory_path() / "vesk-render-XXXXXX").string();
    if (!::mkdtemp(directory.data())) {
        *error = std::string("cannot make a scratch directory: ") + std::strerror(errno);
        return false;
    }
    const std::string shot = directory + "/screen.png";
    bool made = system.Screenshot(shot, scale, error);
    if (made) {
        std::ifstream in(shot, std::ios::binary);
        png->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        made = !in.bad();
        if (!made)
            *error = "cannot read the screenshot back";
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return made;
}

// Hands every host message to the window manager until nothing is left to do.
void RunUntilIdle(host::WindowSystem& system, UI_WINDOW_MANAGER& manager) {
    host::Message message;
    for (int i = 0;
         i < MAX_MESSAGES && !system.IsIdle() && system.PeekMessage(message, host::Removal::Remove);
         ++i)
        manager.HandleEvent(EventFromHostMessage(message, system));
    system.Present();
}

} // namespace

int RenderCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string& name = arguments.operands[1];
    const auto output = arguments.options.find("-o");
    if (output == arguments.options.end())
        return Fail("render needs -o OUT.png.");
    host::HostOptions options;
    options.backend = arguments.flags.count("--sdl") ? host::HostOptions::BackendKind::Sdl
                                                     : host::HostOptions::BackendKind::Headless;
    options.screen = {800, 600};
    options.title = "vesk render";
    if (!ScreenSize(arguments, &options.screen) || !Scale(arguments, &options.scale))
        return 1;

    if (RefuseSameFile(file, output->second))
        return 1;
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    std::string note, error;
    std::unique_ptr<host::WindowSystem> system = host::OpenHost(options, &note, &error);
    if (!system)
        return Fail("no screen to draw on: " + error);

    // Dates, times and numbers are shown through the default locale.
    VSK_INTERNATIONAL::StartUp();
    UI_HOST_DISPLAY display(system.get());
    // A window whose stored flags hold AF_NO_DESTROY is not deleted by the window manager:
    // then this command deletes it, after the manager (declared later, so ended first) has let
    // go of it.
    std::unique_ptr<UIW_WINDOW> keptWindow;
    UI_WINDOW_MANAGER manager(&display, nullptr);
    auto window = std::make_unique<UIW_WINDOW>(name.c_str(), &storage, nullptr,
                                               VSK_LibraryObjectTable(), nullptr);
    if (window->state & ST_READ_ERROR) {
        const std::string reason = window->ReadErrorText();
        return Fail(file + ": " + name + ": " +
                    (reason.empty() ? std::string("the window cannot be read") : reason));
    }
    if (window->advancedFlags & AF_NO_DESTROY) {
        manager.AddObject(window.get());
        keptWindow = std::move(window);
    } else {
        manager.AddObject(window.release());
    }
    RunUntilIdle(*system, manager);

    std::string png;
    if (!ScreenPng(*system, options.scale, &png, &error))
        return Fail(output->second + ": " + error);
    return WriteOutput(output->second, png);
}

} // namespace vesk::tool
