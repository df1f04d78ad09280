// DGN_IMAGE_WINDOW: see image_window.hpp.
#include "designer/image_editor/image_window.hpp"

#include "controls/requests.hpp"
#include "designer/image/image_tools.hpp"
#include "designer/image_editor/image.hpp"
#include "designer/image_editor/image_editor.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"
#include "host/message.hpp"
#include "image/image.hpp"

const char DGN_IMAGE_WINDOW::_className[] = "DGN_IMAGE_WINDOW";

namespace {

// Bits are tested rather than the whole value, because KIND_GRID may be set beside the kind.
// Whatever is neither bitmap nor icon counts as a pointer, here and in KindOf below.
const char* StoredWindowOf(std::uint16_t kind) {
    if (kind & IMAGE_BITMAP)
        return "UI_BITMAP_WINDOW";
    if (kind & IMAGE_ICON)
        return "UI_ICON_WINDOW";
    return "UI_MOUSE_WINDOW";
}

std::uint16_t KindOf(std::uint16_t imageKind) {
    if (imageKind & IMAGE_BITMAP)
        return IMAGE_BITMAP;
    if (imageKind & IMAGE_ICON)
        return IMAGE_ICON;
    return IMAGE_POINTER;
}

// Where the two images stand, in cells of the window's client.
constexpr int EDIT_LEFT = 2, EDIT_TOP = 0, EDIT_WIDTH = 40, EDIT_HEIGHT = 10;
// The edit image ends at 2 + 40 = 42, so ten cells stay free before the view at 52.
constexpr int VIEW_LEFT = 52, VIEW_WIDTH = 20;
// Their numbers: a child without one would count on from the window's own number.
constexpr std::uint16_t NUMBER_EDIT_IMAGE = 260, NUMBER_VIEW_IMAGE = 261;

} // namespace

// Builds the window from the stored layout of its kind, then adds the two images. With a null
// source it starts with a new image. A read failure goes only to readError, if given, and the
// window is still built in full, so the caller has to check the code and delete the window itself.
DGN_IMAGE_WINDOW::DGN_IMAGE_WINDOW(const std::string& name, std::uint16_t imageKindGiven,
                                   DGN_IMAGE_EDITOR* editor, VSK_STORAGE_READ_ONLY* source,
                                   int* readError)
    : UIW_WINDOW(StoredWindowOf(imageKindGiven), DGN_IMAGE_EDITOR::ImageFile(), nullptr,
                 DGN_IMAGE_EDITOR::ObjectTable(), nullptr),
      imageKind(imageKindGiven), imageEditor(editor) {
    classNumber = CLASS_NUMBER;
    SetImageName(name);
    const std::uint16_t kind = Kind();
    DGN_IMAGE_BUFFER image = DGN_IMAGE_BUFFER::NewImage(kind);
    if (source) {
        VSK_IMAGE record;
        int failed = ReadImageRecord(*source, DirectoryOfKind(kind), name, &record);
        // Conversion is tried only on a record that was read, so failed holds the first error of
        // the two steps.
        if (!failed)
            failed = DGN_IMAGE_BUFFER::FromImage(ImageForDirectory(record, DirectoryOfKind(kind)),
                                                 &image);
        if (readError)
            *readError = failed;
    }
    const std::uint16_t gridFlag = (imageKind & KIND_GRID) ? DGN_IMAGE_GRID : 0;
    editImage = new DGN_IMAGE(EDIT_LEFT, EDIT_TOP, EDIT_WIDTH, EDIT_HEIGHT,
                              DGN_IMAGE_SQUARE | gridFlag, OF_FRAMED, editor);
    editImage->NumberID(NUMBER_EDIT_IMAGE);
    editImage->SetImage(image);
    // The image as loaded is the baseline for Unstored, so a window just opened has nothing to
    // store.
    storedImage = image;
    viewImage = new DGN_IMAGE(VIEW_LEFT, EDIT_TOP, VIEW_WIDTH, EDIT_HEIGHT, DGN_IMAGE_SHARED,
                              OF_CENTERED | OF_FRAMED | OF_NON_SELECTABLE, editor);
    viewImage->NumberID(NUMBER_VIEW_IMAGE);
    // The view shares the edit image's picture and does not hold one of its own, so the edit image
    // must have been given its image by now.
    viewImage->ShareImage(editImage);
    // The images come first, so that the grid is the window's first current object (the person
    // draws there first), and the view right after it, where the edit image finds it.
    UIW_WINDOW::AddObject(editImage);
    UIW_WINDOW::AddObject(viewImage);
    // AddObject puts the images behind the layout's own fields, so both are taken out of the list
    // and inserted again at its head. The view goes first and the edit image then before it,
    // giving edit image, view, fields; swapping the two inserts would swap the images.
    UI_LIST::Remove(editImage);
    UI_LIST::Remove(viewImage);
    UI_LIST::InsertBefore(First(), viewImage);
    UI_LIST::InsertBefore(First(), editImage);
    SetCurrent(editImage);
    ShowSize();
}

