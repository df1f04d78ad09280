// DGN_IMAGE: see image.hpp. Painting and the commands; the tools' pointer tracking is in
// image_stroke.cpp.
#include "designer/image_editor/image.hpp"

#include "designer/image_editor/image_editor.hpp"
#include "designer/service/designer_state.hpp"
#include "framework/host_event.hpp"
#include "framework/palette.hpp"
#include "framework/system_window.hpp"
#include "host/keyboard.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"

#include <algorithm>

// Shows an image buffer as a grid of cells and turns commands, keys and presses into changes of
// it. The window either owns its buffer or borrows that of another window, and undo, selection
// commands and strokes need an owned one. A recorded change ends in Changed, which marks the file
// modified and repaints this window and the view beside it. Painting and hit testing both go
// through Fit and CellOrigin, so zoom, scrolling and frame agree between what is drawn and what is
// pressed.
const char DGN_IMAGE::_className[] = "DGN_IMAGE";

namespace {

constexpr int GRID_COLOR = 0;
constexpr int SELECTION_COLOR = 10;
constexpr int FOCUS_COLOR = 1;
constexpr int BACKGROUND_COLOR = 7;
constexpr int HOT_SPOT_COLOR = 12;
// Cells smaller than this show no hot-spot mark: it would hide the cell.
constexpr int HOT_SPOT_MIN_CELL = 5;

} // namespace

// Button 1 with 0x1104 has a row for ID_WINDOW that gives L_SELECT and one for ID_EVERY_CLASS that
// gives L_PRESS; Press starts a selection at once for the first. MapEvent is given no row count,
// so the row with -1 must stay last.
const UI_EVENT_MAP DGN_IMAGE::eventMapRows[] = {
    {ID_WINDOW, L_SELECT, host::MSG_BUTTON1_DOWN, 0x1104, 0},
    {ID_WINDOW, L_SELECT_DRAG, host::MSG_MOUSE_MOVE, 0x0104, 0},
    {ID_WINDOW, L_SELECT_END, host::MSG_BUTTON1_UP, 0x1004, 0},
    {ID_EVERY_CLASS, L_PRESS, host::MSG_BUTTON1_DOWN, 0x1100, 0},
    {ID_EVERY_CLASS, L_PRESS, host::MSG_BUTTON2_DOWN, 0x2200, 0},
    {ID_EVERY_CLASS, L_PRESS, host::MSG_BUTTON1_DOWN, 0x1104, 0},
    {ID_EVERY_CLASS, L_DRAG, host::MSG_MOUSE_MOVE, 0x0100, 0},
    {ID_EVERY_CLASS, L_DRAG, host::MSG_MOUSE_MOVE, 0x0200, 0},
    {ID_EVERY_CLASS, L_DRAG, host::MSG_MOUSE_MOVE, 0x0104, 0},
    {ID_EVERY_CLASS, L_RELEASE, host::MSG_BUTTON1_UP, 0x1000, 0},
    {ID_EVERY_CLASS, L_RELEASE, host::MSG_BUTTON2_UP, 0x2000, 0},
    {ID_EVERY_CLASS, L_RELEASE, host::MSG_BUTTON1_UP, 0x1004, 0},
    {-1, 0, 0, 0, 0},
};

// ---- construction

DGN_IMAGE::DGN_IMAGE(int left, int top, int width, int height, std::uint16_t imageFlagsGiven,
                     std::uint16_t objectFlags, DGN_IMAGE_EDITOR* editor)
    : UIW_WINDOW(left, top, width, height, objectFlags), imageFlags(imageFlagsGiven),
      imageEditor(editor) {
    // View recognises a neighbouring image by this number before it casts.
    classNumber = CLASS_NUMBER;
    eventMap = eventMapRows;
}

DGN_IMAGE::~DGN_IMAGE() {
    // The selection and the clipboard outlive the window; the image that showed the
    // selection does not.
    if (imageEditor)
        imageEditor->ForgetImage(this);
}

