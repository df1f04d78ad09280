// The arithmetic of moving and sizing an edit-mode object with the mouse: which edges a press
// grabs, how far the grabbed edges go for a pointer offset (snapped to the object's grid,
// kept inside the parent's client rectangle), and the smallest size an object may take.
// Pure logic on regions in pixels: the modal loop (the tracking loop, the XOR outline) belongs
// to the edit-mode objects that call it, the class rules that forbid some edges to
// move_size_rules.hpp.
//
// Coordinates are the library's: origin top left, y grows downwards, regions inclusive.
#pragma once

#include "framework/display_metrics.hpp"
#include "framework/region_list.hpp"

#include <cstdint>

// Grabbed edges, a bit each; none grabbed means a move.
constexpr unsigned DGN_EDGE_NONE = 0x0;
constexpr unsigned DGN_EDGE_LEFT = 0x1;
constexpr unsigned DGN_EDGE_TOP = 0x2;
constexpr unsigned DGN_EDGE_RIGHT = 0x4;
constexpr unsigned DGN_EDGE_BOTTOM = 0x8;
constexpr unsigned DGN_EDGE_ALL = 0xF;

// The grid an object's edges snap to: its unit of position.
enum class DGN_SNAP {
    CELL,      // whole cells (the display's cell width and height)
    MINI_CELL, // cells times the display's mini-cell ratio (OF_MINICELL)
    PIXEL,     // no snapping (OF_PIXEL)
};

// The width of the zone at an edge in which a press grabs it: 5 pixels, or 1 pixel for an
// object 10 pixels wide or narrower, so that a narrow object can still be moved.
std::int32_t DGN_GrabZone(const UI_REGION& region);

// The edges within `zone` pixels of (x, y): right before left, bottom before top, so that a
// small object never grabs two opposite edges.
unsigned DGN_EdgesAt(const UI_REGION& region, std::int32_t x, std::int32_t y, std::int32_t zone);

// The offset `delta` (pixels, along x when `xAxis`) snapped to the grid: cells round half away
// from zero (1.4 cells give 1, 1.5 give 2); mini-cells truncate to a mini-cell and round the
// pixel away from zero; pixels are left alone.
std::int32_t DGN_SnapOffset(std::int32_t delta, bool xAxis, DGN_SNAP snap,
                            const UI_DISPLAY_METRICS& metrics);

// How far an arrow key moves the pointer inside the loop along one axis.
std::int32_t DGN_KeyboardStep(bool xAxis, DGN_SNAP snap, const UI_DISPLAY_METRICS& metrics);

// ---- limits

struct DGN_SIZE_LIMITS {
    std::int32_t minimumWidth = 1;
    std::int32_t minimumHeight = 1;
    // When above 0, the object always keeps this height (a combo box drawn in its own host
    // window is one line high whatever the drag).
    std::int32_t fixedHeight = 0;
};

// What kind of object is sized, for the smallest width: a window (other than a scroll bar, a
// list, a group or a table header) needs room for its title and buttons.
enum class DGN_SIZE_KIND {
    FIELD,
    WINDOW,
};

// The smallest size: one line high (a cell less the spacing above and below a field) and 2
// cells wide, or 10 cells for a window.
DGN_SIZE_LIMITS DGN_MinimumSize(DGN_SIZE_KIND kind, const UI_DISPLAY_METRICS& metrics);

// ---- the drag

struct DGN_MOVE_SIZE {
    UI_REGION start;     // the object's region when the press came
    std::int32_t pressX; // the press point
    std::int32_t pressY;
    unsigned edges; // the grabbed edges (DGN_EDGE_NONE: move)
    DGN_SNAP snap;
    UI_REGION parent; // the parent's client rectangle, in the same coordinates
    DGN_SIZE_LIMITS limits;
};

// The object's region with the pointer at (x, y): the grabbed edges (all four for a move) moved
// by the snapped offset. The rectangle stays inside the parent: an edge that would pass the
// parent's left or top stops on it, one that would pass the right or bottom stops at the last
// grid step inside (for an object wider or higher than its parent the left and top win). A size
// that would make the object narrower (lower) than the limit keeps the starting left and right
// (top and bottom) edges, so an object is never sized below its minimum.
UI_REGION DGN_DragRegion(const DGN_MOVE_SIZE& drag, std::int32_t x, std::int32_t y,
                         const UI_DISPLAY_METRICS& metrics);
