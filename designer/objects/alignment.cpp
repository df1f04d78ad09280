// Alignment arithmetic on regions.
#include "designer/objects/alignment.hpp"

#include "designer/service/service_protocol.hpp"

#include <algorithm>
#include <numeric>

namespace {

using EDGE = std::int32_t UI_REGION::*;

// One axis of a region: its start and end members.
struct AXIS {
    EDGE start;
    EDGE end;
};
// Pointers to members let one function body serve both directions: horizontal commands pass
// X_AXIS, vertical ones Y_AXIS.
constexpr AXIS X_AXIS{&UI_REGION::left, &UI_REGION::right};
constexpr AXIS Y_AXIS{&UI_REGION::top, &UI_REGION::bottom};

// Both edges belong to the region, hence the + 1: left 10 and right 19 make a width of 10.
std::int32_t Extent(const UI_REGION& region, AXIS axis) {
    return region.*axis.end - region.*axis.start + 1;
}

// Places the axis's start at `start`, keeping its extent.
void MoveTo(UI_REGION& region, AXIS axis, std::int32_t start) {
    // The extent must be read before the start is overwritten, since it is computed from both
    // edges.
    const std::int32_t extent = Extent(region, axis);
    region.*axis.start = start;
    region.*axis.end = start + extent - 1;
}

// Halves rounding towards minus infinity, so that centring treats negative coordinates (left of
// or above the parent) as it treats positive ones.
std::int32_t FloorHalf(std::int32_t value) {
    // Plain division rounds towards zero, so -3 / 2 would give -1; here -3 gives -((3 + 1) / 2) =
    // -2, while 3 gives 1.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// Works on its own copy of the regions and takes the bounds once, before a member moves, so every
// member is measured against the same edge. At the end edge, bounds ending at 99 and a member 20
// wide give a start of 99 - 20 + 1 = 80, so that it ends at 99 too.
std::vector<UI_REGION> AlignEdge(std::vector<UI_REGION> members, AXIS axis, bool atEnd) {
    const UI_REGION bounds = BoundsOf(members);
    for (UI_REGION& member : members)
        if (atEnd)
            MoveTo(member, axis, bounds.*axis.end - Extent(member, axis) + 1);
        else
            MoveTo(member, axis, bounds.*axis.start);
    return members;
}

std::vector<UI_REGION> AlignCentre(std::vector<UI_REGION> members, AXIS axis) {
    const UI_REGION bounds = BoundsOf(members);
    // For bounds 0 to 99 the centre is FloorHalf(99) = 49; a member 20 wide then starts at 49 -
    // FloorHalf(19) = 40 and ends at 59, leaving 40 pixels on either side.
    const std::int32_t centre = FloorHalf(bounds.*axis.start + bounds.*axis.end);
    for (UI_REGION& member : members)
        MoveTo(member, axis, centre - FloorHalf(Extent(member, axis) - 1));
    return members;
}

// The outermost two stay; the others are placed so that the free space between neighbours is
// shared out evenly (a remainder going to the later gaps), which leaves the last member exactly
// where it was.
std::vector<UI_REGION> Distribute(std::vector<UI_REGION> members, AXIS axis) {
    // With two members both are outermost, so there is nothing to place between them.
    if (members.size() < 3)
        return members;
    // Indexes are sorted instead of the regions, because the caller matches the result to its
    // objects by position in the vector.
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return members[a].*axis.start < members[b].*axis.start;
    });
    const UI_REGION& first = members[order.front()];
    const UI_REGION& last = members[order.back()];
    // The span runs from the first member's start to the end of the member that starts last, which
    // need not be the furthest end of all.
    const long span = static_cast<long>(last.*axis.end) - first.*axis.start + 1;
    long extents = 0;
    for (const UI_REGION& member : members)
        extents += Extent(member, axis);
    // Negative when the members overlap more than they leave free; the shares below are then
    // negative and spread the overlap instead.
    const long freeSpace = span - extents;
    const long gaps = static_cast<long>(members.size()) - 1;
    const std::int32_t origin = first.*axis.start;
    long before = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        UI_REGION& member = members[order[k]];
        // Multiplying before dividing keeps the rounding from adding up: 10 free pixels over 3
        // gaps give shares 0, 3, 6 and 10, so gaps of 3, 3 and 4. At the last k the share is the
        // whole free space. The size check above keeps `gaps` from being zero.
        const long share = freeSpace * static_cast<long>(k) / gaps;
        const long extent = Extent(member, axis);
        MoveTo(member, axis, static_cast<std::int32_t>(origin + before + share));
        // `before` sums the extents of the members already placed, in sorted order.
        before += extent;
    }
    return members;
}

// The model is the first member in the order given, not the leftmost or topmost one. Moving the
// end edge alone keeps each start where it was.
std::vector<UI_REGION> SameExtent(std::vector<UI_REGION> members, AXIS axis) {
    // front() on an empty vector is undefined.
    if (members.empty())
        return members;
    const std::int32_t extent = Extent(members.front(), axis);
    for (UI_REGION& member : members)
        member.*axis.end = member.*axis.start + extent - 1;
    return members;
}

} // namespace