// ---- the cells

void DGN_IMAGE::SetImage(const DGN_IMAGE_BUFFER& image) {
    // An existing buffer is assigned to and not replaced, because a window that shares it holds a
    // plain pointer to it; a new object would leave that pointer dangling.
    if (!ownedBuffer)
        ownedBuffer = std::make_unique<DGN_IMAGE_BUFFER>(image);
    else
        *ownedBuffer = image;
    buffer = ownedBuffer.get();
    imageFlags &= static_cast<std::uint16_t>(~DGN_IMAGE_SHARED);
    // The old steps belong to the previous image, and undoing one would bring that image back.
    history.Clear();
    Redisplay();
}

// Borrows the owner's buffer as it is at this moment. An owner without a buffer gives null, so
// sharing must be repeated once it has one, and the owner must keep its buffer alive as long as
// this window uses it. Dropping ownedBuffer is what turns off undo and strokes here.
void DGN_IMAGE::ShareImage(DGN_IMAGE* owner) {
    ownedBuffer.reset();
    buffer = owner ? owner->buffer : nullptr;
    imageFlags |= DGN_IMAGE_SHARED;
    RedisplayObject(this);
}

// Needs an owned buffer, which it dereferences unchecked. When the image equals `before`, Record
// answers false and Changed is not reached, so a stroke without effect does not mark the file
// modified.
bool DGN_IMAGE::Recorded(const DGN_IMAGE_BUFFER& before) {
    return history.Record(before, *ownedBuffer) && Changed();
}

// The chain stops at the first false: without an owned buffer or a step, nothing is repainted or
// marked. A successful undo counts as a modification too, even if it returns to an earlier state.
bool DGN_IMAGE::Undo() {
    return ownedBuffer && history.Undo(ownedBuffer.get()) && Changed();
}

bool DGN_IMAGE::Redo() {
    return ownedBuffer && history.Redo(ownedBuffer.get()) && Changed();
}

bool DGN_IMAGE::Changed() {
    _fileModified = 1;
    Redisplay();
    return true;
}

EVENT_TYPE DGN_IMAGE::UndoKeyCommand(const UI_EVENT& event) {
    if (event.type != EV_SYSTEM || event.message != host::MSG_KEY)
        return 0;
    const host::KeyInfo key = host::UnpackKey(event.param1, event.param2);
    // Key releases give no command, otherwise one stroke of Ctrl+Z would undo twice.
    if (key.up || !(key.shift & host::SHIFT_CONTROL))
        return 0;
    return key.scanCode == host::SC_Z ? E_UNDO : key.scanCode == host::SC_Y ? E_REDO : 0;
}

// ---- display

DGN_IMAGE_FIT DGN_IMAGE::Fit() const {
    host::WindowSystem* system = ScreenHost();
    // The region is relative to the window's own corner and includes its last pixel: a width of
    // 200 gives right = 199. The object's own region serves until there is a system window to
    // measure.
    DGN_RECT region{0, 0, actualRegion.right - actualRegion.left,
                    actualRegion.bottom - actualRegion.top};
    if (system && systemHandle) {
        const host::Size size = system->QuerySize(systemHandle);
        region = {0, 0, size.width - 1, size.height - 1};
    }
    if (!buffer)
        return DGN_FitImage(region, 0, 0, imageFlags, false);
    if (zoomCell > 0) {
        // A zoomed image drops the square and stretch flags, so that zoomCell alone sets the cell
        // size. It is placed at the left whatever the alignment flags say, as scrolling counts
        // cells from there.
        const auto fitted = static_cast<std::uint16_t>(DGN_IMAGE_SQUARE | DGN_IMAGE_STRETCH);
        return DGN_FitImage(region, buffer->Width(), buffer->Height(),
                            static_cast<std::uint16_t>((imageFlags & ~fitted) | DGN_IMAGE_NO_FIT),
                            flags & OF_FRAMED, DGN_IMAGE_PLACE::LEFT, zoomCell);
    }
    const DGN_IMAGE_PLACE place = (flags & OF_CENTERED)        ? DGN_IMAGE_PLACE::CENTERED
                                  : (flags & OF_RIGHT_ALIGNED) ? DGN_IMAGE_PLACE::RIGHT
                                                               : DGN_IMAGE_PLACE::LEFT;
    return DGN_FitImage(region, buffer->Width(), buffer->Height(), imageFlags, flags & OF_FRAMED,
                        place);
}

