// Pointer shapes: the system pointers (arrow, text, wait, move, the four sizing arrows, the
// refusal sign and the file pointers of drag and drop) and pointers made from colour-index
// arrays, kept in a table by id.
//
// The table only holds shapes; which one is shown and how is the window system's and the back
// end's business (the SDL back end shows its own cursors for the system pointers it has).
#pragma once

#include "host/raster/geometry.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class SystemPointer {
    Arrow,
    Text, // the I-beam over text
    Wait,
    Move,     // four arrows
    SizeWE,   // left-right
    SizeNS,   // up-down
    SizeNWSE, // diagonal: top-left to bottom-right
    SizeNESW, // diagonal: top-right to bottom-left
    Illegal,  // nothing may be dropped here (also: this drop is refused)
    File,     // one dragged item
    MultipleFiles,
    Place,      // a cross: click to place the object chosen as the tool
    MoveObject, // a four-headed arrow over an object that a drag moves
    Band,       // a cross-hair with a dotted frame: drag to span a band (or draw a shape)
    DropMove,   // an arrow with a box: a drop here is welcome and moves
    DropCopy,   // an arrow with a box and a plus: a drop here is welcome and copies
    Count,
};

using PointerId = std::uint32_t;
constexpr PointerId NO_POINTER = 0;
// System pointers have the ids 1..SystemPointer::Count, in the order of the enumeration.
constexpr PointerId SystemPointerId(SystemPointer pointer) {
    return static_cast<PointerId>(pointer) + 1;
}

struct PointerShape {
    SystemPointer system = SystemPointer::Count; // Count for a pointer made from an array
    int width = 0;
    int height = 0;
    Point hotSpot;                   // from the top-left pixel, y down
    std::vector<std::uint32_t> argb; // width * height, top row first; alpha 0 is transparent
};

// The pixels of a shape `scale` times as large, top row first: each pixel becomes a square of
// scale x scale and nothing is smoothed, so one-pixel lines stay sharp (the hot spot is then
// at scale times its place). A scale below 1 counts as 1.
std::vector<std::uint32_t> ScaledPointerPixels(const PointerShape& shape, int scale);

class PointerTable {
public:
    static constexpr int MAX_SIZE = 256;
    static constexpr std::uint8_t TRANSPARENT = 255;

    PointerTable();

    // A pointer from colour indexes (top row first): 0..15 are the standard colours, 255 is
    // transparent. Refuses (NO_POINTER, with the reason in `error`) sizes outside 1..MAX_SIZE,
    // a hot spot outside the image, a short array or any other index.
    PointerId Create(const std::vector<std::uint8_t>& indexes, int width, int height, Point hotSpot,
                     std::string* error);
    // Forgets a created pointer; system pointers cannot be destroyed.
    bool Destroy(PointerId id);
    const PointerShape* Find(PointerId id) const;

private:
    struct Entry {
        PointerId id;
        PointerShape shape;
    };
    std::vector<Entry> entries_;
    PointerId next_ = 0x100;
};

} // namespace host
