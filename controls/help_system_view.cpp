// The help window's contents: reading help contexts and the index from the help file, and
// the layout of the controls.
//
// A help context is an object of "~UI_HELP" whose object ID is its number, holding two
// strings:
//
//   | # | Field | Encoding                                                       |
//   |---|-------|----------------------------------------------------------------|
//   | 1 | title | string (16-bit length, then the characters); cut at 256 shown  |
//   | 2 | text  | string; a context that ends after its title has an empty text  |
//
// The file is hostile: a context whose title cannot be read, or a directory, is no context.
// The help file may be the designer's own open file, so reading it leaves its current
// directory and its error as they were.
#include "controls/help_system.hpp"

#include "controls/lists.hpp"
#include "controls/prompt.hpp"
#include "controls/string.hpp"
#include "controls/text.hpp"
#include "framework/system_window.hpp"

#include "intl/map_chars.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Changes to "~UI_HELP" for as long as it lives; afterwards the storage is back in the
// directory it was in, with the error it had.
class IN_HELP_DIRECTORY {
public:
    explicit IN_HELP_DIRECTORY(VSK_STORAGE_READ_ONLY* storageGiven)
        : storage(storageGiven), keptError(storageGiven->error) {
        storage->error = 0;
        if (storage->CurrentDirectory(keptPath, sizeof keptPath) != 0)
            std::strcpy(keptPath, "~");
        storage->error = 0;
        entered = storage->ChangeDirectory("~UI_HELP") == 0 && !storage->error;
    }
    ~IN_HELP_DIRECTORY() {
        storage->error = 0;
        storage->ChangeDirectory(keptPath);
        storage->error = keptError;
    }
    IN_HELP_DIRECTORY(const IN_HELP_DIRECTORY&) = delete;
    IN_HELP_DIRECTORY& operator=(const IN_HELP_DIRECTORY&) = delete;

    bool Entered() const { return entered; }

private:
    VSK_STORAGE_READ_ONLY* storage;
    int keptError;
    char keptPath[1024];
    bool entered = false;
};

bool IsDotEntry(const char* name) {
    return !std::strcmp(name, ".") || !std::strcmp(name, "..");
}

// The title (cut to `titleLength`) and the text of the context `name` of the current
// directory; false when the title cannot be read.
bool ReadTitleAndText(VSK_STORAGE_READ_ONLY* storage, const char* name, std::size_t titleLength,
                      std::string* title, std::unique_ptr<char[]>* text, std::uint16_t* objectID) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(storage, name);
    if (stream.error || !stream.IsOpen() || stream.IsDirectory())
        return false;
    char* read = nullptr;
    if (stream.ReadNewString(&read) < 2 || stream.error) {
        delete[] read;
        return false;
    }
    std::unique_ptr<char[]> owned(read);
    *title = owned ? std::string(owned.get()).substr(0, titleLength) : std::string();
    if (objectID)
        *objectID = stream.objectID;
    if (!text)
        return true;
    char* body = nullptr;
    if (stream.ReadNewString(&body) < 2 || stream.error) {
        delete[] body;
        body = nullptr;
    }
    text->reset(body);
    return true;
}

} // namespace

UI_HELP_SYSTEM::CONTEXT UI_HELP_SYSTEM::ReadContext(int number) {
    CONTEXT context;
    if (!helpStorage || number < INT16_MIN || number > UINT16_MAX || number == 0)
        return context;
    IN_HELP_DIRECTORY directory(helpStorage);
    if (!directory.Entered())
        return context;
    const char* found = helpStorage->FirstObjectWithID(static_cast<std::uint16_t>(number));
    if (!found || IsDotEntry(found))
        return context;
    const std::string name = found;
    context.found = ReadTitleAndText(helpStorage, name.c_str(), TITLE_LENGTH, &context.title,
                                     &context.text, nullptr);
    return context;
}