// The pixel where cell (0, 0) starts, which is negative once scrolled. With region.left 0, a
// frame, firstCell.x 3 and cells 10 wide it is 0 + 1 - 30 = -29, which puts cell 3 at pixel 1,
// just inside the frame.
DGN_CELL DGN_IMAGE::CellOrigin(const DGN_IMAGE_FIT& fit) const {
    const int frame = (flags & OF_FRAMED) ? 1 : 0;
    return {fit.region.left + frame - firstCell.x * fit.cellWidth,
            fit.region.top + frame - firstCell.y * fit.cellHeight};
}

void DGN_IMAGE::Zoom(EVENT_TYPE how) {
    if (!buffer)
        return;
    if (how == E_ZOOM_FIT) {
        zoomCell = 0;
        // CellOrigin subtracts firstCell in fitted mode too, so an old scroll position would shift
        // the fitted image.
        firstCell = {};
    } else {
        // The step starts from the cell width now on screen, so the first zoom continues from the
        // fitted size.
        zoomCell = DGN_ZoomedCell(Fit().cellWidth, how == E_ZOOM_IN);
    }
    // Scrolling by nothing brings firstCell back into range for the new cell size and repaints.
    ScrollCells(0, 0);
}

void DGN_IMAGE::ScrollCells(int columns, int rows) {
    if (!buffer)
        return;
    if (zoomCell > 0) {
        const DGN_IMAGE_FIT fit = Fit();
        const int frame = (flags & OF_FRAMED) ? 2 : 0;
        // The clamp is given the number of whole cells that fit: a region 202 pixels wide, less 2
        // for the frame, holds 20 cells of 10. A cell shown in part is not counted, so the last
        // column can be scrolled fully into view.
        firstCell =
            DGN_ClampFirstCell({firstCell.x + columns, firstCell.y + rows}, buffer->Width(),
                               buffer->Height(), (fit.region.Width() - frame) / fit.cellWidth,
                               (fit.region.Height() - frame) / fit.cellHeight);
    }
    // Scrolling changes no cell, so the view beside this window is not redrawn.
    RedisplayObject(this);
}

// The point is moved twice, from screen to object coordinates and then to the window's own corner,
// from which Fit measures. The result may lie outside the image, so callers must test it with
// Inside.
DGN_CELL DGN_IMAGE::CellAtScreen(UI_EVENT::POINT screen) const {
    const UI_EVENT::POINT own = ScreenToObject(this, screen);
    const DGN_IMAGE_FIT fit = Fit();
    const DGN_CELL origin = CellOrigin(fit);
    return DGN_CellAt(own.x - actualRegion.left, own.y - actualRegion.top, origin.x, origin.y, fit);
}

// The view is simply the next sibling if that is also an image, so it must directly follow its
// owner among the children.
DGN_IMAGE* DGN_IMAGE::View() const {
    auto* sibling = static_cast<UI_WINDOW_OBJECT*>(UI_ELEMENT::Next());
    return sibling && sibling->classNumber == CLASS_NUMBER ? static_cast<DGN_IMAGE*>(sibling)
                                                           : nullptr;
}

void DGN_IMAGE::Redisplay() {
    RedisplayObject(this);
    if (DGN_IMAGE* view = View())
        RedisplayObject(view);
}

