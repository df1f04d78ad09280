// The application object: start-up and shut-down of the run-time the designer runs on.
#include "designer/app/application.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"

#include "framework/device.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "host/controls/controls.hpp"
#include "host/window_system.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"
#include "storage/path.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

UI_APPLICATION* criticalApplication = nullptr;

// A missing designer file ends the program at once: the screenshot asked for still shows
// what the user saw.
void ScreenshotBeforeCriticalExit() {
    if (criticalApplication)
        criticalApplication->WriteScreenshot();
}

// The arguments are file names, and file names are the host's bytes: they are copied as they
// are, never converted, so that a name with any bytes still names its file.
char* CopyArgument(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// A text of the service manager's table, read before the manager exists: the command line is
// answered before the host is opened.
std::string ManagerMessage(int number) {
    VSK_LANGUAGE table;
    DGN_SERVICE_MANAGER::LoadMessageTable(table);
    const char* text = table.MessageText(static_cast<VSK_NUMBERID>(number));
    return text ? text : "";
}

// The program's directory: the second element of a search path made with the program's path,
// or, when the program was found through "PATH" (no directory in its path), where the host
// says the running program is.
std::filesystem::path ProgramDirectory(const UI_PATH& path) {
    const UI_PATH_ELEMENT* program = path.First() ? path.First()->Next() : nullptr;
    if (program && !program->Directory().empty())
        return program->Directory();
    std::error_code error;
    const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : running.parent_path();
}

} // namespace

void UI_APPLICATION::AddInstalledResourceDirectory(UI_PATH& path) {
    const std::filesystem::path program = ProgramDirectory(path);
    if (program.empty())
        return;
    const std::string installed = (program / VESK_INSTALLED_RESOURCES).lexically_normal();
    UI_PATH_ELEMENT* second = path.First() ? path.First()->Next() : nullptr;
    path.InsertBefore(second ? second->Next() : nullptr, new UI_PATH_ELEMENT(installed));
}

UI_APPLICATION::UI_APPLICATION(int argcGiven, char** argvGiven) {
    options.title = "Vesk";
    const char* program = argcGiven > 0 ? argvGiven[0] : "vesk-designer";
    std::vector<std::string> arguments, rest;
    for (int i = 1; i < argcGiven; ++i)
        arguments.emplace_back(argvGiven[i]);
    if (!host::ParseHostOptions(arguments, options, rest, &startError))
        return;

    // The program's directory is the search path's second entry: the designer's own files
    // lie beside the program in its build tree. An installed designer's lie in the install's
    // data directory, searched next and before "VESK_PATH".
    searchPath = std::make_unique<UI_PATH>(program, true);
    AddInstalledResourceDirectory(*searchPath);
    UI_PATH::searchPath = searchPath.get();

    // The designer's own options; the rest are file names ("--" ends the options, so that a
    // file whose name starts with '-' can be named).
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (const std::string& argument : rest) {
        if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "--help" || argument == "-h") {
            usage = ManagerMessage(DGN_SERVICE_MANAGER::MSG_USAGE);
            return;
        } else if (argument == "--version") {
            usage = std::string("vesk-designer ") + VESK_VERSION + "\n";
            return;
        } else {
            const VSK_FORMAT_ARGUMENT option[] = {argument.c_str()};
            startError = VSK_FormatString(
                ManagerMessage(DGN_SERVICE_MANAGER::MSG_UNKNOWN_OPTION).c_str(), option);
            return;
        }
    }

    argv.push_back(CopyArgument(program));
    for (const std::string& argument : files)
        argv.push_back(CopyArgument(argument));
    argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);

    std::string note;
    hostSystem = host::OpenHost(options, &note, &startError);
    if (!hostSystem)
        return;
    if (!note.empty())
        std::fprintf(stderr, "vesk-designer: %s\n", note.c_str());
    // The host's dialogs (message boxes, the file dialog) must be ready before any service
    // asks something.
    host::RegisterStandardControls(*hostSystem);
    display = std::make_unique<UI_HOST_DISPLAY>(hostSystem.get());
    eventManager = std::make_unique<UI_EVENT_MANAGER>(display.get(), QUEUE_SIZE);
    // Keyboard, mouse, cursor: the order in which the devices see device commands.
    eventManager->AddDevice(new UID_KEYBOARD);
    eventManager->AddDevice(new UID_MOUSE);
    eventManager->AddDevice(new UID_CURSOR);
    windowManager = std::make_unique<UI_WINDOW_MANAGER>(display.get(), eventManager.get());
    criticalApplication = this;
    _criticalErrorHook = ScreenshotBeforeCriticalExit;
}

UI_APPLICATION::~UI_APPLICATION() {
    if (criticalApplication == this) {
        criticalApplication = nullptr;
        _criticalErrorHook = nullptr;
    }
    windowManager.reset();
    eventManager.reset();
    display.reset();
    hostSystem.reset();
    if (UI_PATH::searchPath == searchPath.get())
        UI_PATH::searchPath = nullptr;
    searchPath.reset();
    for (char* argument : argv)
        delete[] argument;
}

void UI_APPLICATION::RunEventLoop() {
    UI_EVENT event;
    for (;;) {
        if (eventManager->Get(event, 0) != 0)
            return; // nothing can ever come again
        const EVENT_TYPE code = windowManager->HandleEvent(event);
        if (code == EV_EXIT || code == EV_NO_WINDOW)
            return;
    }
}

bool UI_APPLICATION::WriteScreenshot() {
    if (options.screenshot.empty() || !hostSystem)
        return true;
    std::string error;
    hostSystem->PaintAll();
    if (!hostSystem->Screenshot(options.screenshot, options.scale, &error)) {
        std::fprintf(stderr, "vesk-designer: %s\n", error.c_str());
        return false;
    }
    host::ReportLine("screenshot " + options.screenshot);
    return true;
}
