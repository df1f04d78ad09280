// DGN_IMAGE::Track: one stroke of a tool, from the press to the release, on the one tracking
// loop (framework/tracking_loop.hpp). While the pointer moves the image shows what the tool
// would paint: the pencil and brush paint at once, the shapes are painted afresh over the
// image as it was at the press, the selection and the pasted block move their outline. At the
// release the stroke is one undo step. Esc gives the image back as it was at the press. A
// press outside the image, or one of the other button, ends the stroke and is put back for the
// main loop, so that a click on a button of the window (Close, say) still does its work after
// the stroke has ended cleanly.
#include "designer/image_editor/image.hpp"

#include "designer/image/image_tools.hpp"
#include "designer/image_editor/image_editor.hpp"
#include "framework/system_window.hpp"
#include "framework/tracking_loop.hpp"

namespace {

class IMAGE_STROKE : public UI_TRACKING_LOOP {
public:
    IMAGE_STROKE(DGN_IMAGE* image, DGN_IMAGE::STROKE kindGiven, int toolGiven, DGN_CELL pressGiven,
                 int colorGiven)
        : UI_TRACKING_LOOP(image), kind(kindGiven), tool(toolGiven), press(pressGiven),
          last(pressGiven), color(colorGiven), before(*image->Buffer()),
          penWidth(image->Editor()->PenWidth()) {
        CaptureMouse(image->systemHandle);
        ShowPointer(DM_BAND);
        MapWith(DGN_IMAGE::eventMapRows);
    }

    // Paints the press itself.
    void Start(DGN_IMAGE* image) { Show(image, press); }
    // What the release left: true when the stroke is to be kept.
    bool Accepted() const { return accepted; }
    const DGN_IMAGE_BUFFER& Before() const { return before; }
    DGN_CELL Last() const { return last; }

protected:
    TRACK_STEP Input(const UI_EVENT& event, EVENT_TYPE logical) override {
        auto* image = static_cast<DGN_IMAGE*>(Tracked());
        switch (logical) {
        case DGN_IMAGE::L_DRAG:
        case DGN_IMAGE::L_SELECT_DRAG:
            Move(image, image->CellAtScreen(event.point));
            return TRACK_STEP::CONTINUE;
        case DGN_IMAGE::L_RELEASE:
        case DGN_IMAGE::L_SELECT_END:
            Move(image, image->CellAtScreen(event.point));
            accepted = true;
            return TRACK_STEP::ACCEPT;
        case DGN_IMAGE::L_PRESS:
        case DGN_IMAGE::L_SELECT:
            accepted = true;
            PutBack(event);
            return TRACK_STEP::ACCEPT;
        case EV_CANCEL:
            return TRACK_STEP::CANCEL;
        default:
            return TRACK_STEP::CONTINUE;
        }
    }

private:
    void Move(DGN_IMAGE* image, DGN_CELL cell) {
        // Positions outside the image are ignored, as are moves within one cell.
        if (!image->Buffer()->Inside(cell.x, cell.y) || cell == last)
            return;
        last = cell;
        Show(image, cell);
    }

    void Show(DGN_IMAGE* image, DGN_CELL cell) {
        DGN_IMAGE_EDITOR* editor = image->Editor();
        DGN_IMAGE_BUFFER& cells = *image->Cells();
        switch (kind) {
        case DGN_IMAGE::STROKE::SELECT:
            editor->Selection().Select(cells, press, cell);
            editor->SetSelectionImage(image);
            break;
        case DGN_IMAGE::STROKE::PASTE:
            editor->Selection().MoveTo(cell);
            editor->SetSelectionImage(image);
            break;
        case DGN_IMAGE::STROKE::TOOL:
            if (tool == DGN_TOOL_PENCIL || tool == DGN_TOOL_BRUSH)
                DGN_Brush(cells, cell, tool == DGN_TOOL_PENCIL ? 1 : penWidth, color);
            else if (tool != DGN_TOOL_FILL || cell == press) {
                cells = before;
                DGN_ApplyTool(cells, tool, press, cell, color, penWidth);
            }
            break;
        }
        image->Redisplay();
    }

    DGN_IMAGE::STROKE kind;
    int tool;
    DGN_CELL press;
    DGN_CELL last;
    int color;
    DGN_IMAGE_BUFFER before;
    int penWidth;
    bool accepted = false;
};

} // namespace

bool DGN_IMAGE::Track(STROKE kind, int tool, DGN_CELL press, int color) {
    if (!ownedBuffer || !imageEditor)
        return true;
    if (kind == STROKE::SELECT)
        imageEditor->Selection().Deselect();
    IMAGE_STROKE stroke(this, kind, tool, press, color);
    stroke.Start(this);
    const TRACK_END end = stroke.Run();
    if (end == TRACK_END::GONE)
        return false; // the image went while the pointer was held: nothing of it is touched
    if (kind == STROKE::TOOL) {
        if (end == TRACK_END::CANCELLED || !stroke.Accepted())
            *ownedBuffer = stroke.Before();
        Recorded(stroke.Before());
        Redisplay();
    } else if (kind == STROKE::PASTE && stroke.Accepted()) {
        DGN_IMAGE_SELECTION& selection = imageEditor->Selection();
        Change([&](DGN_IMAGE_BUFFER& image) { selection.Paste(image, stroke.Last()); });
    }
    imageEditor->RefreshItems(false);
    return true;
}