// Later layers cover earlier ones: background, cells, grid, hot spot, frame, selection, focus.
// Moving the cells down would hide the marks.
EVENT_TYPE DGN_IMAGE::Paint(const UI_EVENT&, EVENT_TYPE) {
    host::WindowSystem* system = ScreenHost();
    if (!screenDisplay || !system || !systemHandle)
        return 0;
    const host::Size size = system->QuerySize(systemHandle);
    screenDisplay->BeginDrawing(systemHandle, 0, 0, size.width - 1, size.height - 1);
    const UI_PALETTE background = UI_StandardPalette(buffer ? BACKGROUND_COLOR : DGN_WHITE);
    screenDisplay->DrawRectangle(systemHandle, 0, 0, size.width - 1, size.height - 1, &background,
                                 0, true, false, nullptr);
    if (buffer) {
        const DGN_IMAGE_FIT fit = Fit();
        const DGN_CELL origin = CellOrigin(fit);
        // Without an editor to ask, transparent cells are shown in the window's background colour.
        const int screenColor = imageEditor ? imageEditor->ScreenColor() : BACKGROUND_COLOR;
        const std::vector<std::uint8_t> shown = buffer->ShownPixels(screenColor);
        const int width = buffer->Width();
        // Runs of one colour in a row are one rectangle.
        for (int y = 0; y < buffer->Height(); ++y)
            for (int x = 0; x < width;) {
                const std::uint8_t color = shown[static_cast<std::size_t>(y) * width + x];
                int end = x + 1;
                // A row 7 7 7 0 gives one rectangle for x = 0 to end = 3 and another from x = 3.
                // With origin.x 1 and cells 10 wide the first covers pixels 1 to 30.
                while (end < width && shown[static_cast<std::size_t>(y) * width + end] == color)
                    ++end;
                const UI_PALETTE cell = UI_StandardPalette(color);
                screenDisplay->DrawRectangle(
                    systemHandle, origin.x + x * fit.cellWidth, origin.y + y * fit.cellHeight,
                    origin.x + end * fit.cellWidth - 1, origin.y + (y + 1) * fit.cellHeight - 1,
                    &cell, 0, true, false, nullptr);
                x = end;
            }
        const UI_PALETTE line = UI_StandardPalette(GRID_COLOR);
        const int right = origin.x + width * fit.cellWidth;
        const int bottom = origin.y + buffer->Height() * fit.cellHeight;
        // With cells of one pixel each way, the grid lines would cover the whole image.
        const bool grid = DGN_ShowsGrid(imageFlags, width, buffer->Height()) &&
                          (fit.cellWidth > 1 || fit.cellHeight > 1);
        if (grid) {
            // The bound is inclusive to close the grid: 16 rows need 17 lines.
            for (int y = origin.y; y <= bottom; y += fit.cellHeight)
                screenDisplay->DrawLine(systemHandle, origin.x, y, right, y, &line, 1, false,
                                        nullptr);
            for (int x = origin.x; x <= right; x += fit.cellWidth)
                screenDisplay->DrawLine(systemHandle, x, origin.y, x, bottom, &line, 1, false,
                                        nullptr);
        }
        if (buffer->Kind() == IMAGE_POINTER && fit.cellWidth >= HOT_SPOT_MIN_CELL &&
            fit.cellHeight >= HOT_SPOT_MIN_CELL) {
            // The hot spot: a cross over its cell.
            const UI_PALETTE mark = UI_StandardPalette(HOT_SPOT_COLOR);
            // The cross stays one pixel inside its cell. With origin.x 1, cells 10 wide and hot
            // spot column 2, the cell covers 21 to 30 and the mark 22 to 29.
            const int markLeft = origin.x + buffer->HotSpotX() * fit.cellWidth + 1;
            const int markTop = origin.y + buffer->HotSpotY() * fit.cellHeight + 1;
            const int markRight = markLeft + fit.cellWidth - 3;
            const int markBottom = markTop + fit.cellHeight - 3;
            screenDisplay->DrawLine(systemHandle, markLeft, markTop, markRight, markBottom, &mark,
                                    1, false, nullptr);
            screenDisplay->DrawLine(systemHandle, markLeft, markBottom, markRight, markTop, &mark,
                                    1, false, nullptr);
        }
        if (flags & OF_FRAMED)
            screenDisplay->DrawRectangle(systemHandle, fit.region.left, fit.region.top,
                                         fit.region.right, fit.region.bottom, &line, 1, false,
                                         false, nullptr);
        // The editor holds one selection for all its images, so only the image it belongs to
        // outlines it, and only while the grid is shown.
        if (grid && imageEditor && imageEditor->SelectionImage() == this) {
            const DGN_RECT pixels =
                DGN_SelectionPixels(imageEditor->Selection().Rectangle(), origin.x, origin.y, fit);
            const UI_PALETTE outline = UI_StandardPalette(SELECTION_COLOR);
            screenDisplay->DrawRectangle(systemHandle, pixels.left, pixels.top, pixels.right,
                                         pixels.bottom, &outline, 2, false, false, nullptr);
        }
        if (state & ST_CURRENT) {
            // The focus: a blue frame around the grid.
            const UI_PALETTE focus = UI_StandardPalette(FOCUS_COLOR);
            screenDisplay->DrawRectangle(systemHandle, fit.region.left, fit.region.top,
                                         fit.region.right, fit.region.bottom, &focus, 2, false,
                                         false, nullptr);
        }
    }
    screenDisplay->EndDrawing(systemHandle);
    return 1;
}