std::optional<ALIGNMENT> AlignmentOfCommand(EVENT_TYPE command) {
    switch (command) {
    case OPT_ALIGN_LEFT:
        return ALIGNMENT::LEFT;
    case OPT_ALIGN_RIGHT:
        return ALIGNMENT::RIGHT;
    case OPT_ALIGN_TOP:
        return ALIGNMENT::TOP;
    case OPT_ALIGN_BOTTOM:
        return ALIGNMENT::BOTTOM;
    case OPT_ALIGN_CENTRE_HORIZONTAL:
        return ALIGNMENT::CENTRE_HORIZONTAL;
    case OPT_ALIGN_CENTRE_VERTICAL:
        return ALIGNMENT::CENTRE_VERTICAL;
    case OPT_DISTRIBUTE_HORIZONTAL:
        return ALIGNMENT::DISTRIBUTE_HORIZONTAL;
    case OPT_DISTRIBUTE_VERTICAL:
        return ALIGNMENT::DISTRIBUTE_VERTICAL;
    case OPT_SAME_WIDTH:
        return ALIGNMENT::SAME_WIDTH;
    case OPT_SAME_HEIGHT:
        return ALIGNMENT::SAME_HEIGHT;
    default:
        return std::nullopt;
    }
}

UI_REGION BoundsOf(const std::vector<UI_REGION>& members) {
    if (members.empty())
        return {};
    // Starting from a member and not from a zero region keeps the origin out: members spanning 50
    // to 60 give 50 to 60, not 0 to 60.
    UI_REGION bounds = members.front();
    for (const UI_REGION& member : members) {
        bounds.left = std::min(bounds.left, member.left);
        bounds.top = std::min(bounds.top, member.top);
        bounds.right = std::max(bounds.right, member.right);
        bounds.bottom = std::max(bounds.bottom, member.bottom);
    }
    return bounds;
}

std::vector<UI_REGION> AlignRegions(ALIGNMENT how, const std::vector<UI_REGION>& members) {
    if (members.size() < 2)
        return members;
    switch (how) {
    case ALIGNMENT::LEFT:
        return AlignEdge(members, X_AXIS, false);
    case ALIGNMENT::RIGHT:
        return AlignEdge(members, X_AXIS, true);
    case ALIGNMENT::TOP:
        return AlignEdge(members, Y_AXIS, false);
    case ALIGNMENT::BOTTOM:
        return AlignEdge(members, Y_AXIS, true);
    case ALIGNMENT::CENTRE_HORIZONTAL:
        return AlignCentre(members, X_AXIS);
    case ALIGNMENT::CENTRE_VERTICAL:
        return AlignCentre(members, Y_AXIS);
    case ALIGNMENT::DISTRIBUTE_HORIZONTAL:
        return Distribute(members, X_AXIS);
    case ALIGNMENT::DISTRIBUTE_VERTICAL:
        return Distribute(members, Y_AXIS);
    case ALIGNMENT::SAME_WIDTH:
        return SameExtent(members, X_AXIS);
    case ALIGNMENT::SAME_HEIGHT:
        return SameExtent(members, Y_AXIS);
    }
    // Reached only when `how` holds none of the enumerators listed above.
    return members;
}

// The options run one after another on the same regions. Each placement depends on the group and
// the member's width alone, so when several are set the last one applied decides the position.
GROUP_ALIGNMENT AlignGroup(const UI_REGION& group, const std::vector<UI_REGION>& members,
                           const GROUP_ALIGNMENT_OPTIONS& options) {
    GROUP_ALIGNMENT result;
    result.order.resize(members.size());
    std::iota(result.order.begin(), result.order.end(), 0);
    result.regions = members;
    if (options.sort) {
        std::stable_sort(
            result.order.begin(), result.order.end(), [&](std::size_t a, std::size_t b) {
                const UI_REGION& one = members[a];
                const UI_REGION& other = members[b];
                return one.top != other.top ? one.top < other.top : one.left < other.left;
            });
        // Set even when the sort leaves the order as it was; the other options do likewise.
        result.changed = true;
    }
    // The group's inner margin: members sit 2 pixels inside its left and right edges.
    constexpr std::int32_t MARGIN = 2;
    if (options.left) {
        for (UI_REGION& member : result.regions)
            MoveTo(member, X_AXIS, MARGIN);
        result.changed = true;
    }
    if (options.centre) {
        // The member's old position cancels out, leaving half the difference of the widths. For a
        // group from 100 to 199 and a member from 5 to 24 this is (199 + 5 - 100 - 24) / 2 = 40.
        for (UI_REGION& member : result.regions)
            MoveTo(member, X_AXIS, (group.right + member.left - group.left - member.right) / 2);
        result.changed = true;
    }
    if (options.right) {
        // In the group's own coordinates its last pixel is right - left. With 99 there and a
        // member 20 wide, the start is 99 - 2 - 20 + 1 = 78 and the end 97, two pixels inside.
        for (UI_REGION& member : result.regions)
            MoveTo(member, X_AXIS, group.right - group.left - MARGIN - Extent(member, X_AXIS) + 1);
        result.changed = true;
    }
    return result;
}
