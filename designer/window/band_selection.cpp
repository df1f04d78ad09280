// Band selection and edit-group geometry; see band_selection.hpp.
#include "designer/window/band_selection.hpp"

#include "designer/objects/alignment.hpp"

#include <algorithm>

UI_REGION DGN_BandRegion(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // A drag from (30, 40) to (10, 90) gives left 10, top 40, right 30, bottom 90.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

std::vector<std::size_t> DGN_BandSelection(const UI_REGION& band,
                                           const std::vector<DGN_BAND_CANDIDATE>& candidates) {
    std::vector<std::size_t> taken;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const DGN_BAND_CANDIDATE& candidate = candidates[index];
        if (!candidate.frameArea && candidate.region.Overlap(band))
            taken.push_back(index);
    }
    return taken;
}

UI_REGION DGN_EditGroupRegion(const std::vector<UI_REGION>& regions) {
    // Returned before the margin is added, so that no members give an empty region and not a
    // widened one.
    if (regions.empty())
        return {};
    const UI_REGION bounds = BoundsOf(regions);
    // Bounds of 10, 10, 90, 60 become 8, 8, 92, 62.
    return {bounds.left - DGN_EDIT_GROUP_MARGIN, bounds.top - DGN_EDIT_GROUP_MARGIN,
            bounds.right + DGN_EDIT_GROUP_MARGIN, bounds.bottom + DGN_EDIT_GROUP_MARGIN};
}

UI_REGION DGN_IntoGroup(const UI_REGION& member, const UI_REGION& group) {
    // Both edges move by the same amount, so the size stays: 10 to 50 in a group at left 8 becomes
    // 2 to 42.
    return {member.left - group.left, member.top - group.top, member.right - group.left,
            member.bottom - group.top};
}

UI_REGION DGN_OutOfGroup(const UI_REGION& member, const UI_REGION& group) {
    // Undoes DGN_IntoGroup for the same `group`; with a group moved since, the member moves along.
    return {member.left + group.left, member.top + group.top, member.right + group.left,
            member.bottom + group.top};
}