// ---- events

void DGN_IMAGE::SelectionCommand(EVENT_TYPE command) {
    if (!imageEditor || !ownedBuffer)
        return;
    DGN_IMAGE_SELECTION& selection = imageEditor->Selection();
    const bool mine = imageEditor->SelectionImage() == this;
    switch (command) {
    case E_COPY:
        if (mine)
            selection.Copy(*buffer);
        break;
    case E_CUT:
        if (mine)
            Change([&](DGN_IMAGE_BUFFER& image) { selection.Cut(image); });
        break;
    case E_DELETE:
        if (mine) {
            Change([&](DGN_IMAGE_BUFFER& image) { selection.Delete(image); });
            // Unlike a cut, a delete also leaves the selection belonging to no image.
            imageEditor->SetSelectionImage(nullptr);
        }
        break;
    case E_DESELECT:
        selection.Deselect();
        imageEditor->SetSelectionImage(nullptr);
        break;
    case E_SELECT_ALL:
        // Both corners are included, so an image 32 cells wide ends at column 31.
        selection.Select(*buffer, {0, 0}, {buffer->Width() - 1, buffer->Height() - 1});
        imageEditor->SetSelectionImage(this);
        break;
    case E_SELECT:
        // Select and paste change nothing yet; they only decide what the next press inside the
        // image starts.
        nextPress = NEXT_PRESS::SELECT;
        break;
    case E_PASTE:
        if (selection.HasClipboard())
            nextPress = NEXT_PRESS::PASTE;
        break;
    default:
        break;
    }
    Redisplay();
    imageEditor->RefreshItems(false);
}

