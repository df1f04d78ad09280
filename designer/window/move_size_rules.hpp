// What the move-size loop may do to an object of a given class: the edges it may move, whether
// it may be moved at all, and the smallest size it may take. Pure rules on a description of the
// object that the edit-mode object fills in from its own fields; the arithmetic of the drag is
// move_size.hpp.
//
// Not here: reading the flags (the object's queries) and setting the pointer.
#pragma once

#include "designer/window/move_size.hpp"

#include "host/pointer.hpp"

#include <cstdint>

// The class numbers of scroll bars made as horizontal and vertical ones; the library's own
// scroll bar is ID_SCROLL_BAR.
constexpr std::int16_t DGN_ID_HZ_SCROLL_BAR = 3000;
constexpr std::int16_t DGN_ID_VT_SCROLL_BAR = 3001;

// Flag bits the rules read.
constexpr std::uint16_t DGN_HEADER_COLUMN = 0x0004;       // table header flags: a column header
constexpr std::uint16_t DGN_HEADER_ROW = 0x0008;          // a row header
constexpr std::uint16_t DGN_TOOL_BAR_SIZABLE = 0x0001;    // a tool bar's window flags
constexpr std::uint16_t DGN_BUTTON_FIXED_HEIGHT = 0x01A0; // button flags of check marks and radios
constexpr std::uint16_t DGN_SCROLL_HEIGHT = 0x0002; // scroll flags: the bar may change its height
constexpr std::uint16_t DGN_SCROLL_WIDTH = 0x0004;  // and its width

// The object as the rules see it.
struct DGN_MOVE_SIZE_SUBJECT {
    std::int16_t classNumber = 0;
    bool isWindow = false;     // its class chain holds UIW_WINDOW (1007)
    bool isList = false;       // its class chain holds the list class (1001): lists, combo boxes
    bool frameArea = false;    // OF_FRAME_AREA
    bool sharedWindow = false; // ST_SHARED_WINDOW: drawn in its parent's host window
    std::uint16_t flags = 0;   // its own class's flag word: header, window, button or scroll
    std::int16_t parentClass = 0;
    std::uint16_t parentFlags = 0; // the parent's header flags, for a table record
};

// The grabbed edges less those the object's class may not move. A frame part moves only the
// edge that faces its window's client area, and only for a column or row header, a tool bar
// whose window flags allow it and a status bar.
unsigned DGN_AllowedEdges(unsigned grabbed, const DGN_MOVE_SIZE_SUBJECT& subject);

// Whether the object may be moved as a whole: frame parts and table records stay where their
// container puts them.
bool DGN_CanMove(const DGN_MOVE_SIZE_SUBJECT& subject);

// The smallest size, and for a combo box in its own host window its one-line height.
DGN_SIZE_LIMITS DGN_SizeLimits(const DGN_MOVE_SIZE_SUBJECT& subject,
                               const UI_DISPLAY_METRICS& metrics);

// The pointer over an edit-mode object at (x, y): the edges within 5 pixels that the object may
// move give a sizing pointer (a diagonal one for a corner); none gives the move pointer, or the
// arrow over an object that cannot move. The place pointer of a chosen tool comes first and is
// the caller's.
host::SystemPointer DGN_PointerOver(const UI_REGION& region, std::int32_t x, std::int32_t y,
                                    const DGN_MOVE_SIZE_SUBJECT& subject);
