// DGN_IMAGE_EDITOR: storing image windows into the open file, closing them, and the image
// files: an export writes a new file beside its target and renames it into place, so an
// existing file is replaced whole (never overwritten in place and left with its old tail); an
// import reads the whole file and decodes it before anything is written into the open file.
#include "designer/image_editor/image_editor.hpp"

#include "designer/image_editor/image.hpp"
#include "designer/image_editor/image_window.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/window_manager.hpp"
#include "image/image.hpp"
#include "storage/output_file.hpp"
#include "storage/storage.hpp"

#include <fstream>
#include <iterator>

namespace {

// Image files larger than this are no image the formats can hold.
constexpr std::streamsize MAX_IMAGE_FILE = 4 * 1024 * 1024;

} // namespace

// Returns 0 on success, -1 without an open file, and otherwise the window's own store error. Each
// failure is reported here, so callers such as MayClose and StoreImageAs only test for a nonzero
// result.
int DGN_IMAGE_EDITOR::StoreWindow(DGN_IMAGE_WINDOW* window) {
    VSK_STORAGE* file = OpenFile();
    if (!file) {
        Report(MSG_NO_FILE);
        return -1;
    }
    const int failed = window->Store(*file);
    if (failed) {
        Report(MSG_STORE_FAILED, {window->ImageName(), failed});
        return failed;
    }
    // Set only after the record was written, so a failed store does not mark the open file as
    // modified.
    _fileModified = 1;
    return 0;
}

// Stores each image window into the given storage and stops at the first failure, so windows ahead
// of the failing one are already stored by then. Unlike StoreWindow it neither reports nor sets
// _fileModified; the caller learns the error from the result and the image from failedName, which
// may be null and stays untouched on success.
int DGN_IMAGE_EDITOR::StorePending(VSK_STORAGE* storage, std::string* failedName) {
    for (DGN_IMAGE_WINDOW* window : ImageWindows())
        if (const int failed = window->Store(*storage)) {
            if (failedName)
                *failedName = window->ImageName();
            return failed;
        }
    return 0;
}

void DGN_IMAGE_EDITOR::CloseWindows(bool all) {
    std::vector<DGN_IMAGE_WINDOW*> windows = ImageWindows();
    if (windows.empty()) {
        Report(MSG_NO_IMAGE_WINDOW);
        return;
    }
    // The list is not empty here, so this keeps its first entry and never adds a null one.
    if (!all)
        windows.resize(1);
    // Asked once for the whole list before the first window is deleted, so a Cancel leaves each of
    // them open.
    if (!MayClose(windows, all))
        return;
    // The window manager lets go of the window before it is deleted, so it is not left with a
    // pointer to freed memory.
    for (DGN_IMAGE_WINDOW* window : windows) {
        if (rootManager)
            rootManager->SubtractObject(window);
        delete window;
    }
    RefreshItems(CurrentImageWindow() == nullptr);
}

bool DGN_IMAGE_EDITOR::MayClose(const std::vector<DGN_IMAGE_WINDOW*>& windows, bool all) {
    bool unstored = false;
    for (const DGN_IMAGE_WINDOW* window : windows)
        unstored = unstored || window->Unstored();
    if (!unstored || !storageService || windows.empty())
        return true;
    // The storage service asks whether to store first (yes, no, cancel); Cancel, or the
    // question closed without an answer, keeps the windows.
    const EVENT_TYPE command = all ? OPT_OBJECT_CLOSE_ALL : OPT_OBJECT_CLOSE;
    const EVENT_TYPE answer = storageService->HandleEvent(
        UI_EVENT(command, 0, const_cast<char*>(windows.front()->ImageName())));
    if (answer == DIALOG_NO)
        return true;
    if (answer != DIALOG_YES)
        return false;
    // Yes stores just the windows with changes. A failed store, already reported by StoreWindow,
    // keeps the windows open so that the work is not lost; those stored before it stay stored.
    for (DGN_IMAGE_WINDOW* window : windows)
        if (window->Unstored() && StoreWindow(window) != 0)
            return false;
    return true;
}

