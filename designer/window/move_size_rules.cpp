// The class rules of the move-size loop; see move_size_rules.hpp.
#include "designer/window/move_size_rules.hpp"

#include "framework/item.hpp"

namespace {

constexpr unsigned HEIGHT_EDGES = DGN_EDGE_TOP | DGN_EDGE_BOTTOM;
constexpr unsigned WIDTH_EDGES = DGN_EDGE_LEFT | DGN_EDGE_RIGHT;

bool IsScrollBar(std::int16_t classNumber) {
    return classNumber == ID_SCROLL_BAR || classNumber == DGN_ID_HZ_SCROLL_BAR ||
           classNumber == DGN_ID_VT_SCROLL_BAR;
}

bool IsButton(std::int16_t classNumber) {
    return classNumber == ID_BUTTON || classNumber == ID_CHECK_BOX ||
           classNumber == ID_RADIO_BUTTON;
}

// A part of the frame offers at most one edge, so it can grow in one direction only. For a table
// header the column flag is tested first and decides if both flags are set.
unsigned FramePartEdges(const DGN_MOVE_SIZE_SUBJECT& subject) {
    switch (subject.classNumber) {
    case ID_TABLE_HEADER:
        if (subject.flags & DGN_HEADER_COLUMN)
            return DGN_EDGE_BOTTOM;
        if (subject.flags & DGN_HEADER_ROW)
            return DGN_EDGE_RIGHT;
        return DGN_EDGE_NONE;
    case ID_TOOL_BAR:
        return subject.flags & DGN_TOOL_BAR_SIZABLE ? DGN_EDGE_BOTTOM : DGN_EDGE_NONE;
    case ID_STATUS_BAR:
        return DGN_EDGE_TOP;
    default:
        return DGN_EDGE_NONE;
    }
}

unsigned ClientEdges(const DGN_MOVE_SIZE_SUBJECT& subject) {
    // Starts from all edges and lets each rule take some away. The rules add up, and no later one
    // gives back what an earlier one removed.
    unsigned edges = DGN_EDGE_ALL;
    const std::int16_t number = subject.classNumber;
    if (number == ID_ICON)
        return DGN_EDGE_NONE;
    if (IsButton(number) && (subject.flags & DGN_BUTTON_FIXED_HEIGHT))
        edges &= ~HEIGHT_EDGES;
    // The two flags work separately: a scroll bar with neither keeps no edge at all, one with both
    // loses nothing here.
    if (IsScrollBar(number)) {
        if (!(subject.flags & DGN_SCROLL_HEIGHT))
            edges &= ~HEIGHT_EDGES;
        if (!(subject.flags & DGN_SCROLL_WIDTH))
            edges &= ~WIDTH_EDGES;
    }
    if (number == ID_TABLE_RECORD) {
        // A table record keeps at most its right and bottom edges, and a table header as parent
        // can take either of those away too.
        edges &= ~(DGN_EDGE_LEFT | DGN_EDGE_TOP);
        if (subject.parentClass == ID_TABLE_HEADER) {
            if (subject.parentFlags & DGN_HEADER_COLUMN)
                edges &= ~DGN_EDGE_BOTTOM;
            if (subject.parentFlags & DGN_HEADER_ROW)
                edges &= ~DGN_EDGE_RIGHT;
        }
    }
    // Fields are one line high; what holds other objects, and the designer's own classes
    // (derived objects, the edit group), may be given any height.
    if (!subject.isWindow && number != ID_COMBO_BOX && number != ID_SPIN_CONTROL && number < 3000)
        edges &= ~HEIGHT_EDGES;
    // A plain field ends with LEFT and RIGHT, 0x5. A press on its bottom-right corner, 0xC, is
    // then masked to RIGHT, 0x4, and sizes the width alone.
    return edges;
}

} // namespace

unsigned DGN_AllowedEdges(unsigned grabbed, const DGN_MOVE_SIZE_SUBJECT& subject) {
    // An empty result can mean that no edge was grabbed or that the grabbed ones are forbidden. A
    // caller that must tell these apart has to compare with `grabbed`, as DGN_RunMoveSize does.
    return grabbed & (subject.frameArea ? FramePartEdges(subject) : ClientEdges(subject));
}

bool DGN_CanMove(const DGN_MOVE_SIZE_SUBJECT& subject) {
    return !subject.frameArea && subject.classNumber != ID_TABLE_RECORD;
}

DGN_SIZE_LIMITS DGN_SizeLimits(const DGN_MOVE_SIZE_SUBJECT& subject,
                               const UI_DISPLAY_METRICS& metrics) {
    const std::int16_t number = subject.classNumber;
    // Windows of these excepted classes get the 2-cell minimum width of a field instead of 10
    // cells.
    const bool roomForATitle = subject.isWindow && !IsScrollBar(number) && !subject.isList &&
                               number != ID_GROUP && number != ID_TABLE_HEADER;
    DGN_SIZE_LIMITS limits =
        DGN_MinimumSize(roomForATitle ? DGN_SIZE_KIND::WINDOW : DGN_SIZE_KIND::FIELD, metrics);
    // A combo box that does not share its parent's window is held at the one-line height just
    // computed. DGN_DragRegion then ignores the minimum height for it.
    if (number == ID_COMBO_BOX && !subject.sharedWindow)
        limits.fixedHeight = limits.minimumHeight;
    return limits;
}

host::SystemPointer DGN_PointerOver(const UI_REGION& region, std::int32_t x, std::int32_t y,
                                    const DGN_MOVE_SIZE_SUBJECT& subject) {
    // The pointer zone is 5 pixels whatever the object's width; only a press narrows it.
    constexpr std::int32_t POINTER_ZONE = 5;
    // Uses the same edge test and class rules as a press, so a corner whose vertical edge is
    // forbidden shows the plain horizontal sizing pointer.
    const unsigned edges = DGN_AllowedEdges(DGN_EdgesAt(region, x, y, POINTER_ZONE), subject);
    const bool horizontal = edges & WIDTH_EDGES;
    const bool vertical = edges & HEIGHT_EDGES;
    if (horizontal && vertical) {
        // DGN_EdgesAt never returns opposite edges together, so a corner that is neither of these
        // two is top right or bottom left.
        const bool leftTop = (edges & DGN_EDGE_LEFT) && (edges & DGN_EDGE_TOP);
        const bool rightBottom = (edges & DGN_EDGE_RIGHT) && (edges & DGN_EDGE_BOTTOM);
        return leftTop || rightBottom ? host::SystemPointer::SizeNWSE
                                      : host::SystemPointer::SizeNESW;
    }
    if (horizontal)
        return host::SystemPointer::SizeWE;
    if (vertical)
        return host::SystemPointer::SizeNS;
    return DGN_CanMove(subject) ? host::SystemPointer::MoveObject : host::SystemPointer::Arrow;
}
