// DGN_WINDOW_EDITOR: the tool, the objects it makes, the clipboard and the status fields. See
// window_editor.hpp.
#include "designer/window_editor/window_editor.hpp"

#include "controls/menus.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window_editor/object_button.hpp"
#include "designer/window_editor/object_units.hpp"
#include "framework/display.hpp"
#include "framework/flag_request.hpp"
#include "framework/window_manager.hpp"
#include "storage/path.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

// ---- the tool

void DGN_WINDOW_EDITOR::ChooseTool(DGN_OBJECT_BUTTON* button) {
    // Pressing the tool that is already chosen changes nothing, so its button cannot clear
    // previousTool or redraw the fields.
    if (!button || button == tool)
        return;
    tool = button;
    // A tool put aside by an earlier swap is dropped: from here SwapTool goes between this button
    // and no tool.
    previousTool = nullptr;
    // A null object with reset false keeps the last object's class, name, position and size on
    // show, and renews only the tool field and the menu items.
    ShowObject(nullptr, false);
}

// Goes between the chosen tool and none. With button A chosen, the first call leaves tool null and
// A in previousTool; the second takes A back. When both are null, tool stays null.
void DGN_WINDOW_EDITOR::SwapTool() {
    if (tool) {
        previousTool = tool;
        tool = nullptr;
    } else {
        tool = previousTool;
    }
    ShowObject(nullptr, false);
}

// ---- the edit windows

bool DGN_WINDOW_EDITOR::IsEditWindow(const UI_WINDOW_OBJECT& window) {
    return (window.state & ST_EDIT_MODE) != 0;
}

// Gives the first window in the manager's list order that is in edit mode, or null when there is
// no manager or no such window. Callers must check for null. The downcast relies on ST_EDIT_MODE
// being set only on a UIW_WINDOW.
UIW_WINDOW* DGN_WINDOW_EDITOR::CurrentEditWindow() {
    if (!rootManager)
        return nullptr;
    for (UI_ELEMENT* element = rootManager->First(); element; element = element->Next()) {
        auto* window = static_cast<UI_WINDOW_OBJECT*>(element);
        if (IsEditWindow(*window))
            return static_cast<UIW_WINDOW*>(window);
    }
    return nullptr;
}

// ---- the status fields

void DGN_WINDOW_EDITOR::SetFieldText(std::uint16_t number, const std::string& text) {
    // The qualified call goes straight to the base class's Query, past any override in the editor
    // itself. A number that is not found leaves the fields as they are.
    auto* field = static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
    if (!field)
        return;
    const char* shown = static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0));
    // Text that is already shown is not set again, so ShowObject can be called often without
    // touching unchanged fields.
    if (shown && text == shown)
        return;
    field->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
}

namespace {

// Builds for example "Cells 3, 4" from the label "Cells" and the numbers 3 and 4. snprintf cuts
// the result to 127 characters, so a long label loses its tail and does not overrun the buffer.
std::string Formatted(const char* label, std::int32_t first, std::int32_t second) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s %d, %d", label, static_cast<int>(first),
                  static_cast<int>(second));
    return buffer;
}

// The object's region in its own units, as the person placed it.
UI_REGION OwnUnits(const UI_WINDOW_OBJECT& object) {
    const bool topLevel = object.parentObject == nullptr;
    const UI_REGION region = topLevel ? object.actualRegion : object.storedRegion;
    const std::uint16_t flags = object.flags;
    // Holds only for a child whose parent is already in pixels and which has none of the three
    // flags; one of them is enough to turn it off.
    const bool fieldSpacing = object.parentObject && (object.parentObject->state & ST_PIXELS) &&
                              !(flags & (OF_PIXEL | OF_MINICELL | OF_FRAME_AREA));
    // An object with no display yet is converted with default metrics, so no null display is read.
    const UI_DISPLAY_METRICS metrics =
        object.screenDisplay ? static_cast<const UI_DISPLAY_METRICS&>(*object.screenDisplay)
                             : UI_DISPLAY_METRICS{};
    return DGN_RegionInUnits(region, DGN_UnitOf(flags), (object.state & ST_PIXELS) != 0,
                             fieldSpacing, metrics);
}

} // namespace

// Shows `object` in the four object fields. With a null object, reset decides: true blanks them,
// false leaves the last object's values. The tool field and the menu items are brought up to date
// in every case.
void DGN_WINDOW_EDITOR::ShowObject(const UI_WINDOW_OBJECT* object, bool reset) {
    if (object) {
        SetFieldText(FIELD_CLASS, ClassDisplayName(object->classNumber));
        SetFieldText(FIELD_NAME, object->objectName);
        const DGN_UNIT unit = DGN_UnitOf(object->flags);
        const char* label = Message(unit == DGN_UNIT::PIXEL      ? MSG_PIXELS
                                    : unit == DGN_UNIT::MINICELL ? MSG_MINICELLS
                                                                 : MSG_CELLS);
        const UI_REGION own = OwnUnits(*object);
        SetFieldText(FIELD_POSITION, Formatted(label, own.left, own.top));
        // Both edges belong to the region, hence the 1: left 2 and right 11 give a width of 10.
        SetFieldText(FIELD_SIZE,
                     Formatted(label, own.right - own.left + 1, own.bottom - own.top + 1));
    } else if (reset) {
        for (std::uint16_t number : {FIELD_CLASS, FIELD_NAME, FIELD_POSITION, FIELD_SIZE})
            SetFieldText(number, "");
    }
    SetFieldText(FIELD_TOOL, tool ? ToolDisplayName(tool->StringID()) : "");
    UpdateMenuItems(object != nullptr);
}

