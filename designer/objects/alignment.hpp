// Alignment of a group of objects, as arithmetic on their regions: the edit window's alignment
// commands (align edges or centres, distribute evenly, make the same size) and the rules of
// the edit group's alignment page (sort, then left, centre, right within the group).
//
// Pure functions on rectangles in one coordinate system (y grows downwards); they never touch a
// window object. The edit window hands in its members' regions and applies what comes back;
// an empty or one-member group comes back unchanged.
#pragma once

#include "framework/event.hpp"
#include "framework/region_list.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// ---- alignment commands

enum class ALIGNMENT {
    LEFT,                  // every left edge on the leftmost one
    RIGHT,                 // every right edge on the rightmost one
    TOP,                   // every top edge on the highest one
    BOTTOM,                // every bottom edge on the lowest one
    CENTRE_HORIZONTAL,     // every horizontal centre on the centre of the members' bounds
    CENTRE_VERTICAL,       // every vertical centre likewise
    DISTRIBUTE_HORIZONTAL, // equal gaps between neighbours, the outermost two staying put
    DISTRIBUTE_VERTICAL,
    SAME_WIDTH,  // every member as wide as the first, keeping its left edge
    SAME_HEIGHT, // every member as high as the first, keeping its top edge
};

// The alignment an edit command (OPT_ALIGN_LEFT to OPT_SAME_HEIGHT) stands for, or none.
std::optional<ALIGNMENT> AlignmentOfCommand(EVENT_TYPE command);

// The members' regions after `how`, in the order given. Sizes are kept except by SAME_WIDTH
// and SAME_HEIGHT; distributing needs three members and leaves fewer alone. Members are
// ordered for distribution by their left (top) edge, ties kept in the order given.
std::vector<UI_REGION> AlignRegions(ALIGNMENT how, const std::vector<UI_REGION>& members);

// The smallest region holding every member; a zero region for none.
UI_REGION BoundsOf(const std::vector<UI_REGION>& members);

// ---- the edit group's alignment page

// The page's options (fields 20, 15, 16 and 17), applied in that order.
struct GROUP_ALIGNMENT_OPTIONS {
    bool sort = false;   // take the members in order of top, then left
    bool left = false;   // every left edge 2 pixels inside the group
    bool centre = false; // centred within the group
    bool right = false;  // every right edge 2 pixels inside the group's right
};

struct GROUP_ALIGNMENT {
    // The members' new order as indexes into the members given (unchanged without sort).
    std::vector<std::size_t> order;
    // The members' new regions, in the order given (not in `order`).
    std::vector<UI_REGION> regions;
    // An option was applied (each applied option marks the editor changed).
    bool changed = false;
};

// `members` are regions relative to the group (pixels, origin at the group's top left);
// `group` is the group's own region in its parent. Widths are always kept.
GROUP_ALIGNMENT AlignGroup(const UI_REGION& group, const std::vector<UI_REGION>& members,
                           const GROUP_ALIGNMENT_OPTIONS& options);
