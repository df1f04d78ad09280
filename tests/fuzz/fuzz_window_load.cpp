// Fuzz target: a resource file made of arbitrary bytes, every window in it loaded by name.
//
// Each input is written to a file in a per-process scratch directory and opened read-only.
// Every object of "~UIW_WINDOW" (bounded in number and size) is loaded through UIW_WINDOW's
// loading constructor with the library's object table (every class of the framework and the
// controls; the file itself is the default storage in which buttons and icons find their
// images), then laid out
// (initialize and create events, so that geometry managers apply their constraints), placed,
// searched, navigated and stored back into a memory storage. A damaged file may fail any
// load, which must then set ST_READ_ERROR; it must never crash, leak, hang or trip a sanitizer.
#include "controls/controls.hpp"
#include "controls/ui_win.hpp"
#include "storage/directory.hpp"
#include "storage/object.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MAX_WINDOWS = 16;
constexpr std::uint32_t MAX_WINDOW_BYTES = 64 << 10;

// A copy, since stores mark its rows.
std::vector<UI_ITEM> objectTable = VSK_CopyObjectTable();

// Lays the window out and walks it as the display and the event manager would.
void Exercise(UIW_WINDOW& window) {
    window.HandleEvent(UI_EVENT(EV_INITIALIZE));
    window.HandleEvent(UI_EVENT(EV_CREATE));
    for (UI_ELEMENT* element = window.First(); element; element = element->Next()) {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
        UI_REGION region = object->storedRegion;
        object->ConvertRegion(region, false);
        window.PlaceChild(object);
        object->PaletteFor(EV_CURRENT, 0);
    }
    for (EVENT_TYPE key : {EV_NEXT, EV_PREVIOUS, EV_UP, EV_DOWN, EV_LEFT, EV_RIGHT})
        window.HandleEvent(UI_EVENT(key));
    std::uint16_t number = 1;
    window.Query(Q_FIND_NUMBER, &number, 0);
    window.Query(Q_FIND_NAME, const_cast<char*>("FIELD"), 0);

    VSK_STORAGE memory(nullptr,
                       STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    VSK_STORAGE_OBJECT stream(&memory, "w", UI_WINDOW_OBJECT_ID, STORAGE_WRITE | STORAGE_CREATE);
    window.StoreRecord(nullptr, &memory, &stream, objectTable.data(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratchDirectory scratch("window");
    const std::string file = scratch.path + "/input.dat";
    if (!WriteFuzzInput(file, data, size))
        return 0;
    // Fresh metrics for every input, so that no input depends on what an earlier one left.
    static UI_DISPLAY display(0, "", "");
    static_cast<UI_DISPLAY_METRICS&>(display) = UI_DISPLAY_METRICS();
    UI_WINDOW_OBJECT::screenDisplay = &display;

    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return 0;
    std::vector<std::string> names;
    {
        std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(
            storage.OpenDirectoryListing(UI_WINDOW_DIRECTORY));
        storage.error = 0;
        while (listing && listing->ReadEntry() && static_cast<int>(names.size()) < MAX_WINDOWS) {
            const std::string name = listing->name;
            if (name == "." || name == ".." || name.find('~') != std::string::npos)
                continue;
            VSK_STORAGE_OBJECT_READ_ONLY probe(&storage,
                                               (std::string("~UIW_WINDOW~") + name).c_str());
            storage.error = 0;
            if (!probe.error && !probe.IsDirectory() && probe.Size() <= MAX_WINDOW_BYTES)
                names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        const std::string resource = "input~UIW_WINDOW~" + name;
        UI_WINDOW_OBJECT::defaultStorage = &storage;
        UIW_WINDOW window(resource.c_str(), &storage, nullptr, objectTable.data(), nullptr);
        UI_WINDOW_OBJECT::defaultStorage = nullptr;
        storage.error = 0;
        // Whatever failed, the scale the load read must not stay installed.
        if (display.miniDenominatorX <= 0 || display.miniDenominatorY <= 0)
            std::abort();
        if (!(window.state & ST_READ_ERROR))
            Exercise(window);
    }
    return 0;
}
