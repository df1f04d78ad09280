// UIW_COMBO_BOX: construction, the stored record, the entry text and the requests.
//
// Stored record: the combo box's common record (no window record of its own), then the
// embedded list's complete window record: its common record, item count, items, window flags
// and compare-function name. Loading ORs the list's window flags into the combo box's.
#include "controls/combo_box.hpp"

#include "intl/map_chars.hpp"
#include "storage/object.hpp"

#include <cstring>

const char UIW_COMBO_BOX::_className[] = "UIW_COMBO_BOX";

namespace {

constexpr std::uint16_t TABLE_LIST_WINDOW_FLAGS = WF_NO_WRAP | WF_AUTO_SELECT;

} // namespace

UIW_COMBO_BOX::UIW_COMBO_BOX(int left, int top, int width, int height, UI_COMPARE compareFunction,
                             std::uint16_t windowFlagsGiven, std::uint16_t objectFlags,
                             std::uint16_t objectAdvancedFlags)
    : UIW_WINDOW(left, top, width, 1, objectFlags, objectAdvancedFlags),
      comboList(0, 0, width, height, compareFunction,
                static_cast<std::uint16_t>(windowFlagsGiven | WF_AUTO_SELECT),
                static_cast<std::uint16_t>(objectFlags | OF_FRAMED), COMBO_LIST_ADVANCED_FLAGS) {
    windowFlags = windowFlagsGiven;
    compare = compareFunction;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_COMBO_BOX::UIW_COMBO_BOX(int left, int top, int width, int height, UI_COMPARE compareFunction,
                             std::uint32_t selectionMask, const UI_ITEM* items)
    : UIW_WINDOW(left, top, width, 1),
      comboList(0, 0, width, height, compareFunction, selectionMask, items) {
    comboList.windowFlags = TABLE_LIST_WINDOW_FLAGS;
    comboList.advancedFlags = COMBO_LIST_ADVANCED_FLAGS;
    compare = compareFunction;
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_COMBO_BOX::UIW_COMBO_BOX(const char* name, VSK_STORAGE_READ_ONLY* storage,
                             VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 1), comboList(0, 0, 20, 5, nullptr, TABLE_LIST_WINDOW_FLAGS, OF_FRAMED,
                                         COMBO_LIST_ADVANCED_FLAGS) {
    storedRegion = actualRegion = {0, 0, 20, 1};
    comboList.storedRegion = comboList.actualRegion = {0, 0, 20, 5};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_COMBO_BOX::Initialize() {
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_LIST));
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_COMBO_BOX));
    fontIndex = 1;
    comboList.AddClassNumber(ID_COMBO_BOX);
    comboList.parentObject = this;
    comboList.windowFlags |= WF_AUTO_SELECT;
    // The owner-draw rule: the combo box draws the way its list does.
    windowFlags = static_cast<std::uint16_t>((windowFlags & ~WF_OWNER_DRAW) |
                                             (comboList.windowFlags & WF_OWNER_DRAW));
    if (compare)
        comboList.SetCompareFunction(compare);
    const auto shared = static_cast<std::uint16_t>(ST_SHARED_WINDOW);
    if (windowFlags & WF_OWNER_DRAW) {
        state |= shared;
        comboList.state |= shared;
    } else {
        state &= static_cast<std::uint16_t>(~shared);
        comboList.state &= static_cast<std::uint16_t>(~shared);
    }
}

// ---- entry text
// -------------------------------------------------------------------------------------

char* UIW_COMBO_BOX::EntryText() {
    if (!entryText) {
        entryBuffer = std::make_unique<char[]>(ENTRY_LENGTH);
        entryText = entryBuffer.get();
    }
    return entryText;
}

void UIW_COMBO_BOX::SetEntryText(const char* text) {
    char* entry = EntryText();
    const char* given = text ? text : "";
    // The text may be the entry itself or a piece of it: memmove, bounded by the buffer.
    const std::size_t length = strnlen(given, ENTRY_LENGTH - 1);
    std::memmove(entry, given, length);
    entry[length] = '\0';
    for (UI_WINDOW_OBJECT* item = comboList.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
        const auto* itemText = static_cast<const char*>(item->Query(Q_GET_TEXT, nullptr, 0));
        if (itemText && VSK_MAP_CHARS::CompareNoCase(itemText, entry) == 0) {
            comboList.SetCurrent(item);
            break;
        }
    }
}

// ---- persistence
// ------------------------------------------------------------------------------------

void UIW_COMBO_BOX::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                               UI_ITEM* users) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    if (state & ST_READ_ERROR)
        return;
    // A failure inside the list marks the combo box through the parent link.
    comboList.parentObject = this;
    comboList.LoadRecord(nullptr, storage, stream, objects, users);
    if (comboList.state & ST_READ_ERROR) {
        MarkReadError();
        return;
    }
    windowFlags |= comboList.windowFlags;
}

int UIW_COMBO_BOX::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                               UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    if (const int code = comboList.StoreRecord(nullptr, storage, stream, objects, users))
        return code;
    return stream->error;
}

UI_WINDOW_OBJECT* UIW_COMBO_BOX::AddObject(UI_WINDOW_OBJECT* object) {
    if (object && (object->flags & OF_SUPPORT))
        return UIW_WINDOW::AddObject(object);
    return comboList.AddObject(object);
}

void UIW_COMBO_BOX::SortClients() {
    comboList.SortClients();
}

// ---- requests
// ---------------------------------------------------------------------------------------

void* UIW_COMBO_BOX::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_FIND_NUMBER:
    case Q_FIND_NAME:
        if (void* found = UIW_WINDOW::Query(request, data, classNumberWanted))
            return found;
        return comboList.Query(request, data, classNumberWanted);
    case Q_GET_TEXT:
        // Without a host entry the entry shows the current item.
        if (const UI_WINDOW_OBJECT* item = comboList.Current())
            if (const auto* itemText = static_cast<const char*>(
                    const_cast<UI_WINDOW_OBJECT*>(item)->Query(Q_GET_TEXT, nullptr, 0)))
                if (itemText != entryText)
                    SetEntryText(itemText);
        return EntryText();
    case Q_SET_TEXT:
        SetEntryText(static_cast<const char*>(data));
        return entryText;
    case Q_COPY_TEXT:
        if (data)
            std::strcpy(static_cast<char*>(data), EntryText());
        return data;
    case Q_GET_SUBMENU:
        return &comboList;
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        Initialize();
        return nullptr;
    case Q_WRITE_CONSTANTS:
    case Q_WRITE_CALLBACK_NAMES:
    case Q_WRITE_COMPARE_NAMES:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        return comboList.Query(request, data, 0);
    default:
        // The rest of the library's requests are the list's; the window's own (and anything
        // asked of the window class by number) stay here.
        if (request <= 1501 && classNumberWanted != ID_WINDOW)
            return comboList.Query(request, data, classNumberWanted);
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