// Returns true only when the flag really changed, which tells UpdateMenuItems whether the menu bar
// must be made again. A missing item counts as unchanged.
bool DGN_WINDOW_EDITOR::SetSelectable(std::uint16_t number, bool selectable) {
    auto* item = static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
    if (!item || ((item->flags & OF_NON_SELECTABLE) == 0) == selectable)
        return false;
    std::uint16_t flag = OF_NON_SELECTABLE;
    item->Query(selectable ? Q_CLEAR_FLAGS : Q_SET_FLAGS, &flag, ID_WINDOW_OBJECT);
    // Sent after the flag is altered, so that the item answers to its new state.
    item->Query(Q_FLAGS_CHANGED, nullptr, ID_WINDOW_OBJECT);
    return true;
}

void DGN_WINDOW_EDITOR::UpdateMenuItems(bool objectShown) {
    // An object on show is enough; otherwise an edit window must be open for these items to be
    // selectable.
    const bool editing = objectShown || CurrentEditWindow() != nullptr;
    bool changed = false;
    // SetSelectable stands before the ||, so it runs for each item; with `changed` first, the
    // short circuit would skip the rest after the first change.
    for (std::uint16_t number : {ITEM_EDIT_OBJECT, ITEM_STORE, ITEM_STORE_AS, ITEM_TEST, ITEM_CLOSE,
                                 ITEM_CLOSE_ALL, ITEM_CUT, ITEM_COPY})
        changed = SetSelectable(number, editing) || changed;
    changed = SetSelectable(ITEM_PASTE, clipboard != nullptr) || changed;
    if (changed)
        RemakeMenuBar();
}

// Destroys the menu bar's system window and creates it again from the present items. A bar without
// a system handle is left alone, as there is nothing to replace yet.
void DGN_WINDOW_EDITOR::RemakeMenuBar() {
    std::uint16_t barNumber = MENU_BAR;
    auto* bar = static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &barNumber, 0));
    if (bar && bar->systemHandle) {
        bar->HandleEvent(UI_EVENT(EV_DESTROY));
        bar->HandleEvent(UI_EVENT(EV_CREATE_SYSTEM_WINDOW));
    }
}

// ---- the recent files

DGN_WINDOW_EDITOR::READ_RECENT DGN_WINDOW_EDITOR::readRecentFiles = nullptr;
DGN_WINDOW_EDITOR::WRITE_RECENT DGN_WINDOW_EDITOR::writeRecentFiles = nullptr;

void DGN_WINDOW_EDITOR::NoteOpenFile(const std::string& path) {
    if (path == lastFile)
        return;
    // Set before the checks below, so a path that fails them is not tried again until a different
    // one has come.
    lastFile = path;
    // An untitled file that was never saved is no file to come back to.
    std::error_code error;
    // The overload with an error code reports a missing or unreadable path as false and does not
    // throw. Add comes last, so only an existing regular file reaches the list.
    if (path.empty() || !std::filesystem::is_regular_file(path, error) || !recent.Add(path))
        return;
    // The hook is optional: without it the list is still shown but not written.
    if (writeRecentFiles)
        writeRecentFiles(recent);
    ShowRecentFiles();
}

void DGN_WINDOW_EDITOR::ShowRecentFiles() {
    std::uint16_t number = ITEM_RECENT_FILES;
    auto* holder = static_cast<UI_WINDOW_OBJECT*>(UIW_WINDOW::Query(Q_FIND_NUMBER, &number, 0));
    auto* cascade =
        holder ? static_cast<UIW_WINDOW*>(holder->Query(Q_GET_SUBMENU, nullptr, 0)) : nullptr;
    if (!cascade)
        return;
    // Each old item is taken out of the cascade before it is deleted, so the list never holds a
    // dead pointer and First moves on to the next one.
    while (auto* old = static_cast<UI_WINDOW_OBJECT*>(cascade->First())) {
        cascade->SubtractObject(old);
        delete old;
    }
    const std::vector<std::string>& entries = recent.Entries();
    for (std::size_t place = 0; place < entries.size(); ++place) {
        // "&1 name.dat": a hot key per place, the file's name without its folders.
        const std::string text =
            "&" + std::to_string(place + 1) + " " + BareFileName(entries[place]);
        // The place is carried in the event: the third entry, place 2, reads "&3 ..." and sends
        // E_OPEN_RECENT + 2.
        auto* item =
            new UIW_POP_UP_ITEM(text.c_str(), MI_SEND_MESSAGE, BF_SEND_MESSAGE, OF_NO_FLAGS,
                                nullptr, E_OPEN_RECENT + static_cast<EVENT_TYPE>(place));
        item->objectNumber = static_cast<std::uint16_t>(ITEM_RECENT_FIRST + place);
        cascade->AddObject(item);
    }
    // The cascade is there whatever it holds, so that the File menu keeps its shape.
    SetSelectable(ITEM_RECENT_FILES, !entries.empty());
    // Done whatever SetSelectable returned, because the items themselves were replaced.
    RemakeMenuBar();
}

EVENT_TYPE DGN_WINDOW_EDITOR::OpenRecent(int place) {
    const std::vector<std::string>& entries = recent.Entries();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (place < 0 || static_cast<std::size_t>(place) >= entries.size() || !storageService)
        return -1;
    // A copy: opening the file changes the list.
    std::string path = entries[static_cast<std::size_t>(place)];
    return storageService->HandleEvent(UI_EVENT(OPT_FILE_OPEN, 0, path.data()));
}