void UI_HELP_SYSTEM::EmptyIndex() {
    for (const INDEX_ENTRY& entry : index) {
        indexList->SubtractObject(entry.item);
        delete entry.item;
    }
    index.clear();
    indexBuilt = false;
    if (indexList->systemHandle)
        RedisplayObject(indexList);
}

void UI_HELP_SYSTEM::BuildIndex() {
    EmptyIndex();
    indexBuilt = true;
    if (!helpStorage)
        return;
    IN_HELP_DIRECTORY directory(helpStorage);
    if (!directory.Entered())
        return;
    // The names first: opening an object must not disturb the walk of the directory.
    std::vector<std::string> names;
    for (const char* name = helpStorage->FirstObjectMatching("*"); name;
         name = helpStorage->NextObjectMatching())
        if (!IsDotEntry(name))
            names.emplace_back(name);
    for (const std::string& name : names) {
        INDEX_ENTRY entry;
        std::uint16_t number = 0;
        if (!ReadTitleAndText(helpStorage, name.c_str(), TITLE_LENGTH, &entry.title, nullptr,
                              &number) ||
            number == 0)
            continue;
        entry.item = new UIW_BUTTON(0, 0, 58, entry.title.c_str(), BF_FLAT | BF_DOUBLE_CLICK,
                                    OF_NO_FLAGS, IndexItemFunction);
        entry.item->StringID(name.c_str());
        entry.item->helpTopic = static_cast<std::int16_t>(number);
        indexList->AddObject(entry.item);
        index.push_back(std::move(entry));
    }
}

// ---- layout

UI_HELP_LAYOUT HelpLayout(int width, int height) {
    if (width < 50 || height < 8) {
        width = UI_HELP_SYSTEM::WIDTH;
        height = UI_HELP_SYSTEM::HEIGHT;
    }
    const int right = width - 5;   // 61 in a window of 66 cells: 60 cells from column 2
    const int bottom = height - 3; // 9 in a window of 12 cells: the client's last line
    UI_HELP_LAYOUT layout;
    layout.leftButton = {2, bottom, 15, bottom};
    layout.closeButton = {width - 18, bottom, width - 5, bottom};
    layout.topicTitle = {2, 0, right, 0};
    layout.topicText = {2, 2, right, bottom - 2};
    layout.selectPrompt = {2, 0, right, 0};
    layout.typePrompt = {2, 1, right, 1};
    layout.entry = {2, 2, right, 2};
    layout.index = {2, 3, right, bottom - 2};
    return layout;
}

void UI_HELP_SYSTEM::LayOut() {
    int width = storedRegion.right - storedRegion.left + 1;
    int height = storedRegion.bottom - storedRegion.top + 1;
    if ((state & ST_PIXELS) && screenDisplay) {
        width /= std::max(screenDisplay->cellWidth, 1);
        height /= std::max(screenDisplay->cellHeight, 1);
    }
    const UI_HELP_LAYOUT layout = HelpLayout(width, height);
    const std::pair<UI_WINDOW_OBJECT*, UI_REGION> places[] = {
        {leftButton, layout.leftButton},     {closeButton, layout.closeButton},
        {topicTitle, layout.topicTitle},     {topicField, layout.topicText},
        {selectPrompt, layout.selectPrompt}, {typePrompt, layout.typePrompt},
        {entryString, layout.entry},         {indexList, layout.index},
    };
    // In cells again: the next creation converts them for the display.
    for (const auto& [control, region] : places) {
        control->storedRegion = region;
        control->state &= static_cast<std::uint16_t>(~ST_PIXELS);
    }
}

bool TitleBegins(const char* title, const char* text) {
    if (!title || !text)
        return false;
    for (; *text; ++title, ++text) {
        if (!*title)
            return false;
        if (VSK_MAP_CHARS::ToLower(static_cast<unsigned char>(*title)) !=
            VSK_MAP_CHARS::ToLower(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}
