// DGN_STORAGE_ITEM: see storage_item.hpp.
#include "designer/files/storage_item.hpp"

#include "framework/event_manager.hpp"
#include "image/image.hpp"
#include "intl/map_chars.hpp"

#include <array>
#include <map>

// Turns a choice in a list into a message for the window that owns the list. LoadPictures fills a
// shared map, and the constructor looks its picture up there, so the loading has to come before
// the first item is built. Choose then acts on the kind stored in the item: directories queue 7000
// or 7001, while an object sends 7002 directly and queues 6000 after a double click.
const char DGN_STORAGE_ITEM::_className[] = "DGN_STORAGE_ITEM";

namespace {

// These texts serve both as picture record names and as the directory names ObjectKind compares
// with.
constexpr std::array<const char*, 6> OBJECT_KINDS = {"UIW_WINDOW", "UI_BITMAP", "UI_MOUSE",
                                                     "UI_ICON",    "UI_HELP",   "UI_MESSAGE"};
constexpr std::array<const char*, 4> OTHER_PICTURES = {"parentDirectory", "childDirectory",
                                                       "currentDirectory", "object"};

// The pictures by kind name, read once per run; a kind whose record is missing or damaged has
// none and its items show their text alone.
std::map<std::string, VSK_IMAGE>& Pictures() {
    // Built on the first call, and a map leaves its entries in place when others are added, so
    // cell pointers given to SetBitmap are not moved by later loading.
    static std::map<std::string, VSK_IMAGE> pictures;
    return pictures;
}
bool picturesLoaded = false;

// These four numbers must stay equal to S_GO_UP, S_GO_DOWN, S_TAKE_NAME and S_ACCEPT of
// DGN_STORAGE_SERVICE, which switches on them.
constexpr EVENT_TYPE GO_UP = 7000;
constexpr EVENT_TYPE GO_DOWN = 7001;
constexpr EVENT_TYPE TAKE_NAME = 7002;
constexpr EVENT_TYPE ACCEPT = 6000;

} // namespace

DGN_STORAGE_ITEM::DGN_STORAGE_ITEM(const char* itemText, KIND kindGiven, const char* kindNameGiven,
                                   UI_WINDOW_OBJECT* serviceGiven, std::int32_t listingGiven,
                                   int row, int width)
    : UIW_BUTTON(0, row, width, itemText, BF_FLAT | BF_DOUBLE_CLICK, OF_NO_FLAGS, Choose),
      kind(kindGiven), kindName(kindNameGiven ? kindNameGiven : "object"), service(serviceGiven),
      listing(listingGiven) {
    const auto found = Pictures().find(kindName);
    if (found != Pictures().end())
        SetBitmap(found->second.width, found->second.height, found->second.cells.data());
}

EVENT_TYPE DGN_STORAGE_ITEM::Choose(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    auto* item = static_cast<DGN_STORAGE_ITEM*>(object);
    if (!item || !item->service || (ccode != EV_SELECT && ccode != EV_DOUBLE_CLICK))
        return ccode;
    switch (item->kind) {
    case KIND::CURRENT_DIRECTORY:
        return ccode;
    case KIND::PARENT_DIRECTORY:
    case KIND::CHILD_DIRECTORY:
        // Queued: the service destroys this item when it lists the other directory.
        if (eventQueue)
            eventQueue->Put(UI_EVENT(item->kind == KIND::PARENT_DIRECTORY ? GO_UP : GO_DOWN,
                                     item->listing, item),
                            Q_END);
        return ccode;
    case KIND::OBJECT: {
        // The event carries the item's own text pointer, so it is handled at once, while the item
        // still exists. That also puts the name in the field before the queued accept is read.
        UI_EVENT take(TAKE_NAME, item->listing, const_cast<char*>(item->Text()));
        item->service->HandleEvent(take);
        if (ccode == EV_DOUBLE_CLICK && eventQueue)
            eventQueue->Put(UI_EVENT(ACCEPT, 0, item->service), Q_END);
        return ccode;
    }
    }
    return ccode;
}

const char* DGN_STORAGE_ITEM::ObjectKind(const char* directoryName) {
    // For example, "ui_icon" gives "UI_ICON", while an unlisted name or null gives "object".
    if (directoryName)
        for (const char* kindText : OBJECT_KINDS)
            if (VSK_MAP_CHARS::CompareNoCase(kindText, directoryName) == 0)
                return kindText;
    return "object";
}

void DGN_STORAGE_ITEM::LoadPictures(VSK_STORAGE_READ_ONLY* file) {
    if (picturesLoaded || !file)
        return;
    // Set before reading, so a record that fails is not tried again; a null file returns earlier
    // and leaves a later call free to load.
    picturesLoaded = true;
    auto load = [&](const char* name) {
        VSK_IMAGE image;
        if (ReadImageRecord(*file, "~UI_BITMAP", name, &image) == 0)
            Pictures()[name] = std::move(image);
        // Cleared after each record so that one failure does not carry over to the next read.
        file->error = 0;
    };
    for (const char* name : OBJECT_KINDS)
        load(name);
    for (const char* name : OTHER_PICTURES)
        load(name);
}
