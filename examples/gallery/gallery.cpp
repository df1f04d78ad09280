// vesk-gallery [--headless|--sdl] [--scale N] [--screen WxH] [--script FILE] [--screenshot FILE]
//              [--window NAME] [FILE]
//
// Shows the window NAME ("gallery", the first of the gallery's windows, unless given) of FILE
// (gallery.dat beside the program unless given), loaded through the library's object table as
// an application loads its windows, until the window is closed or (headless) the input runs out.
// --screenshot writes the screen at the end, at the --scale given. The exit status is 0, 1 when
// the file or window cannot be read or the screenshot cannot be written, 2 for bad use.
#include <ui_win.hpp>

#include "host/startup.hpp"
#include "intl/international.hpp"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* PROGRAM = "vesk-gallery";
constexpr const char* USAGE = "usage: vesk-gallery [--headless|--sdl] [--scale N] [--screen WxH] "
                              "[--script FILE] [--screenshot FILE] [--window NAME] [FILE]\n";

// gallery.dat in the program's own directory, where the build puts it.
std::string BesideProgram(const char* program) {
    const std::string path = program ? program : "";
    const std::string::size_type slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "gallery.dat";
}

// ---- the stock table of the window "LISTS"
// A resource file keeps a table's shape, not its records: the application gives them, here three
// rows of three cells, each record the text of one cell.
constexpr int STOCK_RECORD_SIZE = 8;
constexpr char STOCK[][STOCK_RECORD_SIZE] = {"Apple", "12",     "0.40", "Banana", "30",
                                             "0.25",  "Cherry", "150",  "0.05"};
constexpr int STOCK_RECORDS = static_cast<int>(sizeof(STOCK) / sizeof(STOCK[0]));
constexpr const char* HEADINGS[] = {"Fruit", "Stock", "Price"};

// Puts `text` in the first field of a table's record window.
void ShowInRecord(UI_WINDOW_OBJECT* record, const std::string& text) {
    if (!record || !record->IsA(ID_WINDOW))
        return;
    if (auto* field = static_cast<UI_WINDOW_OBJECT*>(static_cast<UIW_WINDOW*>(record)->First()))
        field->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
}

// The user functions the record windows of gallery.json name: the table shows a record by
// its index and the address of its bytes (EV_SHOW_RECORD), and confirms an edited one
// (EV_SELECT), whose text is copied back, cut to a record's size. The bytes are read no
// further than a record's size, terminated or not.
EVENT_TYPE ShowStock(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    if (!event.data)
        return ccode;
    auto* bytes = static_cast<char*>(event.data);
    if (ccode == EV_SHOW_RECORD) {
        ShowInRecord(object, std::string(bytes, strnlen(bytes, STOCK_RECORD_SIZE)));
    } else if (ccode == EV_SELECT && object->IsA(ID_WINDOW)) {
        auto* field = static_cast<UI_WINDOW_OBJECT*>(static_cast<UIW_WINDOW*>(object)->First());
        const auto* text =
            field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
        std::memset(bytes, 0, STOCK_RECORD_SIZE);
        if (text)
            std::strncpy(bytes, text, STOCK_RECORD_SIZE - 1);
    }
    return ccode;
}

EVENT_TYPE ShowHeading(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    constexpr int count = static_cast<int>(sizeof(HEADINGS) / sizeof(HEADINGS[0]));
    if (ccode == EV_SHOW_RECORD && event.rawCode >= 0 && event.rawCode < count)
        ShowInRecord(object, HEADINGS[event.rawCode]);
    return ccode;
}

UI_ITEM USER_FUNCTIONS[] = {{0, VSK_VOIDF(ShowStock), "ShowStock", 0},
                            {0, VSK_VOIDF(ShowHeading), "ShowHeading", 0},
                            {ID_END, nullptr, nullptr, 0}};

// The application's main loop: events to the window manager until it says to leave or no
// window is left (a headless host with no more input answers its quit).
void Run(UI_EVENT_MANAGER& events, UI_WINDOW_MANAGER& manager) {
    EVENT_TYPE answer = 0;
    do {
        UI_EVENT event;
        if (events.Get(event, 0) != 0)
            break;
        answer = manager.HandleEvent(event);
    } while (answer != EV_EXIT && answer != EV_NO_WINDOW);
}

} // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    options.screen = {800, 600};
    options.title = PROGRAM;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::vector<std::string> rest;
    std::string error;
    if (!host::ParseHostOptions(arguments, options, rest, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", PROGRAM, error.c_str(), USAGE);
        return 2;
    }
    std::string name = "gallery";
    std::string file;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--window") {
            if (i + 1 == rest.size() || rest[i + 1].empty()) {
                std::fprintf(stderr, "%s: --window needs a window's name\n%s", PROGRAM, USAGE);
                return 2;
            }
            name = rest[++i];
        } else if (file.empty() && rest[i].rfind("--", 0) != 0) {
            file = rest[i];
        } else {
            std::fprintf(stderr, "%s: unknown argument \"%s\"\n%s", PROGRAM, rest[i].c_str(),
                         USAGE);
            return 2;
        }
    }
    if (file.empty())
        file = BesideProgram(argv[0]);

    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error) {
        std::fprintf(stderr, "%s: %s: cannot be opened as a resource file (error %d)\n", PROGRAM,
                     file.c_str(), storage.error);
        return 1;
    }
    std::string note;
    std::unique_ptr<host::WindowSystem> system = host::OpenHost(options, &note, &error);
    if (!system) {
        std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
        return 1;
    }
    if (!note.empty())
        std::fprintf(stderr, "%s: %s\n", PROGRAM, note.c_str());

    // Dates, times and numbers are shown through the default locale.
    VSK_INTERNATIONAL::StartUp();
    UI_HOST_DISPLAY display(system.get());
    UI_EVENT_MANAGER events(&display);
    UI_WINDOW_MANAGER manager(&display, &events);
    // Bitmap buttons and icons find their images in the file the window came from.
    UI_WINDOW_OBJECT::defaultStorage = &storage;
    auto* window =
        new UIW_WINDOW(name.c_str(), &storage, nullptr, VSK_LibraryObjectTable(), USER_FUNCTIONS);
    if (window->state & ST_READ_ERROR) {
        const std::string reason = window->ReadErrorText();
        delete window;
        std::fprintf(stderr, "%s: %s: %s: %s\n", PROGRAM, file.c_str(), name.c_str(),
                     reason.empty() ? "the window cannot be read" : reason.c_str());
        return 1;
    }
    auto* table =
        static_cast<UI_WINDOW_OBJECT*>(window->Query(Q_FIND_NAME, const_cast<char*>("TABLE"), 0));
    if (table && table->IsA(ID_TABLE))
        static_cast<UIW_TABLE*>(table)->SetRecords(const_cast<char*>(STOCK[0]), STOCK_RECORDS,
                                                   STOCK_RECORDS);
    manager.AddObject(window);
    Run(events, manager);

    int status = 0;
    if (!options.screenshot.empty()) {
        system->PaintAll();
        if (!system->Screenshot(options.screenshot, options.scale, &error)) {
            std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
            status = 1;
        } else {
            host::ReportLine("screenshot " + options.screenshot);
        }
    }
    UI_WINDOW_OBJECT::defaultStorage = nullptr;
    return status;
}
