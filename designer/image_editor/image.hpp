// DGN_IMAGE: one drawing surface of an image window. The edit image shows the cells enlarged,
// fitted to its area or zoomed, and runs the current tool under the pointer (Ctrl selects a
// block, Shift picks the colour under the pointer); the view shows the same cells at their
// actual size. Both hold one buffer, which the edit image owns; the view only points at it
// (DGN_IMAGE_SHARED). The edit image also keeps the buffer as it was before each stroke, so
// that every stroke, cut, paste, clear and resize can be undone and redone. Each surface is a
// window of its own on the host, so that it draws and takes the mouse in its own coordinates.
//
// The cells are changed only through the pure tools (designer/image/); this class tracks the
// pointer, shows the result while the pointer moves, and redraws.
//
// Not here: the window around (image_window.hpp), the colours, tool and selection the whole
// editor shares (image_editor.hpp).
#pragma once

#include "designer/image/image_buffer.hpp"
#include "designer/image/image_geometry.hpp"
#include "designer/image/stroke_history.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/event_map.hpp"
#include "framework/window.hpp"

#include <memory>

class DGN_IMAGE_EDITOR;

class DGN_IMAGE : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_IMAGE"
    static constexpr std::int16_t CLASS_NUMBER = 20;

    // ---- logical events of the image's event map
    static constexpr EVENT_TYPE L_SELECT = 6015; // Ctrl with the left button: a selection
    static constexpr EVENT_TYPE L_SELECT_DRAG = 6016;
    static constexpr EVENT_TYPE L_SELECT_END = 6017;
    static constexpr EVENT_TYPE L_PRESS = 6018; // a plain press: the current tool
    static constexpr EVENT_TYPE L_DRAG = 6019;
    static constexpr EVENT_TYPE L_RELEASE = 6020;
    // Rows of the image's event map: class 1007 (Ctrl with the left button) before class 18.
    static const UI_EVENT_MAP eventMapRows[];

    // ---- events
    static constexpr EVENT_TYPE E_CUT = 6201;
    static constexpr EVENT_TYPE E_COPY = 6202;
    static constexpr EVENT_TYPE E_PASTE = 6203;
    static constexpr EVENT_TYPE E_DELETE = 6204;
    static constexpr EVENT_TYPE E_SELECT = 6207;
    static constexpr EVENT_TYPE E_DESELECT = 6208;
    static constexpr EVENT_TYPE E_UNDO = OPT_EDIT_UNDO;
    static constexpr EVENT_TYPE E_REDO = OPT_EDIT_REDO;
    static constexpr EVENT_TYPE E_SELECT_ALL = OPT_EDIT_SELECT_ALL;
    static constexpr EVENT_TYPE E_REDRAW_SELECTION = 6512;
    static constexpr EVENT_TYPE E_ZOOM_IN = 6515;
    static constexpr EVENT_TYPE E_ZOOM_OUT = 6516;
    static constexpr EVENT_TYPE E_ZOOM_FIT = 6517;

    // `imageFlagsGiven`: the DGN_IMAGE_* bits of image_geometry.hpp. `editor` gives the colours,
    // the tool and the selection (null: the image only shows its cells).
    DGN_IMAGE(int left, int top, int width, int height, std::uint16_t imageFlagsGiven,
              std::uint16_t objectFlags, DGN_IMAGE_EDITOR* editor);
    ~DGN_IMAGE() override;

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;

    // ---- the cells
    // The image shown; null until one is given.
    const DGN_IMAGE_BUFFER* Buffer() const { return buffer; }
    // The cells a stroke paints into: the owned buffer (null for the view).
    DGN_IMAGE_BUFFER* Cells() { return ownedBuffer.get(); }
    // Takes `image` as its own (the edit image): the history starts anew.
    void SetImage(const DGN_IMAGE_BUFFER& image);
    // Shows the buffer of `owner` (the view): DGN_IMAGE_SHARED is set.
    void ShareImage(DGN_IMAGE* owner);
    // A change that can be undone: `change` is applied to the buffer, and, when it changed
    // anything, the step is recorded, the file marked changed and both images redrawn.
    template <typename CHANGE> bool Change(CHANGE&& change) {
        if (!ownedBuffer)
            return false;
        const DGN_IMAGE_BUFFER before = *buffer;
        change(*ownedBuffer);
        return Recorded(before);
    }
    bool Undo();
    bool Redo();
    // E_UNDO for Ctrl+Z, E_REDO for Ctrl+Y pressed, else 0: the keys undo and redo wherever the
    // focus is in an image window.
    static EVENT_TYPE UndoKeyCommand(const UI_EVENT& event);
    const DGN_STROKE_HISTORY& History() const { return history; }

    // ---- display
    std::uint16_t ImageFlags() const { return imageFlags; }
    void SetImageFlags(std::uint16_t newFlags) { imageFlags = newFlags; }
    // The cells as they are fitted into the image's host window now (zoomed: each cell the
    // zoom's size, the region all of the window).
    DGN_IMAGE_FIT Fit() const;
    // Zoom: E_ZOOM_IN and E_ZOOM_OUT double and halve the cells from their size now, E_ZOOM_FIT
    // fits them to the region again. A zoomed image shows the part from FirstCell() on.
    void Zoom(EVENT_TYPE how);
    bool Zoomed() const { return zoomCell > 0; }
    DGN_CELL FirstCell() const { return firstCell; }
    // Moves the part shown of a zoomed image by `columns` and `rows` cells.
    void ScrollCells(int columns, int rows);
    // The pixel (host window, top-left origin) where cell 0, 0 starts.
    DGN_CELL CellOrigin(const DGN_IMAGE_FIT& fit) const;
    // The cell under a screen point (of a mouse event); it may lie outside the image.
    DGN_CELL CellAtScreen(UI_EVENT::POINT screen) const;
    // Redraws this image and the view beside it.
    void Redisplay();
    // The DGN_IMAGE after this one in its window (the view of an edit image), or null.
    DGN_IMAGE* View() const;
    DGN_IMAGE_EDITOR* Editor() const { return imageEditor; }

    // What a press on the image starts.
    enum class STROKE {
        TOOL,   // the current tool paints
        SELECT, // a selection is spanned
        PASTE,  // the clipboard follows the pointer and is put where it is released
    };
    // Runs the stroke from a press at `press` (a cell of the image) with `tool` and `color`,
    // taking events until the release (image_stroke.cpp). Answers false when the image was
    // deleted meanwhile: the caller must then not touch it.
    bool Track(STROKE kind, int tool, DGN_CELL press, int color);
    // The colour picker: the colour of the cell under the press becomes the pressing button's.
    void PickColor(DGN_CELL cell, bool leftButton);

private:
    bool Recorded(const DGN_IMAGE_BUFFER& before);
    // After a change that may be undone: the file is changed and both images redrawn; true.
    bool Changed();
    EVENT_TYPE Press(const UI_EVENT& event, EVENT_TYPE logical);
    void SelectionCommand(EVENT_TYPE command);

    std::uint16_t imageFlags;
    DGN_IMAGE_EDITOR* imageEditor;
    DGN_IMAGE_BUFFER* buffer = nullptr;
    std::unique_ptr<DGN_IMAGE_BUFFER> ownedBuffer;
    DGN_STROKE_HISTORY history;
    // The cell size of the zoom, or 0 while the cells are fitted to the region.
    int zoomCell = 0;
    // The top left cell shown while zoomed.
    DGN_CELL firstCell;
    // Set by the select and paste commands: the next press selects, or places the clipboard.
    enum class NEXT_PRESS { TOOL, SELECT, PASTE } nextPress = NEXT_PRESS::TOOL;
};