// Drops KIND_GRID, so the result can be compared with the image kinds and used to pick a
// directory.
std::uint16_t DGN_IMAGE_WINDOW::Kind() const {
    return KindOf(imageKind);
}

// The name is set first because the title is made from objectName. Store also writes under
// objectName, so this changes where the next store goes.
void DGN_IMAGE_WINDOW::SetImageName(const std::string& name) {
    StringID(name.c_str());
    DGN_SetTitleText(*this, objectName);
}

// Gives -1 when the window has no field of that number, as the value is preset and the query
// skipped.
int DGN_IMAGE_WINDOW::FieldValue(std::uint16_t number) {
    std::int32_t value = -1;
    if (auto* field = static_cast<UI_WINDOW_OBJECT*>(Query(Q_FIND_NUMBER, &number, 0)))
        field->Query(Q_GET_VALUE, &value, 0);
    return value;
}

void DGN_IMAGE_WINDOW::SetFieldValue(std::uint16_t number, int value) {
    std::int32_t shown = value;
    if (auto* field = static_cast<UI_WINDOW_OBJECT*>(Query(Q_FIND_NUMBER, &number, 0)))
        field->Query(Q_SET_VALUE, &shown, 0);
}

// Copies the size, and for a pointer the hot spot, from the image into the fields. Whatever may
// change the image's size has to call it afterwards, or ApplySize would later read old numbers
// back in.
void DGN_IMAGE_WINDOW::ShowSize() {
    const DGN_IMAGE_BUFFER* image = editImage->Buffer();
    SetFieldValue(FIELD_WIDTH, image->Width());
    SetFieldValue(FIELD_HEIGHT, image->Height());
    if (Kind() == IMAGE_POINTER) {
        SetFieldValue(FIELD_HOT_SPOT_X, image->HotSpotX());
        SetFieldValue(FIELD_HOT_SPOT_Y, image->HotSpotY());
    }
}

// The fields are all read before the image changes, and the size is brought into range first.
void DGN_IMAGE_WINDOW::ApplySize() {
    const int width = DGN_ClampImageSize(FieldValue(FIELD_WIDTH));
    const int height = DGN_ClampImageSize(FieldValue(FIELD_HEIGHT));
    const bool pointer = Kind() == IMAGE_POINTER;
    const int hotSpotX = pointer ? FieldValue(FIELD_HOT_SPOT_X) : -1;
    const int hotSpotY = pointer ? FieldValue(FIELD_HOT_SPOT_Y) : -1;
    editImage->Change([&](DGN_IMAGE_BUFFER& image) {
        // Resizes only on a real difference, so applying a new hot spot alone leaves the cells as
        // they are. The hot spot is set after the resize, on the image in its final size, and a
        // negative value, such as the -1 of an absent field, becomes 0.
        if (width != image.Width() || height != image.Height())
            image = image.Resized(width, height);
        if (pointer)
            image.SetHotSpot(std::max(hotSpotX, 0), std::max(hotSpotY, 0));
    });
    // The fields show what the image took: 200 becomes 128, 0 becomes 1.
    ShowSize();
}

// Writes the image under the window's current name and kind. It neither reports a failure nor
// marks the open file as modified; StoreWindow does both.
int DGN_IMAGE_WINDOW::Store(VSK_STORAGE& storage) {
    const std::uint16_t kind = Kind();
    const VSK_IMAGE image =
        ImageForDirectory(editImage->Buffer()->ToImage(), DirectoryOfKind(kind));
    const int failed = WriteImageRecord(storage, DirectoryOfKind(kind), objectName, image);
    // The baseline moves only on success, so after a failed store the window still counts as
    // unstored.
    if (!failed)
        storedImage = *editImage->Buffer();
    return failed;
}