int DGN_IMAGE_EDITOR::ExportImage(const std::string& fileName) {
    DGN_IMAGE_WINDOW* window = CurrentImageWindow();
    if (!window) {
        Report(MSG_NO_IMAGE_WINDOW);
        return -1;
    }
    const VSK_IMAGE_EXPORT choice = ChooseExportFormat(fileName);
    if (!choice.format) {
        Report(MSG_EXPORT_FAILED, {("\"" + fileName + "\" names no image format").c_str()});
        return -1;
    }
    VSK_IMAGE image = window->EditImage()->Buffer()->ToImage();
    // Flags and hot spot are changed in a local image, so the window keeps its own. The kind comes
    // from the chosen format: a pointer with its hot spot at 5,7 exported as an icon is written
    // with 0,0.
    image.imageFlags = choice.kind;
    if (choice.kind != IMAGE_POINTER)
        image.hotSpotX = image.hotSpotY = 0;
    std::vector<std::uint8_t> bytes;
    // The image is encoded in memory first, so a failure here leaves the target file untouched.
    if (const int failed = WriteImage(choice.format, image, &bytes)) {
        Report(MSG_EXPORT_FAILED, {ImageErrorText(failed).c_str()});
        return -1;
    }
    VSK_OUTPUT_FILE output(choice.fileName);
    std::string error;
    // Commit runs only if Prepare succeeded, and error holds the text of whichever of the two
    // failed.
    if (!output.Prepare(bytes.data(), bytes.size(), &error) || !output.Commit(&error)) {
        Report(MSG_EXPORT_FAILED, {error.c_str()});
        return -1;
    }
    return 0;
}

int DGN_IMAGE_EDITOR::ImportImage(const std::string& fileName) {
    VSK_STORAGE* file = OpenFile();
    if (!file) {
        Report(MSG_NO_FILE);
        return -1;
    }
    const VSK_IMAGE_IMPORT choice = ChooseImportFormat(fileName);
    if (!choice.format) {
        Report(MSG_IMPORT_FAILED, {fileName.c_str(), "the name has no image file's extension"});
        return -1;
    }
    std::ifstream in(fileName, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (in) {
        in.seekg(0, std::ios::end);
        const std::streamsize size = in.tellg();
        in.seekg(0);
        // A failed tellg gives -1 and is refused here. A file of exactly 4,194,304 bytes is still
        // read; one byte more leaves bytes empty, which the check below turns into an error.
        if (size >= 0 && size <= MAX_IMAGE_FILE) {
            bytes.resize(static_cast<std::size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), size);
        }
    }
    // One check covers a file that can't be opened, a short read (which sets the stream's fail
    // state), an empty file and one refused for its size.
    if (!in || bytes.empty()) {
        Report(MSG_IMPORT_FAILED, {fileName.c_str(), ImageErrorText(IMAGE_ERROR_FILE).c_str()});
        return -1;
    }
    VSK_IMAGE image;
    std::string reason;
    // The leading :: reaches the free decoding function; without it the name would find this
    // member function.
    if (const int failed = ::ImportImage(choice, bytes, &image, &reason)) {
        Report(MSG_IMPORT_FAILED,
               {fileName.c_str(), (reason.empty() ? ImageErrorText(failed) : reason).c_str()});
        return -1;
    }
    const std::string name = ImageNameOf(fileName);
    const VSK_IMAGE placed = ImageForDirectory(image, choice.directory);
    if (const int failed = WriteImageRecord(*file, choice.directory, name, placed)) {
        Report(MSG_STORE_FAILED, {name.c_str(), failed});
        return -1;
    }
    _fileModified = 1;
    std::uint16_t kind = KindOfDirectory(choice.directory);
    // The window is given the open file as its source, so it shows the record just written, read
    // back from storage, and starts out with no unstored changes.
    auto* window = new DGN_IMAGE_WINDOW(name, kind, this, file);
    if (rootManager)
        rootManager->AddObject(window);
    RefreshItems(false);
    return 0;
}
