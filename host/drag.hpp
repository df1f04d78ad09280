// Drag and drop between windows: what a drag carries (items with a type and a rendering, the
// operation asked for, the images that follow the pointer) and how a window over which
// something is dragged answers. The drag itself is WindowSystem::Drag, a modal loop started
// from a window's MSG_BEGIN_DRAG.
//
// Only the protocol lives here; what the items mean is the business of the layers above.
#pragma once

#include "host/message.hpp"
#include "host/pointer.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class DragOperation { Default, Copy, Move };

struct DragItem {
    Handle window = NO_WINDOW;             // the window the item comes from
    std::uint32_t id = 0;                  // the item's identifier, chosen by the source
    std::string type;                      // what the item is
    std::string rendering;                 // how it can be handed over
    std::string container, source, target; // names, empty when they mean nothing
};

struct DragInfo {
    Handle source = NO_WINDOW;
    DragOperation operation = DragOperation::Default; // what the source allows
    std::vector<DragItem> items;
    // The pointers shown while over a window that accepts, each 10 pixels further right and
    // down than the one before (at most 10); empty: the file pointer, or the multiple-files
    // pointer for more than one item.
    std::vector<PointerId> images;
    Point point; // the pointer's position over the current window (its coordinates)
    DragOperation chosen = DragOperation::Default; // the drop's operation, from the answer
};

// The answer to MSG_DRAG_OVER (param1: const DragInfo*, param2: the point).
enum DragAnswer : Param {
    DRAG_NEVER = 0,       // nothing may ever be dropped here (also what an unaware window says)
    DRAG_NOT_NOW = 1,     // not this, not here: the pointer shows the refusal
    DRAG_ACCEPT = 2,      // a drop is welcome, with the operation the drag asked for
    DRAG_ACCEPT_COPY = 3, // welcome, and a drop here copies
    DRAG_ACCEPT_MOVE = 4, // welcome, and a drop here moves
};

constexpr bool IsAccepted(Param answer) {
    return answer >= DRAG_ACCEPT && answer <= DRAG_ACCEPT_MOVE;
}

} // namespace host