// Compares the image with the one last stored or loaded instead of keeping a flag, so undoing back
// to that image leaves nothing to store.
bool DGN_IMAGE_WINDOW::Unstored() const {
    return !(*editImage->Buffer() == storedImage);
}

EVENT_TYPE DGN_IMAGE_WINDOW::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    // These are the window's own event numbers, translated one by one into the editor's. The
    // answer is returned directly: closing through CloseWindows deletes this window, so no member
    // may be used after the call.
    case E_HELP:
    case E_STORE:
    case E_STORE_AS:
    case E_CLOSE:
        // The editor does these for the window in front, which this is when its button is
        // pressed; help shows the context of the object that asked (the button), else this
        // window's.
        if (imageEditor)
            return imageEditor->HandleEvent(
                UI_EVENT(event.type == E_HELP       ? DGN_IMAGE_EDITOR::E_HELP
                         : event.type == E_STORE    ? DGN_IMAGE_EDITOR::E_STORE
                         : event.type == E_STORE_AS ? DGN_IMAGE_EDITOR::E_STORE_AS
                                                    : DGN_IMAGE_EDITOR::E_CLOSE,
                         0, event.data ? event.data : static_cast<void*>(this)));
        return event.type;
    // MayClose gets a list of just this window, so the question concerns no other, and answering
    // Yes stores it before the close goes on.
    case EV_ASK_CLOSE:
        // Closed by the window manager: the editor's question first, as for its Close button.
        if (imageEditor && !imageEditor->MayClose({this}, false))
            return EV_STAY;
        return event.type;
    case EV_CURRENT: {
        // The window's help contexts are the image editor's, and its commands follow it.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        // The base class has handled the event by now, and its answer is kept to be returned after
        // the help and the menu items have been brought up to date.
        if (helpProvider)
            helpProvider->SetHelpStorage(DGN_IMAGE_EDITOR::ImageFile(), false);
        if (imageEditor)
            imageEditor->RefreshItems(false);
        return answer;
    }
    // Both flags are toggled together. The constructor derives the image's grid flag from
    // KIND_GRID, so they start out equal and stay in step; Kind() ignores the bit.
    case E_GRID:
        imageKind ^= KIND_GRID;
        editImage->SetImageFlags(editImage->ImageFlags() ^ DGN_IMAGE_GRID);
        editImage->Redisplay();
        return event.type;
    case E_APPLY_SIZE:
        ApplySize();
        return event.type;
    case E_REDISPLAY:
        editImage->Redisplay();
        return event.type;
    case E_CLEAR:
        // The far corner is the last cell, not the size: for an image of 32 by 32 it is 31,31.
        editImage->Change([](DGN_IMAGE_BUFFER& image) {
            DGN_PaintCells(
                image, DGN_RectangleCells({0, 0}, {image.Width() - 1, image.Height() - 1}, true),
                DGN_WHITE);
        });
        return event.type;
    case DGN_IMAGE::E_ZOOM_IN:
    case DGN_IMAGE::E_ZOOM_OUT:
    case DGN_IMAGE::E_ZOOM_FIT:
        return editImage->HandleEvent(event);
    case EV_LEFT:
    case EV_RIGHT:
    case EV_UP:
    case EV_DOWN:
        // While the zoomed grid is current the arrows move it, not the focus.
        if (Current() == editImage && editImage->Zoomed())
            return editImage->HandleEvent(event);
        break;
    // Undo and redo can bring back another size or hot spot, so the fields are filled again
    // afterwards.
    case DGN_IMAGE::E_UNDO:
    case DGN_IMAGE::E_REDO:
        editImage->HandleEvent(event);
        ShowSize();
        return event.type;
    default:
        break;
    }
    // Edit commands are passed on as a range, both ends included. A new command numbered within it
    // goes to the edit image too, unless it gets a case of its own above.
    if (event.type >= OPT_EDIT_FIRST && event.type <= DGN_IMAGE::E_SELECT_ALL)
        return editImage->HandleEvent(event);
    // A key that stands for undo or redo is sent through this method again as a command, so it
    // takes the case above and the size fields follow as well. Other events fall through to the
    // base window.
    if (const EVENT_TYPE command = DGN_IMAGE::UndoKeyCommand(event))
        return HandleEvent(UI_EVENT(command));
    return UIW_WINDOW::HandleEvent(event);
}