EVENT_TYPE DGN_IMAGE::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case E_CUT:
    case E_COPY:
    case E_PASTE:
    case E_DELETE:
    case E_SELECT:
    case E_DESELECT:
    case E_SELECT_ALL:
        SelectionCommand(event.type);
        return event.type;
    case E_UNDO:
        // An answer of -1 tells the sender that there was no step to undo.
        return Undo() ? event.type : -1;
    case E_REDO:
        return Redo() ? event.type : -1;
    case E_REDRAW_SELECTION:
        RedisplayObject(this);
        return event.type;
    case E_ZOOM_IN:
    case E_ZOOM_OUT:
    case E_ZOOM_FIT:
        Zoom(event.type);
        return event.type;
    case EV_LEFT:
    case EV_RIGHT:
    case EV_UP:
    case EV_DOWN:
        // The arrows move the part of a zoomed image that is shown.
        if (!zoomCell)
            break;
        ScrollCells(event.type == EV_LEFT    ? -1
                    : event.type == EV_RIGHT ? 1
                                             : 0,
                    event.type == EV_UP     ? -1
                    : event.type == EV_DOWN ? 1
                                            : 0);
        return event.type;
    case EV_CURRENT:
    case EV_NON_CURRENT: {
        // The base class runs first, so the flag set afterwards holds whatever the base did to the
        // state.
        const EVENT_TYPE answer = UIW_WINDOW::HandleEvent(event);
        // The focus frame follows the event itself: a window that becomes current hands it
        // on to its current child without marking the child.
        if (event.type == EV_CURRENT)
            state |= ST_CURRENT;
        else
            state &= static_cast<std::uint16_t>(~ST_CURRENT);
        RedisplayObject(this);
        return answer;
    }
    default:
        break;
    }
    // The window around undoes, so that its size fields follow.
    if (const EVENT_TYPE command = UndoKeyCommand(event); command && parentObject)
        return parentObject->HandleEvent(UI_EVENT(command));
    // A shared buffer or edit mode fails this test, and the event goes to the base class, so a
    // view cannot be drawn on. The test also guarantees the owned buffer and the editor that Press
    // uses unchecked.
    if (event.type == EV_SYSTEM && systemHandle && event.window == systemHandle && ownedBuffer &&
        imageEditor && !(state & ST_EDIT_MODE)) {
        const EVENT_TYPE logical = MapEvent(eventMapRows, event, classChain, CHAIN_LENGTH);
        // Only presses are taken here; drags and releases that arrive this way go on to the base
        // class.
        if (logical == L_PRESS || logical == L_SELECT) {
            // The press makes the image current first, as any press on a field does.
            UI_WINDOW_OBJECT::HandleEvent(event);
            return Press(event, logical);
        }
    }
    return UIW_WINDOW::HandleEvent(event);
}

EVENT_TYPE DGN_IMAGE::Press(const UI_EVENT& event, EVENT_TYPE logical) {
    const DGN_CELL cell = CellAtScreen(event.point);
    // A press beside the image returns before nextPress is read, so a pending select or paste
    // waits for the next one.
    if (!buffer->Inside(cell.x, cell.y))
        return -1;
    const bool left = (event.rawCode & MOUSE_LEFT_HELD) != 0;
    // Shift turns the press into picking a colour, whichever tool is set, and also leaves a
    // pending select or paste in place.
    if (event.rawCode & KEY_SHIFT) {
        PickColor(cell, left);
        return event.type;
    }
    const int color = left ? imageEditor->LeftColor() : imageEditor->RightColor();
    // The request is copied and reset before tracking, so it serves one press even if Track
    // answers false.
    const NEXT_PRESS asked = nextPress;
    nextPress = NEXT_PRESS::TOOL;
    STROKE kind = STROKE::TOOL;
    // A selecting press wins over a pending paste, which is then dropped, as nextPress has already
    // been reset.
    if (logical == L_SELECT || asked == NEXT_PRESS::SELECT)
        kind = STROKE::SELECT;
    else if (asked == NEXT_PRESS::PASTE)
        kind = STROKE::PASTE;
    return Track(kind, imageEditor->CurrentTool(), cell, color) ? event.type : -1;
}

// Reads `buffer` and not ownedBuffer, so it works on a shared image too, and makes its own checks
// for callers other than Press.
void DGN_IMAGE::PickColor(DGN_CELL cell, bool leftButton) {
    if (!buffer || !imageEditor || !buffer->Inside(cell.x, cell.y))
        return;
    // The editor gets the value stored in the cell, not the colour ShownPixels gives it on the
    // screen.
    imageEditor->TakeColor(buffer->Pixel(cell.x, cell.y), leftButton);
}
