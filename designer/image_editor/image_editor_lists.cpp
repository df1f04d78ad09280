// DGN_IMAGE_EDITOR: the image lists of the open file. Open, store as and delete show the
// storage service's chooser over the directory of one kind ("~UI_BITMAP", "~UI_ICON",
// "~UI_MOUSE"); the name chosen there comes back as the negated command, or a null name when
// the person cancels.
#include "designer/image_editor/image_editor.hpp"

#include "designer/image_editor/image_window.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/editor_windows.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/window_manager.hpp"
#include "image/image.hpp"
#include "storage/storage.hpp"

#include <cstring>

namespace {

// The kind a menu item's name names, or 0.
std::uint16_t KindNamedBy(const UI_WINDOW_OBJECT* item) {
    // The event's data may be null, for a command that no menu item sent.
    if (!item)
        return 0;
    // The text may stand anywhere in the item's name, and the first match wins.
    if (std::strstr(item->objectName, "UI_BITMAP"))
        return IMAGE_BITMAP;
    if (std::strstr(item->objectName, "UI_ICON"))
        return IMAGE_ICON;
    if (std::strstr(item->objectName, "UI_MOUSE"))
        return IMAGE_POINTER;
    return 0;
}

} // namespace

// The menu item decides first, then the image window in front, and last the kind listed before.
// The cast is unchecked, so the data of an event passed here must be a window object or null.
std::uint16_t DGN_IMAGE_EDITOR::KindOf(const UI_EVENT& event) const {
    // Menu items send themselves as the event's data.
    if (const std::uint16_t named = KindNamedBy(static_cast<const UI_WINDOW_OBJECT*>(event.data)))
        return named;
    if (DGN_IMAGE_WINDOW* window = CurrentImageWindow())
        return window->Kind();
    return listKind;
}

EVENT_TYPE DGN_IMAGE_EDITOR::ShowImageList(const UI_EVENT& event) {
    VSK_STORAGE* file = OpenFile();
    if (!file) {
        Report(MSG_NO_FILE);
        return -1;
    }
    DGN_IMAGE_WINDOW* window = CurrentImageWindow();
    // Past this check a store-as has a window, which the choice of listKind below relies on.
    if (event.type == E_STORE_AS && !window) {
        Report(MSG_NO_IMAGE_WINDOW);
        return -1;
    }
    // Store as takes the window's own kind whatever the menu item says, so an icon is listed among
    // icons. The kind is kept in a member because the chosen name arrives in a later call, and
    // OpenImage and DeleteImage then look in the directory of this kind.
    listKind = event.type == E_STORE_AS ? window->Kind() : KindOf(event);
    const char* directory = DirectoryOfKind(listKind);
    if (file->ChangeDirectory(directory) != 0) {
        // A failed change of directory is taken to mean that the directory does not exist yet. Its
        // error is cleared first, so that what gets reported below is the error of MakeDirectory.
        file->error = 0;
        if (file->MakeDirectory(directory) != 0) {
            Report(MSG_FILE_FAILED, {file->HostPath().c_str(), file->error});
            file->error = 0;
            return -1;
        }
    }
    return ShowChooser(*file, event.type, nullptr) ? event.type : -1;
}

// Needs listKind set beforehand. The settings go to the storage service first and the activation
// last, so the chooser opens with its requester, mode and source in place. False means that it was
// not shown.
bool DGN_IMAGE_EDITOR::ShowChooser(VSK_STORAGE_READ_ONLY& file, EVENT_TYPE mode,
                                   VSK_STORAGE_READ_ONLY* source) {
    if (!storageService)
        return false;
    // The chooser lists the directory the file is in when it is asked.
    if (file.ChangeDirectory(DirectoryOfKind(listKind)) != 0)
        file.error = 0;
    int objectsOnly = 1;
    int asked = mode;
    storageService->Query(I_SET_OBJECTS_ONLY, &objectsOnly, 0);
    storageService->Query(I_SET_REQUESTER, this, 0);
    storageService->Query(I_SET_MODE, &asked, 0);
    if (source && !storageService->Query(I_SET_CHOOSER_SOURCE, source, 0))
        return false; // refused, and reported: the open file itself
    storageService->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    return true;
}

// A null name, from a cancelled chooser, gives 0. An image that is already open counts as opened:
// its window comes to the front and no second one is made.
EVENT_TYPE DGN_IMAGE_EDITOR::OpenImage(const char* name) {
    VSK_STORAGE* file = OpenFile();
    if (!name || !file)
        return 0;
    const std::uint16_t kind = listKind;
    // Images of different kinds may share a name, since each kind has its own directory, so the
    // name alone does not identify a window. The class number is tested before the cast, which is
    // valid only for image windows.
    const auto ofKind = [kind](const UI_WINDOW_OBJECT& window) {
        return window.classNumber == DGN_IMAGE_WINDOW::CLASS_NUMBER &&
               static_cast<const DGN_IMAGE_WINDOW&>(window).Kind() == kind;
    };
    if (rootManager && DGN_BringOpenWindowToFront(*rootManager, name, ofKind))
        return -E_OPEN;
    int failed = 0;
    auto* window = new DGN_IMAGE_WINDOW(
        name,
        static_cast<std::uint16_t>(kind | (gridOnNewImages ? DGN_IMAGE_WINDOW::KIND_GRID : 0)),
        this, file, &failed);
    // The constructor finishes even when the record can't be read. The window has not been given
    // to the window manager yet, so it can simply be deleted here.
    if (failed) {
        delete window;
        Report(MSG_OPEN_FAILED, {name, failed});
        return -1;
    }
    if (rootManager)
        rootManager->AddObject(window);
    RefreshItems(false);
    return -E_OPEN;
}

EVENT_TYPE DGN_IMAGE_EDITOR::StoreImageAs(const char* name) {
    DGN_IMAGE_WINDOW* window = CurrentImageWindow();
    if (!name || !window)
        return 0;
    const std::string formerName = window->ImageName();
    // The window stores under its current name, so it must be renamed before the store. A failed
    // store puts the former name back, from a copy taken before the change.
    window->SetImageName(name);
    if (StoreWindow(window) != 0) {
        window->SetImageName(formerName);
        return -1;
    }
    return -E_STORE_AS;
}

EVENT_TYPE DGN_IMAGE_EDITOR::DeleteImage(const char* name) {
    VSK_STORAGE* file = OpenFile();
    if (!name || !file)
        return 0;
    // The path is the kind's directory, a separator and the name: ARROW among the icons becomes
    // "~UI_ICON~ARROW".
    const std::string path = std::string(DirectoryOfKind(listKind)) + "~" + name;
    if (file->RemoveObject(path.c_str()) != 0) {
        // The error is reported before it is cleared; the other order would report 0.
        Report(MSG_DELETE_FAILED, {name, file->error});
        file->error = 0;
        return -1;
    }
    _fileModified = 1;
    return -E_DELETE;
}
